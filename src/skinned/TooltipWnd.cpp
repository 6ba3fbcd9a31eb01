// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/TooltipWnd.h"

#include <QEvent>
#include <QHelpEvent>
#include <QObject>
#include <QRect>
#include <QToolTip>
#include <QWidget>
#include <map>
#include <utility>

namespace TooltipWndDetail {

// Turns a control's tooltip events into tips, picked from rectangles that one or more TTooltipWnd
// objects register. A window keeps no tools itself: they sit in the dispatcher's map, so edits go
// through BoundTools and have no effect while the window is unbound. On a tooltip event,
// eventFilter asks TipAt for the best tool, then shows or hides the QToolTip. Window and
// dispatcher point at each other; Unbind ends the link from the window's side, the dispatcher's
// destructor from the control's side. Unbinding discards the tools.
struct Tool {
    Platform::RECT rect;
    std::optional<std::string> text;
    // Breaks ties between equal rectangles: the later one wins.
    uint64_t order = 0;
};

// The tools of one tooltip window.
struct Tools {
    std::map<int, Tool> byId;
    bool shown = true;
};

// The tools of every tooltip window of one control. It is the control's
// child and filters the control's tooltip events; it retires when its last
// window goes. GUI thread only.
class Dispatcher : public QObject {
public:
    explicit Dispatcher(QWidget* control) : QObject(control) { control->installEventFilter(this); }

    // Windows may outlive the control that deletes this child. Clearing their back pointers makes
    // a later DestroyToolTip skip Unbind; a retired dispatcher has an empty map and touches no
    // window.
    ~Dispatcher() override {
        for (auto& [owner, tools] : fWindows) owner->fDispatcher = nullptr;
    }

    static Dispatcher* Of(QWidget* control, bool make) {
        for (QObject* child : control->children()) {
            auto* dispatcher = dynamic_cast<Dispatcher*>(child);
            // A retired dispatcher stays a child until its deferred deletion runs, so the search
            // passes it over; tools bound to it would be lost with it.
            if (dispatcher != nullptr && !dispatcher->fRetired) return dispatcher;
        }
        return make ? new Dispatcher(control) : nullptr;
    }

    void Bind(TTooltipWnd* owner) { fWindows[owner] = Tools{}; }

    void Unbind(TTooltipWnd* owner) {
        HideIfShowing(owner);
        fWindows.erase(owner);
        if (!fWindows.empty()) return;
        // Later, not now: a text callback may end the last window while this
        // dispatcher is filtering an event.
        fRetired = true;
        // Removed at once, because a new dispatcher may filter the same control before this one is
        // deleted, and both would answer the event.
        Control()->removeEventFilter(this);
        deleteLater();
    }

    Tools* Find(const TTooltipWnd* owner) {
        auto found = fWindows.find(const_cast<TTooltipWnd*>(owner));
        return found == fWindows.end() ? nullptr : &found->second;
    }

    uint64_t NextOrder() { return ++fOrder; }

    Platform::RECT WholeRect() const {
        const QWidget* control = Control();
        return {0, 0, control->width(), control->height()};
    }

    void HideIfShowing(const TTooltipWnd* owner) {
        // QToolTip holds one tip for the whole application, so a window takes it down just when
        // the tip is its own.
        if (fShowing != owner) return;
        fShowing = nullptr;
        if (QToolTip::isVisible()) QToolTip::hideText();
    }

    std::optional<TTooltipWnd::Tip> TipAt(Platform::POINT point) {
        std::optional<TTooltipWnd::Tip> best;
        const Tool* chosen = nullptr;
        int64_t bestArea = 0;
        for (const auto& [owner, tools] : fWindows) {
            if (!tools.shown) continue;
            for (const auto& [id, tool] : tools.byId) {
                // Tool 0 is measured at each query, so it follows a resized control; its stored
                // rectangle is ignored.
                const Platform::RECT rect = id == 0 ? WholeRect() : tool.rect;
                // The left and top edges belong to the tool, the right and bottom edges do not:
                // with left 10 and right 30, x from 10 to 29 hits, so tools side by side share no
                // point.
                if (point.x < rect.left || point.x >= rect.right || point.y < rect.top ||
                    point.y >= rect.bottom)
                    continue;
                const int64_t area = int64_t{rect.right - rect.left} * (rect.bottom - rect.top);
                // At (15, 5) a tool (0, 0, 100, 20) has area 2000 and a tool (10, 0, 30, 20) has
                // 400, so the second wins in either visiting order. With equal areas the lower
                // order is skipped.
                if (chosen != nullptr &&
                    (area > bestArea || (area == bestArea && tool.order < chosen->order)))
                    continue;
                best = TTooltipWnd::Tip{owner, id, rect, tool.text.value_or("")};
                chosen = &tool;
                bestArea = area;
            }
        }
        // Asked after the loops, for the winner alone. The callback may change the maps, so chosen
        // must not be used after it.
        if (chosen != nullptr && !chosen->text) {
            // A copy: the callback may end its own window.
            const TTooltipWnd::TTextCallback ask = best->owner->OnGetToolText;
            if (ask) best->text = ask(best->id);
        }
        return best;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent() || event->type() != QEvent::ToolTip) return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<TTooltipWnd::Tip> tip = TipAt({help->pos().x(), help->pos().y()});
        // Consumed either way, so the control's own tooltip never shows.
        if (!tip || tip->text.empty()) {
            fShowing = nullptr;
            QToolTip::hideText();
            return true;
        }
        const Platform::RECT& r = tip->rect;
        // The text callback may have ended the owner, so the pointer is looked up, not
        // dereferenced, before it is remembered.
        fShowing = Find(tip->owner) != nullptr ? tip->owner : nullptr;
        QToolTip::showText(help->globalPos(), QString::fromStdString(tip->text), Control(),
                           QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
        return true;
    }

private:
    QWidget* Control() const { return static_cast<QWidget*>(parent()); }

    std::map<TTooltipWnd*, Tools> fWindows;
    uint64_t fOrder = 0;
    const TTooltipWnd* fShowing = nullptr;
    bool fRetired = false;
};

}  // namespace TooltipWndDetail

using TooltipWndDetail::Dispatcher;
using TooltipWndDetail::Tool;
using TooltipWndDetail::Tools;

TTooltipWnd::TTooltipWnd() = default;

TTooltipWnd::TTooltipWnd(int32_t style, QWidget* parent) : fStyle(style), fParent(parent) {
    CreateToolTip();
}

TTooltipWnd::TTooltipWnd(int32_t style, QWidget* parent, const Platform::RECT& rect,
                         std::optional<std::string> text)
    : TTooltipWnd(style, parent) {
    AddTool(0, rect, std::move(text));
}

TTooltipWnd::~TTooltipWnd() {
    DestroyToolTip();
}

void TTooltipWnd::SetStyleToolTip(int32_t style) {
    if (style == fStyle) return;
    DestroyToolTip();
    fStyle = style;
    CreateToolTip();
}

QWidget* TTooltipWnd::Parent() const {
    return fParent.data();
}

void TTooltipWnd::SetParent(QWidget* parent) {
    if (parent == fParent.data()) return;
    DestroyToolTip();
    fParent = parent;
    CreateToolTip();
}

void TTooltipWnd::CreateToolTip() {
    if (fParent.isNull()) return;
    // This may retire the control's dispatcher if the window was its last one; Of then makes a
    // fresh one.
    DestroyToolTip();
    fDispatcher = Dispatcher::Of(fParent.data(), true);
    fDispatcher->Bind(this);
}

void TTooltipWnd::DestroyToolTip() {
    Dispatcher* dispatcher = std::exchange(fDispatcher, nullptr);
    if (dispatcher != nullptr) dispatcher->Unbind(this);
}

// The result points into the dispatcher's map and goes stale once the window is unbound, so each
// call fetches it anew.
Tools* TTooltipWnd::BoundTools() const {
    return fParent.isNull() || fDispatcher == nullptr ? nullptr : fDispatcher->Find(this);
}

bool TTooltipWnd::GetVisible() const {
    return BoundTools() != nullptr;
}

void TTooltipWnd::SetVisible(bool visible) {
    Tools* tools = BoundTools();
    if (tools == nullptr) return;
    tools->shown = visible;
    if (!visible) fDispatcher->HideIfShowing(this);
}

int TTooltipWnd::AddTool(int id, const Platform::RECT& rect, std::optional<std::string> text) {
    Tools* tools = BoundTools();
    if (tools == nullptr) return 0;
    // A replaced tool gets a new order too and wins ties as if just added; SetToolRect and
    // SetToolText leave the order as it is.
    tools->byId[id] = Tool{id == 0 ? Platform::RECT{} : rect, std::move(text), fDispatcher->NextOrder()};
    return 1;
}

void TTooltipWnd::DelTool(int id) {
    if (Tools* tools = BoundTools()) tools->byId.erase(id);
}

void TTooltipWnd::Clear() {
    if (Tools* tools = BoundTools()) tools->byId.clear();
}

void TTooltipWnd::SetToolRect(int id, const Platform::RECT& rect) {
    Tools* tools = BoundTools();
    if (tools == nullptr || id == 0) return;
    if (auto found = tools->byId.find(id); found != tools->byId.end()) found->second.rect = rect;
}

void TTooltipWnd::SetToolText(int id, std::optional<std::string> text) {
    Tools* tools = BoundTools();
    if (tools == nullptr) return;
    if (auto found = tools->byId.find(id); found != tools->byId.end()) found->second.text = std::move(text);
}

namespace {

// The rectangle and text of a tool, as reading and copying see them.
struct ToolSettings {
    Platform::RECT rect;
    std::optional<std::string> text;
};

constexpr Platform::RECT kAboveCount{-1, -1, -1, -1};

// Compares the id with the number of tools, not with the highest id: with tools 0, 4 and 9 the
// count is 3, so 4 and 9 are above it while 2 is merely missing. Without a window the count is 0.
bool AboveCount(const Tools* tools, int id) {
    const size_t count = tools == nullptr ? 0 : tools->byId.size();
    return id > 0 && static_cast<size_t>(id) > count;
}

std::optional<ToolSettings> SettingsOf(const Dispatcher* dispatcher, const Tools* tools, int id) {
    if (tools == nullptr) return std::nullopt;
    auto found = tools->byId.find(id);
    if (found == tools->byId.end()) return std::nullopt;
    return ToolSettings{id == 0 ? dispatcher->WholeRect() : found->second.rect, found->second.text};
}

// The tool must exist, as at() throws otherwise. Tool 0 takes the text alone, and the order stays
// with the id.
void Store(Tools& tools, int id, ToolSettings settings) {
    Tool& tool = tools.byId.at(id);
    if (id != 0) tool.rect = settings.rect;
    tool.text = std::move(settings.text);
}

}  // namespace

Platform::RECT TTooltipWnd::GetToolRect(int id) const {
    const Tools* tools = BoundTools();
    if (AboveCount(tools, id)) return kAboveCount;
    const std::optional<ToolSettings> settings = SettingsOf(fDispatcher, tools, id);
    return settings ? settings->rect : Platform::RECT{};
}

std::string TTooltipWnd::GetToolText(int id) const {
    const Tools* tools = BoundTools();
    if (AboveCount(tools, id)) return "";
    const std::optional<ToolSettings> settings = SettingsOf(fDispatcher, tools, id);
    return settings ? settings->text.value_or("") : "";
}

void TTooltipWnd::CopyTool(int to, int from) {
    Tools* tools = BoundTools();
    std::optional<ToolSettings> settings = SettingsOf(fDispatcher, tools, from);
    if (!settings || !tools->byId.contains(to)) return;
    // Copied from tool 0, the target gets the control's size of this moment: for a 200 by 50
    // control it becomes (0, 0, 200, 50) and does not follow later resizes.
    Store(*tools, to, std::move(*settings));
}

void TTooltipWnd::Swap(int a, int b) {
    Tools* tools = BoundTools();
    std::optional<ToolSettings> settingsA = SettingsOf(fDispatcher, tools, a);
    std::optional<ToolSettings> settingsB = SettingsOf(fDispatcher, tools, b);
    if (!settingsA || !settingsB) return;
    Store(*tools, b, std::move(*settingsA));
    Store(*tools, a, std::move(*settingsB));
}

std::optional<TTooltipWnd::Tip> TTooltipWnd::TipAt(QWidget* parent, Platform::POINT point) {
    // Passing false keeps a mere query from creating a dispatcher on a control that has none.
    Dispatcher* dispatcher = parent == nullptr ? nullptr : Dispatcher::Of(parent, false);
    return dispatcher == nullptr ? std::nullopt : dispatcher->TipAt(point);
}
