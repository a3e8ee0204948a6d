/*
 * Turns window, band and scroll measurements into the sizes, positions and short texts the home
 * page shows. The functions keep no state, so a result depends on the arguments and, for the
 * scroll helpers, on the item's current properties. Those helpers read the properties by name and
 * reduce left-to-right, right-to-left and vertical views to one distance from the start edge.
 * startContentX is the shared base of scrolledFromStart and contentXForOffset, which keeps the two
 * inverse to each other for horizontal strips.
 */
#include "features/home/home_metrics.h"

#include "core/models/media_item.h"

#include <QQmlProperty>

#include <algorithm>
#include <cmath>

int HomeMetrics::decodeWidth(int decoded, double wanted)
{
    if (wanted <= 0 || decoded >= wanted)
        return decoded;
    // 64, 96, 128, 192, 256, 384, ...: each step half or a third again the one before.
    int step = 64;
    // A multiple of 3 grows by a third, another step by half, so the integer division leaves no
    // remainder: 64, 96, 128, 192, 256. A wanted width of 200 stops at 256, and nothing changes
    // until a box wants more than that.
    while (step < wanted)
        step = step % 3 == 0 ? step / 3 * 4 : step / 2 * 3;
    return step;
}

QString HomeMetrics::formatVotes(const QString &votes)
{
    QString digits;
    for (const QChar c : votes)
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    QString out;
    const qsizetype n = digits.size();
    // A comma goes in where the digits still to come are a multiple of three: for "12345" that is
    // before index 2, giving "12,345". The test on i keeps a comma from leading "123".
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out.append(u',');
        out.append(digits.at(i));
    }
    return out;
}

QString HomeMetrics::ratingText(double rating)
{
    return QString::number(rating, 'f', 1);
}

double HomeMetrics::heroHeight(double windowHeight)
{
    // The height follows the window between about 848 and 1087 px; a 1000 px window gives 460.
    return std::clamp(0.46 * windowHeight, 390.0, 500.0);
}

double HomeMetrics::heroCaptionSize(double dimensWidth)
{
    return std::clamp(dimensWidth * 17 / referenceWidth, 12.0, 17.0);
}

double HomeMetrics::heroTextScale(double dimensWidth)
{
    return std::clamp(dimensWidth / referenceWidth, 0.6, 1.15);
}

HeroGeometry HomeMetrics::heroGeometry(
    double w, double h, double dimensWidth, double gutter, double heroThumbWidth, double captionLineHeight)
{
    HeroGeometry g;
    g.sideInset = std::clamp(gutter, 0.0, 0.055 * w);
    // std::clamp needs its lower bound not above its upper one. From 740 px on, 0.48 * w is at
    // least 355, so the 300 minimum is valid; narrower bands take a plain share instead.
    g.infoWidth = w >= 740 ? std::clamp(0.29 * w, 300.0, 0.48 * w) : 0.52 * w;
    g.infoGap = std::clamp(0.025 * w, 0.0, 18.0);
    g.captionSize = heroCaptionSize(dimensWidth);
    // The inner max keeps the bounds in order for bands lower than 96 px, where a quarter of the
    // height falls below 24.
    g.captionHeight = std::clamp(captionLineHeight, 24.0, std::max(24.0, 0.25 * h));
    g.stripWidth = w - g.infoWidth - 2 * g.sideInset;
    // The height term leaves 72 px besides caption and thumbnail: with h 400 and a 24 px caption,
    // (400 - 24 - 72) / 1.5 is about 202.7 wide and 304 high. The outer max stops a tiny band from
    // giving a negative width.
    g.thumbWidth
        = std::max(0.0, std::min({ heroThumbWidth, g.stripWidth, (h - g.captionHeight - 72) / 1.5 }));
    g.thumbHeight = 1.5 * g.thumbWidth;
    g.infoTop = std::clamp(h - 24 - (g.captionHeight + g.thumbHeight), 0.12 * h, 0.45 * h);
    return g;
}

double HomeMetrics::rowCaptionSize(double scale)
{
    return std::clamp(18 * scale, 12.0, 15.0);
}

double HomeMetrics::rowTitleSize(double scale)
{
    return std::clamp(26 * scale, 17.0, 26.0);
}

double HomeMetrics::railControlHeight(double scale)
{
    return std::clamp(51 * scale, 32.0, 52.0);
}

StripArrows HomeMetrics::stripArrows(double extentBefore, double offset, double maxScrollExtent)
{
    StripArrows a;
    a.canPrev = extentBefore > 2;
    a.canNext = std::max(0.0, maxScrollExtent - offset) > 2;
    return a;
}

double HomeMetrics::pageTarget(double offset, int direction, double viewportWidth, double maxScrollExtent)
{
    // Direction is -1 for back and 1 for forward. From offset 100 in a 1000 px viewport, a step
    // back would reach -750 and lands on 0.
    return std::clamp(offset + direction * 0.85 * viewportWidth, 0.0, std::max(0.0, maxScrollExtent));
}

double HomeMetrics::cardEntranceRise(int index)
{
    // Rises from 10 for the first card to 20 for the sixth, and stays there for later ones.
    return 10 + 2 * std::clamp(index, 0, 5);
}

double HomeMetrics::cardRadius(bool desktop, double scale)
{
    return desktop ? 14 * std::clamp(scale, 0.8, 1.2) : 12;
}

namespace
{

double prop(QQuickItem *item, const char *name)
{
    // A property the item doesn't have reads as 0, so missing margins simply add nothing.
    return item->property(name).toDouble();
}

bool horizontal(QQuickItem *flickable)
{
    const QVariant orientation = flickable->property("orientation"); // ListView
    if (orientation.isValid())
        return orientation.toInt() == Qt::Horizontal;
    const QVariant flow = flickable->property("flow"); // GridView: top-to-bottom flow scrolls sideways
    if (flow.isValid())
        return flow.toInt() == 1;
    // A plain Flickable has neither property, so it counts as horizontal when its content is wider
    // than the view.
    return prop(flickable, "contentWidth") > flickable->width();
}

bool rightToLeft(QQuickItem *flickable)
{
    const QVariant direction = flickable->property("effectiveLayoutDirection");
    return direction.isValid() && direction.toInt() == Qt::RightToLeft;
}

} // namespace

QQuickItem *HomeMetrics::enclosingFlickable(QQuickItem *item)
{
    // The search starts at the parent, so an item that is itself a flickable gets the one around
    // it. inherits() also matches ListView and GridView, which derive from QQuickFlickable.
    for (QQuickItem *p = item ? item->parentItem() : nullptr; p; p = p->parentItem())
        if (p->inherits("QQuickFlickable"))
            return p;
    return nullptr;
}

double HomeMetrics::maxScrollExtent(QQuickItem *f)
{
    if (!f)
        return 0;
    if (horizontal(f))
        return std::max(
            0.0, prop(f, "contentWidth") + prop(f, "leftMargin") + prop(f, "rightMargin") - f->width());
    return std::max(
        0.0, prop(f, "contentHeight") + prop(f, "topMargin") + prop(f, "bottomMargin") - f->height());
}

namespace
{

// contentX that shows the strip's start edge. A right-to-left list starts at its right end,
// which lies at originX + contentWidth whether or not the cards fill the view (Qt reports a
// short list's originX as -contentWidth, so originX alone is not the start there).
double startContentX(QQuickItem *f)
{
    if (rightToLeft(f))
        return prop(f, "originX") + prop(f, "contentWidth") + prop(f, "rightMargin") - f->width();
    return prop(f, "originX") - prop(f, "leftMargin");
}

} // namespace

double HomeMetrics::scrolledFromStart(QQuickItem *f)
{
    if (!f)
        return 0;
    if (!horizontal(f))
        return prop(f, "contentY") - (prop(f, "originY") - prop(f, "topMargin"));
    const double start = startContentX(f);
    // In a right-to-left list contentX falls as the user scrolls on. With originX -1000,
    // contentWidth 1000, no margins and a 400 px view, the start is -400, so contentX -600 means
    // 200 scrolled.
    return rightToLeft(f) ? start - prop(f, "contentX") : prop(f, "contentX") - start;
}

double HomeMetrics::contentXForOffset(QQuickItem *f, double offset)
{
    if (!f)
        return 0;
    // The offset is not clamped here; pageTarget keeps a page step inside the range.
    const double start = startContentX(f);
    return rightToLeft(f) ? start - offset : start + offset;
}

int HomeMetrics::startEdgeKey(QQuickItem *f)
{
    return f && horizontal(f) && rightToLeft(f) ? Qt::Key_Right : Qt::Key_Left;
}

QString HomeMetrics::cardImage(const QVariant &item, bool landscape)
{
    if (!item.canConvert<MediaItem>())
        return {};
    const MediaItem m = item.value<MediaItem>();
    if (landscape && m.backdropUrl)
        return *m.backdropUrl;
    return m.posterUrl;
}
