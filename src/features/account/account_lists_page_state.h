#pragma once

#include "features/account/account_data_page.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The account's user lists page: the active or the archived lists, the selected list's works,
// and the changes to a list. Every change goes to the site and reloads what it changed. Dialogs
// are the view's; their outcomes come back through the invokables below.
class AccountListsPageState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QVariantList lists READ listsValue NOTIFY changed)
    Q_PROPERTY(bool showArchived READ showArchived NOTIFY changed)
    Q_PROPERTY(QVariantMap selectedList READ selectedListValue NOTIFY changed)
    Q_PROPERTY(bool hasSelectedList READ hasSelectedList NOTIFY changed)
    Q_PROPERTY(QVariantList selectedItems READ selectedItems NOTIFY changed)
    Q_PROPERTY(bool loadingDetail READ loadingDetail NOTIFY changed)

public:
    explicit AccountListsPageState(QObject *parent = nullptr);

    void setData(std::shared_ptr<AccountPagesData> data) { m_page.setData(std::move(data)); }
    bool loading() const { return m_page.loading(); }
    QString error() const { return m_page.error(); }
    const QList<UserListItem> &lists() const { return m_lists; }
    QVariantList listsValue() const;
    bool showArchived() const { return m_showArchived; }
    const std::optional<UserListItem> &selectedList() const { return m_selectedList; }
    QVariantMap selectedListValue() const;
    bool hasSelectedList() const { return m_selectedList.has_value(); }
    QVariantList selectedItems() const;
    bool loadingDetail() const { return m_loadingDetail; }

    // The operations; each ends when its requests have ended. The invokables start them.
    QCoro::Task<> loadTask();
    QCoro::Task<> selectListTask(UserListItem list);
    QCoro::Task<> createListTask(QString title, QString description, QString type);
    QCoro::Task<> editSelectedListTask(QString title, QString description, QString type);
    QCoro::Task<> archiveSelectedListTask();
    QCoro::Task<> deleteSelectedListTask();
    QCoro::Task<> addListItemTask(QString workId);
    QCoro::Task<> removeListItemTask(QString workId);

    Q_INVOKABLE void load();
    Q_INVOKABLE void toggleArchivedLists();
    Q_INVOKABLE void selectList(const QString &id);
    Q_INVOKABLE void createList(const QString &title, const QString &description, const QString &type);
    Q_INVOKABLE void editSelectedList(const QString &title, const QString &description, const QString &type);
    Q_INVOKABLE void archiveSelectedList();
    Q_INVOKABLE void deleteSelectedList();
    Q_INVOKABLE void addListItem(const QString &workId);
    Q_INVOKABLE void removeListItem(const QString &workId);
    // The text of the delete question for the selected list.
    Q_INVOKABLE QString deleteQuestion() const;

    void classBegin() override { }
    void componentComplete() override { load(); }

Q_SIGNALS:
    void changed();

private:
    void clearSelection();
    QCoro::Task<bool> changeDone(QCoro::Task<bool> request, QString failure);
    // After a change of the selected list: on success the selection goes, the lists are read
    // again, then the notice.
    QCoro::Task<> finishListChange(QCoro::Task<bool> request, QString success, QString failure);
    QCoro::Task<> finishWorkChange(QCoro::Task<bool> request, UserListItem list, QString failure);

    AccountDataPage m_page { this };
    QList<UserListItem> m_lists;
    bool m_showArchived = false;
    std::optional<UserListItem> m_selectedList;
    std::optional<QList<MediaItem>> m_selectedItems;
    bool m_loadingDetail = false;
    int m_selectToken = 0;
};
