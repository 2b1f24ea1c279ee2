// Where the engine tests find their files, and the facts the fixture manifest gives about each.
#pragma once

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
};

// The entry for `name` in <build>/fixtures/manifest.json; name empty when absent.
ManifestEntry ManifestFor(const std::string& name);

std::vector<unsigned char> ReadBytes(const std::string& path);

}  // namespace engine_test
