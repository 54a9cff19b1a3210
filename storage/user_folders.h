#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace tessary {

// The player's folders after the XDG base directory rules: a variable that
// is unset, empty or not an absolute path is ignored, and the home folder is
// HOME when that is an absolute path, otherwise the one the user database
// gives for this user. No trailing separator; empty when nothing is known.
//
// Qt names files by text and turns text into a file's bytes as UTF-8. A
// folder named by bytes that are not UTF-8 (a HOME in EUC-JP, say) could
// only be reached under another name, in another folder: such a folder is
// never used in its place, or in place of the one a later rule would give.
// The functions then give nothing, and UnusablePlayerFolder says why.

QString HomeFolder();
// ${XDG_CONFIG_HOME:-~/.config}
QString ConfigHomeFolder();
// ${XDG_DATA_HOME:-~/.local/share}
QString DataHomeFolder();
// XDG_RUNTIME_DIR when it is an absolute path with a UTF-8 name, else empty
// (the rules give it no default); whether it is safe to use is for the
// caller to check.
QString RuntimeFolderFromEnvironment();

// A folder of the player's whose name is not UTF-8.
struct UnusableFolder {
    // Where the name came from: "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"
    // or "the user database".
    QString Source;
    // The name as ReadableBytes gives it.
    QString Name;
    // One line for standard error that says both.
    QString Problem() const;
};

// The first folder that keeps the configuration folder or the data folder
// from being known, or nothing when both are known or simply not set.
std::optional<UnusableFolder> UnusablePlayerFolder();

// The text that names the file or folder with these bytes, or nothing when
// no text does: Qt would name other bytes (they are not UTF-8).
std::optional<QString> NameOfBytes(const QByteArray& bytes);

// The bytes of a path as text for a message: each part between slashes
// that is UTF-8 as it is, every other byte beyond ASCII (and every control
// character) as \xNN.
QString ReadableBytes(const QByteArray& bytes);

}  // namespace tessary
