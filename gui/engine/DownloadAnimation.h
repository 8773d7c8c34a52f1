#pragma once

#include <QWidget>

// The download window's looping picture: a sheet dropping into a tray, drawn frame by frame.
// It has no timer of its own: its window moves it on a frame at each beat of the clock that the
// window can be seen at. Stopped, it keeps the frame it was showing.
class DownloadAnimation : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFrameCount = 12;

    explicit DownloadAnimation(QWidget* parent = nullptr);

    void play();  // from frame 0, without end
    void stop();
    // The next frame, while playing.
    void advance();
    bool isPlaying() const { return m_playing; }
    int frame() const { return m_frame; }

    QSize sizeHint() const override { return {48, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_playing = false;
    int m_frame = 0;
};
