// Paths that are no plain song, met through the real folder add, song add, PLS and M3U paths:
// sockets, FIFOs, devices (named directly and through links), folders, files that vanish or shrink
// after they were listed, sparse files of 4 GiB, names that are not UTF-8 or begin with "-".
// Each gives the entries the readers' rules give and holds nothing up: a blocking open or a read
// of 4 GiB would run into the test's time limit (registered with CTest).
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/message_box.h"
#include "platform/text_encoding.h"
#include "playback/file_probe.h"
#include "playlist/pls.h"
#include "shell/add_songs.h"
#include "shell/open_playlist.h"
#include "shell/save_playlist.h"
#include "tests/shell/folder_fixture.h"

namespace {

namespace fs = std::filesystem;

class HostilePaths : public FolderFixture {
  protected:
    HostilePaths() : FolderFixture("zolva_hostile_") {}
    void SetUp() override {
        FolderFixture::SetUp();
        fs::create_directories(dir / "folder");
    }
    void Song(const std::string& fixture, const std::string& name) const {
        fs::copy_file(Fixture(fixture), dir / name);
    }
    // Opens a list through the menu command, answering Yes to the clear question.
    void Open(const std::string& name) {
        Answer({IDYES, {Path(name)}, 0});
        OpenPlaylist();
    }
    void AddFolderOf(const std::string& name) {
        Clear(thePlaylist);
        Answer({0, {Path(name)}, 0});
        AddFolder();
    }
};

// A listening socket file at path; the descriptor stays open for the test.
int MakeSocket(const fs::path& path) {
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    EXPECT_EQ(listen(listener, 1), 0);
    return listener;
}

TEST_F(HostilePaths, SocketsAndDevicesNamedLikeSongsAreEntriesThatNeverPlay) {
    const int listener = MakeSocket(dir / "folder" / "sock.ogg");
    fs::create_symlink("/dev/zero", dir / "folder" / "zero.wav");
    fs::create_symlink("/dev/random", dir / "folder" / "random.mp3");
    fs::create_symlink("/dev/null", dir / "folder" / "null.xm");
    Song("song.mod", "folder/song.mod");

    // A folder add takes every name with a listed extension, whatever it is.
    AddFolderOf("folder");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"null.xm", "random.mp3", "sock.ogg",
                                                  "Zolva Mod Tune", "zero.wav"}));
    EXPECT_EQ(Rows().size(), 5u);
    for (const int row : {0, 1, 2, 4}) {
        EXPECT_EQ(thePlaylist.entries[static_cast<size_t>(row)].length, "0:-1") << row;
    }

    // A PLS entry needs only to exist; an M3U line needs a file above 1000 bytes.
    const std::string lines =
        "/dev/zero\n/dev/random\n/dev/urandom\nfolder/zero.wav\n"
        "folder/sock.ogg\nfolder/song.mod\n";
    Write("devices.m3u", lines);
    std::string pls = "[playlist]\nnumberofentries=6\n";
    std::istringstream split(lines);
    std::string line;
    for (int n = 1; std::getline(split, line); ++n) {
        pls += "file" + std::to_string(n) + "=" + line + "\n";
    }
    Write("devices.pls", pls);
    Open("devices.pls");  // and starts /dev/zero's row: nothing plays
    EXPECT_EQ(Files(), (std::vector<std::string>{"/dev/zero", "/dev/random", "/dev/urandom",
                                                 Path("folder/zero.wav"), Path("folder/sock.ogg"),
                                                 Path("folder/song.mod")}));
    EXPECT_EQ(playerState.currentPath, "/dev/zero");
    Open("devices.m3u");
    EXPECT_EQ(Files(), std::vector<std::string>{Path("folder/song.mod")});
    close(listener);
}

// A FIFO with no writer, named like a song: an open that waits for a writer would hold the
// player for ever. Its length is unknown: the row and the title strip show the mark, and a
// saved list keeps the playlist's own unknown value.
TEST_F(HostilePaths, AFifoNamedLikeASongShowsNoLengthAndHoldsNothingUp) {
    ASSERT_EQ(mkfifo((dir / "folder" / "pipe.mp3").c_str(), 0600), 0);
    Song("song.mod", "folder/song.mod");
    AddFolderOf("folder");
    ASSERT_EQ(Titles(), (std::vector<std::string>{"pipe.mp3", "Zolva Mod Tune"}));
    const std::string measured = thePlaylist.entries[1].length;
    EXPECT_NE(measured, "0:-1");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"1 pipe.mp3 [-:--]",
                                                "2 Zolva Mod Tune [" + measured + "]"}));

    LoadRow(0);
    EXPECT_EQ(calls->titles.back(), "pipe.mp3|-:--");
    EXPECT_EQ(playerState.channel, 0u);
    LoadRow(1);
    EXPECT_EQ(calls->titles.back(), "Zolva Mod Tune|" + measured);

    Answer({IDYES, {Path("saved.pls")}, 0});
    SavePlaylist();
    std::ifstream saved(dir / "saved.pls", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(saved)), {});
    EXPECT_NE(text.find("length1 = 0:-1\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("length2 = " + measured + "\r\n"), std::string::npos) << text;

    // Listed by a PLS, it is an entry again, and its row starts at once; no M3U line.
    Write("pipe.pls", "[playlist]\nnumberofentries=1\nfile1=folder/pipe.mp3\n");
    Write("pipe.m3u", "folder/pipe.mp3\n");
    Open("pipe.pls");
    EXPECT_EQ(Rows(), std::vector<std::string>{"1 pipe.mp3 [-:--]"});
    EXPECT_EQ(calls->titles.back(), "pipe.mp3|-:--");
    Open("pipe.m3u");
    EXPECT_EQ(Count(thePlaylist), 0);
}

TEST_F(HostilePaths, AFolderNamedLikeASongIsAnEntryOfAListButNoM3uLine) {
    fs::create_directories(dir / "folder" / "dir.mp3");
    Song("song.xm", "folder/song.xm");
    Write("folders.pls",
          "[playlist]\nnumberofentries=3\nfile1=folder/dir.mp3\nfile2=folder/\n"
          "file3=folder/song.xm\n");
    Write("folders.m3u", "folder/dir.mp3\nfolder/dir.mp3/\nfolder\nfolder/song.xm\n");
    Open("folders.pls");
    EXPECT_EQ(Files(), (std::vector<std::string>{Path("folder/dir.mp3"), Path("folder/song.xm")}));
    EXPECT_EQ(Titles(), (std::vector<std::string>{"dir.mp3", " Zolva  XM Tune     "}));
    Open("folders.m3u");
    EXPECT_EQ(Files(), std::vector<std::string>{Path("folder/song.xm")});
}

TEST_F(HostilePaths, FilesThatVanishOrShrinkAfterTheyWereListed) {
    Song("mp3_id3v1.mp3", "gone.mp3");
    Song("wav_22k_mono.wav", "emptied.wav");
    Song("mp3_id3v1.mp3", "cut.mp3");
    Song("song.mod", "song.mod");
    // The dialog lists the files; they change before they are probed.
    Answer({});
    SetDialogHook([this](const DialogRequest&) {
        fs::remove(dir / "gone.mp3");
        fs::resize_file(dir / "emptied.wav", 0);
        fs::resize_file(dir / "cut.mp3", 3000);
        return DialogAnswer{
            0, {Path("gone.mp3"), Path("emptied.wav"), Path("cut.mp3"), Path("song.mod")}, 0};
    });
    AddSongs();
    EXPECT_EQ(Titles(),
              (std::vector<std::string>{"gone.mp3", "emptied.wav", "cut.mp3", "Zolva Mod Tune"}));
    EXPECT_EQ(thePlaylist.entries[0].length, "0:-1");
    EXPECT_EQ(thePlaylist.entries[1].length, "0:-1");
    EXPECT_EQ(Rows().size(), 4u);

    // A link whose file is gone is listed by a folder add and a PLS, not by an M3U.
    fs::create_symlink(dir / "gone.mp3", dir / "folder" / "dangling.ogg");
    AddFolderOf("folder");
    EXPECT_EQ(Files(), std::vector<std::string>{Path("folder/dangling.ogg")});
    Write("gone.pls", "[playlist]\nnumberofentries=1\nfile1=folder/dangling.ogg\n");
    Write("gone.m3u", "folder/dangling.ogg\n");
    Open("gone.pls");
    EXPECT_EQ(Files(), std::vector<std::string>{Path("folder/dangling.ogg")});
    Open("gone.m3u");
    EXPECT_EQ(Count(thePlaylist), 0);
}

TEST_F(HostilePaths, SparseFilesOfFourGibibytesAreProbedWithoutBeingRead) {
    constexpr std::uintmax_t kSize = std::uintmax_t{1} << 32;
    // Nothing but zeros, and a wave header that states the whole size as samples.
    std::ofstream(dir / "folder" / "zeros.wav").close();
    fs::resize_file(dir / "folder" / "zeros.wav", kSize);
    const auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    };
    const auto u16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v), static_cast<char>(v >> 8)};
    };
    Write("folder/header.wav", "RIFF" + u32(static_cast<std::uint32_t>(kSize - 8)) + "WAVEfmt " +
                                   u32(16) + u16(1) + u16(2) + u32(44100) + u32(176400) + u16(4) +
                                   u16(16) + "data" + u32(static_cast<std::uint32_t>(kSize - 44)));
    fs::resize_file(dir / "folder" / "header.wav", kSize);
    for (const char* name : {"zeros.ogg", "zeros.mp3", "zeros.xm"}) {
        fs::create_symlink(dir / "folder" / "zeros.wav", dir / "folder" / name);
    }

    AddFolderOf("folder");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"header.wav", "zeros.mp3", "zeros.ogg",
                                                  "zeros.wav", "zeros.xm"}));
    EXPECT_EQ(thePlaylist.entries[2].length, "0:-1");
    Write("sparse.m3u", "folder/zeros.wav\nfolder/header.wav\n");
    Open("sparse.m3u");
    EXPECT_EQ(Files(),
              (std::vector<std::string>{Path("folder/zeros.wav"), Path("folder/header.wav")}));
}

TEST_F(HostilePaths, SongsFollowedByGibibytesOfZerosAreProbedInAMoment) {
    // Real songs, then zeros to 4 GiB: nothing may look for the song's end through all of them.
    for (const char* name : {"song.ogg", "song.mp3", "song.wav"}) {
        const std::string fixture = std::string(name) == "song.ogg"   ? "ogg_vorbis.ogg"
                                    : std::string(name) == "song.mp3" ? "mp3_id3v1.mp3"
                                                                      : "wav_22k_mono.wav";
        Song(fixture, std::string("folder/") + name);
        fs::resize_file(dir / "folder" / name, std::uintmax_t{1} << 32);
    }
    AddFolderOf("folder");
    EXPECT_EQ(Titles(), (std::vector<std::string>{"song.mp3", "song.ogg", "song.wav"}));
    Write("tails.m3u", "folder/song.ogg\nfolder/song.mp3\n");
    Open("tails.m3u");
    EXPECT_EQ(Count(thePlaylist), 2);

    // A few MiB after the last page leave the song as it was.
    Song("ogg_vorbis.ogg", "junk.ogg");
    fs::resize_file(dir / "junk.ogg", fs::file_size(dir / "junk.ogg") + (3 << 20));
    Clear(thePlaylist);
    for (const std::string& path : {Fixture("ogg_vorbis.ogg"), Path("junk.ogg")}) {
        ToLast(thePlaylist);
        Insert(thePlaylist);
        MakeEntry(path, {});
    }
    EXPECT_EQ(thePlaylist.entries[1].length, thePlaylist.entries[0].length);
    EXPECT_NE(thePlaylist.entries[1].length, "0:-1");
}

TEST_F(HostilePaths, ListsOfFourGibibytesAreNotReadWhole) {
    // Sparse: nothing but zero bytes, each of them a line end in an M3U file.
    for (const char* name : {"big.m3u", "big.pls"}) {
        std::ofstream(dir / name).close();
        fs::resize_file(dir / name, std::uintmax_t{1} << 32);
    }
    Fill(1);
    for (const char* name : {"big.m3u", "big.pls"}) {
        Open(name);
        EXPECT_EQ(Count(thePlaylist), 0) << name;
        EXPECT_TRUE(Rows().empty()) << name;
    }
    // Saving over such a file replaces it, as over any file that cannot be read.
    Fill(1);
    Answer({IDYES, {Path("big.pls")}, 0});
    SavePlaylist();
    EXPECT_LT(fs::file_size(dir / "big.pls"), 1000u);
}

TEST_F(HostilePaths, NamesThatAreNotUtf8ShowAndSaveAndReadBack) {
    // A Latin-1 name, a stray continuation byte, a cut sequence, an overlong slash, 0xFF.
    const std::string names[] = {"caf\xE9.mp3", "\x80.wav", "cut\xC3.xm", "over\xC0\xAF.mod",
                                 "\xFF\xFE.mp3"};
    const char* fixtures[] = {"mp3_plain.mp3", "wav_22k_mono.wav", "song.xm", "song.mod",
                              "mp3_id3v1.mp3"};
    std::string m3u;
    for (size_t i = 0; i < std::size(names); ++i) {
        Song(fixtures[i], "folder/" + names[i]);
        m3u += "folder/" + names[i] + "\n";
    }
    AddFolderOf("folder");
    const std::vector<std::string> files = Files();
    ASSERT_EQ(files.size(), std::size(names));
    for (const std::string& title : Titles()) {
        EXPECT_TRUE(IsValidUtf8(title)) << title;
    }
    for (const std::string& row : Rows()) {
        EXPECT_TRUE(IsValidUtf8(row)) << row;
    }
    EXPECT_EQ(Titles()[0], "caf\xC3\xA9.mp3");  // its file part, read as Windows-1252

    Answer({IDYES, {Path("saved.pls")}, 0});
    SavePlaylist();
    Open("saved.pls");
    EXPECT_EQ(Files(), files);
    Write("names.m3u", m3u);
    Open("names.m3u");
    EXPECT_EQ(Files().size(), std::size(names));
}

TEST_F(HostilePaths, NamesThatBeginWithADashAreFilesLikeAnyOther) {
    Song("song.mod", "folder/-rf.mod");
    Song("song.xm", "folder/--help.xm");
    Song("song.it", "folder/-");
    AddFolderOf("folder");
    EXPECT_EQ(Titles(), (std::vector<std::string>{" Zolva  XM Tune     ", "Zolva Mod Tune"}));
    Write("folder/dash.pls", "[playlist]\nnumberofentries=2\nfile1=-rf.mod\nfile2=--help.xm\n");
    Write("folder/dash.m3u", "-rf.mod\n--help.xm\n-\n");
    for (const char* list : {"folder/dash.pls", "folder/dash.m3u"}) {
        Open(list);
        EXPECT_EQ(Files(),
                  (std::vector<std::string>{Path("folder/-rf.mod"), Path("folder/--help.xm")}))
            << list;
        EXPECT_EQ(Titles(), (std::vector<std::string>{"Zolva Mod Tune", " Zolva  XM Tune     "}))
            << list;
    }
}

}  // namespace
