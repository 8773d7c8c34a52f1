#include "gui/engine/DownloadAnimation.h"

#include <QPainter>
#include <QPainterPath>

DownloadAnimation::DownloadAnimation(QWidget* parent) : QWidget(parent) {
    setFixedSize(sizeHint());
}

void DownloadAnimation::play() {
    m_frame = 0;
    m_playing = true;
    update();
}

void DownloadAnimation::stop() { m_playing = false; }

void DownloadAnimation::advance() {
    if (!m_playing) return;
    m_frame = (m_frame + 1) % kFrameCount;
    update();
}

void DownloadAnimation::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colours = palette();
    const qreal w = width();
    const qreal h = height();

    // The tray: an open box at the bottom.
    QPainterPath tray;
    tray.moveTo(w * 0.15, h * 0.62);
    tray.lineTo(w * 0.15, h * 0.92);
    tray.lineTo(w * 0.85, h * 0.92);
    tray.lineTo(w * 0.85, h * 0.62);
    painter.setPen(QPen(colours.color(QPalette::WindowText), 2.0));
    painter.drawPath(tray);

    // The sheet falls from above the window into the tray, then the loop starts again.
    const qreal progress = qreal(m_frame) / (kFrameCount - 1);
    const qreal sheetHeight = h * 0.34;
    // At a height of 40 the sheet is 13.6 high and its top runs from -13.6, just out of sight, to
    // 21.6. Its lower edge then rests at 35.2, above the tray's floor at 36.8.
    const qreal top = -sheetHeight + progress * (h * 0.88 - 0.0);
    const QRectF sheet(w * 0.34, top, w * 0.32, sheetHeight);
    painter.setClipRect(QRectF(0, 0, w, h * 0.90));
    painter.setBrush(colours.color(QPalette::Highlight));
    painter.setPen(QPen(colours.color(QPalette::WindowText), 1.0));
    painter.drawRect(sheet);
}
