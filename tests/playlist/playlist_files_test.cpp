// Reading and writing playlist files on disk, and the open and save commands around them.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "list_fixture.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "playlist/m3u.h"
#include "playlist/pls.h"

namespace {

namespace fs = std::filesystem;

// Adds an empty folder on disk to what ListFixture prepares. Tests put lists and media files
// there, run a command, and then compare the global thePlaylist, the recorded dialogs or the bytes
// of the written file.
class PlaylistFiles : public ListFixture {
  protected:
    void SetUp() override {
        ListFixture::SetUp();
        // The process id keeps test programs that run at the same time out of each other's folder.
        // A folder left behind under the same id is removed first, so a test starts with an empty
        // one.
        dir = fs::path(::testing::TempDir()) / ("zolva_playlist_files_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        ListFixture::TearDown();
        fs::remove_all(dir);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // Binary mode here and in Read keeps each \r and \n as given, since the tests compare line
    // ends byte for byte. The temporary stream closes at the end of the statement, so the text is
    // on disk when the call returns.
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }
    // A file that cannot be opened reads as an empty string.
    std::string Read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static std::vector<std::string> Files() {
        std::vector<std::string> files;
        for (const PlaylistEntry& entry : thePlaylist.entries) {
            files.push_back(entry.file);
        }
        return files;
    }
    static std::vector<std::string> Titles() {
        std::vector<std::string> titles;
        for (const PlaylistEntry& entry : thePlaylist.entries) {
            titles.push_back(entry.title);
        }
        return titles;
    }
    fs::path dir;
};

// Runs a body with the current folder set to `folder`.
template <typename Body>
void InFolder(const fs::path& folder, Body body) {
    // The current folder belongs to the whole process, so it has to be put back for later tests.
    // That happens in a plain statement after the body, so the body must return normally. A fatal
    // assertion inside a lambda leaves only the lambda.
    const fs::path old = fs::current_path();
    fs::current_path(folder);
    body();
    fs::current_path(old);
}

TEST_F(PlaylistFiles, ReadPlsTakesMixedCaseAndSkipsMissingFiles) {
    // The count is far above the keys present, so numbers without a file key must be passed over.
    // The missing file2 leaves no gap in the list, and file5 is not seen because it stands under
    // another group.
    Write("list.pls",
          "[Playlist]\rNumberOfEntries = 2147483647\r\nVersion=2\n\n"
          "File1=" +
              Fixture("wav_22k_mono.wav") +
              "\nTitle1=  Kept Title  \n"
              "FILE2=" +
              Fixture("missing.wav") +
              "\n"
              "file3 =" +
              Fixture("mp3_plain.mp3") +
              "\ntitle3= Hand Title\nLength3=9:99\n"
              "file4=" +
              Fixture("mp3_id3v1.mp3") +
              "\ntitle4=Not This\n"
              "[other]\nfile5=" +
              Fixture("song.mod") + "\n");
    ReadPls(Path("list.pls"));
    EXPECT_EQ(Files(),
              (std::vector<std::string>{Fixture("wav_22k_mono.wav"), Fixture("mp3_plain.mp3"),
                                        Fixture("mp3_id3v1.mp3")}));
    // The first two titles come from the list, without the blanks around them. The third does not:
    // the title found for that file wins over title4.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Kept Title", "Hand Title", "Zolva Test Tune"}));
    EXPECT_EQ(thePlaylist.entries[0].length, "0:01");
    // A rewrite would have turned the lone \r after the header into \r\n.
    EXPECT_EQ(Read("list.pls").substr(0, 11), "[Playlist]\r");  // left untouched
}

TEST_F(PlaylistFiles, UnreadablePlsFilesGiveAnEmptyPlaylist) {
    // The three texts fail for different reasons: no group, no count, and a count that reads as 0.
    // The last two name a real file, so it is the count alone that keeps the list empty.
    const std::pair<const char*, const char*> cases[] = {
        {"nogroup.pls", "numberofentries=1\nfile1=/x"},
        {"nocount.pls", "[playlist]\nfile1=" FIXTURES_DIR "/song.mod"},
        {"badcount.pls", "[playlist]\nnumberofentries=many\nfile1=" FIXTURES_DIR "/song.mod"},
        {"missing.pls", nullptr},
    };
    for (const auto& [name, text] : cases) {
        // An entry put in beforehand shows that the old list is dropped even when nothing can be
        // read.
        Insert(thePlaylist).file = "old";
        if (text != nullptr) {
            Write(name, text);
        }
        ReadPls(Path(name));
        EXPECT_EQ(Count(thePlaylist), 0) << name;
    }
    // Reading must not create the file it did not find.
    EXPECT_FALSE(fs::exists(dir / "missing.pls"));
}

TEST_F(PlaylistFiles, TheDefaultPlaylistNamesFilesInTheMusicFolder) {
    fs::create_directories(dir / "music" / "sub");
    fs::copy_file(Fixture("song.it"), dir / "music" / "sub" / "\xC3\xBC tune.it");
    fs::copy_file(Fixture("wav_22k_mono.wav"), dir / "music" / "a.wav");
    // file3 is the absolute path of a real file but gives no entry, because names in this list are
    // looked up below ./music/.
    Write("music/zolva.pls",
          "\xEF\xBB\xBF[playlist]\r\nnumberofentries=3\r\nfile1=a.wav\r\n"
          "file2=sub/\xC3\xBC tune.it\r\nfile3=" +
              Fixture("song.mod") + "\r\n");
    // The music folder is found relative to the current folder, hence the change of folder around
    // the call.
    InFolder(dir, [] { LoadDefaultPlaylist(); });
    EXPECT_EQ(Files(), (std::vector<std::string>{"./music/a.wav", "./music/sub/\xC3\xBC tune.it"}));
    fs::remove(dir / "music" / "zolva.pls");
    // With the list gone, the entries of the first load must go as well, and no new list file may
    // appear.
    InFolder(dir, [] { LoadDefaultPlaylist(); });
    EXPECT_EQ(Count(thePlaylist), 0);
    EXPECT_FALSE(fs::exists(dir / "music" / "zolva.pls"));
}

TEST_F(PlaylistFiles, SaveWritesTheListAndAsksBeforeReplacing) {
    // Sets the replies in advance: the button for a message box and the paths a file dialog
    // returns.
    Answer({IDYES, {Path("saved.pls")}, 0});
    SavePlaylist();  // an empty playlist
    EXPECT_EQ(Read("saved.pls"), "[playlist]\r\nnumberofentries = 0\r\n");
    // One dialog only: saved.pls did not exist yet, so there was nothing to ask about replacing.
    ASSERT_EQ(seen->dialogs.size(), 1u);
    EXPECT_EQ(seen->dialogs[0].kind, DialogKind::SaveFile);
    EXPECT_EQ(seen->dialogs[0].title, "Save Playlist");
    EXPECT_EQ(seen->dialogs[0].fileName, "zolva.pls");
    EXPECT_EQ(seen->dialogs[0].filter, "PlayList|*.pls");

    Fill(2);
    // A path starting with "./" is written as an absolute one, so the saved list does not depend
    // on the current folder.
    thePlaylist.entries[1].file = "./music/b.mod";
    Answer({IDNO, {Path("saved.pls")}, 0});
    SavePlaylist();
    EXPECT_EQ(seen->dialogs.back().kind, DialogKind::MessageBox);
    EXPECT_EQ(seen->dialogs.back().text, "File \"saved.pls\" already exist.\r\nReplace this file?");
    EXPECT_EQ(Read("saved.pls"), "[playlist]\r\nnumberofentries = 0\r\n");

    Answer({IDYES, {Path("saved.pls")}, 0});
    SavePlaylist();
    const std::string program = GetModuleFileName();
    // Cut just behind the last slash, so "music/b.mod" can be appended directly.
    const std::string folder = program.substr(0, program.rfind('/') + 1);
    EXPECT_EQ(Read("saved.pls"),
              "[playlist]\r\nnumberofentries = 2\r\nfile1 = " + Fixture("wav_22k_mono.wav") +
                  "\r\ntitle1 = Song 0\r\nlength1 = 0:01\r\nfile2 = " + folder +
                  "music/b.mod\r\ntitle2 = Song 1\r\nlength2 = 0:01\r\n");
    // Saving moves the list's own cursor from entry to entry and leaves it on the last one, index
    // 1 of two.
    EXPECT_EQ(Index(thePlaylist), 1);
}

TEST_F(PlaylistFiles, SavingOverAFileKeepsItsOtherContent) {
    // The file has keys for entries 4 and 5 but none for entry 1. Saving one entry changes the
    // count in place and adds file1, title1 and length1 at the end of the group, behind the old
    // keys; the comment and [Other] stay.
    Write("hand.pls",
          "\xEF\xBB\xBF;x\n\n[Other]\nkey=1\n[playlist]\nnumberofentries=5\n"
          "file4=four\nfile5=five\n");
    Fill(1);
    Answer({IDYES, {Path("hand.pls")}, 0});
    SavePlaylist();
    EXPECT_EQ(Read("hand.pls"),
              "\xEF\xBB\xBF\r\n; x\r\n[Other]\r\nkey = 1\r\n[playlist]\r\nnumberofentries = 1\r\n"
              "file4 = four\r\nfile5 = five\r\nfile1 = " +
                  Fixture("wav_22k_mono.wav") + "\r\ntitle1 = Song 0\r\nlength1 = 0:01\r\n");
    // What was saved reads back, the stale keys above the count ignored.
    Clear(thePlaylist);
    ReadPls(Path("hand.pls"));
    EXPECT_EQ(Files(), std::vector<std::string>{Fixture("wav_22k_mono.wav")});
    EXPECT_EQ(Titles(), std::vector<std::string>{"Song 0"});
}

TEST_F(PlaylistFiles, SaveWritesNothingWhenCancelledOrNotAllowed) {
    Fill(1);
    // No path in the reply stands for a cancelled dialog.
    Answer({IDYES, {}, 0});
    SavePlaylist();
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_EQ(Index(thePlaylist), 0);  // the walk still ran
    Write("locked.pls", "[playlist]\n");
    fs::permissions(dir / "locked.pls", fs::perms(0444));
    Answer({IDYES, {Path("locked.pls")}, 0});
    SavePlaylist();
    if (geteuid() != 0) {  // root may write anything
        EXPECT_EQ(Read("locked.pls"), "[playlist]\n");
    }
}

TEST_F(PlaylistFiles, M3uTakesLinesNamingFilesAboveAThousandBytes) {
    // These two files lie on either side of the limit: 1000 bytes is refused, 1001 is taken.
    Write("exactly1000.wav", std::string(1000, 'x'));
    Write("over1000.wav", std::string(1001, 'x'));
    fs::create_directories(dir / "folder.wav");
    fs::copy_file(Fixture("song.mod"), dir / "rel.mod");
    fs::copy_file(Fixture("wav_22k_mono.wav"), dir / "wild.wav");
    const std::string wildcard = Path("wil?.*");
    // Blanks are not trimmed, so the song.mtm line with a space in front names no file and the
    // song appears once. The zero byte ends the wildcard line, which makes rel.mod a line of its
    // own.
    Write("list.m3u", "#EXTM3U\r\n#EXTINF:12,Not A Title\r\n" + Fixture("song.mtm") + "\r\n" +
                          Fixture("song.it") + "\n" +  // a real module, but of 520 bytes
                          Path("exactly1000.wav") + "\n" + Path("over1000.wav") + "\r" +
                          Path("folder.wav") + "\n" + Path("folder.wav") + "/\n\n" +
                          "http://example.com/stream.mp3\n" + " " + Fixture("song.mtm") + "\n" +
                          wildcard + std::string(1, '\0') + "rel.mod\n" + "/" + "\n" +
                          Fixture("song.xm"));
    // rel.mod is found through the current folder and its entry keeps the relative name.
    InFolder(dir, [this] { ReadM3u(Path("list.m3u")); });
    EXPECT_EQ(Files(), (std::vector<std::string>{Fixture("song.mtm"), Path("over1000.wav"),
                                                 wildcard, "rel.mod", Fixture("song.xm")}));
    // The pattern's entry is titled by the file part of the pattern.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Zolva MTM Tune", "over1000.wav", "wil?.*",
                                                  "Zolva Mod Tune", " Zolva  XM Tune     "}));
}

TEST_F(PlaylistFiles, M3uWithAMarkOrUnreadableGivesNoEntry) {
    // The mark is not stripped: it becomes part of the first line, which then names no file.
    Write("marked.m3u", "\xEF\xBB\xBF" + Fixture("song.mod") + "\n");
    ReadM3u(Path("marked.m3u"));
    EXPECT_EQ(Count(thePlaylist), 0);
    Insert(thePlaylist).file = "old";
    ReadM3u(Path("missing.m3u"));
    EXPECT_EQ(Count(thePlaylist), 0);
}

TEST_F(PlaylistFiles, OpenPlaylistReplacesOrAddsAndKeepsTheListInStep) {
    Write("a.m3u", Fixture("song.mod") + "\n" + Fixture("song.mtm") + "\n");
    Fill(2);
    Answer({IDYES, {Path("a.m3u")}, 0});
    OpenPlaylist();
    // The two titles are indexed next, so the test must stop here if there are fewer.
    ASSERT_GE(seen->titles.size(), 2u);
    EXPECT_EQ(seen->titles[0], "Loading playlist...|");
    EXPECT_EQ(seen->titles[1], "No file played|");
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"1 Zolva Mod Tune [0:03]", "2 Zolva MTM Tune [0:02]"}));
    // With the old entries cleared, playing starts at the first entry that was read.
    EXPECT_EQ(playerState.playing, 1);
    EXPECT_EQ(playerState.currentPath, Fixture("song.mod"));

    // No to the clear question: the read entries follow the old ones, the list renumbered.
    Write("b.pls", "[playlist]\nnumberofentries=1\nfile1=" + Fixture("song.s3m") + "\n");
    Answer({IDNO, {Path("b.pls")}, 0});
    OpenPlaylist();
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"1 Zolva Mod Tune [0:03]", "2 Zolva MTM Tune [0:02]",
                                        "3 Zolva S3M Tune [0:05]"}));
    EXPECT_EQ(Count(thePlaylist), 3);
    // Adding to the list leaves the file that is playing alone.
    EXPECT_EQ(playerState.currentPath, Fixture("song.mod"));
}

TEST_F(PlaylistFiles, OpenPlaylistIgnoresOtherExtensions) {
    Write("LIST.M3U", Fixture("song.mod") + "\n");
    Fill(1);
    // The first reply names a real list, but its extension in capitals is not accepted; the second
    // is a cancelled dialog. The open dialog is the last one seen in both cases, so the question
    // about clearing the list is not reached.
    for (const std::vector<std::string>& answer :
         {std::vector<std::string>{Path("LIST.M3U")}, std::vector<std::string>{}}) {
        Answer({IDYES, answer, 0});
        OpenPlaylist();
        EXPECT_EQ(seen->dialogs.back().kind, DialogKind::OpenFile);
        EXPECT_EQ(seen->dialogs.back().title, "Load Playlist");
        EXPECT_EQ(Count(thePlaylist), 1);
        EXPECT_EQ(Rows().size(), 1u);
        EXPECT_EQ(playerState.playing, 0);
    }
}

}  // namespace
