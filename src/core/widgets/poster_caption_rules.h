#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The Latin caption under a poster card (views: EnglishPosterCaption.qml).
class PosterCaptionRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PosterCaptionRules(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    // The title's Latin form, or empty (then the caption takes no room).
    Q_INVOKABLE static QString caption(const QString &title);
    // Height a card cell reserves for the caption line, whether or not the title has one.
    Q_INVOKABLE static double heightFor(double fontSize, double textScale = 1.0)
    {
        return fontSize * textScale * 1.3 + 6;
    }
};
