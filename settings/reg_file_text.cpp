/*
 * Reads a registry export file into UTF-8 lines, lets callers read and change binary values in it,
 * and writes the lines back in the encoding and line ends it was read with. FromBytes decodes any
 * byte-order-marked encoding, strips line ends and records whether the first line used CRLF;
 * ToBytes reverses this. ValueEntries is the one scanner of the lines: it follows the current key
 * line, joins continuation lines and reports each value line's range. Value and SetBinaryValue
 * both work from those ranges, and ParseRegValueData turns the data text into bytes.
 */
#include "settings/reg_file_text.h"

#include <cctype>

#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>

namespace tessary {
namespace {

constexpr char kHeader[] = "Windows Registry Editor Version 5.00";

bool IsKeyLine(const QByteArray& trimmed) {
    // At least two bytes, so a lone "[" is no key line; "[]" is one, with an empty key.
    return trimmed.size() >= 2 && trimmed.startsWith('[') && trimmed.endsWith(']');
}

QString KeyOfLine(const QByteArray& trimmed) {
    // Drops the brackets and the spaces inside them: "[ HKEY_A\B ]" gives "HKEY_A\B".
    return QString::fromUtf8(trimmed.mid(1, trimmed.size() - 2)).trimmed();
}

bool SameName(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// `"name"=data`: the unescaped name and the data text after '='.
std::optional<std::pair<QString, QByteArray>> SplitValueLine(const QByteArray& trimmed) {
    if (!trimmed.startsWith('"')) return std::nullopt;
    QByteArray name;
    qsizetype i = 1;
    // A backslash takes the next byte as it stands: `"a\"b"=hex:01` gives the name a"b and the
    // data hex:01.
    for (; i < trimmed.size() && trimmed[i] != '"'; ++i) {
        if (trimmed[i] == '\\' && i + 1 < trimmed.size()) ++i;
        name.append(trimmed[i]);
    }
    if (i >= trimmed.size()) return std::nullopt;  // no closing quote
    const QByteArray rest = trimmed.mid(i + 1).trimmed();
    // A closed name not followed by '=' is not a value line.
    if (!rest.startsWith('=')) return std::nullopt;
    return std::make_pair(QString::fromUtf8(name), rest.mid(1).trimmed());
}

// The inverse of the unescaping in SplitValueLine, so a written name reads back the same.
QByteArray EscapedName(const QString& name) {
    QByteArray out;
    for (const char c : name.toUtf8()) {
        if (c == '\\' || c == '"') out.append('\\');
        out.append(c);
    }
    return out;
}

bool IsHexDigits(const QByteArray& text, qsizetype minLength, qsizetype maxLength) {
    if (text.size() < minLength || text.size() > maxLength) return false;
    for (const char c : text) {
        // The cast keeps bytes of 0x80 and above from reaching isxdigit as negative values.
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

std::optional<ValueData> ParseHexList(const QByteArray& list) {
    ValueData bytes;
    const QByteArray trimmed = list.trimmed();
    // "hex:" with nothing after it is empty data, not a failure.
    if (trimmed.isEmpty()) return bytes;
    for (const QByteArray& part : trimmed.split(',')) {
        const QByteArray token = part.trimmed();
        // Each token is one or two hex digits: "1,ff" gives {0x01, 0xFF}, while "1ff" and the
        // empty token after a trailing comma fail the whole list.
        if (!IsHexDigits(token, 1, 2)) return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(token.toUInt(nullptr, 16)));
    }
    return bytes;
}

}  // namespace

std::optional<ValueData> ParseRegValueData(const QByteArray& data) {
    const QByteArray text = data.trimmed();
    // Prefixes are matched in lower case; digits are still taken from text, at the same positions.
    const QByteArray lower = text.toLower();
    if (lower.startsWith("hex:")) return ParseHexList(text.mid(4));
    if (lower.startsWith("hex(")) {
        const qsizetype close = lower.indexOf("):");
        // N must be 1 to 8 hex digits and is then dropped: "hex(7):41,00" gives {0x41, 0x00}.
        if (close < 0 || !IsHexDigits(text.mid(4, close - 4), 1, 8)) return std::nullopt;
        return ParseHexList(text.mid(close + 2));
    }
    if (lower.startsWith("dword:")) {
        const QByteArray digits = text.mid(6).trimmed();
        if (!IsHexDigits(digits, 1, 8)) return std::nullopt;
        const uint32_t v = digits.toUInt(nullptr, 16);
        // Low byte first: "dword:00000102" gives {0x02, 0x01, 0x00, 0x00}.
        return ValueData{static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                         static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    }
    return std::nullopt;  // strings and other forms are not binary data
}

RegFileText RegFileText::ForNewKey(const QString& keyPath) {
    RegFileText text;
    // ToBytes adds a line end after each of the three lines.
    text.lines_ = {kHeader, "", "[" + keyPath.toUtf8() + "]"};
    return text;
}

RegFileText RegFileText::FromBytes(const QByteArray& bytes) {
    RegFileText text;
    QByteArray utf8 = bytes;
    // Without a byte order mark the bytes are taken as UTF-8 as they are.
    if (const auto encoding = QStringConverter::encodingForData(bytes)) {
        // A byte order mark: decode (the decoder drops the mark) and write back alike.
        text.bomEncoding_ = *encoding;
        QStringDecoder decoder(*encoding);
        utf8 = QString(decoder(bytes)).toUtf8();
    }
    QList<QByteArray> lines = utf8.split('\n');
    // Drops the empty piece after a final line end, so "a\n" becomes one line and is written back
    // as "a\n".
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.pop_back();
    // Only the first line decides the line end for the whole file, while every line loses its own
    // '\r'.
    if (!lines.isEmpty() && lines.front().endsWith('\r')) text.newline_ = "\r\n";
    for (QByteArray& line : lines) {
        if (line.endsWith('\r')) line.chop(1);
        text.lines_.push_back(std::move(line));
    }
    return text;
}

QByteArray RegFileText::ToBytes() const {
    QByteArray out;
    for (const QByteArray& line : lines_) out += line + newline_;
    if (!bomEncoding_) return out;
    // A mark at the start of the text itself is text: it is kept (fromUtf8
    // would drop it), lest the bytes after the written mark read as another
    // encoding's mark.
    QStringDecoder text(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QStringEncoder encoder(*bomEncoding_, QStringEncoder::Flag::WriteBom);
    return encoder(QString(text(out)));
}

std::vector<RegFileText::ValueEntry> RegFileText::ValueEntries() const {
    std::vector<ValueEntry> entries;
    QString key;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const QByteArray trimmed = lines_[i].trimmed();
        if (IsKeyLine(trimmed)) {
            key = KeyOfLine(trimmed);
            continue;
        }
        auto split = SplitValueLine(trimmed);
        if (!split) continue;
        // Lines before any key line get an empty Key.
        ValueEntry entry{i, i, key, split->first, split->second};
        // Long data go on over indented lines, each but the last ending in '\'.
        while (
            entry.Data.endsWith('\\') && entry.Last + 1 < lines_.size() &&
            (lines_[entry.Last + 1].startsWith(' ') || lines_[entry.Last + 1].startsWith('\t'))) {
            entry.Data.chop(1);
            // Example: `"a"=hex:01,\` followed by `  02` gives the data "hex:01,02", with First at
            // the first line and Last at the second.
            entry.Data += lines_[++entry.Last].trimmed();
        }
        // Continuation lines are not scanned again as lines of their own.
        i = entry.Last;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<ValueData> RegFileText::Value(const QString& keyPath, const QString& name) const {
    std::optional<ValueData> found;
    for (const ValueEntry& entry : ValueEntries()) {
        if (SameName(entry.Key, keyPath) && SameName(entry.Name, name)) {
            // Every match overwrites the result, so the last one decides, even when its data
            // cannot be parsed.
            found = ParseRegValueData(entry.Data);
        }
    }
    return found;
}

void RegFileText::SetBinaryValue(const QString& keyPath, const QString& name,
                                 std::span<const std::uint8_t> data) {
    QByteArray line = '"' + EscapedName(name) + "\"=hex:";
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i > 0) line += ',';
        // Two lower-case digits per byte: {1, 255} gives "hex:01,ff".
        line += QByteArray::number(data[i], 16).rightJustified(2, '0');
    }

    std::vector<ValueEntry> matches;
    for (ValueEntry& entry : ValueEntries()) {
        if (SameName(entry.Key, keyPath) && SameName(entry.Name, name)) {
            matches.push_back(std::move(entry));
        }
    }
    if (!matches.empty()) {
        // Later duplicates would hide the new data from the next read.
        for (auto it = matches.rbegin(); it != matches.rend(); ++it) {
            const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(it->First);
            const auto last = lines_.begin() + static_cast<std::ptrdiff_t>(it->Last);
            if (std::next(it) == matches.rend()) {
                *first = line;
                // The continuation lines of the overwritten entry go, leaving one line.
                lines_.erase(first + 1, last + 1);
            } else {
                lines_.erase(first, last + 1);
            }
        }
        return;
    }

    // After the last non-blank line of the key's last block.
    std::optional<std::size_t> insertAt;
    bool inKey = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const QByteArray trimmed = lines_[i].trimmed();
        if (IsKeyLine(trimmed)) {
            inKey = SameName(KeyOfLine(trimmed), keyPath);
            if (inKey) insertAt = i + 1;
        } else if (inKey && !trimmed.isEmpty()) {
            // Any non-blank line counts, so blank lines at the end of the block stay after the new
            // value; a key in several blocks gets it in the last one.
            insertAt = i + 1;
        }
    }
    if (insertAt) {
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*insertAt), line);
        return;
    }
    // A blank line separates the new key from the text before it, unless the file is empty or
    // already ends blank.
    if (!lines_.empty() && !lines_.back().trimmed().isEmpty()) lines_.push_back("");
    lines_.push_back("[" + keyPath.toUtf8() + "]");
    lines_.push_back(line);
}

}  // namespace tessary
