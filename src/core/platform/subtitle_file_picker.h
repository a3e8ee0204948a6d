#pragma once

#include <QString>

#include <QCoro/QCoroTask>

#include <optional>
#include <stdexcept>

// The dialog itself failed (not a cancel).
class FilePickerError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Lets the user choose one local SubRip file.
class SubtitleFilePicker
{
public:
    virtual ~SubtitleFilePicker() = default;
    // The chosen file's full path, or none when the user cancelled; throws FilePickerError.
    virtual QCoro::Task<std::optional<QString>> pickSrtFile() = 0;
};

// Windows: the system's open-file dialog on a thread of its own per call. Elsewhere: Qt Quick's
// file dialog over the application's window.
class SystemSubtitleFilePicker final : public SubtitleFilePicker
{
public:
    QCoro::Task<std::optional<QString>> pickSrtFile() override;
};

// The platform's picker, as the player screen receives it by default.
QCoro::Task<std::optional<QString>> pickWindowsSrtFile();
