#pragma once
// Platform-internal: the part of RTF the rich text control renders, read into paragraphs of
// runs. Font table, bold, sizes, alignment, line and paragraph breaks, escaped characters;
// other control words and destinations are passed over.

#include <string>
#include <string_view>
#include <vector>

enum class RtfAlign { Default, Left, Centre, Right };

struct RtfRun {
    std::string text;  // UTF-8; "\n" is a line break inside the paragraph
    bool bold = false;
    int halfPoints = 24;  // \fs: size in half points
    int font = 0;         // \f: number in the font table
};

struct RtfParagraph {
    RtfAlign align = RtfAlign::Default;
    std::vector<RtfRun> runs;
    RtfRun end;  // the paragraph mark's character state (no text): an empty paragraph's height
};

struct RtfDocument {
    std::vector<std::pair<int, std::string>> fonts;  // number and face name
    std::vector<RtfParagraph> paragraphs;
};

RtfDocument ReadRtf(std::string_view rtf);

// The face name of a font number; empty when the table has none.
std::string RtfFontName(const RtfDocument& document, int font);
