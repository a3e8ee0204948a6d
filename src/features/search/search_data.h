#pragma once

#include "core/api/cancel_token.h"
#include "core/models/media_item.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QObject;
class ZelvanaRepository;

// What the two search screens need of the site: the first page of the catalogue's matches.
class SearchData
{
public:
    virtual ~SearchData() = default;
    virtual QCoro::Task<QList<MediaItem>> search(QString query, std::optional<CancelToken> cancelToken) = 0;

    static std::shared_ptr<SearchData> over(ZelvanaRepository &repository);
    // The repository above inViewTree.
    static std::shared_ptr<SearchData> forView(const QObject *inViewTree);
};

// Trimmed at both ends, every run of white space one blank (U+200C is not white space).
QString normalizeSearchQuery(const QString &text);
// Trimmed at both ends only; inner blanks stay as typed.
QString trimSearchQuery(const QString &text);
