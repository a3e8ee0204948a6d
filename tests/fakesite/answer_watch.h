#pragma once

// Follows the site's answers to the client: which were written, and which of those the client
// has since taken in (its network manager finished the reply). A "late answer is dropped" check
// waits here for the late answer to have reached the client before it checks that nothing
// changed, so it cannot pass merely because the answer had not come yet.

#include "fake_site.h"

#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>

class AnswerWatch : public QObject
{
public:
    AnswerWatch(FakeSite &site, QNetworkAccessManager *client)
    {
        connect(&site, &FakeSite::answered, this, [this](const FakeSite::Request &r, int) {
            ++m_written[r.path];
            ++m_onTheWay[r.path];
        });
        connect(client, &QNetworkAccessManager::finished, this, [this](QNetworkReply *reply) {
            const QString path = reply->url().path();
            // A reply the client ended itself before its answer was written does not count.
            if (m_onTheWay.value(path) > 0) {
                --m_onTheWay[path];
                ++m_taken[path];
            }
        });
    }
    int written(const QString &path) const { return m_written.value(path); }
    int taken(const QString &path) const { return m_taken.value(path); }

private:
    QHash<QString, int> m_written, m_onTheWay, m_taken;
};
