// The list box as a widget of our own: the rows are a plain array of texts and the control
// draws only the rows in view, so appending ten thousand rows costs ten thousand appends.
//
// 1. LB_ messages change the rows, the selection, the top row, the pitch and the look.
// 2. A change that shows asks for a repaint, at most one per frame (kRepaintMs).
// 3. Painting fills the background, then draws the rows in view: the selected one filled in its
//    colours, every text unsmoothed (ToQFont), and the sunken edge and scroll bar when styled.
// 4. The user's left button selects the row under the pointer and reports it; the keyboard
//    and the wheel move the selection and the view as a list box does.

#include "platform/list_box.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <algorithm>
#include <vector>

#include "platform/qt_bridge.h"
#include "platform/window_record.h"

using namespace platform_internal;

namespace {

// Holds the rows and the view state in one widget and lets the outside reach them through
// messages: a ListBox_ function packs its arguments into an LB_ message, ListBoxProc checks and
// unpacks them, and the widget changes its fields. The program's selection goes through Select,
// which tells the parent nothing; mouse and keys go through UserSelect, which also notifies it.
// Both end in SetSelected. Style bits are read from the window record whenever they are needed, so
// geometry and painting follow them without a copy. Changes that show end in Invalidate, which
// spaces out the repaints.
constexpr int kEdge = 2;  // the sunken client edge
constexpr int kScrollBarWidth = 16;
constexpr int kTextIndent = 2;  // pixels between a row's left edge and its text
constexpr int kRepaintMs = 16;  // at most one repaint a frame while rows pour in
constexpr int kWheelRows = 3;   // rows scrolled by one notch of the wheel

// The record is borrowed and never deleted here, so it has to outlive the widget. selected_ is -1
// or a row that exists, and top_ is pulled back to MaxTop() by whatever removes rows or changes
// the pitch.
class ListBoxWidget : public QWidget {
  public:
    ListBoxWidget(WindowRecord* record, QWidget* parent) : QWidget(parent), record_(record) {
        setFocusPolicy(Qt::StrongFocus);
        // Qt no longer clears the background before a paint, so paintEvent has to fill the whole
        // rectangle itself.
        setAttribute(Qt::WA_OpaquePaintEvent);
        repaintTimer_.setSingleShot(true);
        connect(&repaintTimer_, &QTimer::timeout, this, [this] { update(); });
    }

    int Count() const { return static_cast<int>(rows_.size()); }
    int Selected() const { return selected_; }
    int Top() const { return top_; }
    // Can change with the font while itemHeight_ is 0, so callers ask for it anew instead of
    // keeping it.
    int Pitch() const { return itemHeight_ > 0 ? itemHeight_ : QFontMetrics(font()).height(); }
    const QString& Text(int row) const { return rows_[static_cast<std::size_t>(row)]; }

    // The comparison is <= because the row after the last full one may show in part: with top 0
    // and 10 full rows, row 10 repaints and row 11 does not. The new row is already counted when
    // ScrollBarShown() is asked, so the append that first brings up the bar repaints too.
    int Append(const QString& text) {
        rows_.push_back(text);
        const int row = Count() - 1;
        // A row below the view changes nothing drawn, but the scroll bar's thumb.
        if (row <= top_ + FullRows() || ScrollBarShown()) {
            Invalidate();
        }
        return row;
    }

    // The row must exist; ListBoxProc checks that. The selection stays on the same text: with row
    // 5 selected, removing row 2 makes it 4, and removing row 5 makes it -1.
    void Remove(int row) {
        rows_.erase(rows_.begin() + row);
        if (selected_ == row) {
            selected_ = -1;
        } else if (selected_ > row) {
            --selected_;
        }
        // Fewer rows can leave the view past the end: with 20 rows, 5 fitting and top 15, a
        // removal lowers the limit to 14.
        top_ = std::min(top_, MaxTop());
        Invalidate();
    }

    void Clear() {
        rows_.clear();
        // clear() alone keeps the capacity; this asks for the memory of a long list back.
        rows_.shrink_to_fit();
        selected_ = -1;
        top_ = 0;
        Invalidate();
    }

    // The program's own selection: no notification. Scrolls the row into view.
    int Select(int row) {
        // A row out of range clears the selection instead of leaving it, so -1 is both the way to
        // clear and the result of clearing.
        if (row < 0 || row >= Count()) {
            SetSelected(-1);
            return -1;
        }
        SetSelected(row);
        ShowRow(row);
        return row;
    }

    void SetTop(int row) {
        // With 100 rows of which 10 fit, asking for row 95 gives top 90, so the view stays filled
        // to its end.
        const int top = std::clamp(row, 0, MaxTop());
        if (top != top_) {
            top_ = top;
            Invalidate();
        }
    }

    void SetItemHeight(int pixels) {
        itemHeight_ = pixels;
        // A smaller pitch fits more rows and so lowers the last possible top row: 20 rows in 100
        // pixels allow top 15 at pitch 20, but 10 at pitch 10.
        top_ = std::min(top_, MaxTop());
        Invalidate();
    }

    // Where a row is drawn with the view as it stands, in the widget's pixels.
    QRect RowRect(int row) const {
        const QRect text = TextArea();
        // Rows above the view get a negative offset: row 2 with top 5 and pitch 10 lies 30 pixels
        // above the text area.
        return QRect(text.left(), text.top() + (row - top_) * Pitch(), text.width(), Pitch());
    }

    void SetSelectionLook(const ListBoxSelectionLook& look) {
        look_ = look;
        // Until this is set the palette's highlight colours are used, so look_'s own defaults
        // never show by themselves.
        lookSet_ = true;
        Invalidate();
    }

    // Paints at once if the last paint is a frame old, else when the frame is over: 5 ms after a
    // paint the timer runs for 11 ms. While it runs, further changes need nothing, as the coming
    // paint draws the rows as they are then. A hidden widget is skipped because showing it paints
    // it anyway.
    void Invalidate() {
        if (!isVisible() || repaintTimer_.isActive()) {
            return;
        }
        const qint64 since = lastPaint_.isValid() ? lastPaint_.elapsed() : kRepaintMs;
        if (since >= kRepaintMs) {
            update();
        } else {
            repaintTimer_.start(static_cast<int>(kRepaintMs - since));
        }
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        lastPaint_.restart();
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Base));
        const QRect client = Client();
        const QRect text = TextArea();
        // The clip keeps long texts and a partly visible last row off the edge and the scroll bar.
        // It has to be undone before those two are painted, since they lie outside the text area.
        painter.save();
        painter.setClipRect(text);
        painter.setFont(font());
        const QFontMetrics metrics(font());
        const bool twice = DrawsBoldTwice(font());
        const int pitch = Pitch();
        // Centres the text in the row: pitch 20 with a font height of 14 gives 3. A pitch below
        // the font's height gives a negative lift, and the text overlaps its neighbours. drawText
        // wants the baseline, hence the ascent added below.
        const int lift = (pitch - metrics.height()) / 2;
        // bottom() is the last pixel inside, so the + 1 lets a row that shows a single pixel line
        // still be drawn.
        for (int row = top_, y = text.top(); row < Count() && y < text.bottom() + 1;
             ++row, y += pitch) {
            const QPoint at(text.left() + kTextIndent, y + lift + metrics.ascent());
            const auto draw = [&](QPoint point, const QColor& colour) {
                painter.setPen(colour);
                painter.drawText(point, Text(row));
                if (twice) {
                    painter.drawText(point + QPoint(1, 0), Text(row));
                }
            };
            if (row == selected_) {
                painter.fillRect(text.left(), y, text.width(), pitch, SelectionBackground());
                // Order matters: the fill first, then the shadow, then the text over both.
                if (lookSet_ && look_.shadowed) {
                    draw(at + QPoint(1, 1), ColorOf(look_.shadow));
                }
                draw(at, SelectionText());
            } else {
                draw(at, palette().color(QPalette::Text));
            }
        }
        painter.restore();
        if (ScrollBarShown()) {
            PaintScrollBar(painter,
                           QRect(text.right() + 1, client.top(), kScrollBarWidth, client.height()));
        }
        if (ClientEdge()) {
            PaintEdge(painter);
        }
    }

    void changeEvent(QEvent* event) override {
        // Without a pitch of its own the list takes the font's height, so a new font can change
        // how many rows fit.
        if (event->type() == QEvent::FontChange) {
            top_ = std::min(top_, MaxTop());
        }
        QWidget::changeEvent(event);
    }

    // Only the left button selects; the other buttons' input goes on to the window beneath.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        UserSelect(RowAt(event->position().toPoint()));
    }
    // Dragging with the left button carries the selection along. Outside the rows RowAt gives -1,
    // which UserSelect ignores, so the last row reached stays selected.
    void mouseMoveEvent(QMouseEvent* event) override {
        if (event->buttons() & Qt::LeftButton) {
            UserSelect(RowAt(event->position().toPoint()));
        }
    }
    // Qt delivers the second press of a double click here and not to mousePressEvent, so the row
    // is selected here as well. If that changes the selection, LBN_SELCHANGE goes out before
    // LBN_DBLCLK.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            event->ignore();
            return;
        }
        const int row = RowAt(event->position().toPoint());
        if (row >= 0) {
            UserSelect(row);
            NotifyParent(LBN_DBLCLK);
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton) {
            event->ignore();
        }
    }

    void wheelEvent(QWheelEvent* event) override {
        // Qt reports 120 per notch. Smaller steps round to 0 and are passed on; -240 is two
        // notches and scrolls 6 rows down.
        const int notches = event->angleDelta().y() / 120;
        if (notches == 0) {
            event->ignore();
            return;
        }
        SetTop(top_ - notches * kWheelRows);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // A page is one row less than fits, so one row of the old view stays visible: 9 rows when
        // 10 fit.
        const int page = std::max(1, FullRows() - 1);
        // With nothing selected the keys start from the top visible row, and Up or Down selects
        // that row itself instead of its neighbour.
        const int from = selected_ < 0 ? top_ : selected_;
        int to = -1;
        switch (event->key()) {
            case Qt::Key_Up:
                to = selected_ < 0 ? from : from - 1;
                break;
            case Qt::Key_Down:
                to = selected_ < 0 ? from : from + 1;
                break;
            case Qt::Key_PageUp:
                to = from - page;
                break;
            case Qt::Key_PageDown:
                to = from + page;
                break;
            case Qt::Key_Home:
                to = 0;
                break;
            case Qt::Key_End:
                to = Count() - 1;
                break;
            default:
                QWidget::keyPressEvent(event);
                return;
        }
        // An empty list must not reach clamp, whose upper bound would be -1, below its lower
        // bound.
        if (Count() > 0) {
            UserSelect(std::clamp(to, 0, Count() - 1));
        }
    }

  private:
    bool ClientEdge() const { return (record_->exStyle & WS_EX_CLIENTEDGE) != 0; }
    QRect Client() const {
        const int edge = ClientEdge() ? kEdge : 0;
        return rect().adjusted(edge, edge, -edge, -edge);
    }
    // At least 1, even for a control lower than one row, so that paging and scrolling still move.
    int FullRows() const { return std::max(1, Client().height() / std::max(1, Pitch())); }
    int MaxTop() const { return std::max(0, Count() - FullRows()); }
    // FullRows() measures Client(), not TextArea(), which itself depends on this answer. That
    // works because the bar takes width and no height.
    bool ScrollBarShown() const { return (record_->style & WS_VSCROLL) && Count() > FullRows(); }
    QRect TextArea() const {
        QRect area = Client();
        if (ScrollBarShown()) {
            area.setRight(area.right() - kScrollBarWidth);
        }
        return area;
    }

    // Gives -1 outside the text area, which includes the scroll bar, and below the last row. With
    // top 5 and pitch 10, a point 23 pixels down is row 7.
    int RowAt(QPoint point) const {
        const QRect area = TextArea();
        if (!area.contains(point)) {
            return -1;
        }
        const int row = top_ + (point.y() - area.top()) / std::max(1, Pitch());
        return row < Count() ? row : -1;
    }

    // Scrolls no further than needed: with 10 rows fitting and top 0, row 12 becomes the last full
    // row at top 3.
    void ShowRow(int row) {
        if (row < top_) {
            SetTop(row);
        } else if (row >= top_ + FullRows()) {
            SetTop(row - FullRows() + 1);
        }
    }

    // A change to the same row is dropped, so neither a repaint nor an access announcement
    // follows. The field is set first, so that whoever is told can already read the new row.
    void SetSelected(int row) {
        if (row != selected_) {
            selected_ = row;
            Invalidate();
            AnnounceAccessChange(record_, AccessChange::Selection);
        }
    }

    void UserSelect(int row) {
        if (row < 0) {
            return;
        }
        // Comes before the comparison, so picking the selected row again still brings it back into
        // view.
        ShowRow(row);
        if (row != selected_) {
            SetSelected(row);
            NotifyParent(LBN_SELCHANGE);
        }
    }

    QColor SelectionBackground() const {
        return lookSet_ ? ColorOf(look_.background) : palette().color(QPalette::Highlight);
    }
    QColor SelectionText() const {
        return lookSet_ ? ColorOf(look_.text) : palette().color(QPalette::HighlightedText);
    }

    void PaintScrollBar(QPainter& painter, const QRect& bar) const {
        painter.fillRect(bar, QColor(224, 224, 224));
        const int rows = Count();
        // The thumb is to the bar as the fitting rows are to all rows, but at least 8 pixels. A
        // 200 pixel bar with 10 of 100 rows gets a thumb of 20 and a travel of 180; top 45 of at
        // most 90 puts it halfway, at 90.
        const int thumb = std::max(8, bar.height() * FullRows() / std::max(1, rows));
        const int travel = bar.height() - thumb;
        const int y = MaxTop() > 0 ? bar.top() + travel * top_ / MaxTop() : bar.top();
        painter.fillRect(bar.left() + 1, y, bar.width() - 2, thumb, QColor(192, 192, 192));
    }

    void PaintEdge(QPainter& painter) const {
        const QRect r = rect();  // right() and bottom() are the last pixels
        const auto line = [&](const QColor& colour, int x1, int y1, int x2, int y2) {
            painter.setPen(colour);
            painter.drawLine(x1, y1, x2, y2);
        };
        // The light lines come after the dark ones and so take the shared corner pixels at top
        // right and bottom left; another order changes those corners.
        line(QColor(160, 160, 160), r.left(), r.top(), r.right(), r.top());
        line(QColor(160, 160, 160), r.left(), r.top(), r.left(), r.bottom());
        line(QColor(255, 255, 255), r.left(), r.bottom(), r.right(), r.bottom());
        line(QColor(255, 255, 255), r.right(), r.top(), r.right(), r.bottom());
        line(QColor(105, 105, 105), r.left() + 1, r.top() + 1, r.right() - 1, r.top() + 1);
        line(QColor(105, 105, 105), r.left() + 1, r.top() + 1, r.left() + 1, r.bottom() - 1);
        line(QColor(227, 227, 227), r.left() + 1, r.bottom() - 1, r.right() - 1, r.bottom() - 1);
        line(QColor(227, 227, 227), r.right() - 1, r.top() + 1, r.right() - 1, r.bottom() - 1);
    }

    // Without LBS_NOTIFY nothing is queued. The message carries the control's id with the code in
    // wParam and its record in lParam.
    void NotifyParent(int code) {
        if (record_->style & LBS_NOTIFY) {
            Enqueue({record_->parent, WM_COMMAND, MakeWParam(record_->id, code),
                     reinterpret_cast<LParam>(record_)});
        }
    }

    WindowRecord* record_;
    std::vector<QString> rows_;
    int selected_ = -1;
    int top_ = 0;
    int itemHeight_ = 0;  // 0: the font's height
    ListBoxSelectionLook look_;
    bool lookSet_ = false;
    QTimer repaintTimer_;
    QElapsedTimer lastPaint_;
};

// The cast is unchecked: the window's widget must be one that MakeListBoxWidget made.
ListBoxWidget* ListOf(WindowHandle window) {
    return static_cast<ListBoxWidget*>(window->widget);
}

}  // namespace

QWidget* platform_internal::MakeListBoxWidget(WindowRecord* record, QWidget* parent) {
    return new ListBoxWidget(record, parent);
}

// The style bits are read again during painting, so a repaint is all a changed style needs.
void platform_internal::ApplyListBoxLook(WindowRecord* record) {
    ListOf(record)->Invalidate();
}

LResult platform_internal::ListBoxProc(WindowHandle window, unsigned message, WParam wParam,
                                       LParam lParam) {
    ListBoxWidget* list = ListOf(window);
    // Going through a signed type brings back the -1 that the wrappers cast to WParam. Messages
    // without a row compute this too and ignore it.
    const int row = static_cast<int>(static_cast<std::intptr_t>(wParam));
    const bool known = row >= 0 && row < list->Count();
    switch (message) {
        case LB_ADDSTRING: {
            const char* text = reinterpret_cast<const char*>(lParam);
            // A null text becomes an empty row instead of an error.
            return list->Append(QString::fromUtf8(text != nullptr ? text : ""));
        }
        case LB_DELETESTRING:
            if (!known) {
                return -1;
            }
            list->Remove(row);
            return list->Count();
        case LB_RESETCONTENT:
            list->Clear();
            return 0;
        case LB_SETCURSEL:
            return list->Select(row);
        case LB_GETCURSEL:
            return list->Selected();
        case LB_GETTEXT: {
            auto* out = reinterpret_cast<std::string*>(lParam);
            if (!known || out == nullptr) {
                return -1;
            }
            *out = list->Text(row).toStdString();
            // The length is in UTF-8 bytes, not in characters.
            return static_cast<LResult>(out->size());
        }
        case LB_GETCOUNT:
            return list->Count();
        case LB_GETTOPINDEX:
            return list->Top();
        case LB_SETTOPINDEX:
            // SetTop would clamp a bad row; here it is refused, and the view stays where it is.
            if (!known) {
                return -1;
            }
            list->SetTop(row);
            return 0;
        case LB_GETITEMRECT: {
            auto* out = reinterpret_cast<Rect*>(lParam);
            if (!known || out == nullptr) {
                return -1;
            }
            // QRect's right() and bottom() are the last pixels inside, while Rect gets the edges
            // just past them: left 0 and width 100 give right 99, stored as 100.
            const QRect r = list->RowRect(row);
            *out = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
            return 0;
        }
        case LB_SETITEMHEIGHT: {
            const auto pixels = static_cast<int>(lParam);
            if (pixels < 1 || pixels > 255) {
                return -1;
            }
            list->SetItemHeight(pixels);
            return 0;
        }
        case LB_GETITEMHEIGHT:
            return list->Pitch();
        case LB_SETSELECTIONLOOK:
            // The look is copied into the widget, so the caller's struct is needed for the length
            // of the call only.
            if (lParam != 0) {
                list->SetSelectionLook(*reinterpret_cast<const ListBoxSelectionLook*>(lParam));
            }
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

int ListBox_AddString(WindowHandle list, std::string_view text) {
    // A string_view need not end in a zero byte, but the message passes a plain char pointer, so
    // the text is copied to get one. A zero byte inside the text ends the row there.
    const std::string copy(text);
    return static_cast<int>(
        SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LParam>(copy.c_str())));
}

int ListBox_DeleteString(WindowHandle list, int row) {
    return static_cast<int>(SendMessage(list, LB_DELETESTRING, static_cast<WParam>(row)));
}

void ListBox_ResetContent(WindowHandle list) {
    SendMessage(list, LB_RESETCONTENT);
}

int ListBox_SetCurSel(WindowHandle list, int row) {
    return static_cast<int>(SendMessage(list, LB_SETCURSEL, static_cast<WParam>(row)));
}

int ListBox_GetCurSel(WindowHandle list) {
    // A list that is no longer live counts as having no selection, so no message is sent to it.
    return IsLive(list) ? static_cast<int>(SendMessage(list, LB_GETCURSEL)) : -1;
}

int ListBox_GetCount(WindowHandle list) {
    return static_cast<int>(SendMessage(list, LB_GETCOUNT));
}

std::string ListBox_GetText(WindowHandle list, int row) {
    std::string text;
    // For a row that does not exist the string is left untouched and so comes back empty, just as
    // for an empty row; ListBox_GetCount tells the two apart.
    SendMessage(list, LB_GETTEXT, static_cast<WParam>(row), reinterpret_cast<LParam>(&text));
    return text;
}

int ListBox_SetTopIndex(WindowHandle list, int row) {
    return static_cast<int>(SendMessage(list, LB_SETTOPINDEX, static_cast<WParam>(row)));
}

int ListBox_GetTopIndex(WindowHandle list) {
    return static_cast<int>(SendMessage(list, LB_GETTOPINDEX));
}

int ListBox_SetItemHeight(WindowHandle list, int pixels) {
    return static_cast<int>(SendMessage(list, LB_SETITEMHEIGHT, 0, static_cast<LParam>(pixels)));
}

int ListBox_GetItemHeight(WindowHandle list) {
    return static_cast<int>(SendMessage(list, LB_GETITEMHEIGHT));
}

Rect ListBox_GetItemRect(WindowHandle list, int row) {
    Rect rect;
    SendMessage(list, LB_GETITEMRECT, static_cast<WParam>(row), reinterpret_cast<LParam>(&rect));
    return rect;
}

void ListBox_SetSelectionLook(WindowHandle list, const ListBoxSelectionLook& look) {
    SendMessage(list, LB_SETSELECTIONLOOK, 0, reinterpret_cast<LParam>(&look));
}
