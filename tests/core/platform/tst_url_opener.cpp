// Every link handed to the system passes one check, whichever opener is installed.
#include "core/utils/web_link.h"
#include "fake_platform.h"

#include <QTemporaryDir>
#include <QTest>

// Each row is tried twice: as text against isWebLink, then as a QUrl through the installed opener.
class TestUrlOpener : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void links_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<bool>("web");
        QTest::newRow("https") << "https://cdn.example/a/v.mp4?t=1" << true;
        QTest::newRow("http with port, capitals") << "HTTP://Example.com:8080/x" << true;
        // A drive letter and its colon have the form of a scheme, so having some scheme is not
        // enough.
        QTest::newRow("drive path read as a scheme") << "C:/Users/Public/x.exe" << false;
        QTest::newRow("search-ms") << "search-ms:query=x&crumb=location:\\\\host\\share" << false;
        QTest::newRow("ms-settings") << "ms-settings:privacy" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("no host") << "https:///x" << false;
        QTest::newRow("relative") << "/wp-content/x.mp4" << false;
        // Text before the @ is not the host, though it can look like one; even an empty user part
        // is refused.
        QTest::newRow("user info") << "https://user:pw@example.com/x" << false;
        QTest::newRow("empty user info") << "https://@example.com/x" << false;
        QTest::newRow("line break") << "https://h/x\nfile:///etc/passwd" << false;
        QTest::newRow("carriage return") << "https://h/x\r" << false;
        QTest::newRow("tab") << "https://h/\tx" << false;
        // The break is refused in its encoded form too, where the text holds no control character.
        QTest::newRow("encoded line break") << "https://h/x%0Ay" << false;
        QTest::newRow("line separator") << QString("https://h/x") + QChar(0x2028) << false;
    }
    void links()
    {
        QFETCH(QString, link);
        QFETCH(bool, web);
        QCOMPARE(isWebLink(link), web);

        QTemporaryDir root;
        // In place before the opener is asked for, so accepted links end up in a list and no
        // browser opens.
        PlatformFakes fakes(root.path());
        const QUrl url(link);
        // A link the check refuses never reaches the system, whatever QUrl made of it.
        QCOMPARE(Platform::urlOpener().openUrl(url), web && isWebLink(url));
        // The return value alone would not show a refused link that was passed on anyway; the
        // recorded list does.
        QCOMPARE(fakes.opener.openedUrls.size(), web ? 1 : 0);
    }
};

QTEST_GUILESS_MAIN(TestUrlOpener)
#include "tst_url_opener.moc"
