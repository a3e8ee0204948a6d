#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Gregorian dates written as Persian (Jalali) calendar dates in Persian digits, "1403/01/01"
// style. Integer arithmetic only; the caller passes a local date-time and no zone is applied.
class JalaliDate
{
public:
    static QString formatNumeric(const QDateTime &d);
    static QString formatNumeric(QDate d);

    struct Ymd {
        int year;
        int month;
        int day;
        bool operator==(const Ymd &) const = default;
    };
    static Ymd _toJalali(int gy, int gm, int gd);
    static QString _toFa(qint64 n);
};
