// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/ManySlotTemplate.h"

#include "app/MenuStructureBuilder.h"
#include "designer/MenuDocuments.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDTitleSets.h"

namespace TestSupport {

namespace {

// Grows a menu template by editing its XML text: the builder makes a chapters page with this many
// slots, the editor writes it out, and copies of the last slot are spliced in. The page and the
// copying loop share this number, so the total comes out right.
constexpr int32_t kBuiltSlots = 6;

}  // namespace

std::string TemplateWithChapterSlots(TDVDEditor& editor, TMenuStructureBuilder& builder, int32_t slotCount) {
    const auto source = Evo::MakeRef<TDVDTitleSet>();
    source->fPageList->Add(builder.CreateTitleSetPage().Get());
    source->fPageList->Add(builder.CreateChaptersPage(kBuiltSlots).Get());
    std::string document = TMenuDocuments(editor).GetMenuTemplateXML(source->fPageList.Get(), nullptr, "");

    static const std::string kEnd = "</button_info>\r\n";
    const size_t layout = document.find("<chapters_layout");
    const size_t type =
        document.rfind("<type>" + std::to_string(static_cast<int32_t>(ButtonTypes::kChapterButton)));
    // Without a chapter button after the chapters layout there is nothing to copy, and the
    // template returns unchanged.
    if (layout == std::string::npos || type == std::string::npos || type < layout) return document;
    const size_t begin = document.rfind("<button_info>", type);
    // The end marker includes the line break, so each copy starts on its own line.
    const size_t end = document.find(kEnd, type) + kEnd.size();
    const std::string slot = document.substr(begin, end - begin);
    std::string repeated;
    // Asking for 10 slots adds 4 copies; 6 or fewer adds none.
    for (int32_t i = kBuiltSlots; i < slotCount; ++i) repeated += slot;
    document.insert(end, repeated);
    return document;
}

}  // namespace TestSupport
