// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "app/EventHook.h"
#include "app/MainWindowFixture.h"

namespace {

using Names = std::set<std::string>;
// Each menu's commands by the menu's name.
using MenuNames = std::map<std::string, Names>;

// True when the action's signals reach something besides the menus and
// buttons that show it. Finding out disconnects it: the window is thrown
// away afterwards.
bool RunsAHandler(QAction& action) {
    // A menu or button that shows an action connects to its signals, so those connections are cut
    // first and do not count as handlers.
    for (QObject* shown : action.associatedObjects()) QObject::disconnect(&action, nullptr, shown, nullptr);
    // An action group listens to its members as well. Without this step an action in a group would
    // pass as handled although nothing runs for it.
    if (QActionGroup* group = action.actionGroup()) QObject::disconnect(&action, nullptr, group, nullptr);
    // With null for receiver and method, disconnect cuts whatever is still connected to the signal
    // and returns true if there was something to cut. The answer therefore uses up what it finds:
    // asking a second time about the same action can give false, so an action with a handler
    // should be checked once.
    return QObject::disconnect(&action, &QAction::triggered, nullptr, nullptr) ||
           QObject::disconnect(&action, &QAction::toggled, nullptr, nullptr);
}

// Looks at a button in the order in which it could do its work: by opening a menu, through its
// default action, through an event hook, and last through its own signals. The first that applies
// decides the answer.
bool RunsAHandler(QAbstractButton& button) {
    auto* tool = qobject_cast<QToolButton*>(&button);
    // Opening its menu is all such a button has to do, so it counts as handled whatever the menu
    // holds. The items of the menu are not looked at here.
    if (tool != nullptr && tool->menu() != nullptr) return true;
    // A button with a default action passes its clicks on to that action, so the handler is looked
    // for there. This also cuts the action's connections.
    if (tool != nullptr && tool->defaultAction() != nullptr) return RunsAHandler(*tool->defaultAction());
    // A tool button listens to its own presses.
    QObject::disconnect(&button, nullptr, &button, nullptr);
    // An EventHook below the button counts as its handler. It has to be looked for apart from the
    // signals, as a button served this way need not have anything connected to clicked, toggled or
    // pressed.
    for (QObject* child : button.children())
        if (dynamic_cast<EventHook*>(child) != nullptr) return true;
    // The three signals are tried in turn, and one connection to any of them is enough. After the
    // first success the others are neither tried nor cut.
    return QObject::disconnect(&button, &QAbstractButton::clicked, nullptr, nullptr) ||
           QObject::disconnect(&button, &QAbstractButton::toggled, nullptr, nullptr) ||
           QObject::disconnect(&button, &QAbstractButton::pressed, nullptr, nullptr);
}

// A menu may carry its name itself or on the action that stands for it in its parent. The menu's
// own name wins; if both are empty, the result is an empty string, which would then show up as an
// unexpected name in the comparison.
std::string NameOf(const QMenu& menu) {
    return (menu.objectName().isEmpty() ? menu.menuAction()->objectName() : menu.objectName()).toStdString();
}

// Collects the names of the window's commands and, along the way, those that have no handler.
// MenuItems() and ToolButtons() both add to fIdle, so it is complete only after both have run.
// Both also cut the connections they test, so a second call on the same window would report
// working commands as idle.
class Commands : public AppTest::MainWindow {
protected:
    // The items of every menu of the menu bar and every pop-up of the window,
    // down their submenus; a pop-up shown as another menu's submenu is listed
    // once, under its own name.
    MenuNames MenuItems() {
        MenuNames items;
        // Each entry of the menu bar must have a menu, as its pointer is followed unchecked.
        for (QAction* menu : fForm->MainMenuBar->actions()) Walk(*menu->menu(), items);
        // Only menus whose parent is the window itself are taken here. Those deeper down are
        // reached by Walk from the menu they belong to, and searching the whole tree would walk
        // them twice.
        for (QMenu* popup : fForm->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) Walk(*popup, items);
        return items;
    }

    // The buttons of the tool bars: every button named "Btn…" outside the
    // property panel, whose buttons edit the selection.
    Names ToolButtons() {
        Names buttons;
        // This search does go through the whole tree, as the buttons sit inside panels and bars at
        // various depths. The prefix test then drops unnamed buttons and those that Qt makes for
        // its own widgets.
        for (QAbstractButton* button : fForm->findChildren<QAbstractButton*>()) {
            const std::string name = button->objectName().toStdString();
            if (!name.starts_with("Btn") || fForm->PnProps->isAncestorOf(button)) continue;
            buttons.insert(name);
            if (!RunsAHandler(*button)) fIdle.insert(name);
        }
        return buttons;
    }

    // Items and buttons that nothing runs.
    Names fIdle;

private:
    void Walk(QMenu& menu, MenuNames& items) {
        // The lookup creates the entry even for a menu without items, which is why MiRecent and
        // PmRecent appear in the expected table with empty sets. The reference stays valid while
        // the recursion below adds further menus, because inserting into a std::map does not move
        // its elements.
        Names& names = items[NameOf(menu)];
        for (QAction* action : menu.actions()) {
            if (action->isSeparator()) continue;
            QMenu* const sub = action->menu();
            // A submenu is listed in its parent under the name of the action that opens it, or
            // under its own name if that action has none. The two can differ: PmLayers lists
            // MiOrder and MiAlign, and neither has an entry of its own in kMenuItems.
            const std::string name = sub != nullptr && action->objectName().isEmpty()
                                         ? NameOf(*sub)
                                         : action->objectName().toStdString();
            names.insert(name);
            // An item that opens a submenu has done its work with that, so only the end items are
            // asked for a handler.
            if (sub == nullptr && !RunsAHandler(*action)) fIdle.insert(name);
            // A submenu whose parent is the window is already found by the loop over the pop-ups
            // in MenuItems(). Walking it here as well would test its actions again after their
            // handlers were cut, and they would end up in fIdle.
            if (sub != nullptr && sub->parent() != fForm.get()) Walk(*sub, items);
        }
    }
};

// Every command of the window, by menu and tool bar.
const MenuNames kMenuItems = {
    {"MiFile",
     {"MiNewProj", "MiNewCustomProject", "MiNewProjWizard", "MiOpenProj", "MiRecent", "MiSaveProj",
      "MiSaveProjAs", "MiImportVideo", "MiBuildDVD", "MiExit"}},
    {"MiEdit",
     {"MiUndo", "MiRedo", "MiCutM", "MiCopyM", "MiPasteM", "MiDeleteM", "MiCopyStyle", "MiPasteStyle",
      "MiSelectAll", "MiRename", "MiEditText", "MiVisible", "MiEdLayerOrder", "MiEdAlign", "MiEdVideoOrder"}},
    {"MiEdLayerOrder", {"MiEdBringToFront", "MiEdSendForward", "MiEdSendBackward", "MiEdSendBack"}},
    {"MiEdAlign",
     {"MiEdAlignLeft", "MiEdAlignTop", "MiEdAlignRight", "MiEdAlignBottom", "MiEdAlignVCenter",
      "MiEdAlignHCenter"}},
    {"MiEdVideoOrder", {"MiEdMakeFirst", "MiEdSendPrev", "MiEdSendNext", "MiEdMakeLast"}},
    {"MiProject",
     {"MiPrjBuildDVD", "MiCreateTitleSet", "MiRemoveTitleSet", "MiRenameTitleSet", "MiAddFirstPlayVideo",
      "MiProjectSettings"}},
    {"MiPage",
     {"MiPageZoomIn", "MiPageZoomOut", "MiPageZoom100", "MiShowButtonLinks", "MiShowLCD43Screen",
      "MiShowCRTScreen", "MiShowLCD169Screen", "MiAddLayer", "MiRemoveObjects", "MiPageOrder", "MiCreatePage",
      "MiRemovePage", "MiRenamePage", "MiPageBackground"}},
    {"MiAddLayer",
     {"MiAddText", "MiAddImage", "MiAddSimpleGraphics", "MiAddMenuButton", "MiAddVideo", "MiAddBgMusic"}},
    {"MiAddSimpleGraphics", {"MiAddLine", "MiAddRect", "MiAddEllipse", "MiAddPie", "MiAddSector"}},
    {"MiPageOrder", {"MiBringToFront", "MiSendForward", "MiSendBackward", "MiSendToBack"}},
    {"MiPageBackground", {"MiPageBgSetFill", "MiPageBgSetImage", "MiPageBgSetVideo"}},
    {"MiTimeline",
     {"MiRemoveVideo", "MiCreateChapter", "MiCreateChapterFileBegin", "MiRemoveChapter",
      "MiRemoveAllChapters", "MiAutoChapters", "MiTlZoomIn", "MiTlZoomOut", "MiTlZoom100"}},
    {"MiHelp", {"MiHelpContents", "MiVELTRIXWeb", "MiAbout"}},
    // No project was opened yet.
    {"MiRecent", {}},
    {"PmRecent", {}},
    {"PmPresets", {"MiApplyPreset", "MiAddPreset", "MiDelPreset", "MiRenamePreset"}},
    {"PmOrder", {"MiBringToFrontOrd", "MiSendFwdOrd", "MiSendBkwOrd", "MiSendToBackOrd"}},
    {"PmAlign",
     {"MiAlignLeft", "MiAlignTop", "MiAlignRight", "MiAlignBottom", "MiAlignVCenter", "MiAlignHCenter"}},
    {"PmChapters", {"MiChaptAutoChaptersWizard", "MiLVRemoveChapter", "MiLVRemoveAllChapters"}},
    {"PmVideo",
     {"MiTlImportVideo", "MiPlayFile", "MiTlRemoveVideo", "MiMakeFirst", "MiSendPrev", "MiSendNext",
      "MiMakeLast", "MiTLCreateChapter", "MiTLCreateChapterFileBegin", "MiTLRemoveChapter",
      "MiTLRemoveAllChapters", "MiTLAutoChapters", "MiNextScene"}},
    {"PmPages",
     {"MiCreatePageMP", "MiRemovePageMP", "MiRenamePageMP", "MiPageAddMenuButton", "MiPageAddLayer"}},
    {"MiPageAddLayer",
     {"MiPageAddLayerText", "MiPageAddLayerImage", "MiPageAddLayerLine", "MiPageAddLayerRect",
      "MiPageAddLayerEllipse"}},
    {"PmBackground",
     {"MiBkgSetFill", "MiBkgSetImage", "MiBkgSetVideo", "MiBkgCopyStyle", "MiBkgPasteStyle", "MiBgAddLayer"}},
    {"MiBgAddLayer",
     {"MiBgAddLayerText", "MiBgAddLayerImage", "MiBgAddLayerLine", "MiBgAddLayerRect",
      "MiBgAddLayerEllipse"}},
    {"PmButtons",
     {"MiBtnAsImage", "MiSetAsVideo", "MiBtnAsText", "MiBtnEditText", "MiBtnCopyStyle", "MiBtnPasteStyle",
      "MiBtnAutoChapters", "MiBtnRemoveChapter", "MiBtnAddLayer"}},
    {"MiBtnAddLayer",
     {"MiBtnAddLayerText", "MiBtnAddLayerImage", "MiBtnAddLayerLine", "MiBtnAddLayerRect",
      "MiBtnAddLayerEllipse"}},
    {"PmLayers", {"MiCut", "MiCopy", "MiPaste", "MiDelete", "MiOrder", "MiAlign", "MiRenameL"}},
    {"PmNewLayers", {"MiNlText", "MiNlImage", "MiNlLine", "MiNlRect", "MiNlEllipse"}},
    {"PmTitleSets", {"MiCreateTSM", "MiRemoveTSM", "MiRenameTitleSet"}},
    {"PmBackgroundMusic", {"MiBrowseAudioFile", "MiSetDefaultAudioFile"}},
};

// The whole set is compared with what ToolButtons() finds, so a new "Btn" button outside the
// property panel must be added here, and a removed one taken out. The order and the grouping have
// no effect, as a set sorts its names.
const Names kToolButtons = {
    // The tool bar over the window.
    "BtnNew", "BtnOpen", "BtnSave", "BtnUndo", "BtnRedo", "BtnImportVideoGen", "BtnCreateTSGen",
    "BtnRemoveTS", "BtnBuild", "BtnSettings", "BtnCaptureVideo",
    // The central view's heading, the canvas's zoom and overlay switches and its tool strip.
    "BtnClose", "BtnZoomIn", "BtnZoomOut", "BtnShowLinks", "BtnShowCRTCrop", "BtnShowLCD43Crop",
    "BtnShowLCD169Crop", "BtnAddTextSimply", "BtnAddImageSimply", "BtnAddLine", "BtnAddRect", "BtnAddEllipse",
    "BtnAddPie", "BtnAddSector", "BtnAddButton", "BtnAddPage", "BtnRemovePage", "BtnCut", "BtnCopy",
    "BtnPaste", "BtnOrder", "BtnAlign",
    // The chapter buttons' panel.
    "BtnAddChapterBtn", "BtnRemoveChapterBtn", "BtnAlignChapters", "BtnLink",
    // The disc usage, the presets and the timeline.
    "BtnBuild2", "BtnProjectSettings2", "BtnApplyPreset", "BtnAddPreset", "BtnRemovePreset", "BtnRemoveVideo",
    "BtnMakeFirst", "BtnSendPrev", "BtnSendNext", "BtnMakeLast", "BtnCreateChapter", "BtnRemoveChapter",
    "BtnRemoveAllChapters", "BtnAutoChapters"};

// The two collecting calls come before the look at fIdle, which they fill. EXPECT is used so that
// a difference in the menus does not hide one in the buttons or an idle command.
TEST_F(Commands, EveryMenuItemAndToolButtonRunsItsCommand) {
    EXPECT_EQ(MenuItems(), kMenuItems);
    EXPECT_EQ(ToolButtons(), kToolButtons);
    EXPECT_EQ(fIdle, Names{});
}

// The names the window's components and its command states give every
// command control; each is offered somewhere in the window.
TEST_F(Commands, EveryNamedCommandIsOffered) {
    // Gathers everything on offer into one set: tool buttons, menus and menu items. Where a
    // command is offered does not matter here, as the test above already checks the places.
    Names offered = ToolButtons();
    for (const auto& [menu, items] : MenuItems()) {
        // The menu's own name counts too, because pop-ups such as PmPages or PmVideo are found as
        // menus and are not items of another menu.
        offered.insert(menu);
        offered.insert(items.begin(), items.end());
    }
    // The check goes one way: each name here must be offered, but the window may offer more, such
    // as MiAbout. Names are compared letter by letter, so the difference between MiTlRemoveVideo
    // and MiTLCreateChapter in the case of the L has to be kept.
    const Names named = {"BtnNew",
                         "BtnOpen",
                         "BtnSave",
                         "BtnUndo",
                         "BtnRedo",
                         "BtnImportVideoGen",
                         "BtnCreateTSGen",
                         "BtnRemoveTS",
                         "BtnBuild",
                         "BtnSettings",
                         "BtnCaptureVideo",
                         "BtnClose",
                         "BtnBuild2",
                         "BtnProjectSettings2",
                         "BtnAddPreset",
                         "BtnRemovePreset",
                         "BtnApplyPreset",
                         "PmPages",
                         "PmLayers",
                         "PmVideo",
                         "PmTitleSets",
                         "PmOrder",
                         "PmAlign",
                         "PmRecent",
                         "PmBackgroundMusic",
                         "PmPresets",
                         "PmNewLayers",
                         "PmBackground",
                         "PmChapters",
                         "PmButtons",
                         "MiAddLayer",
                         "MiPageAddLayer",
                         "MiBgAddLayer",
                         "MiBtnAddLayer",
                         "MiCreatePage",
                         "MiCreatePageMP",
                         "BtnAddPage",
                         "BtnOrder",
                         "MiBringToFront",
                         "MiBringToFrontOrd",
                         "MiEdBringToFront",
                         "MiSendForward",
                         "MiSendFwdOrd",
                         "MiEdSendForward",
                         "MiSendToBack",
                         "MiSendToBackOrd",
                         "MiEdSendBack",
                         "MiSendBackward",
                         "MiSendBkwOrd",
                         "MiEdSendBackward",
                         "MiOrder",
                         "MiEdLayerOrder",
                         "MiDeleteM",
                         "MiDelete",
                         "MiRemoveObjects",
                         "MiRemovePage",
                         "MiRemovePageMP",
                         "BtnRemovePage",
                         "BtnRemoveVideo",
                         "MiRemoveVideo",
                         "MiTlRemoveVideo",
                         "MiRemoveTSM",
                         "MiRemoveTitleSet",
                         "MiCopyM",
                         "MiCopy",
                         "BtnCopy",
                         "MiCut",
                         "MiCutM",
                         "BtnCut",
                         "BtnPaste",
                         "MiPaste",
                         "MiPasteM",
                         "MiBuildDVD",
                         "MiPrjBuildDVD",
                         "MiUndo",
                         "MiRedo",
                         "MiCopyStyle",
                         "MiBkgCopyStyle",
                         "MiBtnCopyStyle",
                         "MiPasteStyle",
                         "MiBkgPasteStyle",
                         "MiBtnPasteStyle",
                         "MiCreateTitleSet",
                         "MiCreateTSM",
                         "BtnAddButton",
                         "MiAddMenuButton",
                         "BtnMakeFirst",
                         "MiMakeFirst",
                         "MiEdMakeFirst",
                         "BtnSendPrev",
                         "MiSendPrev",
                         "MiEdSendPrev",
                         "BtnMakeLast",
                         "MiMakeLast",
                         "MiEdMakeLast",
                         "BtnSendNext",
                         "MiSendNext",
                         "MiEdSendNext",
                         "MiEdVideoOrder",
                         "MiRenameL",
                         "MiRenamePage",
                         "MiRenameTitleSet",
                         "MiRename",
                         "MiVisible",
                         "MiPlayFile",
                         "MiAlign",
                         "BtnAlign",
                         "MiEdAlign",
                         "MiEditText",
                         "MiBtnEditText",
                         "BtnCreateChapter",
                         "MiCreateChapter",
                         "MiTLCreateChapter",
                         "MiBtnAutoChapters",
                         "MiTLAutoChapters",
                         "MiAutoChapters",
                         "BtnAutoChapters",
                         "MiChaptAutoChaptersWizard",
                         "MiCreateChapterFileBegin",
                         "MiTLCreateChapterFileBegin",
                         "BtnRemoveChapter",
                         "MiRemoveChapter",
                         "MiLVRemoveChapter",
                         "MiTLRemoveChapter",
                         "MiBtnRemoveChapter",
                         "MiSelectAll",
                         "MiAddPreset",
                         "MiApplyPreset",
                         "MiDelPreset",
                         "MiRenamePreset"};
    // The missing names are collected before the comparison, so that one failure lists them all
    // instead of stopping at the first.
    Names missing;
    for (const std::string& name : named)
        if (!offered.contains(name)) missing.insert(name);
    EXPECT_EQ(missing, Names{});
}

// The check itself: an item or a button that only shows finds no handler.
TEST_F(Commands, AnItemWithoutAHandlerIsFound) {
    // The item is shown twice, by the menu and as the button's default action, and both listen to
    // it. These are just the connections that RunsAHandler must leave out of account.
    QMenu menu;
    QAction* item = menu.addAction("Idle");
    QToolButton button;
    button.setDefaultAction(item);
    EXPECT_FALSE(RunsAHandler(*item));
    // This goes through the default action and so asks about the same item again. The repeated
    // check does no harm here, as there was no handler to lose.
    EXPECT_FALSE(RunsAHandler(button));
    // An empty lambda is enough, since the check asks whether something is connected and not what
    // it does. The connection is made after the first two checks, so it alone turns the answer to
    // true.
    QObject::connect(item, &QAction::triggered, [] {});
    EXPECT_TRUE(RunsAHandler(*item));
}

}  // namespace
