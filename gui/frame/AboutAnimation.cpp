/*
 * Plays a fixed sequence of pictures, pauses and sounds until told to stop. run() loads the
 * pictures, then shows each frame through the surface, starts its sound and pauses. The pacer is
 * global, shared by all animations.
 */
#include "gui/frame/AboutAnimation.h"

#include <atomic>
#include <thread>

#include "gui/platform/Sounds.h"
#include "platform/AutoResetEvent.h"
#include "res/FrameStrings.h"

using namespace std::chrono_literals;

namespace {

class SleepingPacer : public AboutAnimation::Pacer {
public:
    void pause(std::chrono::milliseconds length) override { std::this_thread::sleep_for(length); }
};

std::atomic<AboutAnimation::Pacer*> g_pacer{nullptr};

AboutAnimation::Pacer& currentPacer() {
    static SleepingPacer sleeping;
    AboutAnimation::Pacer* installed = g_pacer.load();
    return installed ? *installed : sleeping;
}

}  // namespace

AboutAnimation::AboutAnimation(AutoResetEvent& stop, Surface& surface)
    : m_stop(stop), m_surface(surface) {}

void AboutAnimation::setPacer(Pacer* pacer) { g_pacer.store(pacer); }

QImage AboutAnimation::picture(int number) {
    return QImage(QStringLiteral(":/about/frame-%1.png").arg(number));
}

// One round pauses for 5100 ms: four frames of 1000, eleven of 100, and frame 3, which passes
// straight on to the next.
std::chrono::milliseconds AboutAnimation::pauseAfter(int frame) {
    switch (frame) {
        case 0:
        case 1:
        case 2:
        case 15:
            return 1000ms;
        case 3:
            return 0ms;
        default:
            return 100ms;
    }
}

QString AboutAnimation::soundAfter(int frame) {
    if (frame == 1) return Strings::szAboutSoundA;
    if (frame == 3) return Strings::szAboutSoundB;
    return {};
}

void AboutAnimation::run() {
    std::array<QImage, kFrameCount> frames;
    for (int f = 0; f < kFrameCount; ++f) frames[f] = picture(kFramePictures[f]);

    // Fetched once, so a pacer installed during a run takes effect only with the next one, and the
    // old one must live until this run ends.
    Pacer& pacer = currentPacer();
    // Tested once before each frame, so a stop set during a pause is noticed only when that pause
    // is over.
    for (int f = 0; !m_stop.tryWait(); f = (f + 1) % kFrameCount) {
        m_surface.showFrame(f, frames[f]);
        if (const QString sound = soundAfter(f); !sound.isEmpty()) Sounds::play(sound);
        if (const auto pause = pauseAfter(f); pause > 0ms) pacer.pause(pause);
    }
}
