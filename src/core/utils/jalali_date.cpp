/*
 * Turns a Gregorian date into a day count, splits the count into 33-year and 4-year cycles to find
 * the Persian year, month and day, then writes them in Persian digits with month and day padded to
 * two.
 */
#include "core/utils/jalali_date.h"

namespace
{
constexpr int kDaysBeforeMonth[12] = { 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334 };
constexpr char16_t kPersianZero = 0x06F0;
} // namespace

JalaliDate::Ymd JalaliDate::_toJalali(int gy, int gm, int gd)
{
    const qint64 gy2 = gm > 2 ? gy + 1 : gy;
    qint64 days = 355666 + 365LL * gy + (gy2 + 3) / 4 - (gy2 + 99) / 100 + (gy2 + 399) / 400 + gd
        + kDaysBeforeMonth[qBound(1, gm, 12) - 1];
    // 33 years are 12053 days and a four-year block is 1461. For days = 1094997, 90 cycles reach
    // year 1375 and leave 10227 days, exactly 7 blocks, giving day 0 of 1403.
    qint64 jy = -1595 + 33 * (days / 12053);
    days %= 12053;
    jy += 4 * (days / 1461);
    days %= 1461;
    // A block opens with its 366-day year, so day 365 still belongs to it and day 366 becomes day
    // 0 of the next.
    if (days > 365) {
        jy += (days - 1) / 365;
        days = (days - 1) % 365;
    }
    int jm = 0;
    int jd = 0;
    if (days < 186) {
        jm = 1 + int(days / 31);
        jd = 1 + int(days % 31);
    } else {
        jm = 7 + int((days - 186) / 30);
        jd = 1 + int((days - 186) % 30);
    }
    return { int(jy), jm, jd };
}

QString JalaliDate::_toFa(qint64 n)
{
    QString s = QString::number(n);
    for (QChar &c : s) {
        if (c >= u'0' && c <= u'9')
            c = QChar(char16_t(kPersianZero + (c.unicode() - u'0')));
    }
    return s;
}

QString JalaliDate::formatNumeric(QDate d)
{
    const Ymd j = _toJalali(d.year(), d.month(), d.day());
    const QChar zero(kPersianZero);
    return _toFa(j.year) + u'/' + _toFa(j.month).rightJustified(2, zero) + u'/'
        + _toFa(j.day).rightJustified(2, zero);
}

QString JalaliDate::formatNumeric(const QDateTime &d)
{
    return formatNumeric(d.date());
}
