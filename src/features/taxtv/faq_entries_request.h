#pragma once

#include "core/models/faq_entry.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class ArchiveData;

// The pending answer of the FAQ read, started by the categories menu before the page opens.
// It always ends: a failure or an answer of an unexpected shape ends as an empty list.
class FaqEntriesRequest : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("started by the categories menu")
    Q_PROPERTY(bool done READ done NOTIFY finished)
    Q_PROPERTY(QVariantList entries READ entryRows NOTIFY finished)

public:
    // Starts the read at once.
    explicit FaqEntriesRequest(std::shared_ptr<ArchiveData> data, QObject *parent = nullptr);

    bool done() const { return m_done; }
    QList<FaqEntry> entries() const { return m_entries; }
    QVariantList entryRows() const;

Q_SIGNALS:
    void finished();

private:
    QCoro::Task<> run(std::shared_ptr<ArchiveData> data);

    QList<FaqEntry> m_entries;
    bool m_done = false;
};
