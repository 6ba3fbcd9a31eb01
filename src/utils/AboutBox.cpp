// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "utils/AboutBox.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QWheelEvent>

#include "utils/FileHelpers.h"
#include "utils/VersionInfo.h"

namespace {

// Lays out a fixed-size About box and runs the document view inside it. SetDocuments stores the
// paths; each showing then goes through FormShow, which refreshes the captions, enables the
// buttons whose files exist and starts a document. The document buttons switch files through
// ShowDocument, and closing goes through done, which stops the view. Wheel turns over the box and
// its controls change the rolling speed, and a language change refills the button texts and
// captions.
constexpr QSize kClientSize(448, 255);
// 5 + 438 = 443 leaves 5 pixels at the right of the 448-pixel box, the same as at the left;
// kLineRect keeps these margins too.
constexpr QRect kViewPanelRect(5, 5, 438, 164);
constexpr int kVersionTop = 173;
constexpr int kCopyrightTop = 189;
constexpr QRect kLineRect(5, 209, 438, 2);
constexpr QSize kButtonSize(80, 23);
constexpr int kButtonTop = 222;
// The buttons stand 8 pixels apart and from the edges: 8 + 80 + 8 = 96 for the second, and 360 +
// 80 = 440 leaves 8 at the right.
constexpr int kLicenseLeft = 8;
constexpr int kCreditsLeft = 96;
constexpr int kCloseLeft = 360;
constexpr int32_t kMaxStep = 30;
constexpr int32_t kScrollSpeed = 16;
constexpr char kBackground[] = ":/about/background.png";

std::string ProgramVersionInfo(const std::string& name) {
    return ZEZEVIVE::GetVersionInfo(QCoreApplication::applicationFilePath().toStdString(), name);
}

// The label as wide as its text, in the middle of the box.
void PlaceCentred(QLabel* label, const QString& text) {
    // The text goes in first because sizeHint measures it, and the new width decides the left
    // edge: a 200-pixel label moves to (448 - 200) / 2 = 124.
    label->setText(text);
    label->resize(label->sizeHint().width(), label->height());
    label->move((kClientSize.width() - label->width()) / 2, label->y());
}

// Can return null when no dispatcher is given and the language module does not exist; the
// constructor then follows no language changes.
const LanguageDispatcher* ChosenLanguages(const LanguageDispatcher* languages) {
    if (languages != nullptr) return languages;
    return LanguageData != nullptr ? &LanguageData->LangDispatcher : nullptr;
}

}  // namespace

// Members are built in the order the class declares them, so pnlView exists when makeView receives
// it as parent. Moving fView above pnlView in the class would hand over an unset pointer.
TFormAbout::TFormAbout(QWidget* owner, const ZEZEVIVE::DocumentViewFactory& makeView,
                       const LanguageDispatcher* languages)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      pnlView(new QFrame(this)),
      labVersion(new QLabel(this)),
      labCopyright(new QLabel(this)),
      bvlLine(new QFrame(this)),
      btnLicense(new QPushButton(this)),
      btnCredits(new QPushButton(this)),
      btnClose(new QPushButton(this)),
      fTexts("TFormAbout", ChosenLanguages(languages)),
      fView(makeView(pnlView)) {
    // A plain pointer for use; fView owns the view. As a member, fView is destroyed before the
    // QDialog base deletes the child widgets, so the view goes before its parent panel.
    VUZDocumentView = fView.get();
    pnlView->setGeometry(kViewPanelRect);
    pnlView->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Read after the frame style is set, because the frame's width is taken off the contents
    // rectangle.
    VUZDocumentView->Widget()->setGeometry(pnlView->contentsRect());
    VUZDocumentView->SetMaxStep(kMaxStep);
    VUZDocumentView->SetScrollSpeed(kScrollSpeed);
    VUZDocumentView->SetBackground(QImage(kBackground));

    const int labelHeight = std::max(13, fontMetrics().height());
    labVersion->setGeometry(0, kVersionTop, kClientSize.width(), labelHeight);
    labCopyright->setGeometry(0, kCopyrightTop, kClientSize.width(), labelHeight);
    bvlLine->setGeometry(kLineRect);
    bvlLine->setFrameShape(QFrame::HLine);
    bvlLine->setFrameShadow(QFrame::Sunken);
    btnLicense->setGeometry(QRect(QPoint(kLicenseLeft, kButtonTop), kButtonSize));
    btnCredits->setGeometry(QRect(QPoint(kCreditsLeft, kButtonTop), kButtonSize));
    btnClose->setGeometry(QRect(QPoint(kCloseLeft, kButtonTop), kButtonSize));
    connect(btnLicense, &QPushButton::clicked, this, &TFormAbout::btnLicenseClick);
    connect(btnCredits, &QPushButton::clicked, this, &TFormAbout::btnCreditsClick);
    connect(btnClose, &QPushButton::clicked, this, &TFormAbout::btnCloseClick);

    if (const LanguageDispatcher* followed = ChosenLanguages(languages))
        connect(followed, &LanguageDispatcher::ChangeLanguage, this, [this] {
            SetControlTexts();
            LangChangeLanguage();
        });
    SetControlTexts();
    // The element type is spelled out because the pointers are of different classes and no common
    // type would be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{pnlView, labVersion, labCopyright, bvlLine,
                                                            btnLicense, btnCredits, btnClose})
        control->installEventFilter(this);
    setFixedSize(kClientSize);
}

void TFormAbout::SetDocuments(const std::string& creditsFile, const std::string& licenseFile) {
    const auto take = [](std::string& held, const std::string& path) {
        if (path != held && ZEZEVIVE::FileExists(path) == 1) held = path;
    };
    take(fCreditsFile, creditsFile);
    take(fLicenseFile, licenseFile);
}

void TFormAbout::FormShow() {
    SetCaptions();
    // Checked again at each showing, since a file accepted by SetDocuments may have been deleted
    // in the meantime.
    const bool credits = ZEZEVIVE::FileExists(fCreditsFile) == 1;
    const bool license = ZEZEVIVE::FileExists(fLicenseFile) == 1;
    btnCredits->setEnabled(credits);
    btnLicense->setEnabled(license);
    if (credits)
        ShowDocument(fCreditsFile);
    else if (license)
        ShowDocument(fLicenseFile);
    else
        VUZDocumentView->SetEnabled(false);
}

// A stopped view loads its document on Execute; a paused one that is
// resumed would keep showing the old one.
void TFormAbout::FormClose() {
    VUZDocumentView->Stop();
}

void TFormAbout::btnCloseClick() {
    // QDialog::reject calls the virtual done, which stops the view, so nothing has to be stopped
    // here.
    reject();
}

void TFormAbout::btnCreditsClick() {
    // Execute loads nothing while the view runs, so without this the document already rolling
    // would stay.
    VUZDocumentView->Stop();
    ShowDocument(fCreditsFile);
}

void TFormAbout::btnLicenseClick() {
    if (VUZDocumentView->Enabled() || fLicenseFile.empty())
        VUZDocumentView->Stop();
    else
        VUZDocumentView->SetEnabled(true);
    ShowDocument(fLicenseFile);
}

void TFormAbout::FormMouseWheel(int32_t wheelDelta) {
    VUZDocumentView->UpdateScrollSpeedOnMouseWheel(wheelDelta);
}

void TFormAbout::LangChangeLanguage() {
    SetCaptions();
}

void TFormAbout::done(int result) {
    // Comes before the base call, which hides the box and emits finished, so handlers of that
    // signal find the view stopped.
    FormClose();
    QDialog::done(result);
}

bool TFormAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return QDialog::eventFilter(watched, event);
    wheelEvent(static_cast<QWheelEvent*>(event));
    // The event ends here; passed on, it could travel from the control to the box and change the
    // speed a second time.
    return true;
}

void TFormAbout::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and must not start the document again.
    if (!event->spontaneous()) FormShow();
    QDialog::showEvent(event);
}

void TFormAbout::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 for a usual wheel notch. A purely horizontal turn gives 0, which leaves the
    // speed unchanged.
    FormMouseWheel(event->angleDelta().y());
    event->accept();
}

void TFormAbout::SetCaptions() {
    // No space is inserted before IDS_4 here, nor after IDS_12 in the title, so any gap there has
    // to come from the texts themselves.
    PlaceCentred(labCopyright,
                 QString::fromStdString(fTexts.Text("IDS_3") + " " + ProgramVersionInfo("LegalCopyright") +
                                        fTexts.Text("IDS_4")));
    PlaceCentred(labVersion,
                 QString::fromStdString(fTexts.Text("IDS_7") + " " + ProgramVersionInfo("FileVersion")));
    setWindowTitle(QString::fromStdString(fTexts.Text("IDS_12") + ProgramVersionInfo("ProductName")));
}

void TFormAbout::SetControlTexts() {
    const std::pair<QPushButton*, const char*> buttons[] = {
        {btnLicense, "btnLicense"}, {btnCredits, "btnCredits"}, {btnClose, "btnClose"}};
    for (const auto& [button, key] : buttons) button->setText(QString::fromStdString(fTexts.Text(key)));
}

void TFormAbout::ShowDocument(const std::string& fileName) {
    // The name must be set before Execute, which loads whichever file is named at that moment.
    VUZDocumentView->SetFileName(fileName);
    VUZDocumentView->Execute();
}
