// Demo catalogue: a home page with featured titles, poster rows, a dubbed row, a series carousel
// and a promotion; the advanced search over the same titles (keyword, type, genre, country,
// dubbed, year and IMDb floors, orders by rating and year, paging); filter options; the three charts; the
// artist directory and artist pages; the FAQ. Posters, wide images and portraits (the title pages' cast
// photos too) are painted at start or on first request and served by the site itself.
#include "demo_catalogue.h"
#include "demo_registry.h"

#include "core/utils/query_text.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRegularExpression>

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace
{

using Json = FakeSite::Json;
using Request = FakeSite::Request;
using Response = FakeSite::Response;

// Prefix of the home page, search, filter, chart, artist list and FAQ routes; the single artist
// page has a path of its own.
const QString kRoute = QStringLiteral("/wp-json/site/v1/route/");
// Used both in the addresses that the answers carry and in the keys of Catalogue::images, so the
// two must stay the same.
const QString kImages = QStringLiteral("/wp-content/uploads/demo/");

// One title as plain data. The text pointers own nothing, so what they point to has to outlive the
// title: literals for kTitles, the static names for the short films.
struct Title {
    int id;
    const char *en;
    const char *fa;
    int year;
    const char *genre; // Persian genre name, as the site's taxonomy has it
    const char *country;
    bool series;
    bool dubbed;
    double rating;
    const char *genre2 = nullptr; // a second genre, where the title has one
};

// The order here shows: it is the order of unsorted search results and of the chart rows. The ids
// named in the home rows and in kArtists must be in this table, as they are looked up without a
// null check.
const Title kTitles[] = {
    // 201 and 202 are the title data's film and series, with their full pages; every other
    // title's page is titlePage below.
    { 201, "The Long Harbor", "بندر دور", 2019, "درام", "آمریکا", false, true, 7.8 },
    { 202, "Salt Roads", "جاده‌های نمک", 2022, "جنایی", "ایران", true, true, 8.4 },
    { 203, "The Last Lantern", "آخرین فانوس", 2006, "درام", "آمریکا", false, false, 8.5 },
    { 204, "Glass Tide", "موج شیشه ای", 2021, "ماجراجویی", "آمریکا", false, true, 8.0 },
    { 205, "Hollow Stairs", "پله‌های تهی", 2019, "درام", "کره", false, false, 8.5 },
    { 206, "Two Windows", "دو پنجره", 2011, "درام", "ایران", false, false, 8.3 },
    // Both animation and anime: the home page's anime row lists them, and so does its see-all.
    { 207, "Paper Lanterns", "فانوس‌های کاغذی", 2001, "انیمیشن", "ژاپن", false, true, 8.6,
        "انیمه" },
    { 208, "Marigold Song", "آواز همیشه‌بهار", 2017, "انیمیشن", "آمریکا", false, true, 8.4,
        "انیمه" },
    { 209, "Three Friends", "سه دوست", 2009, "کمدی", "هندوستان", false, true, 8.4 },
    { 210, "Trench Line", "خط سنگر", 2019, "جنگی", "انگلستان", false, false, 8.2 },
    { 211, "Little Café", "کافه کوچک", 2001, "کمدی", "فرانسه", false, false, 8.3 },
    { 212, "Wild Blue", "آبی وحشی", 2006, "مستند", "انگلستان", false, false, 9.4 },
    { 231, "Cave Hours", "ساعت‌های غار", 2017, "علمی تخیلی", "آلمان", true, false, 8.7 },
    { 232, "Quiet Chemist", "شیمی‌دان آرام", 2008, "جنایی", "آمریکا", true, true, 9.5 },
    { 233, "Red Light Court", "دادگاه چراغ قرمز", 2021, "هیجان انگیز", "کره", true, true, 8.0 },
    { 234, "Border Garden", "باغ مرزی", 2019, "عاشقانه", "کره", true, false, 8.7 },
    { 235, "Palace of Tulips", "کاخ لاله‌ها", 2011, "تاریخی", "ترکیه", true, true, 7.9 },
    { 236, "Wall Runners", "دوندگان دیوار", 2013, "انیمه", "ژاپن", true, false, 9.1 },
    { 237, "Silver Throne", "تخت نقره", 2016, "درام", "انگلستان", true, true, 8.6 },
    { 238, "Night Tales", "قصه‌های شب", 2015, "درام", "ایران", true, false, 8.1 },
};

// A genre of its own, kept out of the filter options and of every other listing: two hundred
// short films, for a grid scrolled page after page long before the listing ends.
const char *const kShortsGenre = "فیلم کوتاه";

// Builds the list on the first call and returns the same one from then on. It does not change
// afterwards, so pointers to its titles, such as those findTitle returns, stay good.
const std::vector<Title> &shorts()
{
    static const std::vector<Title> titles = [] {
        static std::deque<std::string> names; // the titles point into these; a deque never moves them
        std::vector<Title> list;
        // The fields follow from the number: film 1 has id 1001, year 2001, subtitles and rating
        // 6.1; film 200 has id 1200, year 2000, a dub and rating 8.0. Years run from 2000 to 2024
        // and ratings from 6.0 to 8.9.
        for (int i = 1; i <= 200; ++i) {
            const char *en = names.emplace_back("Short Film " + std::to_string(i)).c_str();
            const char *fa = names.emplace_back("فیلم کوتاه " + std::to_string(i)).c_str();
            list.push_back({ 1000 + i, en, fa, 2000 + i % 25, kShortsGenre, "ایران", false, i % 2 == 0,
                6 + (i % 30) / 10.0 });
        }
        return list;
    }();
    return titles;
}

// Any title the site lists, the short films included.
const Title *findTitle(int id)
{
    // The two sets share no ids (201 to 238, and 1001 to 1200), so the order of the searches
    // doesn't change the result. An unknown id gives null.
    for (const Title &t : kTitles) {
        if (t.id == id)
            return &t;
    }
    for (const Title &t : shorts()) {
        if (t.id == id)
            return &t;
    }
    return nullptr;
}

// Encodes in memory: the buffer writes straight into bytes, at quality 85.
QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return bytes;
}

// A gradient in the title's own hue with its name across it.
QByteArray paint(int seed, QSize size, const QString &caption)
{
    // The new image's pixels are not set yet; the gradient fill below covers the whole of it.
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The same seed gives the same hue each time, and neighbouring ids land 47 degrees apart: 201
    // gives 9447 % 360 = 87, and 202 gives 134.
    const int hue = (seed * 47) % 360;
    QLinearGradient g(0, 0, size.width() * 0.4, size.height());
    g.setColorAt(0, QColor::fromHsv(hue, 170, 210));
    // The second hue wraps as well, since fromHsv takes 0 to 359: a first hue of 340 goes with 20.
    g.setColorAt(1, QColor::fromHsv((hue + 40) % 360, 200, 40));
    p.fillRect(image.rect(), g);
    p.setPen(QColor(255, 255, 255, 40));
    // Slanted lines from the bottom edge up to the right. Starting a full height left of the image
    // lets them reach the upper left corner too.
    for (int i = -size.height(); i < size.width(); i += 28)
        p.drawLine(i, size.height(), i + size.height(), 0);
    QFont font;
    font.setBold(true);
    // The lettering grows with the width: 27 pixels on a 300 wide poster, 116 on a 1280 wide
    // picture, and never below 14.
    font.setPixelSize(qMax(14, size.width() / 11));
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(image.rect().adjusted(12, 12, -12, -24), Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap,
        caption);
    // Painting has to be finished before the image is encoded.
    p.end();
    return jpeg(image);
}

// What the handlers share: the site's address and the pictures painted so far. Pictures are added
// and never dropped.
struct Catalogue {
    QString origin;
    std::map<QString, QByteArray> images; // path -> bytes

    // Returns the full address of a picture and paints it if its path is new. For a path already
    // there, the seed, size and caption are ignored, so the first caller decides how it looks.
    QString image(const QString &name, int seed, QSize size, const QString &caption)
    {
        const QString path = kImages + name;
        if (images.find(path) == images.end())
            images[path] = paint(seed, size, caption);
        return origin + path;
    }
};

// The title as the rows, search results and filmographies carry it. Building one also makes sure
// that its poster is painted, and route setup relies on that.
Json card(Catalogue &c, const Title &t)
{
    const QString en = QString::fromUtf8(t.en);
    Json j = {
        { "post_id", t.id },
        { "title", std::string("دانلود ") + (t.series ? "سریال " : "فیلم ") + t.en },
        { "en_title", t.en },
        { "fa_title", t.fa },
        { "year", std::to_string(t.year) },
        { "imdb_rate", t.rating },
        { "thumbnail", c.image(QStringLiteral("%1.jpg").arg(t.id), t.id, { 300, 450 }, en).toStdString() },
        { "postType", t.series ? "series" : "movies" },
        { "dubled", t.dubbed ? "1" : "0" },
        { "badge", t.dubbed ? "دوبله فارسی" : "زیرنویس فارسی" },
    };
    if (t.series) {
        // Made up from the id so that it stays the same between answers: 202 gives season 1 + 2 =
        // 3 and part 3 + 4 = 7. Seasons run from 1 to 4, parts from 3 to 11.
        j["season"] = "فصل " + std::to_string(1 + t.id % 4);
        j["part"] = "قسمت " + std::to_string(3 + t.id % 9);
    }
    return j;
}

// A card with the extras for large display: a wide picture, genres and a plot.
Json slide(Catalogue &c, const Title &t)
{
    Json j = card(c, t);
    // A number here, while the card's "year" is text.
    j["release_year"] = t.year;
    // The 7 added to the seed gives the wide picture a different hue from the poster's.
    j["wallpaper"]
        = c.image(QStringLiteral("%1-wide.jpg").arg(t.id), t.id + 7, { 1280, 720 }, QString::fromUtf8(t.en))
              .toStdString();
    j["genres"] = { t.genre, t.country };
    // The quotation marks are sent as HTML entities, so a client shows them raw unless it decodes
    // them.
    j["plot"] = std::string("داستان ") + t.fa + " &laquo;نسخه نمایشی&raquo;";
    return j;
}

// Builds a row from ids, as plain cards or, with slide passed in, as slides. Each id must be one
// that findTitle knows, because its result is dereferenced unchecked.
Json cards(Catalogue &c, std::initializer_list<int> ids, Json (*map)(Catalogue &, const Title &) = card)
{
    Json list = Json::array();
    for (int id : ids)
        list.push_back(map(c, *findTitle(id)));
    return list;
}

// A title has to pass each filter that the query sets; an absent or empty parameter sets none, so
// an empty query matches everything.
bool matches(const Title &t, const QueryParams &q)
{
    // Looks in both names. Case is ignored for the English one; Persian script has none.
    const QString s = q.value(QStringLiteral("s")).trimmed();
    if (!s.isEmpty() && !QString::fromUtf8(t.en).contains(s, Qt::CaseInsensitive)
        && !QString::fromUtf8(t.fa).contains(s))
        return false;
    // Values other than "movies" and "series" don't narrow the result.
    const QString type = q.value(QStringLiteral("advtype"));
    if ((type == u"movies" && t.series) || (type == u"series" && !t.series))
        return false;
    // "0" is not a wish for undubbed titles: it filters nothing, the same as leaving it out.
    if (q.value(QStringLiteral("dubled")) == u"1" && !t.dubbed)
        return false;
    // Either genre will do, but the name must be the whole one. 207 is found under both of its
    // genres.
    const QString genre = q.value(QStringLiteral("advgenre"));
    if (!genre.isEmpty() && QString::fromUtf8(t.genre) != genre
        && (!t.genre2 || QString::fromUtf8(t.genre2) != genre))
        return false;
    const QString country = q.value(QStringLiteral("advcountry"));
    if (!country.isEmpty() && QString::fromUtf8(t.country) != country)
        return false;
    bool ok = false;
    const int minYear = q.value(QStringLiteral("min_release")).toInt(&ok);
    if (ok && t.year < minYear)
        return false;
    // Both ends of the range count: 2019 to 2019 keeps 201, 205, 210 and 234.
    const int maxYear = q.value(QStringLiteral("max_release")).toInt(&ok);
    if (ok && t.year > maxYear)
        return false;
    // The archive's IMDb menu ("7", "8", "9") and its range alike set a floor.
    const double imdbFloor = q.value(QStringLiteral("advimdbrate")).toDouble(&ok);
    if (ok && t.rating < imdbFloor)
        return false;
    // Applies on top of the floor above, so with both set the higher one decides. A floor of 8
    // keeps 204 at 8.0 and drops 201 at 7.8.
    const double minImdb = q.value(QStringLiteral("min_imdb")).toDouble(&ok);
    return !ok || t.rating >= minImdb;
}

// career is a comma-separated list without spaces. works only refers to its ids and doesn't own
// them: their array lives as long as kArtists, so an Artist should not be built from a temporary
// list and kept.
struct Artist {
    int termId;
    const char *en;
    const char *fa;
    const char *career;
    const char *gender;
    std::initializer_list<int> works;
};

const Artist kArtists[] = {
    // 501, 502 and the term-less Noor Faraji are the cast of the demo's title data.
    { 501, "Ada Brenn", "آدا برن", "actor", "female", { 201, 204 } },
    { 502, "Ravi Stone", "راوی استون", "actor", "male", { 201 } },
    { 511, "Noor Faraji", "نور فرجی", "actor,writer", "female", { 201, 206 } },
    { 601, "Christopher Nolan", "کریستوفر نولان", "director", "male", { 201, 203, 210 } },
    { 602, "Leonardo DiCaprio", "لئوناردو دی کاپریو", "actor", "male", { 201 } },
    { 603, "Bong Joon-ho", "بونگ جون هو", "director", "male", { 205 } },
    { 604, "Leila Hatami", "لیلا حاتمی", "actor", "female", { 206 } },
    { 605, "Asghar Farhadi", "اصغر فرهادی", "director", "male", { 206 } },
    { 606, "Hayao Miyazaki", "هایائو میازاکی", "director", "male", { 207 } },
    { 607, "Audrey Tautou", "اودری تاتو", "actor", "female", { 211 } },
    { 608, "Zendaya", "زندایا", "actor", "female", { 204 } },
    { 609, "Bryan Cranston", "برایان کرانستون", "actor", "male", { 232 } },
    { 610, "Son Ye-jin", "سون یه جین", "actor", "female", { 234 } },
};

} // namespace

// Builds a full title page from the table row. The season data is made up, and cast and related
// titles stay empty.
FakeSite::Json DemoCatalogue::titlePage(int postId)
{
    const Title *t = findTitle(postId);
    // An unknown id gives a JSON null, which the caller has to test for.
    if (!t)
        return nullptr;
    // Upload paths: the title data's answer puts them on the site's origin.
    const std::string images = kImages.toStdString() + std::to_string(t->id);
    // Some values differ in form from card's: postType is "movie" instead of "movies", and the
    // rating is text with one decimal, "7.8". No picture is painted here; the image route does
    // that when one is asked for.
    Json page = {
        { "post_id", t->id },
        { "postType", t->series ? "series" : "movie" },
        { "title", std::string("دانلود ") + (t->series ? "سریال " : "فیلم ") + t->en },
        { "en_title", t->en },
        { "fa_title", t->fa },
        { "release_year", std::to_string(t->year) },
        { "imdb_rate", QString::number(t->rating, 'f', 1).toStdString() },
        { "thumbnail", images + ".jpg" },
        { "wallpaper", images + "-wide.jpg" },
        { "genres", t->genre2 ? Json::array({ t->genre, t->genre2 }) : Json::array({ t->genre }) },
        { "countries", Json::array({ t->country }) },
        { "storyline_fa", std::string("داستان ") + t->fa + " در نسخه نمایشی." },
        { "actors", Json::array() },
        { "related", Json::array() },
        { "related_lists", Json::array() },
    };
    // Each series gets one season of six episodes; a film has no "seasons" key at all.
    if (t->series) {
        Json episodes = Json::array();
        for (int e = 1; e <= 6; ++e)
            episodes.push_back({ { "number", e }, { "title", "قسمت " + std::to_string(e) } });
        page["seasons"] = Json::array({ { { "season", 1 }, { "episodes", episodes } } });
    }
    return page;
}

QV_DEMO_ROUTES(catalogue)
{
    // Captured by value in the handlers that need it, so the pictures live as long as those
    // handlers.
    auto c = std::make_shared<Catalogue>();
    c->origin = ctx.origin;

    // Called for its side effect, the card itself is dropped: it paints the poster of each title
    // in the table. The short films are left out and get theirs when a search first lists them.
    for (const Title &t : kTitles)
        card(*c, t);

    // Home page: the site answers with its blocks inside "data".
    Json widgets = Json::array();
    // Goes through slide, so the wide pictures of these titles are painted at start as well.
    widgets.push_back({ { "type", "slider" }, { "data", cards(*c, { 201, 232, 205, 207, 233 }, slide) } });
    widgets.push_back({ { "type", "movies" }, { "title", "جدیدترین فیلم ها" }, { "source", "latestMovies" },
        { "data", cards(*c, { 204, 210, 205, 209, 203, 211, 206, 212 }) } });
    widgets.push_back({ { "type", "seriescarousel" }, { "title", "سریال های به روز شده" },
        { "source", "updatedSeries" }, { "data", cards(*c, { 202, 231, 232, 233, 234, 235, 237 }, slide) } });
    // The ids are just the dubbed films of kTitles, so the row and the search that s_params
    // describes show the same titles. Keep them in step when a title changes.
    widgets.push_back({ { "type", "movies" }, { "title", "فیلم های دوبله" }, { "source", "advancedsearch" },
        { "s_params", "/?advancedsearch=on&advtype=movies&dubled=1" },
        { "data", cards(*c, { 201, 204, 207, 208, 209 }) } });
    // Holds a series and two films. The query names a genre and no advtype, so the search finds
    // both kinds, the same three titles.
    widgets.push_back({ { "type", "series" }, { "title", "انیمه و انیمیشن" }, { "source", "advancedsearch" },
        { "s_params", "?advancedsearch=on&advgenre=انیمه" }, { "data", cards(*c, { 236, 207, 208 }) } });
    widgets.push_back({ { "type", "promo" }, { "title", "اشتراک ویژه" },
        { "text", "با خرید اشتراک، همه فیلم ها را بی وقفه ببینید." },
        { "link", (ctx.origin + QStringLiteral("/subscription")).toStdString() } });
    widgets.push_back({ { "type", "text" }, { "title", "درباره ما" } });
    // A fixed answer, put together once at start; nothing a client does later changes the home
    // page.
    ctx.site.json("GET", kRoute + QStringLiteral("homePage"),
        { { "data", { { "home_widgets", widgets }, { "promo", { { "enabled", "1" } } } } },
            { "branding", { { "name", "quor vanta" } } } });

    // Advanced search: the whole query arrives as the one "url" parameter.
    ctx.site.handle("GET", kRoute + QStringLiteral("advancedsearch"), [c](const Request &r) {
        QString url = r.queryValue(QStringLiteral("url"));
        // Without this the first key would be read with the question mark as part of its name.
        if (url.startsWith(u'?'))
            url.remove(0, 1);
        const QueryParams q = QueryParams::parse(url);
        // Pages count from 1; zero, negative or unreadable values become the first page.
        const int page = qMax(1, r.queryValue(QStringLiteral("paged"), QStringLiteral("1")).toInt());
        constexpr int kPerPage = 8;
        // A cast filter lists the works of the artist of that name (none for a stranger).
        const QString cast = q.value(QStringLiteral("advcast"));
        // Stays null both when no cast is asked for and when the name is unknown; the test on cast
        // in the loop below tells the two apart. The English name matches in any case, the Persian
        // one exactly.
        const Artist *artist = nullptr;
        for (const Artist &a : kArtists) {
            if (cast.compare(QString::fromUtf8(a.en), Qt::CaseInsensitive) == 0
                || cast == QString::fromUtf8(a.fa))
                artist = &a;
        }
        std::vector<const Title *> found;
        // The short films are searched only when their genre is named in full, and then they
        // replace the table instead of adding to it. The other filters still apply to them.
        const bool wantShorts = q.value(QStringLiteral("advgenre")) == QString::fromUtf8(kShortsGenre);
        for (const Title &t :
            wantShorts ? std::span<const Title>(shorts()) : std::span<const Title>(kTitles)) {
            if (!matches(t, q))
                continue;
            // With a cast name but no artist found, each title is skipped, so the answer has no
            // items and a total of 0.
            if (!cast.isEmpty()
                && (!artist
                    || std::find(artist->works.begin(), artist->works.end(), t.id) == artist->works.end()))
                continue;
            // Pointers are enough, since both sources are static and outlive the request.
            found.push_back(&t);
        }
        // The archive's orders that the demo's titles can tell apart: by rating (IMDb's and the
        // site's own are the same here) and by year, the highest first; the others keep the
        // listing's order.
        const QString order = q.value(QStringLiteral("advorderby"));
        // The stable sort keeps titles of equal rating in listing order, such as 203 before 205 at
        // 8.5 each, so a title doesn't move from page to page between requests.
        if (order == u"imdbRate" || order == u"quorvantaRate")
            std::stable_sort(
                found.begin(), found.end(), [](auto a, auto b) { return a->rating > b->rating; });
        else if (order == u"release")
            std::stable_sort(found.begin(), found.end(), [](auto a, auto b) { return a->year > b->year; });
        Json items = Json::array();
        // Page 2 covers indexes 8 to 15. With all 20 titles found, page 3 has the last four and
        // page 4 is empty; the 200 short films fill 25 pages.
        for (size_t i = size_t(page - 1) * kPerPage; i < found.size() && i < size_t(page) * kPerPage; ++i)
            items.push_back(card(*c, *found[i]));
        // The total counts all matches and not just this page, so a client can tell when the
        // listing ends.
        return Response::json({ { "success", true }, { "items", items }, { "total", found.size() } });
    });

    // Filter options.
    auto options = [](std::initializer_list<std::pair<const char *, const char *>> rows) {
        // A row with a link is a ready-made shortcut and keeps it; one with a null link gets its
        // own title as slug.
        Json list = Json::array();
        for (const auto &[title, link] : rows)
            list.push_back(link ? Json { { "title", title }, { "link", link } }
                                : Json { { "title", title }, { "slug", title } });
        return list;
    };
    // The genre and country slugs are the Persian names that kTitles uses, and matches compares
    // whole names, so a slug works directly as advgenre or advcountry.
    ctx.site.json("GET", kRoute + QStringLiteral("taxTv"),
        { { "cat",
              options({ { "تمام فیلم ها", "/movies/" }, { "تمام سریال ها", "/series/" },
                  { "انیمه", "?advancedsearch=on&advgenre=انیمه" },
                  { "فیلم های دوبله فارسی", "?advancedsearch=on&advtype=movies&dubled=1" },
                  { "سریال های دوبله فارسی", "?advancedsearch=on&advtype=series&dubled=1" },
                  { "فیلم های هندی", "?advancedsearch=on&advtype=movies&advcountry=هندوستان" },
                  { "سریال های کره ای", "?advancedsearch=on&advtype=series&advcountry=کره" } }) },
            { "movies_genre",
                options({ { "درام", nullptr }, { "کمدی", nullptr }, { "علمی تخیلی", nullptr },
                    { "انیمیشن", nullptr }, { "جنگی", nullptr }, { "مستند", nullptr } }) },
            { "series_genre",
                options({ { "درام", nullptr }, { "جنایی", nullptr }, { "انیمه", nullptr },
                    { "تاریخی", nullptr }, { "عاشقانه", nullptr } }) },
            { "countries",
                options({ { "آمریکا", nullptr }, { "ایران", nullptr }, { "کره", nullptr },
                    { "ژاپن", nullptr }, { "ترکیه", nullptr }, { "هندوستان", nullptr } }) },
            { "languages",
                options({ { "فارسی", nullptr }, { "انگلیسی", nullptr }, { "کره ای", nullptr } }) } });

    // Charts: 250 rows for the two top lists, 10 for the box office, 24 a page.
    auto chart = [c](const char *kind, int total) {
        // Makes one handler per chart. kind is kept as a bare pointer, so it must be a literal or
        // something else that lives on.
        return [c, kind, total](const Request &r) {
            const int page = qMax(1, r.queryValue(QStringLiteral("page"), QStringLiteral("1")).toInt());
            constexpr int kPerPage = 24;
            // Rounds up: 250 rows give 273 / 24 = 11 pages, and 10 rows give one.
            const int pages = (total + kPerPage - 1) / kPerPage;
            Json items = Json::array();
            const bool series = QByteArray(kind) == "series";
            // The titles of the wanted kind in table order. It must not be empty, because the rows
            // below take a remainder by its size.
            std::vector<const Title *> pool;
            for (const Title &t : kTitles) {
                if (t.series == series)
                    pool.push_back(&t);
            }
            // Ranks run on across pages: page 2 starts at 25, page 11 has 241 to 250, and a page
            // past the end has no rows.
            for (int rank = (page - 1) * kPerPage + 1; rank <= qMin(total, page * kPerPage); ++rank) {
                // The few titles repeat to fill the chart. There are 11 films, so rank 12 is the
                // first film, 201, again.
                const Title &t = *pool[size_t(rank - 1) % pool.size()];
                // The rank lowers rating and votes a little, so repeats of a title differ: 201
                // shows 7.8 at rank 1 and 7.7 at rank 100. Votes stay positive, with 520250 left
                // at rank 250. The poster address is written out directly, as the posters were
                // painted at start.
                Json row = { { "rank", rank }, { "post_id", t.id }, { "title", t.en },
                    { "poster", (c->origin + kImages + QStringLiteral("%1.jpg").arg(t.id)).toStdString() },
                    { "rating", QString::number(t.rating - rank * 0.001, 'f', 1).toStdString() },
                    { "votes", std::to_string(2500000 - rank * 7919) }, { "year", std::to_string(t.year) },
                    { "item_type", series ? "series" : "movie" } };
                // Series carry an episode count of 10 to 59, films a runtime of 95 to 154 minutes,
                // both as text.
                if (series)
                    row["episodes"] = std::to_string(10 + rank % 50) + " قسمت";
                else
                    row["runtime"] = std::to_string(95 + rank % 60);
                items.push_back(row);
            }
            return Response::json({ { "status", true },
                { "data", { { "items", items }, { "page", page }, { "total_pages", pages } } } });
        };
    };
    ctx.site.handle("GET", kRoute + QStringLiteral("top250movies"), chart("movies", 250));
    ctx.site.handle("GET", kRoute + QStringLiteral("top250series"), chart("series", 250));
    // The same films as the top list, cut off after ten rows, which makes a single page.
    ctx.site.handle("GET", kRoute + QStringLiteral("boxoffice"), chart("movies", 10));

    // Artists.
    for (const Artist &a : kArtists)
        c->image(
            QStringLiteral("artist-%1.jpg").arg(a.termId), a.termId, { 240, 320 }, QString::fromUtf8(a.en));
    // Lists the artists that pass all the filters given; an empty filter is skipped.
    ctx.site.handle("GET", kRoute + QStringLiteral("artistsApp"), [c](const Request &r) {
        const QString str = r.queryValue(QStringLiteral("str"));
        const QString career = r.queryValue(QStringLiteral("career"));
        const QString gender = r.queryValue(QStringLiteral("gender"));
        const int page = qMax(1, r.queryValue(QStringLiteral("paged"), QStringLiteral("1")).toInt());
        Json items = Json::array();
        for (const Artist &a : kArtists) {
            if (!str.isEmpty() && !QString::fromUtf8(a.en).contains(str, Qt::CaseInsensitive)
                && !QString::fromUtf8(a.fa).contains(str))
                continue;
            // Compares whole entries of the list: "actor" finds someone with "actor,writer", while
            // "act" finds nobody.
            if (!career.isEmpty() && !QString::fromUtf8(a.career).split(u',').contains(career))
                continue;
            if (!gender.isEmpty() && gender != QLatin1String(a.gender))
                continue;
            // All matches go on the first page, so later pages are empty, in line with total_pages
            // being 1. The id is sent twice, as text and as a number.
            if (page == 1)
                items.push_back({ { "id", std::to_string(a.termId) }, { "term_id", a.termId },
                    { "persian_name", a.fa }, { "english_name", a.en }, { "career", a.career },
                    { "image",
                        (c->origin + kImages + QStringLiteral("artist-%1.jpg").arg(a.termId))
                            .toStdString() } });
        }
        return Response::json({ { "status", true },
            { "data", { { "items", items }, { "page", page }, { "total_pages", 1 } } } });
    });
    ctx.site.handle("GET", QStringLiteral("/wp-json/zelvana/v1/artist"), [c](const Request &r) {
        const QString term = r.queryValue(QStringLiteral("term_id"));
        const QString name = r.queryValue(QStringLiteral("name"));
        for (const Artist &a : kArtists) {
            // Either the id or the full English name is enough, and the first artist that fits is
            // answered. An empty name is never compared.
            if (term != QString::number(a.termId)
                && (name.isEmpty() || name.compare(QString::fromUtf8(a.en), Qt::CaseInsensitive) != 0))
                continue;
            // A list here, where artistsApp sends the comma-separated text: "actor,writer" becomes
            // two entries.
            Json careers = Json::array();
            for (const QString &career : QString::fromUtf8(a.career).split(u','))
                careers.push_back(career.toStdString());
            // Uses the same cards as the search. The ids in works have to exist in kTitles, since
            // the lookup is not checked.
            Json works = Json::array();
            for (int id : a.works)
                works.push_back(card(*c, *findTitle(id)));
            return Response::json({ { "success", true },
                { "data",
                    { { "name", a.en }, { "persian_name", a.fa },
                        { "profile",
                            (c->origin + kImages + QStringLiteral("artist-%1.jpg").arg(a.termId))
                                .toStdString() },
                        { "biography", std::string("زندگی نامه ") + a.fa + " در نسخه نمایشی." },
                        { "birthday", "1970-07-30" }, { "birthday_jalali_text", "۸ مرداد ۱۳۴۹" },
                        { "birth_place", "London" }, { "gender", a.gender }, { "careers", careers },
                        { "filmography", works },
                        { "pagination", { { "page", 1 }, { "total_pages", 1 } } } } } });
        }
        // Reached when the loop found nobody, which includes a request with neither parameter.
        return Response::json({ { "success", false }, { "message", "هنرمند پیدا نشد" } }, 404);
    });

    ctx.site.json("GET", kRoute + QStringLiteral("faqs"),
        { { "data",
            { { "items",
                {
                    { { "title", "چطور اشتراک بخرم؟" },
                        { "content", "از صفحه حساب کاربری، بخش خرید اشتراک را باز کنید." } },
                    { { "title", "آیا می توانم فیلم ها را دانلود کنم؟" },
                        { "content", "بله، از زبانه دانلود هر عنوان." } },
                    { { "title", "زیرنویس ها از کجا می آیند؟" },
                        { "content", "زیرنویس فارسی هر عنوان روی سایت قرار دارد." } },
                } } } } });

    // Every image under the demo folder: the catalogue's own, and those the other areas' answers
    // name ("<id>.jpg", "<id>-wide.jpg", "<id>-logo.png"), painted on first request.
    ctx.site.handle("GET", kImages + QStringLiteral("*"), [c](const Request &r) {
        // Looks among the painted pictures before testing the name. The artist portraits depend on
        // this: "artist-501.jpg" doesn't fit the pattern below and is found only because it was
        // painted at start.
        auto it = c->images.find(r.path);
        if (it == c->images.end()) {
            const QString name = r.path.mid(kImages.size());
            static const QRegularExpression known(QStringLiteral("^(\\d+)(-wide|-logo)?\\.(jpg|png)$"));
            const QRegularExpressionMatch m = known.match(name);
            // Other names get a 404 and leave nothing behind in the map.
            if (!m.hasMatch())
                return Response::raw("not found", "text/plain", 404);
            const int id = m.captured(1).toInt();
            // A number that is no title still gets a picture, with "#101" as its caption for
            // 101.jpg, so other areas may use ids of their own.
            const Title *t = findTitle(id);
            const QString caption = t ? QString::fromUtf8(t->en) : QStringLiteral("#%1").arg(id);
            // Without a suffix the size is the poster's, the same as in card, so a poster looks
            // the same whichever of the two painted it.
            const QSize size = m.captured(2) == u"-wide" ? QSize(1280, 720)
                : m.captured(2) == u"-logo"              ? QSize(400, 160)
                                                         : QSize(300, 450);
            // Kept for the next request; emplace hands back the new entry, which the answer below
            // uses.
            it = c->images.emplace(r.path, paint(id, size, caption)).first;
        }
        // The type fits the .png names too, because paint encodes JPEG whatever the name says.
        return Response::raw(it->second, "image/jpeg");
    });
    // The title pages' cast photos ("<n>.jpg"), painted on first request too.
    ctx.site.handle("GET", QStringLiteral("/wp-content/uploads/cast/*"), [c](const Request &r) {
        // The number is needed for the seed, so names without one are turned away.
        static const QRegularExpression known(QStringLiteral("^/wp-content/uploads/cast/(\\d+)\\.jpg$"));
        const QRegularExpressionMatch m = known.match(r.path);
        if (!m.hasMatch())
            return Response::raw("not found", "text/plain", 404);
        auto it = c->images.find(r.path);
        // Shares the picture map, where the different folder keeps "1.jpg" here apart from a
        // poster of that name. The 90 added to the seed shifts the hue, and the empty caption
        // leaves the photo without lettering.
        if (it == c->images.end())
            it = c->images.emplace(r.path, paint(m.captured(1).toInt() + 90, { 240, 320 }, QString())).first;
        return Response::raw(it->second, "image/jpeg");
    });
}
