// Feeds arbitrary bytes to every reader of outside input: as a decoded site answer to every
// mapper and model reader, as the task file, as the stored subtitle appearance and local watch
// history, and as a download's headers, link and size label. A type error
// or a format error is an accepted outcome; a crash, a hang, another exception or a sanitizer
// report is a finding.
#include "core/api/mappers/zelvana_mappers.h"
#include "core/api/media_url_resolver.h"
#include "core/models/app_update_info.h"
#include "core/models/content_request_item.h"
#include "core/models/download_link.h"
#include "core/models/download_task.h"
#include "core/models/playback_exception.h"
#include "core/models/subscription_plan.h"
#include "core/models/user_playset.h"
#include "core/services/download_answer.h"
#include "core/services/local_download_store.h"
#include "core/theme/download_tone.h"
#include "core/utils/format_error.h"
#include "core/utils/html_entities.h"
#include "core/utils/integer_text.h"
#include "features/player/subtitle_appearance.h"

#include <cstddef>
#include <cstdint>

namespace
{

template <typename F> void guarded(F &&f)
{
    try {
        f();
    } catch (const json::TypeError &) {
    } catch (const FormatError &) {
    } catch (const PlaybackException &) {
    }
}

// Reads every derived value, so lazily computed rules run too.
void touch(const MediaDetail &d)
{
    (void)d.moreInfoRows();
    (void)d.trailerNeedsBrowser();
    (void)d.item.cardTitleWithYear();
    for (const DownloadLink &row : d.downloadRows)
        (void)resolveDownloadTone(
            row.color, row.isDubbed(), row.encoder, row.subtitleType, row.version, row.quality);
    for (const DownloadSeasonGroup &s : d.downloadSeasons) {
        for (const DownloadQualityGroup &g : s.groups)
            (void)resolveDownloadTone(g.color, g.isDubbed(), g.encoder, g.subtitleType, g.version);
    }
}

void feed(const Json &v)
{
    guarded([&] { touch(ZelvanaMappers::fromSingleDetail(v)); });
    guarded([&] { (void)ZelvanaMappers::fromSingle(v).cardTitle(); });
    guarded([&] { (void)ZelvanaMappers::seasonsFromSingle(v); });
    guarded([&] { (void)ZelvanaMappers::castFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::extraMetaFromJson(v).releaseYear(); });
    guarded([&] { (void)DownloadLink::fromJson(v).isDubbed(); });
    guarded([&] { (void)DownloadSeasonGroup::listFromJson(v); });
    guarded([&] { (void)RelatedListPreview::fromJson(v); });
    guarded([&] { (void)ZelvanaMappers::fromPlayResponse(v).defaultSource(); });
    guarded([&] { (void)ZelvanaMappers::_subtitlesFromJson(&v); });
    guarded([&] { (void)ZelvanaMappers::commentsPageFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::commentFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::watchHistoryFromJson(v).identity(); });
    guarded([&] { (void)WatchHistoryItem::fromJson(v); });
    guarded([&] { (void)UserPlayset::fromJson(v).toJson(); });
    guarded([&] { (void)ZelvanaMappers::_optArrayText(&v); });

    guarded([&] { (void)ZelvanaMappers::fromQueryItem(v); });
    guarded([&] { (void)ZelvanaMappers::fromSlider(v); });
    guarded([&] { (void)ZelvanaMappers::fromUpdatedSeries(v); });
    guarded([&] { (void)ZelvanaMappers::homePageFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::searchItemsFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::topChartFromJson(v, 1); });
    guarded([&] { (void)ZelvanaMappers::artistsFromJson(v, 2); });
    guarded([&] { (void)ZelvanaMappers::artistProfileFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::faqsFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::filterOptionsFromJson(v); });

    guarded([&] { (void)ZelvanaMappers::accountFromApi(v); });
    guarded([&] { (void)ZelvanaMappers::profileFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::userListFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::supportTicketFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::planFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::requestFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::myCommentFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::transactionFromJson(v); });
    guarded([&] { (void)PaymentGateway::fromJson(v); });
    guarded([&] { (void)SubscriptionStatusResult::fromJson(v).isTerminal(); });
    guarded([&] { (void)ImdbTitleSuggestion::fromJson(v); });
    guarded([&] { (void)AppUpdateInfo::fromJson(v); });
    guarded([&] { (void)AppUpdateInfo::fromAnswer(v); });

    // Whole answers read by the repository.
    guarded([&] { (void)ZelvanaMappers::sessionFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::qrLoginFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::userListsFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::userListDetailFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::myCommentsFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::ticketFromAnswer(v); });
    guarded([&] { (void)ZelvanaMappers::gatewaysFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::discountFromJson(v, QStringLiteral("c")); });
    guarded([&] { (void)ZelvanaMappers::subscriptionStartFromJson(v, 200); });
    guarded([&] { (void)ZelvanaMappers::subscriptionStartFromJson(v, 402); });
    guarded([&] { (void)ZelvanaMappers::subscriptionStatusFromAnswer(v); });
    guarded([&] { (void)ZelvanaMappers::imdbSuggestionsFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::historyFeedFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::playStreamFromAnswer(v, 200); });
    guarded([&] { (void)ZelvanaMappers::playFailureFromJson(v, 403).toString(); });
    guarded([&] { (void)ZelvanaMappers::resumePositionFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::commentVotesFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::postVoteFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::watchlistFromJson(v); });
    guarded([&] { (void)ZelvanaMappers::inWatchlistFromJson(v); });
    guarded([&] {
        const DownloadTask t = DownloadTask::fromJson(v);
        (void)t.expectedBytes();
        (void)t.eta();
        (void)t.toJson();
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Texts reach the link and entity rules whatever their shape.
    const QString text = QString::fromUtf8(bytes);
    (void)MediaUrlResolver::resolve(text);
    (void)MediaUrlResolver::resolveCastImage(text);
    (void)decodeHtmlEntities(text);
    (void)parseIntegerText(text);
    // The download host's headers, the link's file name and the site's size label.
    (void)DownloadAnswer::contentRange(bytes);
    (void)DownloadAnswer::totalFromHeaders(bytes, bytes, 1);
    (void)DownloadAnswer::totalFromHeaders({}, bytes, 1 << 20);
    (void)DownloadAnswer::fileNameFromUrl(text, QStringLiteral("x.mp4"), 200);
    (void)DownloadAnswer::sizeMb(text);
    // The task file and the stored subtitle appearance are read from these bytes as they are.
    if (const auto tasks = LocalDownloadStore::decode(bytes)) {
        for (const DownloadTask &t : *tasks)
            (void)t.eta();
    }
    (void)SubtitleAppearance::restore(text, UserPlayset {});
    // The local watch history is stored a record a text; here a line a text.
    for (const Json &record : WatchHistoryItem::storedRecords(text.split(QLatin1Char('\n')))) {
        (void)WatchHistoryItem::isStoredRecordOf(record, QStringLiteral("7"), 1, 2, false);
        guarded([&] { (void)WatchHistoryItem::fromJson(record).identity(); });
    }

    const std::optional<Json> v = json::parse(bytes);
    if (!v)
        return 0;
    feed(*v);
    // Most mappers take the "data" payload of an answer.
    if (const Json *d = json::present(*v, "data"))
        feed(*d);
    return 0;
}
