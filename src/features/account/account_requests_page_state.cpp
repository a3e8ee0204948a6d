/*
 * Turns the account's content requests into title and subtitle rows, and runs the dialog that
 * files a new one. The dialog's state is the suggestions, the chosen one and a searching flag;
 * m_dialogGeneration is raised when the dialog opens or closes, so an answer belonging to an
 * earlier dialog can be told apart and dropped. A search fills the suggestions, a choice moves one
 * into m_chosen, and closing with send hands that choice to createRequestTask, which files it and
 * reloads the rows.
 */
#include "features/account/account_requests_page_state.h"

#include "core/config/app_texts.h"
#include "core/repositories/state_error.h"

AccountRequestsPageState::AccountRequestsPageState(QObject *parent)
    : QObject(parent)
{
    connect(&m_page, &AccountDataPage::changed, this, &AccountRequestsPageState::changed);
}

void AccountRequestsPageState::load()
{
    loadTask();
}

QCoro::Task<> AccountRequestsPageState::loadTask()
{
    const std::optional<QList<ContentRequestItem>> requests
        = co_await m_page.read(&AccountPagesData::contentRequests);
    if (!requests)
        co_return;
    QVariantList rows;
    // Rows are gathered in a local list and moved over in one step, so the view does not see a
    // half-built list.
    for (const ContentRequestItem &r : *requests)
        rows << AccountDataPage::row(r.title, requestSubtitle(r));
    m_rows = std::move(rows);
    m_page.shown();
}

QString AccountRequestsPageState::requestSubtitle(const ContentRequestItem &request)
{
    // With an empty label, status "open" and note "soon", the result is "open", the bullet text,
    // then "soon".
    QString text = request.statusLabel.isEmpty() ? request.status : request.statusLabel;
    if (!request.note.isEmpty())
        text += Texts::rowBullet + request.note;
    return text;
}

// ---- the new-request dialog ----

QVariantList AccountRequestsPageState::suggestionsValue() const
{
    QVariantList out;
    for (const ImdbTitleSuggestion &s : m_suggestions)
        out << QVariantMap { { QStringLiteral("title"), s.title },
            { QStringLiteral("line"), QString::number(s.year) + Texts::rowBullet + s.imdb } };
    return out;
}

void AccountRequestsPageState::openRequestDialog()
{
    ++m_dialogGeneration;
    m_suggestions.clear();
    m_chosen.reset();
    m_searching = false;
    Q_EMIT requestDialogChanged();
}

void AccountRequestsPageState::requestTitleEdited()
{
    // Nothing to drop means no signal, which spares the view an update at each further keystroke.
    if (!m_chosen && m_suggestions.isEmpty())
        return;
    m_chosen.reset();
    m_suggestions.clear();
    Q_EMIT requestDialogChanged();
}

void AccountRequestsPageState::searchImdb(const QString &title)
{
    searchImdbTask(title);
}

QCoro::Task<> AccountRequestsPageState::searchImdbTask(QString title)
{
    const QString query = title.trimmed();
    if (m_searching || query.size() < 2)
        co_return;
    QPointer<AccountRequestsPageState> self(this);
    const int dialog = m_dialogGeneration;
    m_searching = true;
    Q_EMIT requestDialogChanged();
    QList<ImdbTitleSuggestion> results;
    QString failure;
    try {
        std::shared_ptr<AccountPagesData> source = m_page.data();
        results = co_await source->searchImdbTitles(query);
    } catch (const StateError &e) {
        failure = e.message();
    } catch (...) {
        failure = Texts::imdbSearchFailed;
    }
    // Started under generation 3, a search finds 4 after the dialog closed and stops here; it must
    // not clear m_searching, which may by now belong to a newer search.
    if (!self || dialog != m_dialogGeneration)
        co_return;
    m_searching = false;
    m_suggestions = results;
    Q_EMIT requestDialogChanged();
    if (!failure.isEmpty())
        AccountDataPage::notify(failure);
    else if (results.isEmpty())
        AccountDataPage::notify(Texts::imdbNoResult);
}

QString AccountRequestsPageState::chooseSuggestion(int index)
{
    if (index < 0 || index >= m_suggestions.size())
        return {};
    // Copied before the list is cleared, since at() refers into the list.
    m_chosen = m_suggestions.at(index);
    m_suggestions.clear();
    Q_EMIT requestDialogChanged();
    return m_chosen->title;
}

void AccountRequestsPageState::closeRequestDialog(bool send, const QString &title, const QString &note)
{
    const std::optional<ImdbTitleSuggestion> chosen = m_chosen;
    ++m_dialogGeneration; // a search still running changes nothing now
    m_searching = false;
    m_suggestions.clear();
    Q_EMIT requestDialogChanged();
    if (send) {
        // createRequestTask takes the choice out of m_chosen before it first suspends, so it has
        // to be in place before the call.
        m_chosen = chosen;
        createRequestTask(title, note);
    }
}

QCoro::Task<> AccountRequestsPageState::createRequestTask(QString title, QString note)
{
    // The choice is used up even when the title turns out too short.
    const std::optional<ImdbTitleSuggestion> chosen = std::exchange(m_chosen, std::nullopt);
    const QString trimmed = title.trimmed();
    if (trimmed.size() < 2) {
        AccountDataPage::notify(Texts::requestTitleTooShort);
        co_return;
    }
    AccountPagesData::ContentRequestDraft draft;
    draft.title = trimmed;
    draft.note = note.trimmed();
    if (chosen) {
        draft.imdb = chosen->imdb;
        draft.year = chosen->year;
        draft.type = chosen->type;
        draft.image = chosen->image;
    }
    std::shared_ptr<AccountPagesData> source = m_page.data();
    QCoro::Task<std::optional<QString>> request = source->createContentRequest(draft);
    const bool accepted = co_await m_page.acceptedBySite(std::move(request), Texts::requestSendFailed);
    if (!accepted)
        co_return;
    AccountDataPage::notify(Texts::requestFiled);
    load();
}
