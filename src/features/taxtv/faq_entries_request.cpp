/*
 * Runs one FAQ read started by the constructor: the coroutine stores the answer, sets the done
 * flag and then emits finished, so a handler finds both ready, and entryRows turns the stored list
 * into question and answer maps for QML.
 */
#include "features/taxtv/faq_entries_request.h"

#include "features/taxtv/archive_data.h"

#include <QPointer>

FaqEntriesRequest::FaqEntriesRequest(std::shared_ptr<ArchiveData> data, QObject *parent)
    : QObject(parent)
{
    run(std::move(data));
}

QCoro::Task<> FaqEntriesRequest::run(std::shared_ptr<ArchiveData> data)
{
    // The object can be destroyed during the await, so members are touched only after this guard
    // is checked.
    QPointer<FaqEntriesRequest> self(this);
    QList<FaqEntry> entries;
    try {
        QList<FaqEntry> answer = co_await data->faqs();
        entries = std::move(answer);
    } catch (...) {
        // no error state on the page: the empty list's text
    }
    if (!self)
        co_return;
    m_entries = std::move(entries);
    m_done = true;
    Q_EMIT finished();
}

QVariantList FaqEntriesRequest::entryRows() const
{
    QVariantList out;
    for (const FaqEntry &e : m_entries)
        out << QVariantMap { { QStringLiteral("question"), e.question },
            { QStringLiteral("answer"), e.answer } };
    return out;
}
