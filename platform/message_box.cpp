// Modal message boxes over QMessageBox.

#include "platform/message_box.h"

#include <QMessageBox>

#include "platform/dialog_hook_internal.h"
#include "platform/window_record.h"

using namespace platform_internal;

// Offers the request to the dialog hook first; only when that gives no answer is a QMessageBox
// built and run, blocking until it closes.
int MessageBox(WindowHandle owner, std::string_view text, const char* caption, unsigned type) {
    const bool yesNo = (type & MB_YESNO) == MB_YESNO;
    const std::string title = caption != nullptr ? caption : std::string(kDefaultMessageBoxCaption);
    DialogRequest request;
    request.kind = DialogKind::MessageBox;
    request.owner = owner;
    request.title = title;
    request.text = std::string(text);
    request.flags = type;
    if (const auto answer = AskDialogHook(request)) {
        const int button = answer->button;
        // Any hook answer but IDYES, even IDCANCEL or IDOK, becomes IDNO.
        if (yesNo) {
            return button == IDYES ? IDYES : IDNO;
        }
        return IDOK;
    }
    QString body = QString::fromStdString(std::string(text));
    // The hook has already received the text with its line breaks unchanged.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(IsLive(owner) ? GetAncestor(owner)->widget : nullptr);
    box.setWindowTitle(QString::fromStdString(title));
    box.setText(body);
    // Qt's default, AutoText, would render text that looks like HTML as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);  // the program's other windows wait
    // exec() runs Qt's own event loop, not PumpEvents, which otherwise makes this call.
    PresentWindows();                             // as they were last changed
    // With both icon bits set (0x0030), the question icon wins.
    if (type & MB_ICONQUESTION) {
        box.setIcon(QMessageBox::Question);
    } else if (type & MB_ICONERROR) {
        box.setIcon(QMessageBox::Critical);
    }
    if (yesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? IDYES : IDNO;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return IDOK;
}
