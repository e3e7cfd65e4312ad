#include "engine/files/Files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace rb;
namespace fs = std::filesystem;

namespace {

// A path from outside may name anything: only a regular file is read, and only up to the cap, so
// a FIFO cannot hang the reader and /dev/zero cannot grow it without bound.
TEST(FilesOutsideInputTest, RefusesWhatIsNoRegularFileAndFilesOverTheCap) {
    const fs::path folder = fs::temp_directory_path() / ("riddlebox-outside-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path fifo = folder / "touches.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path big = folder / "big.json";
    {
        const std::vector<std::uint8_t> bytes(2000, ' ');
        std::string error;
        ASSERT_TRUE(Files::SaveAtomic(big, bytes, error, false)) << error;
    }

    struct Case {
        fs::path path;
        const char* error;
    };
    const Case cases[] = {
        {fifo, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {folder, "not a regular file"},
        {big, "longer than 1000 bytes"},
        {folder / "missing.json", "cannot open"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string text, error;
        EXPECT_FALSE(Files::ReadText(c.path, text, error, 1000));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.rfind(c.path.string(), 0), 0u) << error;
    }
    fs::remove_all(folder);
}

} // namespace
