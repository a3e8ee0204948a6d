#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Column layout of the poster grid, derived from the window width. Shared by the grid view and
// the paged grid screen; the views only place cells where these numbers say.
struct PosterGridLayout {
    Q_GADGET
    Q_PROPERTY(bool wideArchive MEMBER wideArchive)
    Q_PROPERTY(int columns MEMBER columns)
    Q_PROPERTY(double rowGap MEMBER rowGap)
    Q_PROPERTY(double columnGap MEMBER columnGap)
    Q_PROPERTY(double cellAspect MEMBER cellAspect)
    Q_PROPERTY(double marginLeft MEMBER marginLeft)
    Q_PROPERTY(double marginTop MEMBER marginTop)
    Q_PROPERTY(double marginRight MEMBER marginRight)
    Q_PROPERTY(double marginBottom MEMBER marginBottom)
    Q_PROPERTY(bool leftToRight MEMBER leftToRight)
    Q_PROPERTY(double captionFontSize MEMBER captionFontSize)
public:
    bool wideArchive = false;
    int columns = 3;
    double rowGap = 12;
    double columnGap = 12;
    double cellAspect = 40.0 / 69.0; // width / height
    double marginLeft = 0;
    double marginTop = 0;
    double marginRight = 0;
    double marginBottom = 0;
    bool leftToRight = false;
    double captionFontSize = 12.5; // caption size of the fixed-extent cells

    // Width of one cell in a grid whose own width is availableWidth.
    Q_INVOKABLE double cellWidth(double availableWidth) const;
    // Row height without fixedExtent: the cell shape decides.
    Q_INVOKABLE double shapedRowHeight(double availableWidth) const;
    // Image height of a fixed-extent cell of the given width.
    Q_INVOKABLE double fixedImageHeight(double cellWidth) const;
    // Row height with fixedExtent: image plus the reserved caption line.
    Q_INVOKABLE double fixedRowHeight(double availableWidth, double captionHeight) const;
};

class PosterGridMetrics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    static constexpr double wideWindow = 900;

    // Standard side margin of grids: 3.5 % of the window, at least 32.
    Q_INVOKABLE static double gridPad(double windowWidth);
    // crossAxisCount <= 0 means "not given".
    Q_INVOKABLE static PosterGridLayout layout(
        double windowWidth, bool desktopArchive, int crossAxisCount = 0);
    // The column layout every standard grid uses (no archive look, no fixed column count).
    Q_INVOKABLE static PosterGridLayout standard(double windowWidth) { return layout(windowWidth, false, 0); }
};
