// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <string>
#include <vector>

#include "timeline/DrawItem.h"
#include "timeline/TimelineXml.h"

namespace TimelineTest {

// The smallest concrete item: it draws its body with the default fill and
// its own part of the XML is just the common "ORBRect". Everything the base
// calls back, and every hook the owner would serve, is written to Log.
class TestDrawItem : public TORBDrawItem2 {
public:
    TestDrawItem() : TORBDrawItem2(ikSelection, "TestItem", "ORBSelection") {
        OnRedrawItem = [this](TORBDrawItem2* item) { Note(item, "redraw"); };
        OnItemSelect = [this](QObject* sender, TORBDrawItem2* item) {
            Note(item, sender == nullptr ? "select" : "select with a sender");
        };
    }

    void GetSkinData() override {
        Log.push_back("skin");
        TORBDrawItem2::GetSkinData();
    }
    void DrawSkinImageRect(QImage* /*image*/, const Platform::RECT& /*rect*/) override {}
    void SetToolRect() override {
        Log.push_back("tool rect");
        if (Tooltip() != nullptr) Tooltip()->SetToolRect(1, DrawRect());
    }
    int HitTest(Platform::POINT /*point*/, TORBDrawItem2* /*item*/) override { return 0; }
    void Zoom() override {}
    int MouseDown(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*modifiers*/, int /*x*/,
                  int /*y*/) override {
        return 0;
    }
    int MouseUp(Qt::MouseButton /*button*/, Qt::KeyboardModifiers /*modifiers*/, int /*x*/,
                int /*y*/) override {
        return 0;
    }
    int MouseMove(Qt::KeyboardModifiers /*modifiers*/, int /*x*/, int /*y*/,
                  const TORBTLTryChangeCursorEvent& /*tryChangeCursor*/) override {
        return 0;
    }
    Platform::RECT GetItemRect(bool /*flag*/) override { return DrawRect(); }
    Platform::RECT GetRectForPaint() override { return DrawRect(); }
    void DrawItem(QImage* image) override {
        Log.push_back("body");
        DrawItemRect(image, GetRectForPaint(), GetBackColor(), GetEndBackColor(), 0);
    }
    void DrawInternalArea(QImage* /*image*/, const Platform::RECT& /*rect*/) override {
        Log.push_back("inner");
    }
    void DrawTransparent(QImage* /*image*/, int mode) override {
        Log.push_back("overlay " + std::to_string(mode));
    }

    void GetXMLString(Dom::Node node, int flags, bool full) const override {
        Log.push_back("write " + std::to_string(flags));
        TORBDrawItem2::GetXMLString(node.AppendElement("ORBRect"), flags, full);
    }
    void SetXMLString(const Dom::Node& node, int flags) override {
        Log.push_back("read " + std::to_string(flags));
        const Dom::Node part = node.FirstChildElement("ORBRect");
        if (!part.IsNull()) TORBDrawItem2::SetXMLString(part, flags);
    }

    mutable std::vector<std::string> Log;

private:
    void Note(TORBDrawItem2* item, const std::string& what) {
        Log.push_back(item == this ? what : what + " of another");
    }
};

}  // namespace TimelineTest
