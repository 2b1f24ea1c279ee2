#pragma once
// Named properties on a window (SetProp/GetProp): one pointer under each name. Names are
// compared without regard to ASCII letter case, so "Imginfo" and "imginfo" are one property.

#include <string_view>

#include "platform/window.h"

// Sets or replaces the property; false for no window or an empty name.
bool SetProp(WindowHandle window, std::string_view name, void* value);

// The property's value; nullptr when it is not set.
void* GetProp(WindowHandle window, std::string_view name);

// Removes the property and returns the value it had (nullptr when it was not set).
void* RemoveProp(WindowHandle window, std::string_view name);
