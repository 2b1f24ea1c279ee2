// What assistive technology is offered of our windows and controls, read through Qt's own
// accessibility interfaces as its bridge reads them (no bus needed).

#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "platform/control_access.h"
#include "platform/list_box.h"
#include "platform/rich_edit.h"
#include "platform/window_record.h"
#include "tests/platform/window_fixture.h"

namespace {

// Qt caches one interface per object and owns it, so the tests may compare these pointers for
// identity and must not delete them.
QAccessibleInterface* Node(WindowHandle control) {
    return QAccessible::queryAccessibleInterface(platform_internal::AccessibleObjectOf(control));
}

// A null node gives a name no control here has, so a missing child shows up as a readable mismatch
// instead of a crash.
std::string NameOf(QAccessibleInterface* node) {
    return node != nullptr ? node->text(QAccessible::Name).toStdString() : "(none)";
}

// Fills in only what every role needs; callbacks such as text, checked, value and rowNote are
// added by the test before the description is handed to SetControlAccess.
ControlAccess Described(AccessRole role, std::string name, int order) {
    ControlAccess access;
    access.role = role;
    access.name = std::move(name);
    access.order = order;
    return access;
}

// One action message, unpacked. The defaulted comparison lets a whole vector of them be checked at
// once, which covers order and missing or extra entries too.
struct Posted {
    int control;
    AccessAction action;
    long long value;
    friend bool operator==(const Posted&, const Posted&) = default;
};

// Adds to the window fixture a way to read back what assistive technology asked for, since such
// requests arrive as queued messages and not as direct calls.
class AccessibleControlsTest : public WindowTest {
  protected:
    // The actions waiting in the queue, in order.
    static std::vector<Posted> ActionsPosted() {
        // Taking the messages empties the queue, and those of other kinds are dropped on the way,
        // so a test calls this once after all its actions.
        std::vector<Posted> out;
        for (const Message& m : TakeAll()) {
            if (m.message == WM_ACCESSACTION) {
                // The low word of wParam is the control's id, the high word the action, and lParam
                // the value, which is 0 for a press.
                out.push_back({LoWord(m.wParam), static_cast<AccessAction>(HiWord(m.wParam)),
                               static_cast<long long>(m.lParam)});
            }
        }
        return out;
    }
};

// The accessible tree is flatter than the window tree: a described control inside a container
// counts as a child of the top window, and children are sorted by their stated order, not by
// creation or nesting.
TEST_F(AccessibleControlsTest, AWindowOffersItsDescribedControlsInOrderThroughItsContainers) {
    WindowHandle window = Popup(1, 100, 100, 200, 100);
    SetWindowText(window, "Player");
    WindowHandle play = Picture(window, 10, 0, 0, 20, 20);
    WindowHandle panel = CreateWindowEx(0, WindowClass::Container, "", WS_CHILD | WS_VISIBLE, 30, 0,
                                        100, 60, window, 11);
    WindowHandle list = CreateWindowEx(0, WindowClass::ListBox, "", WS_CHILD | WS_VISIBLE, 0, 0,
                                       100, 60, panel, 12);
    WindowHandle later = Picture(window, 13, 0, 30, 20, 20);
    WindowHandle volume = Picture(window, 14, 0, 60, 20, 20);
    // The orders run against the order of creation, so a list that simply followed creation would
    // fail: Volume (0) was made last and must come first.
    SetControlAccess(play, Described(AccessRole::PushButton, "Play", 2));
    SetControlAccess(list, Described(AccessRole::List, "Songs", 1));
    SetControlAccess(volume, Described(AccessRole::Slider, "Volume", 0));

    QAccessibleInterface* top = Node(window);
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->role(), QAccessible::Window);
    EXPECT_EQ(NameOf(top), "Player");
    // The container and the undescribed picture are left out.
    ASSERT_EQ(top->childCount(), 3);
    const char* order[] = {"Volume", "Songs", "Play"};
    for (int i = 0; i < 3; ++i) {
        QAccessibleInterface* child = top->child(i);
        // The name is compared before the null check; NameOf accepts null, so a missing child is
        // reported by its expected name first.
        EXPECT_EQ(NameOf(child), order[i]);
        ASSERT_NE(child, nullptr);
        // Parent and index must agree with child(i). A screen reader walks the tree both ways, and
        // the list's real parent window is the panel, not the top window.
        EXPECT_EQ(child->parent(), top) << order[i];
        EXPECT_EQ(top->indexOfChild(child), i) << order[i];
    }
    // Qt keeps the interface it made for a control not described yet; a description given
    // later shows through it.
    QAccessibleInterface* undescribed = Node(later);
    // An interface can be had for an undescribed control, but its window does not count it among
    // its children.
    EXPECT_EQ(top->indexOfChild(undescribed), -1);
    SetControlAccess(later, Described(AccessRole::Label, "Clock", 3));
    // The same pointer must come back, because a client may hold it from before the description
    // was set; the role and the child count have to change through it.
    EXPECT_EQ(Node(later), undescribed);
    EXPECT_EQ(undescribed->role(), QAccessible::StaticText);
    EXPECT_EQ(top->childCount(), 4);
    EXPECT_EQ(top->indexOfChild(undescribed), 3);
}

// Runs each role through the same checks. What the text callback returns goes to a different place
// by role: a button's becomes its description, while a label's becomes its name and the given name
// moves to the description.
TEST_F(AccessibleControlsTest, EachRoleIsOfferedWithItsNameStateAndDescription) {
    WindowHandle window = Popup(1, 100, 100, 200, 100);
    // The callbacks below capture these three by reference, so changing one changes what the node
    // reports without another SetControlAccess.
    bool on = false;
    std::string shown = " 0:07.5";
    std::string state = "Paused";
    const struct {
        AccessRole role;
        QAccessible::Role offered;
        const char* name;
        const char* description;
    } cases[] = {
        {AccessRole::PushButton, QAccessible::PushButton, "Play/Pause", "Paused"},
        {AccessRole::CheckButton, QAccessible::CheckBox, "Mute", ""},
        {AccessRole::Slider, QAccessible::Slider, "Volume", ""},
        {AccessRole::Label, QAccessible::StaticText, "0:07.5", "Time"},  // what it shows
        {AccessRole::Link, QAccessible::Link, "Home page", ""},
        {AccessRole::List, QAccessible::List, "Songs", ""},
    };
    int id = 10;
    for (const auto& c : cases) {
        WindowHandle control = Picture(window, id++, 0, 0, 10, 10);
        // For a label the table's name is the text shown, so the description is given "Time"
        // instead. The leading space of " 0:07.5" is cut, which makes the offered name "0:07.5".
        ControlAccess access = Described(c.role, c.role == AccessRole::Label ? "Time" : c.name, 0);
        if (c.role == AccessRole::PushButton) {
            access.text = [&] { return state; };
        } else if (c.role == AccessRole::CheckButton) {
            access.checked = [&] { return on; };
        } else if (c.role == AccessRole::Label) {
            access.text = [&] { return shown; };
        }
        SetControlAccess(control, std::move(access));
        QAccessibleInterface* node = Node(control);
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(node->role(), c.offered) << c.name;
        EXPECT_EQ(NameOf(node), c.name);
        EXPECT_EQ(node->text(QAccessible::Description).toStdString(), c.description) << c.name;
        // A label only shows something, so it takes no focus; the other five roles do.
        EXPECT_EQ(node->state().focusable, c.role != AccessRole::Label) << c.name;
        if (c.role == AccessRole::CheckButton) {
            EXPECT_TRUE(node->state().checkable);
            EXPECT_FALSE(node->state().checked);
            // Flipping the variable alone must change the state, which proves that the callback is
            // asked at each query and its first answer is not kept.
            on = true;
            EXPECT_TRUE(node->state().checked);
        }
        if (c.role == AccessRole::Label) {
            ASSERT_NE(node->textInterface(), nullptr);
            // The new text has to appear both in the text interface and in the name. An end offset
            // of -1 reads up to the end of the text.
            shown = "12:01.0";
            EXPECT_EQ(node->textInterface()->text(0, -1).toStdString(), "12:01.0");
            EXPECT_EQ(NameOf(node), "12:01.0");
        }
        // Clients take the presence of a value interface as a sign that the control can be
        // adjusted, so only the slider may have one.
        EXPECT_EQ(node->valueInterface() != nullptr, c.role == AccessRole::Slider) << c.name;
    }
}

// Requests made through Qt's interfaces are posted as messages for the window to handle. A toggle
// arrives as a plain Press, so the program has one path for both kinds of button.
TEST_F(AccessibleControlsTest, APressAndASetValueComeBackAsActionsOfTheControl) {
    WindowHandle window = Popup(1, 100, 100, 200, 100);
    WindowHandle button = Picture(window, 20, 0, 0, 10, 10);
    WindowHandle toggle = Picture(window, 21, 0, 20, 10, 10);
    WindowHandle label = Picture(window, 22, 0, 40, 10, 10);
    WindowHandle fader = Picture(window, 23, 20, 0, 80, 8);
    SetControlAccess(button, Described(AccessRole::PushButton, "Next", 0));
    SetControlAccess(toggle, Described(AccessRole::CheckButton, "Loop", 1));
    SetControlAccess(label, Described(AccessRole::Label, "Title", 2));
    ControlAccess volume = Described(AccessRole::Slider, "Volume", 3);
    // The fields are the current value, the lowest, the highest and the step, as the checks on the
    // value interface below read them back.
    volume.value = [] { return SliderValue{70, 0, 100, 5}; };
    SetControlAccess(fader, std::move(volume));
    // Disabled, as the list's faders are: only the mouse passes through it to the window.
    EnableWindow(fader, false);
    // Clears what building the window queued, so that only the requests made below are left to
    // read.
    TakeAll();

    Node(button)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    Node(toggle)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    // A label is not pressed.
    EXPECT_FALSE(Node(label)->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    // Done although the label does not list the action: the expected list has no entry for control
    // 22, so the call must post nothing.
    Node(label)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The window is disabled only for mouse input; reporting that here would tell a screen reader
    // that the volume cannot be changed.
    EXPECT_FALSE(Node(fader)->state().disabled);
    QAccessibleValueInterface* value = Node(fader)->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 70);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 100);
    EXPECT_EQ(value->minimumStepSize().toInt(), 5);
    // Rounded to the nearest and kept in the range; not a number sets nothing.
    for (const double wanted : {57.6, 250.0, -3.0, std::numeric_limits<double>::quiet_NaN()}) {
        value->setCurrentValue(wanted);
    }
    // Four values were set but three messages are expected: 57.6 rounds to 58, 250 is held to 100,
    // -3 to 0, and the NaN posts nothing.
    const std::vector<Posted> expected = {{20, AccessAction::Press, 0},
                                          {21, AccessAction::Press, 0},
                                          {23, AccessAction::SetValue, 58},
                                          {23, AccessAction::SetValue, 100},
                                          {23, AccessAction::SetValue, 0}};
    EXPECT_EQ(ActionsPosted(), expected);
}

// Rows have no window of their own, so the list has to make an interface for each and keep name,
// selection, place and lifetime in step with its contents.
TEST_F(AccessibleControlsTest, AListsRowsAreItsItemsNamedWithTheirNoteAndSelected) {
    WindowHandle window = Popup(1, 100, 100, 200, 100);
    WindowHandle list = CreateWindowEx(0, WindowClass::ListBox, "", WS_CHILD | WS_VISIBLE, 0, 0,
                                       150, 60, window, 30);
    // Sets the pitch the rectangles are checked against. Three rows take 39 of the list's 60
    // pixels, so all of them are in view without scrolling.
    ListBox_SetItemHeight(list, 13);
    for (const char* row : {"1 Theme [0:23]", "2 Walk [0:25]", "3 March [0:23]"}) {
        ListBox_AddString(list, row);
    }
    ControlAccess access = Described(AccessRole::List, "Playlist", 0);
    // A note that isn't empty is joined to the row's text with a comma and a space; an empty one
    // adds nothing, not even the comma.
    access.rowNote = [](int row) { return row == 1 ? std::string("playing") : std::string(); };
    SetControlAccess(list, std::move(access));
    ListBox_SetCurSel(list, 2);

    QAccessibleInterface* node = Node(list);
    ASSERT_EQ(node->childCount(), 3);
    const char* names[] = {"1 Theme [0:23]", "2 Walk [0:25], playing", "3 March [0:23]"};
    for (int row = 0; row < 3; ++row) {
        QAccessibleInterface* item = node->child(row);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(NameOf(item), names[row]);
        EXPECT_EQ(item->state().selected, row == 2) << row;
        EXPECT_EQ(item->parent(), node);
        EXPECT_EQ(node->indexOfChild(item), row);
        EXPECT_EQ(node->child(row), item) << "one interface per row";
        // Each row in its own place, one pitch below the one before.
        EXPECT_EQ(item->rect().top() - node->child(0)->rect().top(), 13 * row);
        // The centre of the row's own rectangle must lead back to the same interface, so rect and
        // childAt have to use the same coordinates.
        EXPECT_EQ(node->childAt(item->rect().center().x(), item->rect().center().y()), item);
    }
    // Kept across the deletion on purpose: a client may still hold the interface of a row that is
    // gone. It must then answer as invalid and have no index, not stand for another row.
    QAccessibleInterface* last = node->child(2);
    ListBox_DeleteString(list, 2);
    EXPECT_EQ(node->childCount(), 2);
    EXPECT_FALSE(last->isValid());
    EXPECT_EQ(node->indexOfChild(last), -1);
}

// Stream callback that hands out the string behind the cookie in pieces of at most size bytes.
// Each piece is erased once copied, so the next call goes on where this one ended, and an empty
// string gives a count of 0, the end of the data. The return value 0 means no error.
unsigned ReadAll(std::uintptr_t cookie, unsigned char* buffer, long size, long* done) {
    auto* text = reinterpret_cast<std::string*>(cookie);
    const std::size_t count = std::min<std::size_t>(text->size(), static_cast<std::size_t>(size));
    std::memcpy(buffer, text->data(), count);
    text->erase(0, count);
    *done = static_cast<long>(count);
    return 0;
}

// The rich edit is made of an outer widget and a text widget inside it. The tree has to offer the
// inner one, as focus goes there and a screen reader follows the focus.
TEST_F(AccessibleControlsTest, TheRichTextIsReadThroughTheWidgetThatTakesItsFocus) {
    WindowHandle window = Popup(1, 100, 100, 200, 200);
    WindowHandle panel = CreateWindowEx(0, WindowClass::Container, "", WS_CHILD | WS_VISIBLE, 20, 7,
                                        139, 151, window, 40);
    WindowHandle edit = CreateWindowEx(0, WindowClass::RichEdit, "",
                                       WS_CHILD | WS_VISIBLE | ES_READONLY | ES_MULTILINE, 0, 0,
                                       139, 151, panel, 41);
    std::string text = "Zolva Player\nMultiple audio format player";
    EditStream stream;
    // The callback changes this string through the pointer, so it must live until the stream has
    // been read. It is used up by then, which is why the text is later compared with a literal.
    stream.cookie = reinterpret_cast<std::uintptr_t>(&text);
    stream.callback = ReadAll;
    RichEdit_StreamIn(edit, SF_TEXT, stream);
    SetControlAccess(edit, Described(AccessRole::Text, "Information", 0));

    QAccessibleInterface* top = Node(window);
    ASSERT_EQ(top->childCount(), 1);
    QAccessibleInterface* node = top->child(0);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->object(), edit->widget);  // the text widget inside it
    EXPECT_EQ(node->role(), QAccessible::EditableText);
    EXPECT_EQ(NameOf(node), "Information");
    EXPECT_TRUE(node->state().readOnly);
    // The panel between the two has no description, so the parent is the top window here as well.
    EXPECT_EQ(node->parent(), top);
    ASSERT_NE(node->textInterface(), nullptr);
    EXPECT_EQ(node->textInterface()->text(0, node->textInterface()->characterCount()),
              QString("Zolva Player\nMultiple audio format player"));
    // The focus the control takes goes to the widget the window offers.
    EXPECT_EQ(edit->widget->focusProxy(), node->object());
}

}  // namespace
