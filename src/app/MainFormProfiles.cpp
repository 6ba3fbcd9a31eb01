// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QComboBox>

#include "app/MainForm.h"
#include "designer/CountryTable.h"
#include "designer/LocaleProfile.h"
#include "dvd/DVDConstants.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDProject.h"

namespace {

template <class Rows>
void FillNames(QComboBox* box, const Rows& rows) {
    box->clear();
    for (const auto& row : rows)
        box->addItem(QString::fromUtf8(row.Name.data(), static_cast<qsizetype>(row.Name.size())));
    // Adding the first row to an empty box makes Qt select it, so the selection is cleared again
    // and no format looks chosen until one is set.
    box->setCurrentIndex(-1);
}

bool IsTableRow(int32_t index) {
    return index == 0 || index == 1;
}

}  // namespace

void TFrmMain::LoadProfiles() {
    fProfiles.Load(fEditor->fSettings->GetProfilesFileName());
    FillNames(CbxDiskFormat, TDVDOutputFormat);
    FillNames(CbxSystem, TDVDOutputSystem);
}

int32_t TFrmMain::GetLocaleProfileIndex() const {
    return ::GetLocaleProfileIndex(*fCountry, fProfiles);
}

int32_t TFrmMain::FindCountryIndex(const std::string& name) {
    return ::FindCountryIndex(name);
}

// Makes the remembered choices usable before copying them into the project. A profile index means
// something only together with the version of the table it came from, so a different version, or
// an index outside the table, falls back to the locale's profile. With 10 profiles, index 9 is
// kept and 10 is replaced.
void TFrmMain::CheckRememberedFormat() {
    TDVDEditorSettings& settings = *fEditor->fSettings;
    if (settings.fLastProfileVersion != fProfiles.Version) {
        settings.fLastProfileVersion = fProfiles.Version;
        settings.fLastProfileIndex = GetLocaleProfileIndex();
    } else if (settings.fLastProfileIndex < 0 || settings.fLastProfileIndex >= fProfiles.Profiles.Count()) {
        settings.fLastProfileIndex = GetLocaleProfileIndex();
    }
    // Aspect and disk choices have only rows 0 and 1; a remembered -1 or 2 becomes 0.
    if (!IsTableRow(settings.fLastAspectIndex)) settings.fLastAspectIndex = 0;
    if (!IsTableRow(settings.fLastDiskIndex)) settings.fLastDiskIndex = 0;
    TDVDProject* project = fEditor->GetProject();
    // Copied after the repairs above, so the project and the settings hold the same values.
    project->fProfileVersion = fProfiles.Version;
    project->fProfileIndex = settings.fLastProfileIndex;
    project->SetAspectIndex(settings.fLastAspectIndex);
    project->SetDiskFormatIndex(settings.fLastDiskIndex);
}
