#include "platform/font.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kWineFontFolder = "/usr/share/wine/fonts";

bool HasFamily(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

// First installed family of the list, or an empty text.
QString FirstInstalled(std::initializer_list<const char*> families) {
    for (const char* family : families) {
        if (HasFamily(QString::fromLatin1(family))) {
            return QString::fromLatin1(family);
        }
    }
    return {};
}

bool IsTahomaFile(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name.starts_with("tahoma") && name.ends_with(".ttf");
}

// The Tahoma files of the folder, by name. Plain string tests: a wildcard filter of Qt's would
// bring in its regular-expression engine, whose compiler alone adds half a megabyte resident.
std::vector<std::filesystem::path> TahomaFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::error_code kind;
        if (it->is_regular_file(kind) && IsTahomaFile(it->path().filename().string())) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

bool RegisterWineFonts() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return false;  // too early: the font database needs the application object
    }
    // fontconfig does not see these files, so the program adds them itself.
    static const bool available = [] {
        for (const std::filesystem::path& file : TahomaFiles(kWineFontFolder)) {
            QFontDatabase::addApplicationFont(QString::fromStdString(file.string()));
        }
        return HasFamily(QStringLiteral("Tahoma"));
    }();
    return available;
}

std::string ResolveFontFamily(const std::string& family) {
    const QString name = QString::fromStdString(family);
    if (name.compare(QStringLiteral("Tahoma"), Qt::CaseInsensitive) == 0) {
        if (RegisterWineFonts()) {
            return "Tahoma";
        }
        const QString stand = FirstInstalled({"Liberation Sans", "DejaVu Sans"});
        return stand.isEmpty() ? family : stand.toStdString();
    }
    if (name.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0) {
        const QString stand = FirstInstalled({"Liberation Sans"});
        return stand.isEmpty() ? family : stand.toStdString();
    }
    return family;
}
