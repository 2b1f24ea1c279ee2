// Saving a playlist while the file system fails: the user is told, once, and the file already
// there keeps every byte. The faults go in beneath the file functions (the tests run as root).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "platform/message_box.h"
#include "playlist/pls.h"
#include "shell/save_playlist.h"
#include "tests/platform/file_faults.h"
#include "tests/shell/folder_fixture.h"

namespace {

namespace fs = std::filesystem;

// A file made by hand: what a save keeps of it shows whether it was rewritten at all.
const std::string kHandMade =
    "\xEF\xBB\xBF; kept by hand\n\n[Other]\nkey=1\r\n[playlist]\nNumberOfEntries=2\n"
    "File1=/music/a.mp3\nFile2=/music/b.ogg\n";

class SaveFaults : public FolderFixture {
  protected:
    SaveFaults() : FolderFixture("zolva_save_faults_") {}
    void SetUp() override {
        FolderFixture::SetUp();
        Fill(3);
    }
    void TearDown() override {
        fileCalls = kSystemFileCalls;
        FolderFixture::TearDown();
    }
    std::string Read(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
    // Save Playlist to path, every question answered Yes, with the fault in while it runs.
    void SaveWith(const fs::path& path, std::optional<FileFault> fault) {
        *calls = SkinCalls{};
        Answer({IDYES, {path.string()}, 0});
        std::optional<InjectedFault> injected;
        if (fault) {
            injected.emplace(*fault);
        }
        SavePlaylist();
    }
};

TEST_F(SaveFaults, AFailedSaveIsToldAndLeavesTheFileAsItWas) {
    struct Case {
        const char* name;
        std::optional<FileFault> fault;
        const char* reason;
    } cases[] = {
        {"disk full", FileFault{FaultyCall::write, ENOSPC, 0}, "The disk is full."},
        {"write fails half way", FileFault{FaultyCall::write, EIO, 100},
         "The disk reported an error."},
        {"disk full seen at the flush", FileFault{FaultyCall::fsync, ENOSPC, 0},
         "The disk is full."},
        {"rename fails", FileFault{FaultyCall::rename, EIO, 0}, "The disk reported an error."},
        {"read-only disk", FileFault{FaultyCall::createTemporary, EROFS, 0},
         "The disk is read-only."},
        {"read-only folder", FileFault{FaultyCall::createTemporary, EACCES, 0},
         "Writing there is not allowed."},
        {"read-only file", std::nullopt, "Writing there is not allowed."},
    };
    const fs::path path = dir / "list.pls";
    for (const Case& c : cases) {
        fs::remove(path);
        std::ofstream(path, std::ios::binary) << kHandMade;
        fs::permissions(path, c.fault ? fs::perms(0644) : fs::perms(0444));
        SaveWith(path, c.fault);
        EXPECT_EQ(Read(path), kHandMade) << c.name;
        EXPECT_EQ(Names(), std::vector<std::string>{"list.pls"}) << c.name;  // nothing left beside
        ASSERT_EQ(calls->dialogs.size(), 3u)
            << c.name;  // the file, the replace question, the failure
        const DialogRequest& told = calls->dialogs[2];
        EXPECT_EQ(told.kind, DialogKind::MessageBox) << c.name;
        EXPECT_EQ(told.title, "Zolva Player") << c.name;
        EXPECT_EQ(told.flags, MB_OK | MB_ICONERROR) << c.name;
        EXPECT_EQ(told.text, std::string("File \"list.pls\" was not saved.\r\n") + c.reason)
            << c.name;
    }
    EXPECT_EQ(Count(thePlaylist), 3);

    // With the disk well again the same save goes through, and nothing more is said.
    fs::permissions(path, fs::perms(0644));
    SaveWith(path, std::nullopt);
    EXPECT_NE(Read(path), kHandMade);
    EXPECT_NE(Read(path).find("numberofentries = 3"), std::string::npos);
    EXPECT_EQ(calls->dialogs.size(), 2u);
}

TEST_F(SaveFaults, ASaveIntoAFolderThatIsGoneIsToldAndCreatesNothing) {
    fs::create_directories(dir / "gone");
    const fs::path path = dir / "gone" / "list.pls";
    fs::remove(dir / "gone");  // taken away after the user picked it
    SaveWith(path, std::nullopt);
    EXPECT_TRUE(fs::is_empty(dir));
    ASSERT_EQ(calls->dialogs.size(), 2u);  // no replace question: there was no file
    EXPECT_EQ(calls->dialogs[1].title, "Zolva Player");
    EXPECT_EQ(calls->dialogs[1].text,
              "File \"list.pls\" was not saved.\r\nThe folder does not exist.");
}

TEST_F(SaveFaults, ACancelledSaveSaysNothing) {
    *calls = SkinCalls{};
    Answer({IDYES, {}, 0});
    SavePlaylist();
    EXPECT_TRUE(fs::is_empty(dir));
    ASSERT_EQ(calls->dialogs.size(), 1u);
    EXPECT_EQ(calls->dialogs[0].kind, DialogKind::SaveFile);
}

}  // namespace
