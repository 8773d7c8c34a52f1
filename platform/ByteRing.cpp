/*
 * Keeps bytes in a circular block described by a head position and a count; the tail is always
 * computed from these two. Data enters through write(), or through back() and then commit(), and
 * leaves through read(), or through front() and then drop(). Only grow() replaces the block, and
 * it lays the data out from position 0 again.
 */
#include "platform/ByteRing.h"

#include <algorithm>
#include <cstring>

namespace {

// The first block a ring takes.
constexpr std::size_t kFirstBlock = 16 * 1024;

}  // namespace

ByteRing::ByteRing(std::size_t capacity) : m_capacity(std::max<std::size_t>(capacity, 1)) {}

void ByteRing::write(const char* bytes, std::size_t length) {
    if (length == 0) return;
    // Also takes the first block, so the modulo below never divides by zero.
    if (m_count + length > m_allocated) grow(m_count + length);
    const std::size_t tail = (m_head + m_count) % m_allocated;
    // With 16384 bytes allocated, head 16000 and count 300, a write of 200 starts at 16300: 84
    // bytes go to the end and 116 to the front.
    const std::size_t first = std::min(length, m_allocated - tail);
    std::memcpy(m_data.get() + tail, bytes, first);
    std::memcpy(m_data.get(), bytes + first, length - first);
    m_count += length;
}

std::size_t ByteRing::read(char* out, std::size_t maxLength) {
    const std::size_t length = std::min(maxLength, m_count);
    if (length == 0) return 0;
    const std::size_t first = std::min(length, m_allocated - m_head);
    std::memcpy(out, m_data.get() + m_head, first);
    std::memcpy(out + first, m_data.get(), length - first);
    m_head = (m_head + length) % m_allocated;
    m_count -= length;
    return length;
}

// Data that wraps past the end comes in two pieces, so a result below size() does not mean that
// the ring is empty.
std::size_t ByteRing::front(const char*& data, std::size_t maxLength) const {
    data = m_data.get() + m_head;
    return m_count == 0 ? 0 : std::min({maxLength, m_count, m_allocated - m_head});
}

void ByteRing::drop(std::size_t length) {
    length = std::min(length, m_count);
    if (length == 0) return;
    m_head = (m_head + length) % m_allocated;
    m_count -= length;
}

std::size_t ByteRing::back(char*& at, std::size_t maxLength) const {
    at = nullptr;
    // Covers a ring without memory as well; past this test, tail equals head only when the ring is
    // empty.
    if (m_count >= m_allocated) return 0;
    const std::size_t tail = (m_head + m_count) % m_allocated;
    at = m_data.get() + tail;
    // Up to the end of the memory, or up to the front when the data wraps past the end.
    const std::size_t piece = tail >= m_head ? m_allocated - tail : m_head - tail;
    return std::min({maxLength, piece, space()});
}

// Only the count changes, so the bytes must already lie in the piece that back() gave.
void ByteRing::commit(std::size_t length) { m_count += length; }

void ByteRing::takeWhole() {
    if (m_allocated < m_capacity) grow(m_capacity);
}

void ByteRing::grow(std::size_t needed) {
    std::size_t size = std::max(m_allocated, kFirstBlock);
    while (size < needed) size *= 2;
    // Doubling stops at the capacity: with a capacity of 100000, a need of 40000 gives 65536 and a
    // need of 70000 gives 100000, not 131072.
    size = std::max(needed, std::min(size, std::max(m_capacity, needed)));
    std::unique_ptr<char[]> grown(new char[size]);
    // read() lowers m_count and wraps by the old m_allocated, so the count is saved first and the
    // fields are replaced only after the copy.
    const std::size_t count = m_count;
    if (count > 0) read(grown.get(), count);
    m_data = std::move(grown);
    m_allocated = size;
    m_head = 0;
    m_count = count;
}

// Raises the bound only; the memory follows when a write needs it or takeWhole() is called.
void ByteRing::reserve(std::size_t capacity) { m_capacity = std::max(m_capacity, capacity); }

void ByteRing::clear() {
    m_head = 0;
    m_count = 0;
}
