#include "app/helpviewer/viewer_look.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <array>

#include "storage/atomic_file.h"
#include "storage/stored_file.h"

namespace tessary {

namespace {

const QByteArray kSection = "[tvkhelp]";
const QByteArray kGeometryKey = "geometry";
const QByteArray kTextSizeKey = "textsize";
const QByteArray kScreenKey = "screen";
const QByteArray kScaleKey = "scale";
// The screen's scale is kept within what any screen could have.
constexpr double kMinScale = 0.1;
constexpr double kMaxScale = 64;
// A screen's place and size are kept within what any screen could have.
constexpr int kMaxScreenCoordinate = 1 << 24;
constexpr int kMaxScreenSide = 1 << 20;
// Bytes read at most: the file is a few hundred bytes; anything much larger
// is not ours.
constexpr qint64 kMaxFileSize = 64 * 1024;

// "left,top,width,height", four whole numbers within what a screen could
// have; an empty rectangle for anything else.
QRect ReadScreen(const QByteArray& value) {
    const QList<QByteArray> parts = value.split(',');
    if (parts.size() != 4) return {};
    std::array<int, 4> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        bool ok = false;
        numbers[i] = parts[static_cast<qsizetype>(i)].trimmed().toInt(&ok);
        if (!ok) return {};
    }
    const auto [left, top, width, height] = numbers;
    const auto outside = [](int n) {
        return n < -kMaxScreenCoordinate || n > kMaxScreenCoordinate;
    };
    if (outside(left) || outside(top) || width <= 0 || height <= 0 || width > kMaxScreenSide ||
        height > kMaxScreenSide) {
        return {};
    }
    return {left, top, width, height};
}

QByteArray WriteScreen(const QRect& screen) {
    return QByteArray::number(screen.x()) + ',' + QByteArray::number(screen.y()) + ',' +
           QByteArray::number(screen.width()) + ',' + QByteArray::number(screen.height());
}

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
        } else if (key == kScreenKey) {
            look.Screen = ReadScreen(value);
        } else if (key == kScaleKey) {
            bool ok = false;
            const double scale = value.toDouble(&ok);
            look.Scale = ok && scale >= kMinScale && scale <= kMaxScale ? scale : 0;
        }
    }
    return look;
}

bool SaveViewerLook(const QString& path, const ViewerLook& look) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    QByteArray text = kSection + '\n' + kGeometryKey + '=' + look.Geometry.toBase64() + '\n' +
                      kTextSizeKey + '=' + QByteArray::number(look.TextSize) + '\n';
    if (!look.Screen.isEmpty()) text += kScreenKey + '=' + WriteScreen(look.Screen) + '\n';
    // Written so that it reads back as the same number.
    if (look.Scale > 0) text += kScaleKey + '=' + QByteArray::number(look.Scale, 'g', 17) + '\n';
    return WriteFileAtomically(path, text);
}

}  // namespace tessary
