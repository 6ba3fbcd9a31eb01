// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QAction>
#include <QMenu>
#include <QScopeGuard>
#include <QTabBar>

#include "app/MainForm.h"
#include "app/MenuStructureBuilder.h"
#include "app/RefreshGuards.h"
#include "designer/Preset.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/FrameContent.h"
#include "evo/EvoImage.h"
#include "evo/EvoLayers.h"
#include "evo/EvoPainter.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"
#include "media/MediaSources.h"
#include "platform/ShellPorts.h"
#include "utils/MessageDlg.h"

namespace {

using Flag = TEditorRefreshFlags::TFlag;

// Stands in for the words of a text face when the button has no owner to take a name from.
constexpr int32_t kTextName = 9;
constexpr int32_t kBadImage = 82;
constexpr float kFaceFontSize = 50;
// Half the size of a new button face.
constexpr int32_t kHalfWidth = 150;
// Together with kHalfWidth this gives a face of 300 by 200 in page units.
constexpr int32_t kHalfHeight = 100;
// A background picture covers the page: the image content's "cover".
constexpr int8_t kInscribeCover = 2;

// The picture the painter's cache makes of the file, reduced; false when it makes none.
bool LoadsAsPicture(const std::string& path) {
    // Without a painter no file counts as a picture, and ImageClick then shows its bad image
    // message.
    if (Evo::GlobalPainter == nullptr) return false;
    // Held until the function returns, so the bitmap is looked at under the lock as well; its
    // pointer isn't kept beyond that.
    const Evo::TEvoPainterLock lock(Evo::GlobalPainter);
    const Evo::TEvoBitmap* const picture = Evo::GlobalPainter->LoadImage(path, true, false);
    return picture != nullptr && !picture->IsEmpty();
}

void CoverPage(Evo::TEvoBaseRect& rect, const TDVDProject& project) {
    rect.SetRect(0, 0, static_cast<float>(project.fPageWidth), static_cast<float>(project.fPageHeight));
}

}  // namespace

// The Page menu's items work on the background whatever is selected.
void TFrmMain::CreateContentCommands() {
    QMenu* const background = MiPage->addMenu("Background");
    background->setObjectName("MiPageBackground");
    const struct {
        const char* name;
        const char* caption;
        void (TFrmMain::*handler)();
    } items[] = {
        {"MiPageBgSetFill", "Set Filling", &TFrmMain::BgFillClick},
        {"MiPageBgSetImage", "Set Image", &TFrmMain::ImageClick},
        {"MiPageBgSetVideo", "Set Video", &TFrmMain::VideoFileClick},
    };
    for (const auto& item : items) {
        QAction* const action = background->addAction(item.caption);
        action->setObjectName(item.name);
        // The handler is copied into the lambda because the items array is gone once this method
        // returns, long before the action is triggered.
        connect(action, &QAction::triggered, this, [this, handler = item.handler] {
            // The handlers work on the selection, so it is moved to the background first;
            // otherwise a selected button would get the picture. Without a current page nothing
            // happens.
            if (SelectPageBackground()) (this->*handler)();
        });
    }
}

bool TFrmMain::SelectPageBackground() {
    TDVDPage* const page = fEditor->GetCurrentPage();
    if (page == nullptr) return false;
    fEditor->SelectObject(page->fBackground.Get(), false);
    return true;
}

// Gives a new face its rectangle: that of the button's present content if it has one, else a
// default in the middle of the page. Content without a rectangle is left as it is.
void TFrmMain::PlaceContent(Evo::TEvoContent* content, const TDVDButton* button) const {
    Evo::TEvoBaseRect* const rect = Evo::RectOf(content);
    if (rect == nullptr) return;
    // Copied corners: the new face keeps its own aspect switch.
    if (const Evo::TEvoBaseRect* const old = button != nullptr ? button->GetContentRect() : nullptr) {
        rect->SetRect(old->x1, old->y1, old->x2, old->y2);
        return;
    }
    // On a page of 720 by 576 the centre is 360, 288 and the face runs from 210, 188 to 510, 388.
    // The halves are whole numbers, so an odd page size is rounded down.
    const TDVDProject& project = *fEditor->GetProject();
    const int32_t cx = project.fPageWidth / 2;
    const int32_t cy = project.fPageHeight / 2;
    rect->SetRect(static_cast<float>(cx - kHalfWidth), static_cast<float>(cy - kHalfHeight),
                  static_cast<float>(cx + kHalfWidth), static_cast<float>(cy + kHalfHeight));
}

// Shared last step of the commands that set a fill, picture, video or text: it sizes the content,
// then puts it on the selected background or button as one history step. With neither selected it
// returns before a step is opened, so no empty step is left behind.
void TFrmMain::PutFace(Evo::TEvoContent* content) {
    TDVDPage* const page = fEditor->GetCurrentPage();
    TDVDButton* const button = fEditor->GetSelectedButton();
    if (fEditor->IsBackgroundSelected()) {
        // Content meant for the background must have a rectangle, as the result of RectOf is used
        // directly.
        CoverPage(*Evo::RectOf(content), *fEditor->GetProject());
    } else if (button != nullptr) {
        PlaceContent(content, button);
    } else {
        return;
    }
    BeginHistoryStep();
    // Closes the step on any way out of the function, an exception included.
    const auto stepEnds = qScopeGuard([this] { EndHistoryStep(); });
    if (button != nullptr)
        button->SetContent(content);
    else
        page->fBackground->SetContent(content);
    page->Invalidate();
    // Only marks what has changed; the views are updated by the click handlers, after PutFace
    // returns.
    fEditor->fRefresh.Set({Flag::PageImage, Flag::Selection});
}

void TFrmMain::ShowPresetTab(int32_t kind) {
    {
        // Keeps handlers that test fSuppressEvents quiet during the switch. The block ends before
        // the explicit call below, which therefore runs outside the guard, and also runs when the
        // tab was already current and no change signal comes.
        const TSuppressEvents suppress(fSuppressEvents);
        TsCollectionMode->setCurrentIndex(CollectionTabOfKind(kind));
    }
    TsCollectionModeChange();
}

void TFrmMain::BgFillClick() {
    if (fSuppressEvents) return;
    // A selected button or layer gives way to the page background here, unlike in ImageClick,
    // which keeps it.
    if (!fEditor->IsBackgroundSelected() && !SelectPageBackground()) return;
    StopPreview();
    const Evo::Ref<Evo::TEvoRect> fill = Builder().CreatePageFill();
    ShowPresetTab(ptBrush);
    PutFace(fill.Get());
    UpdateViews(false);
}

void TFrmMain::ImageClick() {
    if (fSuppressEvents) return;
    // Falls back to the background only when nothing is selected. The second test catches the case
    // of no current page, where there is still no layer.
    if (fEditor->GetSelectedLayer() == nullptr) SelectPageBackground();
    if (fEditor->GetSelectedLayer() == nullptr) return;
    StopPreview();
    const Platform::FileDialogResult chosen = ChooseImageFile();
    if (chosen.chosen && !chosen.paths.empty()) {
        const std::string& path = chosen.paths.front();
        // Tried out before any content is made, so a file that doesn't load changes neither the
        // page nor the history.
        if (!LoadsAsPicture(path)) {
            ShowMessageDlg(IDS(kBadImage), mtError, MsgDlgButtons({mbOK}));
        } else {
            const auto image = Evo::MakeRef<Evo::TEvoImage>();
            image->SetImagePath(path);
            if (fEditor->IsBackgroundSelected()) image->SetInscribeType(kInscribeCover);
            PutFace(image.Get());
        }
    }
    // Reached after a cancelled dialog or a failed load as well, so the selection is refreshed in
    // those cases too.
    fEditor->fRefresh.Set({Flag::Selection});
    UpdateViews(false);
}

void TFrmMain::VideoFileClick() {
    if (fSuppressEvents) return;
    StopPreview();
    // Another kind of layer can't take a video here, so the background is selected in its place;
    // with no page the command ends.
    if (!fEditor->IsBackgroundSelected() && fEditor->GetSelectedButton() == nullptr &&
        !SelectPageBackground())
        return;
    TDVDButton* const button = fEditor->GetSelectedButton();
    // A chapter button shows its own chapter without asking.
    if (button != nullptr && button->fType == ButtonTypes::kChapterButton &&
        dynamic_cast<TFrameContent*>(button->GetContent()) == nullptr) {
        // If the action plays no media file, file stays null and the command goes on to ask for
        // one. So does a chapter button that already shows a frame.
        auto* const play = dynamic_cast<TPlayAction*>(button->GetAction());
        if (auto* const file = play != nullptr ? dynamic_cast<TMediaFile*>(play->GetSource()) : nullptr) {
            PutFace(CreateFrameContent(file, play->GetTime()).Get());
            UpdateViews(false);
            return;
        }
    }
    TakeChosenFile(ChooseVideoFiles(false), [this](const std::string& path) {
        // A null frame leaves the present face in place.
        if (const Evo::Ref<TFrameContent> frame = ChooseVideoFragment(path)) PutFace(frame.Get());
    });
}

void TFrmMain::RbBtnStyleTextClick() {
    if (fSuppressEvents) return;
    StopPreview();
    TDVDButton* const button = fEditor->GetSelectedButton();
    // Text is a face for buttons only; a selected background is not changed.
    if (button == nullptr) return;
    const std::string words = button->Owner != nullptr ? button->Owner->fName : IDS(kTextName);
    PutFace(Builder().CreateText(words, kFaceFontSize).Get());
    UpdateViews(false);
    ShowPresetTab(ptText);
}

void TFrmMain::RbVideoTitleSetClick() {}

void TFrmMain::BtnClearTargetFileClick() {
    // With the page itself current, its clip parameters are selected first, so that the lookup
    // below finds them as the current media object.
    if (dynamic_cast<TDVDPage*>(fEditor->GetCurrentMediaObject()) != nullptr) {
        TDVDPage* const page = fEditor->GetCurrentPage();
        if (page == nullptr) return;
        fEditor->SelectObject(page->fClipParams.Get(), false);
    }
    auto* const clip = dynamic_cast<TClipParams*>(fEditor->GetCurrentMediaObject());
    if (clip == nullptr) return;
    StopPreview();
    BeginHistoryStep();
    clip->SetFilePath("");
    fEditor->fRefresh.Set({Flag::Selection});
    EndHistoryStep();
    UpdateViews(false);
}
