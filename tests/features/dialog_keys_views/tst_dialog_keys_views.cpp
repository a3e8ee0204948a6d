#include "demo_session.h"
#include "qml_faults.h"

#include "core/widgets/app_navigator.h"

#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <algorithm>

// Each dialog of the app opened by a click in the real shell: Escape or the Back key closes only
// it, the page under it stays, and the keys go back to the button that opened it.
class TestDialogKeysViews : public QObject
{
    Q_OBJECT

    DemoApp m_app;

    QQuickItem *find(const QString &name) const { return m_app.find(name); }
    QObject *openPopup() const
    {
        const auto all = m_app.window->findChildren<QObject *>();
        for (QObject *o : all)
            if (o->inherits("QQuickPopup") && o->property("opened").toBool())
                return o;
        return nullptr;
    }
    bool anyPopupVisible() const
    {
        const auto all = m_app.window->findChildren<QObject *>();
        return std::any_of(all.cbegin(), all.cend(),
            [](QObject *o) { return o->inherits("QQuickPopup") && o->property("visible").toBool(); });
    }
    // The page the row's dialog opens over: a series' title page, else the home tab.
    bool showPage(const QString &page)
    {
        if (page.isEmpty())
            return true;
        QQuickItem *under = m_app.shellPage();
        AppNavigator::instance()->openTitle(page);
        return QTest::qWaitFor(
            [&] {
                QQuickItem *top = m_app.topPage();
                QObject *state = top ? top->property("screenState").value<QObject *>() : nullptr;
                return top && top != under && find(QStringLiteral("wideDetail")) && state
                    && !state->property("loading").toBool();
            },
            20000);
    }

private Q_SLOTS:
    void init() { failOnQmlFaults(); }

    void initTestCase()
    {
        failOnQmlFaults();
        QVERIFY(m_app.start());
        m_app.window->resize(1600, 900);
        QTRY_COMPARE(m_app.window->width(), 1600);
        QTRY_VERIFY_WITH_TIMEOUT(m_app.topPage() != nullptr, 30000);
    }

    void backClosesOnlyTheDialog_data()
    {
        QTest::addColumn<QString>("page"); // a title to open first, or none
        QTest::addColumn<QString>("opener");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("keysToButton"); // the button takes the keys on a click
        QTest::addColumn<int>("key");
        const struct {
            const char *name, *page, *opener, *dialog;
            bool keysToButton;
        } dialogs[] = {
            { "episodes", "202", "showEpisodesAction", "episodesDialog", true },
            { "search", "", "headerSearch", "searchDialog", false },
            { "categories", "", "headerCategories", "categoriesMenu", false },
        };
        for (const auto &d : dialogs) {
            for (const auto &[keyName, key] :
                { std::pair { "escape", Qt::Key_Escape }, { "back", Qt::Key_Back } })
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 %2").arg(QLatin1String(d.name), QLatin1String(keyName))))
                    << QString::fromLatin1(d.page) << QString::fromLatin1(d.opener)
                    << QString::fromLatin1(d.dialog) << d.keysToButton << int(key);
        }
    }
    void backClosesOnlyTheDialog()
    {
        QFETCH(QString, page);
        QFETCH(QString, opener);
        QFETCH(QString, dialog);
        QFETCH(bool, keysToButton);
        QFETCH(int, key);
        QQuickItem *home = m_app.topPage();
        QVERIFY(showPage(page));
        const QPointer<QQuickItem> under = m_app.topPage();
        QQuickItem *rootStack = find(QStringLiteral("rootStack"));
        const int depth = rootStack->property("depth").toInt();

        const QPointer<QQuickItem> button = find(opener);
        QVERIFY(m_app.still(button));
        // A mouse-only button takes no keys: they go back to the item that had them.
        const QPointer<QQuickItem> keysBefore = m_app.window->activeFocusItem();
        QVERIFY(m_app.click(button));
        QTRY_VERIFY(openPopup());
        QCOMPARE(openPopup()->objectName(), dialog);

        QTest::keyClick(m_app.window, Qt::Key(key));
        QTRY_VERIFY(!anyPopupVisible());
        QTRY_VERIFY(m_app.topPage()); // a page on its way out would leave the stack busy
        QVERIFY2(under && m_app.topPage() == under, "the page under the dialog went with it");
        QCOMPARE(rootStack->property("depth").toInt(), depth);
        QTRY_COMPARE(m_app.window->activeFocusItem(), keysToButton ? button.data() : keysBefore.data());

        // The keys came back: the next one steps back from the page itself.
        if (under != home) {
            QTest::keyClick(m_app.window, Qt::Key(key));
            QTRY_COMPARE(m_app.topPage(), home);
        }
    }
};

QTEST_MAIN(TestDialogKeysViews)
#include "tst_dialog_keys_views.moc"
