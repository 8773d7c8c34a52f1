#pragma once

#include <QByteArray>
#include <QString>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "gui/platform/Sounds.h"

// Plays the WAV files compiled into the program, and 16-bit PCM WAV files of the user's, through
// ALSA. Asynchronous sounds go to one player thread, one after another; a waiting call plays on
// the caller's thread. Without an audio device every sound is silent and returns at once, and
// ALSA's own error lines are silenced. A user's file that cannot be read is replaced by the
// built-in "done" sound and named once on stderr.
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
    // Largest user's sound file read (about a minute of CD-quality stereo).
    static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

    const Wave* wave(const QString& name);
    const Wave* loaded(const QString& key, const QString& path);
    static Wave readWave(const QString& path);
    void playWave(const Wave& wave);
    void runQueue();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Node-based, so the queue's pointers stay valid while sounds are added.
    std::map<QString, Wave> m_waves;
    std::set<QString> m_noted;  // user's files already named on stderr
    std::deque<const Wave*> m_queue;
    bool m_stop = false;
    std::thread m_thread;
};
