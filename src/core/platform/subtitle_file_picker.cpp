/*
 * Asks the user for one .srt file and returns its local path, an empty optional after a cancel, or
 * a FilePickerError when the dialog cannot open. On Windows a worker thread shows the system
 * dialog while the coroutine awaits its outcome. Elsewhere a QML FileDialog is built at run time
 * on the engine of the application's window, and DialogRelay turns its answer into a signal the
 * coroutine can await.
 */
#include "core/platform/subtitle_file_picker.h"

#include "core/config/app_texts.h"
#include "core/debug/diagnostics_log.h"
#include "core/platform/platform.h"

#include <QObject>
#include <QVariant>

#ifdef Q_OS_WIN
#include "core/platform/srt_file_dialog_win.h"
#include "core/utils/fresh_thread.h"
#else
#include <QGuiApplication>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QUrl>

#include <QCoro/QCoroSignal>

#include <memory>
#endif

namespace
{

// Each FilePickerError thrown here carries this text; the QML engine's own error text goes only to
// the log.
const char *dialogFailed = "Windows could not open the subtitle file dialog.";

#ifndef Q_OS_WIN
// The focused window wins, then the first visible Qt Quick window. Null means there is nothing to
// attach a dialog to, which pickSrtFile() reports as a failed dialog.
QQuickWindow *applicationWindow()
{
    if (auto *w = qobject_cast<QQuickWindow *>(QGuiApplication::focusWindow()))
        return w;
    for (QWindow *w : QGuiApplication::topLevelWindows())
        if (auto *quick = qobject_cast<QQuickWindow *>(w); quick && quick->isVisible())
            return quick;
    return nullptr;
}
#endif

// Qt Quick's dialog settles once, chosen or not.
class DialogRelay : public QObject
{
    Q_OBJECT

public:
    QVariant file;
    bool chosen = false;

public Q_SLOTS:
    // Both values are stored before done() goes out, because the coroutine waiting on that signal
    // reads them once it resumes.
    void settle(const QVariant &f, bool c)
    {
        file = f;
        chosen = c;
        Q_EMIT done();
    }

Q_SIGNALS:
    void done();
};

} // namespace

QCoro::Task<std::optional<QString>> SystemSubtitleFilePicker::pickSrtFile()
{
#ifdef Q_OS_WIN
    const std::wstring title = Texts::srtDialogTitle.toStdWString();
    // The class Qt registers the application's top-level windows under.
    const std::wstring windowClass
        = QStringLiteral("Qt%1QWindowIcon")
              .arg(QT_VERSION_MAJOR * 100 + QT_VERSION_MINOR * 10 + QT_VERSION_PATCH)
              .toStdWString();
    // The lambda holds copies of both strings, so the new thread uses nothing from this
    // coroutine's frame. In the class name the minor version counts tens: a minor of 10 adds 100
    // and carries into the hundreds.
    auto work = [title, windowClass] { return winplatform::showSrtDialog(title, windowClass); };
    const auto outcome = co_await onFreshThread(std::move(work));
    if (outcome.kind == winplatform::SrtDialogOutcome::Kind::failed)
        throw FilePickerError(dialogFailed);
    if (outcome.kind == winplatform::SrtDialogOutcome::Kind::cancelled)
        co_return std::nullopt;
    co_return QString::fromStdWString(outcome.path);
#else
    QQuickWindow *window = applicationWindow();
    QQmlEngine *engine = window ? qmlEngine(window->contentItem()) : nullptr;
    if (!engine)
        throw FilePickerError(dialogFailed);
    // Where there is no native dialog, Qt makes its own from modules that may be missing (its
    // folder model), and then crashes on open: check that they load before making the dialog.
    QQmlComponent parts(engine);
    // Only compiling matters here, since that resolves the imports; the QtObject is never created.
    parts.setData(QByteArrayLiteral("import QtQml\n"
                                    "import Qt.labs.folderlistmodel\n"
                                    "import QtQuick.Dialogs.quickimpl\n"
                                    "QtObject {}\n"),
        QUrl());
    if (!parts.isReady()) {
        DiagnosticsLog::log(QStringLiteral("player"),
            QStringLiteral("subtitle file dialog: ") + DiagnosticsLog::clip(parts.errorString().trimmed()));
        throw FilePickerError(dialogFailed);
    }
    QQmlComponent component(engine);
    component.setData(QByteArrayLiteral("import QtQuick.Dialogs\n"
                                        "FileDialog {\n"
                                        "  signal settled(var file, bool chosen)\n"
                                        "  fileMode: FileDialog.OpenFile\n"
                                        "  nameFilters: [\"SubRip (*.srt)\"]\n"
                                        "  onAccepted: settled(selectedFile, true)\n"
                                        "  onRejected: settled(null, false)\n"
                                        "}\n"),
        QUrl());
    // Owned by the coroutine's frame, so the dialog stays alive while the coroutine is suspended
    // below.
    std::unique_ptr<QObject> dialog(component.create());
    if (!dialog) {
        DiagnosticsLog::log(QStringLiteral("player"),
            QStringLiteral("subtitle file dialog: ")
                + DiagnosticsLog::clip(component.errorString().trimmed()));
        throw FilePickerError(dialogFailed);
    }
    dialog->setProperty("title", Texts::srtDialogTitle);
    dialog->setProperty("parentWindow", QVariant::fromValue<QWindow *>(window));
    DialogRelay relay;
    // The signal is declared in QML and has no C++ member pointer, so it is connected by its text
    // signature, where a QML var is a QVariant. This must come before open(), or an early answer
    // would be lost.
    QObject::connect(dialog.get(), SIGNAL(settled(QVariant, bool)), &relay, SLOT(settle(QVariant, bool)));
    QMetaObject::invokeMethod(dialog.get(), "open");
    co_await qCoro(&relay, &DialogRelay::done);
    if (!relay.chosen)
        co_return std::nullopt;
    // The dialog gives a URL, while callers expect a plain path. The file is read only after a
    // choice, as a rejection settles with null.
    co_return relay.file.toUrl().toLocalFile();
#endif
}

// Uses whichever picker Platform holds, so it is not tied to Windows.
QCoro::Task<std::optional<QString>> pickWindowsSrtFile()
{
    co_return co_await Platform::subtitleFilePicker().pickSrtFile();
}

#include "subtitle_file_picker.moc"
