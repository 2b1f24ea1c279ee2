#include "playback/engine_file.h"

#include <embedded/engine_library.h>

#include <algorithm>
#include <optional>
#include <random>

#include "platform/file.h"
#include "platform/library.h"
#include "platform/message_box.h"
#include "platform/system.h"
#include "playback/audio_engine.h"
#include "playback/md5.h"

namespace {

// Held while the player runs, so that a second copy drawing the same folder cannot rewrite a
// library this one has loaded (which would crash it).
FileHandle heldEngineFile;

// Folders refused (another user's, or a link) before giving up.
constexpr int kFolderDraws = 32;

// The file reads back as exactly these bytes: every one of them, and no more.
bool HoldsExactly(const std::string& path, std::span<const unsigned char> bytes) {
    const std::optional<std::string> written = ReadWholeFile(path);
    return written.has_value() && written->size() == bytes.size() &&
           std::equal(bytes.begin(), bytes.end(), written->begin(),
                      [](unsigned char byte, char read) {
                          return byte == static_cast<unsigned char>(read);
                      });
}

int DrawFolderNumber() {
    static std::mt19937 generator(GetTickCount());
    return std::uniform_int_distribution<int>(0, 65535)(generator);
}

}  // namespace

std::string EngineFolderName(int n) {
    return Md5Hex("ZolvaPlayer" + std::to_string(n));
}

bool ExtractEngineInto(std::span<const unsigned char> bytes, const std::string& folder,
                       void* mainWindow) {
    if (!CreatePrivateFolder(folder)) {
        return false;
    }
    const std::string path = folder + "bass.dll";
    FileHandle file = CreateFile(path);
    if (file == nullptr) {
        return false;
    }
    engineFolder = folder;
    // A file cut short (a full disk, a file-size limit) is never loaded: the loader would map
    // pages past its end and die of SIGBUS. Without a library the player runs silent.
    if (WriteFile(file, bytes) && HoldsExactly(path, bytes)) {
        AudioEngine::SetModule(LoadLibrary(path));
        heldEngineFile = std::move(file);
    }
    AudioEngine::BASS_Init(-1, 44100, 0, mainWindow);
    return true;
}

bool ExtractEngine(void* mainWindow) {
    const std::string temp = GetTempPath();
    for (int attempt = 0; attempt < kFolderDraws; ++attempt) {
        const std::string folder = temp + EngineFolderName(DrawFolderNumber()) + "/";
        if (CreatePrivateFolder(folder)) {
            return ExtractEngineInto(engine_library(), folder, mainWindow);
        }
    }
    return false;
}

void UnloadEngine() {
    FreeLibrary(AudioEngine::Module());
    AudioEngine::SetModule(nullptr);
    heldEngineFile.reset();
}

void ShowEngineFailure() {
    MessageBox(GetForegroundWindow(), kEngineFailureText, nullptr, MB_OK);
}
