/*
 * Holds the state behind the profile form, where the input properties are bound straight to
 * members that the views write and the save operations read. Once QML has set up the object,
 * componentComplete starts the load that fills the first three inputs. Two signals split the
 * updates: changed covers loading, error and the password flag, inputsChanged the five texts.
 */
#pragma once

#include "features/account/account_data_page.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

// The account's profile page: the name, email and mobile read when the page opens and saved
// together, and the password change.
class AccountProfilePageState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString displayNameInput MEMBER m_displayNameInput NOTIFY inputsChanged)
    Q_PROPERTY(QString emailInput MEMBER m_emailInput NOTIFY inputsChanged)
    Q_PROPERTY(QString mobileInput MEMBER m_mobileInput NOTIFY inputsChanged)
    Q_PROPERTY(QString newPasswordInput MEMBER m_newPasswordInput NOTIFY inputsChanged)
    Q_PROPERTY(QString repeatPasswordInput MEMBER m_repeatPasswordInput NOTIFY inputsChanged)
    Q_PROPERTY(bool changingPassword READ changingPassword NOTIFY changed)

public:
    explicit AccountProfilePageState(QObject *parent = nullptr);

    void setData(std::shared_ptr<AccountPagesData> data) { m_page.setData(std::move(data)); }
    bool loading() const { return m_page.loading(); }
    QString error() const { return m_page.error(); }
    bool changingPassword() const { return m_changingPassword; }

    // Replaces the three texts together and signals once, so bindings see them change as a set.
    void setInputs(const QString &displayName, const QString &email, const QString &mobile);
    void setPasswordInputs(const QString &password, const QString &repeat);
    QString displayNameInput() const { return m_displayNameInput; }
    QString emailInput() const { return m_emailInput; }
    QString mobileInput() const { return m_mobileInput; }
    QString newPasswordInput() const { return m_newPasswordInput; }
    QString repeatPasswordInput() const { return m_repeatPasswordInput; }

    // The operations; each ends when its requests have ended. The invokables start them.
    QCoro::Task<> loadTask();
    QCoro::Task<> saveProfileTask();
    QCoro::Task<> changePasswordTask();

    Q_INVOKABLE void load();
    Q_INVOKABLE void saveProfile();
    Q_INVOKABLE void changePassword();

    void classBegin() override { }
    // QML calls this after the initial property values are set; an object made in C++ needs load()
    // called for it.
    void componentComplete() override { load(); }

Q_SIGNALS:
    void changed();
    void inputsChanged();

private:
    AccountDataPage m_page { this };
    // Written from QML through the MEMBER properties, whose generated setters emit inputsChanged
    // when a value differs.
    QString m_displayNameInput, m_emailInput, m_mobileInput, m_newPasswordInput, m_repeatPasswordInput;
    // True while a password request is running; a second changePasswordTask then returns at once.
    bool m_changingPassword = false;
};
