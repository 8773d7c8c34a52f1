// Draws the program's own pictures with QPainter and writes them as PNG files under the given
// resource folder: the About box's animation frames, the topic tree's icons and the tool bar's
// fallback icons. Usage: ferry_draw_pictures <res folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

// QColor is a plain value that needs no application object, so these can be built before main()
// creates the QGuiApplication.
const QColor kHull(0x2a, 0x5d, 0xa8);
const QColor kHullDark(0x1b, 0x3f, 0x78);
const QColor kFunnel(0xd8, 0x30, 0x2a);
const QColor kCabin(0xf4, 0xf4, 0xf0);
const QColor kWater(0x3b, 0x8e, 0xd0);
const QColor kWaterDark(0x25, 0x6f, 0xb0);
const QColor kWood(0x9a, 0x6a, 0x3c);
const QColor kBox(0xd9, 0xa4, 0x55);
const QColor kBoxDark(0xa8, 0x74, 0x30);
const QColor kGreen(0x2e, 0x9d, 0x48);
const QColor kInk(0x33, 0x33, 0x33);

// No format is passed, so QImage picks it from the file suffix; the callers' ".png" is what makes
// these PNG files. A failure is reported here with its path and returned, leaving the caller to go
// on with the other pictures.
bool save(const QImage& image, const QString& path) {
    if (image.save(path)) return true;
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
}

// A new QImage holds uninitialised pixels, so the fill is needed: icons paint only part of their
// square and the rest has to be transparent.
QImage blank(int width, int height) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// ---- About animation: a ferry carries a parcel from the left quay to the right one ----------

constexpr int kFrameWidth = 128;
// The sky takes the rows above kWaterLine and the water the 80 - 58 = 22 rows below it.
constexpr int kFrameHeight = 80;
constexpr int kWaterLine = 58;

// Everything that differs between frames. The defaults describe the first frame, and
// drawAnimation() changes one Scene step by step and stores copies, so a field keeps its value
// until a later step sets it.
struct Scene {
    // 22 is also the width of the left quay in drawScene(), so the hull starts right against it.
    double ferryX = 22;  // left edge of the hull
    // Positive values lower the boat, since y grows downwards.
    double bob = 0;      // vertical offset of the boat
    int parcel = 0;      // 0 on the left quay, 1 on deck, 2 on the right quay
    int smoke = 0;       // puffs above the funnel
    double wavePhase = 0;
    double progress = 0;     // 0..1, the bar along the bottom
    bool delivered = false;  // the check mark over the right quay
};

// Together with the water this covers the whole frame with opaque colour, which is why drawScene()
// can start from an image it has not cleared.
void drawSky(QPainter& p) {
    QLinearGradient sky(0, 0, 0, kWaterLine);
    sky.setColorAt(0, QColor(0xcf, 0xe8, 0xfb));
    sky.setColorAt(1, QColor(0xf2, 0xf8, 0xfd));
    p.fillRect(QRectF(0, 0, kFrameWidth, kWaterLine), sky);
}

// Must run before anything sets a brush: drawPath() fills as well as strokes, and the waves stay
// mere lines only while the painter still has its default empty brush.
void drawWater(QPainter& p, double phase) {
    p.fillRect(QRectF(0, kWaterLine, kFrameWidth, kFrameHeight - kWaterLine), kWater);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.2));
    for (int row = 0; row < 3; ++row) {
        QPainterPath wave;
        const double y = kWaterLine + 5 + row * 6;
        for (int x = 0; x <= kFrameWidth; x += 2) {
            // Crests are about 31 pixels apart (2 * pi * 5). Raising the phase by 1 moves them 8
            // pixels to the left, and row * 11 staggers the three rows so that they do not line
            // up.
            const double wy = y + 1.3 * std::sin((x + phase * 8 + row * 11) / 5.0);
            x == 0 ? wave.moveTo(x, wy) : wave.lineTo(x, wy);
        }
        p.drawPath(wave);
    }
}

void drawQuay(QPainter& p, double left, double width) {
    p.setPen(Qt::NoPen);
    p.setBrush(kWood.darker(130));
    // For the width of 22 the posts stand 3, 10.3 and 17.7 from the left edge; the next, at 25, is
    // past the limit of 20. They start one pixel inside the deck, which is painted afterwards and
    // hides their tops.
    for (double x = left + 3; x < left + width - 2; x += width / 3)
        p.drawRect(QRectF(x, 52, 3, 22));
    p.setBrush(kWood);
    p.drawRect(QRectF(left, 48, width, 5));
}

// The bottom is the surface the parcel rests on: 48, the top of the quay, or the ferry's deck at y
// - 9.
void drawParcel(QPainter& p, double x, double bottom) {
    const QRectF box(x, bottom - 10, 12, 10);
    p.setPen(QPen(kBoxDark, 1));
    p.setBrush(kBox);
    p.drawRect(box);
    p.drawLine(QPointF(box.center().x(), box.top()), QPointF(box.center().x(), box.bottom()));
    // a small down arrow printed on the parcel
    p.setPen(QPen(kHullDark, 1.4));
    p.drawLine(QPointF(box.left() + 3, box.top() + 3), QPointF(box.left() + 3, box.bottom() - 2));
}

// Each puff lies further left and higher, and is larger and fainter: radii 2.5, 3.8, 5.1 and
// opacities 150, 115, 80 for three. A sixth puff would need an opacity of -25, so five is the most
// this formula can draw.
void drawSmoke(QPainter& p, double funnelX, double funnelTop, int puffs) {
    p.setPen(Qt::NoPen);
    for (int i = 0; i < puffs; ++i) {
        p.setBrush(QColor(120, 120, 120, 150 - i * 35));
        const double r = 2.5 + i * 1.3;
        p.drawEllipse(QPointF(funnelX - 3 - i * 5, funnelTop - 4 - i * 4), r, r);
    }
}

// All parts are placed relative to the hull's left edge and water line, so moving or bobbing the
// boat carries cabin, funnel, smoke and parcel along. The deck is 46 wide, a figure
// drawAnimation() repeats to work out where the ferry docks.
void drawFerry(QPainter& p, const Scene& s) {
    const double x = s.ferryX;
    const double y = kWaterLine + s.bob;  // water line of the hull
    QPainterPath hull;
    hull.moveTo(x, y - 9);
    hull.lineTo(x + 46, y - 9);
    hull.lineTo(x + 40, y + 3);
    hull.lineTo(x + 5, y + 3);
    hull.closeSubpath();
    p.setPen(QPen(kHullDark, 1));
    p.setBrush(kHull);
    p.drawPath(hull);
    // cabin with windows
    p.setBrush(kCabin);
    p.drawRect(QRectF(x + 8, y - 18, 20, 9));
    p.setBrush(kWater.lighter(140));
    for (int w = 0; w < 3; ++w) p.drawRect(QRectF(x + 10.5 + w * 6, y - 16, 3.5, 3.5));
    // funnel
    p.setPen(Qt::NoPen);
    p.setBrush(kFunnel);
    p.drawRect(QRectF(x + 14, y - 26, 6, 8));
    p.setBrush(kInk);
    p.drawRect(QRectF(x + 14, y - 26, 6, 2));
    drawSmoke(p, x + 17, y - 26, s.smoke);
    // The parcel spans x + 31 to x + 43, between the cabin's end at x + 28 and the bow at x + 46.
    if (s.parcel == 1) drawParcel(p, x + 31, y - 9);
}

// The progress is not clamped, so it has to lie in 0 to 1 for the fill to stay on its track. At
// 0.3 the fill is 34.8 of 116 pixels wide.
void drawProgress(QPainter& p, double progress) {
    const QRectF bar(6, kFrameHeight - 5, kFrameWidth - 12, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawRect(bar);
    p.setBrush(kGreen.lighter(120));
    p.drawRect(QRectF(bar.left(), bar.top(), bar.width() * progress, bar.height()));
}

void drawCheck(QPainter& p, QPointF centre) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawEllipse(centre, 8, 8);
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF(
        {centre + QPointF(-4, 0), centre + QPointF(-1, 3.5), centre + QPointF(4.5, -3.5)}));
}

// Paints from back to front, each layer covering the earlier ones: sky, water, quays, a parcel
// ashore, ferry, then the bar and the check mark. A parcel on deck is left to drawFerry() so that
// it moves with the boat.
QImage drawScene(const Scene& s) {
    QImage image(kFrameWidth, kFrameHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawSky(p);
    drawWater(p, s.wavePhase);
    drawQuay(p, 0, 22);
    drawQuay(p, kFrameWidth - 22, 22);
    if (s.parcel == 0) drawParcel(p, 6, 48);
    if (s.parcel == 2) drawParcel(p, kFrameWidth - 17, 48);
    drawFerry(p, s);
    drawProgress(p, s.progress);
    if (s.delivered) drawCheck(p, QPointF(kFrameWidth - 11, 22));
    return image;
}

// Pictures 174 to 183 in the order the animation first shows them.
bool drawAnimation(const QDir& res) {
    // Frame width less the right quay and the hull: 128 - 22 - 46 = 60, where the bow touches the
    // quay at 106.
    const double arrivedX = kFrameWidth - 22 - 46;
    std::vector<Scene> scenes;
    Scene s;
    scenes.push_back(s);  // 174 waiting at the quay
    s.parcel = 1, s.progress = 0.1;
    scenes.push_back(s);  // 175 parcel loaded
    s.smoke = 1, s.progress = 0.2;
    scenes.push_back(s);  // 176 engine starts
    // This brings the ferry to 22 + 4 = 26, the starting point written as a number in the crossing
    // formula below; the two must agree or the boat jumps.
    s.smoke = 3, s.ferryX += 4, s.wavePhase = 1, s.progress = 0.3;
    scenes.push_back(s);                     // 177 casting off
    for (int step = 1; step <= 3; ++step) {  // 178-180 crossing
        // Dividing by 3.5 rather than 3 keeps the last step short of the quay: the positions are
        // about 35.7, 45.4 and 55.1, and the next frame docks at 60.
        s.ferryX = 26 + (arrivedX - 26) * step / 3.5;
        // Odd steps give three puffs and a dip of 0.8, the even one two puffs and no dip, so the
        // boat seems to rock as it crosses.
        s.wavePhase = 1 + step, s.smoke = 2 + step % 2, s.bob = step % 2 ? 0.8 : 0;
        s.progress = 0.3 + 0.15 * step;
        scenes.push_back(s);
    }
    // The loop leaves its last values in the Scene, so position and bob are set afresh here.
    s.ferryX = arrivedX, s.smoke = 1, s.progress = 0.9;
    s.bob = 0, s.wavePhase = 5;
    scenes.push_back(s);  // 181 at the far quay
    s.bob = 1.2, s.wavePhase = 5.6;
    scenes.push_back(s);  // 182 rocking
    s.bob = 0, s.smoke = 0, s.parcel = 2, s.progress = 1, s.delivered = true;
    scenes.push_back(s);  // 183 delivered
    // Creates missing parent folders too, and succeeds when the folder is already there.
    bool ok = res.mkpath(QStringLiteral("about"));
    // Frame numbers follow from the order of the pushes above, so adding a scene in the middle
    // renumbers all later files. Because &= evaluates its right side even after a failure, every
    // frame is still tried.
    for (size_t i = 0; i < scenes.size(); ++i)
        ok &= save(drawScene(scenes[i]),
                   res.filePath(QStringLiteral("about/frame-%1.png").arg(174 + i)));
    return ok;
}

// ---- Small icons -----------------------------------------------------------------------------

using Painter = std::function<void(QPainter&, double)>;  // paints on a canvas of side 16 * scale

// Paints the picture once for each size and saves it as name-size.png. The painter is scaled
// beforehand, so the callback draws in units of a 16 by 16 square whatever the size: for "open" at
// 24 the factor is 1.5, a 1 unit line becomes 1.5 pixels wide, and the file is open-24.png.
bool drawIcon(const QDir& res, const QString& name, const QList<int>& sizes, const Painter& paint) {
    bool ok = true;
    for (int size : sizes) {
        QImage image = blank(size, size);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        paint(p, size / 16.0);
        // Ends painting explicitly, as the painter would otherwise still be active on the image
        // while it is saved.
        p.end();
        ok &= save(image, res.filePath(QStringLiteral("%1-%2.png").arg(name).arg(size)));
    }
    return ok;
}

// The round caps matter beyond looks: they turn the single point in infoGlyph() into a round dot.
QPen pen(const QColor& colour, double width = 1.0) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws a sheet whose top right corner is cut off by 3 units, so the rectangle must be larger than
// that. The fill is opaque, which lets a second sheet hide part of one drawn earlier.
void page(QPainter& p, QRectF r, const QColor& fill = Qt::white) {
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - 3, r.top());
    path.lineTo(r.right(), r.top() + 3);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(pen(QColor(0x77, 0x77, 0x77)));
    p.setBrush(fill);
    p.drawPath(path);
}

// The last line lies at top + (count - 1) * gap, which the caller has to keep inside its shape:
// four lines from 5.5 end at 13, within the note page that ends at 14.5.
void lines(QPainter& p, double left, double right, double top, int count, double gap = 2.5) {
    p.setPen(pen(QColor(0x88, 0x99, 0xaa)));
    for (int i = 0; i < count; ++i)
        p.drawLine(QPointF(left, top + i * gap), QPointF(right, top + i * gap));
}

// The tip is the lowest point and the shaft rises from it by the length. The head always reaches
// 3.2 up and to each side, so a shorter shaft would vanish between its arms.
void arrowDown(QPainter& p, QPointF tip, double length, const QColor& colour, double width = 2.2) {
    p.setPen(pen(colour, width));
    p.drawLine(tip - QPointF(0, length), tip);
    p.drawPolyline(QPolygonF({tip + QPointF(-3.2, -3.2), tip, tip + QPointF(3.2, -3.2)}));
}

// Leaves the painter without a pen, so a caller that adds strokes to the disc has to set one
// afterwards.
void circleGlyph(QPainter& p, const QColor& colour) {
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawEllipse(QRectF(1, 1, 14, 14));
}

// A white "i" on a blue disc.
void infoGlyph(QPainter& p) {
    circleGlyph(p, kHull);
    p.setPen(pen(Qt::white, 2));
    p.drawPoint(QPointF(8, 4.6));
    p.drawLine(QPointF(8, 7.5), QPointF(8, 12));
}

// The hands scale with the radius and show three o'clock, so the same face serves as a full icon
// and as the small badge on the calendar.
void clockFace(QPainter& p, QPointF c, double r) {
    p.setPen(pen(kInk, 1.1));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    p.drawLine(c, c + QPointF(0, -r * 0.7));
    p.drawLine(c, c + QPointF(r * 0.55, 0));
}

// Writes the topic icons at 16 pixels only, so each file name ends in -16.png. One that cannot be
// saved makes the result false but does not stop the rest.
bool drawTopicIcons(const QDir& res) {
    res.mkpath(QStringLiteral("icons/topic"));
    const QDir dir(res.filePath(QStringLiteral("icons/topic")));
    const QList<int> sizes{16};
    bool ok = true;
    ok &= drawIcon(dir, "topic-170", sizes,
                   [](QPainter& p, double) { infoGlyph(p); });         // what Ferry does
    ok &= drawIcon(dir, "topic-171", sizes, [](QPainter& p, double) {  // a fact: note page
        page(p, QRectF(3, 1.5, 10, 13));
        lines(p, 5, 11, 5.5, 4);
    });
    ok &= drawIcon(dir, "topic-172", sizes, [](QPainter& p, double) {  // filling the queue: list
        p.setPen(pen(QColor(0x77, 0x77, 0x77)));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 13, 11));
        // Pen and brush are switched twice in each pass because the bullet is filled without an
        // outline and the line beside it is only a stroke. The line sits at 5.5 + 3i, the middle
        // of the 2 unit high bullet.
        for (int i = 0; i < 3; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(i == 1 ? kGreen : kHull);
            p.drawRect(QRectF(3.5, 4.5 + i * 3, 2, 2));
            p.setPen(pen(QColor(0x88, 0x99, 0xaa)));
            p.drawLine(QPointF(7, 5.5 + i * 3), QPointF(12.5, 5.5 + i * 3));
        }
    });
    ok &= drawIcon(dir, "topic-200", sizes, [](QPainter& p, double) {  // downloading: arrow to tray
        p.setPen(pen(kInk, 1.4));
        p.drawPolyline(
            QPolygonF({QPointF(2, 10), QPointF(2, 14), QPointF(14, 14), QPointF(14, 10)}));
        arrowDown(p, QPointF(8, 11.5), 10, kGreen);
    });
    ok &= drawIcon(dir, "topic-32541", sizes, [](QPainter& p, double) {  // start now: play
        circleGlyph(p, kGreen);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        // The corners average to (8, 8), so the triangle looks centred on the disc although its
        // box lies off centre.
        p.drawPolygon(QPolygonF({QPointF(6, 4.5), QPointF(12, 8), QPointF(6, 11.5)}));
    });
    ok &= drawIcon(dir, "topic-32542", sizes, [](QPainter& p, double) {  // start later: clock
        clockFace(p, QPointF(8, 8), 6.5);
    });
    ok &= drawIcon(dir, "topic-32543", sizes, [](QPainter& p, double) {  // connections: globe
        p.setPen(pen(kHullDark, 1.1));
        p.setBrush(kWater.lighter(150));
        p.drawEllipse(QPointF(8, 8), 6.5, 6.5);
        // Without this the narrow ellipse would be filled as well and look like a solid band
        // instead of a meridian.
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(8, 8), 2.8, 6.5);
        p.drawLine(QPointF(1.5, 8), QPointF(14.5, 8));
        // At 3.5 units from the centre the circle reaches from about 2.5 to 13.5, so these two
        // lines end just inside its edge.
        p.drawLine(QPointF(2.8, 4.5), QPointF(13.2, 4.5));
        p.drawLine(QPointF(2.8, 11.5), QPointF(13.2, 11.5));
    });
    ok &=
        drawIcon(dir, "topic-32544", sizes, [](QPainter& p, double) {  // existing files: two pages
            // The rear sheet goes first and is greyer; the white one then covers its lower right
            // part.
            page(p, QRectF(1.5, 1.5, 8, 10), QColor(0xee, 0xee, 0xee));
            page(p, QRectF(6.5, 4.5, 8, 10));
            lines(p, 8.5, 12.5, 8, 3);
        });
    ok &= drawIcon(dir, "topic-32545", sizes, [](QPainter& p, double) {  // keeping track: log book
        p.setPen(pen(kHullDark));
        p.setBrush(kHull);
        p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1, 1);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(5, 3.5, 7, 9));
        lines(p, 6, 11, 5.5, 3);
    });
    return ok;
}

// Writes 14 icons in three sizes each, 42 files. As with the topic icons, a failed save is
// remembered while the others go on.
bool drawToolIcons(const QDir& res) {
    res.mkpath(QStringLiteral("icons/tool"));
    const QDir dir(res.filePath(QStringLiteral("icons/tool")));
    const QList<int> sizes{16, 24, 32};
    const QColor folder(0xe8, 0xb6, 0x4c);
    bool ok = true;
    // Captures by reference to reach the local folder colour; this is sound because drawIcon()
    // calls the painter before it returns. The other pictures use only file-level constants and
    // need no capture.
    ok &= drawIcon(dir, "open", sizes, [&](QPainter& p, double) {
        p.setPen(pen(folder.darker(140)));
        p.setBrush(folder);
        p.drawPolygon(QPolygonF({QPointF(1.5, 3.5), QPointF(6, 3.5), QPointF(7.5, 5),
                                 QPointF(14.5, 5), QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
        p.setBrush(folder.lighter(125));
        p.drawPolygon(QPolygonF(
            {QPointF(3.5, 7.5), QPointF(15.5, 7.5), QPointF(14.5, 13.5), QPointF(1.5, 13.5)}));
    });
    ok &= drawIcon(dir, "save", sizes, [](QPainter& p, double) {
        p.setPen(pen(kHullDark));
        p.setBrush(kHull);
        p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4, 1.5, 8, 5));
        p.setBrush(QColor(0xdd, 0xdd, 0xdd));
        p.drawRect(QRectF(4, 9, 8, 5.5));
    });
    ok &= drawIcon(dir, "add", sizes, [](QPainter& p, double) {
        circleGlyph(p, kGreen);
        p.setPen(pen(Qt::white, 2.2));
        p.drawLine(QPointF(8, 4.5), QPointF(8, 11.5));
        p.drawLine(QPointF(4.5, 8), QPointF(11.5, 8));
    });
    ok &= drawIcon(dir, "paste", sizes, [](QPainter& p, double) {
        p.setPen(pen(kWood.darker(130)));
        p.setBrush(kWood);
        p.drawRoundedRect(QRectF(2, 2.5, 10, 12.5), 1, 1);
        p.setBrush(QColor(0xbb, 0xbb, 0xbb));
        p.drawRect(QRectF(4.5, 1.5, 5, 2.5));
        // Drawn after the board and its clip, so that the sheet lies on top of them.
        page(p, QRectF(6.5, 6, 8, 9));
        lines(p, 8, 12.5, 9, 3, 2);
    });
    ok &= drawIcon(dir, "copy", sizes, [](QPainter& p, double) {
        page(p, QRectF(1.5, 1.5, 8, 10));
        page(p, QRectF(6.5, 4.5, 8, 10));
        lines(p, 8, 12.5, 8, 3);
    });
    ok &= drawIcon(dir, "cut", sizes, [](QPainter& p, double) {
        p.setPen(pen(kInk, 1.3));
        p.drawLine(QPointF(4, 1.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(12, 1.5), QPointF(5.5, 10.5));
        p.setPen(pen(kFunnel, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(4.5, 12.2), 2.3, 2.3);
        p.drawEllipse(QPointF(11.5, 12.2), 2.3, 2.3);
    });
    ok &= drawIcon(dir, "clear", sizes, [](QPainter& p, double) {
        circleGlyph(p, kFunnel);
        p.setPen(pen(Qt::white, 2.2));
        p.drawLine(QPointF(5, 5), QPointF(11, 11));
        p.drawLine(QPointF(11, 5), QPointF(5, 11));
    });
    ok &= drawIcon(dir, "comment", sizes, [](QPainter& p, double) {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(1.5, 2, 13, 9), 2.5, 2.5);
        bubble.moveTo(4.5, 10.5);
        bubble.lineTo(3.5, 14.5);
        bubble.lineTo(8, 10.5);
        p.setPen(pen(QColor(0x88, 0x88, 0x55)));
        p.setBrush(QColor(0xff, 0xf0, 0x9a));
        // The tail starts at 10.5 and the bubble ends at 11, so they overlap by half a unit.
        // Merging them into one outline avoids a border running through the join and a hole where
        // the default odd-even fill would cancel the overlap.
        p.drawPath(bubble.simplified());
        lines(p, 4, 12, 5, 2, 2.5);
    });
    ok &= drawIcon(dir, "download", sizes, [](QPainter& p, double) {
        p.setPen(pen(kInk, 1.4));
        p.drawPolyline(
            QPolygonF({QPointF(2, 10), QPointF(2, 14), QPointF(14, 14), QPointF(14, 10)}));
        arrowDown(p, QPointF(8, 11.5), 10, kGreen, 2.4);
    });
    ok &= drawIcon(dir, "schedule", sizes, [](QPainter& p, double) {
        p.setPen(pen(QColor(0x77, 0x77, 0x77)));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 2.5, 11, 11));
        p.setPen(Qt::NoPen);
        p.setBrush(kFunnel);
        p.drawRect(QRectF(1.5, 2.5, 11, 3));
        p.setBrush(QColor(0x99, 0x99, 0x99));
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) p.drawRect(QRectF(3 + c * 3, 7 + r * 3, 2, 2));
        // Comes last because the white face has to cover the calendar's lower right corner; it
        // reaches 15.5, still inside the square.
        clockFace(p, QPointF(11.5, 11.5), 4);
    });
    ok &= drawIcon(dir, "options", sizes, [](QPainter& p, double) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x66, 0x6e, 0x7a));
        p.translate(8, 8);
        // Eight turns of 45 degrees spread the teeth round the full circle about the origin moved
        // to the centre. Each tooth spans 4.2 to 7.2 from there and the body has a radius of 5.2,
        // so they overlap by one unit and leave no gap.
        for (int i = 0; i < 8; ++i) {
            p.drawRect(QRectF(-1.5, -7.2, 3, 3));
            p.rotate(45);
        }
        p.drawEllipse(QPointF(0, 0), 5.2, 5.2);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(0, 0), 2, 2);
    });
    ok &= drawIcon(dir, "about", sizes, [](QPainter& p, double) { infoGlyph(p); });
    ok &= drawIcon(dir, "select-all", sizes, [](QPainter& p, double) {
        // Built directly because pen() gives solid lines only.
        p.setPen(QPen(kHullDark, 1, Qt::DashLine));
        p.setBrush(kWater.lighter(170));
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        lines(p, 4, 12, 5, 3, 3);
    });
    ok &= drawIcon(dir, "quit", sizes, [](QPainter& p, double) {
        p.setPen(pen(kFunnel, 2));
        p.setBrush(Qt::NoBrush);
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
        // Starting at 120 and sweeping 300 ends at 60, which leaves a gap of 60 degrees at the top
        // for the vertical bar.
        p.drawArc(QRectF(2, 2.5, 12, 12), 120 * 16, 300 * 16);
        p.drawLine(QPointF(8, 1.5), QPointF(8, 8));
    });
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to happen before the application object is built, which is when Qt loads its platform
    // plugin. The offscreen plugin lets the tool run without a display; a value already set in the
    // environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // Checked after the application object exists because Qt takes argc by reference and removes
    // the options it handles itself, such as -platform, so only the tool's own argument is
    // counted.
    if (argc != 2) {
        std::fprintf(stderr, "usage: ferry_draw_pictures <res folder>\n");
        return 2;
    }
    const QDir res(QString::fromLocal8Bit(argv[1]));
    // Unlike the steps inside each group, the groups are chained with &&: if a frame cannot be
    // written, no icons are attempted. The exit code is then 1, while wrong usage gives 2.
    const bool ok = drawAnimation(res) && drawTopicIcons(res) && drawToolIcons(res);
    return ok ? 0 : 1;
}
