/*
 * Exposes the shared text constants to QML as a singleton. Its properties are CONSTANT and have no
 * change signal, so bindings read a text once and would not follow a change made while the app
 * runs.
 */
#pragma once

#include "core/config/app_texts.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The home page's and the grids' texts for the views.
class HomeTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString gridLoadFailed READ gridLoadFailed CONSTANT)
    Q_PROPERTY(QString gridEmpty READ gridEmpty CONSTANT)
    Q_PROPERTY(QString homeLoadFailed READ homeLoadFailed CONSTANT)
    Q_PROPERTY(QString retry READ retry CONSTANT)
    Q_PROPERTY(QString previous READ previous CONSTANT)
    Q_PROPERTY(QString next READ next CONSTANT)
    Q_PROPERTY(QString seeAll READ seeAll CONSTANT)
public:
    using QObject::QObject;
    static QString gridLoadFailed() { return Texts::gridLoadFailed; }
    static QString gridEmpty() { return Texts::gridEmpty; }
    static QString homeLoadFailed() { return Texts::homeLoadFailed; }
    // The home page's retry text; the three getters below take the texts of the rows.
    static QString retry() { return Texts::homeRetry; }
    static QString previous() { return Texts::rowPrevious; }
    static QString next() { return Texts::rowNext; }
    static QString seeAll() { return Texts::rowSeeAll; }
};
