/*
 * Compares the arrays behind the generated embedded headers with the files under
 * EMBED_TEST_DATA_DIR that they stand for, in content, length and alignment.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <embedded/embedded_all_bytes.h>
#include <embedded/embedded_empty.h>

namespace {

std::vector<unsigned char> ReadWholeFile(const std::string& path) {
    // Binary mode keeps every byte as stored; a text mode may translate line ends on some
    // platforms.
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(Embed, BytesReadBackAreThoseOfTheFile) {
    const auto onDisk = ReadWholeFile(EMBED_TEST_DATA_DIR "/all_bytes.bin");
    const auto embedded = embedded_all_bytes();
    // The sizes must match first: std::equal below takes no end for onDisk and would read past it
    // if the embedded bytes were more.
    ASSERT_EQ(embedded.size(), onDisk.size());
    EXPECT_TRUE(std::equal(embedded.begin(), embedded.end(), onDisk.begin()));
}

TEST(Embed, EmptyFileGivesNoBytes) {
    EXPECT_TRUE(ReadWholeFile(EMBED_TEST_DATA_DIR "/empty.bin").empty());
    EXPECT_EQ(embedded_empty().size(), 0u);
}

TEST(Embed, EmbeddedBytesAreAligned) {
    // Decoders may read the data in place, so it starts on a 16-byte boundary.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(embedded_all_bytes().data()) % 16, 0u);
}

}  // namespace
