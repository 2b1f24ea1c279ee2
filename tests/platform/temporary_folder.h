/*
 * Makes a uniquely named folder on construction and deletes it on destruction, so each test works
 * in its own.
 */
#pragma once
// Test-only: a fresh folder under the system's temporary folder, removed with its content.

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

struct TemporaryFolder {
    std::filesystem::path path;

    TemporaryFolder() {
        // mkdtemp writes the final name over the X's, so it needs a writable string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zolva-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        }
        path = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        // Removal needs the owner's rights, which a test may have taken away; error codes keep the
        // destructor from throwing.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
};
