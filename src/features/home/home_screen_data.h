#pragma once

#include "core/models/home_page_data.h"
#include "features/home/tv_hero_section_state.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QObject;
class ZelvanaRepository;

// What the home page reads and reports: the home answer, the details of featured titles, and
// the start-up line and capture once the result has been drawn. The repository and the
// start-up diagnostics serve it in the app; tests pass a fake.
class HomeScreenData
{
public:
    virtual ~HomeScreenData() = default;
    virtual QCoro::Task<std::optional<HomePageData>> homePage() = 0;
    virtual QCoro::Task<std::optional<FeaturedDetail>> featuredDetail(QString id) = 0;
    virtual void startupLine(QString line) = 0;
    // The first drawn result had data: the start-up capture may run (it never fails).
    virtual void homeShown() = 0;

    static std::shared_ptr<HomeScreenData> over(ZelvanaRepository &repository);
    // The repository above inViewTree.
    static std::shared_ptr<HomeScreenData> forView(const QObject *inViewTree);
};
