#pragma once
// file:// addresses: the form a saved playlist gives a path that a key-value line cannot hold as
// it stands (a line break, blanks at either end), and that other programs write too.

#include <optional>
#include <string>
#include <string_view>

// "file://" followed by the absolute path, every byte other than A-Z, a-z, 0-9, "-", ".", "_",
// "~" and "/" written as "%" and two upper-case hexadecimal digits.
std::string FileUri(std::string_view absolutePath);

// The path a file address names: "file:" (any letter case), then "//" with an empty or
// "localhost" host, or no host at all, then an absolute path whose "%" escapes are decoded.
// Nothing when the text is no such address, an escape is malformed or one stands for a zero byte.
std::optional<std::string> PathFromFileUri(std::string_view text);
