#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tessary {

using ValueData = std::vector<std::uint8_t>;

// One key of the per-user settings store below HKEY_CURRENT_USER. These
// operations are the only registry calls the program makes: a Windows build
// implements them with RegCreateKeyExA, RegQueryValueExA, RegSetValueExA,
// RegFlushKey and RegCloseKey; RegFileKeyStore keeps the key in a file.
class KeyStore {
  public:
    virtual ~KeyStore() = default;

    // Opens `key` (a path such as "Software\\Maker\\App") for reading and
    // writing, creating it and any missing parent keys.
    virtual bool Open(const std::string& key) = 0;

    // The data of value `name`, as a read into a buffer of `capacity` bytes
    // would give them: nothing when the value is missing, cannot be read or
    // holds more than `capacity` bytes.
    virtual std::optional<ValueData> Query(const std::string& name, std::size_t capacity) = 0;

    // Creates or replaces value `name` with binary data (REG_BINARY). The
    // change may be held until Commit.
    virtual bool Set(const std::string& name, std::span<const std::uint8_t> data) = 0;

    // Makes the values set since Open lasting, all of them or none: false
    // when they could not be written, and the store then holds what it
    // held before.
    virtual bool Commit() = 0;

    // Releases the open key, dropping values set and not committed;
    // harmless when none is open.
    virtual void Close() = 0;

    // Why the last Open or Commit failed, in words for a line on standard
    // error (where the key lives and the system's reason); empty when it
    // is not known.
    virtual std::string Problem() const { return {}; }
};

}  // namespace tessary
