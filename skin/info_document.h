#pragma once
// Streaming the information document into the rich text control as RTF, in the chunks the
// control asks for.

#include <cstddef>
#include <cstdint>
#include <span>

#include "names/ids.h"

// Where the next chunk starts.
struct InfoDocumentReader {
    std::span<const unsigned char> document;
    std::size_t position = 0;
};

// The stream callback: copies up to size bytes from the reader's position (cookie is the
// InfoDocumentReader*), reports how many and advances; 0 bytes at the end. Reports no error.
unsigned ReadInfoDocumentChunk(std::uintptr_t cookie, unsigned char* buffer, long size, long* done);

// Loads the document into the rich text control with this ControlId (EM_STREAMIN, SF_RTF).
void StreamInfoDocument(ControlId controlId, std::span<const unsigned char> document);
