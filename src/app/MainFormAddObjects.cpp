// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cmath>
#include <optional>

#include "app/MainForm.h"
#include "designer/ImageFilter.h"
#include "designer/ObjectGeometry.h"
#include "dvd/ButtonMask.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "evo/EvoImage.h"
#include "evo/EvoPainter.h"
#include "evo/EvoShapes.h"
#include "evo/EvoStyles.h"
#include "evo/EvoText.h"
#include "platform/ShellPorts.h"
#include "utils/MessageDlg.h"

using namespace Evo;

namespace {

// Each click handler stops the preview, builds one object around the centre of the project's page
// and hands it to AddNewLayer, which wraps it in a layer and records its arrival. Lines,
// rectangles, ellipses, sectors and pies go through NewShape and take copies of the window's
// default pen and brush; texts copy the same defaults themselves. A picture's box comes from its
// file, while the other boxes have fixed half sizes. The handler's reference keeps the object
// alive until AddNewLayer returns, so an object that finds no page is simply released.
constexpr int32_t kTextName = 9;
constexpr int32_t kRectangleName = 10;
constexpr int32_t kLineName = 11;
constexpr int32_t kEllipseName = 12;
constexpr int32_t kImageName = 13;
constexpr int32_t kSectorName = 15;
constexpr int32_t kPieName = 16;
constexpr int32_t kButtonName = 20;
constexpr int32_t kBadImage = 82;

// Half sizes of the new objects' boxes: texts and buttons are wider than shapes.
constexpr float kWideHalfWidth = 150;
constexpr float kWideHalfHeight = 100;
constexpr float kShapeHalfSide = 100;
constexpr float kNewTextFontSize = 50;
// A negative ratio makes a sector a pie.
constexpr double kPieRatio = -1.0;

struct PageCentre {
    int32_t x = 0;
    int32_t y = 0;
};

// The project's page, not the page image: whole pixels, cut.
PageCentre Centre(const TDVDProject& project) {
    // Integer division drops the odd half pixel: a page of 720 by 405 gives the centre (360, 202).
    return {project.fPageWidth / 2, project.fPageHeight / 2};
}

// The half sizes reach out both ways, so the box is twice as large: the centre (360, 288) with 150
// and 100 gives a box from (210, 188) to (510, 388).
void PlaceAround(TEvoBaseRect& rect, PageCentre centre, float halfWidth, float halfHeight) {
    rect.SetRect(centre.x - halfWidth, centre.y - halfHeight, centre.x + halfWidth, centre.y + halfHeight);
}

// A shape on the square box; a line runs from its top left to its bottom
// right. The defaults are copied, never shared.
template <class Shape>
Ref<Shape> NewShape(PageCentre centre, const TEvoPen& pen, const TEvoBrush& brush) {
    const auto shape = MakeRef<Shape>();
    PlaceAround(*shape->fRect, centre, kShapeHalfSide, kShapeHalfSide);
    shape->fPen->Assign(&pen);
    // The brush is tested because a shape may come without one; the pen is taken as present in
    // every shape made here.
    if (shape->fBrush) shape->fBrush->Assign(&brush);
    return shape;
}

// The picture's size, or none when the file gives no picture.
std::optional<ObjectHalfSize> PictureHalfSize(const std::string& path) {
    // Without a painter nothing can be measured, and the caller reports it just as it reports a
    // bad file.
    if (GlobalPainter == nullptr) return std::nullopt;
    // Held until the return, so the bitmap is loaded and measured under one lock. Only the two
    // numbers leave the function, never the pointer.
    const TEvoPainterLock lock(GlobalPainter);
    const TEvoBitmap* const picture = GlobalPainter->LoadImage(path, true, false);
    if (picture == nullptr || picture->IsEmpty()) return std::nullopt;
    return ImageHalfSize(picture->GetWidth(), picture->GetHeight());
}

}  // namespace

// A missing page is not tested here: AddNewLayer returns early then and nothing is added. The same
// holds for the shape and button handlers.
void TFrmMain::AddTextClick() {
    StopPreview();
    const auto text = MakeRef<TEvoText>();
    PlaceAround(*text->fRect, Centre(*fEditor->GetProject()), kWideHalfWidth, kWideHalfHeight);
    text->SetText(IDS(kTextName));
    text->fTextSettings->SetFontSize(kNewTextFontSize);
    text->fBrush->Assign(fDefaultBrush.Get());
    text->fPen->Assign(fDefaultPen.Get());
    AddNewLayer(text.Get(), IDS(kTextName), false);
}

void TFrmMain::AddLineClick() {
    StopPreview();
    const auto line = NewShape<TEvoLine>(Centre(*fEditor->GetProject()), *fDefaultPen, *fDefaultBrush);
    AddNewLayer(line.Get(), IDS(kLineName), false);
}

void TFrmMain::AddRectClick() {
    StopPreview();
    const auto rect = NewShape<TEvoRect>(Centre(*fEditor->GetProject()), *fDefaultPen, *fDefaultBrush);
    AddNewLayer(rect.Get(), IDS(kRectangleName), false);
}

void TFrmMain::AddEllipseClick() {
    StopPreview();
    const auto ellipse = NewShape<TEvoEllipse>(Centre(*fEditor->GetProject()), *fDefaultPen, *fDefaultBrush);
    AddNewLayer(ellipse.Get(), IDS(kEllipseName), false);
}

void TFrmMain::AddSectorClick() {
    StopPreview();
    const auto sector = NewShape<TEvoSector>(Centre(*fEditor->GetProject()), *fDefaultPen, *fDefaultBrush);
    AddNewLayer(sector.Get(), IDS(kSectorName), false);
}

void TFrmMain::AddPieClick() {
    StopPreview();
    const auto pie = NewShape<TEvoSector>(Centre(*fEditor->GetProject()), *fDefaultPen, *fDefaultBrush);
    // The ratio is all that sets the pie's object apart from a sector: both are TEvoSector with
    // the same box, pen and brush.
    pie->SetRatio(kPieRatio);
    AddNewLayer(pie.Get(), IDS(kPieName), false);
}

void TFrmMain::AddButtonClick() {
    StopPreview();
    const auto button = MakeRef<TDVDButton>();
    // The content goes in before GetContentRect is asked for the box to place. The default pen and
    // brush are not applied to a button.
    button->SetContent(MakeRef<TButtonDefaultRect>().Get());
    PlaceAround(*button->GetContentRect(), Centre(*fEditor->GetProject()), kWideHalfWidth, kWideHalfHeight);
    // The one handler here that passes true for toButtons.
    AddNewLayer(button.Get(), IDS(kButtonName), true);
}

Platform::FileDialogResult TFrmMain::ChooseImageFile() {
    // The desktop dialog is used unless the window was given a port of its own. It lives on the
    // stack until Open has returned, so the reference must not be kept.
    Platform::QtFileDialogPort desktop;
    Platform::FileDialogPort& dialogs = fFileDialogs != nullptr ? *fFileDialogs : desktop;
    Platform::FileDialogRequest request;
    request.filter = kImageFilter;
    return dialogs.Open(request);
}

void TFrmMain::AddImageClick() {
    StopPreview();
    // Tested before the dialog opens, so the user is not asked for a file that AddNewLayer would
    // then drop.
    if (fEditor->GetCurrentPage() == nullptr) return;
    const Platform::FileDialogResult chosen = ChooseImageFile();
    if (!chosen.chosen || chosen.paths.empty()) return;
    const std::string& path = chosen.paths.front();
    // Measured before any object is made: a file without a picture ends in the message and leaves
    // the page and its history alone.
    const std::optional<ObjectHalfSize> half = PictureHalfSize(path);
    if (!half) {
        ShowMessageDlg(IDS(kBadImage), mtError, MsgDlgButtons({mbOK}));
        return;
    }
    const PageCentre centre = Centre(*fEditor->GetProject());
    const auto image = MakeRef<TEvoImage>();
    // Each edge is cut towards zero after the sum. Around 360 a half width of 100.5 gives 259 and
    // 460; a half width of 400.5 gives -40 and 760, so an edge left of the page moves inwards.
    image->fRect->SetRect(std::trunc(centre.x - half->width), std::trunc(centre.y - half->height),
                          std::trunc(centre.x + half->width), std::trunc(centre.y + half->height));
    image->SetImagePath(path);
    AddNewLayer(image.Get(), IDS(kImageName), false);
}
