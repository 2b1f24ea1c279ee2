#pragma once
// The MD5 digest (RFC 1321), which names the engine's folder.

#include <string>
#include <string_view>

// The digest of the bytes as 32 lowercase hexadecimal digits.
std::string Md5Hex(std::string_view bytes);
