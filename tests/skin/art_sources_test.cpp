// The carried art is what its generator draws: regenerating it from the sources reproduces every
// picture's pixels, the icon and the document, so nothing in skin/art was edited by hand or left
// stale; and the application icons installed from desktop/icons, file for file.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/png_decode.h"
#include "skin/image_catalogue.h"

namespace {

// A file that cannot be opened reads as empty, so a picture the generator failed to write shows up
// as a failed check instead of an exception.
std::vector<unsigned char> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test runs the generator afresh into its own temporary folder and compares what it finds
// there.
class ArtSourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "zolva-art-XXXXXX");
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // Set once the folder exists: TearDown also runs after a failed SetUp, and an empty path
        // tells it there is nothing to remove.
        folder = pattern;
        const std::string script = ZOLVA_ART_SOURCE_DIR "/make_art.py";
        // The path goes to the shell between single quotes, and a quote inside it would end them
        // early.
        ASSERT_EQ(script.find('\''), std::string::npos);
        const std::string command =
            "python3 '" + script + "' '" + folder.string() + "' > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    void TearDown() override {
        if (!folder.empty()) {
            std::filesystem::remove_all(folder);
        }
    }
    std::filesystem::path folder;
};

TEST_F(ArtSourcesTest, RegeneratingReproducesEveryCarriedFile) {
    for (const PictureEntry& entry : PictureCatalogue()) {
        const auto drawn = ReadFile(folder / (std::string(entry.name) + ".png"));
        // Pictures are compared by decoded pixels, so a different PNG compression of the same
        // picture still passes.
        const BitmapHandle regenerated = DecodePng(drawn);
        ASSERT_NE(regenerated, nullptr) << entry.name;
        EXPECT_EQ(regenerated->pixels, DecodePicture(entry.picture)->pixels) << entry.name;
    }
    const auto icon = TrayIconBytes();
    EXPECT_EQ(ReadFile(folder / "zolva.ico"), std::vector<unsigned char>(icon.begin(), icon.end()));
    const auto document = InfoDocument();
    EXPECT_EQ(ReadFile(folder / "info.rtf"),
              std::vector<unsigned char>(document.begin(), document.end()));
    // The loop above goes from catalogue to folder; this count catches a picture drawn without a
    // catalogue entry. Subfolders are not searched.
    std::size_t pictures = 0;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        pictures += file.path().extension() == ".png" ? 1 : 0;
    }
    EXPECT_EQ(pictures, PictureCatalogue().size());
}

// Every file under a folder, by its path relative to it.
std::vector<std::string> FilesUnder(const std::filesystem::path& root) {
    std::vector<std::string> files;
    for (const auto& file : std::filesystem::recursive_directory_iterator(root)) {
        if (file.is_regular_file()) {
            files.push_back(std::filesystem::relative(file.path(), root).string());
        }
    }
    // Directory order is unspecified, so both lists are sorted before they are compared.
    std::sort(files.begin(), files.end());
    return files;
}

TEST_F(ArtSourcesTest, RegeneratingReproducesEveryApplicationIcon) {
    const std::filesystem::path committed = ZOLVA_ART_SOURCE_DIR "/../../desktop/icons";
    const std::vector<std::string> files = FilesUnder(committed);
    ASSERT_EQ(files, FilesUnder(folder / "icons"));
    // Two empty lists would also match, hence the fixed count; it changes when an icon is added.
    EXPECT_EQ(files.size(), 7u);
    for (const std::string& file : files) {
        EXPECT_EQ(ReadFile(committed / file), ReadFile(folder / "icons" / file)) << file;
    }
}

}  // namespace
