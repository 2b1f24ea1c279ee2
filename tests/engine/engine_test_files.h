// Where the engine tests find their files, and the facts the fixture manifest gives about each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine_test {

// <build>/fixtures/<name>
std::string FixturePath(const std::string& name);
// The shared folder of sample files that only their maker's tools write (mo3); empty when the
// variable is unset.
std::string SharedFixturesDir();

struct ManifestEntry {
    std::string name;
    double seconds = 0;
    std::vector<double> notes;
    uint64_t frames = 0;        // exact frames as the format's own tool decodes them; 0: not given
    uint64_t statedFrames = 0;  // what the file's header says, where that is wrong; 0: not given
    uint64_t linkFrames = 0;    // a chained file's first link alone, as that tool decodes it
    std::string reference;      // that tool's decoding, 16-bit little-endian, beside the fixtures
    std::string twin;           // a fixture holding the very same samples
};

// The entry for `name` in <build>/fixtures/manifest.json; name empty when absent.
ManifestEntry ManifestFor(const std::string& name);

std::vector<unsigned char> ReadBytes(const std::string& path);

}  // namespace engine_test
