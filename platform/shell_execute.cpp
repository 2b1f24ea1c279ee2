// Opening web addresses: only "open" of http and https, through the desktop's handler.

#include "platform/shell_execute.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/dialog_hook_internal.h"

bool ShellExecute(WindowHandle owner, std::string_view verb, std::string_view file,
                  std::string_view parameters, std::string_view /*directory*/, int /*show*/) {
    if (verb != "open" || !parameters.empty()) {
        return false;
    }
    const QUrl url(QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size())),
                   QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty()) {
        return false;
    }
    DialogRequest request;
    request.kind = DialogKind::OpenAddress;
    request.owner = owner;
    request.text = std::string(file);
    if (platform_internal::AskDialogHook(request)) {
        return true;
    }
    return QDesktopServices::openUrl(url);  // xdg-open, started without a shell
}
