// A small RTF reader: one pass over the text with a stack of character states per group.
//
// 1. "{" pushes the current state, "}" pops it; a group starting with "\*" or naming a
//    destination we do not show (colour table, style sheet, info, pictures) is skipped whole.
// 2. Inside the font table, "\fN" followed by text up to ";" names font N.
// 3. Control words change the state (\b, \fs, \f, \plain), the paragraph (\pard, \ql, \qc, \qr,
//    \qj) or add text (\par, \line, \tab, \'hh, \uN, escaped symbols).
// 4. Text goes into the current run; a change of state starts a new run.

#include "platform/rtf_reader.h"

#include <cctype>
#include <cstdlib>

#include "platform/text_encoding.h"

namespace {

// Walks the RTF bytes once by a shared position and leaves behind paragraphs of runs with UTF-8
// text. Read handles braces and plain bytes itself and passes each backslash to
// ControlSymbolOrWord, which parses a word and its number for Word to act on. Text from every
// source ends in AddText, which drops it, adds it to a font name or puts it in a run, as the
// current character state says. EndParagraph then moves the collected runs into the document, so
// Read calls it once more after the last byte.
struct CharState {
    bool bold = false;
    int halfPoints = 24;
    int font = 0;
    bool skip = false;
    bool fontTable = false;
    int unicodeSkip = 1;  // \uc: characters to pass over after \u
};

// Matches whole words only. The font table is missing from the list because Word has to read it.
bool IsSkippedDestination(std::string_view word) {
    return word == "colortbl" || word == "stylesheet" || word == "info" || word == "pict" ||
           word == "header" || word == "footer" || word == "object" || word == "listtable" ||
           word == "generator";
}

class Reader {
  public:
    explicit Reader(std::string_view rtf) : rtf_(rtf) {}

    RtfDocument Read() {
        while (pos_ < rtf_.size()) {
            const char c = rtf_[pos_];
            if (c == '{') {
                ++pos_;
                // The group starts with a copy of the outer state, so changes made inside it last
                // until its closing brace.
                stack_.push_back(state_);
                groupStart_ = true;
                continue;
            }
            if (c == '}') {
                ++pos_;
                // Stores a font entry that closes without a ";". This runs before the pop and does
                // nothing when no name is being collected.
                FlushFontName();
                // A closing brace without a partner leaves the state as it is.
                if (!stack_.empty()) {
                    state_ = stack_.back();
                    stack_.pop_back();
                }
                groupStart_ = false;
                continue;
            }
            if (c == '\\') {
                ++pos_;
                ControlSymbolOrWord();
                // Cleared only after the call, because Word needs the flag to recognise a
                // destination as the first word of its group.
                groupStart_ = false;
                continue;
            }
            ++pos_;
            groupStart_ = false;
            // Raw line ends in the source are not text; breaks come from control words or an
            // escaped line end.
            if (c == '\r' || c == '\n') {
                continue;
            }
            AddText(std::string(1, c));
        }
        EndParagraph(false);
        return std::move(document_);
    }

  private:
    void ControlSymbolOrWord() {
        if (pos_ >= rtf_.size()) {
            return;
        }
        const char c = rtf_[pos_];
        // The cast matters: isalpha is undefined for the negative values a plain char can hold.
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            switch (c) {
                case '\\':
                case '{':
                case '}':
                    AddText(std::string(1, c));
                    break;
                case '~':
                    AddCode(0xA0);
                    break;
                case '_':
                    AddCode(0x2011);
                    break;
                case '*':
                    state_.skip = true;
                    break;
                case '\'':
                    // Needs both hex digits, else nothing is added. For example, \'e9 gives 0xE9,
                    // which becomes U+00E9 and is stored as two UTF-8 bytes.
                    if (pos_ + 2 <= rtf_.size()) {
                        const std::string hex(rtf_.substr(pos_, 2));
                        pos_ += 2;
                        AddCode(Cp1252CodePoint(
                            static_cast<unsigned char>(std::strtol(hex.c_str(), nullptr, 16))));
                    }
                    break;
                case '\r':
                // An escaped line end acts as \par. With CR LF, the CR ends the paragraph and Read
                // then drops the LF.
                case '\n':
                    EndParagraph(true);
                    break;
                default:
                    break;  // \- and other symbols show nothing
            }
            return;
        }
        const std::size_t start = pos_;
        while (pos_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[pos_]))) {
            ++pos_;
        }
        const std::string_view word = rtf_.substr(start, pos_ - start);
        bool hasParam = false;
        long param = 0;
        const std::size_t numberStart = pos_;
        // In "\fs20 Hi" the word is "fs" and the number 20; the one space after it is consumed, so
        // the text starts at "Hi".
        if (pos_ < rtf_.size() &&
            (rtf_[pos_] == '-' || std::isdigit(static_cast<unsigned char>(rtf_[pos_])))) {
            ++pos_;
            while (pos_ < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[pos_]))) {
                ++pos_;
            }
            param = std::strtol(std::string(rtf_.substr(numberStart, pos_ - numberStart)).c_str(),
                                nullptr, 10);
            hasParam = true;
        }
        if (pos_ < rtf_.size() && rtf_[pos_] == ' ') {
            ++pos_;  // the delimiter belongs to the word
        }
        Word(word, hasParam, param);
    }

    void Word(std::string_view word, bool hasParam, long param) {
        if (groupStart_ && IsSkippedDestination(word)) {
            state_.skip = true;
            return;
        }
        if (word == "fonttbl") {
            state_.fontTable = true;
            return;
        }
        // Inside the table \f opens an entry instead of selecting a font, and the other words,
        // such as a family name, are ignored.
        if (state_.fontTable) {
            if (word == "f" && hasParam) {
                FlushFontName();
                fontNumber_ = static_cast<int>(param);
                fontName_.clear();
                collectingFont_ = true;
            }
            return;
        }
        if (word == "b") {
            // \b and \b1 turn bold on, \b0 turns it off.
            state_.bold = !hasParam || param != 0;
        } else if (word == "fs" && hasParam && param > 0) {
            state_.halfPoints = static_cast<int>(param);
        } else if (word == "f" && hasParam) {
            state_.font = static_cast<int>(param);
        } else if (word == "plain") {
            state_.bold = false;
            state_.halfPoints = 24;
            state_.font = 0;
        } else if (word == "pard") {
            // Resets the alignment alone; size, font and bold carry on.
            align_ = RtfAlign::Default;
        } else if (word == "ql" || word == "qj") {
            align_ = RtfAlign::Left;
        } else if (word == "qc") {
            align_ = RtfAlign::Centre;
        } else if (word == "qr") {
            align_ = RtfAlign::Right;
        } else if (word == "par") {
            EndParagraph(true);
        } else if (word == "line") {
            AddText("\n");
        } else if (word == "tab") {
            AddText("\t");
        } else if (word == "uc" && hasParam) {
            state_.unicodeSkip = static_cast<int>(param);
        } else if (word == "u" && hasParam) {
            // The parameter is a signed 16-bit number, so values above 32767 arrive negative:
            // -3913 + 65536 = 61623, or U+F0B7.
            AddCode(static_cast<unsigned>(param < 0 ? param + 65536 : param));
            SkipFallback();
        } else if (word == "emdash") {
            AddCode(0x2014);
        } else if (word == "endash") {
            AddCode(0x2013);
        } else if (word == "bullet") {
            AddCode(0x2022);
        }
    }

    void SkipFallback() {
        for (int i = 0; i < state_.unicodeSkip && pos_ < rtf_.size(); ++i) {
            if (rtf_[pos_] == '\\' && pos_ + 1 < rtf_.size() && rtf_[pos_ + 1] == '\'') {
                pos_ += 4;
            } else if (rtf_[pos_] == '{' || rtf_[pos_] == '}') {
                return;
            } else {
                ++pos_;
            }
        }
    }

    // Can be reached from a ";", a closing brace or the next \f; the collecting flag ensures that
    // each entry is stored once.
    void FlushFontName() {
        if (!collectingFont_) {
            return;
        }
        std::string name = fontName_;
        while (!name.empty() && (name.back() == ' ' || name.back() == ';')) {
            name.pop_back();
        }
        while (!name.empty() && name.front() == ' ') {
            name.erase(name.begin());
        }
        document_.fonts.emplace_back(fontNumber_, name);
        collectingFont_ = false;
    }

    void AddCode(unsigned code) {
        std::string text;
        AppendUtf8(text, code);
        AddText(text);
    }

    void AddText(const std::string& text) {
        if (state_.skip) {
            return;
        }
        if (state_.fontTable) {
            if (collectingFont_) {
                // Works because Read passes plain text one byte at a time, so the separator
                // arrives alone.
                if (text == ";") {
                    FlushFontName();
                } else {
                    fontName_ += text;
                }
            }
            return;
        }
        auto& runs = paragraph_.runs;
        // Compares with the last run, not with the last control word: "a\b\b0 c" stays one run,
        // while "a\b b\b0 c" makes three. A state change without text leaves no empty run.
        if (runs.empty() || runs.back().bold != state_.bold ||
            runs.back().halfPoints != state_.halfPoints || runs.back().font != state_.font) {
            runs.push_back({"", state_.bold, state_.halfPoints, state_.font});
        }
        runs.back().text += text;
    }

    // Ends the paragraph; the last one counts only when it holds text.
    void EndParagraph(bool explicitEnd) {
        if (state_.skip || state_.fontTable) {
            return;
        }
        // Alignment is taken when the paragraph ends, so the last alignment word before \par
        // decides for the whole paragraph.
        paragraph_.align = align_;
        paragraph_.end = {"", state_.bold, state_.halfPoints, state_.font};
        if (explicitEnd || !paragraph_.runs.empty()) {
            document_.paragraphs.push_back(std::move(paragraph_));
        }
        // Starts the next paragraph empty; align_ is kept, so alignment carries over until another
        // word changes it.
        paragraph_ = {};
    }

    // A view, not a copy: the caller's text must outlive the reader. The finished document owns
    // its strings.
    std::string_view rtf_;
    std::size_t pos_ = 0;
    CharState state_;
    std::vector<CharState> stack_;
    bool groupStart_ = false;
    // Kept outside CharState, so a closing brace does not restore it.
    RtfAlign align_ = RtfAlign::Default;
    RtfParagraph paragraph_;
    RtfDocument document_;
    bool collectingFont_ = false;
    int fontNumber_ = 0;
    std::string fontName_;
};

}  // namespace

RtfDocument ReadRtf(std::string_view rtf) {
    return Reader(rtf).Read();
}

// The first entry wins when a number occurs twice.
std::string RtfFontName(const RtfDocument& document, int font) {
    for (const auto& [number, name] : document.fonts) {
        if (number == font) {
            return name;
        }
    }
    return {};
}
