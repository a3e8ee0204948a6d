#pragma once

// How to download links of a title page: the built-in manager, the external download manager,
// the browser, or the clipboard. The title page calls the entry point; the sheet's notices go
// through the window's notice host, so they outlive the sheet.

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <utility>

class QJSEngine;
class QQmlEngine;
class QQuickItem;

// One link handed to the sheet.
struct DownloadJobItem {
    QString url; // as the site gave it; cleaned here
    QString title; // for an episode the caller appends its number
    QString quality;
    QString sizeLabel;
    QString mediaId;
    int season = 0; // not passed on
    int episode = 0; // 0 for a film

    // From a QML object with the fields above by name.
    static DownloadJobItem fromVariant(const QVariant &value);
    bool operator==(const DownloadJobItem &) const = default;
};

// One open sheet: its items and the four actions. An action runs on copies, so it goes on (and
// raises its notice) after the sheet has closed.
class DownloadMethodSheetState : public QObject
{
    Q_OBJECT

public:
    DownloadMethodSheetState(QList<DownloadJobItem> items, QString quality, QObject *parent = nullptr);

    QString quality() const { return m_quality; }
    // The items' links through the cleaning rule, unusable ones dropped, duplicates kept.
    static QStringList usableLinks(const QList<DownloadJobItem> &items);

    // One choice per sheet: a second press (a repeat, a second button) does nothing.
    void chooseBuiltIn()
    {
        if (choose())
            runBuiltIn(m_items);
    }
    void chooseIdm()
    {
        if (choose())
            runIdm(usableLinks(m_items));
    }
    void chooseBrowser()
    {
        if (choose())
            runBrowser(usableLinks(m_items));
    }
    void chooseCopy()
    {
        if (choose())
            runCopy(usableLinks(m_items));
    }
    // The sheet's result: "builtIn", "idm", "browser" or "copy"; anything else chooses nothing.
    void chooseBy(const QString &method);

    static QCoro::Task<> runBuiltIn(QList<DownloadJobItem> items);
    static QCoro::Task<> runIdm(QStringList links);
    static QCoro::Task<> runBrowser(QStringList links);
    static QCoro::Task<> runCopy(QStringList links);

private:
    bool choose() { return !std::exchange(m_chosen, true); }

    QList<DownloadJobItem> m_items;
    QString m_quality;
    bool m_chosen = false;
};

class DownloadMethodSheet : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static inline const QString logTag = QStringLiteral("download-ui");
    static DownloadMethodSheet *instance();
    static DownloadMethodSheet *create(QQmlEngine *, QJSEngine *) { return instance(); }

    // The entry point. view: an item of the calling page; items: objects with url, title, quality,
    // sizeLabel, mediaId, season and episode. Opens the sheet over the window through the
    // navigator and returns true, or returns false and shows nothing when no item has a usable
    // link. The sheet's result is the chosen method.
    //   DownloadMethodSheet.showDownloadMethodSheet(page, [{ url: u, title: t, quality: q,
    //       sizeLabel: s, mediaId: id, season: 0, episode: 0 }], q)
    Q_INVOKABLE bool showDownloadMethodSheet(
        QQuickItem *view, const QVariantList &items, const QString &quality);
    bool show(QQuickItem *view, const QList<DownloadJobItem> &items, const QString &quality);

Q_SIGNALS:
    // After the sheet has closed (a choice may still be running).
    void sheetClosed();

private:
    using QObject::QObject;
};
