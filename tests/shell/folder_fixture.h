#pragma once
// The player's fixture with a scratch folder of the test's own, made empty before each case and
// removed after it, for the commands that read and write files on disk.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "tests/playback/player_fixture.h"

class FolderFixture : public PlayerFixture {
  protected:
    // The folder is <temp>/<prefix><pid>, so runs side by side never share one.
    explicit FolderFixture(std::string prefix) : prefix_(std::move(prefix)) {}

    void SetUp() override {
        PlayerFixture::SetUp();
        dir = std::filesystem::path(::testing::TempDir()) / (prefix_ + std::to_string(getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        PlayerFixture::TearDown();
        std::filesystem::remove_all(dir);
    }
    std::string Path(const std::string& name) const { return (dir / name).string(); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::binary) << text;
    }

    std::filesystem::path dir;

  private:
    std::string prefix_;
};
