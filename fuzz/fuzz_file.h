#pragma once

// For the readers that only read from a path: the fuzzer's bytes written to
// a file in a folder of this process's own, read back by the reader.

#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace tessary::fuzz {

// The folder, made once per process under the temporary folder.
inline const QString& FuzzFolder() {
    static const QString folder = [] {
        const QString path = QDir::tempPath() + QStringLiteral("/tessary-fuzz-%1").arg(::getpid());
        if (!QDir().mkpath(path)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(path));
            std::abort();
        }
        return path;
    }();
    return folder;
}

// Writes the input to `name` in the folder and returns its path; a write
// that fails stops the run (the reader would be fuzzed on nothing).
inline QString WriteInput(const QString& name, const uint8_t* data, size_t size) {
    const QString path = FuzzFolder() + u'/' + name;
    QFile file(path);
    const auto length = static_cast<qint64>(size);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(reinterpret_cast<const char*>(data), length) != length) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::abort();
    }
    return path;
}

// Stops the run when a property the reader promises does not hold.
inline void Require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

}  // namespace tessary::fuzz
