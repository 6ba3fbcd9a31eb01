// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The function and actions roll-outs of a selected menu button, and the
// position roll-out with a number field open.
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

#include "MainWindowShown.h"
#include "Screenshot.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonMask.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoLayers.h"
#include "evo/EvoRect.h"
#include "media/MediaSources.h"
#include "media/TimedSources.h"
#include "skinned/Rollouts.h"

namespace {

using namespace Evo;

// The new project's window with the button roll-outs shown in their panel.
class ButtonActionsStates : public Screenshots::MainWindowShown {
protected:
    // The base class has to run first: it provides fForm, which the next two lines use.
    void SetUp() override {
        MainWindowShown::SetUp();
        ShowAt(TFrmMain::kClientSize);
        fTitleSet = fForm->fEditor->GetTitleSetList()->GetTitleSet(0);
    }

    // Selected and shown as the property panel's "Button" tab shows it.
    void Show(TEvoLayer* layer) {
        // The selection comes first because the views and lists are filled from it. The lists are
        // filled before ShowButtonActions presents the button's own values.
        TDVDEditor& editor = *fForm->fEditor;
        editor.SelectObject(layer, false);
        fForm->UpdateViews(false);
        fForm->FillButtonFunctionList();
        fForm->FillTargetPageList();
        fForm->FillNeighbourButtonLists();
        // The cast gives null for a layer whose content is no TDVDButton; the tests here pass
        // button layers only.
        fForm->ShowButtonActions(dynamic_cast<TDVDButton*>(layer->fContent.Get()));
        // The roll-outs are saved from the advanced panel, so the main panel makes room for it.
        // The events are then processed so that layout and painting catch up before the picture is
        // taken.
        fForm->PnPropMain->setVisible(false);
        fForm->PnPropAdv->setVisible(true);
        fForm->RlBtnFunction->setVisible(true);
        fForm->RlBtnActions->setVisible(true);
        QCoreApplication::processEvents();
    }

    // A user button of the title set's page that plays its video from 4.25 s.
    TEvoLayer* AddPlayButton() {
        // The title set is made current first, since GetCurrentPage further down must give its
        // page and not the main menu.
        TDVDEditor& editor = *fForm->fEditor;
        editor.SetCurrentTitleSet(fTitleSet);
        fForm->UpdateViews(false);
        // The media file is put together by hand, with a length of 60000 ms, one minute, that
        // matches the span of its video source. The start time of 4250 ms lies well inside it.
        const auto file = MakeRef<TMediaFile>();
        file->fDuration = 60000;
        file->fVideoSource = TimeLineEditing::VideoSource::Create("/clips/intro.mkv", 0, 60000);
        fTitleSet->fMediaFiles->Add(file.Get());
        file->RegisterLinkTarget();
        const auto action = MakeRef<TPlayAction>();
        action->SetSource(file.Get());
        action->fTime = 4250;
        const auto button = MakeRef<TDVDButton>();
        // The content is set before GetContentRect is used, as the rectangle is that of the
        // content.
        button->SetContent(MakeRef<TButtonDefaultRect>().Get());
        button->GetContentRect()->SetRect(260, 400, 460, 470);
        button->SetAction(action.Get());
        button->SetActionKey(3);
        const auto layer = MakeRef<TEvoLayer>();
        layer->SetName("Intro");
        layer->SetContent(button.Get());
        TDVDPage& page = *editor.GetCurrentPage();
        // The caller gets a plain pointer while the local reference ends with this method, so it
        // is the page's list that has to keep the layer.
        page.fButtons->Add(layer.Get());
        // Item 0 serves as the neighbour both to the left and above, which gives the neighbour
        // lists something to show. Right and down are not set here.
        auto* const first = dynamic_cast<TDVDButton*>(page.fButtons->GetItem(0)->fContent.Get());
        button->SetLeftButton(first);
        button->SetUpButton(first);
        return layer.Get();
    }

    // Borrowed from the editor's title set list: SetUp fills it in and nothing here deletes it.
    TDVDTitleSet* fTitleSet = nullptr;
};

TEST_F(ButtonActionsStates, FunctionOfAUserPlayButton) {
    Show(AddPlayButton());
    Screenshots::Save(*fForm->RlBtnFunction, "button-function-user-play");
}

// The main menu's title button goes to its title set's page, fixed.
TEST_F(ButtonActionsStates, FunctionOfAStructureGotoPageButton) {
    // Leaves the title set before the main page is made current. The views are updated before Show
    // selects a button on that page.
    TDVDEditor& editor = *fForm->fEditor;
    editor.SetCurrentTitleSet(nullptr);
    editor.SetCurrentPage(editor.GetMainPage());
    fForm->UpdateViews(false);
    Show(editor.GetMainPage()->fButtons->GetItem(0));
    Screenshots::Save(*fForm->RlBtnFunction, "button-function-structure-goto-page");
}

TEST_F(ButtonActionsStates, ActionsOfAButton) {
    Show(AddPlayButton());
    Screenshots::Save(*fForm->RlBtnActions, "button-actions");
}

TEST_F(ButtonActionsStates, PositionWithAnOpenField) {
    TDVDEditor& editor = *fForm->fEditor;
    editor.SetCurrentTitleSet(fTitleSet);
    fForm->UpdateViews(false);
    // The views are updated again after the selection, so that the position fields belong to the
    // selected button.
    editor.SelectObject(editor.GetCurrentPage()->fButtons->GetItem(0), false);
    fForm->UpdateViews(false);
    fForm->RlPosGen->setVisible(true);
    fForm->RlPosGen->SetRollUpState(false);
    // The opened roll-out needs its layout before the click, which goes to the middle of the
    // label.
    QCoreApplication::processEvents();
    QTest::mouseClick(fForm->LblBRLeft, Qt::LeftButton);
    // isHidden looks at the field's own state, whatever its parents do. The assertion stops the
    // test before it saves a picture without the open field.
    ASSERT_FALSE(fForm->NePos->isHidden());
    QCoreApplication::processEvents();
    Screenshots::Save(*fForm->RlPosGen, "position-open-field");
}

}  // namespace
