#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The title page's texts for its views, by name: DetailTexts.t.play.
class DetailTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap t READ texts CONSTANT)
public:
    using QObject::QObject;
    static QVariantMap texts();
};
