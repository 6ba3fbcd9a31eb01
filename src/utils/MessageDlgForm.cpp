// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/MessageDlgForm.h"

#include <algorithm>
#include <cmath>
#include <span>

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

#include "platform/QtColor.h"
#include "utils/MessageDlg.h"
#include "utils/SkinModule.h"
#include "utils/TextHelpers.h"

namespace {

constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 23;
constexpr int kGap = 7;
// Width to height of the box when it grows with its text.
constexpr double kRatio = 1.96875;
constexpr int kButtonPanelHeight = 42;
constexpr int kBevelHeight = 4;
// The design height of 136 lies below the minimum of 140, so a new box opens at 307 by 140.
constexpr QSize kDesignSize(307, 136);
constexpr QSize kMinSize(280, 140);
constexpr QSize kMaxSize(640, 480);
constexpr QRect kMessageRect(64, 8, 235, 57);
constexpr QRect kCheckRect(64, 71, 235, 18);
constexpr QRect kIconRect(7, 21, 48, 48);

// The button's value is a bit position in the set, key names its caption in the language file, and
// result is what exec returns for it.
struct ButtonKind {
    TMsgDlgBtn button;
    const char* key;
    int32_t result;
};

// The order here is the order on screen, whatever the bits are: a set of mbYes and mbOK shows OK
// first.
constexpr ButtonKind kStandardButtons[] = {
    {mbOK, "IDS_1", mrOk},       {mbYes, "IDS_2", mrYes},         {mbYesToAll, "IDS_3", mrYesToAll},
    {mbNo, "IDS_4", mrNo},       {mbNoToAll, "IDS_5", mrNoToAll}, {mbCancel, "IDS_6", mrCancel},
    {mbAbort, "IDS_7", mrAbort}, {mbRetry, "IDS_8", mrRetry},     {mbIgnore, "IDS_9", mrIgnore},
    {mbHelp, "IDS_10", mrHelp},  {mbAll, "IDS_11", mrAll},
};

// Cancel comes last, after every other button of the set.
constexpr ButtonKind kExtendedButtons[] = {
    {mbOK, "IDS_1", mrOk},
    {mbYes, "IDS_2", mrYes},
    {mbYesToAll, "IDS_3", mrYesToAll},
    {mbNo, "IDS_4", mrNo},
    {mbNoToAll, "IDS_5", mrNoToAll},
    {mbSave, "IDS_18", mrSave},
    {mbSaveAll, "IDS_19", mrSaveAll},
    {mbSaveAs, "IDS_20", mrSaveAs},
    {mbNotSave, "IDS_21", mrNotSave},
    {mbOpen, "IDS_22", mrOpen},
    {mbOpenFolder, "IDS_23", mrOpenFolder},
    {mbAbort, "IDS_7", mrAbort},
    {mbRetry, "IDS_25", mrRetry},
    {mbIgnore, "IDS_9", mrIgnore},
    {mbHelp, "IDS_10", mrHelp},
    {mbAll, "IDS_11", mrAll},
    {mbCancel, "IDS_6", mrCancel},
};

// Indexed by message type, as is kCaptionKeys, so both must keep the order of mtWarning (0) to
// mtConfirmation (3).
constexpr QStyle::StandardPixmap kIcons[] = {
    QStyle::SP_MessageBoxWarning,
    QStyle::SP_MessageBoxCritical,
    QStyle::SP_MessageBoxInformation,
    QStyle::SP_MessageBoxQuestion,
};
constexpr const char* kCaptionKeys[] = {"IDS_33", "IDS_34", "IDS_35", "IDS_36"};

struct TextMeasure {
    int height;
    int width;
    int lines;
};

// The document laid out at a width. The control lays it out at its own
// width again once it is shown.
TextMeasure Measure(QTextDocument& document, int width) {
    document.setTextWidth(width);
    const int height = static_cast<int>(std::ceil(document.size().height()));
    // Counts lines after wrapping, not paragraphs: one paragraph that wraps once gives 2.
    int lines = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return {height, static_cast<int>(std::ceil(document.idealWidth())), lines};
}

QColor SkinColor(Platform::TColor color) {
    return Platform::QtColor(Platform::ColorToRGB(color), 255);
}

Platform::UrlOpener& DesktopOpener() {
    static Platform::DesktopUrlOpener opener;
    return opener;
}

bool IsWebAddress(const QUrl& link) {
    return link.scheme() == "http" || link.scheme() == "https";
}

}  // namespace

// Addresses are searched in the plain text and each piece is escaped afterwards. Escaping first
// would put entities such as &amp; into the addresses and escape them twice.
QString LinkifyMessage(const std::string& text) {
    static const QRegularExpression address(R"((?<![\w.:/@-])(https?://|www\.)[^\s<>"]+)",
                                            QRegularExpression::CaseInsensitiveOption);
    QString plain = QString::fromStdString(text);
    plain.remove('\r');
    QString html;
    qsizetype done = 0;
    for (auto it = address.globalMatch(plain); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        QString link = match.captured();
        while (!link.isEmpty() && QStringLiteral(".,;:!?)]}'").contains(link.back())) link.chop(1);
        if (link.size() <= match.captured(1).size()) continue;
        const QString target = link.startsWith("www.", Qt::CaseInsensitive) ? "http://" + link : link;
        html += plain.mid(done, match.capturedStart() - done).toHtmlEscaped();
        html += "<a href=\"" + target.toHtmlEscaped() + "\">" + link.toHtmlEscaped() + "</a>";
        // Counts the shortened link, not the whole match, so the punctuation cut off reappears as
        // text behind the link.
        done = match.capturedStart() + link.size();
    }
    return html + plain.mid(done).toHtmlEscaped();
}

// Builds all controls with the check box and icons hidden; the later calls only show, fill and
// move them. The right margin of the text comes out as 8, since QRect::right() is 64 + 235 - 1 =
// 298 and 307 - 298 - 1 = 8.
TFormMessageDlg::TFormMessageDlg(QWidget* owner, Platform::UrlOpener* opener)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      pnlMain(new QWidget(this)),
      edMsg(new QTextBrowser(this)),
      chbCheck(new QCheckBox(pnlMain)),
      bvlButtons(new QFrame(this)),
      pnlBtns(new QWidget(this)),
      tmrClose(new QTimer(this)),
      fTexts("TFormMessageDlg"),
      fOpener(opener != nullptr ? opener : &DesktopOpener()),
      fMsgRightMargin(kDesignSize.width() - kMessageRect.right() - 1) {
    // All four icons lie in the same place; SetType shows the one that fits the type.
    for (size_t kind = 0; kind < imgIcons.size(); ++kind) {
        imgIcons[kind] = new QLabel(pnlMain);
        imgIcons[kind]->setGeometry(kIconRect);
        imgIcons[kind]->setPixmap(style()->standardIcon(kIcons[kind]).pixmap(kIconRect.size()));
        imgIcons[kind]->hide();
    }
    const Skin::SkinData* skin = CurrentSkin();
    const QColor face = skin != nullptr ? SkinColor(skin->cBtnFace) : palette().color(QPalette::Window);
    const QColor text = skin != nullptr ? SkinColor(skin->cBtnText) : palette().color(QPalette::WindowText);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, face);
    // The text browser paints its background with Base and the panel with Window; giving both the
    // same colour makes the text seem to lie on the panel.
    colours.setColor(QPalette::Base, face);
    colours.setColor(QPalette::Text, text);
    colours.setColor(QPalette::WindowText, text);
    pnlMain->setPalette(colours);
    pnlMain->setAutoFillBackground(true);
    edMsg->setPalette(colours);

    // The text never takes the focus, so it never shows a caret.
    edMsg->setGeometry(kMessageRect);
    edMsg->setFrameShape(QFrame::NoFrame);
    edMsg->setFocusPolicy(Qt::NoFocus);
    // Otherwise QTextBrowser would try to load the clicked address into itself. The click arrives
    // through anchorClicked instead.
    edMsg->setOpenLinks(false);
    edMsg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edMsg->viewport()->setCursor(Qt::ArrowCursor);
    // Without a margin, Measure gives the size of the text alone.
    edMsg->document()->setDocumentMargin(0);
    // The text is a sibling of pnlMain and overlaps it, so it has to lie above the panel to be
    // seen.
    edMsg->raise();
    connect(edMsg, &QTextBrowser::anchorClicked, this, &TFormMessageDlg::LinkClicked);

    chbCheck->setGeometry(kCheckRect);
    chbCheck->setText(QString::fromStdString(fTexts.Text("IDS_0")));
    chbCheck->hide();
    bvlButtons->setFrameShape(QFrame::HLine);
    bvlButtons->setFrameShadow(QFrame::Sunken);

    tmrClose->setInterval(1000);
    connect(tmrClose, &QTimer::timeout, this, &TFormMessageDlg::TimerTick);
    // Comes after all controls are made, because it calls Arrange, which places every one of them.
    SetClientSize(kDesignSize.width(), kDesignSize.height());
    UpdateCaption();
}

// An empty caption keeps the text the constructor set. Call it before SetMessage, so that the text
// is fitted with room for the check box.
void TFormMessageDlg::ShowCheck(const std::string& caption, bool checked) {
    if (!caption.empty()) chbCheck->setText(QString::fromStdString(caption));
    chbCheck->setChecked(checked);
    chbCheck->show();
}

bool TFormMessageDlg::Checked() const {
    return chbCheck->isChecked();
}

// Only stores the seconds and shows them in the caption; showEvent starts the timer. Zero or less
// means no countdown.
void TFormMessageDlg::StartCountdown(int32_t seconds) {
    fSecondsLeft = seconds;
    UpdateCaption();
}

void TFormMessageDlg::SetMessage(const std::string& text) {
    edMsg->setHtml("<div style=\"white-space: pre-wrap\">" + LinkifyMessage(text) + "</div>");
    const TextMeasure measure = Measure(*edMsg->document(), edMsg->width());
    if (measure.lines == 1) {
        const int spare = edMsg->width() - measure.width - kGap;
        SetClientSize(width() - spare, height() - static_cast<int>(spare / kRatio));
    }
    FitText();
}

void TFormMessageDlg::SetType(int32_t type) {
    if (type >= mtWarning && type <= mtConfirmation) {
        fIconKind = type;
        imgIcons[static_cast<size_t>(type)]->show();
    } else {
        // 4 stands for no icon and is one past the tables, so UpdateCaption must test for it
        // before it indexes kCaptionKeys.
        fIconKind = 4;
        // The text takes over the icon's room with 14 on both sides: at a width of 307 it goes
        // from 235 to 279 wide. The lines wrap differently then, hence the new fitting.
        edMsg->move(2 * kGap, edMsg->y());
        fMsgRightMargin = 2 * kGap;
        Arrange();
        FitText();
    }
    UpdateCaption();
}

// Adds the buttons from left to right, gives them one common width and widens the window to hold
// the row. fButtonWidth and fButtons must be complete before SetClientSize, since Arrange places
// the row from them.
void TFormMessageDlg::CreateButtons(uint32_t buttons, bool extended, const std::vector<std::string>& captions,
                                    int32_t defaultButton) {
    const auto add = [this](const QString& caption, int32_t result) {
        auto* button = new QPushButton(caption, pnlBtns);
        // done closes the box and makes exec return this button's result.
        connect(button, &QPushButton::clicked, this, [this, result] { done(result); });
        fButtons.emplace_back(button, result);
    };
    // A bit without an entry in the chosen table adds no button, for example mbSave in the
    // standard set.
    for (const ButtonKind& kind : extended ? std::span<const ButtonKind>(kExtendedButtons)
                                           : std::span<const ButtonKind>(kStandardButtons))
        if ((buttons & (1u << kind.button)) != 0)
            add(QString::fromStdString(fTexts.Text(kind.key)), kind.result);
    // The results follow the place in the list: the third caption gives 20 + 2 = 22.
    for (size_t i = 0; i < captions.size(); ++i)
        add(QString::fromStdString(captions[i]), mrExtraButton + static_cast<int32_t>(i));
    if (!fButtons.empty()) {
        // The index counts the buttons actually shown, extra ones included. With Yes, No and one
        // caption, 2 is the caption's button and 3 falls back to Yes.
        const bool inside =
            extended && defaultButton >= 0 && defaultButton < static_cast<int32_t>(fButtons.size());
        fButtons[inside ? static_cast<size_t>(defaultButton) : 0].first->setFocus();
    }
    // Every button gets the width of the widest caption, at least the usual width.
    fButtonWidth = kButtonWidth;
    for (const auto& entry : fButtons) fButtonWidth = std::max(fButtonWidth, entry.first->sizeHint().width());
    for (const auto& entry : fButtons) entry.first->resize(fButtonWidth, kButtonHeight);
    const int n = static_cast<int>(fButtons.size());
    // Three buttons of 80 need (80 + 7) * 3 + 7 = 268 and leave a box of 307 alone; four need 355
    // and widen it.
    SetClientSize(std::max(width(), (fButtonWidth + kGap) * n + kGap), height());
    // A wider box wraps the text differently, so its height and place are worked out again.
    FitText();
}

void TFormMessageDlg::TimerTick() {
    --fSecondsLeft;
    if (fSecondsLeft <= 0) {
        // Stopped first, so that no further tick calls done again on a closed box.
        tmrClose->stop();
        done(mrCancel);
    }
    UpdateCaption();
}

// QDialog's own reject would end with 0, which is mrNone here; callers expect a cancel.
void TFormMessageDlg::reject() {
    done(mrCancel);
}

void TFormMessageDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Starting here gives the user the full time, however long the box took to prepare.
    if (fSecondsLeft > 0) tmrClose->start();
}

// The window is of fixed size: only the text decides it.
void TFormMessageDlg::SetClientSize(int width, int height) {
    setFixedSize(std::clamp(width, kMinSize.width(), kMaxSize.width()),
                 std::clamp(height, kMinSize.height(), kMaxSize.height()));
    // The controls are in no Qt layout, so every change of size has to place them again.
    Arrange();
}

// Places everything from the window's current size, except the height and vertical place of the
// text, which FitText sets. At 307 by 140 the upper panel is 140 - 42 - 4 = 94 high.
void TFormMessageDlg::Arrange() {
    const int panelHeight = height() - kButtonPanelHeight - kBevelHeight;
    pnlMain->setGeometry(0, 0, width(), panelHeight);
    bvlButtons->setGeometry(0, panelHeight, width(), kBevelHeight);
    pnlBtns->setGeometry(0, height() - kButtonPanelHeight, width(), kButtonPanelHeight);
    edMsg->resize(width() - edMsg->x() - fMsgRightMargin, edMsg->height());
    // Keeps the check box as far above the panel's bottom as in the design: 136 - 42 - 4 - 71 =
    // 19, so its top is at 75 in a panel of 94.
    chbCheck->move(kCheckRect.x(),
                   panelHeight - (kDesignSize.height() - kButtonPanelHeight - kBevelHeight - kCheckRect.y()));
    for (QLabel* icon : imgIcons) icon->move(kIconRect.x(), (panelHeight - kIconRect.height()) / 2);
    const int n = static_cast<int>(fButtons.size());
    // Centres the row with its outer gaps. Three buttons of 80 take 268 of 307, so left is 19 and
    // the first button starts at 26.
    const int left = (width() - ((fButtonWidth + kGap) * n + kGap)) / 2;
    for (int k = 0; k < n; ++k)
        fButtons[static_cast<size_t>(k)].first->move(left + k * (fButtonWidth + kGap) + kGap,
                                                     (kButtonPanelHeight - kButtonHeight) / 2);
}

// Each growth takes half of what the text lacks, and widens the box to keep
// its proportions, until the text fits or the box is as large as it may be.
void TFormMessageDlg::FitText() {
    // isHidden tells whether the check box itself was shown; isVisible would still be false here,
    // as the window is not open yet.
    const int check = chbCheck->isHidden() ? 0 : chbCheck->height();
    int textHeight = 0;
    for (;;) {
        textHeight = Measure(*edMsg->document(), edMsg->width()).height;
        // 20 is the air kept around the text. A text 150 high without check box in a panel of 94
        // lacks 76, so the height goes from 140 to 178 and the width from 307 to 350; the text is
        // then measured again at the new width.
        const int lack = textHeight + check - pnlMain->height() + 20;
        if (lack <= 0) break;
        const QSize before = size();
        const int grown = height() + lack / 2;
        SetClientSize(std::max(width(), static_cast<int>(grown * kRatio)), grown);
        // No change means the largest size is reached, or that a lack of 1 was halved to 0 with
        // the width already in proportion. Without this the loop would never end.
        if (size() == before) break;
    }
    // The text may reach down to the check box, or to the panel's bottom without one.
    const int space = check > 0 ? chbCheck->y() : pnlMain->height();
    const int shown = std::min(textHeight, space);
    // A scroll bar shown on a text that fits narrows the lines, so the text
    // wraps once more and no longer fits: it is there only for a text that
    // the largest box cannot hold.
    edMsg->setVerticalScrollBarPolicy(textHeight > shown ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    // A text 30 high in a space of 94 starts at 32. A text taller than the space starts at 0 and
    // scrolls.
    edMsg->setGeometry(edMsg->x(), (space - shown) / 2, edMsg->width(), shown);
}

// Rebuilds the whole title each time, so it must run after every change of icon kind or seconds.
// With 3 seconds left, " (3)" is appended.
void TFormMessageDlg::UpdateCaption() {
    QString caption = fIconKind < 4 ? QString::fromStdString(fTexts.Text(kCaptionKeys[fIconKind]))
                                    : QGuiApplication::applicationDisplayName();
    if (fSecondsLeft > 0)
        caption += " " + QString::fromStdString(ZEZEVIVE::FormatString("(%1)", std::to_string(fSecondsLeft)));
    setWindowTitle(caption);
}

void TFormMessageDlg::LinkClicked(const QUrl& link) {
    // Any other scheme is dropped without a message, the same limit LinkifyMessage sets when it
    // makes links.
    if (IsWebAddress(link)) fOpener->Open(link.toString().toStdString());
}
