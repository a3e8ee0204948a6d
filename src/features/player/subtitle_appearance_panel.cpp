/*
 * Offers the caption colour choices and works out the colour that a choice gives. Colours are
 * packed as 0xAARRGGBB, with the opacity in the top byte alone. chooseCaptionColor reads the
 * present opacity through opacityOf and puts it on the picked colour through withOpacity, while
 * swatchMarked compares visible colours without it.
 */
#include "features/player/subtitle_appearance_panel.h"

#include "core/config/app_texts.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr ArgbColor rgbMask = 0x00FFFFFF;
constexpr double freshBackgroundOpacity = 0.65;
} // namespace

const QList<CaptionSwatch> &textSwatches()
{
    static const QList<CaptionSwatch> list = {
        { Texts::playerSwatchWhite, 0xFFFFFFFF },
        { Texts::playerSwatchCream, 0xFFFFEEBB },
        { Texts::playerSwatchYellow, 0xFFFFE45C },
        { Texts::playerSwatchLightBlue, 0xFF8EE8FF },
        { Texts::playerSwatchLightGreen, 0xFFB2F4A7 },
        { Texts::playerSwatchPink, 0xFFFFACD4 },
        { Texts::playerSwatchBlack, 0xFF000000 },
    };
    return list;
}

const QList<CaptionSwatch> &backgroundSwatches()
{
    static const QList<CaptionSwatch> list = {
        { Texts::playerSwatchNoBackground, 0x00000000 },
        { Texts::playerSwatchBlack, 0xFF000000 },
        { Texts::playerSwatchDarkGrey, 0xFF292C33 },
        { Texts::playerSwatchNavy, 0xFF10244B },
        { Texts::playerSwatchDarkPurple, 0xFF361D47 },
        { Texts::playerSwatchWhite, 0xFFFFFFFF },
    };
    return list;
}

bool swatchMarked(ArgbColor swatch, ArgbColor current)
{
    const bool currentClear = (current >> 24) == 0;
    if ((swatch >> 24) == 0)
        return currentClear;
    // Opacity is left out of the comparison, so navy at 0xA610244B still marks the 0xFF10244B
    // swatch.
    return !currentClear && (current & rgbMask) == (swatch & rgbMask);
}

ArgbColor withOpacity(ArgbColor color, double opacity)
{
    // Clamping first keeps the result within one byte: 0.65 gives 165.75, rounded to 166 (0xA6),
    // and 1.7 gives 255.
    const auto alpha = ArgbColor(std::lround(std::clamp(opacity, 0.0, 1.0) * 255.0));
    return (alpha << 24) | (color & rgbMask);
}

double opacityOf(ArgbColor color)
{
    return (color >> 24) / 255.0;
}

ArgbColor chooseCaptionColor(ArgbColor picked, ArgbColor current, bool background)
{
    if (!background || (picked >> 24) == 0)
        return picked;
    const double opacity = (current >> 24) == 0 ? freshBackgroundOpacity : opacityOf(current);
    return withOpacity(picked, opacity);
}
