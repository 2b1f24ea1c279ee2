/*
 * Runs MakeEntry on fixture files with the test engine loaded and checks the title, length and
 * path it leaves in the playlist. Each probe goes through Made, which inserts an entry, lets
 * MakeEntry fill it, and returns a copy of the current one. The tests share the global
 * thePlaylist, so the fixture empties it before and after each test. Entries pile up within a
 * test, which the last test counts.
 */
#include "playback/file_probe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "playlist/entry_text.h"
#include "playlist/playlist.h"
#include "test_engine.h"

namespace {

namespace fs = std::filesystem;

class MakeEntryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        LoadTestEngine();
        ASSERT_NE(AudioEngine::Module(), nullptr);
        Clear(thePlaylist);
    }
    void TearDown() override { Clear(thePlaylist); }

    // MakeEntry works on the list's current entry, so Insert has to come first. Returning by value
    // keeps the result usable after later inserts.
    static PlaylistEntry Made(const std::string& path, const std::string& given = {}) {
        Insert(thePlaylist);
        MakeEntry(path, given);
        return *CurrentEntry(thePlaylist);
    }
};

// A tag title wins even over a given one, and a given title made only of spaces counts as none.
// Damaged or missing files still get an entry, named by the given title or the file part.
TEST_F(MakeEntryTest, TitlesComeFromTagsElseTheGivenTitleElseTheFilePart) {
    struct {
        const char* name;
        const char* given;
        const char* title;
    } cases[] = {
        {"wav_44k_stereo.wav", "", "wav_44k_stereo.wav"},
        {"mp3_plain.mp3", "", "mp3_plain.mp3"},
        {"mp3_plain.mp3", "From The List", "From The List"},
        {"mp3_plain.mp3", "   ", "mp3_plain.mp3"},
        {"mp3_id3v1.mp3", "", "Zolva Test Tune"},
        {"mp3_id3v1.mp3", "From The List", "Zolva Test Tune"},
        {"mp3_id3v24_utf8.mp3", "", "Zolva \xE2\x99\xAA Song"},
        // 30 bytes of the UTF-8 title, cut at a character boundary.
        {"mp3_id3v2.mp3", "",
         "\xC3\x9Cn\xC3\xAF"
         "c\xC3\xB6"
         "d\xC3\xA9 T\xC3\xAFtle that is lon"},
        {"ogg_vorbis.ogg", "", "Zolva Ogg Tune"},
        {"song.mod", "", "Zolva Mod Tune"},
        {"song.xm", "", " Zolva  XM Tune     "},  // a module's name stays as stored
        {"song.it", "Given", "Zolva IT Tune"},
        {"bad_random.mp3", "", "bad_random.mp3"},
        {"bad_random.xm", "Kept", "Kept"},
        {"missing.ogg", "", "missing.ogg"},
    };
    for (const auto& c : cases) {
        const PlaylistEntry entry = Made(Fixture(c.name), c.given);
        EXPECT_EQ(entry.file, Fixture(c.name));
        EXPECT_EQ(entry.title, c.title) << c.name;
    }
}

TEST_F(MakeEntryTest, LatinOneTagsAndFileNamesShowTheirCharacters) {
    const fs::path folder =
        fs::path(::testing::TempDir()) / ("zolva_latin_" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The fixture's ID3v1 block with an ISO-8859-1 title, as taggers of old wrote it.
    std::ifstream in(Fixture("mp3_id3v1.mp3"), std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // An ID3v1 block is the last 128 bytes of a file and opens with TAG; this makes sure the
    // offsets used below hit it.
    ASSERT_EQ(bytes.substr(bytes.size() - 128, 3), "TAG");
    const std::string title = "Caf\xE9 \x80 Cr\xE8me";
    // The title field is 30 bytes long and follows the 3-byte marker, hence 128 - 3 = 125 from the
    // end. Padding the 12-byte title to 30 keeps the fields after it in place, and the expected
    // title shows the padding trimmed.
    bytes.replace(bytes.size() - 125, 30, title + std::string(30 - title.size(), ' '));
    std::ofstream(folder / "tagged.mp3", std::ios::binary) << bytes;
    fs::copy_file(Fixture("wav_22k_mono.wav"), folder / "Ol\xE9.wav");

    EXPECT_EQ(Made((folder / "tagged.mp3").string()).title,
              "Caf\xC3\xA9 \xE2\x82\xAC Cr\xC3\xA8me");
    const PlaylistEntry named = Made((folder / "Ol\xE9.wav").string());
    EXPECT_EQ(named.title, "Ol\xC3\xA9.wav");
    EXPECT_EQ(named.length, "0:01");  // the file itself is still found under its own name
    // A given title is converted to UTF-8 as well, not just tags and file names.
    EXPECT_EQ(Made(Fixture("wav_22k_mono.wav"), "Ni\xF1o").title, "Ni\xC3\xB1o");
    fs::remove_all(folder);
}

TEST_F(MakeEntryTest, LengthsAreMeasuredForEveryKind) {
    struct {
        const char* name;
        const char* length;
    } cases[] = {
        {"wav_44k_stereo.wav", "0:02"},
        {"wav_22k_mono.wav", "0:01"},
        {"wav_float_6ch.wav", "0:01"},
        {"mp3_22k_mono.mp3", "0:01"},
        {"ogg_vorbis.ogg", "0:02"},
        {"ogg_48k_mono.ogg", "0:01"},
        {"song.mod", "0:03"},
        {"song.xm", "0:04"},
        {"song.s3m", "0:05"},
        {"song.it", "0:03"},
        {"song.mtm", "0:02"},
        {"bad_empty.mp3", "0:-1"},  // neither a stream nor a music: the engine's -1 seconds
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Made(Fixture(c.name)).length, c.length) << c.name;
    }
}

TEST_F(MakeEntryTest, ProbesAreReleasedSoManyAddsHoldNoFiles) {
    const auto openFiles = [] {
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    // One probe before the baseline, so descriptors that stay open after a first use are not
    // counted as leaks.
    Made(Fixture("ogg_vorbis.ogg"));
    const auto before = openFiles();
    for (int i = 0; i < 150; ++i) {
        Made(Fixture(i % 2 == 0 ? "ogg_vorbis.ogg" : "wav_22k_mono.wav"));
    }
    // A file held by each of the 150 adds would push the difference far past 5; the small margin
    // allows for unrelated descriptors.
    EXPECT_LT(openFiles() - before, 5);
    EXPECT_EQ(Count(thePlaylist), 151);
}

}  // namespace
