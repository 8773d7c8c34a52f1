/*
 * Checks what the sound player writes when a file cannot be played, by pointing descriptor 2 at a
 * temporary file. Working on the descriptor also catches what a C library such as ALSA prints, not
 * just Ferry's own lines.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "gui/platform/AlsaSoundPlayer.h"
#include "res/EngineStrings.h"

namespace {

// Collects what the process writes to stderr while it lives.
class StderrCapture {
public:
    StderrCapture() {
        std::fflush(stderr);
        m_saved = dup(STDERR_FILENO);
        m_file = std::tmpfile();
        dup2(fileno(m_file), STDERR_FILENO);
    }
    ~StderrCapture() { restore(); }
    QByteArray text() {
        // Restoring comes first: it flushes the last text into the file, and the descriptor shares
        // its position with m_file.
        restore();
        std::rewind(m_file);
        QByteArray out;
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, m_file))
            out.append(buffer, qsizetype(n));
        return out;
    }

private:
    void restore() {
        // The -1 lets the destructor run after text() without restoring twice.
        if (m_saved < 0) return;
        std::fflush(stderr);
        dup2(m_saved, STDERR_FILENO);
        close(m_saved);
        m_saved = -1;
    }
    int m_saved = -1;
    std::FILE* m_file = nullptr;
};

}  // namespace

// The test machines have no sound card: ALSA fails to open the device, and says nothing.
TEST(AlsaSoundPlayer, AnUnplayableFileFallsBackAndIsNamedOnceWithoutAlsaNoise) {
    QTemporaryDir dir;
    const QString notWave = dir.filePath("bell.wav");
    QFile file(notWave);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The RIFF and WAVE marks are there, but no valid chunks follow.
    file.write("RIFF....WAVEjunk");
    file.close();

    StderrCapture capture;
    {
        AlsaSoundPlayer player;
        player.play(Strings::szDoneSound, Sounds::Mode::Wait);
        player.play(notWave, Sounds::Mode::Wait);
        player.play(notWave, Sounds::Mode::Wait);
        player.play(notWave, Sounds::Mode::Async);
    }
    const QString text = QString::fromLocal8Bit(capture.text());
    // Comparing the whole text makes any additional line fail.
    EXPECT_EQ(text, "ferry: " + Strings::szSoundFileUnplayable.arg(notWave) + "\n");
}
