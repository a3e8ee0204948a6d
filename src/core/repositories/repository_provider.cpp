/*
 * Keeps a pointer to the repository on the QML engine under one key. Lookups from C++ views and
 * the QML singleton all end in of(QQmlEngine *), which throws when nothing is stored.
 */
#include "core/repositories/repository_provider.h"

#include "core/repositories/zelvana_repository.h"
#include "core/utils/engine_slot.h"

#include <QQmlEngine>

namespace
{
constexpr const char *repositoryKey = "_quorvantaRepository";
}

void RepositoryProvider::install(QQmlEngine *engine, ZelvanaRepository *repository)
{
    Q_ASSERT(engine && repository);
    // Without this the engine could take a parentless object handed to QML as its own and delete
    // it.
    QQmlEngine::setObjectOwnership(repository, QQmlEngine::CppOwnership);
    putOnEngine(engine, repositoryKey, repository);
}

ZelvanaRepository &RepositoryProvider::of(QQmlEngine *engine)
{
    auto *repository = takeFromEngine<ZelvanaRepository>(engine, repositoryKey);
    if (!repository)
        throw Missing();
    return *repository;
}

ZelvanaRepository &RepositoryProvider::of(const QObject *inViewTree)
{
    return of(inViewTree ? qmlEngine(inViewTree) : nullptr);
}

RepositoryProvider *RepositoryProvider::create(QQmlEngine *engine, QJSEngine *)
{
    return new RepositoryProvider(&of(engine));
}
