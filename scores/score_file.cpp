#include "scores/score_file.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>
#include <array>
#include <cmath>
#include <optional>

#include "scores/score_lines.h"
#include "scores/storable_text.h"
#include "storage/atomic_file.h"
#include "storage/file_lock.h"
#include "storage/stored_file.h"

namespace tessary {
namespace {

// The longest name the dialog accepts (32767 characters, three bytes each
// at most even in UTF-8) fits in a line well below this; a longer line is
// not a record and is skipped unread.
constexpr qint64 kMaxLineBytes = 128 * 1024;
// Reading stops here whatever the file holds: room for ten records and for
// damage of many megabytes between them.
constexpr qint64 kMaxReadBytes = 64 * 1024 * 1024;

const QByteArray kUtf8ByteOrderMark = QByteArrayLiteral("\xEF\xBB\xBF");

// OLE Automation dates span the years 100 to 9999.
constexpr double kMinOleDate = -657434;
constexpr double kMaxOleDate = 2958465;

constexpr int kFieldCount = 6;

bool IsBlank(QChar c) {
    return c == u' ' || c == u'\t';
}

// Splits one line into its fields. Blanks before a field are skipped; a
// field that begins with a double quote runs to the next double quote, and
// only blanks may stand between that quote and the comma. An unquoted field
// runs to the comma and loses its trailing blanks. quoted[k] tells which
// fields were quoted.
bool SplitFields(QStringView line, std::array<QString, kFieldCount>& fields,
                 std::array<bool, kFieldCount>& quoted) {
    qsizetype pos = 0;
    const qsizetype end = line.size();
    for (int k = 0; k < kFieldCount; ++k) {
        while (pos < end && IsBlank(line[pos])) ++pos;
        if (pos < end && line[pos] == u'"') {
            const qsizetype close = line.indexOf(u'"', pos + 1);
            if (close < 0) return false;  // no closing quote
            fields[k] = line.mid(pos + 1, close - pos - 1).toString();
            quoted[k] = true;
            pos = close + 1;
            while (pos < end && IsBlank(line[pos])) ++pos;
        } else {
            qsizetype stop = line.indexOf(u',', pos);
            if (stop < 0) stop = end;
            fields[k] = line.mid(pos, stop - pos).trimmed().toString();
            quoted[k] = false;
            pos = stop;
        }
        const bool last = k == kFieldCount - 1;
        if (last) return pos == end;                        // more fields than six
        if (pos >= end || line[pos] != u',') return false;  // fewer than six
        ++pos;
    }
    return false;
}

std::optional<double> ReadNumber(const QString& text) {
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// One record of six fields, or nothing when the line cannot be read as one.
std::optional<ScoreEntry> ParseRecord(QStringView line) {
    std::array<QString, kFieldCount> fields;
    std::array<bool, kFieldCount> quoted{};
    if (!SplitFields(line, fields, quoted)) return std::nullopt;

    ScoreEntry entry;
    bool ok = false;
    entry.No = fields[0].toShort(&ok);
    if (!ok) return std::nullopt;

    // Texts must come back out unchanged when written again.
    if (!IsStorableText(fields[1]) || !IsStorableText(fields[5])) return std::nullopt;
    entry.Name = fields[1];
    entry.Status = fields[5];

    const auto date = ReadNumber(fields[2]);
    const auto time = ReadNumber(fields[3]);
    if (!date || !time || *date < kMinOleDate || *date > kMaxOleDate) return std::nullopt;
    entry.Date = *date;
    entry.Time = *time;

    entry.Point = fields[4].toInt(&ok);
    if (!ok) return std::nullopt;
    return entry;
}

// Up to 15 significant digits, period as separator, no grouping; a whole
// number has no decimal point, very small values use the exponent form.
QByteArray FormatNumber(double value) {
    if (value == 0 || !std::isfinite(value)) return QByteArrayLiteral("0");
    return QByteArray::number(value, 'G', 15);
}

QByteArray Quote(const QString& text, QStringEncoder& encoder) {
    QByteArray quoted = "\"";
    quoted += encoder.encode(StorableText(text));
    quoted += '"';
    return quoted;
}

}  // namespace

QByteArray EncodeScoreFile(const ScoreTable& table) {
    QStringEncoder encoder("CP932");
    QByteArray bytes;
    for (int p = 0; p < kScoreRows; ++p) {
        const ScoreEntry& row = table[p];
        if (row.No <= 0) continue;
        bytes += QByteArray::number(p + 1);
        bytes += ',';
        bytes += Quote(row.Name, encoder);
        bytes += ',';
        bytes += FormatNumber(row.Date);
        bytes += ',';
        bytes += FormatNumber(row.Time);
        bytes += ',';
        bytes += QByteArray::number(row.Point);
        bytes += ',';
        bytes += Quote(row.Status, encoder);
        bytes += "\r\n";
    }
    return bytes;
}

namespace {

// A file is read as UTF-8 when all of it is valid UTF-8 and it holds
// sequences of more than one byte (an editor saved it so); otherwise as code
// page 932, in which Japanese text is practically never valid UTF-8.
bool IsUtf8File(QFile& file) {
    Utf8Check check;
    qint64 total = 0;
    while (check.Valid() && total < kMaxReadBytes) {
        const QByteArray piece = file.read(64 * 1024);
        if (piece.isEmpty()) break;
        total += piece.size();
        check.Feed(piece);
    }
    return check.Valid() && check.HasMultiByte();
}

enum class ReadOutcome {
    Clean,    // every line a record
    Damaged,  // lines that are no record, more than ten records, or more than 64 MiB
    Failed,   // the file could not be read
};

// Reads the open file into table; see LoadScores.
ReadOutcome ReadScoreFile(QFile& file, ScoreTable& table) {
    const bool utf8 = IsUtf8File(file);
    if (!file.seek(0)) return ReadOutcome::Failed;

    // Anything that is not a readable record is skipped and makes the load
    // unclean; reading goes on at the next line.
    bool clean = true;
    // Stateless: a sequence cut off at a line's end is an error of that line.
    auto newDecoder = [utf8] {
        constexpr auto kFlags = QStringConverter::Flag::Stateless;
        return utf8 ? QStringDecoder(QStringConverter::Utf8, kFlags)
                    : QStringDecoder("CP932", kFlags);
    };
    QStringDecoder decoder = newDecoder();
    ScoreLineReader reader(file, kMaxLineBytes, kMaxReadBytes);
    QByteArray raw;
    bool firstLine = true;
    int p = 0;
    while (true) {
        const ScoreLineReader::Result result = reader.Next(raw);
        if (result == ScoreLineReader::Result::End) break;
        if (result == ScoreLineReader::Result::Error) return ReadOutcome::Failed;
        // More bytes than any score file holds.
        if (result == ScoreLineReader::Result::Limit) return ReadOutcome::Damaged;
        if (firstLine && raw.startsWith(kUtf8ByteOrderMark)) {
            raw.remove(0, kUtf8ByteOrderMark.size());
        }
        firstLine = false;
        if (result == ScoreLineReader::Result::TooLong || raw.trimmed().isEmpty()) {
            clean = false;
            continue;
        }
        if (p >= kScoreRows) return ReadOutcome::Damaged;  // more than ten records

        // Neither encoding has a comma inside a multi-byte character: a line
        // with fewer than five is no record, whatever it holds.
        if (raw.count(',') < kFieldCount - 1) {
            clean = false;
            continue;
        }
        const QString line = decoder.decode(raw);
        const bool decoded = !decoder.hasError();
        if (!decoded) decoder = newDecoder();  // the error flag would stay set
        const auto entry = decoded ? ParseRecord(line) : std::nullopt;
        if (!entry) {
            clean = false;
            continue;
        }
        table[p] = *entry;
        ++p;
    }
    return clean ? ReadOutcome::Clean : ReadOutcome::Damaged;
}

// Reads the file at path into table; see LoadScores.
bool LoadScoresFrom(ScoreTable& table, const QString& path) {
    // Not a link, a folder, a device or a pipe, which could block or never end.
    QFile file;
    if (!OpenStoredFile(file, path, QIODevice::ReadOnly)) return false;
    return ReadScoreFile(file, table) == ReadOutcome::Clean;
}

// How long a save waits for another copy of the game to finish its own.
constexpr int kLockTimeoutMs = 10000;

// The table as a load of the file written from it gives it back: the rows
// in use first, in their order.
ScoreTable AsStored(const ScoreTable& table) {
    ScoreTable stored;
    int p = 0;
    for (const ScoreEntry& row : table) {
        if (row.No > 0) stored[p++] = row;
    }
    return stored;
}

// Replaces the score file at folder + fileName with what `make` gives from
// the rows of the file as it is now (nothing for a missing file), under the
// score file's lock. A file that does not load cleanly may hold what this
// program cannot read: it is kept whole as fileName + ".bak".
template <typename Make>
bool SaveWith(const QString& folder, const QString& fileName, ScoreTable* saved, QString* problem,
              Make make) {
    if (!folder.isEmpty() && !QDir().mkpath(folder)) {
        if (problem != nullptr) {
            *problem = StoredFileProblem(folder, QStringLiteral("the folder cannot be made"));
        }
        return false;
    }
    const QString path = folder + fileName;
    // A link or anything else in the file's place is left as it is.
    if (CheckStoredFile(path, problem) == StoredFileState::Refused) return false;
    ExclusiveFileLock lock;
    if (!lock.Acquire(path + QStringLiteral(".lock"), kLockTimeoutMs, problem)) return false;

    std::optional<ScoreTable> current;
    bool damaged = false;
    switch (CheckStoredFile(path, problem)) {
        case StoredFileState::Refused:
            return false;
        case StoredFileState::Missing:
            break;
        case StoredFileState::Regular: {
            QFile file;
            if (!OpenStoredFile(file, path, QIODevice::ReadOnly, problem)) return false;
            current.emplace();
            const ReadOutcome read = ReadScoreFile(file, *current);
            if (read == ReadOutcome::Failed) {
                if (problem != nullptr) *problem = StoredFileProblem(path, file.errorString());
                return false;
            }
            damaged = read == ReadOutcome::Damaged;
            break;
        }
    }
    const ScoreTable table = make(current);
    const QString keepAs = damaged ? path + QStringLiteral(".bak") : QString();
    if (!ReplaceFileKeepingOld(path, EncodeScoreFile(table), keepAs, problem)) return false;
    if (saved != nullptr) *saved = AsStored(table);
    return true;
}

}  // namespace

bool LoadScores(ScoreTable& table, const QString& folder, const QString& fileName) {
    return LoadScoresFrom(table, folder + fileName);
}

bool SaveScores(const ScoreTable& table, const QString& folder, const QString& fileName,
                QString* problem) {
    return SaveWith(folder, fileName, nullptr, problem,
                    [&table](const std::optional<ScoreTable>&) { return table; });
}

bool SaveScoreChanges(const ScoreTable& table, const ScoreChanges& changes, const QString& folder,
                      const QString& fileName, ScoreTable* saved, QString* problem) {
    return SaveWith(folder, fileName, saved, problem, [&](const std::optional<ScoreTable>& now) {
        if (!now) return table;
        ScoreTable merged = *now;
        changes.ApplyTo(merged);
        return merged;
    });
}

}  // namespace tessary
