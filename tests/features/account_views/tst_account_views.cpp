#include "build_tree_views.h"
#include "demo_session.h"

#include "core/config/app_texts.h"
#include "features/account/tv_account_screen_state.h"
#include "features/shell/tv_shell_state.h"

#include <QDir>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace {

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name && item->isVisible())
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

} // namespace

// The account tabs of the real shell against the demo site, with pictures kept as artefacts.
class TestAccountViews : public QObject
{
    Q_OBJECT

    DemoSession m_demo;
    BuildTreeViews m_views{QStringLiteral(QV_BUILD_QML_DIR)};
    std::unique_ptr<QQmlApplicationEngine> m_engine;
    QQuickWindow *m_window = nullptr;
    TvShellState *m_shell = nullptr;

    QQuickItem *find(const QString &name) const { return findItem(m_window->contentItem(), name); }
    TvAccountScreenState *screen() const
    {
        QQuickItem *page = find(QStringLiteral("tvAccountScreen"));
        return page ? qvariant_cast<TvAccountScreenState *>(page->property("screen")) : nullptr;
    }
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window, Qt::LeftButton, {}, centre.toPoint());
    }
    void type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
    }
    void openTab(const QString &key)
    {
        QTRY_VERIFY(!m_shell->navigating());
        QVERIFY(m_shell->navigateFromMenu(key));
        QTRY_VERIFY(screen());
    }
    void keep(const QString &name)
    {
        QTest::qWait(400); // fonts, spinners and transitions settle
        QDir().mkpath(QStringLiteral(QV_ARTIFACTS_DIR));
        const QImage shot = m_window->grabWindow();
        QVERIFY(!shot.isNull());
        QVERIFY(shot.save(QStringLiteral(QV_ARTIFACTS_DIR "/") + name));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_demo.start(QStringLiteral(QV_DEMO_PATH)));
        m_engine = std::make_unique<QQmlApplicationEngine>();
        RepositoryProvider::install(m_engine.get(), m_demo.repo.get());
        loadRootApp(*m_engine, m_views);
        QVERIFY(!m_engine->rootObjects().isEmpty());
        m_window = qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
        m_window->requestActivate();
        m_shell = qvariant_cast<TvShellState *>(find(QStringLiteral("tvShell"))->property("shell"));
        QVERIFY(m_shell);
        QTRY_VERIFY_WITH_TIMEOUT(!m_shell->restoringSession(), 15000);
    }

    void signInForm()
    {
        openTab(QStringLiteral("account"));
        QTRY_COMPARE(screen()->view(), TvAccountScreenState::FormView);
        QTRY_VERIFY(find(QStringLiteral("identifierField"))->hasActiveFocus());
        click(find(QStringLiteral("accountSubmit")));
        QTRY_COMPARE(screen()->message(), Texts::accountEnterCredentials);
        keep(QStringLiteral("account_form.png"));
    }

    void qrTab()
    {
        openTab(QStringLiteral("qr"));
        QTRY_VERIFY_WITH_TIMEOUT(screen()->hasQrSession(), 10000);
        QCOMPARE(screen()->view(), TvAccountScreenState::QrView);
        QVERIFY(find(QStringLiteral("qrCode")));
        keep(QStringLiteral("account_qr.png"));
    }

    void signInWithTheDemoAccount()
    {
        openTab(QStringLiteral("account"));
        QTRY_COMPARE(screen()->view(), TvAccountScreenState::FormView);
        QQuickItem *identifier = find(QStringLiteral("identifierField"));
        identifier->forceActiveFocus();
        type(QStringLiteral("demo"));
        find(QStringLiteral("passwordField"))->forceActiveFocus();
        type(QStringLiteral("demo1234"));
        QTest::keyClick(m_window, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(m_shell->loggedIn(), 10000);
        QTRY_COMPARE(screen()->view(), TvAccountScreenState::SignedInView);
        QTRY_VERIFY(find(QStringLiteral("accountName")));
        QVERIFY(!find(QStringLiteral("accountName"))->property("text").toString().isEmpty());
        keep(QStringLiteral("account_signed_in.png"));
    }
};

QTEST_MAIN(TestAccountViews)
#include "tst_account_views.moc"
