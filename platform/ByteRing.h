#pragma once

#include <cstddef>
#include <vector>

// A bounded byte queue over one block of memory: writes append behind the data, reads take
// from its front, and neither ever moves the bytes that stay.
class ByteRing {
public:
    explicit ByteRing(std::size_t capacity);

    std::size_t size() const { return m_count; }
    std::size_t capacity() const { return m_data.size(); }
    std::size_t space() const { return m_data.size() - m_count; }

    // Appends all `length` bytes; the caller makes sure they fit (see reserve).
    void write(const char* bytes, std::size_t length);
    // Moves up to `maxLength` bytes from the front into `out`; returns how many.
    std::size_t read(char* out, std::size_t maxLength);
    // Grows the capacity to at least `capacity`, keeping the data.
    void reserve(std::size_t capacity);
    void clear();

private:
    std::vector<char> m_data;
    std::size_t m_head = 0;
    std::size_t m_count = 0;
};
