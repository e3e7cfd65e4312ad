#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace rb {

// Whole-file reads and crash-safe replacement of small files. Failures come back as false with a
// message naming the file; nothing throws.
class Files {
public:
    static constexpr std::uintmax_t DefaultMaxBytes = 64 << 20;

    // Why a read failed: the file itself may be fine (Missing, Unreadable) or its content is not
    // what a reader can take (TooLong).
    enum class ReadFailure {
        None,
        Missing,
        // Permission denied, an I/O error, a folder, a device or a pipe (which are never waited on).
        Unreadable,
        TooLong,
    };

    // Fails when the file is missing, unreadable, not a regular file or longer than maxBytes;
    // `failure` (when given) says which.
    static bool ReadBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
                          std::string& error, std::uintmax_t maxBytes = DefaultMaxBytes,
                          ReadFailure* failure = nullptr);
    static bool ReadText(const std::filesystem::path& path, std::string& text, std::string& error,
                         std::uintmax_t maxBytes = DefaultMaxBytes, ReadFailure* failure = nullptr);

    // Replaces the file so that a crash at any moment leaves a whole old or new copy: writes
    // "<name>.tmp", flushes it to disk, keeps the current file as "<name>.bak" (when keepBackup;
    // otherwise the current file is simply replaced), renames the new copy over the file and flushes
    // the folder. On failure the file keeps its old content. A crash between the two renames leaves
    // only the backup and the new copy, so a reader should fall back to the backup when the file is gone.
    static bool SaveAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                           std::string& error, bool keepBackup = true);

    // "<name>.bak" and "<name>.tmp" beside the file.
    static std::filesystem::path BackupPath(const std::filesystem::path& path);
    static std::filesystem::path TemporaryPath(const std::filesystem::path& path);
};

} // namespace rb
