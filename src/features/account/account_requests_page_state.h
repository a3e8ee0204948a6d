#pragma once

#include "features/account/account_data_page.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The account's content requests page: one row a request, and the new-request dialog with its
// title lookup. Dialogs are the view's; their outcomes come back through the invokables below.
class AccountRequestsPageState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // the new-request dialog
    Q_PROPERTY(QVariantList suggestions READ suggestionsValue NOTIFY requestDialogChanged)
    Q_PROPERTY(QString chosenImdb READ chosenImdb NOTIFY requestDialogChanged)
    Q_PROPERTY(bool searchingImdb READ searchingImdb NOTIFY requestDialogChanged)

public:
    explicit AccountRequestsPageState(QObject *parent = nullptr);

    void setData(std::shared_ptr<AccountPagesData> data) { m_page.setData(std::move(data)); }
    bool loading() const { return m_page.loading(); }
    QString error() const { return m_page.error(); }
    QVariantList rows() const { return m_rows; }
    const QList<ImdbTitleSuggestion> &suggestions() const { return m_suggestions; }
    QVariantList suggestionsValue() const;
    QString chosenImdb() const { return m_chosen ? m_chosen->imdb : QString(); }
    bool searchingImdb() const { return m_searching; }

    static QString requestSubtitle(const ContentRequestItem &request);

    // The operations; each ends when its requests have ended. The invokables start them.
    QCoro::Task<> loadTask();
    QCoro::Task<> searchImdbTask(QString title);
    QCoro::Task<> createRequestTask(QString title, QString note);

    Q_INVOKABLE void load();
    // The new-request dialog: opened, its title edited by the user, searched, a suggestion
    // chosen, closed with or without sending.
    Q_INVOKABLE void openRequestDialog();
    Q_INVOKABLE void requestTitleEdited();
    Q_INVOKABLE void searchImdb(const QString &title);
    // The chosen suggestion's title, which the dialog puts in its title input.
    Q_INVOKABLE QString chooseSuggestion(int index);
    Q_INVOKABLE void closeRequestDialog(bool send, const QString &title, const QString &note);

    void classBegin() override { }
    void componentComplete() override { load(); }

Q_SIGNALS:
    void changed();
    void requestDialogChanged();

private:
    AccountDataPage m_page { this };
    QVariantList m_rows;

    QList<ImdbTitleSuggestion> m_suggestions;
    std::optional<ImdbTitleSuggestion> m_chosen;
    bool m_searching = false;
    int m_dialogGeneration = 0;
};
