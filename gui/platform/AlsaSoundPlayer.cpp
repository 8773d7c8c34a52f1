/*
 * Loads WAV data into a cache and plays it through ALSA, on the caller's thread or on a single
 * player thread. play looks the sound up, reading it on first use, and then plays it or queues a
 * pointer to it. runQueue takes the pointers one at a time and plays them with the mutex released.
 * The mutex guards the cache, the noted names, the queue and the stop flag; a wave is not changed
 * once it is cached, so playing it needs no lock.
 */
#include "gui/platform/AlsaSoundPlayer.h"

#include <alsa/asoundlib.h>

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cstdio>

#include "res/EngineStrings.h"

namespace {

// Without an audio device ALSA would print its failures; Ferry stays quiet instead.
void silentAlsaError(const char*, int, const char*, int, const char*, ...) {}

// Finds a RIFF chunk and returns its offset and size, or -1.
qsizetype findChunk(const QByteArray& data, const char* id, quint32* size) {
    // The chunks begin after the 12 bytes that hold "RIFF", a size and "WAVE".
    qsizetype pos = 12;
    while (pos + 8 <= data.size()) {
        const quint32 chunkSize = qFromLittleEndian<quint32>(data.constData() + pos + 4);
        if (data.mid(pos, 4) == id) {
            *size = quint32(qMin<qint64>(chunkSize, data.size() - pos - 8));
            return pos + 8;
        }
        // Chunks are padded to an even length: one of 5 bytes takes 8 + 5 + 1 = 14.
        pos += 8 + chunkSize + (chunkSize & 1);
    }
    return -1;
}

}  // namespace

// m_thread is declared last, so the mutex, the condition and the queue exist before the thread
// starts to use them.
AlsaSoundPlayer::AlsaSoundPlayer() : m_thread([this] { runQueue(); }) {
    snd_lib_error_set_handler(&silentAlsaError);
}

AlsaSoundPlayer::~AlsaSoundPlayer() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    // Queued sounds have been dropped, but one already playing goes on to its end, since runQueue
    // looks at m_stop only between sounds.
    m_thread.join();
}

void AlsaSoundPlayer::play(const QString& name, Sounds::Mode mode) {
    const Wave* sound = wave(name);
    if (!sound) return;
    if (mode == Sounds::Mode::Wait) return playWave(*sound);
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(sound);
    }
    m_wake.notify_one();
}

const AlsaSoundPlayer::Wave* AlsaSoundPlayer::wave(const QString& name) {
    if (!QDir::isAbsolutePath(name))
        return loaded(name, QStringLiteral(":/sounds/%1.wav").arg(name));
    // A user's file is read once; queued sounds point into the cache, so it only grows.
    if (const Wave* own = loaded(name, name)) return own;
    {
        // Locked in a block of its own, because the call to wave below locks the same mutex again
        // and a std::mutex cannot be taken twice by one thread.
        std::lock_guard lock(m_mutex);
        if (m_noted.insert(name).second)
            std::fprintf(stderr, "ferry: %s\n",
                         qPrintable(Strings::szSoundFileUnplayable.arg(name)));
    }
    // The recursion stops there as long as szDoneSound is not an absolute path.
    return wave(Strings::szDoneSound);
}

const AlsaSoundPlayer::Wave* AlsaSoundPlayer::loaded(const QString& key, const QString& path) {
    std::lock_guard lock(m_mutex);
    auto it = m_waves.find(key);
    // A failed read is cached too, as a wave without samples, so the file is not tried again and
    // later calls get null at once.
    if (it == m_waves.end()) it = m_waves.emplace(key, readWave(path)).first;
    return it->second.samples.isEmpty() ? nullptr : &it->second;
}

AlsaSoundPlayer::Wave AlsaSoundPlayer::readWave(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes) return {};
    const QByteArray data = file.read(kMaxFileBytes);
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE") return {};
    quint32 fmtSize = 0, dataSize = 0;
    const qsizetype fmt = findChunk(data, "fmt ", &fmtSize);
    const qsizetype samples = findChunk(data, "data", &dataSize);
    if (fmt < 0 || samples < 0 || fmtSize < 16) return {};
    const char* f = data.constData() + fmt;
    // Accepts format tag 1, plain PCM, with 16 bits per sample, which is what playWave tells ALSA
    // to expect.
    if (qFromLittleEndian<quint16>(f) != 1 || qFromLittleEndian<quint16>(f + 14) != 16) return {};
    Wave wave;
    wave.channels = qFromLittleEndian<quint16>(f + 2);
    wave.rate = qFromLittleEndian<quint32>(f + 4);
    if (wave.channels == 0 || wave.channels > 8 || wave.rate == 0) return {};
    wave.samples = data.mid(samples, dataSize);
    return wave;
}

void AlsaSoundPlayer::playWave(const Wave& wave) {
    snd_pcm_t* pcm = nullptr;
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, 0) < 0) return;
    // The last two arguments let ALSA resample a rate the device lacks and ask for a latency of
    // 100000 microseconds, a tenth of a second.
    if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, wave.channels,
                           wave.rate, 1, 100000) == 0) {
        const snd_pcm_uframes_t frameBytes = 2 * wave.channels;
        const char* data = wave.samples.constData();
        // Counts whole frames: 10 bytes of stereo make 2 frames of 4 bytes, and the odd 2 are not
        // played.
        snd_pcm_uframes_t left = wave.samples.size() / frameBytes;
        while (left > 0) {
            snd_pcm_sframes_t written = snd_pcm_writei(pcm, data, left);
            // A successful recovery returns 0, so after an underrun nothing is skipped and the
            // same data is written again.
            if (written < 0) written = snd_pcm_recover(pcm, int(written), 1);
            if (written < 0) break;
            data += written * frameBytes;
            left -= snd_pcm_uframes_t(written);
        }
        // Waits until the buffered frames have been heard; closing at once could cut off the end.
        snd_pcm_drain(pcm);
    }
    snd_pcm_close(pcm);
}

void AlsaSoundPlayer::runQueue() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop) return;
        const Wave* sound = m_queue.front();
        m_queue.pop_front();
        // Playing takes as long as the sound lasts, and holding the lock would block callers of
        // play meanwhile.
        lock.unlock();
        playWave(*sound);
        lock.lock();
    }
}
