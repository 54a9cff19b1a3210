#pragma once

// Running a program as another local user, for tests where ownership
// matters: the tests run as root, which file modes do not stop, so the
// player or the stranger is played by an unprivileged user instead.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace tessary::test {

// Two users of the system with no rights of their own.
inline constexpr uid_t kPlayerUid = 65534;
inline constexpr uid_t kStrangerUid = 65533;

// Whether this process may run programs as other users.
inline bool CanActAsOtherUsers() {
    return ::geteuid() == 0 && !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
}

// setpriv's arguments to run program with arguments as uid, with the group
// of the same number and no other.
inline QStringList AsUser(uid_t uid, const QString& program, const QStringList& arguments = {}) {
    return QStringList{QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(uid),
                       QStringLiteral("--clear-groups"), program} +
           arguments;
}

// The same for a member of the group alsoIn, as the players of a shared
// install are of its group.
inline QStringList AsMember(uid_t uid, gid_t alsoIn, const QString& program) {
    return QStringList{QStringLiteral("--reuid=%1").arg(uid), QStringLiteral("--regid=%1").arg(uid),
                       QStringLiteral("--groups=%1").arg(alsoIn), program};
}

// A folder every user may enter and, with sticky set, write as in /tmp.
inline bool OpenToEveryone(const QString& path, bool sticky) {
    return ::chmod(QFile::encodeName(path).constData(), sticky ? 01777 : 0755) == 0;
}

// A copy of program in folder, which every user may reach: the build tree
// may lie below folders other users cannot enter.
inline QString ReachableCopy(const QString& program, const QTemporaryDir& folder) {
    const QString copy = QDir(folder.path()).filePath(QFileInfo(program).fileName());
    if (!OpenToEveryone(folder.path(), false)) return {};
    QFile::remove(copy);
    if (!QFile::copy(program, copy)) return {};
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOther | QFile::ReadOther);
    return copy;
}

// Waits until condition holds or timeoutMs has passed; true when it held.
inline bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs) return false;
        QThread::msleep(20);
    }
    return true;
}

}  // namespace tessary::test
