/*
 * Checks AppUpdatePrompt against a download that the test steers by hand. ScriptedDownload hands
 * itself to the prompt through a shared pointer that owns nothing, keeps the progress callback and
 * cancel token it receives, then suspends until finish() emits its signal. A test therefore
 * presses install(), reports progress, ends the download and looks at what the prompt shows or
 * opens. The failure flags choose which step throws.
 */
#include "core/config/app_texts.h"
#include "core/services/app_update_service.h"
#include "features/shell/app_update_prompt.h"

#include <QSignalSpy>
#include <QTest>

#include <QCoro/QCoroSignal>

#include <stdexcept>

namespace
{
// A download that reports and finishes when the test says so.
class ScriptedDownload : public QObject, public ShellData
{
    Q_OBJECT
public:
    int downloads = 0;
    QStringList opened;
    bool unsupported = false;
    bool downloadFails = false;
    bool openFails = false;
    // Kept from the latest downloadInstaller() call, so a test can report bytes at a chosen
    // moment, even after the prompt was closed.
    Progress progress;
    CancelToken token;

    // The download outlives the prompts of a test.
    std::shared_ptr<ShellData> installer() { return { std::shared_ptr<void>(), this }; }
    QCoro::Task<QString> downloadInstaller(QString, Progress p, CancelToken t) override
    {
        // Counted before the unsupported check, so a refused press shows up as one download too.
        ++downloads;
        // Thrown inside a coroutine, so the error is stored in the task and reaches whoever awaits
        // it, not the plain caller.
        if (unsupported)
            throw AppUpdateError(AppUpdateError::Kind::Unsupported, Texts::updateNotInstallable);
        progress = std::move(p);
        token = t;
        // Suspends here until finished() is emitted. The progress and token have to be stored
        // before this point, as the test uses them while the download hangs.
        co_await qCoro(this, &ScriptedDownload::finished);
        // Read after the wait, so a test may still set the flag between install() and finish().
        if (downloadFails)
            throw std::runtime_error("connection reset");
        co_return QStringLiteral("/tmp/quorvanta_update_1.exe");
    }
    QCoro::Task<> openInstaller(QString path) override
    {
        // Recorded before the possible failure: an attempt to open counts even when it throws.
        opened << path;
        if (openFails)
            throw std::runtime_error("no handler");
        // Besides ending the function, this makes it a coroutine; without it the throw above would
        // leave the call directly instead of through the task.
        co_return;
    }
    // A prompt asks neither.
    QCoro::Task<bool> sessionStored() override { co_return false; }
    QCoro::Task<std::optional<AppUpdateInfo>> updateOffer() override { co_return std::nullopt; }

    void finish() { Q_EMIT finished(); }
Q_SIGNALS:
    void finished();
};

AppUpdateInfo offer(double sizeMb, bool mandatory)
{
    return AppUpdateInfo { .versionName = QStringLiteral("2.4"),
        .downloadUrl = QStringLiteral("https://site/u.exe"),
        .fileSizeMb = sizeMb,
        .mandatory = mandatory };
}
} // namespace

class TestUpdatePrompt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void texts_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("mandatory");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        // The message for an offer without a usable size; the rows with a size append to it.
        const QString line = Texts::updateLineBefore + "2.4" + Texts::updateLineAfter;
        QTest::newRow("no size") << 0.0 << false << Texts::updateTitleOptional << line;
        // Zero and negative sizes both count as unknown and add no size part.
        QTest::newRow("negative size") << -3.0 << false << Texts::updateTitleOptional << line;
        QTest::newRow("rounded up") << 85.6 << true << Texts::updateTitleMandatory
                                    << line + Texts::updateSizeBefore + "86" + Texts::updateSizeAfter;
        // The edge of rounding: 0.5 has to become 1, where rounding half to even would print 0.
        QTest::newRow("half rounds up") << 0.5 << false << Texts::updateTitleOptional
                                        << line + Texts::updateSizeBefore + "1" + Texts::updateSizeAfter;
        QTest::newRow("rounded down") << 85.4 << false << Texts::updateTitleOptional
                                      << line + Texts::updateSizeBefore + "85" + Texts::updateSizeAfter;
    }

    void texts()
    {
        QFETCH(double, size);
        QFETCH(bool, mandatory);
        // Declared before the prompt, so it is destroyed after it; the prompt's pointer does not
        // keep it alive.
        ScriptedDownload dl;
        AppUpdatePrompt prompt(offer(size, mandatory), dl.installer());
        QTEST(prompt.title(), "title");
        QTEST(prompt.message(), "message");
        QCOMPARE(prompt.percentText(), "0" + Texts::percentSign);
    }

    void progressAndSecondPress()
    {
        ScriptedDownload dl;
        AppUpdatePrompt prompt(offer(10, false), dl.installer());
        prompt.install();
        QVERIFY(prompt.downloading());
        prompt.install(); // inert while downloading
        QCOMPARE(dl.downloads, 1);

        dl.progress(10, -1); // no total: the bar stays
        QCOMPARE(prompt.progress(), 0.0);
        QCOMPARE(prompt.percentText(), "0" + Texts::percentSign);
        // 1 of 3 is 0.333, shown as 33.
        dl.progress(1, 3);
        QCOMPARE(prompt.percentText(), "33" + Texts::percentSign);
        // A total of zero gives no ratio, so the last value of 33 stays instead of a division by
        // zero.
        dl.progress(100, 0);
        QCOMPARE(prompt.percentText(), "33" + Texts::percentSign);

        dl.finish();
        // The path returned by the download has to reach openInstaller() unchanged, and once. The
        // wait lets the suspended coroutines run on.
        QTRY_COMPARE(dl.opened, QStringList({ "/tmp/quorvanta_update_1.exe" }));
        QVERIFY(prompt.downloading()); // stays inert after the installer started
        QVERIFY(prompt.error().isEmpty());
        prompt.install();
        QCOMPARE(dl.downloads, 1);
    }

    void failureThenRetry_data()
    {
        QTest::addColumn<bool>("downloadFails");
        QTest::newRow("download fails") << true;
        QTest::newRow("opening fails") << false;
    }

    void failureThenRetry()
    {
        QFETCH(bool, downloadFails);
        ScriptedDownload dl;
        dl.downloadFails = downloadFails;
        // Exactly one of the two steps fails in each row, yet both must end in the same error
        // text.
        dl.openFails = !downloadFails;
        AppUpdatePrompt prompt(offer(10, false), dl.installer());
        prompt.install();
        // A quarter is done before the failure, and this 0.25 has to survive both the failure and
        // the retry.
        dl.progress(1, 4);
        dl.finish();
        QTRY_COMPARE(prompt.error(), Texts::updateInstallFailed);
        QVERIFY(!prompt.downloading());
        QCOMPARE(prompt.progress(), 0.25);

        // The second attempt must not fail again. It is left hanging, since what counts here is
        // the state right after the press: old error gone, download running.
        dl.downloadFails = dl.openFails = false;
        prompt.install();
        QVERIFY(prompt.error().isEmpty());
        QVERIFY(prompt.downloading());
        QCOMPARE(prompt.percentText(), "25" + Texts::percentSign); // from its last value
        QCOMPARE(dl.downloads, 2);
    }

    void mandatoryCannotBeDismissed()
    {
        ScriptedDownload dl;
        AppUpdatePrompt prompt(offer(0, true), dl.installer());
        // The return value tells whether the prompt closed; a mandatory one refuses and stays
        // open.
        QVERIFY(!prompt.dismiss());
        QVERIFY(prompt.isOpen());

        AppUpdatePrompt optional(offer(0, false), dl.installer());
        QVERIFY(optional.dismiss());
        QVERIFY(!optional.isOpen());
    }

    // "Later" while the installer downloads stops the download, and nothing is opened even when
    // the download still ends; so does the prompt going away.
    void closedPromptStopsTheDownload_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("later") << false;
        QTest::newRow("prompt gone") << true;
    }
    void closedPromptStopsTheDownload()
    {
        QFETCH(bool, destroyed);
        ScriptedDownload dl;
        auto *prompt = new AppUpdatePrompt(offer(10, false), dl.installer());
        // Counts the notifications over the whole run. The spy keeps its count after the prompt is
        // deleted.
        QSignalSpy changed(prompt, &AppUpdatePrompt::changed);
        prompt->install();
        // The token was copied into the double, so seeing it cancelled later shows that both
        // copies share one state.
        QVERIFY(!dl.token.isCancelled());
        if (destroyed) {
            delete prompt;
            prompt = nullptr;
        } else {
            QVERIFY(prompt->dismiss());
            // A report that comes after closing is dropped: 1 of 2 would be 0.5, but progress
            // stays at 0.
            dl.progress(1, 2);
            QCOMPARE(prompt->progress(), 0.0);
        }
        QVERIFY(dl.token.isCancelled());
        dl.finish();
        // Gives the resumed download a chance to go on to opening; without it the empty list below
        // would prove nothing.
        QCoreApplication::processEvents();
        QCOMPARE(dl.opened, QStringList());
        // The one change comes from install(). Neither dismissing, the late report nor the end of
        // the download may add another.
        QCOMPARE(changed.count(), 1);
        // Frees the prompt in the "later" row; in the other row the pointer is null and this does
        // nothing.
        delete prompt;
    }

    // Where installing cannot work, the press says so at once, with its own text.
    void unsupportedSystemSaysSo()
    {
        ScriptedDownload dl;
        dl.unsupported = true;
        AppUpdatePrompt prompt(offer(10, false), dl.installer());
        prompt.install();
        // The Unsupported kind brings its own text, unlike the generic failure text that a
        // runtime_error leads to. finish() is not needed, as the double throws before it suspends.
        QTRY_COMPARE(prompt.error(), Texts::updateNotInstallable);
        QVERIFY(!prompt.downloading());
        QCOMPARE(dl.downloads, 1);
    }

    void lateFailureAfterCloseChangesNothing()
    {
        ScriptedDownload dl;
        dl.downloadFails = true;
        AppUpdatePrompt prompt(offer(10, false), dl.installer());
        prompt.install();
        // Closes the prompt while the download hangs, so the failure below arrives with nobody
        // waiting for it.
        prompt.dismiss();
        dl.finish();
        QCoreApplication::processEvents(); // whatever the answer queued runs now
        QVERIFY(prompt.error().isEmpty());
        // Still true because the late failure leaves the closed prompt untouched; a handler that
        // ran anyway would reset it and set an error.
        QVERIFY(prompt.downloading());
    }
};

// The prompt is tested without a window, so an application object with an event loop is enough.
QTEST_GUILESS_MAIN(TestUpdatePrompt)
#include "tst_update_prompt.moc"
