/*
 * Saves a picture of the home view once per run when an environment variable names the target
 * file. The root item is registered through wrap; when the home view is ready, the timeline is
 * reported first and the capture then waits, renders a frame, grabs the window and writes a PNG.
 * The item can go away during the waits, so it is held by a QPointer and tested again after them.
 * Failures travel as exceptions up to the run object, which turns them into one start-up line.
 */
#include "core/debug/startup_capture.h"

#include "core/debug/diagnostics_log.h"
#include "core/debug/startup_timeline.h"
#include "core/platform/clock.h"
#include "core/widgets/next_emission.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QQuickWindow>

#include <stdexcept>

namespace
{

// Failures of the capture, named in the start-up line.
struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// A type of its own beside FileError because only the kind of failure is logged, not its message.
struct RenderError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

enum class Step { Saved, Skipped };

QCoro::Task<Step> capture(QPointer<QQuickItem> boundary, QString path)
{
    co_await Platform::sleepFor(std::chrono::milliseconds(StartupCaptureRun::settleDelayMs));
    if (!boundary || !boundary->window())
        co_return Step::Skipped;
    // The end of the next frame.
    QQuickWindow *window = boundary->window();
    // Asks for a frame, since an idle scene draws none and the wait below would run into its five
    // seconds.
    window->update();
    const bool swapped = co_await nextFrame(window, &QQuickWindow::frameSwapped, std::chrono::seconds(5));
    if (!swapped)
        throw RenderError("no frame");
    if (!boundary)
        co_return Step::Skipped;

    // The window's rendering (its page colour included), one image pixel per logical pixel,
    // cut to the boundary.
    QImage image = window->grabWindow();
    if (image.isNull())
        throw RenderError("grab refused");
    // The grab comes in device pixels: at a ratio of 2 a 1280x720 window gives 2560x1440 and is
    // scaled back to 1280x720. The ratio is then set to 1 so that the item's scene coordinates can
    // be used as pixel positions.
    if (image.devicePixelRatio() != 1.0 || image.size() != window->size())
        image = image.scaled(window->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(1.0);
    // Rounds outwards, so an item from x 10.4 to 110.4 keeps columns 10 to 110. The intersection
    // holds the cut within the image, as copy would pad whatever lies outside.
    const QRect area = boundary->mapRectToScene(QRectF(0, 0, boundary->width(), boundary->height()))
                           .toAlignedRect()
                           .intersected(image.rect());
    if (area != image.rect())
        image = image.copy(area);

    // Encoded in memory first, so the target is not truncated before there are bytes to put in it.
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    image = QImage(); // released whatever happens next
    if (png.isEmpty())
        co_return Step::Skipped;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(png) != png.size()
        || !file.flush())
        throw FileError(file.errorString().toStdString());
    co_return Step::Saved;
}

// Both own types derive from std::exception, so they must be caught before it or they would be
// reported as "Exception".
QString failureName(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const FileError &) {
        return QStringLiteral("FileError");
    } catch (const RenderError &) {
        return QStringLiteral("RenderError");
    } catch (const std::exception &) {
        return QStringLiteral("Exception");
    } catch (...) {
    }
    return QStringLiteral("UnknownError");
}

} // namespace

StartupCaptureRun::StartupCaptureRun(std::optional<QString> path)
    : m_path(std::move(path))
{
}

// Has to run before homeReady: without a boundary the capture is skipped, and the one attempt is
// used up.
QQuickItem *StartupCaptureRun::wrap(QQuickItem *root)
{
    if (m_path)
        m_boundary = root;
    return root;
}

QCoro::Task<> StartupCaptureRun::homeReady()
{
    if (!m_path || m_captured)
        co_return;
    // Set before the first wait, so a second call during the settle delay returns as well.
    m_captured = true; // a failed capture is not tried again
    std::exception_ptr error;
    Step step = Step::Skipped;
    try {
        step = co_await capture(m_boundary, *m_path);
    } catch (...) {
        error = std::current_exception();
    }
    // A skipped capture logs nothing.
    if (error)
        DiagnosticsLog::startup(QStringLiteral("home screenshot failed: ") + failureName(error));
    else if (step == Step::Saved)
        DiagnosticsLog::startup(QStringLiteral("home screenshot saved"));
}

StartupCaptureRun &StartupCapture::run()
{
    // The variable is read once, at the first use. Whether it is set decides, not what it holds.
    static StartupCaptureRun instance([]() -> std::optional<QString> {
        if (!qEnvironmentVariableIsSet("QUORVANTA_STARTUP_CAPTURE"))
            return std::nullopt;
        return qEnvironmentVariable("QUORVANTA_STARTUP_CAPTURE");
    }());
    return instance;
}

QQuickItem *StartupCapture::wrap(QQuickItem *root)
{
    return run().wrap(root);
}

QCoro::Task<> StartupCapture::homeReady()
{
    // Marked and reported before the capture, so that its delay does not count in the timings.
    StartupTimeline::mark(StartupTimeline::HomeRendered);
    StartupTimeline::report();
    co_await run().homeReady();
}

void StartupCapture::captureHome()
{
    homeReady(); // never fails; runs on by itself
}
