// The settings file as the options store reads it, whatever it holds: the
// three options looked up, one of them changed, and the file read again.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_file.h"
#include "settings/reg_file_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tessary;
    const QString key =
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Quorvane Software\\TVK\\Settings");
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    RegFileText text = RegFileText::FromBytes(bytes);
    for (const char* name : {"Shake", "ShakeValue", "Action"}) {
        (void)text.Value(key, QString::fromLatin1(name));
    }
    // A changed value reads back as written, whatever else the file holds.
    const std::array<uint8_t, 2> value{static_cast<uint8_t>(size), 0x01};
    text.SetBinaryValue(key, QStringLiteral("ShakeValue"), value);
    const RegFileText reread = RegFileText::FromBytes(text.ToBytes());
    const auto back = reread.Value(key, QStringLiteral("ShakeValue"));
    fuzz::Require(back && *back == ValueData(value.begin(), value.end()),
                  "a value set does not read back");
    return 0;
}
