// Loaded into the application by bench_navigation_memory (LD_PRELOAD): opens and closes one kind
// of page again and again as a user would, through the navigator and the views' own controls,
// and writes its resident memory on standard output ("[nav] ..." lines). The application itself
// is not changed for it: the driver finds the window, the stacks and the controls by their
// object names and calls what a click or a key would.
//
// QUORVANTA_NAV_BENCH = "<kind> <warm-up cycles> <measured cycles>", kind one of title-film,
// title-series, episodes, archive, search, player. QUORVANTA_NAV_OBJECTS=1 also counts the
// live QObjects by class (Qt's object hooks) and prints the classes that grew over the cycles;
// QUORVANTA_NAV_GL=1 adds the live GL objects to each cycle's line (gl_census.cpp);
// QUORVANTA_NAV_HARD_EXIT=1 ends the process at once after the last figures, without its teardown;
// QUORVANTA_NAV_TIMEOUT_SCALE=N lets each step take N times as long before it counts as stuck.
// QUORVANTA_NAV_TITLES="201,202,..." makes the title kinds open these titles in turn, one a cycle.
// QUORVANTA_NAV_REST_MS=N rests N ms after each close before its figure, and QUORVANTA_NAV_GC=1
// runs the JavaScript collector just before it, so that neither what is still being freed nor
// what waits for the collector swings the figures.
#include "gl_census.h"
#include "process_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMutex>
#include <QPointer>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlExpression>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

// Qt's hook table (the one debugging tools use): slots 3 and 4 are called for every QObject
// made and destroyed.
extern Q_CORE_EXPORT quintptr qtHookData[];

namespace
{

constexpr int kAddObjectHook = 3;
constexpr int kRemoveObjectHook = 4;

struct Census {
    QMutex mutex;
    QSet<QObject *> live;
};
Census *census = nullptr;

void objectAdded(QObject *o)
{
    QMutexLocker lock(&census->mutex);
    census->live.insert(o);
}

void objectRemoved(QObject *o)
{
    QMutexLocker lock(&census->mutex);
    census->live.remove(o);
}

QHash<QByteArray, int> countByClass()
{
    QHash<QByteArray, int> out;
    if (!census)
        return out;
    QMutexLocker lock(&census->mutex);
    for (QObject *o : std::as_const(census->live))
        ++out[o->metaObject()->className()];
    return out;
}

qint64 statusKib(const char *field)
{
    return bench::statusKib(QCoreApplication::applicationPid(), field);
}

// " heap K free K": the C library's blocks in use and the free space it keeps.
QByteArray heapWords()
{
    const bench::HeapKib heap = bench::heapKib();
    return " heap " + QByteArray::number(heap.inUse) + " free " + QByteArray::number(heap.freeKept);
}

void say(const QByteArray &line)
{
    std::fprintf(stdout, "[nav] %s\n", line.constData());
    std::fflush(stdout);
}

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (!item)
        return nullptr;
    if (item->objectName() == name && item->isVisible())
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

class Driver : public QObject
{
public:
    Driver(QByteArray kind, int warmUp, int cycles)
        : m_kind(std::move(kind))
        , m_warmUp(warmUp)
        , m_cycles(cycles)
    {
        m_poll.setInterval(20);
        connect(&m_poll, &QTimer::timeout, this, &Driver::tick);
        plan();
        m_poll.start();
    }

private:
    struct Step {
        const char *what;
        std::function<void()> act;
        std::function<bool()> done;
        int timeoutMs = 60000;
    };

    QQuickWindow *window() const
    {
        for (QWindow *w : QGuiApplication::topLevelWindows())
            if (auto *quick = qobject_cast<QQuickWindow *>(w); quick && quick->isExposed())
                return quick;
        return nullptr;
    }
    QQuickItem *find(const char *name) const
    {
        QQuickWindow *w = window();
        return w ? findItem(w->contentItem(), QString::fromLatin1(name)) : nullptr;
    }
    QQuickItem *top(const char *stackName) const
    {
        QQuickItem *stack = find(stackName);
        return stack ? stack->property("currentItem").value<QQuickItem *>() : nullptr;
    }
    bool settled(const char *stackName, int depth) const
    {
        QQuickItem *stack = find(stackName);
        return stack && !stack->property("busy").toBool() && stack->property("depth").toInt() == depth;
    }
    // Evaluates JavaScript in the context of an item of the views (its file's imports and ids).
    void run(QObject *scope, const QString &script) const
    {
        QQmlContext *context = scope ? qmlContext(scope) : nullptr;
        if (!context) {
            say("no context for: " + script.toUtf8());
            return;
        }
        QQmlExpression expression(context, scope, script);
        expression.evaluate();
        if (expression.hasError())
            say("script failed: " + expression.error().toString().toUtf8());
    }
    QObject *rootObject() const { return window(); }
    QObject *archiveState() const
    {
        QQuickItem *page = top("shellStack");
        return page ? page->property("screen").value<QObject *>() : nullptr;
    }
    void back() const { run(rootObject(), QStringLiteral("rootStack.backRequest()")); }
    void typeText(const QString &text) const
    {
        QQuickWindow *w = window();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &press);
            QCoreApplication::sendEvent(w, &release);
        }
    }
    int framesShown() const
    {
        QQuickItem *player = find("desktop-player");
        int frames = 0;
        if (player)
            for (QQuickItem *surface : player->findChildren<QQuickItem *>())
                if (surface->inherits("MpvVideoSurface"))
                    frames += surface->property("framesRendered").toInt();
        return frames;
    }
    // A pause on the page as it is, so that its images and answers come in.
    Step pause(const char *what, int ms)
    {
        return { what, [this] { m_pauseClock.start(); },
            [this, ms] { return m_pauseClock.elapsed() >= ms; } };
    }

    // The title the next cycle opens: the kind's own, or the next of QUORVANTA_NAV_TITLES.
    QString titleInTurn(const char *own)
    {
        const QList<QByteArray> ids = qgetenv("QUORVANTA_NAV_TITLES").split(',');
        if (ids.value(0).isEmpty())
            return QString::fromLatin1(own);
        return QString::fromLatin1(ids[m_titlesOpened++ % ids.size()]);
    }

    // The steps that open and close one page of the kind, over a base the plan opened once.
    QList<Step> cycle()
    {
        if (m_kind == "title-film" || m_kind == "title-series") {
            const QString id = titleInTurn(m_kind == "title-film" ? "201" : "202");
            return { { "open the title page",
                         [this, id] {
                             run(rootObject(), QStringLiteral("AppNavigator.openTitle(\"%1\")").arg(id));
                         },
                         [this] { return settled("shellStack", 2) && find("wideDetail"); } },
                pause("look at the title page", 400),
                { "close the title page", [this] { back(); }, [this] { return settled("shellStack", 1); } } };
        }
        if (m_kind == "episodes") {
            return {
                { "open the episodes page",
                    [this] {
                        run(top("shellStack"),
                            QStringLiteral("AppNavigator.push(\"episodes\", { seasons: "
                                           "screenState.seasons, title: \"x\", inDialog: false }, true)"));
                    },
                    [this] { return settled("rootStack", 2) && find("episodesScreen"); } },
                pause("look at the episodes", 300),
                { "close the episodes page", [this] { back(); }, [this] { return settled("rootStack", 1); } }
            };
        }
        if (m_kind == "archive") {
            // The demo's shelf of 200 short films, eight a page, opened by a link's query as a
            // category opens its archive: far more pages than the three scrolls below take.
            QList<Step> steps { { "open the archive",
                [this] {
                    run(rootObject(),
                        QStringLiteral("AppNavigator.openArchive(\"archive\", \"?advgenre=%1\")")
                            .arg(QStringLiteral("فیلم کوتاه")));
                },
                [this] {
                    QQuickItem *grid = find("posterGrid");
                    return settled("shellStack", 2) && grid && grid->property("count").toInt() > 0;
                } } };
            for (int page = 0; page < 3; ++page) {
                // Scrolled from a quiet page, so that the page that comes is this scroll's.
                steps.append({ "the archive settles before a scroll", [] {},
                    [this] {
                        QObject *state = archiveState();
                        return state && !state->property("loading").toBool();
                    } });
                Step scroll { "scroll the archive to its end and get a page",
                    [this] {
                        QQuickItem *grid = find("posterGrid");
                        m_countBefore = grid ? grid->property("count").toInt() : 0;
                        m_extentBefore = grid ? grid->property("contentHeight").toDouble() : 0;
                        // The true end: the grid's content starts at originY and has a bottom margin.
                        if (grid)
                            grid->setProperty("contentY",
                                grid->property("originY").toDouble() + m_extentBefore
                                    + grid->property("bottomMargin").toDouble() - grid->height());
                    },
                    [this] {
                        QQuickItem *grid = find("posterGrid");
                        QObject *state = archiveState();
                        return grid && state && grid->property("count").toInt() > m_countBefore
                            && !state->property("loading").toBool()
                            && grid->property("contentHeight").toDouble() > m_extentBefore;
                    } };
                // A scroll that brings no page is a failed run, not a pass after a wait.
                scroll.timeoutMs = 15000;
                steps.append(scroll);
                steps.append(pause("look at the new row", 200));
            }
            steps.append(
                { "close the archive", [this] { back(); }, [this] { return settled("shellStack", 1); } });
            return steps;
        }
        if (m_kind == "search") {
            return { { "open the search dialog",
                         [this] { QMetaObject::invokeMethod(find("headerSearch"), "clicked"); },
                         [this] {
                             QQuickItem *field = find("searchField");
                             return field && field->hasActiveFocus();
                         } },
                { "type a query", [this] { typeText(QStringLiteral("lantern")); },
                    [this] {
                        return find("searchDialogContent")
                            && findItem(find("searchDialogContent"), QStringLiteral("gridCell"));
                    } },
                pause("look at the results", 300),
                { "close the search dialog",
                    [this] { QMetaObject::invokeMethod(find("searchClose"), "clicked"); },
                    [this] { return !find("searchDialogContent"); } } };
        }
        if (m_kind == "player") {
            const auto play = [this] {
                QQuickItem *wide = find("wideDetail");
                QObject *state = wide ? wide->property("viewState").value<QObject *>() : nullptr;
                if (state)
                    QMetaObject::invokeMethod(state, "playTrailer");
                m_pauseClock.start();
            };
            return { { "play the trailer", play,
                         [this, play] {
                             // A press the page did not take (it was still closing the last player)
                             // is pressed again, as a user would.
                             if (settled("rootStack", 1) && m_pauseClock.elapsed() > 5000)
                                 play();
                             return settled("rootStack", 2) && framesShown() > 10;
                         } },
                { "close the player", [this] { back(); },
                    [this] { return settled("rootStack", 1) && !find("desktop-player"); } } };
        }
        say("unknown kind " + m_kind);
        QCoreApplication::exit(3);
        return {};
    }

    void plan()
    {
        m_steps.append({ "home shown",
            [this] {
                if (QQuickWindow *w = window())
                    w->requestActivate();
            },
            [this] { return settled("shellStack", 1) && find("featured-thumbnails"); } });
        m_steps.append(pause("home settles", 1500));
        if (m_kind == "player" || m_kind == "episodes") {
            const QString id = m_kind == "player" ? QStringLiteral("201") : QStringLiteral("202");
            m_steps.append({ "open the base title page",
                [this, id] { run(rootObject(), QStringLiteral("AppNavigator.openTitle(\"%1\")").arg(id)); },
                [this] {
                    QQuickItem *page = top("shellStack");
                    return settled("shellStack", 2) && find("wideDetail") && page
                        && !page->property("screenState").value<QObject *>()->property("loading").toBool();
                } });
            m_steps.append(pause("the title page settles", 800));
        }
        for (int i = 0; i < m_warmUp + m_cycles; ++i) {
            m_steps.append(cycle());
            const int done = i + 1;
            if (m_restMs > 0)
                m_steps.append(pause("rest before the figure", m_restMs));
            if (m_collect)
                m_steps.append(
                    { "", [this] { qmlEngine(window())->collectGarbage(); }, [] { return true; } });
            m_steps.append({ "", [this, done] { measured(done); }, [] { return true; } });
            // The same rest before both figures, so that what the app does once pages stop
            // closing counts in each.
            if (done == m_warmUp)
                m_steps.append(pause("quiet after the warm-up", 1500));
            if (done == m_warmUp + m_cycles)
                m_steps.append(pause("quiet after the cycles", 1500));
            if (done == m_warmUp || done == m_warmUp + m_cycles)
                m_steps.append({ "", [this, done] { mark(done); }, [] { return true; } });
        }
        m_steps.append({ "",
            [] {
                // Without the teardown a heap profiler's "leaked" is what the process held at the end.
                if (qgetenv("QUORVANTA_NAV_HARD_EXIT") == "1")
                    std::_Exit(0);
                QCoreApplication::exit(0);
            },
            [] { return true; } });
    }

    void measured(int done)
    {
        say(QByteArray("cycle ") + QByteArray::number(done) + " rss "
            + QByteArray::number(statusKib("VmRSS:")) + heapWords() + bench::taskWords()
            + bench::glCensusWords());
        if (done == m_warmUp + m_cycles)
            m_pauseClock.start();
    }
    void mark(int done)
    {
        if (done == m_warmUp) {
            bench::resetPeak(QCoreApplication::applicationPid());
            m_before = countByClass();
            say("warm rss " + QByteArray::number(statusKib("VmRSS:")) + heapWords() + bench::taskWords()
                + bench::glCensusWords());
            return;
        }
        say("end rss " + QByteArray::number(statusKib("VmRSS:")) + " peak "
            + QByteArray::number(statusKib("VmHWM:")) + heapWords() + bench::taskWords()
            + bench::glCensusWords());
        if (!census)
            return;
        const QHash<QByteArray, int> after = countByClass();
        QList<std::pair<int, QByteArray>> grown;
        for (auto it = after.cbegin(); it != after.cend(); ++it)
            if (const int more = it.value() - m_before.value(it.key()); more > 0)
                grown.append({ more, it.key() });
        std::sort(grown.begin(), grown.end(), std::greater<>());
        for (qsizetype i = 0; i < std::min<qsizetype>(grown.size(), 25); ++i)
            say("objects +" + QByteArray::number(grown[i].first) + " " + grown[i].second);
    }

    void tick()
    {
        if (m_at >= m_steps.size())
            return;
        Step &step = m_steps[m_at];
        if (!m_started) {
            m_started = true;
            m_stepClock.start();
            step.act();
        }
        if (step.done()) {
            ++m_at;
            m_started = false;
            return;
        }
        if (m_stepClock.elapsed() > qint64(step.timeoutMs) * m_timeoutScale) {
            say(QByteArray("timed out: ") + step.what);
            QCoreApplication::exit(4);
            m_poll.stop();
        }
    }

    QByteArray m_kind;
    int m_warmUp;
    int m_cycles;
    QList<Step> m_steps;
    qsizetype m_at = 0;
    bool m_started = false;
    QTimer m_poll;
    QElapsedTimer m_stepClock;
    QElapsedTimer m_pauseClock;
    int m_countBefore = 0;
    double m_extentBefore = 0;
    // A profiler attached to the app slows it down tenfold and more.
    const int m_timeoutScale = std::max(1, qEnvironmentVariableIntValue("QUORVANTA_NAV_TIMEOUT_SCALE"));
    qsizetype m_titlesOpened = 0;
    const int m_restMs = qEnvironmentVariableIntValue("QUORVANTA_NAV_REST_MS");
    const bool m_collect = qgetenv("QUORVANTA_NAV_GC") == "1";
    QHash<QByteArray, int> m_before;
};

void startDriver()
{
    const QList<QByteArray> words = qgetenv("QUORVANTA_NAV_BENCH").split(' ');
    if (words.size() != 3)
        return;
    // Made once the event loop runs; it lives as long as the process.
    QTimer::singleShot(0, [words] { new Driver(words[0], words[1].toInt(), words[2].toInt()); });
}

// Counting objects must start before the first one is made.
struct Install {
    Install()
    {
        if (qEnvironmentVariableIsEmpty("QUORVANTA_NAV_BENCH"))
            return;
        if (qgetenv("QUORVANTA_NAV_OBJECTS") == "1") {
            census = new Census;
            qtHookData[kAddObjectHook] = reinterpret_cast<quintptr>(&objectAdded);
            qtHookData[kRemoveObjectHook] = reinterpret_cast<quintptr>(&objectRemoved);
        }
        if (qgetenv("QUORVANTA_NAV_GL") == "1")
            bench::startGlCensus();
        qAddPreRoutine(startDriver);
    }
} install;

} // namespace
