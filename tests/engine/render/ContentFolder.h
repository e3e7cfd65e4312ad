/*
 * Swaps the content root held by Assets for a scratch folder between construction and destruction,
 * so that a test can add shader files with Write and then create materials from them. Construct it
 * inside a running test, before the first such material.
 */
#pragma once

#include "engine/assets/Assets.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace rb::test {

// A content folder of its own for one test, holding a copy of the real shaders and images, and
// made the content root while it lives.
class ContentFolder {
public:
    ContentFolder() : previous(Assets::ContentRoot()) {
        // GoogleTest gives a null pointer here when no test is running.
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               ("riddlebox_content_" + std::string(info->name()) + "_" + std::to_string(getpid()));
        // Clears what an earlier run with the same test name and process id may have left.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        for (const char* folder : {"shaders", "images"})
            std::filesystem::copy(previous / folder, path / folder, std::filesystem::copy_options::recursive);
        Assets::SetContentRoot(path);
    }
    ~ContentFolder() {
        Assets::SetContentRoot(previous);
        // The error_code overload keeps a failed delete from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    // A copy would restore the root and delete the folder a second time.
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void Write(const std::string& name, std::string_view text) const {
        const std::filesystem::path file = path / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

private:
    std::filesystem::path previous;
    std::filesystem::path path;
};

} // namespace rb::test
