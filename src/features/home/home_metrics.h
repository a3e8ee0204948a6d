#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Geometry of the featured band, computed from the band's size and the page's home sizes.
struct HeroGeometry {
    Q_GADGET
    Q_PROPERTY(double sideInset MEMBER sideInset)
    Q_PROPERTY(double infoWidth MEMBER infoWidth)
    Q_PROPERTY(double infoGap MEMBER infoGap)
    Q_PROPERTY(double captionSize MEMBER captionSize)
    Q_PROPERTY(double captionHeight MEMBER captionHeight)
    Q_PROPERTY(double stripWidth MEMBER stripWidth)
    Q_PROPERTY(double thumbWidth MEMBER thumbWidth)
    Q_PROPERTY(double thumbHeight MEMBER thumbHeight)
    Q_PROPERTY(double infoTop MEMBER infoTop)
public:
    double sideInset = 0;
    double infoWidth = 0;
    double infoGap = 0;
    double captionSize = 12;
    double captionHeight = 24;
    double stripWidth = 0;
    double thumbWidth = 0;
    double thumbHeight = 0;
    double infoTop = 0;
};

// Whether a scrolled strip can page back or forward.
struct StripArrows {
    Q_GADGET
    Q_PROPERTY(bool canPrev MEMBER canPrev)
    Q_PROPERTY(bool canNext MEMBER canNext)
public:
    bool canPrev = false;
    bool canNext = false;
};

// The numbers and small text rules of the home page's band, rows and cards, in one place so
// the views stay free of decisions.
class HomeMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    static constexpr double referenceWidth = 1900;
    static constexpr double wideWindow = 900;

    // Digits only, grouped by three from the right with ","; empty when there are no digits.
    Q_INVOKABLE static QString formatVotes(const QString &votes);
    // A rating with one decimal (7 -> "7.0").
    Q_INVOKABLE static QString ratingText(double rating);

    // Featured band height from the window height.
    Q_INVOKABLE static double heroHeight(double windowHeight);
    // Caption font size of the featured thumbnails from the home width.
    Q_INVOKABLE static double heroCaptionSize(double dimensWidth);
    // captionLineHeight: the caption height reserved at heroCaptionSize.
    Q_INVOKABLE static HeroGeometry heroGeometry(double bandWidth, double bandHeight, double dimensWidth,
        double gutter, double heroThumbWidth, double captionLineHeight);
    // Scale of the featured information panel's type.
    Q_INVOKABLE static double heroTextScale(double dimensWidth);

    // Wide rows: scale from the reference width, and the caption size.
    Q_INVOKABLE static bool wideRows(double windowWidth) { return windowWidth >= wideWindow; }
    Q_INVOKABLE static double rowScale(double rowWidth) { return rowWidth / referenceWidth; }
    Q_INVOKABLE static double rowCaptionSize(double scale);
    Q_INVOKABLE static double rowTitleSize(double scale);
    Q_INVOKABLE static double railControlHeight(double scale);

    // Arrow flags of a wide strip: more than 2 px before the viewport, more than 2 px left after it.
    Q_INVOKABLE static StripArrows stripArrows(double extentBefore, double offset, double maxScrollExtent);
    // Offset a page step lands on: 0.85 of the viewport, kept inside the scroll range.
    Q_INVOKABLE static double pageTarget(
        double offset, int direction, double viewportWidth, double maxScrollExtent);

    // Staggered entrance of narrow-row cards.
    Q_INVOKABLE static int cardEntranceDelay(int index) { return 26 * index; }
    Q_INVOKABLE static double cardEntranceRise(int index);

    // Scroll positions of a strip measured from its start edge (the right end of a right-to-left
    // list), whatever the list's direction; a vertical list is measured from its top.
    Q_INVOKABLE static QQuickItem *enclosingFlickable(QQuickItem *item);
    Q_INVOKABLE static double scrolledFromStart(QQuickItem *flickable);
    Q_INVOKABLE static double maxScrollExtent(QQuickItem *flickable);
    Q_INVOKABLE static double contentXForOffset(QQuickItem *flickable, double offset);
    // The arrow key that points to a strip's start edge: Right in a right-to-left strip, else
    // Left (also without a strip).
    Q_INVOKABLE static int startEdgeKey(QQuickItem *flickable);

    // The image a card shows: the backdrop of a landscape card, or its poster when the card
    // has no backdrop at all (an empty backdrop address shows the plain box).
    Q_INVOKABLE static QString cardImage(const QVariant &item, bool landscape);

    // The width a network image is decoded at for a box that wants `wanted` px, given the width
    // it is decoded at now (0 at first): it only grows, and then to a step of a short ladder,
    // so that resizing the window asks for no new image unless a box outgrows its picture.
    // 0 (nothing to load yet) while the box has no width.
    Q_INVOKABLE static int decodeWidth(int decoded, double wanted);

    // Card corner radius: 12 narrow, 14 x clamp(scale, 0.8, 1.2) wide.
    Q_INVOKABLE static double cardRadius(bool desktop, double scale);
};
