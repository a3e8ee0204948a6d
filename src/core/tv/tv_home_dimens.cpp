/*
 * Scales sizes in logical pixels from the view's width, with lower bounds for narrow windows.
 */
#include "core/tv/tv_home_dimens.h"

#include <algorithm>

TvHomeDimens TvHomeDimens::from(QSizeF size, double devicePixelRatio)
{
    const double ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    // The floor applies to physical pixels: width 500 at ratio 2 gives 1280, so 640 logical.
    const double physical = std::max(size.width() * ratio, 1280.0);
    const double logical = physical / ratio;
    TvHomeDimens d;
    d.width = logical;
    d.gutter = std::max(0.035 * logical, 32.0);
    d.gap = 12;
    d.posterWidth = std::max(0.095 * logical, 130.0);
    d.posterHeight = 1.5 * d.posterWidth;
    d.wideWidth = std::max(0.2 * logical, 250.0);
    d.wideHeight = 0.56 * d.wideWidth;
    d.heroThumbWidth = d.posterWidth;
    return d;
}
