/*
 * Checks the maker's two links and the RTF information document. The page link must be the home
 * link plus a single query parameter, and decoding that parameter must give the home link back.
 * The document must be RTF with balanced groups and show its lines in a fixed order.
 */
#include "skin/maker_site.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "skin/image_catalogue.h"

namespace {

// Gathers six bits per character and emits a byte once eight are ready. "YQ==" gives 24 and 16, so
// value is 1552; 1552 >> 4 is 97, 'a', and the four leftover bits are dropped.
std::string DecodeBase64(std::string_view text) {
    constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    int bits = 0, value = 0;
    for (char c : text) {
        if (c == '=') {
            break;
        }
        const auto index = kAlphabet.find(c);
        if (index == std::string_view::npos) {
            return "<not base64>";
        }
        value = (value << 6) | static_cast<int>(index);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

TEST(MakerSite, HomeLinkIsAHostWithoutAPath) {
    constexpr std::string_view kScheme = "https://";
    ASSERT_TRUE(kMakerHomeLink.starts_with(kScheme));
    const std::string_view host = kMakerHomeLink.substr(kScheme.size());
    EXPECT_EQ(host, kMakerAddress);
    EXPECT_EQ(host.find_first_of("/?#"), std::string_view::npos);
}

TEST(MakerSite, PageLinkCarriesTheHomeLinkInBase64) {
    const std::string prefix = std::string(kMakerHomeLink) + "/index2.php?jbipsddrb=";
    ASSERT_TRUE(kMakerPageLink.starts_with(prefix));
    const std::string_view value = kMakerPageLink.substr(prefix.size());
    EXPECT_EQ(value.find_first_of("&?#/"), std::string_view::npos);  // the one parameter
    EXPECT_EQ(DecodeBase64(value), kMakerHomeLink);
}

// The information document: centred Tahoma lines in this order, ending with the maker's address.
TEST(InfoDocument, IsRtfWithItsLinesInOrder) {
    const auto bytes = InfoDocument();
    const std::string rtf(bytes.begin(), bytes.end());
    ASSERT_TRUE(rtf.starts_with("{\\rtf1"));
    // Each brace counts, even an escaped one, so the text may not close a group it has not opened.
    int depth = 0;
    for (char c : rtf) {
        depth += c == '{' ? 1 : c == '}' ? -1 : 0;
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
    const std::vector<std::string> inOrder = {
        "Tahoma;",
        "\\qc",
        "\\b\\fs10  \\par",
        "\\fs28 Zolva Player\\par",
        "\\fs20 Version 1.06\\par",
        "\\b0\\fs16\\par",
        "\\b FREE\\par",
        "\\b0 Multiple audio format player\\par",
        "\\par",
        "\\b " + std::string(kMakerAddress.substr(4)),  // shown without its "www."
    };
    std::size_t at = 0;
    for (const std::string& piece : inOrder) {
        const std::size_t found = rtf.find(piece, at);
        ASSERT_NE(found, std::string::npos) << piece;
        // Searching on from the end of each match enforces the order: the bare "\\par" must follow
        // the player line, not be found inside it.
        at = found + piece.size();
    }
}

}  // namespace
