#include "playback/audio_engine.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "platform/library.h"

namespace {

class AudioEngineBinding : public ::testing::Test {
  protected:
    void SetUp() override {
        library = LoadLibrary(FAKE_ENGINE_PATH);
        ASSERT_NE(library, nullptr);
        lastArgument = reinterpret_cast<std::uint64_t (*)()>(
            GetProcAddress(library, "FakeEngineLastArgument"));
        ASSERT_NE(lastArgument, nullptr);
        AudioEngine::SetModule(library);
    }
    void TearDown() override {
        // The module is cleared before the library is freed, so the binding no longer refers to it
        // once it is unloaded.
        AudioEngine::SetModule(nullptr);
        FreeLibrary(library);
    }
    LibraryHandle library = nullptr;
    std::uint64_t (*lastArgument)() = nullptr;
};

TEST_F(AudioEngineBinding, LengthsKeepTheirLow32BitsAsSigned) {
    const std::pair<std::uint32_t, std::int32_t> cases[] = {{1, 5}, {2, -1}, {3, INT_MIN}, {9, 7}};
    for (const auto& [handle, length] : cases) {
        EXPECT_EQ(AudioEngine::LengthBytes(handle), length) << handle;
    }
    EXPECT_EQ(AudioEngine::Level(1), -1);
}

TEST_F(AudioEngineBinding, ByteArgumentsAreSignExtended) {
    const std::pair<std::int32_t, std::uint64_t> cases[] = {
        {5, 5}, {-1, ~0ull}, {INT_MIN, 0xFFFFFFFF80000000ull}, {INT_MAX, 0x7FFFFFFFull}};
    for (const auto& [bytes, passed] : cases) {
        EXPECT_TRUE(AudioEngine::SetPositionBytes(1, bytes));
        EXPECT_EQ(lastArgument(), passed) << bytes;
        EXPECT_EQ(AudioEngine::BytesToSeconds(1, bytes), 2.5f);
        EXPECT_EQ(lastArgument(), passed) << bytes;
    }
}

TEST_F(AudioEngineBinding, AMissingEntryPointOrModuleGivesZero) {
    EXPECT_EQ(AudioEngine::PositionBytes(1), 0);  // not in the library
    EXPECT_FALSE(AudioEngine::Play(1));
    ASSERT_NE(AudioEngine::Tags(1, TagKind::Id3), nullptr);
    EXPECT_STREQ(AudioEngine::Tags(1, TagKind::Id3), "TAGFake");
    // Entry points follow the module set: with the module gone every call yields 0.
    AudioEngine::SetModule(nullptr);
    EXPECT_EQ(AudioEngine::LengthBytes(1), 0);
    EXPECT_EQ(AudioEngine::Level(1), 0);
    EXPECT_EQ(AudioEngine::BytesToSeconds(1, 5), 0.0f);
    EXPECT_EQ(AudioEngine::Tags(1, TagKind::Id3), nullptr);
    EXPECT_FALSE(AudioEngine::SetPositionBytes(1, 5));
    EXPECT_EQ(AudioEngine::OpenStreamFile("x.wav", 0), 0u);
    EXPECT_EQ(AudioEngine::SampleRateHz(1), 0u);
    AudioEngine::SetModule(library);
    EXPECT_EQ(AudioEngine::LengthBytes(1), 5);
}

}  // namespace
