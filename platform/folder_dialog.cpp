// The folder dialog over QFileDialog.

#include "platform/folder_dialog.h"

#include <QDir>
#include <QFileDialog>

#include "platform/dialog_hook_internal.h"
#include "platform/window_record.h"

using namespace platform_internal;

std::string SHBrowseForFolder(const BrowseInfo& info) {
    DialogRequest request;
    request.kind = DialogKind::Folder;
    request.owner = info.owner;
    request.title = info.title;
    request.flags = info.flags;
    QString chosen;
    // A hook's answer replaces the Qt dialog altogether: no paths counts as cancelled, and of
    // several paths just the first is used.
    if (const auto answer = AskDialogHook(request)) {
        if (answer->paths.empty()) {
            return {};
        }
        chosen = QString::fromStdString(answer->paths.front());
    } else {
        // GetAncestor is asked only for a live owner; otherwise the dialog opens without a parent.
        chosen = QFileDialog::getExistingDirectory(
            IsLive(info.owner) ? GetAncestor(info.owner)->widget : nullptr,
            QString::fromStdString(info.title), QString(), QFileDialog::ShowDirsOnly);
    }
    if (chosen.isEmpty()) {
        return {};
    }
    // Also folds inner steps: "/a/../b/" becomes "/b".
    return QDir::cleanPath(chosen).toStdString();
}
