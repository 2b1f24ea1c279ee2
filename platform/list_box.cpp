// The list box over QListWidget. Rows, selection and the top row are driven by LB_ messages;
// the user's left clicks select rows as Qt delivers them, and notifications are queued.

#include "platform/list_box.h"

#include <QCoreApplication>
#include <QFrame>
#include <QListWidget>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>

#include "platform/window_record.h"

using namespace platform_internal;

namespace {

class ListBoxWidget : public QListWidget {
  public:
    ListBoxWidget(WindowRecord* record, QWidget* parent) : QListWidget(parent), record_(record) {
        setSelectionMode(QAbstractItemView::SingleSelection);
        setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
        setUniformItemSizes(true);
        setVerticalScrollBarPolicy((record->style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded
                                                                : Qt::ScrollBarAlwaysOff);
        setHorizontalScrollBarPolicy((record->style & WS_HSCROLL) ? Qt::ScrollBarAsNeeded
                                                                  : Qt::ScrollBarAlwaysOff);
        if (record->exStyle & WS_EX_CLIENTEDGE) {
            setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
        } else {
            setFrameStyle(QFrame::NoFrame);
        }
        connect(this, &QListWidget::itemSelectionChanged, [this] {
            if (!quiet) {
                NotifyParent(LBN_SELCHANGE);
            }
        });
        connect(this, &QListWidget::itemDoubleClicked,
                [this](QListWidgetItem*) { NotifyParent(LBN_DBLCLK); });
    }

    // Scroll ranges are only known once the view has its size; a hidden view is laid out first.
    void SetTop(int row) {
        if (!isVisible()) {
            QResizeEvent resize(size(), size());
            QCoreApplication::sendEvent(this, &resize);
            doItemsLayout();
            updateGeometries();
        }
        verticalScrollBar()->setValue(row);
    }
    int Top() const { return verticalScrollBar()->value(); }

    // Qt's single-selection view selects a neighbour of a removed selected row; a list box is
    // left with no row selected.
    void RemoveRow(int row) {
        const bool wasSelected = SelectedRow() == row;
        quiet = true;
        delete takeItem(row);
        if (wasSelected) {
            clearSelection();
            setCurrentIndex(QModelIndex());
        }
        quiet = false;
    }
    int SelectedRow() const {
        const auto selected = selectedItems();
        return selected.isEmpty() ? -1 : row(selected.front());
    }

    bool quiet = false;  // set while the program itself changes the selection

  protected:
    // Only the left button selects; the other buttons' input goes on to the window beneath.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            QListWidget::mousePressEvent(event);
        } else {
            event->ignore();
        }
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            QListWidget::mouseDoubleClickEvent(event);
        } else {
            event->ignore();
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            QListWidget::mouseReleaseEvent(event);
        } else {
            event->ignore();
        }
    }

  private:
    void NotifyParent(int code) {
        if (record_->style & LBS_NOTIFY) {
            Enqueue({record_->parent, WM_COMMAND, MakeWParam(record_->id, code),
                     reinterpret_cast<LParam>(record_)});
        }
    }

    WindowRecord* record_;
};

ListBoxWidget* ListOf(WindowHandle window) {
    return static_cast<ListBoxWidget*>(window->widget);
}

}  // namespace

QWidget* platform_internal::MakeListBoxWidget(WindowRecord* record, QWidget* parent) {
    return new ListBoxWidget(record, parent);
}

void platform_internal::ApplyListBoxLook(WindowRecord* record) {
    ListOf(record)->viewport()->setPalette(record->widget->palette());
}

LResult platform_internal::ListBoxProc(WindowHandle window, unsigned message, WParam wParam,
                                       LParam lParam) {
    ListBoxWidget* list = ListOf(window);
    const int row = static_cast<int>(static_cast<std::intptr_t>(wParam));
    switch (message) {
        case LB_ADDSTRING: {
            const char* text = reinterpret_cast<const char*>(lParam);
            list->addItem(QString::fromUtf8(text != nullptr ? text : ""));
            return list->count() - 1;
        }
        case LB_DELETESTRING:
            if (row < 0 || row >= list->count()) {
                return -1;
            }
            list->RemoveRow(row);
            return list->count();
        case LB_RESETCONTENT:
            list->quiet = true;
            list->clear();
            list->quiet = false;
            return 0;
        case LB_SETCURSEL:
            list->quiet = true;
            if (row < 0 || row >= list->count()) {
                list->clearSelection();
                list->setCurrentRow(-1);
                list->quiet = false;
                return -1;
            }
            list->setCurrentRow(row);
            list->quiet = false;
            return row;
        case LB_GETCURSEL:
            return list->SelectedRow();
        case LB_GETTEXT: {
            auto* out = reinterpret_cast<std::string*>(lParam);
            if (row < 0 || row >= list->count() || out == nullptr) {
                return -1;
            }
            *out = list->item(row)->text().toStdString();
            return static_cast<LResult>(out->size());
        }
        case LB_GETCOUNT:
            return list->count();
        case LB_GETTOPINDEX:
            return list->Top();
        case LB_SETTOPINDEX:
            if (row < 0 || row >= list->count()) {
                return -1;
            }
            list->SetTop(row);
            return 0;
        default:
            return DefWindowProc(window, message, wParam, lParam);
    }
}

int ListBox_AddString(WindowHandle list, std::string_view text) {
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
    return IsLive(list) ? static_cast<int>(SendMessage(list, LB_GETCURSEL)) : -1;
}

int ListBox_GetCount(WindowHandle list) {
    return static_cast<int>(SendMessage(list, LB_GETCOUNT));
}

std::string ListBox_GetText(WindowHandle list, int row) {
    std::string text;
    SendMessage(list, LB_GETTEXT, static_cast<WParam>(row), reinterpret_cast<LParam>(&text));
    return text;
}

int ListBox_SetTopIndex(WindowHandle list, int row) {
    return static_cast<int>(SendMessage(list, LB_SETTOPINDEX, static_cast<WParam>(row)));
}

int ListBox_GetTopIndex(WindowHandle list) {
    return static_cast<int>(SendMessage(list, LB_GETTOPINDEX));
}
