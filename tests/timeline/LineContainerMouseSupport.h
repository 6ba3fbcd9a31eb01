// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QObject>
#include <Qt>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "timeline/LineContainerTestSupport.h"

namespace TestSupport {

// A container without a timeline, so that positions are pixels, sitting at
// (0, 0) so that the points its events report are its own. Its rows come
// from a shape (Build), rows and clips go by short names ("G0" a group by
// group index, "L1" a line by line index, clips by the name they were added
// with), and every event of its input is written to Log. Handlers answer as
// the fields below say.
struct MouseScene {
    explicit MouseScene(const std::string& shape);

    // A clip over positions start to end on the line with that line index.
    TORBSelection2* AddClip(int lineIndex, int64_t start, int64_t end, const std::string& name);
    std::string Name(const void* item) const;
    // The names of the selected rows and clips, in naming order.
    std::string Selected() const;
    // The rows' names in list order.
    std::string Order() const;
    // The clips of a line as "name start-end", in list order.
    std::string ClipsOf(const TORBLine2* line) const;

    // The mouse, each step followed by a consistency check.
    void Down(int x, int y, Qt::KeyboardModifiers shift = {}, Qt::MouseButton button = Qt::LeftButton);
    void Move(int x, int y, Qt::KeyboardModifiers shift = {});
    void Up(int x, int y, Qt::KeyboardModifiers shift = {}, Qt::MouseButton button = Qt::LeftButton);
    // A hover to (x, y) and a press there, as a real click arrives; the
    // hover's own entries are left out of the log.
    void Grab(int x, int y, Qt::KeyboardModifiers shift = {});
    // The log so far, emptied.
    std::vector<std::string> TakeLog();

    QObject timeline;
    TestContainer test;
    TORBLineContainer2& container;
    std::vector<std::string> Log;

    bool acceptCursor = true;
    bool acceptStart = true;
    bool acceptDragOver = true;
    bool acceptRowPlace = true;
    // Called by OnMoveSelDrag after it logged; may change the place or refuse.
    std::function<void(int64_t& start, int64_t& end, bool& accept)> answerMoveSel;
    // Called by OnLineResizeing after it logged; may change the height.
    std::function<void(int32_t& height)> answerResizing;

private:
    void Hook();
    void Write(QObject* sender, const std::string& entry);
    std::vector<std::pair<const void*, std::string>> fNames;
};

// "x,y".
std::string At(int x, int y);
// Log entries joined by "; ", for tables of cases.
std::string Joined(const std::vector<std::string>& log);

}  // namespace TestSupport
