#include "app/runtime_folder.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <cerrno>

#include "storage/user_folders.h"

namespace tessary {

bool IsPrivateFolder(const QString& path) {
    struct stat info {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0) return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

namespace {

// The temporary folder, or nothing when TMPDIR names one by bytes that are
// not UTF-8: Qt would name another folder.
QString TemporaryFolder() {
    const QByteArray set = qgetenv("TMPDIR");
    if (!set.isEmpty() && !NameOfBytes(set)) return {};
    return QDir::tempPath();
}

}  // namespace

QStringList PrivateRuntimeFolders() {
    QStringList folders;
    const QString runtime = RuntimeFolderFromEnvironment();
    if (IsPrivateFolder(runtime)) folders.append(runtime);

    const QString temporary = TemporaryFolder();
    if (temporary.isEmpty()) return folders;
    const QString own = QDir(temporary).filePath(QStringLiteral("tessary-%1").arg(::geteuid()));
    const QByteArray name = QFile::encodeName(own);
    // An existing folder is taken only as it is: one of another user's, a
    // link or one others may enter fails the check below.
    if (::mkdir(name.constData(), 0700) == 0 || errno == EEXIST) {
        if (IsPrivateFolder(own) && !folders.contains(own)) folders.append(own);
    }
    return folders;
}

int MaxSocketPathBytes() {
    return static_cast<int>(sizeof(sockaddr_un::sun_path)) - 1;
}

}  // namespace tessary
