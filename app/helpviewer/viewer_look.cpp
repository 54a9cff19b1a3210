#include "app/helpviewer/viewer_look.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "storage/atomic_file.h"
#include "storage/stored_file.h"

namespace tessary {

namespace {

const QByteArray kSection = "[tvkhelp]";
const QByteArray kGeometryKey = "geometry";
const QByteArray kTextSizeKey = "textsize";
// Bytes read at most: the file is a few hundred bytes; anything much larger
// is not ours.
constexpr qint64 kMaxFileSize = 64 * 1024;

}  // namespace

QString ViewerLookPath(const QString& settingsRoot) {
    // Without a folder for the settings there is no file: never one below
    // the root folder.
    if (settingsRoot.isEmpty()) return {};
    return settingsRoot + QStringLiteral("/Quorvane Software/TVK/tvkhelp.ini");
}

ViewerLook LoadViewerLook(const QString& path) {
    ViewerLook look;
    // Never a link, a FIFO or a device: those are left alone unread.
    QFile file;
    if (!OpenStoredFile(file, path, QIODevice::ReadOnly)) return look;
    const QByteArray bytes = file.read(kMaxFileSize);
    for (const QByteArray& rawLine : bytes.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0) continue;
        const QByteArray key = line.left(equals).trimmed().toLower();
        const QByteArray value = line.mid(equals + 1).trimmed();
        if (key == kGeometryKey) {
            const auto decoded =
                QByteArray::fromBase64Encoding(value, QByteArray::AbortOnBase64DecodingErrors);
            if (decoded) look.Geometry = *decoded;
        } else if (key == kTextSizeKey) {
            bool ok = false;
            const int size = value.toInt(&ok);
            if (ok) look.TextSize = size;
        }
    }
    return look;
}

bool SaveViewerLook(const QString& path, const ViewerLook& look) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    const QByteArray text = kSection + '\n' + kGeometryKey + '=' + look.Geometry.toBase64() + '\n' +
                            kTextSizeKey + '=' + QByteArray::number(look.TextSize) + '\n';
    return WriteFileAtomically(path, text);
}

}  // namespace tessary
