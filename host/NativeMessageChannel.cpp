/*
 * Moves length-prefixed messages over two file descriptors, coping with short reads, short writes
 * and interrupted calls. Reading takes the prefix first, then either the body or, over the limit,
 * a skip across it. Each message must be consumed to its last byte, since the next read takes
 * whatever follows as a length.
 */
#include "host/NativeMessageChannel.h"

#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        data += written;
        size -= std::size_t(written);
    }
    return true;
}

}  // namespace

NativeMessageChannel::ReadEnd NativeMessageChannel::readExactly(char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(m_in, data + done, size - done);
        if (got < 0 && errno == EINTR) continue;
        // Whether any byte had arrived decides the result: an end after 2 of the 4 prefix bytes is
        // EndInside, which read() reports as Broken.
        if (got <= 0) return done == 0 ? ReadEnd::EndAtStart : ReadEnd::EndInside;
        done += std::size_t(got);
    }
    return ReadEnd::Full;
}

// Reads the bytes away in pieces through one fixed buffer: 150000 bytes go as 65536, 65536 and
// 18928. Any end here lies inside a message, so both kinds count as failure.
bool NativeMessageChannel::skip(std::uint32_t size) {
    char scrap[64 * 1024];
    while (size > 0) {
        const std::size_t piece = size < sizeof scrap ? size : sizeof scrap;
        if (readExactly(scrap, piece) != ReadEnd::Full) return false;
        size -= std::uint32_t(piece);
    }
    return true;
}

NativeMessageChannel::Frame NativeMessageChannel::read() {
    Frame frame;
    char prefix[sizeof(std::uint32_t)];
    switch (readExactly(prefix, sizeof prefix)) {
        case ReadEnd::EndAtStart:
            frame.status = Status::Closed;
            return frame;
        case ReadEnd::EndInside:
            frame.status = Status::Broken;
            return frame;
        case ReadEnd::Full:
            break;
    }
    std::memcpy(&frame.length, prefix, sizeof prefix);
    // Tested before the resize, so an announced length over the limit allocates nothing.
    if (frame.length > kMaxMessage) {
        frame.status = skip(frame.length) ? Status::TooLong : Status::Broken;
        return frame;
    }
    frame.body.resize(qsizetype(frame.length));
    if (frame.length > 0 && readExactly(frame.body.data(), frame.length) != ReadEnd::Full) {
        frame.body.clear();
        frame.status = Status::Broken;
        return frame;
    }
    frame.status = Status::Message;
    return frame;
}

bool NativeMessageChannel::write(const QByteArray& body) {
    // Refused before the prefix goes out, so the stream is not left with a length that has no
    // body.
    if (body.size() > qsizetype(kMaxMessage)) return false;
    const std::uint32_t length = std::uint32_t(body.size());
    char prefix[sizeof length];
    std::memcpy(prefix, &length, sizeof length);
    return writeAll(m_out, prefix, sizeof prefix) && writeAll(m_out, body.constData(), body.size());
}
