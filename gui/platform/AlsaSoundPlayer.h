#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "gui/platform/Sounds.h"

// Plays the WAV files compiled into the program through ALSA. Asynchronous sounds go to one
// player thread, one after another; a waiting call plays on the caller's thread. Without an
// audio device every sound is silent and returns at once.
class AlsaSoundPlayer : public Sounds::Player {
public:
    AlsaSoundPlayer();
    ~AlsaSoundPlayer() override;

    void play(const QString& name, Sounds::Mode mode) override;

private:
    struct Wave {
        QByteArray samples;  // interleaved signed 16-bit little-endian frames
        unsigned rate = 0;
        unsigned channels = 0;
    };
    const Wave* wave(const QString& name);
    static Wave readWave(const QString& path);
    void playWave(const Wave& wave);
    void runQueue();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    QHash<QString, Wave> m_waves;
    std::deque<const Wave*> m_queue;
    bool m_stop = false;
    std::thread m_thread;
};
