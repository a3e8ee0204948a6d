#include "demo_session.h"

#include "core/config/app_texts.h"
#include "features/account/tv_account_screen_state.h"
#include "features/shell/tv_shell_state.h"

#include <QTest>

// The account tabs of the real shell against the demo site, with pictures kept as artefacts.
class TestAccountViews : public QObject
{
    Q_OBJECT

    DemoApp m_app;
    QQuickWindow *m_window = nullptr;
    TvShellState *m_shell = nullptr;

    QQuickItem *find(const QString &name) const { return m_app.find(name); }
    TvAccountScreenState *screen() const
    {
        QQuickItem *page = find(QStringLiteral("tvAccountScreen"));
        return page ? qvariant_cast<TvAccountScreenState *>(page->property("screen")) : nullptr;
    }
    void click(QQuickItem *item) { QVERIFY(m_app.click(item)); }
    void type(const QString &text)
    {
        for (QChar c : text)
            QTest::keyClick(m_window, c.toLatin1());
    }
    void openTab(const QString &key)
    {
        QVERIFY(m_app.openTab(key));
        QTRY_VERIFY(screen());
    }
    void keep(const QString &name) { QVERIFY(m_app.keep(name)); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_app.start());
        m_window = m_app.window;
        m_shell = m_app.shell;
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
