#pragma once
// The rich text control (WindowClass::RichEdit): read-only (selectable, not editable),
// multi-line, fed with a document through a stream-in callback that hands it chunks. It renders
// the RTF our information document uses: a font table, bold, point sizes, centred and left
// paragraphs, line breaks and paragraph ends; other control words are passed over.

#include <cstdint>
#include <string>

#include "platform/message.h"

// Fills buffer with up to size bytes, sets *done to how many it wrote and returns 0 (any other
// value is an error that ends the stream). A *done of 0 ends the stream.
using EditStreamCallback = unsigned (*)(std::uintptr_t cookie, unsigned char* buffer, long size,
                                        long* done);
struct EditStream {
    std::uintptr_t cookie = 0;  // handed back to the callback unchanged
    unsigned error = 0;         // set to the callback's error, if any
    EditStreamCallback callback = nullptr;
};

constexpr unsigned EM_STREAMIN = 0x0449;  // wParam: SF_RTF or SF_TEXT; lParam: EditStream*
constexpr WParam SF_TEXT = 0x0001;
constexpr WParam SF_RTF = 0x0002;

// Bytes the control asks for at each callback call.
constexpr long kEditStreamChunk = 4096;

// Replaces the control's text with the streamed document; returns the bytes read.
long RichEdit_StreamIn(WindowHandle control, WParam format, EditStream& stream);

// The text shown, paragraphs separated by "\n" (for tests).
std::string RichEdit_GetText(WindowHandle control);
