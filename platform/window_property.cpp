// Named window properties; names compare without ASCII letter case.

#include "platform/window_property.h"

#include <string>

#include "platform/window_record.h"

using platform_internal::IsLive;

namespace {

// Keeps a window's named pointers in a plain list on its record, searched from the front by a
// comparison that folds only A to Z, so other bytes must match exactly. Setting replaces a
// matching entry before it would append, which keeps each name unique and lets lookup and removal
// stop at the first match.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool SetProp(WindowHandle window, std::string_view name, void* value) {
    if (!IsLive(window) || name.empty()) {
        return false;
    }
    for (auto& [key, stored] : window->properties) {
        if (SameName(key, name)) {
            // The key keeps the spelling it was first set with.
            stored = value;
            return true;
        }
    }
    window->properties.emplace_back(std::string(name), value);
    return true;
}

void* GetProp(WindowHandle window, std::string_view name) {
    if (!IsLive(window)) {
        return nullptr;
    }
    for (const auto& [key, stored] : window->properties) {
        if (SameName(key, name)) {
            return stored;
        }
    }
    // A property stored as nullptr gives this same result.
    return nullptr;
}

void* RemoveProp(WindowHandle window, std::string_view name) {
    if (!IsLive(window)) {
        return nullptr;
    }
    auto& props = window->properties;
    for (auto it = props.begin(); it != props.end(); ++it) {
        if (SameName(it->first, name)) {
            // Read before erase, which destroys the entry.
            void* value = it->second;
            props.erase(it);
            return value;
        }
    }
    return nullptr;
}
