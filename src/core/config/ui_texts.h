#pragma once

#include <QQmlPropertyMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The system's texts for the views: UiTexts.name in QML is Texts::name of app_texts.h, the one
// table (its entries are copied in by a generated fill()).
class UiTexts : public QQmlPropertyMap
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static UiTexts *create(QQmlEngine *, QJSEngine *) { return new UiTexts; }

private:
    UiTexts() : QQmlPropertyMap(this, nullptr) { fill(); }
    void fill();
};
