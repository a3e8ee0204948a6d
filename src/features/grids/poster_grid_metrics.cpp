/*
 * Turns a window width into columns, gaps and margins, and those into cell and row sizes. layout()
 * chooses between the wide archive, a fixed column count and an automatic one; fields a branch
 * leaves alone keep the struct's defaults. Both row height methods build on cellWidth().
 */
#include "features/grids/poster_grid_metrics.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr double wideAspect = 0.535;
} // namespace

double PosterGridLayout::cellWidth(double availableWidth) const
{
    // n columns have n - 1 gaps: 1000 px with margins of 35, 5 columns and gaps of 12 leaves 882,
    // or 176.4 per cell.
    const double inner = availableWidth - marginLeft - marginRight - (columns - 1) * columnGap;
    return std::max(0.0, inner / columns);
}

double PosterGridLayout::shapedRowHeight(double availableWidth) const
{
    return cellWidth(availableWidth) / cellAspect;
}

double PosterGridLayout::fixedImageHeight(double c) const
{
    // A 100 px cell gets 100 / 0.535 - 50, about 137, instead of 150. Without the lower bound the
    // subtraction would go negative for very narrow cells.
    if (wideArchive && c > 90)
        return c / wideAspect - 50;
    return 1.5 * c;
}

double PosterGridLayout::fixedRowHeight(double availableWidth, double captionHeight) const
{
    return fixedImageHeight(cellWidth(availableWidth)) + captionHeight;
}

double PosterGridMetrics::gridPad(double windowWidth)
{
    return std::max(0.035 * windowWidth, 32.0);
}

PosterGridLayout PosterGridMetrics::layout(double w, bool desktopArchive, int crossAxisCount)
{
    PosterGridLayout g;
    g.wideArchive = desktopArchive && w >= wideWindow;
    if (g.wideArchive) {
        g.columns = std::clamp(static_cast<int>(std::floor(w / 190)), 3, 7);
        g.columnGap = 14;
        g.cellAspect = wideAspect;
        g.marginLeft = 12;
        g.marginTop = 7;
        g.marginRight = 12;
        g.marginBottom = 24;
        g.leftToRight = true;
        g.captionFontSize = 14.5;
    } else if (crossAxisCount <= 0) {
        // 1000 / 168 truncates to 5 columns; below 672 px the minimum of 3 holds, from 1344 px the
        // maximum of 8.
        g.columns = std::clamp(static_cast<int>(std::max(0.0, w) / 168), 3, 8);
        const double pad = gridPad(w);
        g.marginLeft = pad;
        g.marginTop = 12;
        g.marginRight = pad;
        g.marginBottom = 24;
    } else {
        g.columns = crossAxisCount;
        g.marginLeft = 8;
        g.marginTop = 8;
        g.marginRight = 8;
        g.marginBottom = 16;
    }
    return g;
}
