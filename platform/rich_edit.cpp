// The read-only rich text control over QTextEdit, fed through EM_STREAMIN. The control's own
// widget is a light host that keeps the streamed document; the text widget inside it is made, and
// the document laid out, only when the control is first shown or drawn: a text widget costs more
// than a megabyte resident (its parts, the layout and the font files it opens), and the
// information panel it serves is built hidden and seldom opened.

#include "platform/rich_edit.h"

#include <QFrame>
#include <QGlyphRun>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/font.h"
#include "platform/qt_bridge.h"
#include "platform/rtf_reader.h"
#include "platform/window_record.h"

using namespace platform_internal;

namespace {

class RichEditWidget : public QTextEdit {
  public:
    RichEditWidget(WindowRecord* record, QWidget* parent) : QTextEdit(parent) {
        setReadOnly(true);
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        setUndoRedoEnabled(false);
        setLineWrapMode((record->style & ES_AUTOHSCROLL) ? QTextEdit::NoWrap
                                                         : QTextEdit::WidgetWidth);
        setVerticalScrollBarPolicy((record->style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                                : Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy((record->style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                                  : Qt::ScrollBarAlwaysOff);
        setFrameStyle((record->exStyle & WS_EX_CLIENTEDGE) ? (QFrame::WinPanel | QFrame::Sunken)
                                                           : QFrame::NoFrame);
        document()->setDocumentMargin(1);
    }

  protected:
    // Runs in a simulated bold are drawn a second time, a pixel to the right, in the colour the
    // first pass gave them: the run's own colour, or the selection's text colour where selected.
    void paintEvent(QPaintEvent* event) override {
        QTextEdit::paintEvent(event);
        QPainter painter(viewport());
        painter.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
        const QTextCursor cursor = textCursor();
        const int selectionStart = cursor.selectionStart();
        const int selectionEnd = cursor.selectionEnd();
        // The text control paints the selection in these colours of its palette.
        const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
        const QColor selectedText = palette().color(group, QPalette::HighlightedText);
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            const auto again = [&](int from, int to, const QColor& colour) {
                if (from >= to) {
                    return;
                }
                painter.setPen(colour);
                for (const QGlyphRun& run : layout->glyphRuns(from - block.position(), to - from)) {
                    painter.drawGlyphRun(layout->position() + QPointF(1, 0), run);
                }
            };
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid() || !DrawsBoldTwice(fragment.charFormat().font())) {
                    continue;
                }
                const QBrush foreground = fragment.charFormat().foreground();
                const QColor own = foreground.style() == Qt::NoBrush
                                       ? palette().color(group, QPalette::Text)
                                       : foreground.color();
                const int start = fragment.position();
                const int end = start + fragment.length();
                const int selectedFrom = std::clamp(selectionStart, start, end);
                const int selectedTo = std::clamp(selectionEnd, start, end);
                again(start, selectedFrom, own);
                again(selectedFrom, selectedTo, selectedText);
                again(selectedTo, end, own);
            }
        }
    }
};

Qt::Alignment AlignmentOf(RtfAlign align, bool centredByDefault) {
    switch (align) {
        case RtfAlign::Left:
            return Qt::AlignLeft;
        case RtfAlign::Centre:
            return Qt::AlignHCenter;
        case RtfAlign::Right:
            return Qt::AlignRight;
        default:
            return centredByDefault ? Qt::AlignHCenter : Qt::AlignLeft;
    }
}

// Character sizes are in half points; pictures and text are kept at 96 pixels per inch. Each
// run is drawn as all the program's text is (ToQFont): unsmoothed, with a bold that reads as bold,
// laid out for the screen's pixels.
QTextCharFormat FormatOf(const RtfDocument& document, const RtfRun& run, double pixelRatio) {
    const int pixels = static_cast<int>(std::lround(run.halfPoints * 96.0 / 144.0));
    QTextCharFormat format;
    format.setFont(ToQFont(RtfFontName(document, run.font), pixels, run.bold, pixelRatio),
                   QTextCharFormat::FontPropertiesSpecifiedOnly);
    return format;
}

void Render(QTextEdit* edit, bool centred, const RtfDocument& document) {
    edit->clear();
    const double pixelRatio = edit->devicePixelRatioF();
    QTextCursor cursor(edit->document());
    bool first = true;
    for (const RtfParagraph& paragraph : document.paragraphs) {
        QTextBlockFormat block;
        block.setAlignment(AlignmentOf(paragraph.align, centred));
        // The block's own character format sizes the line when the paragraph holds no text.
        const QTextCharFormat mark = FormatOf(document, paragraph.end, pixelRatio);
        if (first) {
            cursor.setBlockFormat(block);
            cursor.setBlockCharFormat(mark);
            first = false;
        } else {
            cursor.insertBlock(block, mark);
        }
        for (const RtfRun& run : paragraph.runs) {
            QString text = QString::fromStdString(run.text);
            text.replace(QChar('\n'), QChar::LineSeparator);
            cursor.insertText(text, FormatOf(document, run, pixelRatio));
        }
    }
}

void RenderPlain(QTextEdit* edit, bool centred, const std::string& text) {
    edit->setPlainText(QString::fromStdString(text));
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setAlignment(centred ? Qt::AlignHCenter : Qt::AlignLeft);
    cursor.mergeBlockFormat(block);
}

// The control's widget. Colours, font, enabled state and geometry set on it reach the text widget
// as to any child; the focus passes through to it.
class RichEditHost : public QWidget {
  public:
    RichEditHost(WindowRecord* record, QWidget* parent) : QWidget(parent), record_(record) {}

    QTextEdit* Edit() const { return edit_; }

    // The text widget, made and given the kept document when there is none yet.
    QTextEdit* Realize() {
        if (edit_ != nullptr) {
            return edit_;
        }
        edit_ = new RichEditWidget(record_, this);
        edit_->setGeometry(rect());
        setFocusProxy(edit_);
        if (loaded_) {
            Fill(keptFormat_, kept_);
            std::string().swap(kept_);
        } else {
            ApplyRichEditLook(record_);
        }
        edit_->show();
        return edit_;
    }

    // Replaces the document: kept until the text widget is made, shown at once when it is.
    void Load(WParam format, std::string bytes) {
        if (edit_ == nullptr) {
            keptFormat_ = format;
            kept_ = std::move(bytes);
            loaded_ = true;
        } else {
            Fill(format, bytes);
            if (edit_->lineWrapMode() == QTextEdit::NoWrap) {
                // Qt sets an unwrapped document's page width on a resize only, and to none while
                // the document holds no alignment: laid out before, it would lose its centring.
                edit_->setLineWrapMode(QTextEdit::WidgetWidth);
                edit_->setLineWrapMode(QTextEdit::NoWrap);
            }
        }
    }

  protected:
    // Made before the first paint on the screen; or at the paint itself, for a capture of a
    // window that was never shown.
    void showEvent(QShowEvent* event) override {
        Realize();
        QWidget::showEvent(event);
    }
    void paintEvent(QPaintEvent*) override { Realize(); }
    void resizeEvent(QResizeEvent*) override {
        if (edit_ != nullptr) {
            edit_->setGeometry(rect());
        }
    }

  private:
    // Lays the document out in the text widget.
    void Fill(WParam format, const std::string& bytes);

    WindowRecord* record_;
    QTextEdit* edit_ = nullptr;
    bool loaded_ = false;  // a document was streamed in before the text widget was made
    WParam keptFormat_ = SF_TEXT;
    std::string kept_;
};

RichEditHost* HostOf(WindowRecord* record) {
    return static_cast<RichEditHost*>(record->widget);
}

void RichEditHost::Fill(WParam format, const std::string& bytes) {
    const bool centred = (record_->style & ES_CENTER) != 0;
    if (format & SF_RTF) {
        Render(edit_, centred, ReadRtf(bytes));
    } else {
        RenderPlain(edit_, centred, bytes);
    }
    // The caret rests at the start, so a line wider than the control never scrolls the view to
    // the document's end.
    edit_->moveCursor(QTextCursor::Start);
    ApplyRichEditLook(record_);
}

}  // namespace

QWidget* platform_internal::MakeRichEditWidget(WindowRecord* record, QWidget* parent) {
    return new RichEditHost(record, parent);
}

QWidget* platform_internal::RichEditTextWidget(WindowRecord* record) {
    return HostOf(record)->Realize();
}

// The control's text colour wins over every colour of the document.
void platform_internal::ApplyRichEditLook(WindowRecord* record) {
    // Not made yet: it takes the look when it is.
    QTextEdit* edit = HostOf(record)->Edit();
    if (edit == nullptr || !record->colorsSet) {
        return;
    }
    edit->viewport()->setPalette(edit->palette());
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    QTextCharFormat color;
    color.setForeground(ColorOf(record->textColor));
    cursor.mergeCharFormat(color);
    edit->setTextColor(ColorOf(record->textColor));
}

LResult platform_internal::RichEditProc(WindowHandle window, unsigned message, WParam wParam,
                                        LParam lParam) {
    if (message != EM_STREAMIN) {
        return DefWindowProc(window, message, wParam, lParam);
    }
    auto* stream = reinterpret_cast<EditStream*>(lParam);
    if (stream == nullptr || stream->callback == nullptr) {
        return 0;
    }
    std::string bytes;
    std::vector<unsigned char> chunk(kEditStreamChunk);
    stream->error = 0;
    for (;;) {
        long done = 0;
        const unsigned error =
            stream->callback(stream->cookie, chunk.data(), kEditStreamChunk, &done);
        if (error != 0) {
            stream->error = error;
            break;
        }
        if (done <= 0) {
            break;
        }
        done = std::min(done, kEditStreamChunk);
        bytes.append(reinterpret_cast<const char*>(chunk.data()), static_cast<std::size_t>(done));
    }
    const auto read = static_cast<LResult>(bytes.size());
    HostOf(window)->Load(wParam, std::move(bytes));
    return read;
}

long RichEdit_StreamIn(WindowHandle control, WParam format, EditStream& stream) {
    return static_cast<long>(
        SendMessage(control, EM_STREAMIN, format, reinterpret_cast<LParam>(&stream)));
}

std::string RichEdit_GetText(WindowHandle control) {
    if (!IsLive(control) || control->windowClass != WindowClass::RichEdit) {
        return {};
    }
    QString text = HostOf(control)->Realize()->document()->toPlainText();
    text.replace(QChar::LineSeparator, QChar('\n'));
    return text.toStdString();
}
