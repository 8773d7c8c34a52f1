#pragma once

#include <QByteArray>
#include <cstdint>

// One side of the browsers' native-messaging pipe: each message is a 32-bit length in the
// machine's byte order followed by that many bytes of UTF-8 JSON. Works on plain file
// descriptors with blocking reads, so no event loop is needed between messages.
class NativeMessageChannel {
public:
    // The largest message read; a longer one is skipped unread, never held in memory.
    static constexpr std::uint32_t kMaxMessage = 1024 * 1024;

    enum class Status {
        Message,  // `body` holds the message
        TooLong,  // the announced `length` was over the limit; its bytes were skipped
        Closed,   // the other side closed the pipe between messages
        Broken,   // the pipe ended or failed inside a message
    };
    struct Frame {
        Status status = Status::Closed;
        QByteArray body;
        std::uint32_t length = 0;
    };

    NativeMessageChannel(int inFd, int outFd) : m_in(inFd), m_out(outFd) {}

    Frame read();
    // False when the pipe failed or the message is over the limit.
    bool write(const QByteArray& body);

private:
    enum class ReadEnd { Full, EndAtStart, EndInside };
    ReadEnd readExactly(char* data, std::size_t size);
    bool skip(std::uint32_t size);

    int m_in;
    int m_out;
};
