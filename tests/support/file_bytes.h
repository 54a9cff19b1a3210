#pragma once

// Whole files read and written plainly, for tests that set up or check
// stored files.

#include <QByteArray>
#include <QFile>
#include <QString>

namespace tessary::test {

// The file's bytes, or none when it cannot be read.
inline QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

inline bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace tessary::test
