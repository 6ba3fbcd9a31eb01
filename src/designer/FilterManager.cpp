// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "designer/FilterManager.h"

#include <QLoggingCategory>
#include <limits>

#include "designer/PresetCollection.h"
#include "designer/PresetFiles.h"
#include "evo/EvoXMLParser.h"
#include "evo/EvoXMLText.h"
#include "platform/ReplaceFile.h"

// Keeps the categories that presets refer to by id, and moves them between memory and an XML file.
// Load binds a path and fills the list; changes set fModified, and the destructor saves through
// Save if a path is bound. A non-empty fPath is thus also the mark of a loaded manager. Deleting a
// category also adjusts the collection's shown index and, on request, its presets.
Q_LOGGING_CATEGORY(presetLog, "tessaly.presets", QtWarningMsg)

using namespace Evo;

namespace {

using Filters = std::vector<std::unique_ptr<TFilterManager::TFilter>>;

// One filter element, the cursor on it; nothing for an entry without a usable
// type or with a name that is not Base64.
void ReadFilter(TEvoXMLParser& parser, Filters& filters) {
    parser.CheckNodeName("filter");
    parser.Explode();
    auto filter = std::make_unique<TFilterManager::TFilter>();
    bool usable = parser.TrySelectNode("type");
    if (usable) filter->id = parser.GetIntNodeValue();
    usable = usable && filter->id != -1;
    // An entry without a name is kept with an empty one; only a name that cannot be decoded drops
    // it.
    if (usable && parser.TrySelectNode("name"))
        usable = PresetFiles::DecodeName(parser.GetStrNodeValue(), filter->name);
    // Runs for dropped entries too, so that ReadFilters can step on from the filter element.
    parser.Raise();
    if (usable) filters.push_back(std::move(filter));
}

void ReadFilters(TEvoXMLParser& parser, Filters& filters) {
    parser.CheckNodeName("filter_set");
    const int32_t count = parser.GetChildNodeCount();
    if (count == 0) return;
    parser.Explode();
    for (int32_t i = 0; i < count; ++i) {
        // Explode leaves the cursor on the first child, so stepping starts with the second.
        if (i > 0) parser.SelectNextNode();
        ReadFilter(parser, filters);
    }
}

}  // namespace

TFilterManager::TFilterManager(TPresetCollection* collection) : fCollection(collection) {}

TFilterManager::~TFilterManager() {
    if (IsLoaded()) Save();
}

int32_t TFilterManager::GetCount() const {
    return static_cast<int32_t>(fFilters.size());
}

TFilterManager::TFilter* TFilterManager::GetFilter(int32_t index) const {
    // A bad index throws std::out_of_range; a negative one turns into a huge size_t and throws as
    // well.
    return fFilters.at(static_cast<size_t>(index)).get();
}

bool TFilterManager::UsesId(int32_t id) const {
    for (const auto& filter : fFilters)
        if (filter->id == id) return true;
    // Presets can keep the id of a deleted category. Counting those ids stops a new category from
    // taking such presets over.
    for (int32_t i = 0; i < fCollection->GetAllCount(); ++i)
        if (fCollection->GetPreset(i)->GetCategory() == id) return true;
    return false;
}

int32_t TFilterManager::AddFilter(const std::string& name) {
    for (int32_t id = 0; id < std::numeric_limits<int32_t>::max(); ++id) {
        if (UsesId(id)) continue;
        fFilters.push_back(std::make_unique<TFilter>(TFilter{name, id}));
        fModified = true;
        // The result is the position in the list, not the id.
        return GetCount() - 1;
    }
    return -1;
}

void TFilterManager::DeleteFilter(int32_t index, bool deletePresets) {
    // Read before the erase, as the presets are matched by id. A bad index throws here, before
    // anything has changed.
    const int32_t id = GetFilter(index)->id;
    fFilters.erase(fFilters.begin() + index);
    fModified = true;
    // The shown category stays the one shown: a later index moves down.
    int32_t& shown = fCollection->fFilterIndex;
    // With category 3 shown, deleting 1 makes the index 2; deleting 3 itself leaves -1.
    if (shown == index)
        shown = -1;
    else if (shown > index)
        --shown;
    if (deletePresets) {
        // Collected first, so that Remove does not run while fPresets is being walked.
        std::vector<TPreset*> doomed;
        for (const auto& preset : fCollection->fPresets)
            if (preset->GetCategory() == id) doomed.push_back(preset.get());
        for (TPreset* preset : doomed) fCollection->Remove(preset);
    }
    fCollection->RefreshVisible();
}

void TFilterManager::Clear() {
    fFilters.clear();
    fModified = true;
}

int32_t TFilterManager::Load(const std::string& path) {
    Clear();
    // Bound before reading, so a missing file still has a path to be saved to later.
    fPath = path;
    try {
        const Ref<TEvoXMLParser> parser = MakeRef<TEvoXMLParser>();
        parser->BeginParseFile(path);
        parser->SkipDeclaration();
        ReadFilters(*parser, fFilters);
    } catch (const TEvoXMLError&) {
        // The entries read before the damage stay.
    }
    // Clear has set the flag, but loading is no change: a damaged file is not rewritten unless the
    // list is edited.
    fModified = false;
    return GetCount();
}

void TFilterManager::Save() {
    // The folder is ensured before the file is replaced; an unchanged list touches neither.
    if (fModified && !(PresetFiles::ForceFolderOf(fPath) && Platform::ReplaceFile(fPath, GetFileText())))
        qCWarning(presetLog, "The preset categories cannot be written to %s", fPath.c_str());
    fPath.clear();
    fModified = false;
}

std::string TFilterManager::GetFileText() const {
    std::string filters;
    for (const auto& filter : fFilters)
        filters += Element("filter", Leaf("type", std::to_string(filter->id)) +
                                         Leaf("name", PresetFiles::EncodeName(filter->name)));
    return Element("filter_set", filters);
}
