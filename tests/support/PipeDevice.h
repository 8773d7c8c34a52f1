#pragma once

#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <cstring>

// Hands out its bytes as a pipe does: sequential, a few bytes per read, nothing tells how much
// is left. Open it with QIODevice::Unbuffered so every read reaches it.
class PipeDevice : public QIODevice {
public:
    explicit PipeDevice(QByteArray data, qint64 piece = 7)
        : m_data(std::move(data)), m_piece(piece) {}
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const qint64 piece = std::min<qint64>({maxSize, m_data.size() - m_offset, m_piece});
        std::memcpy(data, m_data.constData() + m_offset, piece);
        m_offset += piece;
        return piece;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_piece;
    qint64 m_offset = 0;
};
