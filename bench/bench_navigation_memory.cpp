// Memory while browsing: the application, under a private Xvfb display against the demo site,
// opens and closes one kind of page many times (a film's and a series' title page, the episodes
// page, the archive scrolled three pages, the search dialog with a query, the player on the demo
// trailer). For each kind it prints the resident memory after a warm-up and after the cycles, the
// growth per cycle and the peak over the cycles, beside a bare Qt Quick page pushed and popped on
// a StackView as many times (the floor).
//
// Run it from a build configured with -DQUORVANTA_SITE_ORIGIN=http://127.0.0.1:<port>:
//     bench_navigation_memory [--cycles N] [--warmup N] [--kinds a,b,...] [--objects] [--gl] [--trace]
//         [--hard-exit] [--timeout-scale N] [--titles ID,ID,...] [--rest MS] [--collect]
// The application is driven by bench_navigation_driver, loaded into it; --objects also prints
// the classes whose live objects grew over the cycles, --trace each cycle's figures, and --gl
// the GL objects the application holds after the warm-up and after the cycles (and in each
// cycle's figures). "heap growth" is the growth of the C
// library's blocks in use per cycle: what the process still holds, where the resident growth
// beside it is also the heap's free space and what lies outside it. The bare page is this program started
// again with --bare.
// The two points after the warm-up and after the cycles swing with whatever the heap holds at
// that moment (a decoder's buffers, a page not yet freed); "fit" is the slope of a least-squares
// line through every measured cycle's figure, which such a swing moves far less. "threads/fds"
// are the app's threads and open file descriptors after the warm-up and after the cycles.
// The warm-up is 250 cycles unless told: the series page's resident memory rose for its first 250
// or so cycles and then stayed, the film page's and the archive's for their first 125, the
// player's lowest figures for their first 100 (memory filled once and then reused, with the
// toolkit's and the software GL driver's caches among it), so a shorter warm-up measured the
// filling as growth.
// --titles makes the title kinds open those titles in turn; --rest and --collect take each of the
// app's cycle figures only after a rest and a run of the JavaScript collector (the bare page's
// figures stay as they are), which tells what stays from what is still being freed.
#include "app_session.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace
{

const QStringList kKinds { QStringLiteral("title-film"), QStringLiteral("title-series"),
    QStringLiteral("episodes"), QStringLiteral("archive"), QStringLiteral("search"),
    QStringLiteral("player") };

// The slope of the least-squares line through the figures, per cycle; 0 with fewer than two.
double fittedSlope(const QList<double> &y)
{
    const qsizetype n = y.size();
    if (n < 2)
        return 0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (qsizetype i = 0; i < n; ++i) {
        sx += double(i);
        sy += y[i];
        sxx += double(i) * double(i);
        sxy += double(i) * y[i];
    }
    return (double(n) * sxy - sx * sy) / (double(n) * sxx - sx * sx);
}

struct Figures {
    double warmMib = -1;
    double endMib = -1;
    double peakMib = -1;
    double warmHeapMib = -1; // the C library's blocks in use
    double endHeapMib = -1;
    QByteArray objects; // the driver's "objects" lines
    QByteArray warmGl; // the GL objects held after the warm-up and after the cycles (--gl)
    QByteArray endGl;
    QList<std::pair<double, double>> cycleMib; // each measured cycle's resident and heap figures
    QByteArray warmTasks; // "threads/fds" after the warm-up and after the cycles
    QByteArray endTasks;
    bool complete() const { return warmMib > 0 && endMib > 0; }
};

// What follows " gl " in a driver's line: live/made GL objects of each kind, and the KiB asked for.
QByteArray glWords(const QByteArray &line)
{
    const qsizetype at = line.indexOf(" gl ");
    return at < 0 ? QByteArray() : line.mid(at + 4);
}

// "threads/fds" from a line's "threads N fds N" words.
QByteArray taskCounts(const QList<QByteArray> &w)
{
    const qsizetype at = w.indexOf("threads");
    return at < 0 || w.value(at + 2) != "fds" ? QByteArray("-") : w.value(at + 1) + '/' + w.value(at + 3);
}

// Reads the "[nav] warm rss K heap K ...", "[nav] cycle N rss K heap K ..." and "[nav] end rss K
// peak K heap K ..." lines of a program, KiB in MiB; the cycles after the warm-up are kept.
Figures runMeasured(const QString &program, const QStringList &args, const QProcessEnvironment &env,
    int timeoutMs, int warmUp, bool trace = false)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    Figures f;
    QByteArray all;
    QEventLoop loop;
    QObject::connect(&p, &QProcess::readyReadStandardOutput, &loop, [&] {
        all += p.readAllStandardOutput();
        qsizetype eol;
        while ((eol = all.indexOf('\n')) >= 0) {
            const QByteArray line = all.left(eol).trimmed();
            all.remove(0, eol + 1);
            const QList<QByteArray> w = line.split(' ');
            if (!line.startsWith("[nav] "))
                continue;
            if (w.value(1) == "warm") {
                f.warmMib = w.value(3).toLongLong() / 1024.0;
                f.warmHeapMib = w.value(5).toLongLong() / 1024.0;
                f.warmGl = glWords(line);
                f.warmTasks = taskCounts(w);
            } else if (w.value(1) == "end") {
                f.endMib = w.value(3).toLongLong() / 1024.0;
                f.peakMib = w.value(5).toLongLong() / 1024.0;
                f.endHeapMib = w.value(7).toLongLong() / 1024.0;
                f.endGl = glWords(line);
                f.endTasks = taskCounts(w);
            } else if (w.value(1) == "objects") {
                f.objects += "  " + line.mid(6) + '\n';
                continue;
            } else if (w.value(1) == "cycle") {
                if (w.value(2).toInt() > warmUp)
                    f.cycleMib.append({ w.value(4).toLongLong() / 1024.0, w.value(6).toLongLong() / 1024.0 });
                if (!trace)
                    continue;
            }
            if (w.value(1) != "warm" && w.value(1) != "end")
                std::fprintf(stderr, "%s\n", line.constData());
        }
    });
    QObject::connect(&p, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    p.start(program, args);
    loop.exec();
    if (p.state() != QProcess::NotRunning) {
        std::fprintf(stderr, "%s: still running after %d s\n", qPrintable(program), timeoutMs / 1000);
        p.kill();
        p.waitForFinished(3000);
    }
    if (!f.complete())
        std::fprintf(
            stderr, "%s: no figures; last output:\n%s\n", qPrintable(program), all.right(2000).constData());
    return f;
}

// The floor: a window with a StackView that pushes and pops a bare page, waiting for each
// transition to end and resting on the page as the driver rests on the application's.
int barePage(int argc, char **argv, int warmUp, int cycles)
{
    QGuiApplication app(argc, argv);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import QtQuick.Controls
ApplicationWindow {
    width: 1280; height: 720; visible: true; color: "black"
    property alias stack: stack
    StackView {
        id: stack
        anchors.fill: parent
        initialItem: Rectangle { color: "black" }
    }
    function pushPage() { stack.push(page) }
    function popPage() { stack.pop() }
    property Component page: Component {
        Rectangle {
            color: "#202020"
            Text { anchors.centerIn: parent; text: "page"; color: "white"; font.pixelSize: 24 }
        }
    }
}
)",
        QUrl(QStringLiteral("file:///bare.qml")));
    std::unique_ptr<QObject> root(component.create());
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    auto *stack = root->property("stack").value<QObject *>();
    const auto rss = [] { return bench::statusKib(QCoreApplication::applicationPid(), "VmRSS:"); };
    const auto heap = [] {
        const bench::HeapKib h = bench::heapKib();
        return QByteArray(" heap ") + QByteArray::number(h.inUse) + " free " + QByteArray::number(h.freeKept)
            + bench::taskWords();
    };
    const auto waitUntil = [](const std::function<bool()> &done) {
        while (!done())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    };
    const auto rest = [](int ms) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    };
    const auto settled = [stack](int depth) {
        return [stack, depth] {
            return !stack->property("busy").toBool() && stack->property("depth").toInt() == depth;
        };
    };
    rest(1500);
    for (int i = 0; i < warmUp + cycles; ++i) {
        QMetaObject::invokeMethod(root.get(), "pushPage");
        waitUntil(settled(2));
        rest(400);
        QMetaObject::invokeMethod(root.get(), "popPage");
        waitUntil(settled(1));
        std::printf("[nav] cycle %d rss %lld%s\n", i + 1, static_cast<long long>(rss()), heap().constData());
        if (i + 1 == warmUp) {
            rest(1500);
            bench::resetPeak(QCoreApplication::applicationPid()); // the peak starts again here
            std::printf("[nav] warm rss %lld%s\n", static_cast<long long>(rss()), heap().constData());
            std::fflush(stdout);
        }
    }
    rest(1500);
    std::printf("[nav] end rss %lld peak %lld%s\n", static_cast<long long>(rss()),
        static_cast<long long>(bench::peakKib(QCoreApplication::applicationPid())), heap().constData());
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    for (int i = 1; i + 2 < argc; ++i)
        if (qstrcmp(argv[i], "--bare") == 0)
            return barePage(argc, argv, std::atoi(argv[i + 1]), std::atoi(argv[i + 2]));

    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QString here = QCoreApplication::applicationDirPath();
    QCommandLineOption cyclesOption(QStringLiteral("cycles"), QStringLiteral("Measured cycles of each kind."),
        QStringLiteral("N"), QStringLiteral("100"));
    QCommandLineOption warmupOption(QStringLiteral("warmup"),
        QStringLiteral("Cycles before the first figure."), QStringLiteral("N"), QStringLiteral("250"));
    QCommandLineOption kindsOption(QStringLiteral("kinds"),
        QStringLiteral("Kinds of page, comma-separated: ") + kKinds.join(u','), QStringLiteral("LIST"),
        kKinds.join(u','));
    QCommandLineOption appOption(QStringLiteral("app"), QStringLiteral("The application."),
        QStringLiteral("PATH"), here + QStringLiteral("/../src/quorvanta"));
    QCommandLineOption demoOption(QStringLiteral("demo"), QStringLiteral("The demo site."),
        QStringLiteral("PATH"), here + QStringLiteral("/../tests/fakesite/quorvanta_demosite"));
    QCommandLineOption objectsOption(
        QStringLiteral("objects"), QStringLiteral("Print the classes whose objects grew."));
    QCommandLineOption traceOption(QStringLiteral("trace"), QStringLiteral("Print each cycle's figures."));
    QCommandLineOption glOption(QStringLiteral("gl"),
        QStringLiteral("Add the GL objects the application holds to each cycle's figures."));
    QCommandLineOption hardExitOption(QStringLiteral("hard-exit"),
        QStringLiteral(
            "End the application without its teardown after the last figures (for a heap profiler)."));
    QCommandLineOption timeoutScaleOption(QStringLiteral("timeout-scale"),
        QStringLiteral("Wait N times as long for each step and run (with a profiler on the app)."),
        QStringLiteral("N"), QStringLiteral("1"));
    QCommandLineOption titlesOption(QStringLiteral("titles"),
        QStringLiteral("Titles the title kinds open in turn, comma-separated."), QStringLiteral("LIST"));
    QCommandLineOption restOption(QStringLiteral("rest"),
        QStringLiteral("Rest after each close before the app's figure."), QStringLiteral("MS"));
    QCommandLineOption collectOption(QStringLiteral("collect"),
        QStringLiteral("Run the JavaScript collector before each of the app's figures."));
    parser.addOptions({ cyclesOption, warmupOption, kindsOption, appOption, demoOption, objectsOption,
        traceOption, glOption, hardExitOption, timeoutScaleOption, titlesOption, restOption, collectOption });
    parser.addHelpOption();
    parser.process(app);
    const int cycles = std::max(1, parser.value(cyclesOption).toInt());
    const int warmUp = std::max(1, parser.value(warmupOption).toInt());
    const QStringList kinds = parser.value(kindsOption).split(u',', Qt::SkipEmptyParts);

    const int port = bench::demoOriginPort();
    if (port < 0)
        return 2;
    bench::PrivateDisplay display;
    bench::DemoSite demo;
    if (!display.start() || !demo.start(parser.value(demoOption), quint16(port)))
        return 2;
    if (kinds.contains(QStringLiteral("player")) && !demo.mediaReady())
        std::fprintf(stderr, "the demo clips are not ready\n");

    // A home of its own per port, so that builds for other ports can be measured at the same time.
    QProcessEnvironment env
        = bench::appEnvironment(display.name, QStringLiteral("bench_navigation_memory_%1").arg(port));
    const int timeoutScale = std::max(1, parser.value(timeoutScaleOption).toInt());
    env.insert(QStringLiteral("QUORVANTA_NAV_TIMEOUT_SCALE"), QString::number(timeoutScale));
    const int timeoutMs = (60000 + (warmUp + cycles) * 15000) * timeoutScale;
    const Figures bare = runMeasured(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--bare"), QString::number(warmUp), QString::number(cycles) }, env, timeoutMs,
        warmUp);
    env.insert(QStringLiteral("LD_PRELOAD"), here + QStringLiteral("/libbench_navigation_driver.so"));
    if (parser.isSet(objectsOption))
        env.insert(QStringLiteral("QUORVANTA_NAV_OBJECTS"), QStringLiteral("1"));
    if (parser.isSet(glOption))
        env.insert(QStringLiteral("QUORVANTA_NAV_GL"), QStringLiteral("1"));
    if (parser.isSet(hardExitOption))
        env.insert(QStringLiteral("QUORVANTA_NAV_HARD_EXIT"), QStringLiteral("1"));
    if (parser.isSet(titlesOption))
        env.insert(QStringLiteral("QUORVANTA_NAV_TITLES"), parser.value(titlesOption));
    if (parser.isSet(restOption))
        env.insert(QStringLiteral("QUORVANTA_NAV_REST_MS"), parser.value(restOption));
    if (parser.isSet(collectOption))
        env.insert(QStringLiteral("QUORVANTA_NAV_GC"), QStringLiteral("1"));
    QList<std::pair<QString, Figures>> rows;
    for (const QString &kind : kinds) {
        env.insert(QStringLiteral("QUORVANTA_NAV_BENCH"),
            QStringLiteral("%1 %2 %3").arg(kind).arg(warmUp).arg(cycles));
        rows.append({ kind,
            runMeasured(parser.value(appOption), {}, env, timeoutMs, warmUp, parser.isSet(traceOption)) });
    }

    const auto fitted = [](const Figures &f, bool heap) {
        QList<double> y;
        for (const auto &[rss, inUse] : f.cycleMib)
            y.append(heap ? inUse : rss);
        return fittedSlope(y);
    };
    const double bareGrowth = bare.complete() ? (bare.endMib - bare.warmMib) / cycles : 0;
    std::printf("%d cycles of each kind after %d of warm-up; memory in MiB, growth in MiB per cycle\n",
        cycles, warmUp);
    std::printf("%-22s %10s %10s %10s %9s %10s %11s %12s %9s %9s %14s\n", "page", "after warm", "after all",
        "growth", "/ bare", "peak", "peak / warm", "heap growth", "fit", "fit heap", "threads/fds");
    const auto line = [&](const QString &name, const Figures &f) {
        if (!f.complete()) {
            std::printf("%-22s %10s\n", qPrintable(name), "failed");
            return;
        }
        const double growth = (f.endMib - f.warmMib) / cycles;
        const QByteArray ratio
            = bareGrowth > 0 ? QByteArray::number(growth / bareGrowth, 'f', 2) : QByteArray("-");
        const QByteArray tasks = f.warmTasks + " > " + f.endTasks;
        std::printf("%-22s %10.1f %10.1f %10.3f %9s %10.1f %11.2f %12.3f %9.3f %9.3f %14s\n",
            qPrintable(name), f.warmMib, f.endMib, growth, ratio.constData(), f.peakMib,
            f.peakMib / f.warmMib, (f.endHeapMib - f.warmHeapMib) / cycles, fitted(f, false), fitted(f, true),
            tasks.constData());
    };
    line(QStringLiteral("bare Qt Quick page"), bare);
    for (const auto &[kind, f] : rows)
        line(kind, f);
    for (const auto &[kind, f] : rows)
        if (!f.warmGl.isEmpty())
            std::printf("\nGL objects held (live/made, KiB asked for), %s:\n  after the warm-up: %s\n"
                        "  after the cycles:  %s\n",
                qPrintable(kind), f.warmGl.constData(), f.endGl.constData());
    for (const auto &[kind, f] : rows)
        if (!f.objects.isEmpty())
            std::printf(
                "\nobjects that grew over the cycles, %s:\n%s", qPrintable(kind), f.objects.constData());
    // A run that failed (a step that timed out, the app lost) fails the program too.
    const bool allComplete = bare.complete()
        && std::all_of(rows.cbegin(), rows.cend(), [](const auto &row) { return row.second.complete(); });
    return allComplete ? 0 : 1;
}
