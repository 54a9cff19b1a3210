#pragma once

#include <QByteArray>
#include <QString>

#include "scores/score_table.h"

namespace tessary {

// The score file: one CR LF terminated line per used row, in table order,
// in code page 932:
//   rank,"Name",Date,Time,Point,"Status"
// rank is the row's position + 1; numbers use a period and no grouping.

// Reads the file at folder + fileName (nothing put in between) into table,
// row by row from row 0. Returns true when the whole file was read. On a
// missing file, an unreadable record or more than ten records it returns
// false; the rows read before the failure stay, the others keep their
// previous content. Never reads more than a small, fixed amount of a file.
bool LoadScores(ScoreTable& table, const QString& folder, const QString& fileName);

// Writes the used rows of table to folder + fileName, replacing the file as
// a whole: the new content goes to a temporary file in the same folder that
// is renamed over the old one, so a failure leaves the old file as it was.
// Returns true when the file was written and in place.
bool SaveScores(const ScoreTable& table, const QString& folder, const QString& fileName);

// The exact bytes SaveScores writes for table.
QByteArray EncodeScoreFile(const ScoreTable& table);

}  // namespace tessary
