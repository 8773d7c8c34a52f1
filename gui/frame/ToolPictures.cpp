/*
 * Builds a tool bar icon from resource pictures in three sizes and, when the given palette has a
 * dark window colour, outlines each size with a halo before adding it. Palette colours are baked
 * into the pixels, so an icon must be built again after a palette change.
 */
#include "gui/frame/ToolPictures.h"

#include <QPainter>
#include <QPalette>

namespace {

constexpr int kDarkLightness = 128;
constexpr int kHaloAlpha = 200;

}  // namespace

bool ToolPictures::isDark(const QPalette& palette) {
    // Lightness runs from 0 to 255, so 127 counts as dark and 128 as light.
    return palette.color(QPalette::Window).lightness() < kDarkLightness;
}

QPixmap ToolPictures::withHalo(const QPixmap& picture, const QColor& colour) {
    QImage mask = picture.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The shape in the halo's colour, kept only where the picture is drawn.
    QPainter tint(&mask);
    tint.setCompositionMode(QPainter::CompositionMode_SourceIn);
    tint.fillRect(mask.rect(), colour);
    tint.end();

    QImage out(mask.size(), QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    // Eight shifted copies overlap into the outline; the unshifted place is left for the picture
    // itself.
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (dx || dy) p.drawImage(dx, dy, mask);
    p.drawPixmap(0, 0, picture);
    p.end();
    QPixmap result = QPixmap::fromImage(out);
    result.setDevicePixelRatio(picture.devicePixelRatio());
    return result;
}

QIcon ToolPictures::picture(const char* name, const QPalette& palette) {
    const bool dark = isDark(palette);
    QColor halo = palette.color(QPalette::WindowText);
    halo.setAlpha(kHaloAlpha);
    QIcon icon;
    for (int size : {16, 24, 32}) {
        const QPixmap drawn(
            QStringLiteral(":/icons/tool/%1-%2.png").arg(QLatin1StringView(name)).arg(size));
        icon.addPixmap(dark ? withHalo(drawn, halo) : drawn);
    }
    return icon;
}
