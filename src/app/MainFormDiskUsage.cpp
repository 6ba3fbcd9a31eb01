// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cmath>

#include <QComboBox>
#include <QLabel>

#include "app/MainForm.h"
#include "designer/DesignerUtils.h"
#include "dvd/DVDConstants.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDProject.h"
#include "evo/EvoNumberText.h"
#include "skinned/DiskInfoView.h"

namespace {

// One decimal with the model's separator: the same text under every locale.
std::string OneDecimal(double value) {
    const long long tenths = std::llround(value * 10);
    return std::to_string(tenths / 10) + Evo::DecimalSeparator + std::to_string(tenths % 10);
}

}  // namespace

void TFrmMain::RefreshDiskUsage() {
    TDVDProject& project = *fEditor->GetProject();
    if (fProfiles.Profiles.Count() > 0 && project.fProfileVersion == fProfiles.Version) ShowProfile(project);
    CbxDiskFormat->setCurrentIndex(project.fDiskFormatIndex);
    ClearRefreshFlag(fEditor->fRefresh.fDiscUsageChanged);
}

// A profile index outside the list shows no profile and leaves the gauge
// alone: there is nothing to estimate the size with.
void TFrmMain::ShowProfile(TDVDProject& project) {
    const int32_t index = project.fProfileIndex;
    if (index < 0 || index >= fProfiles.Profiles.Count()) {
        CbxDVDFormat->setCurrentIndex(-1);
        CbxDVDFormat->setToolTip({});
        return;
    }
    const QM3::MPEG2Profile& profile = *fProfiles.Profiles.Get(index);
    const int system = FindDVDOutputSystem(profile.GetFrameRate());
    if (system >= 0 && CbxSystem->currentIndex() != system) {
        const bool suppressed = fSuppressEvents;
        fSuppressEvents = true;
        CbxSystem->setCurrentIndex(system);
        fSuppressEvents = suppressed;
        FillProfileList();
    }
    CbxDVDFormat->setCurrentIndex(CbxDVDFormat->findData(index));
    CbxDVDFormat->setToolTip(QString::fromStdString(profile.Description()));
    if (fSkipDiskUsage) {
        fSkipDiskUsage = false;
        return;
    }
    ShowDiskUsage(project.EstimateDiscSize(profile),
                  TDVDOutputFormat.at(project.fDiskFormatIndex).UsableBytes);
}

void TFrmMain::ShowDiskUsage(double projectSize, double capacity) {
    fExceedsDisc = projectSize >= capacity;
    ImgWarning->setVisible(fExceedsDisc);
    PbDiskSizeInfo->SetValue(ClampFloat(static_cast<float>(projectSize / capacity * 100), 0, 100));
    const QString caption = QString::fromStdString(OneDecimal(PbDiskSizeInfo->Value()) + "% " + IDS(64));
    LblDiskUsageInfo->setText(caption);
    PbDiskSizeInfo->setToolTip(caption);
}

// The profiles of the TV system chosen, each with its index in the list.
void TFrmMain::FillProfileList() {
    CbxDVDFormat->clear();
    const int system = CbxSystem->currentIndex();
    for (int index = 0; index < fProfiles.Profiles.Count(); ++index) {
        const QM3::MPEG2Profile& profile = *fProfiles.Profiles.Get(index);
        if (system >= 0 && FindDVDOutputSystem(profile.GetFrameRate()) == system)
            CbxDVDFormat->addItem(QString::fromStdString(profile.Name()), index);
    }
}
