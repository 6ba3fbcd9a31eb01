// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/DesignerTestHost.h"

#include "dvd/DVDPages.h"
#include "evo/EvoHistory.h"
#include "utils/LanguageModule.h"

namespace TestSupport {

// Stands in for the main window towards the menu designer by passing page creation and naming on
// to a real TMenuStructureBuilder. The builder gets its texts through a callback into IDS, so it
// shares this object's cache and must not outlive it.
DesignerTestHost::DesignerTestHost(TDVDEditor& editor)
    : fBuilder(editor, *fPen, *fBrush, *fPageBrush, [this](int32_t key) { return IDS(key); }) {}

// Counted even when there is no history, so OpenLocks shows whether the calls balance.
void DesignerTestHost::LockHistory() {
    ++fOpenLocks;
    if (Evo::History != nullptr) Evo::History->Lock();
}

void DesignerTestHost::UnlockHistory() {
    --fOpenLocks;
    if (Evo::History != nullptr) Evo::History->Unlock();
}

Evo::Ref<TDVDPage> DesignerTestHost::CreateChaptersPage(int32_t count) const {
    return fBuilder.CreateChaptersPage(count);
}

std::string DesignerTestHost::MakeUniquePageName(const std::string& base, TDVDPageList* list) const {
    return fBuilder.MakeUniquePageName(base, list);
}

// Key 12 is looked up as "IDS_12" once and then kept. Map entries stay in place as others are
// added, so returned references remain valid.
const std::string& DesignerTestHost::IDS(int32_t key) const {
    const auto found = fTexts.find(key);
    if (found != fTexts.end()) return found->second;
    return fTexts[key] = FormTexts("TFrmMain").Text("IDS_" + std::to_string(key));
}

}  // namespace TestSupport
