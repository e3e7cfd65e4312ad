/*
 * Gives a test its own folder under the system's temporary directory and deletes it with the
 * object.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace rb::test {

// A fresh folder per test, removed afterwards.
class TempFolder {
public:
    TempFolder() {
        // Null outside a running test, so create the object within one.
        const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs of the same test apart.
        path = std::filesystem::temp_directory_path() / ("riddlebox_" + std::string(info->test_suite_name()) +
                                                         "_" + info->name() + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would delete the folder while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }

    std::filesystem::path Write(const std::string& name, std::string_view text) const {
        const std::filesystem::path file = path / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path path;
};

} // namespace rb::test
