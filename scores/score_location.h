#pragma once

#include <QString>

namespace tessary {

// Where the score file is read at start-up and written at exit: two folders,
// each with its trailing separator, to which the file name is appended.
struct ScoreFileLocation {
    QString ReadFolder;
    QString SaveFolder;
    // Why the program's folder was refused (another user may write it, or
    // a link or other special file stands in a score file's place); empty
    // when it keeps the file or merely cannot be written.
    QString Refused;
};

// The program's folder keeps the score file wherever a save can replace the
// file there: the folder takes new files, no other user may write it, an
// existing file is a plain file that may be written and the file's ".bak"
// copy is missing or a plain file. Otherwise the player's folder keeps it; until a file exists
// there, the program folder's file (if any) is read as its first content.
// Without a player's folder, the program's folder is used all the same; an
// unknown program folder (empty) is never used: both folders are the
// player's then, or empty when that is not known either.
ScoreFileLocation ChooseScoreFileLocation(const QString& programFolder, const QString& userFolder,
                                          const QString& fileName);

}  // namespace tessary
