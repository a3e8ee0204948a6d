/*
 * Checks the conversions around SearchFilters, all without a site: a filter set to a query path,
 * an archive chip or category link to a filter set, and server categories to the fixed archive
 * rows. A category link is either stored in a set, where it is read on building, or merged, which
 * also copies its values into the set's own fields. The path rows cover both ways, since the set's
 * own values win over the link's on building.
 */
#include "core/config/app_texts.h"
#include "core/models/search_filters.h"
#include "core/utils/format_error.h"

#include <QTest>

// Lets filter sets be columns of a test table; it has to stand before the first
// addColumn<SearchFilters>.
Q_DECLARE_METATYPE(SearchFilters)

class TestSearchFilters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Paths are compared as whole strings, so the order of the parameters is part of the contract:
    // the link's query first, then advancedsearch, the keyword, the sort, the text filters, the
    // ranges and the flags.
    void buildsPath_data()
    {
        QTest::addColumn<SearchFilters>("filters");
        QTest::addColumn<QString>("keyword");
        QTest::addColumn<QString>("expected");
        const SearchFilters none;
        QTest::newRow("default") << none << QString() << u"?advancedsearch=on&advorderby=new"_qs;
        QTest::newRow("keyword") << none << u"matrix"_qs << u"?advancedsearch=on&s=matrix&advorderby=new"_qs;
        QTest::newRow("sort rate") << SearchFilters { .advorderby = u"rate"_qs } << QString()
                                   << u"?advancedsearch=on&advorderby=rate"_qs;
        // The sort is the one text value that is written even when empty, as new; other empty
        // filters are skipped.
        QTest::newRow("empty sort is new") << SearchFilters { .advorderby = QString() } << QString()
                                           << u"?advancedsearch=on&advorderby=new"_qs;
        // A blank becomes a plus, and other characters become the percent codes of their UTF-8
        // bytes.
        QTest::newRow("persian keyword with blank")
            << none << u"مرد عنکبوتی"_qs
            << u"?advancedsearch=on&s=%D9%85%D8%B1%D8%AF+%D8%B9%D9%86%DA%A9%D8%A8%D9%88%D8%AA%DB%8C&advorderby=new"_qs;
        // The ampersand, plus, percent and equals signs are all encoded, so the typed advtype
        // stays part of s.
        QTest::newRow("keyword cannot split the query")
            << none << u"Tom & Jerry+1%&advtype=series"_qs
            << u"?advancedsearch=on&s=Tom+%26+Jerry%2B1%25%26advtype%3Dseries&advorderby=new"_qs;
        // Blanks at the ends are kept as plus signs; trimming is not done while building.
        QTest::newRow("keyword untrimmed")
            << none << u" x "_qs << u"?advancedsearch=on&s=+x+&advorderby=new"_qs;
        QTest::newRow("every text filter in order")
            << SearchFilters { .advimdbrate = u"8"_qs,
                   .advtype = u"series"_qs,
                   .advgenre = u"Drama"_qs,
                   .advcountry = u"Iran"_qs,
                   .advlanguage = u"Persian"_qs,
                   .advcast = u"A B"_qs,
                   .advdirector = u"C"_qs,
                   .advwriter = u"D"_qs }
            << QString()
            << u"?advancedsearch=on&advorderby=new&advimdbrate=8&advtype=series&advgenre=Drama&advcountry=Iran&advlanguage=Persian&advcast=A+B&advdirector=C&advwriter=D"_qs;
        QTest::newRow("empty text filters skipped") << SearchFilters { .advgenre = QString(),
            .advcountry = QString() } << QString() << u"?advancedsearch=on&advorderby=new"_qs;
        // Rating bounds keep at least one decimal, so 7 is written 7.0 while 8.25 stays. Set flags
        // are written as 1, and the flag's key is spelled dubled although the field is dubbed.
        QTest::newRow("ranges and flags")
            << SearchFilters { .minRelease = 1990,
                   .maxRelease = 2000,
                   .minImdb = 7,
                   .maxImdb = 8.25,
                   .dubbed = true,
                   .only4k = true }
            << QString()
            << u"?advancedsearch=on&advorderby=new&min_release=1990&max_release=2000&min_imdb=7.0&max_imdb=8.25&dubled=1&only4k=1"_qs;
        // The link already holds advancedsearch, advtype and dubled, so they keep their places and
        // are not written twice. Only the missing sort is added at the end.
        QTest::newRow("category link query first")
            << SearchFilters().mergeFromCategoryLink(u"?advancedsearch=on&advtype=movies&dubled=1"_qs)
            << QString() << u"?advancedsearch=on&advtype=movies&dubled=1&advorderby=new"_qs;
        // The type comes from the path /series/. Merging also takes over the link's sort, so
        // modified survives, in the first place given by the link's query.
        QTest::newRow("merged series path")
            << SearchFilters().mergeFromCategoryLink(u"/series/?advorderby=modified"_qs) << QString()
            << u"?advorderby=modified&advancedsearch=on&advtype=series"_qs;
        // Here the link is stored without merging, so the set's default sort new overwrites
        // modified, though in the link's position.
        QTest::newRow("own sort wins over link's")
            << SearchFilters { .categoryLink = u"/series/?advorderby=modified"_qs } << QString()
            << u"?advorderby=new&advancedsearch=on&advtype=series"_qs;
        // A type set by hand is not displaced by the one the path stands for.
        QTest::newRow("movies path, own type wins")
            << SearchFilters { .advtype = u"series"_qs, .categoryLink = u"/Movies"_qs } << QString()
            << u"?advancedsearch=on&advtype=series&advorderby=new"_qs;
        // A repeated key keeps its first position and its last value, so advgenre=last comes
        // first. A key without a value stays bare, with no equals sign added.
        QTest::newRow("link values decoded then encoded once")
            << SearchFilters { .categoryLink = u"?advgenre=%D9%85+x&flag&advgenre=last"_qs } << QString()
            << u"?advgenre=last&flag&advancedsearch=on&advorderby=new"_qs;
    }
    void buildsPath()
    {
        QFETCH(SearchFilters, filters);
        QFETCH(QString, keyword);
        QFETCH(QString, expected);
        QCOMPARE(filters.buildAdvancedSearchPath(keyword), expected);
    }

    // The bracket of the host is never closed, so the link cannot be parsed. Building a path from
    // it throws, while merging ignores it and does not even store it.
    void invalidCategoryLinkFails()
    {
        const SearchFilters f { .categoryLink = u"http://[::1"_qs };
        QVERIFY_THROWS_EXCEPTION(FormatError, f.buildAdvancedSearchPath());
        // Merging such a link changes nothing.
        QCOMPARE(SearchFilters { .advgenre = u"x"_qs }.mergeFromCategoryLink(u"http://[::1"_qs),
            SearchFilters { .advgenre = u"x"_qs });
    }

    // A chip fills the fields of its kind and leaves the others at their defaults. Input that
    // cannot be used gives a default set, not an error.
    void fromArchiveChip_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("value");
        QTest::addColumn<SearchFilters>("expected");
        // A single year becomes a range with equal ends, after the blanks around it are dropped.
        QTest::newRow("release year")
            << u"release"_qs << u" 2004 "_qs << SearchFilters { .minRelease = 2004, .maxRelease = 2004 };
        // The four-digit year is picked out of the text; the day number 12 is passed over.
        QTest::newRow("release inside date") << u"release"_qs << u"12 May 1999 (USA)"_qs
                                             << SearchFilters { .minRelease = 1999, .maxRelease = 1999 };
        QTest::newRow("release without year") << u"release"_qs << u"soon"_qs << SearchFilters();
        // Both the Arabic and the Latin comma separate languages. The first entry is used, without
        // the blanks around it.
        QTest::newRow("first language, arabic comma")
            << u"language"_qs << u"فارسی ، انگلیسی"_qs << SearchFilters { .advlanguage = u"فارسی"_qs };
        QTest::newRow("first language, comma")
            << u"language"_qs << u"English, French"_qs << SearchFilters { .advlanguage = u"English"_qs };
        QTest::newRow("actor") << u"actor"_qs << u" Ali "_qs << SearchFilters { .advcast = u"Ali"_qs };
        // Two kinds, actor and cast_list, lead to the same field.
        QTest::newRow("cast_list") << u"cast_list"_qs << u"Ali"_qs << SearchFilters { .advcast = u"Ali"_qs };
        QTest::newRow("director") << u"director"_qs << u"B"_qs << SearchFilters { .advdirector = u"B"_qs };
        QTest::newRow("writer") << u"writer"_qs << u"C"_qs << SearchFilters { .advwriter = u"C"_qs };
        QTest::newRow("genre") << u"genre"_qs << u"Drama"_qs << SearchFilters { .advgenre = u"Drama"_qs };
        QTest::newRow("country") << u"country"_qs << u"Iran"_qs << SearchFilters { .advcountry = u"Iran"_qs };
        QTest::newRow("unknown kind") << u"producer"_qs << u"D"_qs << SearchFilters();
        QTest::newRow("kinds are exact") << u"Genre"_qs << u"D"_qs << SearchFilters();
        // A blank value leaves the genre unset, not set to an empty text; the two differ in
        // comparisons.
        QTest::newRow("blank value") << u"genre"_qs << u"  "_qs << SearchFilters();
    }
    void fromArchiveChip()
    {
        QFETCH(QString, kind);
        QFETCH(QString, value);
        QFETCH(SearchFilters, expected);
        QCOMPARE(SearchFilters::fromArchiveChip(kind, value), expected);
    }

    // A link changes just what it states in readable form. The base holds values that the link
    // omits, empties or gives badly, to show which of them survive.
    void mergesCategoryLink()
    {
        const SearchFilters base {
            .advorderby = u"rate"_qs, .advgenre = u"g"_qs, .advcast = u"c"_qs, .minRelease = 1, .dubbed = true
        };
        const QString link = u"?advgenre=&advtype=movies&dubled=0&min_release=x&max_imdb=6.5&only4k=1"_qs;
        const SearchFilters m = base.mergeFromCategoryLink(link);
        // The link names no sort, so the base's is kept and not reset to new.
        QCOMPARE(m.advorderby, u"rate"_qs);
        QCOMPARE(m.advgenre, std::optional<QString>(QString())); // present though empty
        QCOMPARE(m.advtype, std::optional<QString>(u"movies"_qs));
        QCOMPARE(m.advcast, std::optional<QString>(u"c"_qs));
        // The x is not a number, so the year already set stays.
        QCOMPARE(m.minRelease, std::optional<int>(1));
        QCOMPARE(m.maxImdb, std::optional<double>(6.5));
        QVERIFY(m.dubbed); // "0" keeps the set's flag
        QVERIFY(m.only4k);
        // The link is stored as given, so building a path later starts from its query.
        QCOMPARE(m.categoryLink, std::optional<QString>(link));
        // In the other direction, a 1 switches on a flag that was off.
        QVERIFY(SearchFilters().mergeFromCategoryLink(u"?dubled=1"_qs).dubbed);
    }

    // The result follows the fixed rows, not the server's list: a server entry can only supply the
    // link of a row that it matches by title.
    void archiveCategories()
    {
        // With no server entries, the rows keep the title and link of the table.
        const QList<FilterOption> fallback = referenceArchiveCategories({});
        QCOMPARE(fallback.size(), 12);
        for (int i = 0; i < 12; ++i) {
            QCOMPARE(fallback[i].title, Texts::archiveCategoryRows[i][0]);
            QCOMPARE(fallback[i].link, Texts::archiveCategoryRows[i][2]);
        }
        QCOMPARE(fallback[0].link, u"?advancedsearch=on&advtype=movies"_qs);
        QCOMPARE(fallback[11].title, u"سریال های ترکی"_qs);

        const QList<FilterOption> server {
            { u"دانلود تمام فیلم های سایت"_qs, u"/movies/"_qs },
            { u"مستند های برتر"_qs, u"/doc/"_qs }, // row 5 has no marker
            { u"انیمه"_qs, u"/anime-first/"_qs },
            { u"انیمه ژاپنی"_qs, u"/anime-second/"_qs }, // the first match wins
            { u"سریال های کره ای"_qs, u"/kr-series/"_qs },
        };
        const QList<FilterOption> r = referenceArchiveCategories(server);
        // Server entries land at the index of their row: the last one, at 4 in the list, gives its
        // link to row 10. Rows 1 and 9 find no match and keep the table's link.
        QCOMPARE(r[0].link, u"/movies/"_qs);
        QCOMPARE(r[1].link, Texts::archiveCategoryRows[1][2]);
        QCOMPARE(r[3].link, u"/anime-first/"_qs);
        // A server entry for documentaries exists, but this row is not matched by title and keeps
        // its own link.
        QCOMPARE(r[4].link, Texts::archiveCategoryRows[4][2]);
        QCOMPARE(r[9].link, Texts::archiveCategoryRows[9][2]);
        QCOMPARE(r[10].link, u"/kr-series/"_qs);
    }
};

// Hands ownership to the caller, as the object is created without a parent.
QObject *newSearchFiltersTest()
{
    return new TestSearchFilters;
}

#include "tst_search_filters.moc"
