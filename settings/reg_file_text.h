#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringConverter>

#include "settings/key_store.h"

namespace tessary {

// The text of a registry export file:
//
//   Windows Registry Editor Version 5.00
//
//   [HKEY_CURRENT_USER\Software\Maker\App]
//   "Name"=hex:01,00
//
// kept line by line, so that changing one value leaves every other line of the
// file exactly as it was. Lines that make no sense are kept and ignored.
class RegFileText {
  public:
    // Header, blank line and the line of `keyPath`, without values.
    static RegFileText ForNewKey(const QString& keyPath);

    // Reads file contents: UTF-8 or, after a byte order mark, UTF-16 as the
    // registry editor writes it; LF or CRLF line ends.
    static RegFileText FromBytes(const QByteArray& bytes);

    // The file contents, in the encoding and with the line ends read.
    QByteArray ToBytes() const;

    // The data of value `name` in key `keyPath` (both compared without regard
    // to case; the last of several lines wins). Nothing when the value is
    // missing or its data cannot be read.
    std::optional<ValueData> Value(const QString& keyPath, const QString& name) const;

    // Puts `"name"=hex:..` into key `keyPath`: in place of the value's line
    // (dropping any later duplicates), else at the end of the key, else in a
    // new key line at the end of the file.
    void SetBinaryValue(const QString& keyPath, const QString& name,
                        std::span<const std::uint8_t> data);

    const std::vector<QByteArray>& Lines() const { return lines_; }

  private:
    // One value line together with its continuation lines.
    struct ValueEntry {
        std::size_t First = 0;
        std::size_t Last = 0;
        QString Key;
        QString Name;
        QByteArray Data;
    };

    std::vector<ValueEntry> ValueEntries() const;

    std::vector<QByteArray> lines_;  // UTF-8, without line ends
    QByteArray newline_ = "\n";
    std::optional<QStringConverter::Encoding> bomEncoding_;
};

// Parses the data part of a value line: hex:.., hex(N):.. or dword:...
std::optional<ValueData> ParseRegValueData(const QByteArray& data);

}  // namespace tessary
