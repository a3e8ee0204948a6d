#pragma once

// Makes the one repository reachable from the view tree. main installs it on the QML engine
// before loading the root view; a view or a screen's state object finds it with of(this) (C++)
// or RepositoryProvider.repository (QML). There is never a second repository: the lookup fails
// when none was installed.

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <stdexcept>

class QQmlEngine;
class QJSEngine;
#include "core/repositories/zelvana_repository.h"

class RepositoryProvider : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ZelvanaRepository *repository READ repository CONSTANT)

public:
    struct Missing : std::logic_error {
        Missing()
            : std::logic_error("no repository installed above this view")
        {
        }
    };

    // Once, at start-up. The repository outlives the engine.
    static void install(QQmlEngine *engine, ZelvanaRepository *repository);
    // The repository of the engine that created inViewTree; throws Missing when there is none.
    static ZelvanaRepository &of(const QObject *inViewTree);
    static ZelvanaRepository &of(QQmlEngine *engine);

    static RepositoryProvider *create(QQmlEngine *engine, QJSEngine *);
    ZelvanaRepository *repository() const { return m_repository; }

private:
    explicit RepositoryProvider(ZelvanaRepository *repository)
        : m_repository(repository)
    {
    }
    QPointer<ZelvanaRepository> m_repository;
};
