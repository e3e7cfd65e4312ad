/*
 * Reads whole files into memory up to a size cap, and replaces files by writing a temporary
 * neighbour and renaming it into place. The work is done on POSIX descriptors, which
 * FileDescriptor closes on every return. A failure becomes a message and a false result, and a
 * read touches the caller's buffer only once it has succeeded.
 */
#include "engine/files/Files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace rb {

namespace {
std::string Describe(const std::filesystem::path& path, const std::string& what, int errorNumber) {
    return path.string() + ": " + what + ": " + std::strerror(errorNumber);
}

// Closes the descriptor on every path out of a function.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd; }
    // Closes now, so that a failing close (a lost write) can be reported.
    bool Close() {
        const int result = ::close(fd);
        // Keeps the destructor from closing the same number again, when it could already belong to
        // another file.
        fd = -1;
        return result == 0;
    }

private:
    int fd;
};

// A write may take only part of the bytes, so the span shrinks by what was taken: 10 bytes with 4
// written leaves 6 for the next turn. An interrupted call is retried, and an empty span succeeds
// without a write.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the renames in the folder durable; some file systems do not support it, which is harmless.
void SyncFolder(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.Get() >= 0) ::fsync(fd.Get());
}
} // namespace

std::filesystem::path Files::BackupPath(const std::filesystem::path& path) {
    return std::filesystem::path(path.string() + ".bak");
}

std::filesystem::path Files::TemporaryPath(const std::filesystem::path& path) {
    return std::filesystem::path(path.string() + ".tmp");
}

bool Files::ReadBytes(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error,
                      std::uintmax_t maxBytes, ReadFailure* failure) {
    auto fail = [&](ReadFailure why, std::string message) {
        if (failure) *failure = why;
        error = std::move(message);
        return false;
    };
    // Non-blocking, so that opening a pipe with no writer returns at once; it is refused below.
    int opened;
    do {
        opened = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    } while (opened < 0 && errno == EINTR);
    if (opened < 0) {
        // Saved at once, because it is used twice and later calls may overwrite errno.
        const int openError = errno;
        return fail(openError == ENOENT ? ReadFailure::Missing : ReadFailure::Unreadable,
                    Describe(path, "cannot open", openError));
    }
    FileDescriptor fd(opened);
    struct stat status {};
    // Asks the open descriptor, not the path, so the check is about the very file that is read
    // below.
    if (::fstat(fd.Get(), &status) != 0)
        return fail(ReadFailure::Unreadable, Describe(path, "cannot read", errno));
    if (!S_ISREG(status.st_mode))
        return fail(ReadFailure::Unreadable, path.string() + ": not a regular file");
    std::vector<std::uint8_t> content;
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd.Get(), chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return fail(ReadFailure::Unreadable, Describe(path, "cannot read", errno));
        if (got == 0) break;
        // Counts the bytes really read, so a file that grows meanwhile is stopped too. Exactly
        // maxBytes still passes; with a cap of 100000, one full chunk of 65536 fits and a second
        // (131072 in all) is refused.
        if (content.size() + static_cast<std::size_t>(got) > maxBytes)
            return fail(ReadFailure::TooLong,
                        path.string() + ": longer than " + std::to_string(maxBytes) + " bytes");
        content.insert(content.end(), chunk, chunk + got);
    }
    if (failure) *failure = ReadFailure::None;
    bytes = std::move(content);
    return true;
}

bool Files::ReadText(const std::filesystem::path& path, std::string& text, std::string& error,
                     std::uintmax_t maxBytes, ReadFailure* failure) {
    std::vector<std::uint8_t> bytes;
    if (!ReadBytes(path, bytes, error, maxBytes, failure)) return false;
    // The bytes are copied as they are, with no check of the encoding and no change to line ends.
    text.assign(bytes.begin(), bytes.end());
    return true;
}

bool Files::SaveAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                       std::string& error, bool keepBackup) {
    const std::filesystem::path temporary = TemporaryPath(path);
    {
        FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        if (fd.Get() < 0) {
            error = Describe(temporary, "cannot create", errno);
            return false;
        }
        // The data has to reach the disk before the renames below; otherwise a crash could leave
        // the real name on a file whose content was never written.
        if (!WriteAll(fd.Get(), bytes) || ::fsync(fd.Get()) != 0 || !fd.Close()) {
            error = Describe(temporary, "cannot write", errno);
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code fsError;
    // On a first save there is nothing to keep, so the new copy goes straight to the final rename.
    const bool rotate = keepBackup && std::filesystem::exists(path, fsError);
    if (rotate) {
        // Replaces any earlier backup, so only one older version is kept.
        std::filesystem::rename(path, BackupPath(path), fsError);
        if (fsError) {
            error = path.string() + ": cannot keep the backup: " + fsError.message();
            std::filesystem::remove(temporary, fsError);
            return false;
        }
    }
    std::filesystem::rename(temporary, path, fsError);
    if (fsError) {
        error = path.string() + ": cannot replace: " + fsError.message();
        std::error_code ignored;
        // The old file was moved aside above, so it is moved back; without rotation it never left
        // its place. The message is already built, so the results of this clean-up are not needed.
        if (rotate) std::filesystem::rename(BackupPath(path), path, ignored);
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    SyncFolder(path.parent_path());
    return true;
}

} // namespace rb
