// The open and save dialogs over QFileDialog.

#include "platform/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "platform/dialog_hook_internal.h"
#include "platform/window_record.h"

using namespace platform_internal;

namespace {

// Keeps empty parts, so there is always one part more than separators: "a||b" gives three, and
// empty text gives one empty part. FilterNames pairs parts by position and depends on this.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    // Text that is empty or all spaces ends here; substr would throw for a start of npos.
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Characters the answer needs: the folder, then each name, each followed by one separator.
std::size_t AnswerLength(const std::vector<std::string>& files) {
    if (files.empty()) {
        return 0;
    }
    // The folder comes from the first file alone and is counted once. For "/home/a.txt" and
    // "/home/b.txt" that is 6 for the folder and 6 for each name, 18 in all. Sizes are QString
    // lengths, in UTF-16 units rather than bytes.
    const QString folder = QFileInfo(QString::fromStdString(files.front())).absolutePath();
    std::size_t length = static_cast<std::size_t>(folder.size()) + 1;
    for (const std::string& file : files) {
        length +=
            static_cast<std::size_t>(QFileInfo(QString::fromStdString(file)).fileName().size()) + 1;
    }
    return length;
}

// Serves both dialogs. The hook is asked first and the real dialog runs only without its answer;
// paths from either then pass the same checks below. The list of files is emptied at the start and
// filled only on success, so after false it is empty.
bool Run(OpenFileName& dialog, bool save) {
    dialog.files.clear();
    DialogRequest request;
    request.kind = save ? DialogKind::SaveFile : DialogKind::OpenFile;
    request.owner = dialog.owner;
    request.title = dialog.title;
    request.flags = dialog.flags;
    request.filter = dialog.filter;
    request.filterIndex = dialog.filterIndex;
    request.fileName = dialog.fileName;
    std::vector<std::string> chosen;
    if (const auto answer = AskDialogHook(request)) {
        chosen = answer->paths;
    } else {
        // The owner may be gone or never given; IsLive is asked before its ancestor is used, and
        // otherwise the dialog has no parent.
        QFileDialog box(IsLive(dialog.owner) ? GetAncestor(dialog.owner)->widget : nullptr,
                        QString::fromStdString(dialog.title));
        box.setOption(QFileDialog::DontUseNativeDialog, false);
        box.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        if (save) {
            box.setFileMode(QFileDialog::AnyFile);
            // The two flags have opposite senses: ours asks for the overwrite question, Qt's turns
            // it off.
            box.setOption(QFileDialog::DontConfirmOverwrite, !(dialog.flags & OFN_OVERWRITEPROMPT));
        } else {
            box.setFileMode((dialog.flags & OFN_ALLOWMULTISELECT) ? QFileDialog::ExistingFiles
                                                                  : QFileDialog::ExistingFile);
        }
        QStringList filters;
        for (const std::string& name : FilterNames(dialog.filter)) {
            filters << QString::fromStdString(name);
        }
        if (!filters.isEmpty()) {
            box.setNameFilters(filters);
            // The index counts from 1 and is pulled into range: with three filters, 0 becomes 1
            // and 7 becomes 3. The list must not be empty here, as clamp needs its upper bound to
            // be at least 1.
            const int index = std::clamp(dialog.filterIndex, 1, static_cast<int>(filters.size()));
            box.selectNameFilter(filters[index - 1]);
        }
        if (!dialog.fileName.empty()) {
            box.selectFile(QString::fromStdString(dialog.fileName));
        }
        PresentWindows();  // the windows behind stay as they were last changed
        if (box.exec() != QDialog::Accepted) {
            return false;
        }
        for (const QString& file : box.selectedFiles()) {
            chosen.push_back(QDir::cleanPath(file).toStdString());
        }
    }
    // A hook cancels by giving no paths. It could also give several to an open dialog meant for
    // one file, which counts as failure too.
    if (chosen.empty() || (!save && !(dialog.flags & OFN_ALLOWMULTISELECT) && chosen.size() > 1)) {
        return false;
    }
    // A maxChars of 0 means no limit.
    if (dialog.maxChars != 0 && AnswerLength(chosen) > dialog.maxChars) {
        return false;  // the answer does not fit
    }
    dialog.files = std::move(chosen);
    return true;
}

}  // namespace

// Turns pairs of name and patterns into Qt's form: "Sound|*.wav; *.mp3|All|*" becomes "Sound
// (*.wav *.mp3)" and "All (*)".
std::vector<std::string> FilterNames(const std::string& filter) {
    std::vector<std::string> names;
    if (filter.empty()) {
        return names;
    }
    const std::vector<std::string> parts = Split(filter, '|');
    // Goes in steps of two and stops when no partner is left, so the empty part after a closing
    // "|" adds no filter.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        std::string patterns;
        for (const std::string& pattern : Split(parts[i + 1], ';')) {
            const std::string trimmed = Trim(pattern);
            if (!trimmed.empty()) {
                patterns += (patterns.empty() ? "" : " ") + trimmed;
            }
        }
        names.push_back(Trim(parts[i]) + " (" + patterns + ")");
    }
    return names;
}

bool GetOpenFileName(OpenFileName& dialog) {
    return Run(dialog, false);
}

bool GetSaveFileName(OpenFileName& dialog) {
    return Run(dialog, true);
}
