#pragma once

#include <QString>

// Where the running executable lies. The asset bundle's fallback folder is found from it.
class ExecutablePath
{
public:
    virtual ~ExecutablePath() = default;
    // Full path of the executable, or empty when the system cannot tell it.
    virtual QString executablePath() const = 0;
};

// Windows: GetModuleFileNameW; elsewhere Qt's application path.
class QtExecutablePath final : public ExecutablePath
{
public:
    QString executablePath() const override;
};
