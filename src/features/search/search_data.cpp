/*
 * Adapts the repository to the SearchData interface and cleans up typed queries. The adapter only
 * forwards the query and the cancel token, while the free functions give callers a trimmed or
 * fully normalized form.
 */
#include "features/search/search_data.h"

#include "core/repositories/repository_provider.h"
#include "core/utils/ecma_regex.h"

namespace
{

class RepositorySearchData final : public SearchData
{
public:
    explicit RepositorySearchData(ZelvanaRepository &repository)
        : m_repository(&repository)
    {
    }
    QCoro::Task<QList<MediaItem>> search(QString query, std::optional<CancelToken> cancelToken) override
    {
        // The QPointer becomes null once the repository is destroyed; a search then yields an
        // empty list, not an error.
        if (!m_repository)
            co_return QList<MediaItem> {};
        co_return co_await m_repository->search(std::move(query), std::move(cancelToken));
    }

private:
    QPointer<ZelvanaRepository> m_repository;
};

} // namespace

std::shared_ptr<SearchData> SearchData::over(ZelvanaRepository &repository)
{
    return std::make_shared<RepositorySearchData>(repository);
}

std::shared_ptr<SearchData> SearchData::forView(const QObject *inViewTree)
{
    return over(RepositoryProvider::of(inViewTree));
}

QString trimSearchQuery(const QString &text)
{
    static const QRegularExpression ends = ecmaRegex(u"^\\s+|\\s+$");
    QString q = text;
    return q.remove(ends);
}

QString normalizeSearchQuery(const QString &text)
{
    static const QRegularExpression runs = ecmaRegex(u"\\s+");
    // Trimming comes first, so no blank is left at either end: "  a   b " becomes "a b".
    return trimSearchQuery(text).replace(runs, QStringLiteral(" "));
}
