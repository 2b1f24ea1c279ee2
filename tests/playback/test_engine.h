#pragma once
// The real engine library, loaded once for every test that probes files, and the fixtures.

#include <string>

#include "platform/library.h"
#include "playback/audio_engine.h"

inline void LoadTestEngine() {
    static const bool loaded = [] {
        AudioEngine::SetModule(LoadLibrary(ENGINE_LIBRARY_PATH));
        return AudioEngine::Module() != nullptr && AudioEngine::Init(44100, nullptr);
    }();
    (void)loaded;
}

inline std::string Fixture(const std::string& name) {
    return FIXTURES_DIR "/" + name;
}
