// A stand-in engine library for the binding's tests: a few entry points that give values beyond
// 32 bits and remember what they were passed. BASS_ChannelGetPosition is left out on purpose.
#include <cstdint>

namespace {
std::uint64_t lastArgument = 0;
}

extern "C" {

__attribute__((visibility("default"))) std::uint64_t BASS_ChannelGetLength(std::uint32_t handle) {
    switch (handle) {
        case 1:
            return 0x100000005ull;
        case 2:
            return ~0ull;
        case 3:
            return 0x80000000ull;
        default:
            return 7;
    }
}

__attribute__((visibility("default"))) int BASS_ChannelSetPosition(std::uint32_t,
                                                                   std::uint64_t position) {
    lastArgument = position;
    return 1;
}

__attribute__((visibility("default"))) float BASS_ChannelBytes2Seconds(std::uint32_t,
                                                                       std::uint64_t bytes) {
    lastArgument = bytes;
    return 2.5f;
}

__attribute__((visibility("default"))) std::uint32_t BASS_ChannelGetLevel(std::uint32_t) {
    return 0xFFFFFFFFu;
}

__attribute__((visibility("default"))) const char* BASS_ChannelGetTags(std::uint32_t,
                                                                       std::uint32_t kind) {
    return kind == 0 ? "TAGFake" : nullptr;
}

__attribute__((visibility("default"))) std::uint64_t FakeEngineLastArgument() {
    return lastArgument;
}
}
