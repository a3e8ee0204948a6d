/*
 * Serves scripted film and series data over a FakeSite, as JSON routes that react to what a client
 * sends. The builders make fresh Json on each call, and install() registers handlers that share
 * one State, so a vote, comment, watchlist change or saved position shows up in later answers. A
 * title request looks up the page, lays the current state over it, then rewrites upload paths, and
 * the download host if a base was given, just before sending. Keys, ids and counts in the seeded
 * state must agree with the pages built here.
 */
#include "titledata_site.h"

#include <QDateTime>
#include <QUrl>

#include <map>
#include <memory>
#include <set>

namespace TitleDataSite
{

namespace
{

using Request = FakeSite::Request;
using Response = FakeSite::Response;

QString route(const char *path)
{
    return QStringLiteral("/wp-json/site/v1/route/") + QLatin1String(path);
}

QString zelvana(const char *path)
{
    return QStringLiteral("/wp-json/zelvana/v1/") + QLatin1String(path);
}

// QString holds UTF-16 while nlohmann::json needs UTF-8 and throws on dumping anything else;
// toStdString() makes that conversion, so the Persian text survives.
std::string s(const QString &text)
{
    return text.toStdString();
}

// The success envelope of the account, comment and play routes. The single-post route sends its
// page bare, without it.
Response ok(const Json &data)
{
    return Response::json({ { "success", true }, { "data", data } });
}

Response refused(const char *code, const char *message, int status)
{
    return Response::json({ { "success", false }, { "code", code }, { "message", message } }, status);
}

// Wraps a handler so that it runs only when the request has a non-empty Authorization header; the
// header's value is not looked at. A refused request gets 401 before the handler is entered, so it
// cannot change the state. The handler is moved into the returned lambda, which owns it from then
// on.
FakeSite::Handler signedIn(std::function<Response(const Request &)> handler)
{
    return [handler = std::move(handler)](const Request &r) {
        if (r.authorization.isEmpty())
            return refused("rest_forbidden", "ابتدا وارد حساب شوید.", 401);
        return handler(r);
    };
}

// The thumbnail is derived from the id alone, so 203 gives /wp-content/uploads/demo/203.jpg, and
// it stays a bare path until onOrigin() runs over the answer. The texts are copied into the Json,
// so the pointers need to live only for the call.
Json relatedCard(int id, const char *title, const char *faTitle, const char *year)
{
    return { { "post_id", id }, { "title", title }, { "fa_title", faTitle }, { "release_year", year },
        { "thumbnail", "/wp-content/uploads/demo/" + std::to_string(id) + ".jpg" } };
}

// Date and time are fixed, so comments added during a run carry the same ones as those seeded. A
// reply gets its "parent" from the caller afterwards; a comment without that key is a top-level
// one.
Json comment(int id, const char *author, const char *content, int likes, int dislikes)
{
    return { { "id", id }, { "author", author }, { "date", "۱۴۰۵/۰۹/۳۰" }, { "time", "۲۱:۱۰" },
        { "content", content }, { "likes", likes }, { "dislikes", dislikes }, { "user_vote", "" } };
}

// The answers above name uploads by path alone; the site serves them as absolute links on its
// own origin (a bare path would resolve against the build's compiled-in origin, where a test's
// site does not listen), the cast photo behind the image proxy included.
Json onOrigin(Json j, const std::string &origin)
{
    static const std::string uploads = "/wp-content/";
    static const std::string proxied = "src=%2Fwp-content%2F";
    if (j.is_string()) {
        std::string v = j.get<std::string>();
        // rfind with position 0 matches only at the start, so a path in the middle of a text is
        // left alone.
        if (v.rfind(uploads, 0) == 0)
            return origin + v;
        // The proxied photo's path is itself a query value, so the origin goes in percent-encoded,
        // right after the four characters of "src=". A plain origin there would mix unescaped
        // colons and slashes into the value.
        if (const size_t at = v.find(proxied); at != std::string::npos)
            v.replace(at + 4, 0, QUrl::toPercentEncoding(QString::fromStdString(origin)).toStdString());
        return v;
    }
    // Objects and arrays are walked alike; for an object the loop yields values, so keys are never
    // rewritten. Numbers, booleans and null fall through unchanged. A second pass finds nothing to
    // do, because a rewritten string no longer matches either pattern.
    if (j.is_structured()) {
        for (Json &child : j)
            child = onOrigin(child, origin);
    }
    return j;
}

// The download links are written on a host of their own; a site that serves the files moves them
// onto its own folder.
const std::string kDownloadHost = "https://dl.example/";

// Cuts the host including its final slash and joins the rest with a slash of its own, so base must
// not end in one. With base B, the 720p film link becomes B/harbor.720p.mkv. Other strings,
// trailers among them, keep their value.
Json onDownloadHost(Json j, const std::string &base)
{
    if (j.is_string()) {
        const std::string v = j.get<std::string>();
        return v.rfind(kDownloadHost, 0) == 0 ? base + "/" + v.substr(kDownloadHost.size()) : v;
    }
    if (j.is_structured()) {
        for (Json &child : j)
            child = onDownloadHost(child, base);
    }
    return j;
}

// Appends in the order of the walk and keeps repeats; downloadFileNames() removes those. It
// matches the same prefix as onDownloadHost(), so the names listed are exactly the ones that get
// moved to a downloadBase.
void collectDownloadNames(const Json &j, QStringList &names)
{
    if (j.is_string()) {
        const std::string v = j.get<std::string>();
        if (v.rfind(kDownloadHost, 0) == 0)
            names << QString::fromStdString(v.substr(kDownloadHost.size()));
    } else if (j.is_structured()) {
        for (const Json &child : j)
            collectDownloadNames(child, names);
    }
}

// What the handlers of one install() share. Each handler holds a shared_ptr to it, so it lives as
// long as the last of them, and two sites installed separately never see each other's changes.
struct State {
    std::string origin;
    std::string downloadBase;
    QString mediaBase;
    TitlePages others;
    // An ordered set, so the watchlist is answered by ascending id, not by when a title was added.
    std::set<int> watchlist;
    std::map<int, std::pair<int, int>> votes; // post -> likes, dislikes
    // An empty string, which is also what a missing entry yields, means the user has no vote on
    // that post.
    std::map<int, QString> userVote;
    // Sorted by the key's text, which sets the order of both history feeds: "1000:0:0" would come
    // before "202:1:3".
    std::map<std::string, Json> progress; // "post:season:episode" -> item
    // One list for the whole site, kept in the order the default sort answers; new comments go to
    // the front.
    Json comments = Json::array();
    // Follows the seeded ids 9001 to 9003, so a new comment cannot clash with one of them.
    int nextComment = 9004;
    // These six keys are the ones the PUT handler accepts; a setting added here must be added to
    // its list too, or clients cannot change it.
    Json playset = { { "quality", 1 }, { "size_subtitle", "28.96" }, { "color_subtitle", "#ffffff" },
        { "bg_subtitle", "rgba(0, 0, 0, 0.5)" }, { "spacing_subtitle", 0 }, { "type_subtitle", "default" } };
};

// The body wins over the query string. An integer or a numeric string is accepted, so 204 and
// "204" both give 204; text that is no number gives 0. The query is read when the body has no
// post_id or has one of another type, and yields 0 if it lacks one too.
int postIdOf(const Request &r)
{
    const Json id = r.json.is_object() && r.json.contains("post_id") ? r.json["post_id"] : Json();
    if (id.is_number_integer())
        return id.get<int>();
    if (id.is_string())
        return QString::fromStdString(id.get<std::string>()).toInt();
    return r.queryValue(QStringLiteral("post_id")).toInt();
}

// A null Json is the mark for an unknown id that served(), servedCard() and the routes test for.
Json single(int id)
{
    if (id == filmId)
        return film();
    if (id == seriesId)
        return series();
    return nullptr;
}

// The film, the series, or one of the further titles.
Json served(const State &st, int id)
{
    // The two built-in titles come first, so others cannot replace them; it is asked only for ids
    // they do not cover, and an empty function is skipped. The result is a value the caller may
    // change without touching later answers.
    Json body = single(id);
    if (body.is_null() && st.others)
        body = st.others(id);
    return body;
}

// The card of a title the site serves, named as its page is; null for an unknown id.
Json servedCard(const State &st, int id)
{
    const Json b = served(st, id);
    if (b.is_null())
        return nullptr;
    // A further title's page must hold en_title, title and release_year as strings. The title is
    // read even when fa_title exists, since the fallback argument is evaluated before the call.
    // The series has no fa_title, so its card shows its title instead. The c_str() pointers stay
    // valid because the temporaries last until the call is done.
    return relatedCard(id, b["en_title"].get<std::string>().c_str(),
        b.value("fa_title", b["title"].get<std::string>()).c_str(),
        b["release_year"].get<std::string>().c_str());
}

} // namespace

// The fields vary in shape: a blank name among the directors, a plain string for the writer beside
// a list of producers, a size without a unit, actors with "character", "role" or neither, a
// related card without an id, and list ids given as number, string, zero and empty. Evening them
// out would stop those shapes from being served. The single-post route overwrites some fields,
// such as trailer_file_url and can_download.
Json film()
{
    return {
        { "post_id", filmId },
        { "postType", "movie" },
        { "title", "دانلود فیلم The Long Harbor 2019" },
        { "en_title", "The Long Harbor" },
        { "fa_title", "بندر دور" },
        { "release_year", "2019" },
        { "imdb_rate", "7.8" },
        { "imdb_votes", "412,031" },
        { "quality_badge", "1080p" },
        { "thumbnail", "/wp-content/uploads/demo/201.jpg" },
        { "wallpaper", "/wp-content/uploads/demo/201-wide.jpg" },
        { "genres", { "درام", "علمی تخیلی" } },
        { "duration", "۱۱۶ دقیقه" },
        { "storyline_fa",
            "زبان‌شناسی برای گفت‌وگو با مسافرانی ناشناس به بندری دورافتاده فرا خوانده می‌شود &amp; باید پیش از آغاز جنگ زبانشان را بفهمد." },
        { "satisfaction", 86 },
        { "countries", { "آمریکا" } },
        { "director", { "Mira Castell", " " } },
        { "writer", "Jon Okafor" },
        { "producer", { "Lena Varga", "Tom Ibsen" } },
        { "composer", "Ansel Roy" },
        { "language", { "انگلیسی", "فارسی" } },
        { "release", "2019-11-08" },
        { "parentalguide", "PG-13" },
        { "critics_rate", "81" },
        { "rottentomatoes_score", "94%" },
        { "dubbing_agents", { "گلوری", "سورن" } },
        { "awards_summary", "برنده ۱ اسکار و ۴۰ جایزه دیگر" },
        { "actors",
            {
                { { "name", "Ada Brenn" }, { "character", "Dr. Hale" },
                    { "profile", "/wp-content/uploads/cast/1.jpg" }, { "term_id", 501 } },
                { { "name", "Ravi Stone" }, { "role", "Col. Weber" },
                    { "image", "https://img.example/proxy?src=%2Fwp-content%2Fuploads%2Fcast%2F2.jpg" },
                    { "term_id", 502 } },
                { { "name", "Noor Faraji" } },
            } },
        { "related",
            { relatedCard(203, "Quiet Orbit", "مدار آرام", "2016"),
                relatedCard(204, "Glass Tide", "جزر شیشه‌ای", "2021"),
                { { "title", "بی‌شناسه" } } } },
        { "related_lists",
            { { { "id", 31 }, { "title", "علمی تخیلی‌های آرام" }, { "author_name", "سارا" },
                { "date", "۱۴۰۵/۰۸/۰۲" }, { "posters", { "/wp-content/uploads/demo/203.jpg" } },
                { "post_ids", { 203, "204", 0, "", seriesId } } } } },
        { "download_rows",
            {
                { { "quality", "1080p" }, { "version", "BluRay" }, { "size", "2.1 GB" },
                    { "encoder", "Quor Vanta" }, { "subtitle_type", "soft" },
                    { "url", "https://dl.example/harbor.1080p.mkv" } },
                { { "quality", "720p" }, { "version", "BluRay" }, { "size", "980MB" }, { "encoder", "PSA" },
                    { "subtitle_type", "hard" }, { "url", "https://dl.example/harbor.720p.mkv" } },
                { { "quality", "480p" }, { "version", "WEB-DL" }, { "size", "450" },
                    { "subtitle_type", "nosubtitle" }, { "url", "https://dl.example/harbor.480p.mkv" } },
                { { "quality", "1080p" }, { "version", "دوبله فارسی" }, { "size", "2.3 GB" },
                    { "color", "green" }, { "dubled", 1 },
                    { "url", "https://dl.example/harbor.dub.1080p.mkv" } },
            } },
        { "can_download", true },
        { "vote_count", 120 },
        { "in_watchlist", false },
        { "trailer_url", "https://www.youtube.com/watch?v=harbor" },
        { "trailer_file_url", " /media/trailer.mp4 " },
        { "logo_image", "/wp-content/uploads/demo/201-logo.png" },
        { "latest_comment", nullptr },
    };
}

Json series()
{
    Json seasons = Json::array();
    Json downloadSeasons = Json::array();
    for (int season = 1; season <= 2; ++season) {
        Json episodes = Json::array();
        // Eight and four episodes add up to the latest_episode of 12 sent below. Counts must stay
        // under ten, because the file names put a literal 0 before the episode number, as in
        // salt.S01E03.1080p.mkv.
        const int count = season == 1 ? 8 : 4;
        // Episode 3 of each season carries no title, so a client has to name it from its number.
        for (int e = count; e >= 1; --e) // the site sends them out of order
            episodes.push_back(e == 3
                    ? Json { { "number", e } }
                    : Json { { "number", e }, { "title", "قسمت " + std::to_string(e) + " - سفر" } });
        seasons.push_back({ { "season", season }, { "episodes", episodes } });
        Json groups = Json::array();
        for (const char *quality : { "1080p", "720p" }) {
            Json links = Json::array();
            for (int e = 1; e <= count; ++e)
                links.push_back({ { "episode", e }, { "title", "E" + std::to_string(e) },
                    { "url",
                        "https://dl.example/salt.S0" + std::to_string(season) + "E0" + std::to_string(e) + "."
                            + quality + ".mkv" } });
            groups.push_back({ { "quality", quality }, { "version", "WEB-DL" },
                { "size", std::string(quality) == "1080p" ? "1.2 GB" : "600MB" }, { "subtitle_type", "soft" },
                { "episodes", links } });
        }
        // The dubbed group announces its episode count but lists no links, so it adds nothing to
        // downloadFileNames().
        groups.push_back({ { "quality", "720p" }, { "version", "Dubbed" }, { "size", "700MB" },
            { "dubled", "1" }, { "episode_count", count }, { "episodes", Json::array() } });
        downloadSeasons.push_back({ { "season", season }, { "groups", groups } });
    }
    return {
        { "post_id", seriesId },
        { "postType", "series" },
        { "title", "جاده‌های نمک" },
        { "en_title", "Salt Roads" },
        { "release_year", "2022" },
        { "imdb_rate", 8.4 },
        { "latest_episode", 12 },
        { "thumbnail", "/wp-content/uploads/demo/202.jpg" },
        { "genres", { "جنایی", "درام" } },
        { "storyline",
            "دو خواهر در جاده‌های نمکی جنوب به دنبال پدرشان می‌گردند." },
        { "countries", { "ایران", "ترکیه" } },
        { "status", "در حال پخش" },
        { "network", { "HBO" } },
        { "days", { "شنبه", "سه‌شنبه" } },
        { "season", 2.0 },
        { "season_number", 2 },
        { "part", "0" },
        { "episode", 4 },
        { "actors", Json::array() },
        { "seasons", seasons },
        { "download_seasons", downloadSeasons },
        { "can_download", "true" },
        { "vote_count", 58 },
        { "in_watchlist", true },
        { "trailer_url", "https://www.aparat.com/v/salt" },
    };
}

// Builds three subtitled sources and one dubbed one. The media links stand on mediaBase as given,
// while the poster is a bare upload path that the caller has to pass through onOrigin().
Json playData(int postId, int season, int episode, const QString &mediaBase)
{
    const std::string base = s(mediaBase);
    Json sources = Json::array();
    for (const char *q : { "1080", "720", "480" }) {
        sources.push_back({ { "quality", q }, { "type", "soft" }, { "default", std::string(q) == "720" },
            { "link", base + "/demo-" + q + ".mp4" }, { "fa_sub", base + "/demo-fa.srt" },
            { "en_sub", base + "/demo-en.srt" }, { "currentTime", 0 } });
    }
    // Quality 720 now occurs twice, so a source is told apart by type and quality together. This
    // one has no subtitle files and no "default" flag; the soft 720 is the default.
    sources.push_back({ { "quality", "720" }, { "type", "dub" }, { "link", base + "/demo-dub-720.mp4" } });
    Json d = { { "sources", sources }, { "season", season }, { "episode", episode },
        { "title", postId == seriesId ? "جاده‌های نمک" : "بندر دور" },
        { "poster", "/wp-content/uploads/demo/" + std::to_string(postId) + ".jpg" } };
    if (postId == seriesId)
        d["next_episode"] = { { "season", season }, { "episode", episode + 1 } };
    return d;
}

// Read from the built pages, not from a site, so it works before install(). It gives 28 names: 4
// for the film, and for the series two qualities of 8 and 4 episodes, 24 in all.
QStringList downloadFileNames()
{
    QStringList names;
    collectDownloadNames(film(), names);
    collectDownloadNames(series(), names);
    names.removeDuplicates();
    return names;
}

void install(FakeSite &site, const QString &mediaBase, TitlePages others, const QString &downloadBase)
{
    auto st = std::make_shared<State>();
    st->downloadBase = s(downloadBase);
    st->others = std::move(others);
    // Read once, so the site's origin must already be final when install() is called; later
    // answers keep using this copy.
    st->origin = s(site.origin());
    st->mediaBase = mediaBase;
    // The sums match the vote_count written in the pages, 98 + 22 = 120 here and 50 + 8 = 58 for
    // the series, so the route and the bare builders agree until someone votes.
    st->votes[filmId] = { 98, 22 };
    st->votes[seriesId] = { 50, 8 };
    st->watchlist.insert(seriesId);
    st->comments = { comment(9001, "مهدی", "بهترین فیلم علمی تخیلی چند سال اخیر.", 12, 1),
        comment(9002, "نگار", "پایانش را دوست نداشتم.", 3, 4),
        comment(9003, "مدیر سایت",
            "@نگار نسخه کارگردان هم به زودی اضافه می‌شود.", 5, 0) };
    // Makes the third comment a reply to the second; both the index and the id depend on the order
    // seeded just above.
    st->comments[2]["parent"] = 9002;
    // Seeded keys must read exactly as the lookup builds them. At 45 percent this item belongs to
    // the continue feed, and the next one, at 100, to the watched feed. Neither has a position, so
    // resuming them answers 0.
    st->progress["202:1:3"] = { { "post_id", seriesId }, { "title", "جاده‌های نمک" },
        { "season", 1 }, { "episode", 3 }, { "thumbnail", "/wp-content/uploads/demo/202.jpg" },
        { "progress_percent", 45 } };
    st->progress["204:0:0"] = { { "post_id", 204 }, { "title", "Glass Tide" }, { "season", 0 },
        { "episode", 0 }, { "thumbnail", "/wp-content/uploads/demo/204.jpg" }, { "progress_percent", 100 } };

    site.handle("GET", route("single"), [st](const Request &r) {
        const int id = r.queryValue(QStringLiteral("post_id")).toInt();
        Json body = served(*st, id);
        if (body.is_null())
            return Response::json({ { "code", "not_found" }, { "message", "مطلب پیدا نشد." } }, 404);
        // The trailer file is served beside the demo's other media.
        if (id == filmId)
            body["trailer_file_url"] = " " + s(st->mediaBase) + "/trailer.mp4 ";
        // A related card bears the names of the title the site serves under its id.
        if (body.contains("related")) {
            for (Json &card : body["related"]) {
                // A card without an integer post_id, or with an id the site does not serve, keeps
                // its own names. Otherwise the whole card is replaced, so what a list shows
                // matches the page it opens.
                const Json named = card.value("post_id", Json()).is_number_integer()
                    ? servedCard(*st, card["post_id"].get<int>())
                    : Json();
                if (!named.is_null())
                    card = named;
            }
        }
        // The site reports the signed-in user's own state.
        body["in_watchlist"] = !r.authorization.isEmpty() && st->watchlist.count(id) > 0;
        // Indexing the map creates a 0 and 0 entry for a title nobody voted on, so a further title
        // starts at 0 whatever its page says.
        body["vote_count"] = st->votes[id].first + st->votes[id].second;
        // The demo user's subscription covers downloads; signed out, nothing downloads.
        body["can_download"] = !r.authorization.isEmpty();
        if (!st->downloadBase.empty())
            body = onDownloadHost(std::move(body), st->downloadBase);
        return Response::json(onOrigin(body, st->origin));
    });

    // Not wrapped in signedIn(), because the order of the answers matters: an unknown title is 404
    // even when signed out, then comes login_required, and only a signed-in user is told that a
    // series needs an episode.
    site.handle("GET", route("play"), [st](const Request &r) {
        const int id = r.queryValue(QStringLiteral("post_id")).toInt();
        const Json body = served(*st, id);
        if (body.is_null())
            return refused("not_found", "", 404);
        if (r.authorization.isEmpty())
            return refused("login_required", "برای تماشا وارد حساب کاربری شوید.", 401);
        if (body.value("postType", std::string()) == "series" && !r.hasQuery(QStringLiteral("episode")))
            return Response::json({ { "success", false }, { "code", "episode_required" } });
        Json d = playData(id, r.queryValue(QStringLiteral("season")).toInt(),
            r.queryValue(QStringLiteral("episode")).toInt(), st->mediaBase);
        // playData() knows only the names of the film and the series and would give any other
        // title the film's name, so title and poster are taken from the page instead.
        if (id != filmId && id != seriesId) {
            d["title"] = body.value("fa_title", body.value("title", std::string()));
            d["poster"] = body.value("thumbnail", std::string());
        }
        return ok(onOrigin(d, st->origin));
    });

    site.handle("GET", zelvana("comments"), [st](const Request &r) {
        // A missing, unreadable or negative page becomes page 1, which keeps the start index below
        // from going negative.
        const int page = qMax(1, r.queryValue(QStringLiteral("page"), QStringLiteral("1")).toInt());
        Json items = st->comments;
        if (r.queryValue(QStringLiteral("sort")) == QLatin1String("old"))
            std::reverse(items.begin(), items.end());
        const int perPage = 10;
        Json pageItems = Json::array();
        // A page past the end gives an empty list, not an error.
        for (int i = (page - 1) * perPage; i < int(items.size()) && i < page * perPage; ++i)
            pageItems.push_back(items[size_t(i)]);
        const int total = int(items.size());
        // Rounds up: 11 comments give (11 + 9) / 10 = 2 pages. With none left the answer still
        // reports one page.
        return ok({ { "items", pageItems }, { "total", total }, { "page", page },
            { "total_pages", qMax(1, (total + perPage - 1) / perPage) } });
    });
    site.handle("POST", zelvana("comments"), signedIn([st](const Request &r) {
        const std::string content = r.json.value("content", std::string());
        if (content.empty())
            return refused("empty_comment", "متن دیدگاه خالی است.", 400);
        Json c = comment(st->nextComment++, "کاربر نمایشی", content.c_str(), 0, 0);
        if (r.json.contains("parent"))
            c["parent"] = r.json["parent"];
        // Put at the front, so it leads page 1 of the default order and comes last with sort=old.
        st->comments.insert(st->comments.begin(), c);
        return Response::json({ { "success", true }, { "message", "دیدگاه ثبت شد." }, { "data", c } });
    }));
    site.handle("POST", zelvana("comments/rate"), signedIn([st](const Request &r) {
        const int id = r.json.value("comment_id", 0);
        for (Json &c : st->comments) {
            if (c["id"] != id)
                continue;
            // Each press adds one, with no record of who pressed, unlike the votes on posts. Any
            // type but "dislike" counts as a like.
            c[r.json.value("type", std::string()) == "dislike" ? "dislikes" : "likes"]
                = c[r.json.value("type", std::string()) == "dislike" ? "dislikes" : "likes"].get<int>() + 1;
            return ok({ { "likes", c["likes"] }, { "dislikes", c["dislikes"] } });
        }
        return refused("not_found", "دیدگاه پیدا نشد.", 404);
    }));
    site.handle("POST", zelvana("posts/rate"), signedIn([st](const Request &r) {
        const int id = postIdOf(r);
        // References into the map, so the changes below are kept. The old vote is undone first and
        // the new one counted after. From 98 and 22, a like gives 99 and 22; a dislike after it
        // gives 98 and 23; a second dislike gives 98 and 22 with an empty user_vote.
        auto &[likes, dislikes] = st->votes[id];
        const QString type = QString::fromStdString(r.json.value("type", std::string()));
        const QString previous = st->userVote[id];
        if (previous == QLatin1String("like"))
            --likes;
        if (previous == QLatin1String("dislike"))
            --dislikes;
        QString now = type;
        if (previous == type)
            now.clear(); // a second press takes the vote back
        else if (type == QLatin1String("like"))
            ++likes;
        else
            ++dislikes;
        st->userVote[id] = now;
        return ok({ { "likes", likes }, { "dislikes", dislikes }, { "user_vote", s(now) } });
    }));

    site.handle("GET", zelvana("watchlist"), signedIn([st](const Request &) {
        Json items = Json::array();
        for (int id : st->watchlist) {
            const Json card = servedCard(*st, id);
            // An id that is on the list but not served still gets a card, with fixed names under
            // its own id, so the answer has one item per stored id.
            items.push_back(card.is_null() ? relatedCard(id, "Quiet Orbit", "مدار آرام", "2016") : card);
        }
        return ok(onOrigin(items, st->origin));
    }));
    site.handle("POST", zelvana("watchlist/toggle"), signedIn([st](const Request &r) {
        const int id = postIdOf(r);
        // insert() reports whether the id was new; if it was there already, the press removes it.
        // The flag is thus the state after the call, and two presses restore the first one.
        const bool added = st->watchlist.insert(id).second;
        if (!added)
            st->watchlist.erase(id);
        return ok({ { "in_watchlist", added } });
    }));

    // Rebuilds a progress key for resuming and deleting, with season and episode from the query
    // string and "0" for a missing one, so a film is "201:0:0". The text goes in as sent: "03"
    // would not find what was saved as 3.
    const auto key = [](const Request &r) {
        return std::to_string(postIdOf(r)) + ":"
            + s(r.queryValue(QStringLiteral("season"), QStringLiteral("0"))) + ":"
            + s(r.queryValue(QStringLiteral("episode"), QStringLiteral("0")));
    };
    site.handle("POST", zelvana("progress/save"), signedIn([st](const Request &r) {
        const Json &b = r.json;
        const int id = postIdOf(r);
        const int season = b.value("season", 0);
        const int episode = b.value("episode", 0);
        const double duration = b.value("duration", 0.0);
        const double position = b.value("position", 0.0);
        const Json known = served(*st, id);
        // Replaces the whole item, so only the last save counts. The percentage is cut to a whole
        // number: 1140 of 1200 seconds gives 95, 1139 gives 94. A zero or missing duration gives 0
        // instead of a division by zero.
        st->progress[std::to_string(id) + ":" + std::to_string(season) + ":" + std::to_string(episode)]
            = { { "post_id", id }, { "season", season }, { "episode", episode }, { "position", position },
                  { "title", known.is_null() ? "" : known["title"] },
                  { "thumbnail", "/wp-content/uploads/demo/" + std::to_string(id) + ".jpg" },
                  { "progress_percent", duration > 0 ? int(position * 100 / duration) : 0 } };
        return Response::json({ { "success", true } });
    }));
    site.handle("GET", zelvana("progress/resume"), signedIn([st, key](const Request &r) {
        const auto it = st->progress.find(key(r));
        return ok({ { "position", it == st->progress.end() ? 0.0 : it->second.value("position", 0.0) } });
    }));
    // Makes both history handlers from one test, so each item is in exactly one feed: 95 percent
    // and above is watched, anything less is to be continued.
    const auto feed = [st](bool finished) {
        return signedIn([st, finished](const Request &) {
            Json items = Json::array();
            for (const auto &[k, item] : st->progress) {
                if ((item.value("progress_percent", 0) >= 95) == finished)
                    items.push_back(item);
            }
            return ok(onOrigin(items, st->origin));
        });
    };
    site.handle("GET", zelvana("progress/continue"), feed(false));
    site.handle("GET", zelvana("progress/watched"), feed(true));
    site.handle("DELETE", zelvana("progress/item"), signedIn([st, key](const Request &r) {
        // The colon belongs to the prefix: without it, clearing post 20 would also clear post 202.
        const std::string prefix = std::to_string(postIdOf(r)) + ":";
        const bool all = r.queryValue(QStringLiteral("all")) == QLatin1String("1");
        for (auto it = st->progress.begin(); it != st->progress.end();) {
            if (all ? it->first.rfind(prefix, 0) == 0 : it->first == key(r))
                it = st->progress.erase(it);
            else
                ++it;
        }
        return Response::json({ { "success", true } });
    }));

    site.handle(
        "GET", zelvana("account/playset"), signedIn([st](const Request &) { return ok(st->playset); }));
    site.handle("PUT", zelvana("account/playset"), signedIn([st](const Request &r) {
        // Checked before anything is stored, so a refused body leaves the settings as they were.
        if (!r.json.is_object())
            return refused("invalid", "داده نامعتبر است.", 400);
        // A partial update: keys left out keep their value and unknown ones are ignored. The
        // answer holds the full settings after the change.
        for (const char *k : { "quality", "size_subtitle", "color_subtitle", "bg_subtitle",
                 "spacing_subtitle", "type_subtitle" }) {
            if (r.json.contains(k))
                st->playset[k] = r.json[k];
        }
        return Response::json(
            { { "success", true }, { "message", "تنظیمات ذخیره شد." }, { "data", st->playset } });
    }));
}

} // namespace TitleDataSite
