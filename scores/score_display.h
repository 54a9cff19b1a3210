#pragma once

#include <QString>
#include <cstdint>

namespace tessary {

// "yyyy/mm/dd hh:mm:ss" from an OLE date serial (whole days since
// 1899-12-30) and a fraction of a day, rounded to the whole second.
// A date outside the years 100 to 9999 shows as hyphens.
QString FormatScoreDateTime(double date, double time);

// Points as "#,##0" (GroupedNumber), for the score table.
QString FormatScorePoints(int32_t points);

}  // namespace tessary
