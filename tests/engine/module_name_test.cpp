/*
 * Checks that a module's song name is read from the raw bytes at the place its type string calls
 * for, with blanks kept. Data too short for the field, or a type with no name to read, gives no
 * value.
 */
#include "engine/module_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::StoredSongName;

std::vector<unsigned char> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(ModuleName, ReadsEachFormatsFieldAsStored) {
    struct Case {
        const char* type;
        std::string file;
        std::optional<std::string> name;
    };
    const std::string blanks(20, ' ');
    // The first mod name has 9 bytes and 11 zeros, filling a 20-byte field, so "rest" lies outside
    // it. The xm name starts after the 17 bytes of "Extended Module: ".
    const Case cases[] = {
        {"mod", std::string(" My  Song") + std::string(11, '\0') + "rest", " My  Song"},
        {"mod", blanks + "x", blanks},  // only blanks: kept
        {"xm", "Extended Module:  Zolva  XM Tune     \x1A", " Zolva  XM Tune     "},
        {"s3m", "Scream" + std::string(22, ' ') + "\x1A", "Scream" + std::string(22, ' ')},
        {"it", std::string("IMPMIt name") + std::string(19, '\0'), "It name"},
        {"mtm", std::string("MTM\x10") + "Twenty chars exactly" + "...", "Twenty chars exactly"},
        {"mod", "too short", std::nullopt},
        {"mo3", std::string(100, 'x'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        auto bytes = Bytes(c.file);
        EXPECT_EQ(StoredSongName(c.type, bytes), c.name);
    }
}

}  // namespace
