#include "platform/font.h"

#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QStringList>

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

}  // namespace

bool RegisterWineFonts() {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
        return false;  // too early: the font database needs the application object
    }
    // fontconfig does not see these files, so the program adds them itself.
    static const bool available = [] {
        const QDir folder(QString::fromLatin1(kWineFontFolder));
        const QStringList files =
            folder.entryList({QStringLiteral("tahoma*.ttf")}, QDir::Files, QDir::Name);
        for (const QString& file : files) {
            QFontDatabase::addApplicationFont(folder.filePath(file));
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
