#pragma once

#include <QByteArray>
#include <QString>

#include "scores/score_changes.h"
#include "scores/score_table.h"

namespace tessary {

// The score file: one CR LF terminated line per used row, in table order,
// in code page 932:
//   rank,"Name",Date,Time,Point,"Status"
// rank is the row's position + 1; numbers use a period and no grouping.

// Reads the file at folder + fileName (nothing put in between) into table,
// row by row from row 0, in code page 932, or in UTF-8 when the whole file
// is valid UTF-8 with characters beyond ASCII; a UTF-8 byte order mark is
// skipped, and CR, LF and CR LF all end a line. A line that is not a
// readable record (too few or too many fields, a field not of its type, a
// byte that does not decode, a blank line, a line of more than 128 KiB) is
// skipped and reading goes on at the next line, so the rows read keep their
// order with no hole. Returns true when every line was a record; false for
// a missing file or anything else, also for more than ten records (the
// first ten are kept). Rows no record reached keep their previous content.
// Memory stays bounded whatever the file holds; reading stops after 64 MiB.
// Only a regular file is read: a symbolic link, a FIFO or a device in its
// place is not followed or opened, and the load fails.
bool LoadScores(ScoreTable& table, const QString& folder, const QString& fileName);

// Writes the used rows of table to folder + fileName, creating missing
// folders, and replaces the file as a whole: the new content goes to a
// temporary file in the same folder that is renamed over the old one, so a
// failure leaves the old file as it was. An existing file that does not load
// cleanly (it may hold what this program cannot read) is kept whole as
// fileName + ".bak" beside it, replacing an older one: not copied, so
// whatever its size. The save holds an exclusive lock on fileName + ".lock"
// beside the file while it reads and writes (the lock file is gone after
// it), waiting a few seconds at most for another copy of the game. Nothing
// is written through a symbolic link, and anything but a regular file in
// the place of either file is left as it is and fails the save. Returns
// true when the file was written and in place; otherwise problem (when
// given) says why.
bool SaveScores(const ScoreTable& table, const QString& folder, const QString& fileName,
                QString* problem = nullptr);

// The same, for a run of the program that may not be the only one using
// the file: under the lock, the file is read as it is now and changes (this
// run's own since its last save) are made to what it holds, so that results
// another copy saved in between stay. A missing file gets table, this
// run's whole table. saved (when given) receives what was written, as a
// load of it gives it back.
bool SaveScoreChanges(const ScoreTable& table, const ScoreChanges& changes, const QString& folder,
                      const QString& fileName, ScoreTable* saved, QString* problem = nullptr);

// The exact bytes SaveScores writes for table.
QByteArray EncodeScoreFile(const ScoreTable& table);

}  // namespace tessary
