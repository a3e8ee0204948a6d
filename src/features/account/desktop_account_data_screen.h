#pragma once

#include "core/models/content_request_item.h"
#include "core/models/user_list_item.h"
#include "core/models/user_playset.h"
#include "core/models/user_profile.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class AccountPagesData;

// The account's data pages, chosen by route: payments, content requests, user lists, profile
// with the password change and playback settings (the embedded support route only shows the
// support panel). One load when the page opens; every change goes to the site and reloads what it
// changed. Dialogs are the view's; their outcomes come back through the invokables below.
class DesktopAccountDataScreenState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString route READ route WRITE setRoute NOTIFY changed)
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY changed)
    Q_PROPERTY(bool embedded READ embedded WRITE setEmbedded NOTIFY changed)
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // profile form inputs
    Q_PROPERTY(QString displayNameInput MEMBER m_displayNameInput NOTIFY inputsChanged)
    Q_PROPERTY(QString emailInput MEMBER m_emailInput NOTIFY inputsChanged)
    Q_PROPERTY(QString mobileInput MEMBER m_mobileInput NOTIFY inputsChanged)
    Q_PROPERTY(QString newPasswordInput MEMBER m_newPasswordInput NOTIFY inputsChanged)
    Q_PROPERTY(QString repeatPasswordInput MEMBER m_repeatPasswordInput NOTIFY inputsChanged)
    Q_PROPERTY(bool changingPassword READ changingPassword NOTIFY changed)
    // playback settings
    Q_PROPERTY(bool hasPlayset READ hasPlayset NOTIFY changed)
    Q_PROPERTY(QVariantList playsetGroups READ playsetGroups NOTIFY changed)
    Q_PROPERTY(bool savingPlayset READ savingPlayset NOTIFY changed)
    // user lists
    Q_PROPERTY(QVariantList lists READ listsValue NOTIFY changed)
    Q_PROPERTY(bool showArchived READ showArchived NOTIFY changed)
    Q_PROPERTY(QVariantMap selectedList READ selectedListValue NOTIFY changed)
    Q_PROPERTY(bool hasSelectedList READ hasSelectedList NOTIFY changed)
    Q_PROPERTY(QVariantList selectedItems READ selectedItems NOTIFY changed)
    Q_PROPERTY(bool loadingDetail READ loadingDetail NOTIFY changed)
    // the new-request dialog
    Q_PROPERTY(QVariantList suggestions READ suggestionsValue NOTIFY requestDialogChanged)
    Q_PROPERTY(QString chosenImdb READ chosenImdb NOTIFY requestDialogChanged)
    Q_PROPERTY(bool searchingImdb READ searchingImdb NOTIFY requestDialogChanged)

public:
    explicit DesktopAccountDataScreenState(QObject *parent = nullptr);

    // Tests hand in their data; otherwise the repository above the view serves it.
    void setData(std::shared_ptr<AccountPagesData> data) { m_data = std::move(data); }

    QString route() const { return m_route; }
    void setRoute(const QString &route);
    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool embedded() const { return m_embedded; }
    void setEmbedded(bool embedded);
    // What the page builds: "playset", "lists", "support", "profile", "rows" or "" (none).
    QString content() const;

    bool loading() const { return m_loading; }
    QString error() const { return m_error; }
    QVariantList rows() const { return m_rows; }
    bool changingPassword() const { return m_changingPassword; }
    bool hasPlayset() const { return m_playset.has_value(); }
    const std::optional<UserPlayset> &playset() const { return m_playset; }
    QVariantList playsetGroups() const;
    bool savingPlayset() const { return m_savingPlayset; }
    const QList<UserListItem> &lists() const { return m_lists; }
    QVariantList listsValue() const;
    bool showArchived() const { return m_showArchived; }
    const std::optional<UserListItem> &selectedList() const { return m_selectedList; }
    QVariantMap selectedListValue() const;
    bool hasSelectedList() const { return m_selectedList.has_value(); }
    QVariantList selectedItems() const;
    bool loadingDetail() const { return m_loadingDetail; }
    const QList<ImdbTitleSuggestion> &suggestions() const { return m_suggestions; }
    QVariantList suggestionsValue() const;
    QString chosenImdb() const { return m_chosen ? m_chosen->imdb : QString(); }
    bool searchingImdb() const { return m_searching; }

    void setInputs(const QString &displayName, const QString &email, const QString &mobile);
    void setPasswordInputs(const QString &password, const QString &repeat);
    QString displayNameInput() const { return m_displayNameInput; }
    QString emailInput() const { return m_emailInput; }
    QString mobileInput() const { return m_mobileInput; }
    QString newPasswordInput() const { return m_newPasswordInput; }
    QString repeatPasswordInput() const { return m_repeatPasswordInput; }

    // Which tile of a group is selected: blanks removed and letters lower-cased on both sides.
    static bool playsetValueMatches(const QString &current, const QString &option);
    static QString paymentSubtitle(const PaymentTransaction &payment);
    static QString requestSubtitle(const ContentRequestItem &request);

    // The operations; each ends when its requests have ended. The invokables start them.
    QCoro::Task<> loadTask();
    QCoro::Task<> saveProfileTask();
    QCoro::Task<> changePasswordTask();
    QCoro::Task<> updatePlaysetTask(QString field, QString value);
    QCoro::Task<> selectListTask(UserListItem list);
    QCoro::Task<> createListTask(QString title, QString description, QString type);
    QCoro::Task<> editSelectedListTask(QString title, QString description, QString type);
    QCoro::Task<> archiveSelectedListTask();
    QCoro::Task<> deleteSelectedListTask();
    QCoro::Task<> addListItemTask(QString workId);
    QCoro::Task<> removeListItemTask(QString workId);
    QCoro::Task<> searchImdbTask(QString title);
    QCoro::Task<> createRequestTask(QString title, QString note);

    Q_INVOKABLE void load();
    Q_INVOKABLE void saveProfile();
    Q_INVOKABLE void changePassword();
    Q_INVOKABLE void updatePlayset(const QString &field, const QString &value);
    Q_INVOKABLE void toggleArchivedLists();
    Q_INVOKABLE void selectList(const QString &id);
    Q_INVOKABLE void createList(const QString &title, const QString &description, const QString &type);
    Q_INVOKABLE void editSelectedList(const QString &title, const QString &description, const QString &type);
    Q_INVOKABLE void archiveSelectedList();
    Q_INVOKABLE void deleteSelectedList();
    Q_INVOKABLE void addListItem(const QString &workId);
    Q_INVOKABLE void removeListItem(const QString &workId);
    // The new-request dialog: opened, its title edited by the user, searched, a suggestion
    // chosen, closed with or without sending.
    Q_INVOKABLE void openRequestDialog();
    Q_INVOKABLE void requestTitleEdited();
    Q_INVOKABLE void searchImdb(const QString &title);
    // The chosen suggestion's title, which the dialog puts in its title input.
    Q_INVOKABLE QString chooseSuggestion(int index);
    Q_INVOKABLE void closeRequestDialog(bool send, const QString &title, const QString &note);
    // The text of the delete question for the selected list.
    Q_INVOKABLE QString deleteQuestion() const;

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void changed();
    void inputsChanged();
    void requestDialogChanged();

private:
    std::shared_ptr<AccountPagesData> data();
    void notify(const QString &text);
    void clearSelection();
    // A request's answer, its failure notified: true when it went through and this state lives.
    QCoro::Task<bool> acceptedBySite(QCoro::Task<std::optional<QString>> request, QString failure);
    QCoro::Task<bool> changeDone(QCoro::Task<bool> request, QString failure);
    // After a change of the selected list: on success the selection goes, the lists are read
    // again, then the notice.
    QCoro::Task<> finishListChange(QCoro::Task<bool> request, QString success, QString failure);
    QCoro::Task<> finishWorkChange(QCoro::Task<bool> request, UserListItem list, QString failure);

    std::shared_ptr<AccountPagesData> m_data;
    QString m_route;
    QString m_title;
    bool m_embedded = false;
    bool m_loading = true;
    QString m_error;
    QVariantList m_rows;
    int m_loadGeneration = 0;

    QString m_displayNameInput, m_emailInput, m_mobileInput, m_newPasswordInput, m_repeatPasswordInput;
    std::optional<UserProfile> m_profile;
    bool m_changingPassword = false;

    std::optional<UserPlayset> m_playset;
    bool m_savingPlayset = false;

    QList<UserListItem> m_lists;
    bool m_showArchived = false;
    std::optional<UserListItem> m_selectedList;
    std::optional<QList<MediaItem>> m_selectedItems;
    bool m_loadingDetail = false;
    int m_selectToken = 0;

    QList<ImdbTitleSuggestion> m_suggestions;
    std::optional<ImdbTitleSuggestion> m_chosen;
    bool m_searching = false;
    int m_dialogGeneration = 0;
};
