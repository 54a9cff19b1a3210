#include "scores/score_location.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

#include "storage/stored_file.h"

namespace tessary {
namespace {

// A folder that users other than its owner may write (group- or
// world-writable, as in a shared install) is no place for one player's
// results: anyone could put a link or a file of theirs in their place.
bool OthersMayWrite(const QString& folder) {
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0) return true;
    return (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

// A save writes a new file beside the old one and renames it over it (see
// SaveScores): the folder must take new files. The file and its copy must
// each be missing or a plain file, and an existing file one that may be
// written, as a save refuses to replace anything else.
// refused says why, where the folder or a file in it was refused rather
// than merely not writable.
bool CanReplaceIn(const QString& folder, const QString& fileName, QString& refused) {
    const QFileInfo dir(folder);
    if (!dir.isDir()) return false;
    if (OthersMayWrite(folder)) {
        refused = StoredFileProblem(folder, QStringLiteral("other users may write this folder"));
        return false;
    }
    if (!dir.isWritable()) return false;
    const QString path = folder + fileName;
    if (CheckStoredFile(path + QStringLiteral(".bak"), &refused) == StoredFileState::Refused) {
        return false;
    }
    switch (CheckStoredFile(path, &refused)) {
        case StoredFileState::Missing:
            return true;
        case StoredFileState::Regular:
            return QFileInfo(path).isWritable();
        case StoredFileState::Refused:
            return false;
    }
    return false;
}

}  // namespace

ScoreFileLocation ChooseScoreFileLocation(const QString& programFolder, const QString& userFolder,
                                          const QString& fileName) {
    // An unknown program folder is never taken for another one.
    if (programFolder.isEmpty()) return {userFolder, userFolder, {}};
    QString refused;
    if (CanReplaceIn(programFolder, fileName, refused) || userFolder.isEmpty()) {
        return {programFolder, programFolder, {}};
    }
    const bool ownFile = CheckStoredFile(userFolder + fileName) == StoredFileState::Regular;
    return {ownFile ? userFolder : programFolder, userFolder, refused};
}

}  // namespace tessary
