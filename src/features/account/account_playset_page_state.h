#pragma once

#include "features/account/account_data_page.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The account's playback settings page: the groups of tiles of each setting with the stored
// value selected; a tile pressed saves the whole record, shown at once and put back when the
// site refuses.
class AccountPlaysetPageState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(bool hasPlayset READ hasPlayset NOTIFY changed)
    Q_PROPERTY(QVariantList playsetGroups READ playsetGroups NOTIFY changed)
    Q_PROPERTY(bool savingPlayset READ savingPlayset NOTIFY changed)

public:
    explicit AccountPlaysetPageState(QObject *parent = nullptr);

    void setData(std::shared_ptr<AccountPagesData> data) { m_page.setData(std::move(data)); }
    bool loading() const { return m_page.loading(); }
    QString error() const { return m_page.error(); }
    bool hasPlayset() const { return m_playset.has_value(); }
    const std::optional<UserPlayset> &playset() const { return m_playset; }
    QVariantList playsetGroups() const;
    bool savingPlayset() const { return m_savingPlayset; }

    // Which tile of a group is selected: blanks removed and letters lower-cased on both sides.
    static bool playsetValueMatches(const QString &current, const QString &option);

    // The operations; each ends when its requests have ended. The invokables start them.
    QCoro::Task<> loadTask();
    QCoro::Task<> updatePlaysetTask(QString field, QString value);

    Q_INVOKABLE void load();
    Q_INVOKABLE void updatePlayset(const QString &field, const QString &value);

    void classBegin() override { }
    void componentComplete() override { load(); }

Q_SIGNALS:
    void changed();

private:
    AccountDataPage m_page { this };
    std::optional<UserPlayset> m_playset;
    bool m_savingPlayset = false;
};
