/*
 * Looks the format up in a table of fixed offsets and sizes, then copies the name's bytes out of
 * the file unconverted.
 */
#include "engine/module_name.h"

#include <cstring>

namespace engine {

std::optional<std::string> StoredSongName(std::string_view type,
                                          std::span<const unsigned char> file) {
    struct Field {
        std::string_view type;
        size_t offset;
        size_t size;
    };
    static constexpr Field kFields[] = {
        {"mod", 0, 20}, {"xm", 17, 20}, {"s3m", 0, 28}, {"it", 4, 26}, {"mtm", 4, 20},
    };
    for (const Field& field : kFields) {
        if (field.type != type) {
            continue;
        }
        // The whole field must be present: "xm" needs 17 + 20 = 37 bytes, even if its name is
        // shorter.
        if (file.size() < field.offset + field.size) {
            return std::nullopt;
        }
        const auto* start = reinterpret_cast<const char*>(file.data() + field.offset);
        const void* zero = std::memchr(start, 0, field.size);
        // A name that fills its field has no zero byte, so the field size bounds it.
        size_t length = zero == nullptr ? field.size : static_cast<const char*>(zero) - start;
        return std::string(start, length);
    }
    return std::nullopt;
}

}  // namespace engine
