#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The external download program of the system: the first of the candidate paths where it is
// installed, and starting it with an argument list (never a command line). Only Windows has one;
// elsewhere it is never found.
class ExternalDownloadProgram
{
public:
    virtual ~ExternalDownloadProgram() = default;
    virtual std::optional<QString> locate(const QStringList &candidates) const = 0;
    // Starts the program detached; false when it did not start.
    virtual bool launch(const QString &executable, const QStringList &arguments) = 0;
};

class SystemExternalDownloadProgram final : public ExternalDownloadProgram
{
public:
    std::optional<QString> locate(const QStringList &candidates) const override;
    bool launch(const QString &executable, const QStringList &arguments) override;
};
