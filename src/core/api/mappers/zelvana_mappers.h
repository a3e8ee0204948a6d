#pragma once

// The site's JSON to the model types. Each area declares its mappers in its own block below and
// implements them in zelvana_mappers_<area>.cpp. The reading rules live in core/utils/json.h.

#include "core/utils/json.h"

#include "core/models/account_info.h"
#include "core/models/auth_result.h"

#include "core/models/artist_entry.h"
#include "core/models/artist_profile.h"
#include "core/models/faq_entry.h"
#include "core/models/home_page_data.h"
#include "core/models/media_item.h"
#include "core/models/paged_result.h"
#include "core/models/search_filters.h"
#include "core/models/top_chart_entry.h"

#include "core/models/comment_item.h"
#include "core/models/detail_extra_meta.h"
#include "core/models/media_detail.h"
#include "core/models/playback_exception.h"
#include "core/models/player_stream.h"
#include "core/models/watch_history_item.h"

#include "core/models/content_request_item.h"
#include "core/models/subscription_plan.h"
#include "core/models/support_ticket.h"
#include "core/models/user_list_item.h"
#include "core/models/user_profile.h"

namespace ZelvanaMappers
{

// Every object element of a list mapped in order; other elements are skipped.
template <typename Fn> auto _mapObjects(const Json &list, Fn fn)
{
    QList<decltype(fn(list))> out;
    for (const Json &e : list)
        if (e.is_object())
            out.append(fn(e));
    return out;
}

// Every element of a list mapped in order; each must be an object (json::TypeError otherwise).
template <typename Fn> auto _mapEveryObject(const Json &list, Fn fn)
{
    QList<decltype(fn(list))> out;
    for (const Json &e : list) {
        if (!e.is_object())
            throw json::TypeError("data", "object", e.type_name());
        out.append(fn(e));
    }
    return out;
}

// An answer's "data" when it is an object, else nullptr.
const Json *_dataObject(const Json &body);

// --- sign-in and account ---
// The "data" object of the account route; strict reads throw json::TypeError.
AccountInfo accountFromApi(const Json &data);
// The session a sign-in, registration or approved QR answer hands over in its "data"; strict
// reads throw json::TypeError, so a field of the wrong type stores nothing.
SessionPayload sessionFromJson(const Json &payload);
// A QR sign-in answer: the session to show when it succeeded with a token, else nullopt.
std::optional<QrLoginSession> qrLoginFromJson(const Json &body);

// --- catalogue: cards, home page, charts, artists, FAQ ---
MediaItem fromQueryItem(const Json &json);
MediaItem fromSlider(const Json &json);
MediaItem fromUpdatedSeries(const Json &json);
HomePageData homePageFromJson(const Json &answer);
// The cards of an advanced-search answer. Throws json::TypeError for a body that is not an object
// or "items" that is not a list, FormatError when the site says "success": false.
QList<MediaItem> searchItemsFromJson(const Json &body);
// The archive's five option lists. Throws json::TypeError for a body that is neither an object
// nor null, a list that is not an array, or an element that is not an object.
SearchFilterOptions filterOptionsFromJson(const Json &body);
std::optional<QString> _sectionArchiveLink(const QString &source, const QString &params);
PagedResult<TopChartEntry> topChartFromJson(const Json &body, int page);
PagedResult<ArtistEntry> artistsFromJson(const Json &body, int page);
ArtistProfile artistProfileFromJson(const Json &data);
QList<FaqEntry> faqsFromJson(const Json &body);
// The cards of a list of title objects, those without an id left out; an element that is not an
// object throws json::TypeError(key, expected).
QList<MediaItem> _cardsWithId(const Json &list, const char *key, const char *expected);
// The item objects of a route's answer: a bare array, "data"."items" or "items".
QList<const Json *> _routeItems(const Json &body);

// Shared field readers of the card mappers, also used by the title-page mappers. A value
// argument is nullptr for a missing key.
QString _postId(const Json &json);
QString _displayTitle(const Json &json);
std::optional<QString> _displayTitleFa(const Json &json);
std::optional<int> _parseYear(const Json *value);
std::optional<double> _parseRating(const Json *value);
QString _mediaUrl(const Json *value);
std::optional<QString> _logoOrNull(const Json &json);
QStringList _parseGenres(const Json *value);
std::optional<QString> _firstNonEmpty(std::initializer_list<const Json *> values);
std::optional<QString> _pickString(const Json &json, std::initializer_list<std::string_view> keys);
struct CardVersions {
    bool dubbed = false;
    bool subtitled = false;
};
CardVersions _cardVersions(const Json &json);
bool _mentionsSubtitles(const QString &label);
QString _versionLabel(const QString &label);
bool _enabled(const Json *value);

// --- title page, playback link, comments, history ---
// The single-post answer of a title: its page, its card and its seasons.
MediaDetail fromSingleDetail(const Json &json);
MediaItem fromSingle(const Json &json);
QList<Season> seasonsFromSingle(const Json &json);
CastMember castFromJson(const Json &json);
QString _castImageUrl(const Json &json);
std::optional<QString> _decodeOrNull(const std::optional<QString> &text);
DetailExtraMeta extraMetaFromJson(const Json &json);
// A value (nullptr when missing) to its trimmed text, a list's texts joined; absent when empty.
std::optional<QString> _optArrayText(const Json *value);
std::optional<qint64> _pickInt(const Json &json, std::initializer_list<std::string_view> keys);
// The "data" object of a play answer.
PlayerStream fromPlayResponse(const Json &data);
QList<StreamSource> _sourcesFromPlayJson(const Json &data);
QList<StreamSource> _parseSourceList(const Json &value);
QList<StreamSource> _parseQualityObject(const Json &data);
QList<SubtitleTrack> _subtitlesFromSourceMap(const Json &object);
QList<SubtitleTrack> _subtitlesFromJson(const Json *value);
CommentsPage commentsPageFromJson(const Json &body);
CommentItem commentFromJson(const Json &json);
// One item of the site's history feeds.
WatchHistoryItem watchHistoryFromJson(const Json &json);
// A history feed's answer: its object items that read; the others are left out.
QList<WatchHistoryItem> historyFeedFromJson(const Json &body);
// A play answer's code when it denies access ("login_required", "subscription_required").
std::optional<QString> playDenialFromJson(const Json &body);
// The failure a play answer names, its message or one for the status.
PlaybackException playFailureFromJson(const Json &body, std::optional<int> status);
// A play answer of an ended request: its stream, or the PlaybackException it amounts to.
PlayerStream playStreamFromAnswer(const Json &body, std::optional<int> status);
// The resume answer's position in seconds; 0 when there is none. An empty answer counts as an
// empty object; one of another shape throws json::TypeError.
qint64 resumePositionFromJson(const Json &answer);
// A comment vote's answer: the votes the comment now has, nullopt when it names none.
std::optional<qint64> commentVotesFromJson(const Json &answer);
// A title vote's answer; nullopt unless it succeeded with both counts.
std::optional<PostVoteResult> postVoteFromJson(const Json &answer);
// The watchlist answer's cards; an element that is not an object throws json::TypeError.
QList<MediaItem> watchlistFromJson(const Json &answer);
// A watchlist toggle's answer: whether the title is now marked; nullopt unless it succeeded.
std::optional<bool> inWatchlistFromJson(const Json &answer);

// --- account data, subscription, tickets ---
UserProfile profileFromJson(const Json &json);
UserListItem userListFromJson(const Json &json);
SupportTicket supportTicketFromJson(const Json &json);
SubscriptionPlan planFromJson(const Json &json);
ContentRequestItem requestFromJson(const Json &json);
MyCommentEntry myCommentFromJson(const Json &json);
PaymentTransaction transactionFromJson(const Json &json);
// The user lists answer: "data"."items", or "data" itself when it is the list.
QList<UserListItem> userListsFromJson(const Json &answer);
// A list's page: its cards with an id; nullopt without "data".
std::optional<UserListDetail> userListDetailFromJson(const Json &answer);
// The own comments answer, "data"."items".
QList<MyCommentEntry> myCommentsFromJson(const Json &answer);
// A ticket answer decided by its "data" object; "success" is not looked at.
std::optional<SupportTicket> ticketFromAnswer(const Json &answer);
// The payment gateways with an id, from "data"."gateways", "data" or "gateways".
QList<PaymentGateway> gatewaysFromJson(const Json &answer);
// A discount check's answer; nullopt unless it succeeded. `code` is the one sent.
std::optional<DiscountValidation> discountFromJson(const Json &answer, const QString &code);
// Any answer of the subscription start, error answers included; nullopt for a body that is not
// an object.
std::optional<SubscriptionStartResult> subscriptionStartFromJson(const Json &body, std::optional<int> status);
// A payment status answer; nullopt unless it succeeded.
std::optional<SubscriptionStatusResult> subscriptionStatusFromAnswer(const Json &answer);
// The title lookup's suggestions with both an IMDb id and a title; none unless it succeeded.
QList<ImdbTitleSuggestion> imdbSuggestionsFromJson(const Json &answer);

} // namespace ZelvanaMappers
