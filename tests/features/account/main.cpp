/*
 * Runs two test runners in turn under one QGuiApplication and returns the sum of their results.
 */
#include <QGuiApplication>
#include <QTest>

int runAccountScreenTests(int argc, char **argv);
int runQrCodeTests(int argc, char **argv);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    int failures = 0;
    failures += runAccountScreenTests(argc, argv);
    failures += runQrCodeTests(argc, argv);
    return failures;
}
