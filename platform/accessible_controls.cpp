// What assistive technology sees of our windows and controls, through Qt's accessibility (its
// AT-SPI bridge on X11): an interface for each window and each described control, and one for
// each row of a list, made by a factory that Qt asks before its own.
//
// 1. A window's children are its described controls in their order; containers and undescribed
//    controls are passed through, the described controls inside them taking their place.
// 2. A control's role, name, state, value and text are read from its description at each
//    question; a press or a value set comes back to the program as WM_ACCESSACTION.
// 3. A list's rows are interfaces without an object of their own, kept by the list's interface
//    for as long as it lives and read from the list at each question.
// 4. An announced change waits until the program next takes its events; then its control's
//    interface compares what it reads with what it told last, and tells only a difference, at
//    most once per the control's interval (a change that comes sooner waits for its turn).

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/control_access.h"
#include "platform/list_box.h"
#include "platform/system.h"
#include "platform/window_record.h"

using namespace platform_internal;

namespace {

// The record a widget stands for: a window's or a control's own widget, or the rich text
// control's text widget, which stands for its control (it takes the focus).
WindowRecord* RecordStoodFor(const QWidget* widget) {
    WindowRecord* record = widget != nullptr ? RecordOfWidget(widget) : nullptr;
    if (record == nullptr) {
        return nullptr;
    }
    // A widget inside a record's widget does not speak for the record, except a direct child of a
    // rich text control's own widget. Any other inner widget gives null and is left to Qt.
    if (record->widget == widget) {
        return record;
    }
    const bool textOfRichEdit =
        record->windowClass == WindowClass::RichEdit && widget->parentWidget() == record->widget;
    return textOfRichEdit ? record : nullptr;
}

// Ignored ends as Client, a role with no special meaning. It can be asked for, since the factory
// makes a ControlNode before a control has its description.
QAccessible::Role RoleOf(AccessRole role) {
    switch (role) {
        case AccessRole::PushButton:
            return QAccessible::PushButton;
        case AccessRole::CheckButton:
            return QAccessible::CheckBox;
        case AccessRole::Slider:
            return QAccessible::Slider;
        case AccessRole::Label:
            return QAccessible::StaticText;
        case AccessRole::Link:
            return QAccessible::Link;
        case AccessRole::List:
            return QAccessible::List;
        case AccessRole::Text:
            return QAccessible::EditableText;  // read only: Qt's own read-only text is so
        case AccessRole::Ignored:
            break;
    }
    return QAccessible::Client;
}

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// Goes depth first and stops at a described control: what lies inside that one is not collected.
// An undescribed container with two described buttons adds the two buttons at the container's
// place.
void CollectDescribed(const WindowRecord* parent, std::vector<WindowRecord*>& out) {
    for (WindowRecord* child : parent->children) {
        if (child->access.role != AccessRole::Ignored) {
            out.push_back(child);
        } else {
            CollectDescribed(child, out);
        }
    }
}

// A window's described controls, in their order.
std::vector<WindowRecord*> DescribedControls(const WindowRecord* window) {
    std::vector<WindowRecord*> controls;
    CollectDescribed(window, controls);
    // Controls of equal order keep the order in which the walk met them. An unstable sort could
    // give the same index to different controls from one question to the next.
    std::stable_sort(controls.begin(), controls.end(),
                     [](const WindowRecord* a, const WindowRecord* b) {
                         return a->access.order < b->access.order;
                     });
    return controls;
}

// Qt makes the interface through ControlFactory at the first query and gives the same one from its
// cache afterwards. Tell relies on this, as what was told last is kept in the interface.
QAccessibleInterface* InterfaceOf(WindowRecord* control) {
    return QAccessible::queryAccessibleInterface(AccessibleObjectOf(control));
}

// The point is in screen coordinates, as rect() is. Where rectangles overlap, the first child in
// order wins; invisible ones are passed over so that they cannot cover a visible one.
QAccessibleInterface* ChildAtPoint(const QAccessibleInterface* parent, int x, int y) {
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        if (child != nullptr && !child->state().invisible && child->rect().contains(x, y)) {
            return child;
        }
    }
    return nullptr;
}

// A top-level window, named by its record's title. Its children are worked out from the records at
// each question and not kept, so a control added, removed or described later shows up without any
// notice to this class.
class WindowNode : public QAccessibleWidget {
  public:
    explicit WindowNode(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) {}

    // Both the widget and its record have to be there still, since an assistive client may go on
    // holding the interface after the window has closed.
    bool isValid() const override { return QAccessibleWidget::isValid() && Record() != nullptr; }

    QString text(QAccessible::Text t) const override {
        const WindowRecord* record = Record();
        if (t == QAccessible::Name && record != nullptr) {
            return Utf8(record->title);
        }
        return QAccessibleWidget::text(t);
    }

    int childCount() const override {
        const WindowRecord* record = Record();
        return record != nullptr ? static_cast<int>(DescribedControls(record).size()) : 0;
    }

    QAccessibleInterface* child(int index) const override {
        const WindowRecord* record = Record();
        if (record == nullptr || index < 0) {
            return nullptr;
        }
        // The same sorted list serves childCount, child and indexOfChild, which keeps counts and
        // indexes in agreement as long as the controls do not change in between.
        const std::vector<WindowRecord*> controls = DescribedControls(record);
        return index < static_cast<int>(controls.size())
                   ? InterfaceOf(controls[static_cast<std::size_t>(index)])
                   : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        const WindowRecord* record = Record();
        // A list's row has no object and so is answered with -1 here; it is a child of its list,
        // not of the window.
        if (record == nullptr || child == nullptr || !child->object() ||
            !child->object()->isWidgetType()) {
            return -1;
        }
        // Compared by record, not by widget, so that the text widget of a rich text control finds
        // the place of its control.
        const WindowRecord* stood = RecordStoodFor(static_cast<QWidget*>(child->object()));
        const std::vector<WindowRecord*> controls = DescribedControls(record);
        const auto at = std::find(controls.begin(), controls.end(), stood);
        return at != controls.end() ? static_cast<int>(at - controls.begin()) : -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override { return ChildAtPoint(this, x, y); }

  private:
    WindowRecord* Record() const { return RecordStoodFor(widget()); }
};

// A row of a list: its text and note, its place, whether it is selected.
class RowNode : public QAccessibleInterface {
  public:
    // Holds the row's number, not its content. After rows are added or removed, the same interface
    // answers for whatever row now has that number.
    RowNode(QWidget* list, int row) : list_(list), row_(row) {}

    bool isValid() const override {
        WindowRecord* list = List();
        // A list that has become shorter makes the interfaces past its end invalid; they become
        // valid again when it grows back.
        return list != nullptr && row_ < ListBox_GetCount(list);
    }
    // Without an object Qt cannot tie this interface to an object's lifetime, which is why
    // ControlNode registers the rows and deletes them itself.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return list_ != nullptr ? list_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override {
        return list_ != nullptr ? QAccessible::queryAccessibleInterface(list_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override {
        WindowRecord* list = List();
        if (t != QAccessible::Name || list == nullptr) {
            return {};
        }
        // A row with the text "Song" and the note "3:45" is named "Song, 3:45"; with an empty note
        // the name is the text alone.
        std::string name = ListBox_GetText(list, row_);
        const std::string note = list->access.rowNote ? list->access.rowNote(row_) : "";
        if (!note.empty()) {
            name += ", " + note;
        }
        return Utf8(name);
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        WindowRecord* list = List();
        if (list == nullptr) {
            return {};
        }
        // The item's rectangle is relative to the list's widget, while Qt wants screen
        // coordinates. Mapping one corner is enough, as the size stays the same.
        const QRect local = QRectOf(ListBox_GetItemRect(list, row_));
        return QRect(list_->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override {
        QAccessible::State state;
        WindowRecord* list = List();
        if (list == nullptr) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = ListBox_GetCurSel(list) == row_;
        // The keyboard focus belongs to the list's widget. The selected row passes for the focused
        // one while the list has it, in line with focusChild and the Focus event of TellSelection.
        state.focused = state.selected && list_->hasFocus();
        const QRect place = QRectOf(ListBox_GetItemRect(list, row_));
        // Invisible speaks for the list as a whole; a row merely scrolled out of sight is
        // offscreen instead, so that it can still be reached and read.
        state.invisible = !list_->isVisible();
        state.offscreen = !list_->visibleRegion().boundingRect().intersects(place);
        return state;
    }

  private:
    WindowRecord* List() const { return RecordStoodFor(list_.data()); }

    // Turns null when the widget is destroyed. List() then gives null too, and the methods above
    // answer with empty values and do not touch a dead widget.
    QPointer<QWidget> list_;
    int row_;
};

// A described control: every role in one, each answering for the parts its role has.
class ControlNode : public QAccessibleWidget,
                    public QAccessibleValueInterface,
                    public QAccessibleTextInterface {
  public:
    // What the control reads at this moment counts as already told, so the first announcement
    // after it is compared with a real state and not with the defaults of Reading.
    explicit ControlNode(QWidget* widget) : QAccessibleWidget(widget) { told_ = Now(); }

    bool isValid() const override { return QAccessibleWidget::isValid() && Record() != nullptr; }

    QAccessible::Role role() const override {
        const WindowRecord* record = Record();
        return record != nullptr ? RoleOf(record->access.role) : QAccessible::NoRole;
    }

    QString text(QAccessible::Text t) const override {
        const WindowRecord* record = Record();
        if (record == nullptr) {
            return {};
        }
        const ControlAccess& access = record->access;
        // A label swaps the two texts: what it shows becomes its name, and its given name becomes
        // the description. One named "Time" that shows "03:12" is called "03:12" and described as
        // "Time". Other controls have their given name, with their state text as the description.
        const bool label = access.role == AccessRole::Label && access.text;
        switch (t) {
            case QAccessible::Name:
                // A label is what it shows.
                return label ? Shown() : Utf8(access.name);
            case QAccessible::Description:
                if (label) {
                    return Utf8(access.name);
                }
                // The text control is left out because its content is read through the text
                // interface.
                return access.text && access.role != AccessRole::Text ? Utf8(access.text())
                                                                      : QString();
            case QAccessible::Value:
                return access.value ? QString::number(access.value().value) : QString();
            default:
                return {};
        }
    }

    QAccessible::State state() const override {
        // Starts from what Qt knows of the widget, such as focus and visibility, and adds what the
        // description alone can tell.
        QAccessible::State state = QAccessibleWidget::state();
        const WindowRecord* record = Record();
        if (record == nullptr) {
            return state;
        }
        switch (record->access.role) {
            case AccessRole::CheckButton:
                state.checkable = true;
                state.checked = record->access.checked && record->access.checked();
                break;
            case AccessRole::Link:
                state.linked = true;
                break;
            case AccessRole::Text:
                state.readOnly = true;
                state.multiLine = true;
                break;
            default:
                break;
        }
        return state;
    }

    QAccessibleInterface* parent() const override {
        WindowRecord* record = Record();
        // Goes straight to the window, past any containers between. WindowNode passes over them on
        // the way down, and the way up has to match or a client would see two different trees.
        WindowRecord* window = record != nullptr ? GetAncestor(record) : nullptr;
        return window != nullptr ? QAccessible::queryAccessibleInterface(window->widget)
                                 : QAccessibleWidget::parent();
    }

    // A list's rows are its children; other controls have none.
    int childCount() const override {
        WindowRecord* list = List();
        return list != nullptr ? ListBox_GetCount(list) : 0;
    }
    QAccessibleInterface* child(int index) const override {
        return index >= 0 && index < childCount() ? Row(index) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Looks among the rows made so far, as an interface this list did not make cannot be one
        // of its rows. A row past the present end gives -1 even though its interface is still
        // kept.
        for (const auto& [row, id] : rows_) {
            if (QAccessible::accessibleInterface(id) == child) {
                return row < childCount() ? row : -1;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        WindowRecord* list = List();
        if (list == nullptr) {
            return nullptr;
        }
        const QPoint local = widget()->mapFromGlobal(QPoint(x, y));
        // Begins at the first row in view, so a long list is not searched from its start. Rows lie
        // from top to bottom, so the first one that starts below the point ends the search.
        for (int row = std::max(0, ListBox_GetTopIndex(list)); row < childCount(); ++row) {
            const Rect place = ListBox_GetItemRect(list, row);
            if (place.top > local.y()) {
                break;
            }
            if (QRectOf(place).contains(local)) {
                return Row(row);
            }
        }
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        WindowRecord* list = List();
        const int selected = list != nullptr ? ListBox_GetCurSel(list) : -1;
        // With a row selected, that row is given as the focus; with none selected, or the focus
        // elsewhere, Qt's answer for the widget stands.
        if (selected >= 0 && widget()->hasFocus()) {
            return Row(selected);
        }
        return QAccessibleWidget::focusChild();
    }

    QStringList actionNames() const override {
        const WindowRecord* record = Record();
        QStringList names;
        if (record != nullptr && Pressable(record->access.role)) {
            names << pressAction();
            // A check button offers both names, and doAction treats them alike.
            if (record->access.role == AccessRole::CheckButton) {
                names << toggleAction();
            }
        }
        return names + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        WindowRecord* record = Record();
        if (record != nullptr && Pressable(record->access.role) &&
            (name == pressAction() || name == toggleAction())) {
            // Press and toggle both become the one Press action, and no state is changed here. The
            // new state is told later, once the program has acted and announced it.
            PostAccessAction(record, AccessAction::Press, 0);
            return;
        }
        QAccessibleWidget::doAction(name);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    // Qt asks here which further interfaces the control has. The role decides, although the class
    // derives from all of them: a button must not pass for a slider. The casts are needed because
    // each base lies at an address of its own, which a plain void pointer to this would miss.
    void* interface_cast(QAccessible::InterfaceType type) override {
        const WindowRecord* record = Record();
        const AccessRole role = record != nullptr ? record->access.role : AccessRole::Ignored;
        if (type == QAccessible::ValueInterface && role == AccessRole::Slider) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        if (type == QAccessible::TextInterface &&
            (role == AccessRole::Label || role == AccessRole::Text)) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    // The value of a slider; one set is posted as the SetValue action, as a drag to it would.
    QVariant currentValue() const override { return Value().value; }
    void setCurrentValue(const QVariant& value) override {
        WindowRecord* record = Record();
        if (record == nullptr || !record->access.value) {
            return;
        }
        const SliderValue range = Value();
        const double wanted = value.toDouble();
        // A NaN would pass through the clamp unchanged and has no meaningful rounding, so the
        // request is dropped before that.
        if (!std::isfinite(wanted)) {
            return;
        }
        // In a range of 0 to 100, a wish for 130 posts 100 and one for 41.6 posts 42. The clamp
        // needs a minimum that is not above the maximum.
        const double clamped = std::clamp(wanted, double(range.minimum), double(range.maximum));
        PostAccessAction(record, AccessAction::SetValue, std::lround(clamped));
    }
    QVariant maximumValue() const override { return Value().maximum; }
    QVariant minimumValue() const override { return Value().minimum; }
    QVariant minimumStepSize() const override { return Value().step; }

    // What a label shows, or the text control's text: read whole; no selection of its own.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = -1;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override {
        const QTextEdit* edit = TextEdit();
        return edit != nullptr ? edit->textCursor().position() : 0;
    }
    void setCursorPosition(int position) override {
        if (QTextEdit* edit = TextEdit()) {
            QTextCursor cursor = edit->textCursor();
            // QTextCursor ignores a position outside the document, so one too large is brought to
            // the end of the text instead.
            cursor.setPosition(std::clamp(position, 0, characterCount()));
            edit->setTextCursor(cursor);
        }
    }
    QString text(int startOffset, int endOffset) const override {
        const QString shown = Shown();
        // Offsets outside the text are pulled in, a negative end means the end of the text, and an
        // end before the start gives an empty string. For "hello", 1 and 3 give "el", 2 and -1
        // give "llo", 3 and 1 give "".
        const int start = std::clamp(startOffset, 0, static_cast<int>(shown.size()));
        const int end = endOffset < 0
                            ? static_cast<int>(shown.size())
                            : std::clamp(endOffset, start, static_cast<int>(shown.size()));
        return shown.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    // Tells what changed since it last told; false when it is too soon after the last.
    bool Tell(AccessChange change, std::uint32_t nowMs) {
        WindowRecord* record = Record();
        if (record == nullptr) {
            // With the control's record gone there is nothing to tell; true lets the caller drop
            // the change and not try it again.
            return true;
        }
        const int interval = record->access.changeIntervalMs;
        // The interval covers all kinds of change of a control together, so a value just told
        // holds back a state change too. The unsigned difference stays right when the tick count
        // wraps: from 0xFFFFFFF0 to 0x10 it gives 32 ms.
        if (interval > 0 && hasTold_ && nowMs - toldAtMs_ < static_cast<std::uint32_t>(interval)) {
            return false;
        }
        const Reading now = Now();
        bool told = false;
        switch (change) {
            case AccessChange::Name: {
                // Sent without a comparison, as Reading holds no name to compare with.
                QAccessibleEvent event(this, QAccessible::NameChanged);
                QAccessible::updateAccessibility(&event);
                told = true;
                break;
            }
            case AccessChange::State:
                if (now.checked != told_.checked) {
                    told_.checked = now.checked;
                    QAccessible::State changed;
                    // In this event the flags say which states have changed, not what they are
                    // now, so checked is set for switching off as well. The client asks state()
                    // for the new value.
                    changed.checked = true;
                    QAccessibleStateChangeEvent event(this, changed);
                    QAccessible::updateAccessibility(&event);
                    told = true;
                }
                if (now.stateText != told_.stateText) {
                    told_.stateText = now.stateText;
                    // The state text is what text() gives as the description, hence this kind of
                    // event.
                    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
                    QAccessible::updateAccessibility(&event);
                    told = true;
                }
                break;
            case AccessChange::Value:
                if (now.value != told_.value) {
                    told_.value = now.value;
                    QAccessibleValueChangeEvent event(this, now.value);
                    QAccessible::updateAccessibility(&event);
                    told = true;
                }
                break;
            case AccessChange::Text:
                if (now.shown != told_.shown) {
                    told_.shown = now.shown;
                    // A label's shown text is its name, so a change of it is told as a change of
                    // name.
                    QAccessibleEvent event(this, QAccessible::NameChanged);
                    QAccessible::updateAccessibility(&event);
                    told = true;
                }
                break;
            case AccessChange::Selection:
                if (now.selected != told_.selected) {
                    // The exchange stores the new row before an event goes out and passes on the
                    // old one, so both rows can be told from a single call.
                    TellSelection(std::exchange(told_.selected, now.selected), now.selected);
                    told = true;
                }
                break;
        }
        // A change that came to nothing leaves the time as it was and so does not hold back the
        // next real one.
        if (told) {
            hasTold_ = true;
            toldAtMs_ = nowMs;
        }
        return true;
    }

  protected:
    ~ControlNode() override {
        // The rows were registered by hand in Row() and have no object whose end would remove
        // them, so they are deleted here with their list.
        for (const auto& [row, id] : rows_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

  private:
    // What the control's description reads now, as far as it is told.
    struct Reading {
        bool checked = false;
        std::string stateText;
        int value = 0;
        QString shown;
        int selected = -1;
    };

    WindowRecord* Record() const { return RecordStoodFor(widget()); }
    // Null for every role but List. The row methods build on this: for other controls childCount
    // is 0 and no row is ever made.
    WindowRecord* List() const {
        WindowRecord* record = Record();
        return record != nullptr && record->access.role == AccessRole::List ? record : nullptr;
    }
    QTextEdit* TextEdit() const {
        const WindowRecord* record = Record();
        return record != nullptr && record->access.role == AccessRole::Text
                   ? qobject_cast<QTextEdit*>(widget())
                   : nullptr;
    }
    // A control without a value callback reads as a default SliderValue, so the value methods need
    // no check of their own.
    SliderValue Value() const {
        const WindowRecord* record = Record();
        return record != nullptr && record->access.value ? record->access.value() : SliderValue{};
    }

    QString Shown() const {
        if (const QTextEdit* edit = TextEdit()) {
            // Replaces one character by one, so offsets into this text still agree with the
            // positions of the edit's cursor.
            return edit->toPlainText().replace(QChar::LineSeparator, QChar('\n'));
        }
        const WindowRecord* record = Record();
        if (record == nullptr || record->access.role != AccessRole::Label || !record->access.text) {
            return {};
        }
        // Spaces around the text are dropped, so a label that changes in its padding alone tells
        // nothing.
        return Utf8(record->access.text()).trimmed();
    }

    Reading Now() const {
        Reading reading;
        WindowRecord* record = Record();
        if (record == nullptr) {
            return reading;
        }
        const ControlAccess& access = record->access;
        reading.checked = access.checked && access.checked();
        // Labels and the text control are left out: their text is content, not state, and would
        // otherwise be told as a change of description.
        if (access.text && access.role != AccessRole::Label && access.role != AccessRole::Text) {
            reading.stateText = access.text();
        }
        reading.value = access.value ? access.value().value : 0;
        if (access.role == AccessRole::Label) {
            reading.shown = Shown();
        }
        reading.selected = access.role == AccessRole::List ? ListBox_GetCurSel(record) : -1;
        return reading;
    }

    // Makes a row's interface the first time it is asked for and gives the same one from then on,
    // so that clients see a stable identity. Registering hands the interface to Qt, and the id is
    // what is kept here.
    QAccessibleInterface* Row(int row) const {
        const auto found = rows_.find(row);
        if (found != rows_.end()) {
            return QAccessible::accessibleInterface(found->second);
        }
        auto* node = new RowNode(widget(), row);
        rows_.emplace(row, QAccessible::registerAccessibleInterface(node));
        return node;
    }

    // The row left and the row taken; the one taken also has the focus while the list has it.
    void TellSelection(int before, int after) const {
        // The row left may have been deleted since it was told, so it is checked against the
        // present count. The row taken was read from the list just now.
        if (before >= 0 && before < childCount()) {
            QAccessibleEvent event(Row(before), QAccessible::SelectionRemove);
            QAccessible::updateAccessibility(&event);
        }
        if (after >= 0) {
            QAccessibleEvent event(Row(after), QAccessible::Selection);
            QAccessible::updateAccessibility(&event);
            // A row's focus is told only while the list has the keyboard focus; otherwise a
            // selection made by the program would seem to pull the focus to the list.
            if (widget()->hasFocus()) {
                QAccessibleEvent focus(Row(after), QAccessible::Focus);
                QAccessible::updateAccessibility(&focus);
            }
        }
    }

    Reading told_;
    // Needed beside the time, since 0 is a possible tick count: until something has been told,
    // toldAtMs_ means nothing and the interval is not applied.
    bool hasTold_ = false;
    std::uint32_t toldAtMs_ = 0;
    // Mutable because const questions such as child() make rows on demand. Entries stay when the
    // list gets shorter and serve again when it grows.
    mutable std::unordered_map<int, QAccessible::Id> rows_;
};

// Null at any of these returns leaves the object to Qt's own interfaces, so widgets that stand for
// no record are described as usual.
QAccessibleInterface* ControlFactory(const QString&, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    const WindowRecord* record = RecordStoodFor(widget);
    if (record == nullptr) {
        return nullptr;
    }
    switch (record->windowClass) {
        case WindowClass::Popup:
            return new WindowNode(widget);
        case WindowClass::Tooltip:
            return nullptr;  // the toolkit's own label
        default:
            break;
    }
    // Made for undescribed controls too: a description may come later, and Qt keeps what it made.
    if (record->windowClass == WindowClass::RichEdit && record->widget == widget) {
        return nullptr;  // its text widget stands for it
    }
    return new ControlNode(widget);
}

struct PendingChange {
    // The control may be destroyed while its change waits, so IsLive has to be asked before this
    // pointer is followed.
    WindowRecord* control;
    AccessChange change;
};

std::vector<PendingChange>& PendingChanges() {
    static std::vector<PendingChange> pending;
    return pending;
}

}  // namespace

// Has to agree with ControlFactory, which makes no ControlNode for a rich text control's outer
// widget. Asking Qt about that one would give an interface that Tell cannot be called on.
QObject* platform_internal::AccessibleObjectOf(WindowRecord* control) {
    return control->windowClass == WindowClass::RichEdit ? RichEditTextWidget(control)
                                                         : control->widget;
}

void platform_internal::InstallAccessibleControls() {
    QAccessible::installFactory(ControlFactory);
}

void AnnounceAccessChange(WindowHandle control, AccessChange change) {
    // The order matters: the handle is read only after IsLive has accepted it, and with no
    // assistive technology listening nothing is queued at all.
    if (!QAccessible::isActive() || !IsLive(control) ||
        control->access.role == AccessRole::Ignored) {
        return;
    }
    std::vector<PendingChange>& pending = PendingChanges();
    for (const PendingChange& waiting : pending) {
        // One entry for each control and kind is enough, because Tell reads the state at the time
        // of telling. Ten steps of a slider between two rounds become one event with the last
        // value.
        if (waiting.control == control && waiting.change == change) {
            return;
        }
    }
    // The interface made now reads the state from before the change, which is then told.
    InterfaceOf(control);
    pending.push_back({control, change});
}

bool AccessibilityActive() {
    return QAccessible::isActive();
}

void platform_internal::TellAccessChanges() {
    std::vector<PendingChange>& pending = PendingChanges();
    if (pending.empty()) {
        return;
    }
    const std::uint32_t now = GetTickCount();
    std::vector<PendingChange> later;
    // The queue is emptied before the loop, as telling may run code that announces further
    // changes. Adding to the vector being walked could move its elements away under the loop.
    for (const PendingChange& waiting : std::exchange(pending, {})) {
        // Changes of a control that has gone, or left over after accessibility was switched off,
        // are dropped and not kept for later.
        if (!IsLive(waiting.control) || !QAccessible::isActive()) {
            continue;
        }
        // The cast gives null when there is no interface or one of another class, and the change
        // is then dropped.
        auto* node = dynamic_cast<ControlNode*>(InterfaceOf(waiting.control));
        if (node != nullptr && !node->Tell(waiting.change, now)) {
            later.push_back(waiting);
        }
    }
    // Changes held back by their interval go ahead of those announced during the loop, and both
    // wait for the next call.
    later.insert(later.end(), pending.begin(), pending.end());
    pending = std::move(later);
}
