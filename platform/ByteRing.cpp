#include "platform/ByteRing.h"

#include <algorithm>
#include <cstring>

ByteRing::ByteRing(std::size_t capacity) : m_data(std::max<std::size_t>(capacity, 1)) {}

void ByteRing::write(const char* bytes, std::size_t length) {
    const std::size_t tail = (m_head + m_count) % m_data.size();
    const std::size_t first = std::min(length, m_data.size() - tail);
    std::memcpy(m_data.data() + tail, bytes, first);
    std::memcpy(m_data.data(), bytes + first, length - first);
    m_count += length;
}

std::size_t ByteRing::read(char* out, std::size_t maxLength) {
    const std::size_t length = std::min(maxLength, m_count);
    const std::size_t first = std::min(length, m_data.size() - m_head);
    std::memcpy(out, m_data.data() + m_head, first);
    std::memcpy(out + first, m_data.data(), length - first);
    m_head = (m_head + length) % m_data.size();
    m_count -= length;
    if (m_count == 0) m_head = 0;
    return length;
}

void ByteRing::reserve(std::size_t capacity) {
    if (capacity <= m_data.size()) return;
    std::vector<char> grown(capacity);
    const std::size_t count = m_count;
    read(grown.data(), count);
    m_data.swap(grown);
    m_head = 0;
    m_count = count;
}

void ByteRing::clear() {
    m_head = 0;
    m_count = 0;
}
