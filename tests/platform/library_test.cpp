/*
 * Loads a small real library through the platform's handle functions, calls what it exports and
 * checks that bad input gives null or false. The cases range from a plain load to a bare file name
 * and a copy the test writes itself. Handles are freed after the last use of the function pointers
 * taken from them, since those point into the loaded code.
 */
#include "platform/library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "platform/file.h"
#include "tests/platform/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// The macro must expand to a path with a folder part, because a test below changes into its
// parent_path().
const std::string kLibraryPath = ZOLVA_TEST_LIBRARY;

using AddFunction = int (*)(int, int);
using NameFunction = const char* (*)();

TEST(Library, LoadsLooksUpAndUnloads) {
    const LibraryHandle library = LoadLibrary(kLibraryPath);
    ASSERT_NE(library, nullptr);
    const auto add = reinterpret_cast<AddFunction>(GetProcAddress(library, "ZolvaTestAdd"));
    const auto name = reinterpret_cast<NameFunction>(GetProcAddress(library, "ZolvaTestName"));
    ASSERT_NE(add, nullptr);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(add(2, 3), 5);
    EXPECT_STREQ(name(), "zolva test library");
    // An unknown name and a null name both give null and leave the library usable.
    EXPECT_EQ(GetProcAddress(library, "ZolvaTestMissing"), nullptr);
    EXPECT_EQ(GetProcAddress(library, nullptr), nullptr);
    EXPECT_TRUE(FreeLibrary(library));
}

TEST(Library, NoneGivesNothing) {
    EXPECT_EQ(GetProcAddress(nullptr, "ZolvaTestAdd"), nullptr);
    EXPECT_FALSE(FreeLibrary(nullptr));
}

TEST(Library, RefusesWhatIsNoLibrary) {
    TemporaryFolder folder;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load is tried.
    std::ofstream(folder.path / "text.so") << "not a library";
    for (const std::string& path : {std::string(), (folder.path / "missing.so").string(),
                                    (folder.path / "text.so").string(), folder.path.string()}) {
        EXPECT_EQ(LoadLibrary(path), nullptr) << "\"" << path << "\"";
    }
}

// A bare file name is the file in the current folder, never one found on the library paths.
TEST(Library, BareNamesAreTakenInTheCurrentFolder) {
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow.
    const fs::path before = fs::current_path();
    const std::string name = fs::path(kLibraryPath).filename().string();
    fs::current_path(fs::path(kLibraryPath).parent_path());
    const LibraryHandle here = LoadLibrary(name);
    // An EXPECT rather than an ASSERT: a failure must not return before the folder is restored.
    EXPECT_NE(here, nullptr);
    FreeLibrary(here);  // the loader would hand a loaded library back by its name
    fs::current_path("/");
    const LibraryHandle elsewhere = LoadLibrary(name);
    fs::current_path(before);
    EXPECT_EQ(elsewhere, nullptr);
    FreeLibrary(elsewhere);
}

// The engine's way in: bytes written to a held file in a private folder, then loaded from there.
TEST(Library, LoadsALibraryWrittenToAHeldFile) {
    std::ifstream in(kLibraryPath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    TemporaryFolder temp;
    const std::string folder = (temp.path / "0123456789abcdef0123456789abcdef").string() + "/";
    ASSERT_TRUE(CreatePrivateFolder(folder));
    const FileHandle file = CreateFile(folder + "engine.dll");
    ASSERT_NE(file, nullptr);
    // The span only views the string, which has to outlive the write.
    const std::span<const unsigned char> data(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              bytes.size());
    ASSERT_TRUE(WriteFile(file, data));
    // Nothing closes the file between writing and loading, so the bytes must already be readable
    // through the path.
    const LibraryHandle library = LoadLibrary(folder + "engine.dll");
    ASSERT_NE(library, nullptr);
    const auto add = reinterpret_cast<AddFunction>(GetProcAddress(library, "ZolvaTestAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add(40, 2), 42);
    EXPECT_TRUE(FreeLibrary(library));
}

}  // namespace
