// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/EditBrushFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "designer/BrushPreviews.h"
#include "designer/ColorButton.h"
#include "designer/PictureMenu.h"
#include "utils/ValueEdit.h"

namespace {

// Shows one brush in a kind box above three pages, with gradient and hatch sharing a page, and
// writes the user's changes back to it. Values go from the brush to the controls in
// UpdateControls, and return through the change handlers, which call the brush's setters inside
// Edit. fUpdating is raised while the controls are being filled; the change handlers return early
// then, so showing a brush never edits it. Binding needs the pages, pictures and wiring in place,
// so the constructor does it last.
constexpr int kFrameWidth = 230;
constexpr int kMaxAlpha = 255;
constexpr QSize kExchangeSize(22, 22);
constexpr int kHatchColumns = 7;

// Two arrows, one to each side.
QIcon ExchangePicture() {
    QPixmap pixmap(kExchangeSize);
    // A new pixmap starts with undefined contents, so it must be cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    // The barbs point back along the shaft, so their sign depends on the direction. From 4 to 18
    // head is -4 and the barbs end at x 14; from 18 to 4 it is 4 and they end at x 8.
    const auto arrow = [&painter](qreal y, qreal from, qreal to) {
        const qreal head = to > from ? -4 : 4;
        painter.drawLine(QPointF(from, y), QPointF(to, y));
        painter.drawLine(QPointF(to, y), QPointF(to + head, y - 3));
        painter.drawLine(QPointF(to, y), QPointF(to + head, y + 3));
    };
    arrow(7.5, 4, 18);
    arrow(14.5, 18, 4);
    return QIcon(pixmap);
}

QWidget* Page(const char* name, QWidget* parent) {
    auto* const page = new QWidget(parent);
    page->setObjectName(name);
    return page;
}

}  // namespace

TFrmEditBrush::TFrmEditBrush(QWidget* parent, Platform::FileDialogPort* files, Platform::ColorChooser* colors)
    : TEditFrameOf<Evo::TEvoBrush>(parent, "TFrmEditBrush"), fColors(colors) {
    setObjectName("FrmEditBrush");
    SetFileDialogs(files);
    // The pictures are members because ShowPattern hands the picker the address of a list, not a
    // list of its own. They must be drawn before the first brush is shown at the end of this
    // constructor.
    IlHatchesBig =
        BrushPreviews::Draw(Evo::btHatch, BrushPreviews::kHatchCount, BrushPreviews::kHatchBigSize);
    IlHatchesSmall =
        BrushPreviews::Draw(Evo::btHatch, BrushPreviews::kHatchCount, BrushPreviews::kHatchSmallSize);
    IlGrad =
        BrushPreviews::Draw(Evo::btGradient, BrushPreviews::kGradientCount, BrushPreviews::kGradientSize);

    PnHead = Page("PnHead", this);
    CbxBrushType = new QComboBox(PnHead);
    CbxBrushType->setObjectName("CbxBrushType");
    // One text holds all the rows, split at line breaks. A row's index is used directly as the
    // brush kind, so the rows must stay in the order of the TEvoBrushType values.
    CbxBrushType->addItems(QString::fromStdString(Text("CbxBrushType.Items")).split('\n'));
    auto* const head = new QHBoxLayout(PnHead);
    head->setContentsMargins(0, 0, 0, 0);
    head->addWidget(CbxBrushType);

    PnPages = new QStackedWidget(this);
    PnPages->setObjectName("PnPages");
    PnSolid = CreateSolidPage();
    PnGradHatch = CreateGradHatchPage();
    PnTexture = CreateTexturePage();
    // Adding a page moves it from the frame into the stack, which then owns it and shows one page
    // at a time.
    for (QWidget* const page : {PnSolid, PnGradHatch, PnTexture}) PnPages->addWidget(page);

    auto* const column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(PnHead);
    column->addWidget(PnPages);
    setFixedWidth(kFrameWidth);

    connect(CbxBrushType, &QComboBox::currentIndexChanged, this, [this] { CbxBrushTypeChange(); });
    // fDefaultBrush keeps its own reference, so this brush outlives the binding of another one.
    fDefaultBrush = Evo::MakeRef<Evo::TEvoBrush>();
    SetBrush(fDefaultBrush.Get());
}

TFrmEditBrush::~TFrmEditBrush() = default;

// Builds a slider for the brush's first or second alpha. The lambdas ask for Object() on each
// call, so the wiring follows whichever brush is bound later. The solid, gradient and texture
// pages each have a slider for fAlpha1, and UpdateControls refreshes just the one on the page it
// shows.
TValueEdit* TFrmEditBrush::AlphaSlider(QWidget* parent, bool second) {
    auto* const slider = new TValueEdit(parent);
    // The bar's whole number is cast to uint8_t, so the range must stay within 0 to 255; 256 would
    // wrap to 0.
    slider->SetRange(0, kMaxAlpha);
    const auto read = [this, second] { return second ? Object()->fAlpha2 : Object()->fAlpha1; };
    const auto write = [this, second](uint8_t alpha) {
        if (second)
            Object()->SetAlpha2(alpha);
        else
            Object()->SetAlpha1(alpha);
    };
    WireSlider<uint8_t>(slider, read, write);
    return slider;
}

// Builds a button for the brush's first or second colour. Outside fUpdating, a colour change on
// the button writes to the brush, which BtnExchangeClick relies on.
TColorButton* TFrmEditBrush::ColorButton(QWidget* parent, bool second) {
    auto* const button = new TColorButton(parent, fColors);
    WireColor(button, [this, second](int32_t color) {
        if (second)
            Object()->SetColor2(color);
        else
            Object()->SetColor1(color);
    });
    return button;
}

QWidget* TFrmEditBrush::CreateSolidPage() {
    QWidget* const page = Page("PnSolid", this);
    BtnColor = ColorButton(page, false);
    BtnColor->setObjectName("BtnColor");
    VeTransp = AlphaSlider(page, false);
    VeTransp->setObjectName("VeTransp");
    auto* const grid = new QGridLayout(page);
    grid->addWidget(Caption("LblColor", page), 0, 0);
    grid->addWidget(BtnColor, 0, 1, Qt::AlignLeft);
    grid->addWidget(Caption("LblTransp", page), 1, 0, 1, 2);
    grid->addWidget(VeTransp, 2, 0, 1, 2);
    // The empty last row takes the spare height, which keeps the controls together at the top when
    // the stack is taller than this page needs.
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* TFrmEditBrush::CreateGradHatchPage() {
    QWidget* const page = Page("PnGradHatch", this);
    BtnColor1 = ColorButton(page, false);
    BtnColor1->setObjectName("BtnColor1");
    BtnColor2 = ColorButton(page, true);
    BtnColor2->setObjectName("BtnColor2");
    BtnExchange = new QToolButton(page);
    BtnExchange->setObjectName("BtnExchange");
    BtnExchange->setIcon(ExchangePicture());
    BtnExchange->setIconSize(kExchangeSize);
    BtnExchange->setAutoRaise(true);
    VeTransp1 = AlphaSlider(page, false);
    VeTransp1->setObjectName("VeTransp1");
    VeTransp2 = AlphaSlider(page, true);
    VeTransp2->setObjectName("VeTransp2");
    // Named for the kind on showing.
    LblType = new QLabel(page);
    LblType->setObjectName("LblType");
    ImType = new TPictureMenu(page);
    ImType->setObjectName("ImType");
    MbType = new QToolButton(page);
    MbType->setObjectName("MbType");
    // This mode opens the menu only from the arrow part. The clicked connection below makes the
    // main part open it too.
    MbType->setPopupMode(QToolButton::MenuButtonPopup);
    MbType->setMenu(ImType);

    auto* const grid = new QGridLayout(page);
    grid->addWidget(Caption("LblColor1", page), 0, 0);
    grid->addWidget(Caption("LblColor2", page), 0, 2);
    grid->addWidget(BtnColor1, 1, 0, Qt::AlignLeft);
    grid->addWidget(BtnExchange, 1, 1, Qt::AlignCenter);
    grid->addWidget(BtnColor2, 1, 2, Qt::AlignLeft);
    grid->addWidget(Caption("LblTransp1", page), 2, 0, 1, 3);
    grid->addWidget(VeTransp1, 3, 0, 1, 3);
    grid->addWidget(Caption("LblTransp2", page), 4, 0, 1, 3);
    grid->addWidget(VeTransp2, 5, 0, 1, 3);
    grid->addWidget(LblType, 6, 0, 1, 2);
    grid->addWidget(MbType, 6, 2, Qt::AlignLeft);
    grid->setRowStretch(7, 1);

    connect(BtnExchange, &QToolButton::clicked, this, [this] { BtnExchangeClick(); });
    connect(MbType, &QToolButton::clicked, MbType, &QToolButton::showMenu);
    ImType->OnChange = [this](TPictureMenu&) { ImTypeChange(); };
    return page;
}

QWidget* TFrmEditBrush::CreateTexturePage() {
    QWidget* const page = Page("PnTexture", this);
    VeTexTransp = AlphaSlider(page, false);
    VeTexTransp->setObjectName("VeTexTransp");
    BtnLoadTex = new QToolButton(page);
    BtnLoadTex->setObjectName("BtnLoadTex");
    BtnLoadTex->setText(QString::fromStdString(Text("BtnLoadTex")));
    auto* const grid = new QGridLayout(page);
    grid->addWidget(Caption("LblTexTransp", page), 0, 0);
    grid->addWidget(VeTexTransp, 1, 0);
    grid->addWidget(BtnLoadTex, 2, 0, Qt::AlignLeft);
    grid->setRowStretch(3, 1);
    connect(BtnLoadTex, &QToolButton::clicked, this, [this] { BtnLoadTexClick(); });
    return page;
}

void TFrmEditBrush::SetBrush(Evo::TEvoBrush* brush) {
    BindObject(brush);
}

void TFrmEditBrush::SetTransparencyEnabled(bool enabled) {
    // The flag starts true, as new sliders are enabled, so a first call with true has nothing to
    // do.
    if (enabled == fTransparencyEnabled) return;
    fTransparencyEnabled = enabled;
    // Sliders on hidden pages are switched too, since a change of kind can bring them up later.
    for (TValueEdit* const slider : {VeTransp, VeTransp1, VeTransp2, VeTexTransp})
        slider->setEnabled(enabled);
}

void TFrmEditBrush::ShowValues() {
    UpdateControls();
}

// With no brush the controls keep what they last showed. fUpdating is a count, not a flag: under
// Rebind it goes from 1 to 2 and back to 1, so the outer guard survives this method.
void TFrmEditBrush::UpdateControls() {
    const Evo::TEvoBrush* const brush = Object();
    if (brush == nullptr) return;
    ++fUpdating;
    // This fires currentIndexChanged, and CbxBrushTypeChange ignores it because fUpdating is
    // raised.
    CbxBrushType->setCurrentIndex(brush->fType);
    switch (brush->fType) {
        case Evo::btSolid:
            PnPages->setCurrentWidget(PnSolid);
            BtnColor->SetColor(brush->fColor1);
            VeTransp->TbTrack->setValue(brush->fAlpha1);
            break;
        case Evo::btGradient:
        case Evo::btHatch:
            PnPages->setCurrentWidget(PnGradHatch);
            BtnColor1->SetColor(brush->fColor1);
            VeTransp1->TbTrack->setValue(brush->fAlpha1);
            BtnColor2->SetColor(brush->fColor2);
            VeTransp2->TbTrack->setValue(brush->fAlpha2);
            // Gradients use the same pictures on the button and in a one-column picker; hatches
            // use big ones on the button and small ones in the picker.
            if (brush->fType == Evo::btGradient)
                ShowPattern(IlGrad, IlGrad, brush->fGradient, 1, "IDS_0");
            else
                ShowPattern(IlHatchesBig, IlHatchesSmall, brush->fHatch, kHatchColumns, "IDS_1");
            break;
        case Evo::btTexture:
            PnPages->setCurrentWidget(PnTexture);
            VeTexTransp->TbTrack->setValue(brush->fAlpha1);
            break;
        default:
            break;
    }
    --fUpdating;
}

void TFrmEditBrush::ShowPattern(const QList<QIcon>& buttonPictures, const QList<QIcon>& pickerPictures,
                                int index, int columns, const char* label) {
    // An index past the end of the list gives an empty icon, and the button then keeps its former
    // icon size. Otherwise the size follows the picture, as hatches and gradients differ in size.
    const QIcon picture = index < buttonPictures.size() ? buttonPictures[index] : QIcon();
    if (!picture.availableSizes().isEmpty()) MbType->setIconSize(picture.availableSizes().first());
    MbType->setIcon(picture);
    ImType->SetImages(&pickerPictures);
    ImType->SetColumns(columns);
    ImType->SyncItems();
    // The index counts into the list given above, so it is set after the list. The caller holds
    // fUpdating raised, so a change event from the picker edits nothing.
    ImType->SetItemIndex(index);
    LblType->setText(QString::fromStdString(Text(label)));
}

void TFrmEditBrush::CbxBrushTypeChange() {
    if (fUpdating > 0 || Object() == nullptr) return;
    const int kind = CbxBrushType->currentIndex();
    if (kind == Evo::btTexture) {
        // The file is asked for before any bracket opens, so cancelling or a refused file leaves
        // no empty step behind. Kind and path then change in one bracket.
        if (const std::optional<std::string> file = ChooseTexture())
            Edit([this, &file] {
                Object()->SetType(Evo::btTexture);
                Object()->SetTexturePath(*file);
            });
    } else if (kind >= 0) {
        // Any other kind also resets the texture path, so going back to a texture asks for a file
        // again. An index of -1, no row, is skipped.
        Edit([this, kind] {
            Object()->SetType(static_cast<Evo::TEvoBrushType>(kind));
            Object()->SetTexturePath({});
        });
    }
    // Puts the box back on the brush's real kind after a cancelled texture choice, and otherwise
    // turns to the new kind's page.
    UpdateControls();
}

void TFrmEditBrush::BtnLoadTexClick() {
    if (Object() == nullptr) return;
    // No refresh follows, because no control on the page shows the path.
    if (const std::optional<std::string> file = ChooseTexture())
        Edit([this, &file] { Object()->SetTexturePath(*file); });
}

void TFrmEditBrush::BtnExchangeClick() {
    if (Object() == nullptr) return;
    // Each button's colour event applies its colour inside this bracket.
    Edit([this] {
        // The second colour is saved before it is overwritten: red and blue become blue and red.
        // The nested edits only deepen the bracket, so the swap is one step. The alphas stay where
        // they are.
        const Platform::TColor formerSecond = BtnColor2->Color();
        BtnColor2->SetColor(BtnColor1->Color());
        BtnColor1->SetColor(formerSecond);
    });
}

void TFrmEditBrush::ImTypeChange() {
    Evo::TEvoBrush* const brush = Object();
    if (fUpdating > 0 || brush == nullptr) return;
    const int index = ImType->ItemIndex();
    // Without this check, -1 would be cast to pattern 255.
    if (index < 0) return;
    // Read before the edit, because the end event may rebind the frame and brush should not be
    // used after that.
    const bool gradient = brush->fType == Evo::btGradient;
    if (gradient)
        Edit([brush, index] { brush->SetGradient(static_cast<uint8_t>(index)); });
    else if (brush->fType == Evo::btHatch)
        Edit([brush, index] { brush->SetHatch(static_cast<uint8_t>(index)); });
    ++fUpdating;
    const QList<QIcon>& pictures = gradient ? IlGrad : IlHatchesBig;
    if (index < pictures.size()) MbType->setIcon(pictures[index]);
    --fUpdating;
}

std::optional<std::string> TFrmEditBrush::ChooseTexture() {
    // The text is the error shown when the file gives no picture. Without a global painter no file
    // can be tried, so each one is refused.
    return ChoosePicture(Text("IDS_2"));
}
