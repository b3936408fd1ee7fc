// Pieces the file, stream and archive code of the platform share among themselves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files.h"

namespace platform::detail {

// A read-only stream over bytes held in memory: archive entries and embedded files are read whole.
class MemoryStream : public Stream {
public:
    explicit MemoryStream(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
    size_t read(void* buffer, size_t count) override;
    size_t write(const void* buffer, size_t count) override;
    bool eof() const override { return pos_ >= bytes_.size(); }
    void close() override;
    // The bytes themselves when none were read yet: an archive entry goes to its decoder without a copy.
    std::vector<uint8_t> readAll() override;

private:
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

// Creates a new temporary file beside `target` (a hidden "." + its name + ".tmp-" and six characters) and
// opens it for writing; -1 when it cannot be made. A kill during a save leaves only such a file behind, which
// RemoveStaleTemporaryFiles clears away.
int CreateTemporaryBeside(const std::string& target, std::string& tempPath);

// "\" becomes "/" and runs of "/" become one.
std::string NormalizeSlashes(const std::string& path);
// ASCII letters only, whatever the locale.
std::string AsciiLower(const std::string& text);
bool EqualsIgnoringCase(const std::string& a, const std::string& b);

// One entry of a zip archive, decrypted with the archive's password when it is encrypted.
// False when the archive or entry is missing, the password is missing or wrong, or the data is corrupt.
bool ReadZipEntry(const std::string& archive, const std::string& entry, std::vector<uint8_t>& out);

}  // namespace platform::detail
