#pragma once

#include "core/models/home_page_data.h"
#include "features/home/home_screen_data.h"
#include "features/home/tv_hero_section_state.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

// One content section as its row shows it.
struct HomeSectionRow {
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QVariantList items MEMBER items CONSTANT)
    Q_PROPERTY(bool landscape MEMBER landscape CONSTANT)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(bool hasArchive MEMBER hasArchive CONSTANT)
    Q_PROPERTY(QString archiveLink MEMBER archiveLink CONSTANT)
public:
    QString title;
    QVariantList items;
    bool landscape = false;
    bool shown = false; // a section without items takes no space
    bool hasArchive = false;
    QString archiveLink;
};

// State of the home tab: one load of the home page data, its failure and retry, and the
// start-up line written after the frame that shows the result.
class TvHomeScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(int generation READ generation NOTIFY changed)
    Q_PROPERTY(TvHeroSectionState *hero READ hero CONSTANT)
    Q_PROPERTY(bool hasHero READ hasHero NOTIFY changed)
    Q_PROPERTY(bool showPromo READ showPromo NOTIFY changed)
    Q_PROPERTY(QString promoText READ promoText NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
public:
    // Made by the home page's view: its data is found through the repository on first use.
    explicit TvHomeScreenState(QObject *parent = nullptr);

    // The app's data is found on first use; tests set theirs before the first load.
    void setData(std::shared_ptr<HomeScreenData> data) { m_source = std::move(data); }
    std::shared_ptr<HomeScreenData> data();

    bool loading() const { return m_loading; }
    bool loaded() const { return !m_loading && m_error.isEmpty() && m_data.has_value(); }
    // The failure view's text; empty while loading or loaded.
    QString failureText() const;
    const std::optional<HomePageData> &page() const { return m_data; }
    // Raised by every settled load; the view hands it back from its post-frame callback.
    int generation() const { return m_generation; }
    TvHeroSectionState *hero() { return &m_hero; }
    bool hasHero() const { return m_data && !m_data->hero.isEmpty(); }
    bool showPromo() const;
    QString promoText() const { return m_data ? m_data->promo.text : QString(); }
    QVariantList sections() const { return m_sections; }

    // Runs a load (at start and from the retry button).
    Q_INVOKABLE void load();
    // The frame that shows the result of load `generation` has been drawn.
    Q_INVOKABLE void frameShown(int generation);
    // A row's see-all control: the archive filtered by the section's link, stacked over the tab.
    Q_INVOKABLE void openArchive(int sectionIndex);

Q_SIGNALS:
    void changed();
    // A load settled with data or without: the view asks for a post-frame callback.
    void settled(int generation);

private:
    QCoro::Task<> runLoad();
    void apply(std::optional<HomePageData> data);

    std::shared_ptr<HomeScreenData> m_source;
    std::optional<HomePageData> m_data;
    QString m_error;
    bool m_loading = true;
    int m_generation = 0;
    int m_settledGeneration = -1; // generation whose post-frame line is still due
    QVariantList m_sections;
    TvHeroSectionState m_hero;
};
