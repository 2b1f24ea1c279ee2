/*
 * Feeds a document in memory to a rich text control, which pulls it through ReadInfoDocumentChunk
 * while RichEdit_StreamIn runs.
 */
#include "skin/info_document.h"

#include <algorithm>
#include <cstring>

#include "platform/rich_edit.h"
#include "skin/windows.h"

unsigned ReadInfoDocumentChunk(std::uintptr_t cookie, unsigned char* buffer, long size,
                               long* done) {
    auto* reader = reinterpret_cast<InfoDocumentReader*>(cookie);
    const std::size_t left = reader->document.size() - reader->position;
    // A negative size would turn into a huge count, so it gives 0. With 10000 bytes and requests
    // of 4096, the chunks are 4096, 4096, 1808, then 0.
    const std::size_t count = size > 0 ? std::min(left, static_cast<std::size_t>(size)) : 0;
    if (count > 0) {
        std::memcpy(buffer, reader->document.data() + reader->position, count);
    }
    reader->position += count;
    *done = static_cast<long>(count);
    return 0;
}

void StreamInfoDocument(ControlId controlId, std::span<const unsigned char> document) {
    const WindowHandle control = ControlById(controlId);
    if (control == nullptr) {
        return;
    }
    InfoDocumentReader reader{document, 0};
    EditStream stream;
    stream.cookie = reinterpret_cast<std::uintptr_t>(&reader);
    stream.callback = ReadInfoDocumentChunk;
    RichEdit_StreamIn(control, SF_RTF, stream);
}
