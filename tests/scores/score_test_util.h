/*
 * Helpers for the score tests. Row builds a ScoreEntry field by field, with defaults for date,
 * time and status. SameEntry compares all six fields, so a test can check that a row was left
 * exactly as it was.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include "scores/score_table.h"
#include "tests/support/file_bytes.h"

namespace tessary::test {

inline ScoreEntry Row(int16_t no, const QString& name, int32_t point, double date = 36707,
                      double time = 0.5, const QString& status = {}) {
    ScoreEntry entry;
    entry.No = no;
    entry.Name = name;
    entry.Date = date;
    entry.Time = time;
    entry.Point = point;
    entry.Status = status;
    return entry;
}

inline bool SameEntry(const ScoreEntry& a, const ScoreEntry& b) {
    return a.No == b.No && a.Name == b.Name && a.Date == b.Date && a.Time == b.Time &&
           a.Point == b.Point && a.Status == b.Status;
}

}  // namespace tessary::test
