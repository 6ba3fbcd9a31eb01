// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "app/MenuStructureBuilder.h"
#include "designer/DesignerHost.h"
#include "evo/EvoStyles.h"

class TDVDEditor;

namespace TestSupport {

// The main window's side of the menu designer without a window: the
// program's page builders over the editor with a default pen and brushes,
// the window's texts from the language file and its history lock. Counts the locks it was asked
// for. Main thread.
class DesignerTestHost : public IDesignerHost {
public:
    explicit DesignerTestHost(TDVDEditor& editor);

    void LockHistory() override;
    void UnlockHistory() override;
    Evo::Ref<TDVDPage> CreateChaptersPage(int32_t count) const override;
    std::string MakeUniquePageName(const std::string& base, TDVDPageList* list) const override;
    const std::string& IDS(int32_t key) const override;

    TMenuStructureBuilder& Builder() { return fBuilder; }
    // Locks taken and not yet given back.
    int32_t OpenLocks() const { return fOpenLocks; }

private:
    Evo::Ref<Evo::TEvoPen> fPen = Evo::MakeRef<Evo::TEvoPen>();
    Evo::Ref<Evo::TEvoBrush> fBrush = Evo::MakeRef<Evo::TEvoBrush>();
    Evo::Ref<Evo::TEvoBrush> fPageBrush = Evo::MakeRef<Evo::TEvoBrush>();
    TMenuStructureBuilder fBuilder;
    mutable std::map<int32_t, std::string> fTexts;
    int32_t fOpenLocks = 0;
};

}  // namespace TestSupport
