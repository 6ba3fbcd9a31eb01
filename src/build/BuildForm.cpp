// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "build/BuildForm.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

#include "build/DVDBuilder.h"
#include "dvd/DVDProject.h"
#include "media/EncodedRates.h"
#include "platform/NumberText.h"
#include "utils/FileHelpers.h"
#include "utils/MessageDlg.h"
#include "utils/ORBHelp.h"
#include "utils/TextHelpers.h"

namespace {

// Runs one DVD build at a time in a modal window. Execute starts the builder and then blocks in
// exec, while the builder's callbacks, wired in the constructor, refresh the gauges or end the
// window through EndBuild, which records the outcome that Execute returns. fRunning tells a live
// build from an ended one: reject and closeEvent both go through FormClose, which asks only while
// it is set. The project and profile are borrowed for the length of Execute, and the step and
// error texts read them.
constexpr QSize kDesignSize(420, 192);
constexpr const char* kHelpTopic = "::/Tessaly/ProgramInterface/overview.htm";
// Lines of a failure's reason the message shows at most.
constexpr size_t kShownReasonLines = 8;

// The gauge takes only values in its range; its label shows what it took.
QString ShowPercent(QProgressBar& gauge, int32_t percent, const std::string& prefix) {
    gauge.setValue(std::clamp(percent, 0, 100));
    return QString::fromStdString(prefix) + QString::number(gauge.value()) + QLatin1Char('%');
}

// The reason under the message: a long one (a tool's log) keeps its first
// line, which names what failed, and its last, where tools put their
// complaint. The log has it whole.
std::string ShownReason(const std::string& reason) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < reason.size()) {
        // The last line has no line break after it; the search then gives npos, which min turns
        // into the text's size so that the loop ends. Blank lines, and the empty piece inside a CR
        // LF pair, are not kept.
        const size_t end = std::min(reason.find_first_of("\r\n", start), reason.size());
        if (end > start) lines.push_back(reason.substr(start, end - start));
        start = end + 1;
    }
    if (lines.size() > kShownReasonLines) {
        // With 20 lines this erases indexes 1 to 13, leaving the first line and the last six; the
        // ellipsis then makes eight, the most that is shown.
        lines.erase(lines.begin() + 1, lines.end() - static_cast<std::ptrdiff_t>(kShownReasonLines - 2));
        lines.insert(lines.begin() + 1, "\u2026");
    }
    std::string shown;
    for (const std::string& line : lines) shown += (shown.empty() ? "" : "\n") + line;
    return shown;
}

}  // namespace

TFrmBuild::TFrmBuild(QWidget* owner)
    : QDialog(owner,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint),
      PbTotal(new QProgressBar(this)),
      PbTask(new QProgressBar(this)),
      LblTotalProgress(new QLabel(this)),
      LblTaskProgress(new QLabel(this)),
      LblDestPath(new QLabel(this)),
      LblTask(new QLabel(this)),
      BtnCancel(new QPushButton(this)),
      fTexts("TFrmBuild"),
      fBuilder(std::make_unique<TDVDBuilder>()) {
    // The index is the text's own number, so fIDS[14] is IDS_14.
    for (size_t i = 0; i < fIDS.size(); ++i) fIDS[i] = fTexts.Text("IDS_" + std::to_string(i));
    setWindowTitle(QString::fromStdString(fTexts.Text("Caption")));
    setFixedSize(kDesignSize);
    LblTotalProgress->setGeometry(12, 12, 396, 18);
    PbTotal->setGeometry(12, 32, 396, 16);
    LblTaskProgress->setGeometry(12, 56, 396, 18);
    PbTask->setGeometry(12, 76, 396, 16);
    for (QProgressBar* gauge : {PbTotal, PbTask}) {
        gauge->setRange(0, 100);
        gauge->setTextVisible(false);
    }
    LblTask->setGeometry(12, 102, 396, 18);
    LblDestPath->setGeometry(12, 122, 396, 18);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(12, 148, 396, 2);
    BtnCancel->setGeometry(162, 158, 96, 26);
    BtnCancel->setText(QString::fromStdString(fTexts.Text("BtnCancel")));
    connect(BtnCancel, &QPushButton::clicked, this, &TFrmBuild::reject);

    // Set once for all the builds this form runs; the handlers capture this, and the builder
    // belongs to the form.
    fBuilder->OnBuildProgress = [this](TDVDBuilder* builder) { BuildProgress(builder); };
    fBuilder->OnBuildError = [this](TDVDBuilder* builder) { BuildFailed(builder); };
    fBuilder->OnBuildFinished = [this](TDVDBuilder* builder) { BuildFinished(builder); };
}

// Defined here, where TDVDBuilder is a complete type, as the unique_ptr needs it to delete the
// builder.
TFrmBuild::~TFrmBuild() = default;

// The project and profile are kept by address, so both must live until this returns. Menus without
// titles are refused before the builder is touched, and a builder that does not start has its
// error text shown without the window opening.
bool TFrmBuild::Execute(TDVDProject* project, const QM3::AVProfile& profile, const std::string& outputFolder,
                        bool buildTitles, bool buildMenus) {
    if (buildMenus && !buildTitles) {
        ShowMessageDlg(fIDS[14], mtWarning, MsgDlgButtons({mbOK}));
        return false;
    }
    fProject = project;
    fProfile = &profile;
    fOutputFolder = outputFolder;
    fSucceeded = false;
    // Clears the borrowed pointers on every way out, the failed start included, so that none is
    // left over for the next build.
    const auto ended = qScopeGuard([this] {
        fProject = nullptr;
        fProfile = nullptr;
    });
    if (!fBuilder->Run(outputFolder, project, profile, buildMenus, buildTitles)) {
        ShowFailure(fBuilder->GetErrorText());
        return false;
    }
    const QString prefix = QString::fromStdString(fIDS[8]);
    const QFontMetrics metrics = LblDestPath->fontMetrics();
    // The prefix and 10 pixels are taken off the label's width; the path is shortened on its left,
    // so its end, the folder itself, stays readable.
    const int room = LblDestPath->width() - metrics.horizontalAdvance(prefix) - 10;
    LblDestPath->setText(prefix +
                         metrics.elidedText(QString::fromStdString(outputFolder), Qt::ElideLeft, room));
    // Set before exec, which returns only when the window closes; from here until the build ends a
    // close request asks first.
    fRunning = true;
    exec();
    return fSucceeded;
}

void TFrmBuild::UpdateProgress() {
    LblTotalProgress->setText(ShowPercent(*PbTotal, fBuilder->GetTotalProgress(), fIDS[5]));
    LblTaskProgress->setText(ShowPercent(*PbTask, fBuilder->GetTaskProgress(), fIDS[6]));

    const uint32_t code = fBuilder->GetCurrentStepCode();
    std::string task = fIDS[7];
    // Only the low byte of the code names the kind of step; the top byte holds the title set,
    // which ConvertedTitle reads.
    switch (code & 0xFF) {
        case skCollectChapters:
            task += fIDS[11];
            break;
        case skConvertTitleSet:
            task += fIDS[9] + " ( " + ConvertedTitle(code) + " )";
            break;
        case skBuildMenus: {
            task += fIDS[10];
            const std::string status = fBuilder->GetStatusText();
            if (!status.empty()) task += " ( " + status + " )";
            break;
        }
        case skFinalize:
            task += fIDS[12];
            break;
        default:
            break;
    }
    LblTask->setText(QString::fromStdString(task));
}

std::string TFrmBuild::ConvertedTitle(uint32_t stepCode) const {
    // The top byte is read as signed: 0x03 gives title set 3, while 0xFF gives -1 and so the fixed
    // text instead of a name.
    const int32_t index = static_cast<int8_t>(stepCode >> 24);
    if (index < 0) return fIDS[13];
    const TDVDTitleSet* titleSet = fProject->fTitleSets->GetTitleSet(index);
    return titleSet != nullptr ? titleSet->fName : std::string();
}

void TFrmBuild::BuildProgress(TDVDBuilder*) {
    UpdateProgress();
}

void TFrmBuild::BuildFailed(TDVDBuilder* builder) {
    if (builder->RanOutOfSpace())
        ShowNoSpace();
    else if (builder->FoundPicturesTooBusy())
        ShowTooBusy(builder->GetErrorText());
    else
        ShowFailure(builder->GetErrorText());
    // Comes after the message, since the message needs the project and profile, which Execute
    // drops once the window has closed.
    EndBuild(false);
}

void TFrmBuild::ShowFailure(const std::string& why) const {
    const std::string reason = ShownReason(why);
    ShowMessageDlg(reason.empty() ? fIDS[3] : fIDS[3] + "\n\n" + reason, mtError, MsgDlgButtons({mbOK}));
}

void TFrmBuild::ShowNoSpace() const {
    std::string folder = fOutputFolder;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    // The trailing slashes had to go first: the parent of "/out/VIDEO_TS/" would be
    // "/out/VIDEO_TS", while without the slash it is "/out". A lone "/" is kept.
    folder = std::filesystem::path(folder).parent_path().string();
    const auto megabytes = [](double bytes) {
        // Megabytes of a million bytes, rounded: 4,700,000,000 shows as 4700, and a negative count
        // as 0.
        return std::to_string(std::llround(std::max(0.0, bytes) / 1e6));
    };
    const double needed = fProject->EstimateBuildSpace(*fProfile);
    const double free = static_cast<double>(ZEZEVIVE::DiskFree(folder));
    ShowMessageDlg(ZEZEVIVE::FormatString(fIDS[15], folder, megabytes(needed), megabytes(free)), mtError,
                   MsgDlgButtons({mbOK}));
}

void TFrmBuild::ShowTooBusy(const std::string& why) const {
    // The peak the titles were encoded at, which the profile's own may exceed.
    const std::string peak = Platform::FixedText(QM3::DvdEncodedRates(*fProfile).videoPeak / 1e6, 2);
    // Names the title set by the failed step's code, not by the current step that UpdateProgress
    // shows.
    ShowMessageDlg(ZEZEVIVE::FormatString(fIDS[16], ConvertedTitle(fBuilder->GetFailedStepCode()),
                                          fProfile->Name(), why, peak),
                   mtError, MsgDlgButtons({mbOK}));
}

void TFrmBuild::BuildFinished(TDVDBuilder*) {
    EndBuild(true);
}

void TFrmBuild::EndBuild(bool succeeded) {
    // Cleared before done, so that a close request from here on passes without a question. Execute
    // returns fSucceeded, not the dialog's result code.
    fRunning = false;
    fSucceeded = succeeded;
    done(succeeded ? mrOk : mrCancel);
}

bool TFrmBuild::FormClose() {
    if (!fRunning) return true;
    fBuilder->SetPaused(true);
    const int32_t answer = ShowMessageDlg(fIDS[2], mtConfirmation, MsgDlgButtons({mbYes, mbNo}));
    // Resumed whatever the answer: after No the build simply goes on, and otherwise Cancel reaches
    // a builder that is no longer paused.
    fBuilder->SetPaused(false);
    // Only mrNo keeps the build; any other result goes on to stop it.
    if (answer == mrNo) return false;
    // The build may have ended while the question showed; then there is
    // nothing left to stop and its outcome stands.
    if (fRunning) {
        fBuilder->Cancel();
        fRunning = false;
        fSucceeded = false;
    }
    return true;
}

void TFrmBuild::reject() {
    // If the build ended during the question, EndBuild has already called done; this second call
    // changes the dialog's result but not fSucceeded, so a finished build still counts as one.
    if (FormClose()) done(mrCancel);
}

void TFrmBuild::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The window is reused, so the gauges and step are refreshed on showing; otherwise the last
    // build's values would stand until the first progress call.
    UpdateProgress();
}

void TFrmBuild::closeEvent(QCloseEvent* event) {
    if (!FormClose()) {
        // Ignoring the event is what keeps the window open after a No.
        event->ignore();
        return;
    }
    done(mrCancel);
    event->accept();
}

void TFrmBuild::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        SkinFormShortCut(event->key());
        return;
    }
    // The base class must see the other keys, as it is what turns Esc into reject and so into the
    // question.
    QDialog::keyPressEvent(event);
}

void TFrmBuild::SkinFormShortCut(int key) {
    if (key == Qt::Key_F1) ORBHelp::Show(kHelpTopic);
}
