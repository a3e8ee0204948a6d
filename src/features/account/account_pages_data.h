#pragma once

#include "core/models/content_request_item.h"
#include "core/models/user_list_item.h"
#include "core/models/user_playset.h"
#include "core/models/user_profile.h"
#include "core/repositories/zelvana_repository.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QObject;

// What the account's data pages read and change on the site: payments, content requests, user
// lists, the profile and the playback settings.
class AccountPagesData
{
public:
    using ProfileChanges = ZelvanaRepository::ProfileChanges;
    using ContentRequestDraft = ZelvanaRepository::ContentRequestDraft;

    virtual ~AccountPagesData() = default;
    virtual QCoro::Task<QList<PaymentTransaction>> transactions() = 0;

    virtual QCoro::Task<QList<ContentRequestItem>> contentRequests() = 0;
    // Nothing when filed, else the text to show.
    virtual QCoro::Task<std::optional<QString>> createContentRequest(ContentRequestDraft request) = 0;
    // A failed request raises StateError with the text to show.
    virtual QCoro::Task<QList<ImdbTitleSuggestion>> searchImdbTitles(QString query) = 0;

    // archived: "1" for the archived lists, "0" for the others.
    virtual QCoro::Task<QList<UserListItem>> userLists(QString archived) = 0;
    virtual QCoro::Task<std::optional<UserListDetail>> userListDetail(QString id) = 0;
    // Nothing when created, else the text to show.
    virtual QCoro::Task<std::optional<QString>> createUserList(
        QString title, QString type, QString description)
        = 0;
    virtual QCoro::Task<bool> updateUserList(QString id, QString title, QString type, QString description)
        = 0;
    virtual QCoro::Task<bool> deleteUserList(QString id) = 0;
    virtual QCoro::Task<bool> archiveUserList(QString id, bool archived) = 0;
    virtual QCoro::Task<bool> addToUserList(QString listId, QString postId) = 0;
    virtual QCoro::Task<bool> removeFromUserList(QString listId, QString postId) = 0;

    virtual QCoro::Task<UserProfile> userProfile() = 0;
    // A refusal or failure raises StateError with the text.
    virtual QCoro::Task<> updateProfile(ProfileChanges changes) = 0;

    virtual QCoro::Task<UserPlayset> playset() = 0;
    // A refusal raises StateError with the text to show.
    virtual QCoro::Task<UserPlayset> savePlayset(UserPlayset settings) = 0;

    static std::shared_ptr<AccountPagesData> over(ZelvanaRepository &repository);
    static std::shared_ptr<AccountPagesData> forView(const QObject *inViewTree);
};
