// A module's song name as its format stores it, blanks included, up to its first zero byte.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// type: the format name libopenmpt reports ("mod", "xm", "s3m", "it", "mtm"); nullopt for
// formats whose name is not stored plainly (mo3) or for data too short to hold one.
std::optional<std::string> StoredSongName(std::string_view type,
                                          std::span<const unsigned char> file);

}  // namespace engine
