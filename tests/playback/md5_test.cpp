/*
 * Compares Md5Hex with known lowercase hex digests, from empty text up to input longer than one
 * 64-byte block.
 */
#include "playback/md5.h"

#include <gtest/gtest.h>

namespace {

// Padding takes at least 9 bytes, a marker and an 8-byte length, so 55 bytes fill one block
// exactly and 56 spill into a second.
TEST(Md5, KnownDigests) {
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {std::string(55, 'x'), "04364420e25c512fd958a70738aa8f72"},  // padding fills the block
        {std::string(56, 'x'), "668a72d5ba17f08e62dabcafad6db14b"},  // padding needs another
        {"ZolvaPlayer1234", "996aa16b65504f7f7674c358798da0c2"},
    };
    for (const auto& [text, digest] : cases) {
        EXPECT_EQ(Md5Hex(text), digest) << text;
    }
}

}  // namespace
