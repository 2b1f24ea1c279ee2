// A library or function the engine cannot find: null, and one line on stderr that names it.
#include "engine/loaded_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Counts newlines, so a message counts as one line only when it ends with a line break.
size_t Lines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(LoadedLibrary, AMissingLibraryIsNullAndNamedOnceOnStderr) {
    // Capturing has to begin before the open, because the message is written during that call.
    testing::internal::CaptureStderr();
    engine::LoadedLibrary library = engine::OpenLoadedLibrary("libzolva-absent.so.0", "no play");
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(library.handle, nullptr);
    EXPECT_EQ(Lines(said), 1u) << said;
    EXPECT_NE(said.find("libzolva-absent.so.0"), std::string::npos) << said;
    EXPECT_NE(said.find("no play"), std::string::npos) << said;
    engine::CloseLoadedLibrary(library);  // nothing to let go of
}

TEST(LoadedLibrary, FunctionsAreTakenByNameAndAMissingOneIsNamedOnStderr) {
    // This is glibc's own library name, so the case needs a system that has glibc.
    engine::LoadedLibrary library = engine::OpenLoadedLibrary("libc.so.6", "no play");
    ASSERT_NE(library.handle, nullptr);
    // Taking the type from strlen itself gives TakeFunction a pointer that can be called below
    // without a cast.
    decltype(&std::strlen) length = nullptr;
    EXPECT_TRUE(engine::TakeFunction(library, "strlen", length));
    ASSERT_NE(length, nullptr);
    EXPECT_EQ(length("four"), 4u);

    testing::internal::CaptureStderr();
    // Starts as a working pointer, so the null check below proves that a failed lookup clears it
    // and does not just leave it alone.
    decltype(&std::strlen) absent = length;
    EXPECT_FALSE(engine::TakeFunction(library, "zolva_absent_function", absent));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(absent, nullptr);
    EXPECT_EQ(Lines(said), 1u) << said;
    EXPECT_NE(said.find("libc.so.6 has no zolva_absent_function; no play"), std::string::npos)
        << said;
    engine::CloseLoadedLibrary(library);
    // Closing also resets the caller's own handle to null.
    EXPECT_EQ(library.handle, nullptr);
}

}  // namespace
