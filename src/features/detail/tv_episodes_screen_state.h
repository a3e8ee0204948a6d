#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The episode chooser: which season is shown. It never plays or closes anything itself; the
// view reports the chosen numbers to its opener.
class TvEpisodesScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Seasons as the title page lists them: {season, episodes: [{number, title}]}, server order.
    Q_PROPERTY(QVariantList seasons READ seasons WRITE setSeasons NOTIFY changed)
    Q_PROPERTY(int selectedSeason READ selectedSeason NOTIFY changed)
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY changed)
    Q_PROPERTY(QVariantMap current READ current NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)

public:
    explicit TvEpisodesScreenState(QObject *parent = nullptr)
        : QObject(parent)
    {
    }

    QVariantList seasons() const { return m_seasons; }
    void setSeasons(const QVariantList &seasons);
    int selectedSeason() const { return m_selectedSeason; }
    // The first season whose number is the selected one, else the first; -1 without seasons.
    int currentIndex() const;
    QVariantMap current() const;
    QString summary() const;

    Q_INVOKABLE void selectSeason(int number);

Q_SIGNALS:
    void changed();

private:
    QVariantList m_seasons;
    int m_selectedSeason = 0;
    bool m_started = false;
};
