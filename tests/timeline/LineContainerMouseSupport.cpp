// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/LineContainerMouseSupport.h"

#include <gtest/gtest.h>

#include <utility>

#include "timeline/LineTestSupport.h"

namespace TestSupport {

namespace {

// A plain dash joins the two ends without spaces, so a clip from 100 to 160 logs as "100-160".
std::string Range(int64_t start, int64_t end) {
    return std::to_string(start) + "-" + std::to_string(end);
}

// The right button alone is marked. A left press logs as "MouseDown L0 40,50", and a middle press
// would read exactly the same.
std::string ButtonName(Qt::MouseButton button) {
    return button == Qt::RightButton ? "(right)" : "";
}

}  // namespace

std::string At(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

std::string Joined(const std::vector<std::string>& log) {
    std::string text;
    // The separator goes in front of an entry once there is text before it, so one entry stands
    // alone and an empty log gives an empty string.
    for (const std::string& entry : log) text += text.empty() ? entry : "; " + entry;
    return text;
}

// The reference is bound to an object held by test, so test has to stay declared before container
// in the struct.
MouseScene::MouseScene(const std::string& shape) : container(*test.container) {
    container.OnGetParentParametr = nullptr;
    // Write compares the sender of most events with this object. Without it those entries would
    // end in a "[from ...]" note and no longer match the expected logs.
    container.EventSender = &timeline;
    // Hooking comes before building, so an event raised while the rows are made would be logged
    // too, with "?" for a row that has no name yet.
    Hook();
    Build(container, shape);
    // Groups are named before lines, and clips follow as they are added. Selected lists names in
    // this order, so a selected line and its clip read "L0 a".
    for (int g = 0; g < container.GetGroupCount(); ++g)
        fNames.emplace_back(container.GetGroup(g), "G" + std::to_string(g));
    for (int n = 0; n < container.GetLineCount(); ++n)
        fNames.emplace_back(container.GetLine(n), "L" + std::to_string(n));
    // Lays the groups' buttons out, as the first paint does.
    container.RedrawContainer();
}

TORBSelection2* MouseScene::AddClip(int lineIndex, int64_t start, int64_t end, const std::string& name) {
    // The qualified name is needed: inside this member a bare AddClip would find the member
    // itself, not the helper of the namespace.
    TORBSelection2* clip = TestSupport::AddClip(*container.GetLine(lineIndex), start, end);
    fNames.emplace_back(clip, name);
    return clip;
}

// Items are recognised by address alone. Null gives "-", the container "c", the timeline object
// "tl", and an address nobody has named gives "?", which makes an unexpected item show up in a log
// comparison.
std::string MouseScene::Name(const void* item) const {
    if (item == nullptr) return "-";
    if (item == &container) return "c";
    if (item == &timeline) return "tl";
    for (const auto& [known, name] : fNames)
        if (known == item) return name;
    return "?";
}

std::string MouseScene::Selected() const {
    std::string names;
    // The names hold untyped pointers, so this cast relies on TORBDrawItem2 lying at the start of
    // every group, line and clip. It also reads each named item, so a named item must still exist
    // when this is called.
    for (const auto& [item, name] : fNames)
        if (static_cast<const TORBDrawItem2*>(item)->Selected()) names += names.empty() ? name : " " + name;
    return names;
}

std::string MouseScene::Order() const {
    std::string names;
    // This walks the container's own list, so it shows groups and lines mixed as they stand after
    // a drag, unlike Selected with its fixed naming order.
    for (const auto& row : container.Rows()) names += names.empty() ? Name(row.get()) : " " + Name(row.get());
    return names;
}

// Two clips would read "a 100-160, b 200-240", and a line without clips gives an empty string.
std::string MouseScene::ClipsOf(const TORBLine2* line) const {
    std::string clips;
    for (int i = 0; i < line->GetSelectionCount(); ++i) {
        const TORBSelection2* clip = line->GetSelection(i);
        if (!clips.empty()) clips += ", ";
        clips += Name(clip) + " " + Range(clip->StartPos(), clip->EndPos());
    }
    return clips;
}

// The container takes the button and modifiers first and the point last, the reverse of this
// helper. The check is an EXPECT, so a broken container is reported and the test still goes on to
// its own comparisons.
void MouseScene::Down(int x, int y, Qt::KeyboardModifiers shift, Qt::MouseButton button) {
    container.MouseDown(button, shift, x, y);
    EXPECT_TRUE(container.CheckConsistency());
}

void MouseScene::Move(int x, int y, Qt::KeyboardModifiers shift) {
    container.MouseMove(shift, x, y);
    EXPECT_TRUE(container.CheckConsistency());
}

void MouseScene::Up(int x, int y, Qt::KeyboardModifiers shift, Qt::MouseButton button) {
    container.MouseUp(button, shift, x, y);
    EXPECT_TRUE(container.CheckConsistency());
}

// The hover lets the container find a clip or edge under the point before the press. Clearing
// comes between the two, so the press entries stay, but whatever was logged before the hover is
// lost as well.
void MouseScene::Grab(int x, int y, Qt::KeyboardModifiers shift) {
    Move(x, y, shift);
    Log.clear();
    Down(x, y, shift);
}

std::vector<std::string> MouseScene::TakeLog() {
    // The exchange hands over the old entries and leaves an empty list, so two calls in a row give
    // the log and then nothing.
    return std::exchange(Log, {});
}

void MouseScene::Write(QObject* sender, const std::string& entry) {
    // Only the menu and the keys come from the container itself.
    const bool own = entry.starts_with("ContextPopup") || entry.starts_with("Key");
    QObject* expected = own ? static_cast<QObject*>(&container) : &timeline;
    // A wrong sender does not fail here. It changes the text, for example to "KeyDown 65 0 [from
    // tl]", and the caller's comparison of the log then fails.
    Log.push_back(sender == expected ? entry : entry + " [from " + Name(sender) + "]");
}

void MouseScene::Hook() {
    // Handlers that receive values by reference log them first and answer afterwards, so an entry
    // shows what the container proposed, not what the test replied. Enum values are logged as
    // plain numbers.
    TORBLineContainer2& c = container;
    c.OnMouseDown = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y,
                           TORBDrawItem2* item) {
        Write(s, "MouseDown" + ButtonName(b) + " " + Name(item) + " " + At(x, y));
    };
    c.OnMouseUp = [this](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers, int x, int y,
                         TORBDrawItem2* item) {
        Write(s, "MouseUp" + ButtonName(b) + " " + Name(item) + " " + At(x, y));
    };
    c.OnMouseMove = [this](QObject* s, Qt::KeyboardModifiers, int x, int y, TORBDrawItem2* item) {
        Write(s, "Hover " + Name(item) + " " + At(x, y));
    };
    c.OnTryChangeCursor = [this](QObject* s, TORBDrawItem2* item, TORBTLTryChangeCursor zone, bool& accept) {
        Write(s, "TryCursor " + Name(item) + " " + std::to_string(zone));
        accept = acceptCursor;
    };
    c.OnStartLineDrag = [this](QObject* s, TORBLine2* line, bool& accept) {
        Write(s, "StartLineDrag " + Name(line));
        accept = acceptStart;
    };
    // The numbers follow the line and group as line index, index in the group and global index.
    // "MoveLineDrag L3 - 2 -1 2" is L3 proposed at line index 2 outside any group.
    c.OnMoveLineDrag = [this](QObject* s, TORBLine2* line, TORBLineGroup2* group, int lineIndex, int inGroup,
                              int global, bool& accept) {
        Write(s, "MoveLineDrag " + Name(line) + " " + Name(group) + " " + std::to_string(lineIndex) + " " +
                     std::to_string(inGroup) + " " + std::to_string(global));
        accept = acceptRowPlace;
    };
    // The group and index are those of the old place, so a test can compare them with where the
    // line is now.
    c.OnEndLineDrag = [this](QObject* s, TORBLine2* line, TORBLineGroup2* oldGroup, int oldIndex) {
        Write(s, "EndLineDrag " + Name(line) + " " + Name(oldGroup) + " " + std::to_string(oldIndex));
    };
    c.OnStartGroupDrag = [this](QObject* s, TORBLineGroup2* group, bool& accept) {
        Write(s, "StartGroupDrag " + Name(group));
        accept = acceptStart;
    };
    c.OnMoveGroupDrag = [this](QObject* s, TORBLineGroup2* group, int groupIndex, int global, bool& accept) {
        Write(s, "MoveGroupDrag " + Name(group) + " " + std::to_string(groupIndex) + " " +
                     std::to_string(global));
        accept = acceptRowPlace;
    };
    c.OnEndGroupDrag = [this](QObject* s, TORBLineGroup2* group, int oldIndex, int oldGlobal) {
        Write(s, "EndGroupDrag " + Name(group) + " " + std::to_string(oldIndex) + " " +
                     std::to_string(oldGlobal));
    };
    c.OnStartSelDrag = [this](QObject* s, TORBLine2* line, TORBSelection2* selection, bool& accept) {
        Write(s, "StartSelDrag " + Name(line) + " " + Name(selection));
        accept = acceptStart;
    };
    c.OnMoveSelDrag = [this](QObject* s, TORBSelection2* selection, TORBLine2* line, int64_t& start,
                             int64_t& end, bool& accept) {
        Write(s, "MoveSelDrag " + Name(selection) + " " + Name(line) + " " + Range(start, end));
        // Without an answer function the range and accept keep the values the container passed in,
        // unlike the handlers that copy an accept field.
        if (answerMoveSel) answerMoveSel(start, end, accept);
    };
    c.OnEndSelDrag = [this](QObject* s, TORBLine2* line, TORBSelection2* selection, TORBLine2* oldLine) {
        Write(s, "EndSelDrag " + Name(line) + " " + Name(selection) + " " + Name(oldLine));
    };
    c.OnMoveItem = [this](QObject* s, TORBTLItemMoveType type, TORBDrawItem2* item, TORBDrawItem2* subItem) {
        Write(s, "MoveItem " + std::to_string(type) + " " + Name(item) + " " + Name(subItem));
    };
    c.OnLineResizeing = [this](QObject* s, TORBBaseLine2* row, int32_t& height) {
        Write(s, "Resizing " + Name(row) + " " + std::to_string(height));
        if (answerResizing) answerResizing(height);
    };
    c.OnLineResize = [this](QObject* s, TORBBaseLine2* row, int32_t height) {
        Write(s, "Resize " + Name(row) + " " + std::to_string(height));
    };
    c.OnGroupExpand = [this](QObject* s, TORBLineGroup2* group, bool expanded) {
        // The flag prints as a number, so closing the first group logs "GroupExpand G0 0".
        Write(s, "GroupExpand " + Name(group) + " " + std::to_string(expanded));
    };
    c.OnDblClick = [this](QObject* s, TORBDrawItem2* item, int param) {
        Write(s, "DblClick " + Name(item) + " " + std::to_string(param));
    };
    // The line and the last two numbers are left unnamed and out of the entry, so a test cannot
    // see changes in them through the log.
    c.OnSelectionChange = [this](QObject* s, TORBTLSelChanging kind, TORBLine2*, TORBSelection2* selection,
                                 int64_t start, int64_t end, int64_t, int64_t) {
        Write(s, "SelectionChange " + std::to_string(kind) + " " + Name(selection) + " " + Range(start, end));
    };
    c.OnSelectionChangeing = [this](QObject* s, TORBTLSelChanging kind, TORBLine2*, TORBSelection2* selection,
                                    int64_t& start, int64_t& end, int64_t&, int64_t&) {
        Write(s,
              "SelectionChangeing " + std::to_string(kind) + " " + Name(selection) + " " + Range(start, end));
    };
    c.OnContextPopup = [this](QObject* s, Platform::POINT& point) {
        Write(s, "ContextPopup " + At(point.x, point.y));
    };
    // The last number is accept as it came in, before acceptDragOver replaces it. A refused drag
    // can therefore still log a 1.
    c.OnDragOver = [this](QObject* s, QObject* source, int x, int y, TDragState state, bool& accept) {
        Write(s, "DragOver " + Name(source) + " " + At(x, y) + " " + std::to_string(state) + " " +
                     std::to_string(accept));
        accept = acceptDragOver;
    };
    c.OnDragDrop = [this](QObject* s, QObject* source, int x, int y) {
        Write(s, "DragDrop " + Name(source) + " " + At(x, y));
    };
    c.OnEndDrag = [this](QObject* s, QObject* target, int x, int y) {
        Write(s, "EndDrag " + Name(target) + " " + At(x, y));
    };
    // The key comes by reference and is left as it is, so the handler does not swallow or change
    // it.
    c.OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) {
        Write(s, "KeyDown " + std::to_string(key) + " " + std::to_string(shift.toInt()));
    };
    c.OnKeyUp = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) {
        Write(s, "KeyUp " + std::to_string(key) + " " + std::to_string(shift.toInt()));
    };
    // The character is logged as its code number, so a capital A gives "KeyPress 65".
    c.OnKeyPress = [this](QObject* s, char32_t& key) { Write(s, "KeyPress " + std::to_string(key)); };
}

}  // namespace TestSupport
