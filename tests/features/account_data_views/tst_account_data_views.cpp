/*
 * Runs the account pages of the QML interface in a real window against a demo server process and
 * checks both their data and where items land on screen. The fixture first links the built QML
 * module into a temporary directory, starts the server on a free local port and signs in once.
 * Each page test then calls open(), which builds a new engine and window around the shared
 * repository, waits for the page's state object to finish loading, inspects visible items by
 * object name and saves a picture. The sign-in and the server's data last for the whole run, while
 * the engine and window are replaced at each open().
 */
#include "build_tree_views.h"
#include "core/config/app_texts.h"
#include "core/platform/protected_store.h"
#include "core/repositories/repository_provider.h"
#include "core/repositories/zelvana_repository.h"
#include "features/account/account_lists_page_state.h"
#include "features/account/account_playset_page_state.h"
#include "features/account/account_profile_page_state.h"
#include "features/account/desktop_support_panel_state.h"
#include "qml_faults.h"
#include "view_geometry.h"
#include "view_items.h"
#include "window_frames.h"

#include "await_task.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

namespace
{

// The views module as the build wrote it out, minus the line that sends the engine to the
// executable's resources.
bool stageModule(const QTemporaryDir &dir)
{
    const QString mod = dir.filePath(QStringLiteral("QuorVanta"));
    const QString built = QStringLiteral(QV_QML_DIR "/QuorVanta");
    if (!QDir().mkpath(mod))
        return false;
    // Entries, whole subdirectories included, are linked rather than copied. qmldir is left out
    // because it is written anew below; opening a link to it for writing would truncate the built
    // file itself.
    for (const QString &entry : QDir(built).entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot))
        if (entry != u"qmldir" && !QFile::link(built + u'/' + entry, mod + u'/' + entry))
            return false;
    QFile in(built + QStringLiteral("/qmldir"));
    QFile out(mod + QStringLiteral("/qmldir"));
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly))
        return false;
    // Drops only lines that begin with "prefer ", which would make the engine load the module from
    // the path given there instead of from this directory.
    for (const QByteArray &line : in.readAll().split('\n'))
        if (!line.startsWith("prefer "))
            out.write(line + '\n');
    return true;
}

quint16 freePort()
{
    // Port 0 lets the system pick an unused port. The probe stops listening when it goes out of
    // scope on return, so the demo process can bind the number.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Depth-first search that returns the first match. A hidden item ends the search of its whole
// branch, so a non-null result is also proof that the item is visible, which the QTRY_VERIFY calls
// below rely on.
QQuickItem *findNamed(QQuickItem *from, const QString &name)
{
    if (!from || !from->isVisible())
        return nullptr;
    if (from->objectName() == name)
        return from;
    for (QQuickItem *child : from->childItems())
        if (QQuickItem *found = findNamed(child, name))
            return found;
    return nullptr;
}

} // namespace

// Each account page against the demo site, signed in with the demo account, kept as a picture.
class TestAccountDataViews : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QProcess m_demo;
    std::shared_ptr<AuthStorage> m_auth;
    std::unique_ptr<ZelvanaRepository> m_repo;
    std::unique_ptr<QQmlEngine> m_engine;
    // Declared after the engine so that it is destroyed before it: QML objects must not outlive
    // the engine that made them.
    std::unique_ptr<QObject> m_root;

    QQuickWindow *window() { return qobject_cast<QQuickWindow *>(m_root.get()); }

    // False (with the test failed) when the page did not open.
    bool open(const QString &route, const QString &title, bool embedded)
    {
        // The QVERIFY family leaves only the function it stands in, so a failure inside
        // openScene() would not stop the test that called it. Turning the recorded failure into a
        // bool lets the caller return early.
        openScene(route, title, embedded);
        return !QTest::currentTestFailed();
    }

    // Returns void because the test macros expand to a plain return.
    void openScene(const QString &route, const QString &title, bool embedded)
    {
        // The old window goes first, while its engine still exists; the next line destroys that
        // engine.
        m_root.reset();
        m_engine = std::make_unique<QQmlEngine>();
        prepareViewEngine(*m_engine, nullptr);
        // The path added last is searched first, so the staged module is found ahead of a copy on
        // a path the engine already has.
        m_engine->addImportPath(m_dir.path());
        RepositoryProvider::install(m_engine.get(), m_repo.get());
        QQmlComponent component(
            m_engine.get(), QUrl::fromLocalFile(QStringLiteral(QV_TEST_DATA_DIR "/account_scene.qml")));
        QTRY_VERIFY(!component.isLoading());
        // Printed before the check on m_root, which would otherwise report only a null pointer and
        // not the QML error behind it.
        if (component.isError())
            qWarning().noquote() << component.errorString();
        // Initial properties are set before the component completes, so the scene is built with
        // its route already known. The caller owns the created object, hence the unique_ptr.
        m_root.reset(component.createWithInitialProperties({ { QStringLiteral("route"), route },
            { QStringLiteral("pageTitle"), title }, { QStringLiteral("embedded"), embedded } }));
        if (!m_root)
            qWarning().noquote() << component.errorString();
        QVERIFY(m_root);
        window()->requestActivate();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    // The state of the page the route shows, when it is a State.
    template <typename State = QObject> State *pageState()
    {
        // Gives null both while there is no page and when the page's state is of another type, so
        // callers can poll it. m_root itself must be set, which open() returning true ensures.
        QObject *page = m_root->property("page").value<QObject *>();
        return page ? qobject_cast<State *>(page->property("state").value<QObject *>()) : nullptr;
    }

    void capture(const QString &name)
    {
        const QImage shot = settledPicture(window()); // spinners gone, images drawn
        QVERIFY(!shot.isNull());
        QVERIFY(QDir().mkpath(QStringLiteral(QV_ARTIFACTS_DIR)));
        QVERIFY(shot.save(QStringLiteral(QV_ARTIFACTS_DIR "/account_data_") + name + QStringLiteral(".png")));
    }

private Q_SLOTS:
    // Runs before each test function and each data row, but not before initTestCase(), which
    // therefore makes the same call itself.
    void init() { failOnQmlFaults(); }

    void initTestCase()
    {
        failOnQmlFaults();
        QVERIFY(prepareViews());
        QVERIFY(stageModule(m_dir));

        const quint16 port = freePort();
        m_demo.start(QStringLiteral(QV_DEMO_PATH), { QStringLiteral("--port"), QString::number(port) });
        QVERIFY(m_demo.waitForStarted(10000));
        // A started process may not be listening yet, so connections are tried, each for up to 200
        // ms, until one succeeds or about 15 s have passed.
        QTRY_VERIFY_WITH_TIMEOUT(([port] {
            QTcpSocket s;
            s.connectToHost(QStringLiteral("127.0.0.1"), port);
            return s.waitForConnected(200);
        }()),
            15000);
        // The client and the repository get the same AuthStorage, so both work on one sign-in.
        m_auth = std::make_shared<AuthStorage>(std::make_shared<MemoryProtectedStore>());
        auto api
            = std::make_shared<ApiClient>(m_auth, QStringLiteral("http://127.0.0.1:%1/wp-json").arg(port));
        m_repo = std::make_unique<ZelvanaRepository>(api, m_auth);
        const AuthResult signedIn
            = awaitTask(m_repo->login(QStringLiteral("demo"), QStringLiteral("demo1234")));
        // A failure here, as anywhere in initTestCase(), makes Qt Test skip the page tests.
        QVERIFY(signedIn.success);
    }

    void cleanupTestCase()
    {
        // The pages and their engine go before the server does, so no page is still open when its
        // connection ends.
        m_root.reset();
        m_engine.reset();
        m_demo.kill();
        // kill() does not wait. Without this the QProcess could be destroyed while its process is
        // still running.
        m_demo.waitForFinished(5000);
    }

    void rowPages_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("title");
        // Exact counts, tied to the demo account's data: adding a payment or request there means
        // changing them here.
        QTest::addColumn<int>("rows");
        QTest::addColumn<QByteArray>("state");
        QTest::newRow("transactions") << "/account/transactions" << QStringLiteral("سوابق پرداخت") << 2
                                      << QByteArray("AccountPaymentsPageState");
        QTest::newRow("requests") << "/account/requests" << QStringLiteral("درخواست\u200Cها") << 3
                                  << QByteArray("AccountRequestsPageState");
    }
    void rowPages()
    {
        QFETCH(QString, route);
        QFETCH(QString, title);
        QFETCH(int, rows);
        QFETCH(QByteArray, state);
        if (!open(route, title, true))
            return;
        // The state may not exist in the first rounds, so it is tested for null before its
        // property is read.
        QTRY_VERIFY(pageState() && !pageState()->property("loading").toBool());
        // Compared by class name, so one test body serves both pages without needing their state
        // types.
        QCOMPARE(QByteArray(pageState()->metaObject()->className()), state);
        QCOMPARE(pageState()->property("rows").toList().size(), rows);
        // The state can hold its rows before the view has created items for them, so the first
        // visible row is waited for separately.
        QTRY_VERIFY(findNamed(window()->contentItem(), QStringLiteral("accountRow")));
        // The last part of the route names the picture: "/account/transactions" gives
        // account_data_transactions.png.
        capture(QString(route).section(u'/', -1));
    }

    void profilePage()
    {
        if (!open(QStringLiteral("/account/edit"), QStringLiteral("ویرایش اطلاعات"), true))
            return;
        AccountProfilePageState *profile = nullptr;
        // The assignment sits inside the polled expression, so the pointer is fetched again until
        // the page has a state of this type.
        QTRY_VERIFY((profile = pageState<AccountProfilePageState>()));
        QTRY_VERIFY(!profile->loading());
        QTRY_VERIFY(findNamed(window()->contentItem(), QStringLiteral("profileDisplayName")));
        // Compares the text on screen with the state's value, so a field that has lost its binding
        // fails even though the data loaded.
        QCOMPARE(findNamed(window()->contentItem(), QStringLiteral("profileDisplayName"))
                     ->property("text")
                     .toString(),
            profile->displayNameInput());
        capture(QStringLiteral("edit"));
    }

    void listsPage()
    {
        if (!open(QStringLiteral("/account/lists"), QStringLiteral("لیست\u200Cها"), true))
            return;
        AccountListsPageState *lists = nullptr;
        QTRY_VERIFY((lists = pageState<AccountListsPageState>()));
        QTRY_VERIFY(!lists->loading());
        QVERIFY(!lists->lists().isEmpty());
        // Tiles carry their list's id in the object name: id "7" would be looked up as
        // "listTile-7".
        const QString first = lists->lists().first().id;
        QQuickItem *tile = nullptr;
        QTRY_VERIFY((tile = findNamed(window()->contentItem(), QStringLiteral("listTile-") + first)));
        // Emits the signal directly instead of sending a mouse event, so the tile's position in
        // the window does not matter.
        QMetaObject::invokeMethod(tile, "clicked");
        QTRY_VERIFY(lists->hasSelectedList() && !lists->loadingDetail());
        QQuickItem *details = nullptr;
        QTRY_VERIFY((details = findNamed(window()->contentItem(), QStringLiteral("listDetails"))));
        // The list's actions sit at the end (left), the add button at the right.
        QQuickItem *actions = findNamed(details, QStringLiteral("listActions"));
        QQuickItem *add = findNamed(details, QStringLiteral("listAddWork"));
        QVERIFY(actions && add);
        const QRectF box = details->mapRectToScene(QRectF(0, 0, details->width(), details->height()));
        // Measures the buttons and not the item around them, which may be wider than its content.
        // All three rectangles are in scene coordinates so that they can be compared.
        const QRectF actionsAt = actions->mapRectToScene(actions->childrenRect());
        const QRectF addAt = add->mapRectToScene(QRectF(0, 0, add->width(), add->height()));
        // Both ends keep a margin of 20: in a box from 100 to 900, the actions start at 120 and
        // the add button ends at 880.
        QCOMPARE(actionsAt.left(), box.left() + 20);
        QCOMPARE(addAt.right(), box.right() - 20);
        QVERIFY(actionsAt.right() < addAt.left()); // one row, clear of the right edge
        // Each work reads from the right: its title (Latin ones too) at the right, its remove
        // button at the left.
        const QList<QQuickItem *> works = visibleItems(details, QStringLiteral("listWork"));
        // With no works the loop below would pass without checking anything.
        QVERIFY(!works.isEmpty());
        for (QQuickItem *work : works) {
            QQuickItem *title = findNamed(work, QStringLiteral("listWorkTitle"));
            QQuickItem *remove = findNamed(work, QStringLiteral("listRemoveWork"));
            QVERIFY(title && remove);
            const QString text = title->property("text").toString();
            // The title ends 14 from the right edge, give or take 1: in a row 400 wide, a right
            // edge from 385 to 387 passes.
            QVERIFY2(qAbs(shownRect(title, work).right() - (work->width() - 14)) <= 1, qPrintable(text));
            const QRectF removeAt
                = remove->mapRectToItem(work, QRectF(0, 0, remove->width(), remove->height()));
            QCOMPARE(removeAt.left(), 8.0);
        }
        capture(QStringLiteral("lists"));
    }

    void playsetPage()
    {
        // The one page here opened with embedded set to false.
        if (!open(QStringLiteral("/account/playset"), QStringLiteral("تنظیمات پخش آنلاین"), false))
            return;
        AccountPlaysetPageState *playset = nullptr;
        QTRY_VERIFY((playset = pageState<AccountPlaysetPageState>()));
        QTRY_VERIFY(!playset->loading() && playset->hasPlayset());
        QTRY_VERIFY(findNamed(window()->contentItem(), QStringLiteral("playset-1")));
        capture(QStringLiteral("playset"));
    }

    void supportPanel()
    {
        // Beside the demo's Persian tickets, one with a long Latin subject and a message shorter
        // than its date.
        const QString subject = QStringLiteral("Audio drops out ").repeated(8).trimmed();
        // Created before the page opens, so that the panel's first load already includes it. A
        // result that tests as false means success here.
        QVERIFY(!awaitTask(
            m_repo->createSupportTicket(QStringLiteral("Hi"), subject, QStringLiteral("technical"))));
        if (!open(QStringLiteral("/account/support"), QStringLiteral("تیکت\u200Cهای شما"), true))
            return;
        QQuickItem *panel = nullptr;
        QTRY_VERIFY((panel = findNamed(window()->contentItem(), QStringLiteral("supportPanel"))));
        // This state hangs on the panel item, not on the page, so pageState() is not used.
        auto *support = panel->property("state").value<DesktopSupportPanelState *>();
        QVERIFY(support);
        // Nothing is clicked: the panel has to select a ticket by itself and then load its
        // conversation.
        QTRY_VERIFY(!support->loading() && support->hasSelected() && !support->loadingConversation());
        QVERIFY(support->tickets().size() >= 2);
        // The header keeps its parts in reading order, right to left: the prefix, the Latin id,
        // then the date in Persian digits at the left.
        QQuickItem *number = findNamed(panel, QStringLiteral("ticketNumberLine"));
        QVERIFY(number);
        const QString line = number->property("text").toString();
        const QString id = DesktopSupportPanelState::displayId(support->selected()->id);
        const QString date = DesktopSupportPanelState::dateText(support->selected()->createdAt);
        QVERIFY(!id.isEmpty() && !date.isEmpty());
        // Lays the label's text out again in its own font, because the order of characters in the
        // string does not tell where mixed Persian and Latin parts appear on screen.
        QTextLayout layout(line, number->property("font").value<QFont>());
        QTextOption rightToLeft;
        rightToLeft.setTextDirection(Qt::RightToLeft);
        layout.setTextOption(rightToLeft);
        layout.beginLayout();
        QTextLine row = layout.createLine();
        // Wide enough to keep the text on the single line created; only positions relative to each
        // other are used.
        row.setLineWidth(4000);
        layout.endLayout();
        const auto xOf = [&](const QString &part) { return row.cursorToX(int(line.indexOf(part))); };
        // Above 0 rather than at least 0: this rejects a missing part (-1) and also one at the
        // very start, where the prefix belongs.
        QVERIFY(line.indexOf(id) > 0 && line.indexOf(date) > 0);
        // A larger x is further right. With the id at 3900, the date must start below 3890.
        QVERIFY2(xOf(id) > xOf(date) + 10, qPrintable(line));
        QVERIFY(xOf(Texts::ticketNumberPrefix.left(5)) > xOf(id));
        // The line, whose tooltip holds the full id, is as wide as its words, at the right.
        QQuickItem *header = number->parentItem();
        const QRectF numberAt
            = number->mapRectToItem(header, QRectF(0, 0, number->width(), number->height()));
        QVERIFY2(
            qAbs(numberAt.right() - header->width()) <= 1, qPrintable(QString::number(numberAt.right())));
        // An item stretched across the header would pass the check on its right edge, so its width
        // is held to that of the text, plus 1 for rounding.
        QVERIFY2(numberAt.width() <= number->property("contentWidth").toDouble() + 1,
            qPrintable(QString::number(numberAt.width())));
        // Every card's subject and its category line read from the card's right edge, the
        // category at the right of the id.
        for (const SupportTicket &ticket : support->tickets()) {
            QQuickItem *card = findNamed(panel, QStringLiteral("ticketCard-") + ticket.id);
            QVERIFY2(card, qPrintable(ticket.id));
            for (const QString &name :
                { QStringLiteral("ticketCardSubject"), QStringLiteral("ticketCardIdLine") }) {
                QQuickItem *text = findNamed(card, name);
                QVERIFY2(text, qPrintable(name));
                // On a card 300 wide the text must end at 286, off by less than 1.
                QVERIFY2(qAbs(card->width() - 14 - shownRect(text, card).right()) < 1,
                    qPrintable(name + u' ' + text->property("text").toString()));
            }
            const LaidOutLine idLine(findNamed(card, QStringLiteral("ticketCardIdLine")));
            const QString id = DesktopSupportPanelState::displayId(ticket.id);
            QVERIFY2(idLine.x(idLine.text().indexOf(DesktopSupportPanelState::categoryLabel(ticket.category)))
                    > idLine.x(idLine.text().indexOf(id)),
                qPrintable(idLine.text()));
        }
        // The new ticket is selected: its subject is cut so that it and both pills stay within
        // the conversation panel, and each bubble holds its whole date.
        QCOMPARE(support->selected()->subject, subject);
        QQuickItem *conversation = findNamed(panel, QStringLiteral("ticketConversation"));
        QVERIFY(conversation);
        for (const QString &name : { QStringLiteral("ticketSubjectHeading"),
                 QStringLiteral("ticketStatusPill"), QStringLiteral("ticketCategoryPill") }) {
            QQuickItem *item = findNamed(conversation, name);
            QVERIFY2(item, qPrintable(name));
            // Measured in the conversation's own coordinates, so 0 and its width are the panel's
            // edges.
            const QRectF at = shownRect(item, conversation);
            QVERIFY2(at.left() >= 0 && at.right() <= conversation->width(), qPrintable(name));
        }
        const QList<QQuickItem *> dates = visibleItems(conversation, QStringLiteral("ticketBubbleDate"));
        QVERIFY(!dates.isEmpty());
        for (QQuickItem *date : dates) {
            // The bubble is taken to be two levels above its date; another nesting in the QML
            // would make this measure the wrong item.
            QQuickItem *bubble = date->parentItem()->parentItem();
            const QRectF at = shownRect(date, bubble);
            QVERIFY2(at.left() >= 0 && at.right() <= bubble->width(),
                qPrintable(date->property("text").toString()));
        }
        // The reply box keeps what is typed at its right, a Latin reply too.
        support->setReplyText(QStringLiteral("keep me"));
        QQuickItem *reply = findNamed(panel, QStringLiteral("ticketReply"));
        QVERIFY(reply);
        auto *replyText = reply->property("textArea").value<QQuickItem *>();
        QVERIFY(replyText);
        QTRY_COMPARE(replyText->property("text").toString(), QStringLiteral("keep me"));
        // The effective value is the alignment in use after mirroring. Latin text would by default
        // go to the left, so the sample reply would reveal a missing alignment.
        QCOMPARE(replyText->property("effectiveHorizontalAlignment").toInt(), int(Qt::AlignRight));
        capture(QStringLiteral("support"));
    }
};

// Supplies main(), which runs the private slots above. The .moc include is needed because the
// Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestAccountDataViews)
#include "tst_account_data_views.moc"
