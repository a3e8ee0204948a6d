/*
 * Makes the account labels readable from QML as properties of one singleton object. Each property
 * reads a private member that takes its value from the Texts constant of the same name when the
 * object is constructed. As the properties are CONSTANT and have no notify signal, bindings read
 * them without watching for changes, so the members must keep their first value for the object's
 * lifetime.
 */
#pragma once

#include "core/config/app_texts.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The account page's fixed labels for its views.
class AccountTexts : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString accountTitleLogin MEMBER m_accountTitleLogin CONSTANT)
    Q_PROPERTY(QString accountTitleRegister MEMBER m_accountTitleRegister CONSTANT)
    Q_PROPERTY(QString accountModeLogin MEMBER m_accountModeLogin CONSTANT)
    Q_PROPERTY(QString accountClose MEMBER m_accountClose CONSTANT)
    Q_PROPERTY(QString accountHintIdentifier MEMBER m_accountHintIdentifier CONSTANT)
    Q_PROPERTY(QString accountHintUsername MEMBER m_accountHintUsername CONSTANT)
    Q_PROPERTY(QString accountHintEmail MEMBER m_accountHintEmail CONSTANT)
    Q_PROPERTY(QString accountHintMobile MEMBER m_accountHintMobile CONSTANT)
    Q_PROPERTY(QString accountHintPassword MEMBER m_accountHintPassword CONSTANT)
    Q_PROPERTY(QString accountPasteIdentifier MEMBER m_accountPasteIdentifier CONSTANT)
    Q_PROPERTY(QString accountPastePassword MEMBER m_accountPastePassword CONSTANT)
    Q_PROPERTY(QString accountQrButton MEMBER m_accountQrButton CONSTANT)
    Q_PROPERTY(QString accountForgotPassword MEMBER m_accountForgotPassword CONSTANT)
    Q_PROPERTY(QString accountLoadRetry MEMBER m_accountLoadRetry CONSTANT)
    Q_PROPERTY(QString accountLogout MEMBER m_accountLogout CONSTANT)
    Q_PROPERTY(QString qrBackToForm MEMBER m_qrBackToForm CONSTANT)
    Q_PROPERTY(QString qrScanHint MEMBER m_qrScanHint CONSTANT)
    Q_PROPERTY(QString qrLinkLabel MEMBER m_qrLinkLabel CONSTANT)
    Q_PROPERTY(QString qrCodeLabel MEMBER m_qrCodeLabel CONSTANT)
    Q_PROPERTY(QString resetHintEmail MEMBER m_resetHintEmail CONSTANT)
    Q_PROPERTY(QString resetHintCode MEMBER m_resetHintCode CONSTANT)
    Q_PROPERTY(QString resetHintPassword MEMBER m_resetHintPassword CONSTANT)
    Q_PROPERTY(QString resetHintRepeat MEMBER m_resetHintRepeat CONSTANT)
    Q_PROPERTY(QString railEasyLogin MEMBER m_railEasyLogin CONSTANT)

public:
    using QObject::QObject;

private:
    // MEMBER needs a data member of this class, so the constants from Texts are held here as
    // copies. Property, member and constant share one name apart from the m_ prefix:
    // accountTitleLogin is read from m_accountTitleLogin, which starts as
    // Texts::accountTitleLogin. A new label needs both a member here and its Q_PROPERTY line;
    // without the property QML cannot see it.
    QString m_accountTitleLogin = Texts::accountTitleLogin;
    QString m_accountTitleRegister = Texts::accountTitleRegister;
    QString m_accountModeLogin = Texts::accountModeLogin;
    QString m_accountClose = Texts::accountClose;
    QString m_accountHintIdentifier = Texts::accountHintIdentifier;
    QString m_accountHintUsername = Texts::accountHintUsername;
    QString m_accountHintEmail = Texts::accountHintEmail;
    QString m_accountHintMobile = Texts::accountHintMobile;
    QString m_accountHintPassword = Texts::accountHintPassword;
    QString m_accountPasteIdentifier = Texts::accountPasteIdentifier;
    QString m_accountPastePassword = Texts::accountPastePassword;
    QString m_accountQrButton = Texts::accountQrButton;
    QString m_accountForgotPassword = Texts::accountForgotPassword;
    QString m_accountLoadRetry = Texts::accountLoadRetry;
    QString m_accountLogout = Texts::accountLogout;
    // A constant misspelled on the right stops the build, whereas a member joined to the wrong
    // constant still compiles and shows the wrong text.
    QString m_qrBackToForm = Texts::qrBackToForm;
    QString m_qrScanHint = Texts::qrScanHint;
    QString m_qrLinkLabel = Texts::qrLinkLabel;
    QString m_qrCodeLabel = Texts::qrCodeLabel;
    QString m_resetHintEmail = Texts::resetHintEmail;
    QString m_resetHintCode = Texts::resetHintCode;
    QString m_resetHintPassword = Texts::resetHintPassword;
    QString m_resetHintRepeat = Texts::resetHintRepeat;
    // Renaming a property also means changing the QML that reads it, as the C++ compiler does not
    // check those uses.
    QString m_railEasyLogin = Texts::railEasyLogin;
};
