/*
 * Offers fixed strings to QML as a singleton of constant properties. Each property reads a private
 * member that takes its value from Texts when the object is constructed, so the class needs no
 * getters and no change signal.
 */
#pragma once

#include "core/config/app_texts.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The purchase screen's fixed labels for its views.
class PurchaseTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString purchaseTitle MEMBER m_purchaseTitle CONSTANT)
    Q_PROPERTY(QString purchaseNoPlans MEMBER m_purchaseNoPlans CONSTANT)
    Q_PROPERTY(QString purchaseGatewayLabel MEMBER m_purchaseGatewayLabel CONSTANT)
    Q_PROPERTY(QString purchaseDiscountLabel MEMBER m_purchaseDiscountLabel CONSTANT)
    Q_PROPERTY(QString purchaseCancel MEMBER m_purchaseCancel CONSTANT)
    Q_PROPERTY(QString purchaseCheckCode MEMBER m_purchaseCheckCode CONSTANT)
    Q_PROPERTY(QString purchaseContinue MEMBER m_purchaseContinue CONSTANT)
    Q_PROPERTY(QString purchaseBack MEMBER m_purchaseBack CONSTANT)

public:
    using QObject::QObject;

private:
    // These members are filled once per instance. The properties are CONSTANT and have no notify
    // signal, so changing a member later would not update bindings that have already read it.
    QString m_purchaseTitle = Texts::purchaseTitle;
    QString m_purchaseNoPlans = Texts::purchaseNoPlans;
    QString m_purchaseGatewayLabel = Texts::purchaseGatewayLabel;
    QString m_purchaseDiscountLabel = Texts::purchaseDiscountLabel;
    QString m_purchaseCancel = Texts::purchaseCancel;
    QString m_purchaseCheckCode = Texts::purchaseCheckCode;
    QString m_purchaseContinue = Texts::purchaseContinue;
    QString m_purchaseBack = Texts::purchaseBack;
};
