#include "build_tree_views.h"
#include "fake_site.h"
#include "features/player/tv_player_screen_state.h"
#include "manual_clock.h"
#include "view_items.h"

#include "core/api/api_client.h"
#include "core/api/auth_storage.h"
#include "core/models/media_item.h"
#include "core/models/search_filters.h"
#include "core/platform/protected_store.h"
#include "core/repositories/repository_provider.h"
#include "core/repositories/zelvana_repository.h"
#include "core/widgets/app_navigator.h"
#include "features/shell/tv_shell_state.h"

#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QTest>

namespace
{

QQuickItem *cardOf(QQuickItem *from, const QString &id)
{
    for (QQuickItem *card : visibleItems(from, QStringLiteral("posterCard"))) {
        if (card->property("item").value<MediaItem>().id == id)
            return card;
    }
    return nullptr;
}

} // namespace

// The real root view over a repository on the fake site: every page a home card leads to opens
// through the navigator, on the stack the intent names.
class TestNavigation : public QObject
{
    Q_OBJECT

    BuildTreeViews m_views { QStringLiteral(QV_BUILD_QML_DIR) };
    FakeSite m_site;
    std::unique_ptr<ZelvanaRepository> m_repository;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    TvShellState *m_shell = nullptr;

    QQuickItem *stack(const char *name) const
    {
        const auto found = visibleItems(m_window->contentItem(), QString::fromLatin1(name));
        return found.isEmpty() ? m_window->findChild<QQuickItem *>(QString::fromLatin1(name)) : found.first();
    }
    QQuickItem *top(const char *stackName) const
    {
        return stack(stackName)->property("currentItem").value<QQuickItem *>();
    }
    // The back key, then the end of the pop's transition.
    void back()
    {
        QTest::keyClick(m_window, Qt::Key_Escape);
        QTRY_VERIFY(!stack("shellStack")->property("busy").toBool()
            && !stack("rootStack")->property("busy").toBool());
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_site.json("GET", QStringLiteral("/wp-json/site/v1/route/homePage"),
            Json::parse(R"({"data": {"home_widgets": [
            {"type": "", "title": "Dubbed", "source": "advancedsearch",
             "s_params": "?advancedsearch=on&dubled=1&advtype=movies",
             "data": [{"id": 5, "title": "Heat"}, {"id": 6, "title": "Up"}]}
        ]}})"));
        auto auth = std::make_shared<AuthStorage>(std::make_shared<MemoryProtectedStore>());
        m_repository
            = std::make_unique<ZelvanaRepository>(std::make_shared<ApiClient>(auth, m_site.apiBase()), auth);
        m_engine = std::make_unique<QQmlApplicationEngine>();
        RepositoryProvider::install(m_engine.get(), m_repository.get());
        loadRootApp(*m_engine, m_views);
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(m_window);
        m_window->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_shell = qvariant_cast<TvShellState *>(stack("tvShell")->property("shell"));
        QVERIFY(m_shell);
        QTRY_VERIFY(cardOf(m_window->contentItem(), QStringLiteral("5")));
    }

    void cardOpensTitleOverHome()
    {
        QQuickItem *card = cardOf(m_window->contentItem(), QStringLiteral("6"));
        card->forceActiveFocus();
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_COMPARE(stack("shellStack")->property("depth").toInt(), 2);
        QQuickItem *page = top("shellStack");
        QCOMPARE(page->objectName(), "tvDetailScreen");
        QCOMPARE(page->property("postId").toString(), "6");
        QCOMPARE(m_shell->entries().last().kind, TvShellState::EntryKind::Route);
        QCOMPARE(stack("rootStack")->property("depth").toInt(), 1);

        back();
        QTRY_COMPARE(stack("shellStack")->property("depth").toInt(), 1);
        QCOMPARE(top("shellStack")->objectName(), "homeScreen");
    }

    // A related title on the compact page takes the place of the title it was opened from: the
    // depth stays, and Back goes where that title's Back went.
    void replaceKeepsThePlaceInTheStack()
    {
        AppNavigator::instance()->openTitle(QStringLiteral("6"));
        QTRY_COMPARE(stack("shellStack")->property("depth").toInt(), 2);
        QQuickItem *first = top("shellStack");
        QTRY_VERIFY(!stack("shellStack")->property("busy").toBool());
        AppNavigator::instance()->openTitle(QStringLiteral("5"), {}, true);
        QTRY_VERIFY(top("shellStack") != first && !stack("shellStack")->property("busy").toBool());
        QCOMPARE(stack("shellStack")->property("depth").toInt(), 2);
        QCOMPARE(top("shellStack")->property("postId").toString(), "5");
        QCOMPARE(m_shell->entries().size(), 2);
        QCOMPARE(m_shell->entries().last().page, QStringLiteral("title"));

        back();
        QTRY_COMPARE(stack("shellStack")->property("depth").toInt(), 1);
        QCOMPARE(top("shellStack")->objectName(), "homeScreen");
    }

    // An archive asked for with its back button (as a title's information links do) shows it.
    void archiveWithItsBackButton()
    {
        AppNavigator::instance()->openTitle(QStringLiteral("6"));
        QTRY_COMPARE(stack("shellStack")->property("depth").toInt(), 2);
        AppNavigator::instance()->openArchive(QStringLiteral("Genre"), {}, true);
        QTRY_COMPARE(stack("shellStack")->property("depth").toInt(), 3);
        QTRY_VERIFY(!stack("shellStack")->property("busy").toBool());
        QCOMPARE(top("shellStack")->property("showBack").toBool(), true);
        QTRY_VERIFY(!visibleItems(top("shellStack"), QStringLiteral("archiveBack")).isEmpty());
        back();
        back();
        QTRY_COMPARE(stack("shellStack")->property("depth").toInt(), 1);
    }

    // A closed page hands the memory it freed back to the system a moment after it went; an
    // open one does not.
    void closedPageReleasesItsMemory()
    {
        ManualClock clock;
        FreedMemoryRelease &release = AppNavigator::instance()->freedMemory();
        int released = 0;
        release.setRelease([&released] { ++released; });
        const auto restore
            = qScopeGuard([&release] { release.setRelease(&AppNavigator::releaseFreedMemory); });
        // The pages earlier cases closed may still be on their way out, and the release they
        // asked for waits on the real clock, where it comes whenever the machine gets to it: they
        // go now, and one note on this clock takes the place of theirs before the count starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        release.noteFreed();
        clock.advance(FreedMemoryRelease::kQuietMs);
        released = 0;
        AppNavigator::instance()->openTitle(QStringLiteral("6"));
        QTRY_VERIFY(stack("shellStack")->property("depth").toInt() == 2
            && !stack("shellStack")->property("busy").toBool());
        const QPointer<QQuickItem> page = top("shellStack");
        clock.advance(2 * FreedMemoryRelease::kQuietMs);
        QCOMPARE(released, 0);

        back();
        QTRY_VERIFY(page.isNull());
        clock.advance(FreedMemoryRelease::kQuietMs - 1);
        QCOMPARE(released, 0);
        clock.advance(1);
        QCOMPARE(released, 1);
    }

    void seeAllStacksArchive()
    {
        QQuickItem *seeAll = visibleItems(m_window->contentItem(), QStringLiteral("seeAll")).value(0);
        QVERIFY(seeAll);
        QTest::mouseClick(
            m_window, Qt::LeftButton, {}, seeAll->mapToScene(seeAll->boundingRect().center()).toPoint());
        QTRY_COMPARE(stack("shellStack")->property("depth").toInt(), 2);
        QQuickItem *page = top("shellStack");
        QCOMPARE(page->objectName(), "archiveScreen");
        QCOMPARE(page->property("title").toString(), "Dubbed");
        const SearchFilters filters = page->property("filters").value<SearchFilters>();
        QVERIFY(filters.dubbed);
        QCOMPARE(filters.advtype, std::optional<QString>(QStringLiteral("movies")));
        QCOMPARE(m_shell->entries().last().kind, TvShellState::EntryKind::Stacked);
        QVERIFY(m_shell->hasOverlays());

        back();
        QTRY_COMPARE(stack("shellStack")->property("depth").toInt(), 1);
        QVERIFY(!m_shell->hasOverlays());
    }

    void playerGoesOverTheShell()
    {
        QQuickItem *card = cardOf(m_window->contentItem(), QStringLiteral("5"));
        const QString id = card->property("item").value<MediaItem>().id;
        AppNavigator::instance()->openPlayer({ { QStringLiteral("postId"), id } });
        QTRY_COMPARE(stack("rootStack")->property("depth").toInt(), 2);
        QQuickItem *page = top("rootStack");
        // The player screen itself, given the intent's arguments as its properties.
        auto *player = page->property("state").value<TvPlayerScreenState *>();
        QVERIFY(player);
        QCOMPARE(page->property("postId").toString(), "5");
        QCOMPARE(player->property("postId").toString(), "5");
        QCOMPARE(stack("shellStack")->property("depth").toInt(), 1); // the shell's stack is untouched

        back();
        QTRY_COMPARE(stack("rootStack")->property("depth").toInt(), 1);
        QCOMPARE(top("rootStack")->objectName(), "tvShell");
    }
};

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
