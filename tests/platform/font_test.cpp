/*
 * Checks how sizes in points become pixel heights and how a requested family name is mapped to a
 * face the machine has, down to the family Qt reports for the resulting QFont.
 */
#include "platform/font.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>

#include "platform/qt_bridge.h"

namespace {

TEST(Font, PixelHeightIsPointsAt96Dpi) {
    // At 96 dots per inch a point is 96/72 of a pixel, rounded to the nearest whole number: 8
    // gives 10.67 and so 11, 10 gives 13.33 and so 13.
    const std::vector<std::pair<int, int>> cases = {{9, 12}, {8, 11}, {10, 13}, {14, 19},
                                                    {5, 7},  {6, 8},  {0, 0},   {72, 96}};
    for (const auto& [points, pixels] : cases) {
        EXPECT_EQ(FontPixelHeight(points), pixels) << points << " points";
    }
}

bool Installed(const char* family) {
    return QFontDatabase::families().contains(QString::fromLatin1(family), Qt::CaseInsensitive);
}

TEST(Font, FamiliesResolveToMetricCompatibleFaces) {
    const bool wine = QFileInfo::exists(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    EXPECT_EQ(RegisterWineFonts(), wine);
    // The expected face depends on the machine: Wine's Tahoma first, then two substitutes in this
    // order, else the name as asked.
    const std::string tahoma = wine                           ? "Tahoma"
                               : Installed("Liberation Sans") ? "Liberation Sans"
                               : Installed("DejaVu Sans")     ? "DejaVu Sans"
                                                              : "Tahoma";
    const std::string arial = Installed("Liberation Sans") ? "Liberation Sans" : "Arial";
    struct Case {
        const char* asked;
        std::string drawn;
    };
    for (const Case& c : {Case{"Tahoma", tahoma}, Case{"TAHOMA", tahoma}, Case{"Arial", arial},
                          Case{"arial", arial}, Case{"Courier New", "Courier New"}, Case{"", ""}}) {
        // Case does not matter in the lookup; Courier New and the empty name come back unchanged.
        EXPECT_EQ(ResolveFontFamily(c.asked), c.drawn) << c.asked;
    }
    // What the resolution names is what Qt then draws with.
    EXPECT_EQ(QFontInfo(ToQFont({"Tahoma", 9, true})).family().toStdString(), tahoma);
    EXPECT_EQ(QFontInfo(ToQFont({"Arial", 9, false})).family().toStdString(), arial);
}

}  // namespace
