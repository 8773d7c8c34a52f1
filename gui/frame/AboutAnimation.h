#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <array>
#include <chrono>

class AutoResetEvent;

// The About box's looping picture: sixteen frames drawn from ten pictures, each followed by a
// pause and, at two frames, a sound. run() is the animation thread's body; it ends at the first
// test of the stop event that finds it set, which it thereby clears for the next About box.
class AboutAnimation {
public:
    // Where the frames go. Called on the animation thread; returns once the frame is on screen
    // or the surface is going away.
    class Surface {
    public:
        virtual ~Surface() = default;
        virtual void showFrame(int frame, const QImage& image) = 0;
    };
    // Carries out the pauses between frames; tests install their own to run without waiting.
    class Pacer {
    public:
        virtual ~Pacer() = default;
        virtual void pause(std::chrono::milliseconds length) = 0;
    };

    static constexpr int kFrameCount = 16;
    // The size of every picture, kept by the picture control also when one is missing.
    static constexpr QSize kPictureSize{128, 80};
    // The picture number of each frame.
    static constexpr std::array<int, kFrameCount> kFramePictures = {
        174, 175, 176, 177, 178, 179, 180, 181, 182, 181, 182, 181, 182, 181, 182, 183};

    AboutAnimation(AutoResetEvent& stop, Surface& surface);

    void run();

    // The pause after `frame`, and the sound started right after it is shown (empty: none).
    static std::chrono::milliseconds pauseAfter(int frame);
    static QString soundAfter(int frame);
    // The picture of that number from the resources; a null image when it is missing.
    static QImage picture(int number);

    // Installs a pacer (not owned); nullptr restores real sleeping.
    static void setPacer(Pacer* pacer);

private:
    AutoResetEvent& m_stop;
    Surface& m_surface;
};
