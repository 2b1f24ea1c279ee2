// Reading and writing playlist files on disk, and the open and save commands around them.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/message_box.h"
#include "platform/system.h"
#include "playback/file_probe.h"
#include "playback/skin_hooks.h"
#include "playlist/pls.h"
#include "shell/add_songs.h"
#include "shell/open_playlist.h"
#include "shell/save_playlist.h"
#include "tests/shell/folder_fixture.h"

namespace {

namespace fs = std::filesystem;

// Gives the tests a folder of their own and a way to see the exact bytes a save left there. The
// binary mode matters, because several tests compare carriage returns, and a file that cannot be
// opened reads as an empty string.
class PlaylistFiles : public FolderFixture {
  protected:
    PlaylistFiles() : FolderFixture("zolva_playlist_files_") {}
    std::string Read(const std::string& name) const {
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// Runs a body with the current folder set to `folder`.
template <typename Body>
void InFolder(const fs::path& folder, Body body) {
    // The current folder belongs to the whole process, so the old one is put back after the body;
    // otherwise later relative paths would resolve in the wrong place.
    const fs::path old = fs::current_path();
    fs::current_path(folder);
    body();
    fs::current_path(old);
}

TEST_F(PlaylistFiles, ReadPlsTakesMixedCaseAndSkipsMissingFiles) {
    // Mixes what hand-written lists contain: a lone carriage return as line end, keys in mixed
    // case, blanks around the equals sign, and a count far above the entries present. The file2
    // entry names a missing file and file5 stands under another group, so neither gives an entry.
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
    // The list's title is used, with its outer blanks cut, where the song brings none of its own.
    // The last song carries a tag, so "Zolva Test Tune" wins over the "Not This" written in the
    // list.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Kept Title", "Hand Title", "Zolva Test Tune"}));
    EXPECT_EQ(thePlaylist.entries[0].length, "0:01");
    EXPECT_EQ(Read("list.pls").substr(0, 11), "[Playlist]\r");  // left untouched
}

TEST_F(PlaylistFiles, ReadingAPlsCostsTheKeysItHoldsNotTheNumbersItWrites) {
    // Each of these once kept the reader counting up to the number written.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"[playlist]\nnumberofentries=2147483647\nfile2147483647=" + Fixture("song.mod") +
             "\nfile1=" + Fixture("wav_22k_mono.wav") + "\n",
         {Fixture("wav_22k_mono.wav"), Fixture("song.mod")}},
        {"[playlist]\nnumberofentries=2000000000\nfile1999999999=" + Fixture("missing.wav") +
             "\ntitle2000000000=x\n",
         {}},
        {"[playlist]\nnumberofentries=2000000000\nfile2000000001=" + Fixture("song.mod") + "\n",
         {}},
    };
    // Entries come out by number, not by place in the text: file2147483647 is written first, yet
    // song.mod follows file1. A number equal to the count still belongs to the list, while
    // file2000000001 lies one past a count of 2000000000 and is dropped, although its song exists.
    for (const auto& [text, files] : cases) {
        Write("huge.pls", text);
        ReadPls(Path("huge.pls"));
        EXPECT_EQ(Files(), files) << text;
    }
}

TEST_F(PlaylistFiles, UnreadablePlsFilesGiveAnEmptyPlaylist) {
    // In turn: no group line, no count, a count that is not a number, and no file at all. Two of
    // them name a song that exists, so the empty result comes from the list's form and not from a
    // missing song.
    const std::pair<const char*, const char*> cases[] = {
        {"nogroup.pls", "numberofentries=1\nfile1=/x"},
        {"nocount.pls", "[playlist]\nfile1=" FIXTURES_DIR "/song.mod"},
        {"badcount.pls", "[playlist]\nnumberofentries=many\nfile1=" FIXTURES_DIR "/song.mod"},
        {"missing.pls", nullptr},
    };
    for (const auto& [name, text] : cases) {
        // The old entry must go even though nothing can be read; without it an untouched playlist
        // would pass as an emptied one.
        Insert(thePlaylist).file = "old";
        if (text != nullptr) {
            Write(name, text);
        }
        ReadPls(Path(name));
        EXPECT_EQ(Count(thePlaylist), 0) << name;
    }
    // Reading a list that is not there must not create it.
    EXPECT_FALSE(fs::exists(dir / "missing.pls"));
}

TEST_F(PlaylistFiles, TheDefaultPlaylistNamesFilesInTheMusicFolder) {
    fs::create_directories(dir / "music" / "sub");
    fs::copy_file(Fixture("song.it"), dir / "music" / "sub" / "\xC3\xBC tune.it");
    fs::copy_file(Fixture("wav_22k_mono.wav"), dir / "music" / "a.wav");
    // The mark at the start does not hide the group line of a PLS file. Names are taken relative
    // to ./music/, so file1=a.wav becomes ./music/a.wav, and the full path in file3 gives no entry
    // here.
    Write("music/zolva.pls",
          "\xEF\xBB\xBF[playlist]\r\nnumberofentries=3\r\nfile1=a.wav\r\n"
          "file2=sub/\xC3\xBC tune.it\r\nfile3=" +
              Fixture("song.mod") + "\r\n");
    InFolder(dir, [] { LoadDefaultPlaylist(); });
    EXPECT_EQ(Files(), (std::vector<std::string>{"./music/a.wav", "./music/sub/\xC3\xBC tune.it"}));
    // With its list gone, the default load empties the playlist instead of keeping the two entries
    // read before, and leaves no new file behind.
    fs::remove(dir / "music" / "zolva.pls");
    InFolder(dir, [] { LoadDefaultPlaylist(); });
    EXPECT_EQ(Count(thePlaylist), 0);
    EXPECT_FALSE(fs::exists(dir / "music" / "zolva.pls"));
}

TEST_F(PlaylistFiles, SaveWritesTheListAndAsksBeforeReplacing) {
    // The first value answers message boxes, the second holds the paths picked in the file dialog.
    // No saved.pls exists yet, so no replace question comes and the Yes goes unused: the file
    // dialog is the single one counted below.
    Answer({IDYES, {Path("saved.pls")}, 0});
    SavePlaylist();  // an empty playlist
    EXPECT_EQ(Read("saved.pls"), "[playlist]\r\nnumberofentries = 0\r\n");
    ASSERT_EQ(calls->dialogs.size(), 1u);
    EXPECT_EQ(calls->dialogs[0].kind, DialogKind::SaveFile);
    EXPECT_EQ(calls->dialogs[0].title, "Save Playlist");
    EXPECT_EQ(calls->dialogs[0].fileName, "zolva.pls");
    EXPECT_EQ(calls->dialogs[0].filter, "PlayList|*.pls");

    Fill(2);
    // A path relative to the current folder, to show below that a save writes it out in full.
    thePlaylist.entries[1].file = "./music/b.mod";
    Answer({IDNO, {Path("saved.pls")}, 0});
    SavePlaylist();
    EXPECT_EQ(calls->dialogs.back().kind, DialogKind::MessageBox);
    EXPECT_EQ(calls->dialogs.back().text,
              "File \"saved.pls\" already exist.\r\nReplace this file?");
    EXPECT_EQ(Read("saved.pls"), "[playlist]\r\nnumberofentries = 0\r\n");

    Answer({IDYES, {Path("saved.pls")}, 0});
    // The save must run inside dir, because ./music/b.mod is resolved against the current folder.
    // It is written as the full path of music/b.mod, without the "./", while the path of the first
    // entry, full already, is unchanged.
    InFolder(dir, [] { SavePlaylist(); });
    EXPECT_EQ(Read("saved.pls"),
              "[playlist]\r\nnumberofentries = 2\r\nfile1 = " + Fixture("wav_22k_mono.wav") +
                  "\r\ntitle1 = Song 0\r\nlength1 = 0:01\r\nfile2 = " + Path("music/b.mod") +
                  "\r\ntitle2 = Song 1\r\nlength2 = 0:01\r\n");
    // Once the save has gone through the list, the current entry is the last one, index 1 of two.
    EXPECT_EQ(Index(thePlaylist), 1);
}

TEST_F(PlaylistFiles, ASavedListLoadsBackTheSameSongsFromAnyFolder) {
    // The player runs in the folder of its default list; the list is saved elsewhere and opened
    // from a third folder, which holds songs of the same relative names that must not be taken.
    fs::create_directories(dir / "music");
    fs::create_directories(dir / "lists");
    fs::create_directories(dir / "elsewhere" / "music");
    fs::copy_file(Fixture("wav_22k_mono.wav"), dir / "music" / "a.wav");
    fs::copy_file(Fixture("song.mod"), dir / "music" / "b.mod");
    // Decoys: S3M songs under the names of the right files. Should a relative name be looked up in
    // this folder, both the path and the title of the entry would give it away.
    fs::copy_file(Fixture("song.s3m"), dir / "elsewhere" / "music" / "a.wav");
    fs::copy_file(Fixture("song.s3m"), dir / "elsewhere" / "music" / "b.mod");
    Write("music/zolva.pls", "[playlist]\nnumberofentries=1\nfile1=a.wav\n");
    // Lines found only from the current folder, one of them "./".
    Write("lists/more.m3u", "./music/b.mod\nmusic/a.wav\n");
    // The true makes ReadM3u add to the entries already there, so the default list's song stays in
    // front of the two new ones. Both calls need dir as the current folder to find their files.
    InFolder(dir, [this] {
        LoadDefaultPlaylist();
        ReadM3u(Path("lists/more.m3u"), true);
    });
    const std::vector<std::string> loaded = {"./music/a.wav", "./music/b.mod", "music/a.wav"};
    ASSERT_EQ(Files(), loaded);
    Answer({IDYES, {Path("lists/saved.pls")}, 0});
    InFolder(dir, [] { SavePlaylist(); });

    Clear(thePlaylist);
    // Loading from the folder with the decoys proves that the saved list holds full paths. All
    // three spellings, with and without "./", come back as paths under dir.
    InFolder(dir / "elsewhere", [this] { ReadPls(Path("lists/saved.pls")); });
    EXPECT_EQ(Files(), (std::vector<std::string>{Path("music/a.wav"), Path("music/b.mod"),
                                                 Path("music/a.wav")}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"a.wav", "Zolva Mod Tune", "a.wav"}));
}

TEST_F(PlaylistFiles, EverySavedListReadsBackToTheSameEntries) {
    // Names a line cannot hold as they stand, and names that look like the form used for them.
    const std::string names[] = {"line\nbreak.wav", "cr\rbreak.wav",   " lead.wav",
                                 "trail.wav ",      "\ttab.wav",       "100%25.wav",
                                 "file:x.wav",      "caf\xC3\xA9.wav", "plain.wav"};
    // An empty title makes the entry fall back to its file name. The first title tries to break
    // out of its line and start a group with a count of 0; if its line breaks reached the file as
    // they are, the list read back would be damaged.
    const std::string titles[] = {"Title\r\n[playlist]\r\nnumberofentries=0\r\nfile1=/etc",
                                  "",
                                  "  Blanks  ",
                                  "",
                                  "Tab\tInside",
                                  "",
                                  "",
                                  "",
                                  "\n"};
    for (size_t i = 0; i < std::size(names); ++i) {
        fs::copy_file(Fixture("wav_22k_mono.wav"), dir / names[i]);
        // Insert places the new entry after the current one, so moving to the last entry first
        // keeps the songs in the order of the names array, which the titles below rely on.
        ToLast(thePlaylist);
        Insert(thePlaylist);
        MakeEntry(Path(names[i]), titles[i]);
    }
    const std::vector<std::string> files = Files();
    Answer({IDYES, {Path("saved.pls")}, 0});
    SavePlaylist();
    // Yes now answers the clear question of the open command, so the entries read replace those in
    // memory; with No they would follow them and the lists would differ.
    Answer({IDYES, {Path("saved.pls")}, 0});
    OpenPlaylist();
    EXPECT_EQ(Files(), files);
    // Paths survive byte for byte, but titles are tidied: a line break becomes one blank and outer
    // blanks are cut. So "cr\rbreak.wav" shows as "cr break.wav" and "trail.wav " loses its last
    // blank, while the tab inside a title stays.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Title [playlist] numberofentries=0 file1=/etc",
                                                  "cr break.wav", "Blanks", "trail.wav",
                                                  "Tab\tInside", "100%25.wav", "file:x.wav",
                                                  "caf\xC3\xA9.wav", "plain.wav"}));
    EXPECT_EQ(Rows().size(), files.size());
}

TEST_F(PlaylistFiles, FileAddressesOfOtherProgramsAreRead) {
    fs::copy_file(Fixture("wav_22k_mono.wav"), dir / "a b.wav");
    fs::copy_file(Fixture("song.mod"), dir / "a%20b.wav");  // the name itself comes first
    const std::string folder = "file://" + dir.string();
    // The first two addresses, with no host and with localhost, decode %20 and give "a b.wav",
    // whatever the case of the scheme. Another host, an escape cut short and an encoded zero byte
    // give no entry. The sixth is a plain path, so its %20 is part of the name and is not decoded.
    Write("others.pls", "[playlist]\nnumberofentries=6\nfile1=" + folder +
                            "/a%20b.wav\nfile2=FILE://localhost" + dir.string() +
                            "/a%20b.wav\nfile3=file://elsewhere" + dir.string() +
                            "/a%20b.wav\nfile4=" + folder + "/a%2" + "\nfile5=" + folder +
                            "/a%00b.wav\nfile6=" + Path("a%20b.wav") + "\n");
    ReadPls(Path("others.pls"));
    EXPECT_EQ(Files(),
              (std::vector<std::string>{Path("a b.wav"), Path("a b.wav"), Path("a%20b.wav")}));
}

TEST_F(PlaylistFiles, SavingOverAFileKeepsItsOtherContent) {
    Write("hand.pls",
          "\xEF\xBB\xBF;x\n\n[Other]\nkey=1\n[playlist]\nnumberofentries=5\n"
          "file4=four\nfile5=five\n");
    Fill(1);
    Answer({IDYES, {Path("hand.pls")}, 0});
    SavePlaylist();
    // The content is kept but its layout is not: lines end in CR LF, ";x" becomes "; x" and
    // "key=1" becomes "key = 1". The count changes from 5 to 1 in its old place, file4 and file5
    // stay, and the new keys follow them.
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
    // An empty list of paths stands for a cancelled file dialog.
    Answer({IDYES, {}, 0});
    SavePlaylist();
    EXPECT_TRUE(fs::is_empty(dir));
    EXPECT_EQ(Index(thePlaylist), 0);  // the walk still ran
    Write("locked.pls", "[playlist]\n");
    fs::permissions(dir / "locked.pls", fs::perms(0444));
    Answer({IDYES, {Path("locked.pls")}, 0});
    SavePlaylist();
    EXPECT_EQ(Read("locked.pls"), "[playlist]\n");  // refused even when running as root
}

TEST_F(PlaylistFiles, M3uTakesLinesNamingFilesAboveAThousandBytes) {
    // The limit is strict: 1000 bytes are refused and 1001 are enough. What the file holds does
    // not count, as both are filled with the letter x.
    Write("exactly1000.wav", std::string(1000, 'x'));
    Write("over1000.wav", std::string(1001, 'x'));
    fs::create_directories(dir / "folder.wav");
    fs::copy_file(Fixture("song.mod"), dir / "rel.mod");
    fs::copy_file(Fixture("wav_22k_mono.wav"), dir / "wild.wav");
    const std::string wildcard = Path("wil?.*");
    // Lines end at LF, CR, a zero byte or the end of the file, so the pattern and rel.mod are two
    // lines. The title in the EXTINF line is not used. Folders, the web address, the lone slash
    // and the name with a blank before it give no entry, because no file above the limit answers
    // to them. The pattern passes through wild.wav, yet the entry keeps the pattern itself as its
    // path.
    Write("list.m3u", "#EXTM3U\r\n#EXTINF:12,Not A Title\r\n" + Fixture("song.mtm") + "\r\n" +
                          Fixture("song.it") + "\n" +  // a real module, but of 520 bytes
                          Path("exactly1000.wav") + "\n" + Path("over1000.wav") + "\r" +
                          Path("folder.wav") + "\n" + Path("folder.wav") + "/\n\n" +
                          "http://example.com/stream.mp3\n" + " " + Fixture("song.mtm") + "\n" +
                          wildcard + std::string(1, '\0') + "rel.mod\n" + "/" + "\n" +
                          Fixture("song.xm"));
    InFolder(dir, [this] { ReadM3u(Path("list.m3u")); });
    EXPECT_EQ(Files(), (std::vector<std::string>{Fixture("song.mtm"), Path("over1000.wav"),
                                                 wildcard, Path("rel.mod"), Fixture("song.xm")}));
    // The pattern's entry is titled by the file part of the pattern.
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Zolva MTM Tune", "over1000.wav", "wil?.*",
                                                  "Zolva Mod Tune", " Zolva  XM Tune     "}));
}

TEST_F(PlaylistFiles, RelativeLinesAreFoundBesideTheListThenInTheCurrentFolder) {
    fs::create_directories(dir / "lists" / "sub");
    fs::create_directories(dir / "work");
    fs::copy_file(Fixture("song.mod"), dir / "lists" / "a.mod");
    fs::copy_file(Fixture("song.mtm"), dir / "lists" / "sub" / "b.mtm");
    fs::copy_file(Fixture("song.mod"), dir / "lists" / "both.s3m");
    fs::copy_file(Fixture("song.xm"), dir / "work" / "both.s3m");
    fs::copy_file(Fixture("song.xm"), dir / "work" / "c.xm");
    Write("lists/list.m3u", "a.mod\n./sub/b.mtm\nc.xm\nboth.s3m\nmissing.mod\n");
    Write("lists/list.pls",
          "[playlist]\nnumberofentries=5\nfile1=a.mod\nfile2=./sub/b.mtm\nfile3=c.xm\n"
          "file4=both.s3m\nfile5=missing.mod\n");
    // The list's own folder comes first, so both.s3m is taken from lists although work has one
    // too. The file c.xm exists just in work and keeps its name as written, while missing.mod is
    // in neither folder and is dropped.
    const std::vector<std::string> expected = {Path("lists/a.mod"), Path("lists/sub/b.mtm"), "c.xm",
                                               Path("lists/both.s3m")};
    // Both formats must resolve names alike. Yes lets the second list replace the first, so the
    // same expected files fit both rounds.
    for (const char* list : {"lists/list.m3u", "lists/list.pls"}) {
        Answer({IDYES, {Path(list)}, 0});
        InFolder(dir / "work", [] { OpenPlaylist(); });
        EXPECT_EQ(Files(), expected) << list;
        EXPECT_EQ(Rows().size(), expected.size()) << list;
    }
}

TEST_F(PlaylistFiles, LatinOneListsShowTheirCharacters) {
    // A list from an old system: Windows-1252 bytes, naming files whose names are UTF-8 here.
    fs::copy_file(Fixture("wav_22k_mono.wav"), dir / "Caf\xC3\xA9.wav");
    fs::copy_file(Fixture("wav_22k_mono.wav"), dir / "Ol\xE9.wav");  // a Latin-1 name on disk
    Write("old.pls",
          "[playlist]\nnumberofentries=3\nfile1=Caf\xE9.wav\ntitle1=Caf\xE9 \x80 5\n"
          "file2=Caf\xE9.wav\nfile3=Ol\xE9.wav\n");
    Write("old.m3u", "Caf\xE9.wav\nOl\xE9.wav\n");
    ReadPls(Path("old.pls"));
    // The byte E9 in "Caf\xE9.wav" is converted to reach the UTF-8 name on disk, but "Ol\xE9.wav"
    // exists under its raw bytes and keeps them in the path. Its title is converted all the same,
    // since titles are for showing.
    EXPECT_EQ(Files(), (std::vector<std::string>{Path("Caf\xC3\xA9.wav"), Path("Caf\xC3\xA9.wav"),
                                                 Path("Ol\xE9.wav")}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Caf\xC3\xA9 \xE2\x82\xAC 5", "Caf\xC3\xA9.wav",
                                                  "Ol\xC3\xA9.wav"}));
    ReadM3u(Path("old.m3u"));
    EXPECT_EQ(Files(), (std::vector<std::string>{Path("Caf\xC3\xA9.wav"), Path("Ol\xE9.wav")}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Caf\xC3\xA9.wav", "Ol\xC3\xA9.wav"}));
    // ReadM3u changes the playlist and not the list box, so the rows have to be emptied and filled
    // again before they can be compared.
    EmptyList();
    RefillList();
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"1 Caf\xC3\xA9.wav [0:01]", "2 Ol\xC3\xA9.wav [0:01]"}));
}

TEST_F(PlaylistFiles, M3uWithAMarkOrUnreadableGivesNoEntry) {
    // Unlike in a PLS file, the mark counts here as part of the first line, so that line names no
    // existing file.
    Write("marked.m3u", "\xEF\xBB\xBF" + Fixture("song.mod") + "\n");
    ReadM3u(Path("marked.m3u"));
    EXPECT_EQ(Count(thePlaylist), 0);
    // An old entry shows that a list that cannot be read still empties the playlist.
    Insert(thePlaylist).file = "old";
    ReadM3u(Path("missing.m3u"));
    EXPECT_EQ(Count(thePlaylist), 0);
}

TEST_F(PlaylistFiles, OpenPlaylistReplacesOrAddsAndKeepsTheListInStep) {
    Write("a.m3u", Fixture("song.mod") + "\n" + Fixture("song.mtm") + "\n");
    Fill(2);
    Answer({IDYES, {Path("a.m3u")}, 0});
    OpenPlaylist();
    ASSERT_GE(calls->titles.size(), 2u);
    // The order matters: the loading title is shown first, then clearing the old list resets the
    // title, and after that the first song read is started.
    EXPECT_EQ(calls->titles[0], "Loading playlist...|");
    EXPECT_EQ(calls->titles[1], "No file played|");
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"1 Zolva Mod Tune [0:03]", "2 Zolva MTM Tune [0:02]"}));
    EXPECT_EQ(playerState.playState, PlayState::Playing);
    EXPECT_EQ(playerState.currentPath, Fixture("song.mod"));
    EXPECT_EQ(SelectedRow(), 0) << "the row it starts is selected, so that Stop then Play plays it";

    // No to the clear question: the read entries follow the old ones, the list renumbered.
    Write("b.pls", "[playlist]\nnumberofentries=1\nfile1=" + Fixture("song.s3m") + "\n");
    // No keeps the old entries and the song that is playing, so currentPath below is still
    // song.mod and not the S3M just added.
    Answer({IDNO, {Path("b.pls")}, 0});
    OpenPlaylist();
    EXPECT_EQ(Rows(),
              (std::vector<std::string>{"1 Zolva Mod Tune [0:03]", "2 Zolva MTM Tune [0:02]",
                                        "3 Zolva S3M Tune [0:05]"}));
    EXPECT_EQ(Count(thePlaylist), 3);
    EXPECT_EQ(playerState.currentPath, Fixture("song.mod"));
}

TEST_F(PlaylistFiles, APipeNamedLikeASongNeverHoldsThePlayer) {
    // Nothing writes to these pipes: opening one for reading and waiting would wait for ever.
    fs::create_directories(dir / "folder");
    fs::create_directories(dir / "music");
    ASSERT_EQ(mkfifo((dir / "folder" / "pipe.mp3").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo((dir / "music" / "pipe.xm").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(Path("pipe.wav").c_str(), 0600), 0);
    fs::copy_file(Fixture("song.mod"), dir / "folder" / "song.mod");
    fs::copy_file(Fixture("song.mod"), dir / "music" / "song.mod");

    // A folder add takes it like any file named like a song; the engine cannot open it.
    ASSERT_TRUE(AddFolderFiles(Path("folder/")));
    EXPECT_EQ(Files(),
              (std::vector<std::string>{Path("folder/pipe.mp3"), Path("folder/song.mod")}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"pipe.mp3", "Zolva Mod Tune"}));
    // The length given to an entry whose file the engine could not open; the entry itself stays in
    // the playlist.
    EXPECT_EQ(thePlaylist.entries[0].length, "0:-1");

    // A PLS entry exists, so it is read; an M3U line needs more than 1000 bytes, so it is not.
    Write("pipes.pls",
          "[playlist]\nnumberofentries=2\nfile1=pipe.wav\nfile2=" + Fixture("song.mod") + "\n");
    Write("pipes.m3u", "pipe.wav\n" + Fixture("song.mod") + "\n");
    Answer({IDYES, {Path("pipes.pls")}, 0});
    OpenPlaylist();  // and starts the pipe's row: nothing plays
    EXPECT_EQ(Files(), (std::vector<std::string>{Path("pipe.wav"), Fixture("song.mod")}));
    // The path is recorded even though the pipe cannot be played, so currentPath alone does not
    // tell that a song is running.
    EXPECT_EQ(playerState.currentPath, Path("pipe.wav"));
    Answer({IDYES, {Path("pipes.m3u")}, 0});
    OpenPlaylist();
    EXPECT_EQ(Files(), std::vector<std::string>{Fixture("song.mod")});

    // The default list, like other PLS files, asks just that the file exists, so the pipe gets an
    // entry titled by its name.
    Write("music/zolva.pls", "[playlist]\nnumberofentries=2\nfile1=pipe.xm\nfile2=song.mod\n");
    InFolder(dir, [] { LoadDefaultPlaylist(); });
    EXPECT_EQ(Files(), (std::vector<std::string>{"./music/pipe.xm", "./music/song.mod"}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"pipe.xm", "Zolva Mod Tune"}));
}

TEST_F(PlaylistFiles, OpenPlaylistIgnoresOtherExtensions) {
    Write("LIST.M3U", Fixture("song.mod") + "\n");
    Fill(1);
    // Two ways to change nothing: an extension in capitals, which is not taken as .m3u, and an
    // empty answer, which is a cancelled dialog.
    for (const std::vector<std::string>& answer :
         {std::vector<std::string>{Path("LIST.M3U")}, std::vector<std::string>{}}) {
        Answer({IDYES, answer, 0});
        OpenPlaylist();
        // The last dialog is still the file dialog, so the clear question was not asked: the
        // extension is checked before the old list is put at risk.
        EXPECT_EQ(calls->dialogs.back().kind, DialogKind::OpenFile);
        EXPECT_EQ(calls->dialogs.back().title, "Load Playlist");
        EXPECT_EQ(Count(thePlaylist), 1);
        EXPECT_EQ(Rows().size(), 1u);
        EXPECT_NE(playerState.playState, PlayState::Playing);
    }
}

}  // namespace
