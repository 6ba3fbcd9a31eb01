// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <iterator>
#include <span>
#include <string>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QMenu>
#include <QToolButton>

#include "app/MainForm.h"

namespace {

using Handler = void (TFrmMain::*)();

// One entry of a menu or tool panel: its object name, caption and handler;
// a tool with a picture shows it instead of the caption, which becomes its hint.
struct CommandItem {
    const char* name;
    const char* caption;
    // Handlers take no arguments; Qt drops the checked flag that triggered and clicked carry.
    Handler handler;
    // Stays null unless an entry names a picture. Only CreateObjectTools reads it, so a picture on
    // a menu entry would have no effect.
    const char* picture = nullptr;
};

// The order matters: CreateObjectMenus pairs these entries by index with two lists of object
// names. The names here are stems that get a prefix in the Page menu.
constexpr CommandItem kOrderItems[] = {
    {"BringToFront", "Bring to Foreground", &TFrmMain::BringToFrontClick},
    {"SendForward", "Send Forward", &TFrmMain::SendForwardClick},
    {"SendBackward", "Send Backward", &TFrmMain::SendBackwardClick},
    {"SendToBack", "Move to Background", &TFrmMain::SendToBackClick},
};

// The names are stems as well. AlignLeft becomes MiEdAlignLeft in the Edit menu and MiAlignLeft in
// the pop-up, which keeps the object names distinct.
constexpr CommandItem kAlignItems[] = {
    {"AlignLeft", "Align Left", &TFrmMain::AlignLeftClick},
    {"AlignTop", "Align Top", &TFrmMain::AlignTopClick},
    {"AlignRight", "Align Right", &TFrmMain::AlignRightClick},
    {"AlignBottom", "Align Bottom", &TFrmMain::AlignBottomClick},
    {"AlignVCenter", "Align by Vertical Center", &TFrmMain::AlignVCenterClick},
    {"AlignHCenter", "Align by Horizontal Center", &TFrmMain::AlignHCenterClick},
};

// These names are used as they stand. The handlers are the ones behind the shape buttons in
// kSimpleTools, so menu and tool do the same thing.
constexpr CommandItem kShapeItems[] = {
    {"MiAddLine", "Line", &TFrmMain::AddLineClick},
    {"MiAddRect", "Rectangle", &TFrmMain::AddRectClick},
    {"MiAddEllipse", "Ellipse", &TFrmMain::AddEllipseClick},
    {"MiAddPie", "Pie", &TFrmMain::AddPieClick},
    {"MiAddSector", "Sector", &TFrmMain::AddSectorClick},
};

// Added in this order after Undo and Redo. The Visible item is not listed because its action has
// to be kept and made checkable.
constexpr CommandItem kEditItems[] = {
    {"MiCutM", "Cut", &TFrmMain::CutClick},
    {"MiCopyM", "Copy", &TFrmMain::CopyClick},
    {"MiPasteM", "Paste", &TFrmMain::PasteClick},
    {"MiDeleteM", "Delete", &TFrmMain::RemoveClick},
    {"MiCopyStyle", "Copy Style", &TFrmMain::CopyStyleClick},
    {"MiPasteStyle", "Paste Style", &TFrmMain::PasteStyleClick},
    {"MiSelectAll", "Select All Objects", &TFrmMain::MiSelectAllClick},
    {"MiRename", "Rename", &TFrmMain::MiRenameClick},
    {"MiEditText", "Edit Text", &TFrmMain::EditTextClick},
};

// Closes the Page menu, after a separator. Adding and removing pages is also offered by kPageTools
// through the same handlers.
constexpr CommandItem kPageItems[] = {
    {"MiCreatePage", "New Page", &TFrmMain::AddPageClick},
    {"MiRemovePage", "Remove Page", &TFrmMain::RemovePageClick},
    {"MiRenamePage", "Rename Page", &TFrmMain::RenamePageClick},
};

// Pictures keep the strip under the canvas within the narrowest window.
constexpr CommandItem kSimpleTools[] = {
    {"BtnAddTextSimply", "Text", &TFrmMain::AddTextClick, ":/icons/ToolText.png"},
    {"BtnAddImageSimply", "Image", &TFrmMain::AddImageClick, ":/icons/ToolImage.png"},
    {"BtnAddLine", "Line", &TFrmMain::AddLineClick, ":/icons/ToolLine.png"},
    {"BtnAddRect", "Rectangle", &TFrmMain::AddRectClick, ":/icons/ToolRect.png"},
    {"BtnAddEllipse", "Ellipse", &TFrmMain::AddEllipseClick, ":/icons/ToolEllipse.png"},
    {"BtnAddPie", "Pie", &TFrmMain::AddPieClick, ":/icons/ToolPie.png"},
    {"BtnAddSector", "Sector", &TFrmMain::AddSectorClick, ":/icons/ToolSector.png"},
};

// Without pictures, these buttons show their captions.
constexpr CommandItem kPageTools[] = {
    {"BtnAddButton", "Button", &TFrmMain::AddButtonClick},
    {"BtnAddPage", "Add Page", &TFrmMain::AddPageClick},
    {"BtnRemovePage", "Remove Page", &TFrmMain::RemovePageClick},
};

// BtnOrder and BtnAlign are looked up by name once the tools are built, so renaming them here
// means changing CreateObjectTools too.
constexpr CommandItem kActionTools[] = {
    {"BtnCut", "Cut", &TFrmMain::CutClick},          {"BtnCopy", "Copy", &TFrmMain::CopyClick},
    {"BtnPaste", "Paste", &TFrmMain::PasteClick},    {"BtnOrder", "Order", &TFrmMain::BtnOrderClick},
    {"BtnAlign", "Align", &TFrmMain::BtnAlignClick},
};

// The parent menu creates and owns the new one, so callers need not delete it.
QMenu* SubMenu(QMenu* parent, const char* name, const char* caption) {
    QMenu* menu = parent->addMenu(caption);
    menu->setObjectName(name);
    return menu;
}

// A row of tool buttons in a panel of its own.
QWidget* ToolPanel(const char* name, QWidget* parent) {
    // The parent widget owns the panel. Its layout is set up here because CreateObjectTools adds
    // buttons through parent->layout() without checking for null.
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* row = new QHBoxLayout(panel);
    // Panels are nested in a strip made by this same function, so margins of their own would add
    // up.
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    return panel;
}

}  // namespace

// The two pop-ups must exist before CreateObjectMenus fills them. MiEdit, MiPage and PnEditPage
// are used without a check, so they have to be created before this runs.
void TFrmMain::CreateObjectCommands() {
    PmOrder = new QMenu(this);
    PmOrder->setObjectName("PmOrder");
    PmAlign = new QMenu(this);
    PmAlign->setObjectName("PmAlign");
    CreateObjectMenus();
    CreateObjectTools();
}

// The Edit menu holds the object commands, the Page menu the add and page
// commands; the pop-ups PmOrder and PmAlign repeat the order and align items.
void TFrmMain::CreateObjectMenus() {
    // The menu owns the action, and the form receives its signal. The action is returned for the
    // few items the form keeps, such as MiVisible.
    const auto add = [this](QMenu* menu, const std::string& name, const char* caption, Handler handler) {
        QAction* item = menu->addAction(caption);
        item->setObjectName(QString::fromStdString(name));
        connect(item, &QAction::triggered, this, handler);
        return item;
    };
    add(MiEdit, "MiUndo", "Undo", &TFrmMain::UndoClick);
    add(MiEdit, "MiRedo", "Redo", &TFrmMain::RedoClick);
    MiEdit->addSeparator();
    for (const CommandItem& item : kEditItems) add(MiEdit, item.name, item.caption, item.handler);
    MiVisible = add(MiEdit, "MiVisible", "Visible", &TFrmMain::MiVisibleClick);
    // A checkable action flips itself when chosen, and MiVisibleClick reads the new state from it.
    MiVisible->setCheckable(true);
    QMenu* order = SubMenu(MiEdit, "MiEdLayerOrder", "Order");
    QMenu* align = SubMenu(MiEdit, "MiEdAlign", "Align");
    // The Edit menu's and the pop-ups' names of the order items differ.
    static constexpr const char* kEditOrderNames[] = {"MiEdBringToFront", "MiEdSendForward",
                                                      "MiEdSendBackward", "MiEdSendBack"};
    static constexpr const char* kPopupOrderNames[] = {"MiBringToFrontOrd", "MiSendFwdOrd", "MiSendBkwOrd",
                                                       "MiSendToBackOrd"};
    // Each order item goes into both menus under its own object name. Both name lists have four
    // entries, one for each order item, so a fifth item needs a name in each list or the index
    // runs past the end.
    for (size_t i = 0; i < std::size(kOrderItems); ++i) {
        add(order, kEditOrderNames[i], kOrderItems[i].caption, kOrderItems[i].handler);
        add(PmOrder, kPopupOrderNames[i], kOrderItems[i].caption, kOrderItems[i].handler);
    }
    for (const CommandItem& item : kAlignItems) {
        // The item names are C strings, so the prefix is made a std::string for + to join them.
        add(align, std::string("MiEd") + item.name, item.caption, item.handler);
        add(PmAlign, std::string("Mi") + item.name, item.caption, item.handler);
    }

    MiPage->addSeparator();
    QMenu* objects = SubMenu(MiPage, "MiAddLayer", "Add");
    add(objects, "MiAddText", "Add Text", &TFrmMain::AddTextClick);
    add(objects, "MiAddImage", "Add Image", &TFrmMain::AddImageClick);
    QMenu* shapes = SubMenu(objects, "MiAddSimpleGraphics", "Add Simple Graphics");
    for (const CommandItem& item : kShapeItems) add(shapes, item.name, item.caption, item.handler);
    add(objects, "MiAddMenuButton", "Add Menu Button", &TFrmMain::AddButtonClick);
    MiAddVideo = add(objects, "MiAddVideo", "Add Video", &TFrmMain::AddVideoClick);
    add(objects, "MiAddBgMusic", "Add Background Music", &TFrmMain::MiAddBgMusicClick);
    // Uses the same handler as Delete in the Edit menu, so depending on the selection it can also
    // remove a media file or a chapter.
    add(MiPage, "MiRemoveObjects", "Remove Objects", &TFrmMain::RemoveClick);
    // The third copy of the order items. Here BringToFront becomes MiBringToFront, while the
    // pop-up's entry is MiBringToFrontOrd.
    QMenu* pageOrder = SubMenu(MiPage, "MiPageOrder", "Order");
    for (const CommandItem& item : kOrderItems)
        add(pageOrder, std::string("Mi") + item.name, item.caption, item.handler);
    MiPage->addSeparator();
    for (const CommandItem& item : kPageItems) add(MiPage, item.name, item.caption, item.handler);
}

// Under the canvas: the add tools, the page and button tools (custom
// projects only) and the clipboard, order and align tools. Undo and Redo sit
// in the tool bar.
void TFrmMain::CreateObjectTools() {
    // The parent must already have a layout, as the panels from ToolPanel do; the button is
    // appended to it.
    const auto tool = [this](QWidget* parent, const CommandItem& item) {
        auto* button = new QToolButton(parent);
        button->setObjectName(item.name);
        // The text is set even when there is a picture. The default tool button style shows the
        // icon if there is one and falls back to the text otherwise.
        button->setText(item.caption);
        button->setToolTip(item.caption);
        button->setAutoRaise(true);
        if (item.picture != nullptr) button->setIcon(QIcon(item.picture));
        parent->layout()->addWidget(button);
        connect(button, &QToolButton::clicked, this, item.handler);
        return button;
    };
    auto* strip = ToolPanel("PnEditTools", PnEditPage);
    // The spans refer to the constant tables above without copying them, which lets tables of
    // different lengths share one loop.
    const struct {
        const char* name;
        std::span<const CommandItem> items;
    } panels[] = {
        {"PnEditToolsSimple", kSimpleTools}, {"PnEditToolsEx", kPageTools}, {"PnEditActions", kActionTools}};
    for (const auto& each : panels) {
        QWidget* panel = ToolPanel(each.name, strip);
        strip->layout()->addWidget(panel);
        for (const CommandItem& item : each.items) tool(panel, item);
    }
    // The stretch takes up the spare width, so the three panels stay together at the start of the
    // strip. The cast holds because ToolPanel always creates a QHBoxLayout.
    static_cast<QHBoxLayout*>(strip->layout())->addStretch(1);
    // Places the strip in row 2 across both columns 0 and 1. The cast is not checked, so the
    // layout of PnEditPage must be a QGridLayout.
    static_cast<QGridLayout*>(PnEditPage->layout())->addWidget(strip, 2, 0, 1, 2);
    // This must come after the loop that creates the buttons, or the lookup gives null.
    // BtnOrderClick and BtnAlignClick use the pointers to place their pop-ups.
    BtnOrder = PnEditPage->findChild<QToolButton*>("BtnOrder");
    BtnAlign = PnEditPage->findChild<QToolButton*>("BtnAlign");
    connect(AddToolButton("BtnUndo", 5), &QToolButton::clicked, this, &TFrmMain::UndoClick);
    connect(AddToolButton("BtnRedo", 6), &QToolButton::clicked, this, &TFrmMain::RedoClick);
}
