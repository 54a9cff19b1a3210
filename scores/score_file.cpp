#include "scores/score_file.h"

#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QStringView>
#include <array>
#include <cmath>
#include <optional>

#include "scores/storable_text.h"

namespace tessary {
namespace {

// The longest name the dialog accepts (32767 characters, two bytes each at
// most) fits in a line well below this; anything longer is not ours.
constexpr qint64 kMaxLineBytes = 128 * 1024;
// Ten lines of that size, with room to spare; reading stops here whatever
// the file holds.
constexpr qint64 kMaxReadBytes = 2 * 1024 * 1024;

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

bool LoadScores(ScoreTable& table, const QString& folder, const QString& fileName) {
    QFile file(folder + fileName);
    if (!file.open(QIODevice::ReadOnly)) return false;

    qint64 budget = kMaxReadBytes;
    int p = 0;
    while (!file.atEnd()) {
        if (budget <= 0) return false;
        QByteArray raw = file.readLine(std::min(kMaxLineBytes, budget) + 1);
        if (raw.isEmpty() && !file.atEnd()) return false;  // read error
        budget -= raw.size();
        const bool complete = raw.endsWith('\n') || file.atEnd();
        if (!complete || raw.size() > kMaxLineBytes) return false;  // line too long

        while (raw.endsWith('\n') || raw.endsWith('\r')) raw.chop(1);
        if (raw.trimmed().isEmpty()) continue;  // blank lines hold no record

        if (p >= kScoreRows) return false;  // more than ten records
        QStringDecoder decoder("CP932");
        const QString line = decoder.decode(raw);
        if (decoder.hasError()) return false;
        const auto entry = ParseRecord(line);
        if (!entry) return false;
        table[p] = *entry;
        ++p;
    }
    return true;
}

bool SaveScores(const ScoreTable& table, const QString& folder, const QString& fileName) {
    QSaveFile file(folder + fileName);
    // Unbuffered: a buffered QSaveFile can lose a failed final flush and
    // still rename the short file over the old one; written straight
    // through, every failure shows in write() and the old file stays.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    const QByteArray bytes = EncodeScoreFile(table);
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace tessary
