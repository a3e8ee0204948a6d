#include "await_task.h"
#include "core/config/app_texts.h"
#include "core/models/media_item.h"
#include "core/platform/preferences_store.h"
#include "core/services/download_manager_service.h"
#include "core/widgets/app_navigator.h"
#include "core/widgets/download_method_sheet/download_method_sheet.h"
#include "core/widgets/notice_host.h"
#include "demo_session.h"
#include "download_folders.h"
#include "features/detail/desktop_detail_view_state.h"
#include "features/detail/tv_detail_screen_state.h"
#include "view_geometry.h"
#include "view_items.h"

#include <QSet>
#include <QSignalSpy>
#include <QTest>

// The title page over the demo site: from the first featured title on home to its page, in the
// wide and the compact layout, the tabs of a series, a related title over the page, and back;
// signed in, a series' group download opens the download method sheet. Each view is kept as a
// picture.
class TestTitleCapture : public QObject
{
    Q_OBJECT

    DownloadFolders m_home; // the sheet's downloads land here
    DownloadManagerService m_downloads { std::make_shared<InMemoryPreferencesStore>() };
    DemoApp m_app;

    QQuickItem *find(const char *name) const { return m_app.find(QString::fromLatin1(name)); }
    QQuickItem *shellPage() const { return m_app.shellPage(); }
    QQuickItem *firstThumb() const
    {
        QQuickItem *strip = find("featured-thumbnails");
        QQuickItem *first = nullptr;
        if (strip)
            QMetaObject::invokeMethod(strip, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first), Q_ARG(int, 0));
        return first;
    }
    void resize(int w, int h)
    {
        m_app.window->resize(w, h);
        QTRY_COMPARE(m_app.window->width(), w);
    }
    // The title page of postId on top of the shell's stack, settled, with its layout shown.
    QQuickItem *openTitle(const QString &postId, const QString &layout, const QVariant &card = {})
    {
        QQuickItem *before = shellPage();
        QMetaObject::invokeMethod(AppNavigator::instance(), "openTitle", Q_ARG(QString, postId),
            Q_ARG(QVariant, card), Q_ARG(bool, false));
        if (!QTest::qWaitFor([&] { return m_app.topPage() && m_app.topPage() != before; }, 10000))
            return nullptr;
        QQuickItem *page = shellPage();
        if (!QTest::qWaitFor([&] { return DemoApp::find(page, layout) != nullptr; }, 20000))
            return nullptr;
        return page;
    }
    // Edges within a pixel.
    static bool near(double a, double b) { return qAbs(a - b) <= 1.0; }

private Q_SLOTS:
    void initTestCase()
    {
        DownloadManagerService::install(&m_downloads);
        QVERIFY(m_app.start());
        resize(1600, 900);
    }

    void featuredTitleOpensItsPage()
    {
        QQuickItem *home = shellPage();
        QVERIFY(home);
        QTRY_VERIFY_WITH_TIMEOUT(firstThumb() != nullptr, 30000);
        QQuickItem *thumb = firstThumb();
        const QString postId = thumb->objectName().mid(QStringLiteral("featured-thumb-").size());
        thumb->forceActiveFocus();
        QTRY_VERIFY(thumb->hasActiveFocus());
        QTest::keyClick(m_app.window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(shellPage() && shellPage()->objectName() == u"tvDetailScreen", 10000);
        QCOMPARE(shellPage()->property("postId").toString(), postId);
        QTRY_VERIFY_WITH_TIMEOUT(find("wideDetail") != nullptr, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(pictureLoaded(find("detailPoster")), 10000); // served by the demo site
        QVERIFY(m_app.keep(QStringLiteral("title_wide_film.png")));

        resize(800, 900);
        QTRY_VERIFY(find("compactDetail") != nullptr);
        QVERIFY(find("wideDetail") == nullptr);
        QTRY_VERIFY(find("compactPlay") && find("compactPlay")->hasActiveFocus());
        QVERIFY(m_app.keep(QStringLiteral("title_compact_film.png")));
        resize(1600, 900);
        QTRY_VERIFY(find("wideDetail") != nullptr);

        // Back returns to home with the thumbnail focused again.
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_COMPARE(shellPage(), home);
        QTRY_VERIFY(firstThumb() && firstThumb()->hasActiveFocus());
    }

    void seriesTabsAndRelatedTitle()
    {
        QMetaObject::invokeMethod(AppNavigator::instance(), "openTitle",
            Q_ARG(QString, QStringLiteral("202")), Q_ARG(QVariant, QVariant()));
        QTRY_VERIFY(shellPage() && shellPage()->property("postId").toString() == u"202");
        QQuickItem *series = shellPage();
        QTRY_VERIFY_WITH_TIMEOUT(DemoApp::find(series, QStringLiteral("wideDetail")) != nullptr, 20000);
        QVERIFY(m_app.keep(QStringLiteral("title_wide_series.png")));
        QQuickItem *flick = find("wideDetail");
        for (int tab = 0; tab < 5; ++tab) {
            QVERIFY(m_app.click(find(QByteArray("tab" + QByteArray::number(tab)).constData())));
            flick->setProperty("contentY", 520);
            QVERIFY(m_app.keep(QStringLiteral("title_series_tab%1.png").arg(tab)));
        }
        // A comment's date and time read from the right: the date at the right, the time left of it.
        QQuickItem *when = nullptr;
        QTRY_VERIFY((when = DemoApp::find(series, QStringLiteral("commentDateLine"))));
        const LaidOutLine row(when);
        const qsizetype gap = row.text().indexOf(QStringLiteral("  "));
        QVERIFY(gap > 0);
        QVERIFY2(row.x(gap - 1) > row.x(gap + 3), qPrintable(row.text()));
        // A related title opens over the film's page; Back returns to it.
        QMetaObject::invokeMethod(AppNavigator::instance(), "openTitle",
            Q_ARG(QString, QStringLiteral("201")), Q_ARG(QVariant, QVariant()));
        QTRY_VERIFY(shellPage() != series);
        QQuickItem *film = shellPage();
        QTRY_VERIFY_WITH_TIMEOUT(DemoApp::find(film, QStringLiteral("wideDetail")) != nullptr, 20000);
        QTRY_VERIFY(!series->isVisible()); // the push has settled
        QVERIFY(m_app.click(DemoApp::find(film, QStringLiteral("tab1"))));
        QTRY_VERIFY(DemoApp::find(film, QStringLiteral("relatedCard0")) != nullptr);
        DemoApp::find(film, QStringLiteral("wideDetail"))->setProperty("contentY", 520);
        QVERIFY(m_app.still(DemoApp::find(film, QStringLiteral("relatedCard0"))));
        const QString named = DemoApp::find(
            DemoApp::find(film, QStringLiteral("relatedCard0")), QStringLiteral("relatedCaption"))
                                  ->property("text")
                                  .toString();
        QVERIFY(m_app.click(DemoApp::find(film, QStringLiteral("relatedCard0"))));
        QTRY_VERIFY(shellPage() != film);
        QCOMPARE(shellPage()->objectName(), QStringLiteral("tvDetailScreen"));
        QCOMPARE(shellPage()->property("postId").toString(), QStringLiteral("203"));
        // The card bears the name of the title it opens.
        QQuickItem *opened = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((opened = DemoApp::find(shellPage(), QStringLiteral("detailTitle"))), 20000);
        QVERIFY2(opened->property("text").toString().startsWith(named),
            qPrintable(named + QStringLiteral(" opened ") + opened->property("text").toString()));
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_COMPARE(shellPage(), film);
    }

    // The window's width picks the layout: the page beside the rail is narrower than the window.
    void layoutFollowsTheWindowsWidth()
    {
        resize(899, 900);
        QQuickItem *page = openTitle(QStringLiteral("201"), QStringLiteral("compactDetail"));
        QVERIFY(page);
        QVERIFY(!DemoApp::find(page, QStringLiteral("wideDetail")));
        resize(900, 900);
        QTRY_VERIFY(DemoApp::find(page, QStringLiteral("wideDetail")));
        resize(899, 900);
        QTRY_VERIFY(DemoApp::find(page, QStringLiteral("compactDetail")));
        resize(1600, 900);
        QTRY_VERIFY(DemoApp::find(page, QStringLiteral("wideDetail")));
    }

    // The wide page in a right-to-left window: headings and texts at the right, values that
    // belong at the far end at the left, the tab body 16 px under the tab line.
    void widePageEdges()
    {
        resize(1600, 900);
        QQuickItem *page = openTitle(QStringLiteral("201"), QStringLiteral("wideDetail"));
        QVERIFY(page);
        auto *flick = qobject_cast<QQuickItem *>(DemoApp::find(page, QStringLiteral("wideDetail")));
        QQuickItem *content = flick->property("contentItem").value<QQuickItem *>();
        QQuickItem *tab0 = DemoApp::find(page, QStringLiteral("tab0"));
        QQuickItem *body = DemoApp::find(page, QStringLiteral("tabBody"));
        QVERIFY(tab0 && body);
        QTRY_VERIFY(body->height() > 0);
        QCOMPARE(shownRect(body, content).top() - shownRect(tab0, content).bottom(), 16.0);

        QVERIFY(m_app.click(DemoApp::find(page, QStringLiteral("tab2"))));
        QTRY_VERIFY(DemoApp::find(page, QStringLiteral("castHeading")));
        flick->setProperty("contentY", 520);
        QVERIFY(m_app.keep(QStringLiteral("title_film_more_info.png")));
        const QRectF bodyBox = shownRect(body, content);
        const QRectF cast = shownRect(DemoApp::find(page, QStringLiteral("castHeading")), content);
        QVERIFY2(near(cast.right(), bodyBox.right()),
            qPrintable(
                QStringLiteral("cast heading ends at %1 of %2").arg(cast.right()).arg(bodyBox.right())));
        QQuickItem *genres = DemoApp::find(page, QStringLiteral("genreLinks"));
        QVERIFY(genres);
        const QRectF links = shownRect(genres, content);
        QVERIFY2(near(links.left(), bodyBox.left() + 13),
            qPrintable(QStringLiteral("genre links start at %1").arg(links.left())));

        // Each related title's name ends at its card's right edge, a Latin name too.
        QVERIFY(m_app.click(DemoApp::find(page, QStringLiteral("tab1"))));
        QTRY_VERIFY(DemoApp::find(page, QStringLiteral("relatedCaption")));
        for (QQuickItem *caption : DemoApp::findAll(page, QStringLiteral("relatedCaption"))) {
            QQuickItem *card = caption->parentItem();
            const QRectF r = shownRect(caption, card);
            QVERIFY2(near(r.right(), card->width()),
                qPrintable(QStringLiteral("%1 ends at %2 of %3")
                               .arg(caption->property("text").toString())
                               .arg(r.right())
                               .arg(card->width())));
        }

        QVERIFY(m_app.click(DemoApp::find(page, QStringLiteral("tab3"))));
        QTRY_VERIFY(DemoApp::find(page, QStringLiteral("listAuthor")));
        const QList<QQuickItem *> authors = DemoApp::findAll(page, QStringLiteral("listAuthor"));
        const QList<QQuickItem *> icons = DemoApp::findAll(page, QStringLiteral("listAuthorIcon"));
        QCOMPARE(authors.size(), icons.size());
        for (int i = 0; i < authors.size(); ++i) {
            const double gap = shownRect(icons[i], content).left() - shownRect(authors[i], content).right();
            QVERIFY2(
                near(gap, 6), qPrintable(QStringLiteral("author %1 is %2 px from its icon").arg(i).arg(gap)));
        }

        QVERIFY(m_app.click(DemoApp::find(page, QStringLiteral("tab4"))));
        QTRY_VERIFY(DemoApp::find(page, QStringLiteral("commentsRule")));
        const QRectF header = shownRect(DemoApp::find(page, QStringLiteral("commentsHeader")), content);
        const QRectF rule = shownRect(DemoApp::find(page, QStringLiteral("commentsRule")), content);
        QVERIFY(near(rule.left(), header.left()));
        QVERIFY2(rule.width() > header.width() / 3, qPrintable(QString::number(rule.width())));

        // The comment box writes from its right edge, a Latin comment too.
        QQuickItem *box = DemoApp::find(page, QStringLiteral("commentBox"));
        QVERIFY(box);
        box->setProperty("text", QStringLiteral("Great film"));
        QRectF end;
        QMetaObject::invokeMethod(box, "positionToRectangle", Q_RETURN_ARG(QRectF, end),
            Q_ARG(int, int(QStringLiteral("Great film").size())));
        const double textEnd = box->width() - box->property("rightPadding").toDouble();
        QVERIFY2(qAbs(end.x() - textEnd) <= 3,
            qPrintable(QStringLiteral("the comment ends at %1 of %2").arg(end.x()).arg(textEnd)));
    }

    // A page built from the card alone: its note stands at the information column's right.
    void limitedNoteAtTheRight()
    {
        MediaItem card;
        card.id = QStringLiteral("9999");
        card.title = QStringLiteral("Lost Title");
        QQuickItem *page = openTitle(card.id, QStringLiteral("wideDetail"), QVariant::fromValue(card));
        QVERIFY(page);
        QQuickItem *note = DemoApp::find(page, QStringLiteral("detailLimitedNote"));
        QVERIFY(note);
        QQuickItem *info = DemoApp::find(page, QStringLiteral("detailInfo"));
        const QRectF n = shownRect(note, info);
        QVERIFY2(near(n.right(), info->width()),
            qPrintable(QStringLiteral("note ends at %1 of %2").arg(n.right()).arg(info->width())));
        QVERIFY(n.left() > info->width() / 3);
        QVERIFY(m_app.keep(QStringLiteral("title_limited.png")));
    }

    // A title the site does not know, opened without a card: the message over its retry button in
    // the middle of the page, the button taking the keys; a retry shows the loading view first.
    void unknownTitleShowsTheErrorWithARetry()
    {
        QQuickItem *page = openTitle(QStringLiteral("9999"), QStringLiteral("detailError"));
        QVERIFY(page);
        auto *state = qobject_cast<TvDetailScreenState *>(page->property("screenState").value<QObject *>());
        QVERIFY(state);
        QQuickItem *text = DemoApp::find(page, QStringLiteral("detailErrorText"));
        QQuickItem *retry = DemoApp::find(page, QStringLiteral("detailRetry"));
        QVERIFY(text && retry);
        QCOMPARE(text->property("text").toString(), Texts::detailLoadFailed);
        const QRectF message = shownRect(text, page);
        const QRectF button = retry->mapRectToItem(page, QRectF(0, 0, retry->width(), retry->height()));
        QVERIFY2(
            near(message.center().x(), page->width() / 2) && near(button.center().x(), page->width() / 2),
            qPrintable(QStringLiteral("%1 %2 of %3")
                           .arg(message.center().x())
                           .arg(button.center().x())
                           .arg(page->width())));
        QVERIFY(near(
            button.top() - text->mapRectToItem(page, QRectF(0, 0, text->width(), text->height())).bottom(),
            16));
        QTRY_VERIFY(retry->hasActiveFocus());
        QVERIFY(m_app.keep(QStringLiteral("title_error.png")));
        QVERIFY(m_app.still(retry));
        QVERIFY(m_app.click(retry));
        QVERIFY(state->loading() && state->error().isEmpty());
        QTRY_VERIFY(!state->loading());
        QCOMPARE(state->error(), Texts::detailLoadFailed);
        QTRY_VERIFY(retry->hasActiveFocus());
    }

    // The episodes dialog: the title at the right clear of the close button at the left; each
    // card's number box and badge at its left, its headings at its right.
    void episodesDialogEdges()
    {
        QQuickItem *page = openTitle(QStringLiteral("202"), QStringLiteral("wideDetail"));
        QVERIFY(page);
        auto *wide = DemoApp::find(page, QStringLiteral("wideDetail"))
                         ->property("viewState")
                         .value<DesktopDetailViewState *>();
        QVERIFY(wide);
        QMetaObject::invokeMethod(wide, "episodesRequested");
        QTRY_VERIFY(find("episodesTitle") && find("episodeNumberBox"));
        QVERIFY(m_app.keep(QStringLiteral("episodes_dialog.png")));
        QQuickItem *title = find("episodesTitle");
        QQuickItem *head = title->parentItem();
        const QRectF t = shownRect(title, head);
        const QRectF close = shownRect(find("episodesClose"), head);
        QVERIFY(near(t.right(), head->width()));
        QVERIFY(near(close.left(), 0));
        QVERIFY2(t.left() >= close.right(),
            qPrintable(QStringLiteral("title from %1, close to %2").arg(t.left()).arg(close.right())));
        for (const char *name :
            { "seasonsHeading", "episodesSeasonHeading", "episodesCountLine", "seasonBoxLabel" }) {
            QQuickItem *text = find(name);
            QVERIFY2(text, name);
            QVERIFY2(near(shownRect(text, text->parentItem()).right(), text->parentItem()->width()), name);
        }
        QQuickItem *box = find("episodeNumberBox");
        QQuickItem *inner = box->parentItem();
        QVERIFY(near(shownRect(box, inner).left(), 0));
        const QRectF headings = shownRect(DemoApp::find(inner, QStringLiteral("episodeCardHeadings")), inner);
        QVERIFY(near(headings.right(), inner->width()));
        QQuickItem *badge = DemoApp::find(inner, QStringLiteral("episodeReadyBadge"));
        QVERIFY(near(shownRect(badge, inner).left(), 0));
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_VERIFY(!find("episodesTitle"));
    }

    // The compact hero: title, rating and genres start at the column's right, beside the poster.
    void compactHeroEdges()
    {
        resize(800, 900);
        QQuickItem *page = openTitle(QStringLiteral("202"), QStringLiteral("compactDetail"));
        QVERIFY(page);
        QVERIFY(m_app.keep(QStringLiteral("title_compact_series.png")));
        QQuickItem *info = DemoApp::find(page, QStringLiteral("compactInfo"));
        QQuickItem *hero = info->parentItem();
        const QRectF column = shownRect(info, hero);
        QVERIFY(near(shownRect(DemoApp::find(page, QStringLiteral("compactPoster")), hero).left() - 18,
            column.right()));
        for (const char *name : { "compactTitle", "compactRating", "compactGenres" }) {
            const QRectF r = shownRect(DemoApp::find(page, QString::fromLatin1(name)), hero);
            QVERIFY2(near(r.right(), column.right()),
                qPrintable(
                    QStringLiteral("%1 ends at %2 of %3").arg(name).arg(r.right()).arg(column.right())));
        }
    }

    // The narrow episodes page: each row's icon at its right, the label beside it; at a window
    // 900 px wide the same page shows its two panes.
    void narrowEpisodesRows()
    {
        QQuickItem *page = shellPage();
        QVERIFY(m_app.click(DemoApp::find(page, QStringLiteral("compactEpisodes"))));
        QTRY_VERIFY(find("episodeRowIcon"));
        QVERIFY(m_app.keep(QStringLiteral("episodes_narrow.png")));
        const QList<QQuickItem *> icons = m_app.findAll(QStringLiteral("episodeRowIcon"));
        const QList<QQuickItem *> labels = m_app.findAll(QStringLiteral("episodeRowLabel"));
        QVERIFY(!icons.isEmpty());
        QCOMPARE(labels.size(), icons.size());
        for (int i = 0; i < icons.size(); ++i) {
            QQuickItem *row = icons[i]->parentItem();
            const QRectF icon = shownRect(icons[i], row);
            QVERIFY(near(icon.right(), row->width() - 14));
            const double gap = icon.left() - shownRect(labels[i], row).right();
            QVERIFY2(near(gap, 12),
                qPrintable(QStringLiteral("row %1: label %2 px from its icon").arg(i).arg(gap)));
        }
        // A chosen episode reaches the title page through the navigator: signed out, its
        // playback asks the sign-in question over the episodes page, which stays.
        QQuickItem *episode = icons.first();
        while (episode && episode->metaObject()->indexOfSignal("activated()") < 0)
            episode = episode->parentItem();
        QVERIFY(episode);
        QVERIFY(QMetaObject::invokeMethod(episode, "activated"));
        QTRY_VERIFY_WITH_TIMEOUT(find("playbackQuestionAccept"), 10000);
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_VERIFY(!find("playbackQuestionAccept"));
        QVERIFY(find("episodeRowIcon"));
        resize(900, 900);
        QTRY_VERIFY(find("episodesTitle"));
        resize(899, 900);
        QTRY_VERIFY(!find("episodesTitle") && find("episodeRowIcon"));
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_VERIFY(!find("episodeRowIcon"));
        resize(800, 900);
    }

    // A related title on the compact page takes the current page's place: Back then returns to
    // the page the first title was opened from.
    void compactRelatedTitleReplacesThePage()
    {
        QQuickItem *below = shellPage();
        QQuickItem *film = openTitle(QStringLiteral("201"), QStringLiteral("compactDetail"));
        QVERIFY(film);
        QQuickItem *stack = find("shellStack");
        const int depth = stack->property("depth").toInt();
        QQuickItem *strip = DemoApp::find(film, QStringLiteral("relatedStrip"));
        QVERIFY(strip);
        QQuickItem *first = nullptr;
        QTRY_VERIFY(
            QMetaObject::invokeMethod(strip, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, first), Q_ARG(int, 0))
            && first);
        // As the select key would: the strip lies below the window's fold.
        QVERIFY(QMetaObject::invokeMethod(first, "activated"));
        QTRY_VERIFY(m_app.topPage() && m_app.topPage() != film);
        QCOMPARE(shellPage()->property("postId").toString(), QStringLiteral("203"));
        QCOMPARE(stack->property("depth").toInt(), depth);
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_COMPARE(m_app.topPage(), below);
        resize(1600, 900);
    }

    void seriesGroupDownloadOpensTheMethodSheet()
    {
        const AuthResult signedIn
            = awaitTask(m_app.demo.repo->login(QStringLiteral("demo"), QStringLiteral("demo1234")), 10000);
        QVERIFY(signedIn.success);
        QQuickItem *before = shellPage();
        QMetaObject::invokeMethod(AppNavigator::instance(), "openTitle",
            Q_ARG(QString, QStringLiteral("202")), Q_ARG(QVariant, QVariant()));
        QTRY_VERIFY(shellPage() && shellPage()->property("postId").toString() == u"202");
        QQuickItem *series = shellPage();
        QTRY_VERIFY_WITH_TIMEOUT(DemoApp::find(series, QStringLiteral("wideDetail")) != nullptr, 20000);
        QTRY_VERIFY(!before->isVisible()); // the push has settled
        QQuickItem *flick = DemoApp::find(series, QStringLiteral("wideDetail"));
        auto *wide = flick->property("viewState").value<DesktopDetailViewState *>();
        QVERIFY(wide);
        QTRY_VERIFY(wide->screen()->detail() && wide->screen()->detail()->canDownload);
        QVERIFY(!wide->seasonDownloads().isEmpty());
        const QVariantMap season = wide->seasonDownloads().first().toMap();
        const QVariantMap group = season.value("groups").toList().first().toMap();
        flick->setProperty("contentY", 520);
        const QString seasonButton = "downloadSeason" + season.value("season").toString();
        QVERIFY(m_app.still(DemoApp::find(series, seasonButton))); // the page's own scroll has settled
        QVERIFY(m_app.click(DemoApp::find(series, seasonButton)));
        QTRY_VERIFY(DemoApp::find(series, QStringLiteral("downloadGroup0_0")));
        QVERIFY(m_app.still(DemoApp::find(series, QStringLiteral("downloadGroup0_0"))));
        QVERIFY(m_app.click(DemoApp::find(series, QStringLiteral("downloadGroup0_0"))));
        QTRY_VERIFY(DemoApp::find(series, QStringLiteral("downloadAll0_0")));
        QVERIFY(m_app.still(DemoApp::find(series, QStringLiteral("downloadAll0_0")))); // laid out
        // Right to left: the group's buttons from the right edge, "download all" first.
        QQuickItem *buttons = DemoApp::find(series, QStringLiteral("groupButtons0_0"));
        QVERIFY(buttons);
        const QRectF row = buttons->mapRectToItem(
            buttons->parentItem(), QRectF(0, 0, buttons->width(), buttons->height()));
        QCOMPARE(row.right(), buttons->parentItem()->width());
        QQuickItem *all = DemoApp::find(series, QStringLiteral("downloadAll0_0"));
        QCOMPARE(
            all->mapRectToItem(buttons, QRectF(0, 0, all->width(), all->height())).right(), buttons->width());
        QVERIFY(m_app.click(all));
        // The real sheet, over the page, with the group's quality.
        QTRY_VERIFY(find("methodCopy"));
        QCOMPARE(visibleItems(m_app.window->contentItem(), QStringLiteral("methodCopy")).size(), 1);
        QCOMPARE(find("sheetQuality")->property("text"), group.value("quality"));
        QVERIFY(m_app.keep(QStringLiteral("title_series_download_sheet.png")));
        QSignalSpy closed(DownloadMethodSheet::instance(), &DownloadMethodSheet::sheetClosed);
        QTest::keyClick(m_app.window, Qt::Key_Escape);
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(shellPage(), series);
    }

    // The sheet's button lies over an episode of the grid: the choice queues every episode of
    // the group once, and the episode below is not tapped (no second sheet, no extra task).
    void aChoiceOnTheSheetReachesNothingBelow()
    {
        QQuickItem *series = shellPage();
        QQuickItem *flick = DemoApp::find(series, QStringLiteral("wideDetail"));
        auto *wide = flick->property("viewState").value<DesktopDetailViewState *>();
        const QVariantMap group
            = wide->seasonDownloads().first().toMap().value("groups").toList().first().toMap();
        const int episodes = int(group.value("episodes").toList().size());
        QVERIFY(episodes >= 2);
        QVERIFY(m_app.click(DemoApp::find(series, QStringLiteral("downloadAll0_0"))));
        QTRY_VERIFY(find("methodBuiltIn"));
        QQuickItem *button = find("methodBuiltIn");
        QVERIFY(m_app.keep(QStringLiteral("title_series_sheet_opened.png"))); // once it has settled
        const QPointF target = button->mapToScene(QPointF(button->width() / 2, button->height() / 2));
        // Scrolls the page until an episode tile sits right under the button's centre.
        QQuickItem *under = nullptr;
        for (int i = 0; i < episodes && !under; ++i) {
            QQuickItem *tile = DemoApp::find(series, QStringLiteral("downloadEpisode0_0_%1").arg(i));
            const QRectF r = tile->mapRectToScene(QRectF(0, 0, tile->width(), tile->height()));
            if (r.left() <= target.x() && target.x() <= r.right()) {
                flick->setProperty(
                    "contentY", flick->property("contentY").toReal() + r.center().y() - target.y());
                under = tile;
            }
        }
        QVERIFY(under);
        QTRY_VERIFY(under->mapRectToScene(QRectF(0, 0, under->width(), under->height())).contains(target));
        QVERIFY(m_app.keep(QStringLiteral("title_series_sheet_over_grid.png")));

        QSignalSpy closed(DownloadMethodSheet::instance(), &DownloadMethodSheet::sheetClosed);
        NoticeHost::instance()->dismiss();
        QTest::mouseClick(m_app.window, Qt::LeftButton, {}, target.toPoint());
        QTRY_COMPARE(closed.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(
            NoticeHost::instance()->text(), QString::number(episodes) + Texts::queuedManySuffix, 10000);
        // A tap on the episode below would have opened its sheet before the last task was queued.
        QVERIFY(!find("methodBuiltIn"));
        QCOMPARE(closed.size(), 1);
        QCOMPARE(int(m_downloads.tasks().size()), episodes);
        QSet<int> seen;
        for (const DownloadTaskPtr &t : m_downloads.tasks())
            seen.insert(t->episode);
        QCOMPARE(int(seen.size()), episodes);
    }

    // Signed in: the pill of the user's vote shows the filled thumb, the other the outlined one.
    void voteShowsTheFilledThumb()
    {
        QQuickItem *page = openTitle(QStringLiteral("201"), QStringLiteral("wideDetail"));
        QVERIFY(page);
        QQuickItem *like = DemoApp::find(page, QStringLiteral("likePill"));
        QQuickItem *dislike = DemoApp::find(page, QStringLiteral("dislikePill"));
        QVERIFY(like && dislike);
        const QString outlined = like->property("iconAsset").toString();
        QVERIFY(m_app.click(like));
        QTRY_VERIFY(like->property("iconAsset").toString().endsWith(QLatin1String("_filled.svg")));
        QVERIFY(!dislike->property("iconAsset").toString().endsWith(QLatin1String("_filled.svg")));
        QVERIFY(m_app.keep(QStringLiteral("title_vote_like.png")));
        QVERIFY(m_app.click(like)); // taken back
        QTRY_COMPARE(like->property("iconAsset").toString(), outlined);
    }

    // The compact page scrolled down to its related titles: the arrows up to the hero bring the
    // focused poster or button back into sight.
    void compactHeroComesBackByKeys()
    {
        resize(800, 900);
        QQuickItem *page = openTitle(QStringLiteral("201"), QStringLiteral("compactDetail"));
        QVERIFY(page);
        QQuickItem *flick = DemoApp::find(page, QStringLiteral("compactDetail"));
        QQuickItem *strip = DemoApp::find(page, QStringLiteral("relatedStrip"));
        QVERIFY(flick && strip);
        QQuickItem *related = nullptr;
        QTRY_VERIFY(QMetaObject::invokeMethod(
                        strip, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, related), Q_ARG(int, 0))
            && related);
        related->forceActiveFocus(Qt::TabFocusReason);
        QTRY_VERIFY(flick->property("contentY").toDouble() > 100);
        const QSet<QString> hero { QStringLiteral("compactPoster"), QStringLiteral("compactPlay"),
            QStringLiteral("compactTrailer"), QStringLiteral("compactWatchlist") };
        QQuickItem *focused = nullptr;
        for (int i = 0; i < 6 && !focused; ++i) {
            QTest::keyClick(m_app.window, Qt::Key_Up);
            QQuickItem *now = m_app.window->activeFocusItem();
            if (now && hero.contains(now->objectName()))
                focused = now;
        }
        QVERIFY(focused);
        QTRY_VERIFY2(
            shownRect(focused, flick).top() >= 0 && shownRect(focused, flick).bottom() <= flick->height(),
            qPrintable(QStringLiteral("%1 at %2 of a view scrolled to %3")
                           .arg(focused->objectName())
                           .arg(shownRect(focused, flick).top())
                           .arg(flick->property("contentY").toDouble())));
    }
};

QTEST_MAIN(TestTitleCapture)
#include "tst_title_capture.moc"
