#pragma once

#include <cstddef>
#include <memory>

// A bounded byte queue: writes append behind the data, reads take from its front, and neither
// moves the bytes that stay. The capacity is the bound the writer keeps to; the memory behind
// it is taken as data arrives (doubling, never zero-filled), so a small transfer holds only a
// small block. Not locked: a producer and a consumer on two threads share it under one lock,
// the producer filling the piece that back() gave outside the lock (see takeWhole).
class ByteRing {
public:
    explicit ByteRing(std::size_t capacity);

    std::size_t size() const { return m_count; }
    std::size_t capacity() const { return m_capacity; }
    std::size_t space() const { return m_capacity > m_count ? m_capacity - m_count : 0; }
    // The memory taken so far.
    std::size_t allocated() const { return m_allocated; }

    // Appends all `length` bytes; the caller makes sure they fit (see reserve).
    void write(const char* bytes, std::size_t length);
    // Moves up to `maxLength` bytes from the front into `out`; returns how many.
    std::size_t read(char* out, std::size_t maxLength);
    // Points `data` at the front's bytes that lie in one piece, at most `maxLength`; returns
    // how many. They stay until drop(), and until a write or reserve, which may move them.
    std::size_t front(const char*& data, std::size_t maxLength) const;
    // Removes `length` bytes (at most size()) from the front. Neither this nor read() moves the
    // free space, so a piece that back() gave stays free and in place until commit().
    void drop(std::size_t length);
    // Points `at` at the free bytes behind the data that lie in one piece within the memory
    // taken, at most `maxLength`; returns how many (0 when full). Filled there, they join the
    // data with commit(); a write or reserve in between may move them.
    std::size_t back(char*& at, std::size_t maxLength) const;
    // Appends the first `length` bytes (at most what back() gave) of the piece back() gave.
    void commit(std::size_t length);
    // Takes the memory for the whole capacity now, keeping the data, so that back() can give
    // all the free space and nothing moves the bytes later.
    void takeWhole();
    // Raises the capacity to at least `capacity`, keeping the data.
    void reserve(std::size_t capacity);
    void clear();

private:
    // Takes memory for at least `needed` bytes, keeping the data.
    void grow(std::size_t needed);

    std::unique_ptr<char[]> m_data;
    std::size_t m_allocated = 0;
    std::size_t m_capacity;
    std::size_t m_head = 0;
    std::size_t m_count = 0;
};
