#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace
{

// The real executable, as a user starts it, with the start-up diagnostics switched on.
class App
{
public:
    explicit App(const QString &capturePath = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVANTA_STARTUP_LOG"), QStringLiteral("1"));
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_home.path() + QStringLiteral("/data"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.path() + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), m_home.path() + QStringLiteral("/cache"));
        env.insert(QStringLiteral("TMPDIR"), m_home.path());
        if (!capturePath.isEmpty())
            env.insert(QStringLiteral("QUORVANTA_STARTUP_CAPTURE"), capturePath);
        m_process.setProcessEnvironment(env);
        m_process.setProgram(QStringLiteral(QV_APP_PATH));
        m_process.start();
        m_process.waitForStarted(10000);
    }
    ~App()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    // The "[startup] " lines written so far, without the prefix.
    QStringList lines()
    {
        m_out += m_process.readAllStandardOutput();
        QStringList found;
        for (const QByteArray &line : m_out.split('\n')) {
            if (line.startsWith("[startup] "))
                found.append(QString::fromUtf8(line.mid(10)));
        }
        return found;
    }
    bool sawLineStarting(const QString &prefix)
    {
        const QStringList all = lines();
        return std::any_of(all.begin(), all.end(), [&](const QString &l) { return l.startsWith(prefix); });
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }
    QString home() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    QProcess m_process;
    QByteArray m_out;
};

int rank(const QString &line)
{
    if (line.startsWith(QStringLiteral("bundled fonts loaded: ")) || line.startsWith(QStringLiteral("font ")))
        return 0;
    if (line.startsWith(QStringLiteral("home screenshot ")))
        return 2;
    if (line.startsWith(QStringLiteral("home ")))
        return 1;
    return -1;
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startupLinesInOrder()
    {
        App app;
        QTRY_VERIFY_WITH_TIMEOUT(app.sawLineStarting(QStringLiteral("home ")) || !app.running(), 60000);
        QVERIFY2(app.running(), qPrintable(app.errors()));
        const QStringList lines = app.lines();
        const QString all = lines.join(QLatin1Char('\n'));
        const auto firstIndex = [&lines](int wanted) {
            for (qsizetype i = 0; i < lines.size(); ++i)
                if (rank(lines.at(i)) == wanted)
                    return i;
            return qsizetype(-1);
        };
#ifdef QV_FONT_MANIFEST_COMPILED_IN
        // The fonts are registered from the compiled-in manifest before the root view exists; a
        // font line would mean that manifest did not load and the installed folder was used.
        QVERIFY2(firstIndex(0) < 0, qPrintable(all));
#else
        // Restored from the installed folder: the summary comes before the home page.
        const qsizetype summary
            = lines.indexOf(QRegularExpression(QStringLiteral("^bundled fonts loaded: ")));
        QVERIFY2(summary >= 0 && summary < firstIndex(1), qPrintable(all));
#endif
        QVERIFY2(firstIndex(1) >= 0, qPrintable(all));
        // Fonts before the home page, the home page before its picture; other lines may come between.
        int last = -1;
        for (const QString &line : lines) {
            const int r = rank(line);
            if (r < 0)
                continue;
            QVERIFY2(r >= last, qPrintable(all));
            last = std::max(last, r);
        }
        QVERIFY(!app.sawLineStarting(QStringLiteral("home screenshot"))); // no capture asked for
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
