#include "playback/engine_file.h"

#include <embedded/engine_library.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/file.h"
#include "playback/audio_engine.h"
#include "tests/platform/file_faults.h"

namespace {

namespace fs = std::filesystem;

int OpenDescriptors() {
    return static_cast<int>(
        std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator()));
}

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EngineFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        temp = fs::path(::testing::TempDir()) / ("zolva_engine_file_" + std::to_string(getpid()));
        fs::remove_all(temp);
        fs::create_directories(temp);
    }
    void TearDown() override {
        AudioEngine::Free();
        UnloadEngine();
        fs::remove_all(temp);
    }
    std::string Expected() const {
        const auto bytes = engine_library();
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
    fs::path temp;
};

TEST_F(EngineFileTest, FolderNameIsTheDigestOfTheDrawnName) {
    EXPECT_EQ(EngineFolderName(1234), "996aa16b65504f7f7674c358798da0c2");
    EXPECT_NE(EngineFolderName(0), EngineFolderName(65535));
}

TEST_F(EngineFileTest, WritesAPrivateFolderAndLoadsTheEngine) {
    const std::string folder = (temp / "engine").string() + "/";
    ASSERT_TRUE(ExtractEngineInto(engine_library(), folder, nullptr));
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(FileBytes(folder + "bass.dll"), Expected());
    EXPECT_EQ(engineFolder, folder);
    ASSERT_NE(AudioEngine::Module(), nullptr);
    // Initialised: a second initialisation is refused by the engine.
    EXPECT_FALSE(AudioEngine::Init(44100, nullptr));
}

TEST_F(EngineFileTest, AFileHeldByARunningCopyIsNeverRewritten) {
    const std::string folder = (temp / "engine").string() + "/";
    ASSERT_TRUE(ExtractEngineInto(engine_library(), folder, nullptr));
    const unsigned char other[] = {1, 2, 3};
    EXPECT_FALSE(ExtractEngineInto(other, folder, nullptr));
    // Another process drawing the same folder, as a second copy of the player would.
    EXPECT_EXIT(std::_Exit(ExtractEngineInto(other, folder, nullptr) ? 1 : 0),
                ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(FileBytes(folder + "bass.dll"), Expected());
    AudioEngine::Free();
    UnloadEngine();
    EXPECT_EQ(AudioEngine::Module(), nullptr);
    // Let go at unloading: a later start may write the file again.
    EXPECT_TRUE(ExtractEngineInto(engine_library(), folder, nullptr));
}

TEST_F(EngineFileTest, FoldersNotOursAndPrivateOrLinksAreRefused) {
    fs::create_directories(temp / "open");
    fs::permissions(temp / "open", fs::perms(0755));
    fs::create_directories(temp / "private");
    fs::permissions(temp / "private", fs::perms(0700));
    fs::create_directory_symlink(temp / "private", temp / "link");
    fs::create_directories(temp / "linked_file");
    fs::permissions(temp / "linked_file", fs::perms(0700));
    fs::create_symlink(temp / "elsewhere.so", temp / "linked_file" / "bass.dll");
    for (const char* name : {"open", "link", "linked_file"}) {
        EXPECT_FALSE(ExtractEngineInto(engine_library(), (temp / name).string() + "/", nullptr))
            << name;
        EXPECT_EQ(AudioEngine::Module(), nullptr) << name;
    }
    EXPECT_FALSE(fs::exists(temp / "elsewhere.so"));
}

TEST_F(EngineFileTest, ExtractEngineUsesTheTemporaryFolder) {
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old != nullptr ? old : "";
    setenv("TMPDIR", temp.c_str(), 1);
    const bool extracted = ExtractEngine(nullptr);
    old != nullptr ? setenv("TMPDIR", saved.c_str(), 1) : unsetenv("TMPDIR");
    ASSERT_TRUE(extracted);
    const std::string prefix = temp.string() + "/";
    ASSERT_EQ(engineFolder.rfind(prefix, 0), 0u) << engineFolder;
    const std::string name = engineFolder.substr(prefix.size());
    EXPECT_EQ(name.size(), 33u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), 32u);
    EXPECT_EQ(name.back(), '/');
    EXPECT_EQ(FileBytes(engineFolder + "bass.dll"), Expected());
    EXPECT_NE(AudioEngine::Module(), nullptr);
}

// A second copy of the player that draws a folder a running copy uses passes it over for another
// draw, as it does a folder that is not ours and private; anything else about the file is the
// failure stop. Numbers: 1 a folder held by a running copy, 2 a folder open to others, 3 a folder
// whose engine file is a link, 4 free.
TEST_F(EngineFileTest, ExtractEngineDrawsAgainPastFoldersOfRunningCopies) {
    const auto folderOf = [this](int n) { return (temp / EngineFolderName(n)).string() + "/"; };
    fs::create_directories(folderOf(1));
    fs::permissions(folderOf(1), fs::perms(0700));
    FileHandle runningCopy = CreateFile(folderOf(1) + "bass.dll");
    ASSERT_NE(runningCopy, nullptr);
    const unsigned char running[] = {'r', 'u', 'n'};
    ASSERT_TRUE(WriteFile(runningCopy, running));
    fs::create_directories(folderOf(2));
    fs::permissions(folderOf(2), fs::perms(0755));
    fs::create_directories(folderOf(3));
    fs::permissions(folderOf(3), fs::perms(0700));
    fs::create_symlink(temp / "elsewhere.so", folderOf(3) + "bass.dll");
    const struct Case {
        const char* name;
        std::vector<int> draws;  // the last one repeats
        int folder;              // where the engine went; 0: the failure stop
        int drawn;
    } cases[] = {
        {"a running copy's folder", {1, 4}, 4, 2},
        {"a folder open to others, then a running copy's", {2, 1, 1, 4}, 4, 4},
        {"only running copies' folders", {1}, 0, 32},
        {"a link for the file", {3, 4}, 0, 1},
    };
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old != nullptr ? old : "";
    setenv("TMPDIR", temp.c_str(), 1);
    for (const Case& c : cases) {
        engineFolder.clear();
        std::size_t drawn = 0;
        const bool extracted = ExtractEngine(
            nullptr, [&c, &drawn] { return c.draws[std::min(drawn++, c.draws.size() - 1)]; });
        EXPECT_EQ(extracted, c.folder != 0) << c.name;
        EXPECT_EQ(drawn, static_cast<std::size_t>(c.drawn)) << c.name;
        if (c.folder != 0) {
            EXPECT_EQ(engineFolder, folderOf(c.folder)) << c.name;
            EXPECT_NE(AudioEngine::Module(), nullptr) << c.name;
        }
        EXPECT_EQ(FileBytes(folderOf(1) + "bass.dll"), "run") << c.name;
        EXPECT_FALSE(fs::exists(temp / "elsewhere.so")) << c.name;
        AudioEngine::Free();
        UnloadEngine();
        fs::remove_all(folderOf(4));
    }
    old != nullptr ? setenv("TMPDIR", saved.c_str(), 1) : unsetenv("TMPDIR");
}

// A full disk or a file-size limit cuts the engine file short. The player goes on without an
// engine, whether the limit's signal is left to end the process or is ignored, and never loads
// the short file (mapping it would die of SIGBUS). Each case runs in a child process.
TEST_F(EngineFileTest, AFileCutShortIsNeverLoadedAndThePlayerGoesOn) {
    const rlim_t whole = engine_library().size();
    struct Case {
        rlim_t limit;
        bool signalIgnored;
    } cases[] = {{65536, false}, {65536, true}, {whole - 1, false}, {whole - 1, true}, {0, false}};
    for (const Case& c : cases) {
        const std::string name =
            "limit_" + std::to_string(c.limit) + (c.signalIgnored ? "_ignored" : "_default");
        const std::string folder = (temp / name).string() + "/";
        EXPECT_EXIT(
            {
                signal(SIGXFSZ, c.signalIgnored ? SIG_IGN : SIG_DFL);
                rlimit limit{};
                getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = c.limit;
                setrlimit(RLIMIT_FSIZE, &limit);
                const bool goesOn = ExtractEngineInto(engine_library(), folder, nullptr);
                std::_Exit(goesOn && AudioEngine::Module() == nullptr ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "")
            << name;
        std::error_code error;
        EXPECT_EQ(fs::file_size(folder + "bass.dll", error), c.limit) << name;
    }
}

// A full temporary folder. When the folder or the file cannot be made at all, the failure stop;
// when the bytes do not all go in, the player runs silent without loading the short file. Either
// way no descriptor is kept and the file is let go, so that the next start can write it.
TEST_F(EngineFileTest, AFullTemporaryFolder) {
    const struct Case {
        FileFault fault;
        bool failureStop;
    } cases[] = {
        {{FaultyCall::makeFolder, ENOSPC, 0, "no room for the folder"}, true},
        {{FaultyCall::open, ENOSPC, 0, "no room for the file"}, true},
        {{FaultyCall::write, ENOSPC, 0, "no room for a byte"}, false},
        {{FaultyCall::write, ENOSPC, 65536, "no room half way"}, false},
        {{FaultyCall::write, EIO, 4096, "a write error"}, false},
    };
    const char* old = std::getenv("TMPDIR");
    const std::string saved = old != nullptr ? old : "";
    for (const Case& c : cases) {
        const fs::path folder = temp / std::to_string(&c - cases);
        fs::create_directories(folder);
        setenv("TMPDIR", folder.c_str(), 1);
        engineFolder.clear();
        const int descriptors = OpenDescriptors();
        bool goesOn = false;
        {
            const InjectedFault injected(c.fault);
            goesOn = ExtractEngine(nullptr);
        }
        EXPECT_EQ(goesOn, !c.failureStop) << c.fault.name;
        EXPECT_EQ(AudioEngine::Module(), nullptr) << c.fault.name;
        EXPECT_EQ(OpenDescriptors(), descriptors) << c.fault.name;
        if (!c.failureStop) {
            ASSERT_FALSE(engineFolder.empty()) << c.fault.name;
            EXPECT_TRUE(ExtractEngineInto(engine_library(), engineFolder, nullptr)) << c.fault.name;
            EXPECT_NE(AudioEngine::Module(), nullptr) << c.fault.name;
            AudioEngine::Free();
            UnloadEngine();
        }
    }
    old != nullptr ? setenv("TMPDIR", saved.c_str(), 1) : unsetenv("TMPDIR");
}

}  // namespace
