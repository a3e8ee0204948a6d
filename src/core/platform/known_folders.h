/*
 * Gives the user's standard folders as path strings behind an interface, so callers need not know
 * where the paths come from.
 */
#pragma once

#include <QString>

// The user's known folders. Paths carry no trailing separator.
class KnownFolders
{
public:
    virtual ~KnownFolders() = default;
    virtual QString documents() const = 0;
    virtual QString downloads() const = 0;
    virtual QString applicationSupport() const = 0;
    virtual QString temporary() const = 0;
};

class QtKnownFolders final : public KnownFolders
{
public:
    QString documents() const override;
    QString downloads() const override;
    QString applicationSupport() const override;
    QString temporary() const override;
};
