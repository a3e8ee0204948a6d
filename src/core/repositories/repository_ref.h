#pragma once

#include "core/repositories/zelvana_repository.h"

#include <QPointer>

#include <stdexcept>

// A screen data's hold on the one repository. In the app the repository outlives every view;
// in a test it may go first, and a call through the gone repository throws.
class RepositoryRef
{
public:
    explicit RepositoryRef(ZelvanaRepository &repository)
        : m_repository(&repository)
    {
    }
    ZelvanaRepository &get() const
    {
        if (!m_repository)
            throw std::runtime_error("no repository");
        return *m_repository;
    }

private:
    QPointer<ZelvanaRepository> m_repository;
};
