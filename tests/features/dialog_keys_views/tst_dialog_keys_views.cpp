#include "await_task.h"
#include "demo_session.h"
#include "qml_faults.h"

#include "core/models/search_filters.h"
#include "core/widgets/app_navigator.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <algorithm>

// Each dialog of the app opened by a click in the real shell: Escape, the Back key or Alt+Left
// closes only it, the page under it stays, and the keys go back to the button that opened it.
class TestDialogKeysViews : public QObject
{
    Q_OBJECT

    DemoApp m_app;

    QQuickItem *find(const QString &name) const { return m_app.find(name); }
    // Popups of the window, tool tips aside (a hovered button shows one). A page made by a
    // Loader or a Repeater is no object child of the item it shows in: its popups are found
    // through the items' own children.
    QList<QObject *> popups() const
    {
        QList<QObject *> out = m_app.window->findChildren<QObject *>();
        addPopupsUnder(m_app.window->contentItem(), out);
        out.removeIf([](QObject *o) { return !o->inherits("QQuickPopup") || o->inherits("QQuickToolTip"); });
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    static void addPopupsUnder(QQuickItem *item, QList<QObject *> &out)
    {
        out << item->findChildren<QObject *>(Qt::FindDirectChildrenOnly);
        for (QQuickItem *child : item->childItems())
            addPopupsUnder(child, out);
    }
    QObject *openPopup() const
    {
        const auto all = popups();
        const auto it = std::find_if(
            all.cbegin(), all.cend(), [](QObject *o) { return o->property("opened").toBool(); });
        return it == all.cend() ? nullptr : *it;
    }
    bool anyPopupVisible() const
    {
        const auto all = popups();
        return std::any_of(
            all.cbegin(), all.cend(), [](QObject *o) { return o->property("visible").toBool(); });
    }
    // The page the row's dialog opens over: a series' title page ("title"), an archive
    // ("archive"), a tab ("tab:key"), a tab of the account dashboard chosen by a click
    // ("account:key"), a tab signed out ("signedOut:key"), else the home tab.
    bool showPage(const QString &page)
    {
        if (page.isEmpty())
            return true;
        QQuickItem *under = m_app.shellPage();
        if (page.startsWith(QLatin1String("signedOut:"))) {
            awaitTask(m_app.demo.repo->logout());
            m_app.shell->setLoggedIn(false);
            return showPage(QStringLiteral("tab:") + page.mid(10));
        }
        if (page.startsWith(QLatin1String("account:"))) {
            const QString tab = QStringLiteral("dashboardTab-") + page.mid(8);
            if (!showPage(QStringLiteral("tab:account"))
                || !QTest::qWaitFor([&] { return m_app.still(find(tab)); }, 20000) || !m_app.click(find(tab)))
                return false;
            return QTest::qWaitFor(
                [&] { return find(QStringLiteral("dashboardPage-") + page.mid(8)) != nullptr; }, 20000);
        }
        if (page.startsWith(QLatin1String("tab:")))
            return m_app.openTab(page.mid(4))
                && QTest::qWaitFor([&] { return m_app.topPage() && m_app.topPage() != under; }, 20000);
        const bool title = page == QLatin1String("title");
        if (title)
            AppNavigator::instance()->openTitle(QStringLiteral("202"));
        else
            AppNavigator::instance()->openArchive(
                QStringLiteral("x"), QVariant::fromValue(SearchFilters {}), true);
        return QTest::qWaitFor(
            [&] {
                QQuickItem *top = m_app.topPage();
                if (!top || top == under)
                    return false;
                if (!title)
                    return find(QStringLiteral("archiveScreen")) != nullptr;
                QObject *state = top->property("screenState").value<QObject *>();
                return find(QStringLiteral("wideDetail")) && state && !state->property("loading").toBool();
            },
            20000);
    }

    void signIn()
    {
        QVERIFY(
            awaitTask(m_app.demo.repo->login(QStringLiteral("demo"), QStringLiteral("demo1234"))).success);
        m_app.shell->setLoggedIn(true);
    }

private Q_SLOTS:
    void init() { failOnQmlFaults(); }
    // A failed row leaves no dialog or page behind for the next one.
    void cleanup()
    {
        for (QObject *p : popups())
            QMetaObject::invokeMethod(p, "close");
        const auto atHome = [this] {
            return m_app.topPage() && m_app.topPage()->objectName() == QLatin1String("homeScreen");
        };
        for (int i = 0; i < 3 && !atHome(); ++i) {
            QTest::keyClick(m_app.window, Qt::Key_Escape);
            (void)QTest::qWaitFor(atHome, 3000);
        }
        if (!atHome())
            (void)m_app.openTab(QStringLiteral("home"));
        QTRY_VERIFY(atHome());
        if (!m_app.shell->loggedIn())
            signIn();
    }

    void initTestCase()
    {
        failOnQmlFaults();
        QVERIFY(m_app.start());
        // Signed in, with a film half watched: the history tab has a card to ask about.
        signIn();
        ZelvanaRepository &repo = *m_app.demo.repo;
        awaitTask(repo.saveProgress(QStringLiteral("201"), 0, 0, 3'000'000, 6'000'000, QString(), QString()));
        m_app.window->resize(1600, 900);
        QTRY_COMPARE(m_app.window->width(), 1600);
        QTRY_VERIFY_WITH_TIMEOUT(m_app.topPage() != nullptr, 30000);
    }

    void backClosesOnlyTheDialog_data()
    {
        QTest::addColumn<QString>("page"); // a title to open first, or none
        QTest::addColumn<QString>("opener"); // elements clicked in turn ("a>b"): the last opens it
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("keysToButton"); // the button takes the keys on a click
        QTest::addColumn<int>("key");
        const struct {
            const char *name, *page, *opener, *dialog;
            bool keysToButton;
        } dialogs[] = {
            { "episodes", "title", "showEpisodesAction", "episodesDialog", true },
            { "search", "", "headerSearch", "searchDialog", false },
            { "categories", "", "headerCategories", "categoriesMenu", false },
            { "archive sort", "archive", "archiveSortPill", "archiveSortMenu", true },
            { "archive imdb", "archive", "archiveImdbPill", "archiveImdbMenu", true },
            { "archive advanced", "archive", "archiveAdvanced", "archiveSheet", true },
            { "artists career", "tab:artists", "artistsCareer", "artistsSheet", true },
            { "downloads folder", "tab:downloads", "changeFolderButton", "folderDialog", true },
            { "history entry", "tab:history", "desktopHistoryCard", "historyChoiceDialog", true },
            { "purchase confirm", "tab:purchase", "planCard", "purchaseConfirmDialog", true },
            { "password reset", "signedOut:account", "accountForgot", "passwordResetDialog", true },
            { "new list", "account:lists", "listsCreate", "listCreateDialog", true },
            { "new request", "account:requests", "requestAddNew", "requestDialog", true },
            { "new ticket", "account:support", "ticketNew", "ticketDialog", true },
            { "edit list", "account:lists", "listTile-1>listEdit", "listEditDialog", true },
            { "delete list", "account:lists", "listTile-1>listDelete", "listDeleteDialog", true },
            { "add to list", "account:lists", "listTile-1>listAddWork", "listAddWorkDialog", true },
            { "remove from list", "account:lists", "listTile-1>listRemoveWork", "listRemoveWorkDialog",
                true },
        };
        for (const auto &d : dialogs) {
            for (const auto &[keyName, key] : { std::pair { "escape", QKeyCombination(Qt::Key_Escape) },
                     { "back", QKeyCombination(Qt::Key_Back) },
                     { "alt+left", Qt::AltModifier | Qt::Key_Left } }) {
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(d.name), QLatin1String(keyName))))
                    << QString::fromLatin1(d.page) << QString::fromLatin1(d.opener)
                    << QString::fromLatin1(d.dialog) << d.keysToButton << key.toCombined();
            }
        }
    }
    void backClosesOnlyTheDialog()
    {
        QFETCH(QString, page);
        QFETCH(QString, opener);
        QFETCH(QString, dialog);
        QFETCH(bool, keysToButton);
        QFETCH(int, key);
        const QPointer<QQuickItem> home = m_app.topPage();
        QVERIFY(showPage(page));
        const QPointer<QQuickItem> under = m_app.topPage();
        QQuickItem *rootStack = find(QStringLiteral("rootStack"));
        const int depth = rootStack->property("depth").toInt();

        QStringList steps = opener.split(u'>');
        const QString last = steps.takeLast();
        QVERIFY(m_app.clickInTurn(steps));
        QTRY_VERIFY_WITH_TIMEOUT(find(last), 20000);
        const QPointer<QQuickItem> button = find(last);
        QVERIFY(m_app.still(button));
        // A mouse-only button takes no keys: they go back to the item that had them.
        const QPointer<QQuickItem> keysBefore = m_app.window->activeFocusItem();
        QVERIFY(m_app.click(button));
        QTRY_VERIFY(openPopup());
        // The popup's name, else its card's (a dialog made from a component names its card).
        const QObject *content = openPopup()->property("contentItem").value<QObject *>();
        QCOMPARE(openPopup()->objectName().isEmpty() && content ? content->objectName()
                                                                : openPopup()->objectName(),
            dialog);

        const auto press = QKeyCombination::fromCombined(key);
        QTest::keyClick(m_app.window, press.key(), press.keyboardModifiers());
        QTRY_VERIFY(!anyPopupVisible());
        QTRY_VERIFY(m_app.topPage()); // a page on its way out would leave the stack busy
        QVERIFY2(under && m_app.topPage() == under, "the page under the dialog went with it");
        QCOMPARE(rootStack->property("depth").toInt(), depth);
        QTRY_COMPARE(m_app.window->activeFocusItem(), keysToButton ? button.data() : keysBefore.data());

        // The keys came back: the next one steps back from the page itself.
        if (page.contains(u':')) { // a tab
            QVERIFY(m_app.openTab(QStringLiteral("home"))); // a home made anew
            QTRY_VERIFY(m_app.topPage() && m_app.topPage()->objectName() == QLatin1String("homeScreen"));
        } else if (!page.isEmpty()) {
            QTest::keyClick(m_app.window, press.key(), press.keyboardModifiers());
            QTRY_COMPARE(m_app.topPage(), home);
        }
    }

    // A dialog that asks for text opens with the keys in its first field: typing needs no click.
    void firstFieldTakesTheKeys_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("field");
        QTest::newRow("password reset") << "signedOut:account"
                                        << "accountForgot"
                                        << "resetEmail";
        QTest::newRow("new request") << "account:requests"
                                     << "requestAddNew"
                                     << "requestTitle";
        QTest::newRow("new ticket") << "account:support"
                                    << "ticketNew"
                                    << "ticketSubject";
        QTest::newRow("new list") << "account:lists"
                                  << "listsCreate"
                                  << "listNewTitle";
        QTest::newRow("edit list") << "account:lists"
                                   << "listTile-1>listEdit"
                                   << "listEditTitle";
        QTest::newRow("add to list") << "account:lists"
                                     << "listTile-1>listAddWork"
                                     << "listWorkId";
    }
    void firstFieldTakesTheKeys()
    {
        QFETCH(QString, page);
        QFETCH(QString, opener);
        QFETCH(QString, field);
        QVERIFY(showPage(page));
        QVERIFY(m_app.clickInTurn(opener.split(u'>')));
        QTRY_VERIFY(openPopup());
        QTRY_VERIFY(find(field) && find(field)->hasActiveFocus());
        QTest::keyClick(m_app.window, '7');
        QVERIFY(find(field)->property("text").toString().endsWith(u'7'));
    }
};

QTEST_MAIN(TestDialogKeysViews)
#include "tst_dialog_keys_views.moc"
