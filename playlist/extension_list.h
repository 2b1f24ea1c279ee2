#pragma once
// The ExtensionList: the sound files the player adds from a folder, by the extension of their
// name.

#include <string>
#include <vector>

// The extensions a folder add accepts, lower case.
inline const std::vector<std::string> extensionList = {"wav", "mp3", "ogg", "mo3", "xm",
                                                       "it",  "s3m", "mtm", "mod"};

// True when the name's extension (after its last ".", A-Z lower-cased) is in the list.
bool HasListedExtension(const std::string& name);
