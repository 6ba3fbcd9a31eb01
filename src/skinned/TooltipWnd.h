// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/Types.h"

class QWidget;

namespace TooltipWndDetail {
class Dispatcher;
struct Tools;
}  // namespace TooltipWndDetail

// The hints of one control: rectangles of it (tools, by id) that show a text
// while the mouse rests on them. Timeline items and the marker list each own
// one over their control; all tooltip windows of a control share one
// dispatcher, a child of the control, which keeps their tools and picks the
// tip. The control is not owned: once it is gone, every call does nothing.
// GUI thread only.
class TTooltipWnd {
public:
    // Asked for the text of a tool added without one, each time its tip is
    // about to show.
    using TTextCallback = std::function<std::string(int id)>;

    // What the control shows for a point: the tool the dispatcher picks (in
    // the control's coordinates) and its text; an empty text shows nothing.
    struct Tip {
        const TTooltipWnd* owner = nullptr;
        int id = 0;
        Platform::RECT rect;
        std::string text;
    };

    TTooltipWnd();
    // style 0 is a classic tip, any other a balloon; the style is only kept.
    TTooltipWnd(int32_t style, QWidget* parent);
    // Then tool 0, the whole control, with text.
    TTooltipWnd(int32_t style, QWidget* parent, const Platform::RECT& rect, std::optional<std::string> text);
    ~TTooltipWnd();
    TTooltipWnd(const TTooltipWnd&) = delete;
    TTooltipWnd& operator=(const TTooltipWnd&) = delete;

    int32_t StyleToolTip() const { return fStyle; }
    // A change re-creates the window, without its tools.
    void SetStyleToolTip(int32_t style);
    // Null once the control is gone.
    QWidget* Parent() const;
    // Another control re-creates the window there, without the tools; null
    // leaves it without a window.
    void SetParent(QWidget* parent);

    // Binds to the control's dispatcher with no tools; nothing without a
    // control.
    void CreateToolTip();
    void DestroyToolTip();
    // True while the window exists, shown or not.
    bool GetVisible() const;
    // A hidden window keeps its tools and shows nothing.
    void SetVisible(bool visible);

    // Adds the tool, or replaces the one with that id; rect is in the
    // control's coordinates, and tool 0 is the whole control. Without text the
    // callback gives it. 1, or 0 without a control or window.
    int AddTool(int id, const Platform::RECT& rect = {}, std::optional<std::string> text = std::nullopt);
    void DelTool(int id);
    // Removes every tool.
    void Clear();
    // Not for tool 0, which follows the control.
    void SetToolRect(int id, const Platform::RECT& rect);
    void SetToolText(int id, std::optional<std::string> text);
    // (-1, -1, -1, -1) for an id above the tool count; (0, 0, 0, 0) for
    // another missing tool.
    Platform::RECT GetToolRect(int id) const;
    // The text as set: "" above the tool count, for a missing tool, or for one
    // whose text the callback gives.
    std::string GetToolText(int id) const;
    // Tool to takes from's rectangle and text; nothing unless both exist.
    void CopyTool(int to, int from);
    // The two tools trade rectangles and texts; nothing unless both exist.
    void Swap(int a, int b);

    TTextCallback OnGetToolText;

    // What parent would show for point (in its coordinates): the smallest
    // tool under it among the shown windows, the latest added on a tie; none
    // when no tool is there. Asks the callback for a tool without text.
    static std::optional<Tip> TipAt(QWidget* parent, Platform::POINT point);

private:
    friend class TooltipWndDetail::Dispatcher;

    TooltipWndDetail::Tools* BoundTools() const;

    int32_t fStyle = 0;
    QPointer<QWidget> fParent;
    // Cleared by the dispatcher when the control deletes it.
    TooltipWndDetail::Dispatcher* fDispatcher = nullptr;
};
