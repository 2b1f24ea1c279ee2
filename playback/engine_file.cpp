#include "playback/engine_file.h"

#include <embedded/engine_library.h>

#include <algorithm>
#include <cerrno>
#include <optional>

#include "platform/application.h"
#include "platform/file.h"
#include "platform/library.h"
#include "platform/system.h"
#include "playback/audio_engine.h"
#include "playback/md5.h"

namespace {

// Held while the player runs, so that a second copy drawing the same folder cannot rewrite a
// library this one has loaded (which would crash it).
FileHandle heldEngineFile;

// Folders refused (another user's, or a link) or held by running copies before giving up.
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

// The display went away: the sound stops and its output is closed before the process ends.
void StopEngineOutput() {
    AudioEngine::Free();
}

}  // namespace

std::string EngineFolderName(int n) {
    return Md5Hex("ZolvaPlayer" + std::to_string(n));
}

std::mt19937 FolderNumberGenerator(std::uint32_t tickCount) {
    return std::mt19937(tickCount);
}

int DrawFolderNumber(std::mt19937& generator) {
    return std::uniform_int_distribution<int>(0, 65535)(generator);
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
    AudioEngine::Init(44100, mainWindow);
    // After the engine is made, so that the action finds it whole.
    SetLostDisplayAction(StopEngineOutput);
    return true;
}

bool ExtractEngine(void* mainWindow) {
    static std::mt19937 generator = FolderNumberGenerator(GetTickCount());
    return ExtractEngine(mainWindow, [] { return DrawFolderNumber(generator); });
}

bool ExtractEngine(void* mainWindow, const std::function<int()>& drawNumber) {
    const std::string temp = GetTempPath();
    for (int attempt = 0; attempt < kFolderDraws; ++attempt) {
        const std::string folder = temp + EngineFolderName(drawNumber()) + "/";
        if (!CreatePrivateFolder(folder)) {
            continue;
        }
        if (ExtractEngineInto(engine_library(), folder, mainWindow)) {
            return true;
        }
        // Another copy of the player runs from this folder: it has a folder of its own.
        if (LastFileError() != EWOULDBLOCK) {
            return false;
        }
    }
    return false;
}

void UnloadEngine() {
    SetLostDisplayAction(nullptr);
    FreeLibrary(AudioEngine::Module());
    AudioEngine::SetModule(nullptr);
    heldEngineFile.reset();
}
