/*
 * Runs HasListedExtension over a table of names: letter case is ignored, only the last extension
 * counts, and a name that is nothing but ".wav" is listed too.
 */
#include "playlist/extension_list.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

TEST(ExtensionList, CaseOfTheExtensionIsIgnored) {
    const std::pair<const char*, bool> cases[] = {
        {"a.MP3", true},      {"a.Xm", true}, {"b.tar.mo3", true}, {"mp3", false},
        {"a.mp3.txt", false}, {"a.", false},  {".wav", true},      {"a.mp", false},
    };
    for (const auto& [name, listed] : cases) {
        EXPECT_EQ(HasListedExtension(name), listed) << name;
    }
}

}  // namespace
