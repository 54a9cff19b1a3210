#include "scores/score_location.h"

#include <QFileInfo>

namespace tessary {
namespace {

// A save writes a new file beside the old one and renames it over it (see
// SaveScores): the folder must take new files. An existing file must be a
// plain file that may be written, as a save refuses to replace any other.
bool CanReplaceIn(const QString& folder, const QString& fileName) {
    const QFileInfo dir(folder);
    if (!dir.isDir() || !dir.isWritable()) return false;
    const QFileInfo file(folder + fileName);
    if (!file.exists()) return !file.isSymLink();
    return file.isFile() && file.isWritable();
}

}  // namespace

ScoreFileLocation ChooseScoreFileLocation(const QString& programFolder, const QString& userFolder,
                                          const QString& fileName) {
    if (userFolder.isEmpty() || CanReplaceIn(programFolder, fileName)) {
        return {programFolder, programFolder};
    }
    const bool ownFile = QFileInfo::exists(userFolder + fileName);
    return {ownFile ? userFolder : programFolder, userFolder};
}

}  // namespace tessary
