// Feeds arbitrary bytes, as a decoded answer, to every mapper of the title data and the
// catalogue. A type error or a format error is an accepted outcome; a crash, a hang, another
// exception or a sanitizer report is a finding.
#include "core/utils/format_error.h"
#include "core/api/mappers/zelvana_mappers.h"
#include "core/api/media_url_resolver.h"
#include "core/models/download_link.h"
#include "core/models/user_playset.h"
#include "core/theme/download_tone.h"
#include "core/utils/html_entities.h"

#include <cstddef>
#include <cstdint>

namespace {

template<typename F>
void guarded(F &&f)
{
    try {
        f();
    } catch (const json::TypeError &) {
    } catch (const FormatError &) {
    }
}

// Reads every derived value, so lazily computed rules run too.
void touch(const MediaDetail &d)
{
    (void)d.moreInfoRows();
    (void)d.trailerNeedsBrowser();
    (void)d.item.cardTitleWithYear();
    for (const DownloadLink &row : d.downloadRows)
        (void)resolveDownloadTone(row.color, row.isDubbed(), row.encoder, row.subtitleType, row.version, row.quality);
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

    const std::optional<Json> v = json::parse(bytes);
    if (!v)
        return 0;
    feed(*v);
    // Most mappers take the "data" payload of an answer.
    if (const Json *d = json::present(*v, "data"))
        feed(*d);
    return 0;
}
