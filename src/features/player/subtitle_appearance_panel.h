#pragma once

#include "features/player/subtitle_appearance.h"

#include <QList>
#include <QString>

struct CaptionSwatch {
    QString name;
    ArgbColor color;
};

// The text colours and the background colours offered, in order.
const QList<CaptionSwatch> &textSwatches();
const QList<CaptionSwatch> &backgroundSwatches();

// A swatch is marked for the current colour: the transparent one when the colour is fully
// transparent, any other when the colour is visible and the same at full opacity.
bool swatchMarked(ArgbColor swatch, ArgbColor current);
// The colour a choice gives: a visible background keeps the current opacity (0.65 after a fully
// transparent one); the transparent swatch and text colours are taken as they are.
ArgbColor chooseCaptionColor(ArgbColor picked, ArgbColor current, bool background);
// The colour at an opacity of 0 to 1.
ArgbColor withOpacity(ArgbColor color, double opacity);
// The opacity of a colour, 0 to 1.
double opacityOf(ArgbColor color);
