/*
 * Checks how Files saves and reads whole files, and how DataFolder chooses where data is kept. A
 * save goes through a temporary file and can keep the previous content as a backup; a read refuses
 * anything that is missing, not a regular file or over a size cap. All files live in a new
 * temporary folder for each test. The DataFolder tests also change environment variables and the
 * chosen path, which belong to the whole process and are put back afterwards.
 */
#include "engine/files/Files.h"

#include "engine/files/DataFolder.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>

using namespace rb;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own and deletes it with all its contents afterwards.
class TempFolder : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X characters in place, so the string must be writable and holds
        // the real folder name after the call.
        std::string pattern = (fs::temp_directory_path() / "riddlebox-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
    // A failed read is recorded as a test failure but does not stop the test.
    static std::string Read(const fs::path& path) {
        std::string text, error;
        EXPECT_TRUE(Files::ReadText(path, text, error)) << error;
        return text;
    }

    fs::path folder;
};

using FilesTest = TempFolder;

TEST_F(FilesTest, SaveKeepsThePreviousFileAsBackup) {
    const fs::path file = folder / "data.gd";
    std::string error;
    ASSERT_TRUE(Files::SaveAtomic(file, Bytes("first"), error)) << error;
    EXPECT_EQ(Read(file), "first");
    // The first save has no earlier content to keep, so no backup appears.
    EXPECT_FALSE(fs::exists(Files::BackupPath(file)));

    ASSERT_TRUE(Files::SaveAtomic(file, Bytes("second"), error)) << error;
    EXPECT_EQ(Read(file), "second");
    // The second save turned "first" into the backup, and its temporary file is gone once the save
    // is done.
    EXPECT_EQ(Read(folder / "data.gd.bak"), "first");
    EXPECT_FALSE(fs::exists(folder / "data.gd.tmp"));
}

TEST_F(FilesTest, SaveWithoutBackupLeavesTheBackupAlone) {
    const fs::path file = folder / "data.gd";
    std::string error;
    ASSERT_TRUE(Files::SaveAtomic(file, Bytes("good backup"), error));
    ASSERT_TRUE(Files::SaveAtomic(file, Bytes("bad file"), error));
    // The final false switches the backup off: "bad file" is replaced without being kept, so the
    // older "good backup" survives.
    ASSERT_TRUE(Files::SaveAtomic(file, Bytes("new"), error, false)) << error;
    EXPECT_EQ(Read(file), "new");
    EXPECT_EQ(Read(Files::BackupPath(file)), "good backup");
}

TEST_F(FilesTest, FailedSaveLeavesFileAndBackupUntouched) {
    const fs::path file = folder / "data.gd";
    std::string error;
    ASSERT_TRUE(Files::SaveAtomic(file, Bytes("one"), error));
    ASSERT_TRUE(Files::SaveAtomic(file, Bytes("two"), error));
    fs::create_directory(Files::TemporaryPath(file)); // the temporary copy cannot be created

    // The save fails while making its temporary copy, before "two" could become the backup and
    // push out "one".
    EXPECT_FALSE(Files::SaveAtomic(file, Bytes("three"), error));
    EXPECT_NE(error.find("data.gd.tmp: cannot create"), std::string::npos) << error;
    EXPECT_EQ(Read(file), "two");
    EXPECT_EQ(Read(Files::BackupPath(file)), "one");

    // SaveAtomic does not create a missing parent folder, so this fails at the temporary file as
    // well.
    EXPECT_FALSE(Files::SaveAtomic(folder / "missing" / "data.gd", Bytes("x"), error));
    EXPECT_NE(error.find("missing/data.gd.tmp"), std::string::npos) << error;
}

TEST_F(FilesTest, ReadRefusesMissingAndOversizeFiles) {
    // Filled beforehand to show that a file which cannot be opened leaves the caller's buffer at
    // its three bytes.
    std::vector<std::uint8_t> bytes{1, 2, 3};
    std::string error;
    EXPECT_FALSE(Files::ReadBytes(folder / "none", bytes, error));
    EXPECT_NE(error.find("none: cannot open"), std::string::npos) << error;
    EXPECT_EQ(bytes.size(), 3u);

    ASSERT_TRUE(Files::SaveAtomic(folder / "ten", Bytes("0123456789"), error));
    // The cap is inclusive: ten bytes pass with a cap of 10 and are refused with 9.
    EXPECT_TRUE(Files::ReadBytes(folder / "ten", bytes, error, 10)) << error;
    EXPECT_EQ(bytes, Bytes("0123456789"));
    EXPECT_FALSE(Files::ReadBytes(folder / "ten", bytes, error, 9));
    EXPECT_NE(error.find("longer than 9 bytes"), std::string::npos) << error;
}

TEST_F(FilesTest, ReadTellsAMissingOrUnreadableFileFromOneTooLong) {
    ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
    fs::create_directories(folder / "folder");
    ASSERT_TRUE(std::ofstream(folder / "long") << "0123456789");
    struct Case {
        fs::path path;
        Files::ReadFailure failure;
        const char* message;
    };
    const Case cases[] = {
        {folder / "none", Files::ReadFailure::Missing, "cannot open"},
        // A pipe with no writer and a device that never ends are refused at once, not waited on.
        {folder / "pipe", Files::ReadFailure::Unreadable, "not a regular file"},
        {"/dev/zero", Files::ReadFailure::Unreadable, "not a regular file"},
        {folder / "folder", Files::ReadFailure::Unreadable, "not a regular file"},
        {folder / "long", Files::ReadFailure::TooLong, "longer than 4 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::vector<std::uint8_t> bytes;
        std::string error;
        // Starts as None, so a match with the expected value shows that ReadBytes set it.
        Files::ReadFailure failure = Files::ReadFailure::None;
        // The cap of 4 matters only for the ten-byte file; the other cases are refused for what
        // they are, not for their size.
        EXPECT_FALSE(Files::ReadBytes(c.path, bytes, error, 4, &failure));
        EXPECT_EQ(failure, c.failure);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

// Sets environment variables for one test and puts them back after it.
class DataFolderTest : public TempFolder {
protected:
    void SetUp() override {
        TempFolder::SetUp();
        // Cleared so that the settings of the machine running the tests cannot decide which folder
        // is chosen.
        for (const char* name : {"RIDDLEBOX_DATA_DIR", "XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
            unsetenv(name);
        }
    }
    void TearDown() override {
        // A variable that was not set before is removed again, because an empty value is not the
        // same as none.
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // A path given to SetPath stays in force for the process and would otherwise carry over
        // into later tests.
        DataFolder::SetPath({});
        TempFolder::TearDown();
    }

    // Each variable's name with its earlier value, or no value if it was not set.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

TEST_F(DataFolderTest, ChoosesTheFirstSetSourceAndCreatesIt) {
    // Sources are added from weakest to strongest, HOME, XDG_DATA_HOME, RIDDLEBOX_DATA_DIR and
    // then SetPath, and the earlier ones stay set to show that each new one wins. HOME gets
    // .local/share/riddlebox appended and XDG_DATA_HOME gets riddlebox, while the last two are
    // used as they are.
    setenv("HOME", (folder / "home").c_str(), 1);
    EXPECT_EQ(DataFolder::Path(), folder / "home/.local/share/riddlebox");
    EXPECT_TRUE(fs::is_directory(folder / "home/.local/share/riddlebox"));

    // A relative XDG_DATA_HOME is skipped, so the choice falls back to HOME.
    setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(DataFolder::Path(), folder / "home/.local/share/riddlebox");
    setenv("XDG_DATA_HOME", (folder / "xdg").c_str(), 1);
    EXPECT_EQ(DataFolder::Path(), folder / "xdg/riddlebox");

    setenv("RIDDLEBOX_DATA_DIR", (folder / "env").c_str(), 1);
    EXPECT_EQ(DataFolder::Path(), folder / "env");

    DataFolder::SetPath(folder / "flag");
    EXPECT_EQ(DataFolder::Path(), folder / "flag");
    EXPECT_TRUE(fs::is_directory(folder / "flag"));

    // An empty path drops the override, and the environment variable decides again. Path therefore
    // has to choose anew on each call instead of keeping its first answer.
    DataFolder::SetPath({});
    EXPECT_EQ(DataFolder::Path(), folder / "env");
}

TEST_F(DataFolderTest, ARelativeRiddleboxDataDirIsTakenFromTheCurrentFolder) {
    const fs::path before = fs::current_path();
    fs::current_path(folder);
    setenv("RIDDLEBOX_DATA_DIR", "saves/here", 1);
    // Path has to make the relative value absolute during this call, since the current folder
    // changes back right after it. Restoring it before the checks keeps a failure from leaving the
    // process in a folder that is about to be deleted.
    const fs::path chosen = DataFolder::Path();
    fs::current_path(before);
    EXPECT_EQ(chosen, folder / "saves/here");
    EXPECT_TRUE(fs::is_directory(folder / "saves/here"));
}

} // namespace
