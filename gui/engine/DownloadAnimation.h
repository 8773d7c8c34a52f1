#pragma once

#include <QBasicTimer>
#include <QWidget>

// The download window's looping picture: a sheet dropping into a tray, drawn frame by frame.
// Stopped, it keeps the frame it was showing.
class DownloadAnimation : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFrameCount = 12;

    explicit DownloadAnimation(QWidget* parent = nullptr);

    void play();  // from frame 0, without end
    void stop();
    bool isPlaying() const { return m_timer.isActive(); }
    int frame() const { return m_frame; }

    QSize sizeHint() const override { return {48, 40}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    QBasicTimer m_timer;
    int m_frame = 0;
};
