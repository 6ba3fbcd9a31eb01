// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/EditTextSettingsFrame.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

namespace {

// Shows a text's font settings in a fixed-width panel and writes the user's changes back. A change
// runs from a control's signal to its handler, which calls a setter inside Edit; UpdateControls
// goes the other way. While the controls are being filled, fUpdating is above zero and the change
// handlers return at once, so showing a value does not count as an edit. Keys for the size box
// pass through eventFilter first, and fSizeTyped tells CbxSizeChange whether a change came from
// typing.
constexpr int kFrameWidth = 230;
constexpr int kPresetSizes[] = {10, 14, 16, 20, 24, 28, 30, 36, 40, 48, 60, 70};
// The digits a size may have.
constexpr int kSizeDigits = 3;
constexpr QSize kButtonSize(24, 24);
constexpr QSize kPictureSize(16, 16);
constexpr const char* kAlignNames[3][3] = {{"BtnLeftTop", "BtnCenterTop", "BtnRightTop"},
                                           {"BtnLeftCenter", "BtnCenterCenter", "BtnRightCenter"},
                                           {"BtnLeftBottom", "BtnCenterBottom", "BtnRightBottom"}};

QToolButton* PictureButton(const char* name, const QIcon& picture, QWidget* parent) {
    auto* const button = new QToolButton(parent);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setIcon(picture);
    button->setIconSize(kPictureSize);
    button->setFixedSize(kButtonSize);
    return button;
}

// The letter in its style.
QIcon StylePicture(const char* letter, void (QFont::*style)(bool)) {
    QPixmap pixmap(kPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font = painter.font();
    // A size in pixels keeps the letter within the 16-pixel picture whatever the screen's
    // resolution.
    font.setPixelSize(13);
    (font.*style)(true);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, letter);
    return QIcon(pixmap);
}

// Three lines of text placed in the cell's corner, side or centre.
QIcon AlignPicture(int horizontal, int vertical) {
    QPixmap pixmap(kPictureSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    constexpr int kLongLine = 8;
    constexpr int kShortLine = 5;
    // The three lines are 2 pixels apart, so the bottom row (vertical 2) draws at 10, 12 and 14,
    // inside the 16-pixel picture.
    const int top = 2 + vertical * 4;
    for (int line = 0; line < 3; ++line) {
        const int length = line == 1 ? kShortLine : kLongLine;
        // The spare width is shared out by the code: 0 none, 1 half, 2 all. For horizontal 2 the
        // long line starts at 6 and the short one at 9, and both end at 13.
        const int left = 2 + horizontal * (12 - length) / 2;
        painter.drawLine(left, top + line * 2, left + length - 1, top + line * 2);
    }
    return QIcon(pixmap);
}

// The first preset at the smallest whole distance from the size.
int NearestPreset(float size) {
    int nearest = 0;
    for (int index = 1; index < static_cast<int>(std::size(kPresetSizes)); ++index) {
        const auto distance = [size](int preset) { return static_cast<int>(std::fabs(preset - size)); };
        // The strict comparison keeps the earlier preset on a tie: 26 is 2 away from both 24 and
        // 28 and gives 24. Sizes above the list, such as 200, give the last preset, 70.
        if (distance(kPresetSizes[index]) < distance(kPresetSizes[nearest])) nearest = index;
    }
    return nearest;
}

// The whole text as a whole number.
std::optional<int> WholeNumber(const QString& text) {
    const std::string digits = text.toStdString();
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The whole text must be used up, so "12a" and "12.5" give nothing, as do an empty text and a
    // number too large for int. A minus sign is read: "-5" gives -5, which ApplyTypedSize then
    // raises to the minimum.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return std::nullopt;
    return value;
}

}  // namespace

TFrmEditTextSettings::TFrmEditTextSettings(QWidget* parent, const FontList::Source& fonts)
    : TEditFrameOf<Evo::TEvoTextSettings>(parent, "TFrmEditTextSettings"),
      fAlignGroup(new QButtonGroup(this)) {
    setObjectName("FrmEditTextSettings");
    CbxFont = new QComboBox(this);
    CbxFont->setObjectName("CbxFont");
    // The source is asked once, here; the list is not refreshed afterwards.
    CbxFont->addItems(fonts());
    CbxSize = new QComboBox(this);
    CbxSize->setObjectName("CbxSize");
    CbxSize->setEditable(true);
    // Without NoInsert, Enter could add the typed text as an item, and the rows would no longer
    // match the indexes that NearestPreset returns.
    CbxSize->setInsertPolicy(QComboBox::NoInsert);
    for (const int size : kPresetSizes) CbxSize->addItem(QString::number(size));
    // The line edit exists only once the box is editable, so this must follow setEditable.
    CbxSize->lineEdit()->installEventFilter(this);

    auto* const grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(Caption("LblFont", this), 0, 0);
    grid->addWidget(CbxFont, 0, 1);
    grid->addWidget(Caption("LblSize", this), 1, 0);
    grid->addWidget(CbxSize, 1, 1);
    grid->addWidget(Caption("LblStyle", this), 2, 0);
    grid->addWidget(CreateStyleButtons(), 2, 1);
    PnAlign = CreateAlignGrid();
    grid->addWidget(PnAlign, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    setFixedWidth(kFrameWidth);

    // Connected after the boxes are filled, because adding the first font already changes the
    // current index.
    connect(CbxFont, &QComboBox::currentIndexChanged, this, [this] { CbxFontChange(); });
    // activated and textEdited report user actions only; ShowSize does not set them off.
    connect(CbxSize, &QComboBox::activated, this, [this] { CbxSizeChange(); });
    connect(CbxSize->lineEdit(), &QLineEdit::textEdited, this, [this] { CbxSizeChange(); });
}

QWidget* TFrmEditTextSettings::CreateStyleButtons() {
    auto* const row = new QWidget(this);
    BtnBold = PictureButton("BtnBold", StylePicture("B", &QFont::setBold), row);
    BtnItalic = PictureButton("BtnItalic", StylePicture("I", &QFont::setItalic), row);
    BtnUnderline = PictureButton("BtnUnderline", StylePicture("U", &QFont::setUnderline), row);
    auto* const layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QToolButton* const button : {BtnBold, BtnItalic, BtnUnderline}) layout->addWidget(button);
    layout->addStretch(1);
    connect(BtnBold, &QToolButton::clicked, this, [this] { BtnBoldMouseUp(); });
    connect(BtnItalic, &QToolButton::clicked, this, [this] { BtnItalicMouseUp(); });
    connect(BtnUnderline, &QToolButton::clicked, this, [this] { BtnUnderlineMouseUp(); });
    return row;
}

QWidget* TFrmEditTextSettings::CreateAlignGrid() {
    auto* const panel = new QWidget(this);
    panel->setObjectName("PnAlign");
    auto* const grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    // The caption spans the three button rows in column 0. The buttons take columns 1 to 3, and
    // the equal stretch of columns 0 and 4 keeps them in the middle.
    grid->addWidget(Caption("LblAlign", panel), 0, 0, 3, 1, Qt::AlignTop);
    for (int vertical = 0; vertical < 3; ++vertical)
        for (int horizontal = 0; horizontal < 3; ++horizontal) {
            QToolButton* const button =
                PictureButton(kAlignNames[vertical][horizontal], AlignPicture(horizontal, vertical), panel);
            BtnAlign[vertical][horizontal] = button;
            fAlignGroup->addButton(button);
            grid->addWidget(button, vertical, horizontal + 1);
            // pressed applies the alignment as the button goes down, before its release. The codes
            // are captured by value, since the loop variables are gone by then.
            connect(button, &QToolButton::pressed, this,
                    [this, horizontal, vertical] { AlignMouseDown(horizontal, vertical); });
        }
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(4, 1);
    return panel;
}

void TFrmEditTextSettings::SetTextSettings(Evo::TEvoTextSettings* settings) {
    BindObject(settings);
}

void TFrmEditTextSettings::SetAlignVisible(bool visible) {
    fAlignVisible = visible;
    UpdateControls();
}

void TFrmEditTextSettings::ShowValues() {
    UpdateControls();
}

void TFrmEditTextSettings::UpdateControls() {
    const Evo::TEvoTextSettings* const settings = Object();
    // With nothing bound the controls stay as they are, so a visibility set by SetAlignVisible
    // then takes effect at the next update with settings.
    if (settings == nullptr) return;
    // A counter and not a flag, because ShowSize raises and lowers it again inside this block.
    ++fUpdating;
    UpdateSizeBox();
    BtnBold->setChecked(settings->fBold);
    BtnItalic->setChecked(settings->fItalic);
    BtnUnderline->setChecked(settings->fUnderline);
    // A face missing from the list gives index -1 and an empty box. CbxFontChange ignores that
    // index, so the settings keep their face.
    CbxFont->setCurrentIndex(CbxFont->findText(QString::fromStdString(settings->fFontName),
                                               Qt::MatchExactly | Qt::MatchCaseSensitive));
    PnAlign->setVisible(fAlignVisible);
    if (fAlignVisible) ShowAlignment(settings->fAlignH, settings->fAlignV);
    --fUpdating;
}

void TFrmEditTextSettings::UpdateSizeBox() {
    if (const Evo::TEvoTextSettings* const settings = Object()) ShowSize(settings->fFontSize);
}

void TFrmEditTextSettings::ShowSize(float size) {
    ++fUpdating;
    // The index goes first, since choosing a preset replaces the edit text. For 25.7 the list
    // stands on 24 and the box then reads "25".
    CbxSize->setCurrentIndex(NearestPreset(size));
    CbxSize->setEditText(QString::number(static_cast<int>(size)));
    --fUpdating;
}

// Codes outside the grid press no cell.
void TFrmEditTextSettings::ShowAlignment(uint8_t horizontal, uint8_t vertical) {
    // An exclusive group does not let its checked button be unchecked, so the rule is lifted while
    // the cells are set.
    fAlignGroup->setExclusive(false);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            BtnAlign[row][column]->setChecked(row == vertical && column == horizontal);
    fAlignGroup->setExclusive(true);
}

void TFrmEditTextSettings::CbxFontChange() {
    Evo::TEvoTextSettings* const settings = Object();
    if (fUpdating > 0 || settings == nullptr || CbxFont->currentIndex() < 0) return;
    const std::string face = CbxFont->currentText().toStdString();
    // The name is captured by reference, so the edit has to run before this method returns.
    Edit([settings, &face] { settings->SetFontName(face); });
}

// Inverts the flag in the settings instead of taking the button's state, which Qt has already
// flipped by the time of the click. The button is then set from the flag, so it shows what the
// settings really hold.
void TFrmEditTextSettings::ToggleStyle(QToolButton* button, bool Evo::TEvoTextSettings::*flag,
                                       void (Evo::TEvoTextSettings::*setter)(bool)) {
    Evo::TEvoTextSettings* const settings = Object();
    if (fUpdating > 0 || settings == nullptr) return;
    Edit([settings, flag, setter] { (settings->*setter)(!(settings->*flag)); });
    ++fUpdating;
    button->setChecked(settings->*flag);
    --fUpdating;
}

void TFrmEditTextSettings::BtnBoldMouseUp() {
    ToggleStyle(BtnBold, &Evo::TEvoTextSettings::fBold, &Evo::TEvoTextSettings::SetBold);
}

void TFrmEditTextSettings::BtnItalicMouseUp() {
    ToggleStyle(BtnItalic, &Evo::TEvoTextSettings::fItalic, &Evo::TEvoTextSettings::SetItalic);
}

void TFrmEditTextSettings::BtnUnderlineMouseUp() {
    ToggleStyle(BtnUnderline, &Evo::TEvoTextSettings::fUnderline, &Evo::TEvoTextSettings::SetUnderline);
}

void TFrmEditTextSettings::AlignMouseDown(int horizontal, int vertical) {
    Evo::TEvoTextSettings* const settings = Object();
    if (fUpdating > 0 || settings == nullptr) return;
    // Both codes change within one Edit, so a press on a cell is a single step.
    Edit([settings, horizontal, vertical] {
        settings->SetAlignH(static_cast<uint8_t>(horizontal));
        settings->SetAlignV(static_cast<uint8_t>(vertical));
    });
}

void TFrmEditTextSettings::CbxSizeChange() {
    if (fUpdating > 0) return;
    // A typed digit raises the flag before the text changes, so typing "36" ends here twice and
    // waits for Enter. With the flag down, as for a preset picked from the list, the size is
    // applied at once.
    if (fSizeTyped) {
        fSizeTyped = false;
        return;
    }
    if (Object() != nullptr) ApplyTypedSize();
}

void TFrmEditTextSettings::CbxSizeKeyDown() {
    fSizeTyped = true;
}

// Enter applies the box and is taken. Digits are let through up to the length limit, and other
// printable characters are taken without effect.
bool TFrmEditTextSettings::CbxSizeKeyPress(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) {
        ApplyTypedSize();
        return true;
    }
    const QString text = key.text();
    // Keys without printable text, such as the arrows and Backspace, go on to the line edit.
    if (text.isEmpty() || !text.front().isPrint()) return false;
    const QChar typed = text.front();
    if (typed >= u'0' && typed <= u'9')
        return CbxSize->currentText().size() >= kSizeDigits && !CbxSize->lineEdit()->hasSelectedText();
    return true;
}

// Works with or without a bound object. "250" becomes 200 and the box is rewritten; an unreadable
// text falls back to the bound size, so 25.5 gives 25, or to 24 when nothing is bound.
void TFrmEditTextSettings::ApplyTypedSize() {
    Evo::TEvoTextSettings* const settings = Object();
    bool corrected = false;
    int size = 0;
    if (const std::optional<int> typed = WholeNumber(CbxSize->currentText())) {
        size = *typed;
    } else {
        size = settings != nullptr ? static_cast<int>(settings->fFontSize) : kDefaultSize;
        corrected = true;
    }
    // The fallback size passes through the limits too, as the settings may hold a size outside
    // them.
    if (size < kMinSize || size > kMaxSize) {
        size = std::clamp(size, kMinSize, kMaxSize);
        corrected = true;
    }
    Edit([settings, size] {
        if (settings != nullptr) settings->SetFontSize(static_cast<float>(size));
    });
    // An uncorrected text already shows the applied size, so the box and its cursor are left
    // alone.
    if (!corrected) return;
    if (settings != nullptr)
        UpdateSizeBox();
    else
        ShowSize(static_cast<float>(size));
}

// A key that the size box refuses is no typing.
bool TFrmEditTextSettings::eventFilter(QObject* watched, QEvent* event) {
    if (watched != CbxSize->lineEdit() || event->type() != QEvent::KeyPress)
        return TEditFrameOf<Evo::TEvoTextSettings>::eventFilter(watched, event);
    const bool consumed = CbxSizeKeyPress(static_cast<const QKeyEvent&>(*event));
    // Has to happen before the line edit gets the key, because the text change that follows is
    // what looks at the flag.
    if (!consumed) CbxSizeKeyDown();
    return consumed;
}
