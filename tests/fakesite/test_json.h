#pragma once

// QCOMPARE for JSON values: compares their compact dumps, so a mismatch prints both.
#include <QByteArray>
#include <QTest>

#include <nlohmann/json.hpp>

#define QCOMPARE_JSON(actual, expected)                                                                      \
    QCOMPARE(QByteArray::fromStdString(nlohmann::ordered_json(actual).dump()),                               \
        QByteArray::fromStdString(nlohmann::ordered_json(expected).dump()))
