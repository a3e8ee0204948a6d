#include <QGuiApplication>
#include <QTest>

#include <memory>
#include <vector>

// One executable for the title page: each class keeps its own table-driven cases.
QObject *newPlaybackGateTest();
QObject *newDetailStateTest();
QObject *newDetailRulesTest();
QObject *newDetailWideTest();

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    std::vector<std::unique_ptr<QObject>> tests;
    tests.emplace_back(newPlaybackGateTest());
    tests.emplace_back(newDetailStateTest());
    tests.emplace_back(newDetailRulesTest());
    tests.emplace_back(newDetailWideTest());
    int failures = 0;
    for (const auto &t : tests)
        failures += QTest::qExec(t.get(), argc, argv);
    return failures;
}
