/*
 * Locates fixture files, reads them whole, and picks one fixture's facts out of the JSON manifest
 * by plain text search rather than a parser. ManifestFor cuts out the text of one entry, and the
 * helpers then search only that piece, so a key of another entry is not picked up.
 */
#include "engine_test_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine_test {

// The test environment names these folders; the build's own paths stand in when a test runs
// outside it.
std::string FixturePath(const std::string& name) {
    // Only a null result selects the built-in path; a variable set to an empty string is still
    // used.
    const char* build = std::getenv("ZOLVA_BINARY_DIR");
    return std::string(build == nullptr ? ENGINE_TEST_BINARY_DIR : build) + "/fixtures/" + name;
}

std::string SharedFixturesDir() {
    const char* shared = std::getenv("ZOLVA_SHARED_FIXTURES");
    return shared == nullptr ? ENGINE_TEST_SHARED_FIXTURES : shared;
}

std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream-buffer iterators keep whitespace bytes; a file that cannot be opened gives an empty
    // vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {

// The text after `"key":` inside one manifest object.
std::string ValueAfter(const std::string& object, const std::string& key) {
    // The quotes around the key keep "frames" from matching inside "stated_frames".
    size_t at = object.find("\"" + key + "\"");
    if (at == std::string::npos) {
        return {};
    }
    at = object.find(':', at);
    return at == std::string::npos ? std::string() : object.substr(at + 1);
}

// The quoted text after `"key":`; empty when absent.
std::string QuotedAfter(const std::string& object, const std::string& key) {
    std::string value = ValueAfter(object, key);
    size_t open = value.find('"');
    size_t close = open == std::string::npos ? open : value.find('"', open + 1);
    return close == std::string::npos ? std::string() : value.substr(open + 1, close - open - 1);
}

}  // namespace

ManifestEntry ManifestFor(const std::string& name) {
    auto bytes = ReadBytes(FixturePath("manifest.json"));
    std::string text(bytes.begin(), bytes.end());
    ManifestEntry entry;
    // The spacing must match the manifest exactly, and the closing quote stops a name matching a
    // longer one.
    size_t at = text.find("\"name\": \"" + name + "\"");
    if (at == std::string::npos) {
        return entry;
    }
    // The entry ends at the first closing brace, so it must hold no nested object, and keys placed
    // before "name" are not seen.
    size_t end = text.find('}', at);
    std::string object = text.substr(at, end - at);
    entry.name = name;
    // strtod stops at the comma after the number, and an absent key gives empty text, hence 0.
    entry.seconds = std::strtod(ValueAfter(object, "seconds").c_str(), nullptr);
    entry.frames = std::strtoull(ValueAfter(object, "frames").c_str(), nullptr, 10);
    entry.statedFrames = std::strtoull(ValueAfter(object, "stated_frames").c_str(), nullptr, 10);
    entry.linkFrames = std::strtoull(ValueAfter(object, "link_frames").c_str(), nullptr, 10);
    entry.reference = QuotedAfter(object, "reference");
    entry.twin = QuotedAfter(object, "twin");
    std::string notes = ValueAfter(object, "notes");
    size_t open = notes.find('[');
    size_t close = notes.find(']');
    if (open != std::string::npos && close != std::string::npos) {
        // "[440, 494.5]" splits into "440" and " 494.5"; strtod skips the leading space, and "[]"
        // adds no notes.
        std::stringstream list(notes.substr(open + 1, close - open - 1));
        std::string item;
        while (std::getline(list, item, ',')) {
            entry.notes.push_back(std::strtod(item.c_str(), nullptr));
        }
    }
    return entry;
}

}  // namespace engine_test
