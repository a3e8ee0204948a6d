#pragma once

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The account data pages' texts for the views, by their names in the texts table:
// AccountDataTexts.t.listCreate.
class AccountDataTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap t READ texts CONSTANT)
public:
    using QObject::QObject;
    static QVariantMap texts();
};
