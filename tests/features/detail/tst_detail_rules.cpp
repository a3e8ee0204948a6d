/*
 * Checks the title page's calculations and label choices with plain values, without a site or a
 * page. Where a test has a partner ending in _data, Qt Test runs it once per row of that table,
 * and the row's name shows up in a failure. The expected values are exact, so a changed threshold,
 * rounding or row order fails here first. newDetailRulesTest() hands the class to the shared
 * main().
 */
#include "core/config/app_texts.h"
#include "features/detail/detail_rules.h"

#include <QTest>

using namespace DetailRules;

class TestDetailRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void votes_data()
    {
        QTest::addColumn<bool>("voted");
        QTest::addColumn<int>("voteCount");
        QTest::addColumn<int>("satisfaction"); // -1: none
        QTest::addColumn<QString>("expected"); // likes dislikes satisfaction count, "-" for none
        // Likes are the rounded share of the votes and dislikes are the rest: 87% of 10 is 8.7, so
        // 9 and 1. In the next rows 8.5 goes up to 9 and 8.4 goes down to 8.
        QTest::newRow("87% of 10") << false << 10 << 87 << "9 1 87 10";
        QTest::newRow("half rounds up") << false << 10 << 85 << "9 1 85 10";
        QTest::newRow("below half rounds down") << false << 10 << 84 << "8 2 84 10";
        // Without a percentage the split is unknown, so the three figures are missing and not 0,
        // while the count still shows.
        QTest::newRow("no satisfaction") << false << 10 << -1 << "- - - 10";
        QTest::newRow("no votes") << false << 0 << 50 << "0 0 50 0";
        // Once the site has answered a vote, its four figures replace the page's own, including
        // the count: 7 and not 10.
        QTest::newRow("the site's answer wins") << true << 10 << 87 << "3 4 40 7";
    }
    void votes()
    {
        QFETCH(bool, voted);
        QFETCH(int, voteCount);
        QFETCH(int, satisfaction);
        QFETCH(QString, expected);
        std::optional<PostVoteResult> last;
        if (voted)
            last = PostVoteResult { 3, 4, 40, 7, std::nullopt };
        const VoteFigures f = voteFigures(
            last, voteCount, satisfaction < 0 ? std::nullopt : std::optional<int>(satisfaction));
        // Writes a missing figure as "-", so that it cannot pass for a real 0.
        const auto t
            = [](const std::optional<qint64> &v) { return v ? QString::number(*v) : QStringLiteral("-"); };
        QCOMPARE(
            QStringList({ t(f.likes), t(f.dislikes), t(f.satisfaction), QString::number(f.count) }).join(' '),
            expected);
    }

    void header_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<bool>("series");
        QTest::addColumn<QString>("people"); // d, w, c present
        QTest::addColumn<bool>("plot");
        QTest::addColumn<double>("height");
        // Below 1050 the height is 800 whatever the title holds. From 1050 on, the series rows fit
        // 554 plus 35 for each people row and 35 for a plot: three rows and a plot give 554 + 140
        // = 694, and one row and a plot give 554 + 70 = 624.
        QTest::newRow("1049 whatever") << 1049.0 << true << "dwc" << true << 800.0;
        QTest::newRow("film at 1050, nothing") << 1050.0 << false << "" << false << 670.0;
        QTest::newRow("series, three rows and plot") << 1050.0 << true << "dwc" << true << 694.0;
        QTest::newRow("series, three rows, no plot") << 1400.0 << true << "dwc" << false << 659.0;
        QTest::newRow("series, one row and plot") << 1400.0 << true << "c" << true << 624.0;
        QTest::newRow("blank director does not count") << 1400.0 << true << "Bwc" << true << 659.0;
    }
    void header()
    {
        QFETCH(double, width);
        QFETCH(bool, series);
        QFETCH(QString, people);
        QFETCH(bool, plot);
        QFETCH(double, height);
        MediaDetail d;
        if (people.contains('d'))
            d.extraMeta.director = QStringLiteral("D");
        // A director made of spaces is set but must add no height, so "Bwc" is as high as two rows
        // and a plot.
        if (people.contains('B'))
            d.extraMeta.director = QStringLiteral("  ");
        if (people.contains('w'))
            d.extraMeta.writer = QStringLiteral("W");
        if (people.contains('c'))
            d.item.country = QStringLiteral("C");
        // The missing plot is given as spaces, not as an empty text, so the rule has to look past
        // blanks here too.
        d.item.plot = plot ? QStringLiteral("story") : QStringLiteral("   ");
        QCOMPARE(headerHeight(width, d, series), height);
    }

    void poster_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("posterWidth");
        // The middle row fits 0.242 of the width: 1200 gives 290.4. At that share 900 would give
        // 217.8 and 1600 would give 387.2, which the limits turn into 220 and 330.
        QTest::newRow("clamped low") << 900.0 << 220.0;
        QTest::newRow("between") << 1200.0 << 290.4;
        QTest::newRow("clamped high") << 1600.0 << 330.0;
    }
    void poster()
    {
        QFETCH(double, width);
        QFETCH(double, posterWidth);
        const QSizeF s = posterSize(width);
        QCOMPARE(s.width(), posterWidth);
        // QCOMPARE allows doubles a small relative difference, so the product need not match to
        // the last bit.
        QCOMPARE(s.height(), posterWidth * 1.49);
    }

    void people()
    {
        // Latin and Arabic commas both separate names, and spaces around a name are dropped. The
        // empty pieces between C and D take no place, and the list stops after four names, so E is
        // left out.
        QCOMPARE(peopleNames(QStringLiteral("A, B،C,, ،D , E")), (QStringList { "A", "B", "C", "D" }));
        QVERIFY(peopleNames(QStringLiteral(" , ")).isEmpty());
    }

    void latest_data()
    {
        QTest::addColumn<int>("metaSeason");
        QTest::addColumn<int>("metaPart");
        QTest::addColumn<QString>("expected");
        // The title's own facts win even though season 2 is not in the list of seasons below.
        QTest::newRow("from the title's facts") << 2 << 5 << "2 5";
        // Part 0 is no episode, so the list decides: season 3, and in it the highest number, 9,
        // although 7 stands last.
        QTest::newRow("part 0 falls back") << 2 << 0 << "3 9";
        QTest::newRow("no facts") << 0 << 0 << "3 9";
    }
    void latest()
    {
        QFETCH(int, metaSeason);
        QFETCH(int, metaPart);
        QFETCH(QString, expected);
        DetailExtraMeta meta;
        // A season of 0 in the table means not set, while the part is set even when it is 0. That
        // keeps "part 0" apart from a missing part.
        if (metaSeason)
            meta.season = metaSeason;
        meta.part = metaPart;
        // Season 4 has no episodes; season 3 is the highest with some.
        const QList<Season> seasons { { 1, { { 1, {} }, { 2, {} } } },
            { 3, { { 4, {} }, { 9, {} }, { 7, {} } } }, { 4, {} } };
        const auto got = latestEpisode(meta, seasons);
        QVERIFY(got);
        QCOMPARE(QStringLiteral("%1 %2").arg(got->first).arg(got->second), expected);
        QVERIFY(!latestEpisode({}, { { 1, {} }, { 2, {} } })); // no episode anywhere: the episodes dialog
    }

    void downloadLabels_data()
    {
        QTest::addColumn<QString>("subtitleType");
        QTest::addColumn<QString>("label");
        QTest::newRow("empty") << "  "
                               << "";
        // Letter case does not matter, and hard is looked for before soft, so a text naming both
        // gets the hard label.
        QTest::newRow("hard wins over soft") << " Soft+HARD " << Texts::subtitleHard;
        QTest::newRow("Persian hard") << "هارد ساب" << Texts::subtitleHard;
        QTest::newRow("soft") << "SoftSub" << Texts::subtitleSoft;
        QTest::newRow("no_sub") << "no_sub" << Texts::subtitleNone;
        // A text that matches no known kind comes back as it was, with its spaces. Only the blank
        // text in the first row becomes empty.
        QTest::newRow("unknown kept untrimmed") << " Dual "
                                                << " Dual ";
    }
    void downloadLabels()
    {
        QFETCH(QString, subtitleType);
        QFETCH(QString, label);
        QCOMPARE(subtitleLabel(subtitleType), label);
    }

    void versionLabels()
    {
        DownloadLink film;
        // The colour is trimmed and compared without regard to case before it picks the label.
        film.color = QStringLiteral("  GREEN ");
        QCOMPARE(filmVersionLabel(film), Texts::versionDubbed);
        film.color = QStringLiteral("default");
        QCOMPARE(filmVersionLabel(film), Texts::versionOriginal);
        // A version text wins over the colour, which is still "default" here.
        film.version = QStringLiteral("BluRay");
        QCOMPARE(filmVersionLabel(film), QStringLiteral("BluRay"));
        DownloadQualityGroup group;
        // The encoder's name is recognised with other words after it. Another encoder, as below,
        // gets the label for an original and its name is not shown.
        group.encoder = QStringLiteral("QUORVANTA team");
        QCOMPARE(groupVersionLabel(group), Texts::versionOwnEncode);
        group.encoder = QStringLiteral("PSA");
        QCOMPARE(groupVersionLabel(group), Texts::versionOriginal);
        // 850 is the first width with four columns.
        QCOMPARE(episodeColumns(849), 2);
        QCOMPARE(episodeColumns(850), 4);
    }

    void moreInfoOrder()
    {
        MediaDetail d;
        d.item.country = QStringLiteral("Iran");
        d.item.year = 2019;
        d.item.genres = { QStringLiteral("Drama"), QStringLiteral("Crime") };
        d.item.imdbRating = 8;
        d.item.imdbVotes = QStringLiteral("1,200");
        // The year is taken out of the release text and wins over the item's own year, so the row
        // says 2018. Once the release is reset below, the row falls back to 2019.
        d.extraMeta.release = QStringLiteral("Released 2018-05-01");
        d.extraMeta.language = QStringLiteral(" Persian ");
        d.extraMeta.network = QStringLiteral("HBO");
        d.extraMeta.criticsRate = QStringLiteral("81");
        d.extraMeta.dubbingAgents = QStringLiteral("Glory");
        d.extraMeta.producer = QStringLiteral("P");
        // Four actors are given because the stars row stops at three.
        d.actors = { { QStringLiteral("A") }, { QStringLiteral("B") }, { QStringLiteral("C") },
            { QStringLiteral("D") } };
        QStringList got;
        // A row becomes "label=value", with ">key" added when it leads to an archive. One
        // comparison then covers the order, the texts and the links.
        for (const DetailInfoRow &r : moreInfoTableRows(d))
            got << r.label + '=' + r.value + (r.archiveKey ? '>' + *r.archiveKey : QString());
        // The order differs from the order in which the fields were set. The language loses its
        // outer spaces, and the rating 8 is written with one decimal.
        const QStringList expected {
            Texts::infoRowNetwork + "=HBO",
            Texts::infoRowProducer + "=P",
            Texts::infoRowCountry + "=Iran>country",
            Texts::infoRowReleaseYear + "=2018>release",
            Texts::infoRowGenre + "=Drama" + Texts::infoListSeparator + "Crime>genre",
            Texts::infoRowLanguage + "=Persian>language",
            Texts::infoRowImdb + "=8.0",
            Texts::infoRowVotes + "=1,200",
            Texts::infoRowStars + "=A" + Texts::infoListSeparator + "B" + Texts::infoListSeparator + "C",
            Texts::infoRowCriticsRate + "=81",
            Texts::infoRowDubbing + "=Glory",
        };
        QCOMPARE(got, expected);
        d.extraMeta.release.reset();
        // Index 3 is the release year, after network, producer and country. The fallback must
        // leave that order alone.
        QCOMPARE(moreInfoTableRows(d).at(3).value, QStringLiteral("2019"));
    }

    void archiveTitles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("label");
        QTest::newRow("genre") << "genre" << Texts::infoRowGenre;
        QTest::newRow("director") << "director" << Texts::archiveKindDirector;
        // A kind without a label of its own, such as "actor", gets the general one.
        QTest::newRow("other") << "actor" << Texts::archiveKindOther;
    }
    void archiveTitles()
    {
        QFETCH(QString, kind);
        QFETCH(QString, label);
        // The value is not trimmed: after the colon comes the separating space and then " X " with
        // its own spaces.
        QCOMPARE(archiveTitle(kind, QStringLiteral(" X ")),
            Texts::archiveTitlePrefix + label + QStringLiteral(":  X "));
    }
};

// main() knows this function and not the class, which stays private to its source file. The caller
// owns the returned object.
QObject *newDetailRulesTest()
{
    return new TestDetailRules;
}

#include "tst_detail_rules.moc"
