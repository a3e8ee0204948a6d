#pragma once

#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

// Card and margin sizes of the home page and the compact title page, from the laid-out width.
struct TvHomeDimens {
    Q_GADGET
    QML_VALUE_TYPE(tvHomeDimens)
    Q_PROPERTY(double width MEMBER width CONSTANT)
    Q_PROPERTY(double gutter MEMBER gutter CONSTANT)
    Q_PROPERTY(double gap MEMBER gap CONSTANT)
    Q_PROPERTY(double posterWidth MEMBER posterWidth CONSTANT)
    Q_PROPERTY(double posterHeight MEMBER posterHeight CONSTANT)
    Q_PROPERTY(double wideWidth MEMBER wideWidth CONSTANT)
    Q_PROPERTY(double wideHeight MEMBER wideHeight CONSTANT)
    Q_PROPERTY(double heroThumbWidth MEMBER heroThumbWidth CONSTANT)

public:
    double width = 0;
    double gutter = 0;
    double gap = 0;
    double posterWidth = 0;
    double posterHeight = 0;
    double wideWidth = 0;
    double wideHeight = 0;
    double heroThumbWidth = 0;

    // Only the width of `size` counts; below 1280 physical pixels the sizes of 1280 apply.
    static TvHomeDimens from(QSizeF size, double devicePixelRatio);
};
