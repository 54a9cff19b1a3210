/*
 * Turns a score row's stored date serial, day fraction and points into the texts the score table
 * shows.
 */
#include "scores/score_display.h"

#include <QDate>
#include <cmath>

#include "base/grouped_number.h"

namespace tessary {

QString FormatScoreDateTime(double date, double time) {
    static const QString kUnknown = QStringLiteral("----/--/-- --:--:--");
    if (!std::isfinite(date) || !std::isfinite(time)) return kUnknown;
    // The whole part counts days; an OLE date's fraction never moves the day.
    const double days = std::trunc(date);
    // The same bounds as the years 100 to 9999; anything outside them shows as hyphens before
    // QDate is asked.
    if (days < -657434 || days > 2958465) return kUnknown;
    const QDate day = QDate(1899, 12, 30).addDays(static_cast<qint64>(days));
    if (!day.isValid()) return kUnknown;

    // The fraction is taken from the absolute value, so a time of -0.25 reads as 0.25, that is
    // 06:00:00.
    const double fraction = std::fabs(time) - std::floor(std::fabs(time));
    // Rounding can reach a full day, as 0.999999999 gives 86400, which the modulo turns into
    // 00:00:00 rather than 24:00:00.
    long long seconds = std::llround(fraction * 86400.0) % 86400;
    const int hh = static_cast<int>(seconds / 3600);
    const int mm = static_cast<int>(seconds / 60 % 60);
    const int ss = static_cast<int>(seconds % 60);
    return QStringLiteral("%1/%2/%3 %4:%5:%6")
        .arg(day.year(), 4, 10, QChar(u'0'))
        .arg(day.month(), 2, 10, QChar(u'0'))
        .arg(day.day(), 2, 10, QChar(u'0'))
        .arg(hh, 2, 10, QChar(u'0'))
        .arg(mm, 2, 10, QChar(u'0'))
        .arg(ss, 2, 10, QChar(u'0'));
}

QString FormatScorePoints(int32_t points) {
    return QString::fromStdString(GroupedNumber(points));
}

}  // namespace tessary
