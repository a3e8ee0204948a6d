#pragma once

// A PNG of the first rendered home page, when QUORVANTA_STARTUP_CAPTURE names a file: main marks
// the root view as the capture boundary (wrap), the home page calls homeReady after the frame
// that shows its loaded content. At most one capture per run; the outcome is a start-up line.

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

// One run's capture; StartupCapture holds the process-wide one, tests make their own.
class StartupCaptureRun
{
public:
    static constexpr int settleDelayMs = 1200;

    explicit StartupCaptureRun(std::optional<QString> path);

    // Marks root as the boundary when a path is set; returns root either way.
    QQuickItem *wrap(QQuickItem *root);
    bool hasBoundary() const { return !m_boundary.isNull(); }
    // Never fails; a failure is reported as "home screenshot failed: <type>".
    QCoro::Task<> homeReady();
    bool captured() const { return m_captured; }

private:
    std::optional<QString> m_path;
    QPointer<QQuickItem> m_boundary;
    bool m_captured = false;
};

class StartupCapture : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit StartupCapture(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    static QQuickItem *wrap(QQuickItem *root);
    static QCoro::Task<> homeReady();
    static StartupCaptureRun &run();

    // From QML: the home page calls StartupCapture.captureHome() after its loaded frame.
    Q_INVOKABLE void captureHome();
};
