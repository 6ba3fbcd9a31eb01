// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/EditorConsistency.h"

#include <algorithm>
#include <vector>

#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/DVDProject.h"
#include "dvd/DVDTitleSets.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"

namespace TestSupport {

namespace {

using Evo::TEvoLayer;
using Evo::TEvoLayerList;

// Walks an editor's project and collects a line of text for each broken link between its objects.
// EditorProblems goes through the title sets and their pages, checks the lists itself and hands
// each page, the main page included, to one Checker. For a page the Checker first flattens the
// tree of layers into two lists, then holds the selection and the button neighbours against them.
// Those lists belong to the current page, while the text of the faults grows over the whole run.
class Checker {
public:
    void Page(const TDVDPage& page) {
        fPageLayers.clear();
        fPageButtons.clear();
        // Must run before the checks below, which search the lists it fills. A neighbour may also
        // stand later in the tree than the button that names it, so the whole page has to be
        // collected first.
        Layers(*page.fLayerSystem->fLayerList, page.fName);
        std::vector<const TEvoLayer*> selected;
        for (int32_t i = 0; i < page.fSelection->GetCount(); ++i)
            selected.push_back(page.fSelection->GetItem(i));
        for (const TEvoLayer* const layer : selected) {
            // The pointer is looked up before anything is read through it: a layer that is not on
            // the page may no longer exist, so its fault gives no layer name.
            if (std::find(fPageLayers.begin(), fPageLayers.end(), layer) == fPageLayers.end())
                Fault(page.fName + ": a selected layer is not on the page");
            else if (!layer->fSelected)
                Fault(page.fName + ": selected layer " + layer->fName + " is not marked");
        }
        // The opposite direction of the loop above. Together they demand that the marked layers
        // and the selected ones are the same set.
        for (const TEvoLayer* const layer : fPageLayers)
            if (layer->fSelected && std::find(selected.begin(), selected.end(), layer) == selected.end())
                Fault(page.fName + ": layer " + layer->fName + " is marked but not selected");
        // A button may lack a neighbour on any side, so null is no fault.
        for (const TDVDButton* const button : fPageButtons)
            for (const TDVDButton* const neighbour : {button->GetLeftButton(), button->GetRightButton(),
                                                      button->GetUpButton(), button->GetDownButton()})
                if (neighbour != nullptr &&
                    std::find(fPageButtons.begin(), fPageButtons.end(), neighbour) == fPageButtons.end())
                    Fault(page.fName + ": a neighbour is not a button of the page");
    }

    void Fault(const std::string& text) { fProblems += text + "\n"; }
    const std::string& Problems() const { return fProblems; }

private:
    // Goes depth first through the nested lists, so that layers at every level count as layers of
    // the page.
    void Layers(const TEvoLayerList& list, const std::string& where) {
        for (int32_t i = 0; i < list.GetCount(); ++i) {
            TEvoLayer* const layer = list.GetItem(i);
            fPageLayers.push_back(layer);
            // The owner must be the very list that holds the layer, which for a nested layer is
            // its parent's list and not the page's.
            if (layer->fOwner != &list) Fault(where + ": layer " + layer->fName + " has another owner");
            if (layer->fContent && layer->fContent->Owner != layer)
                Fault(where + ": the content of " + layer->fName + " names another layer");
            // The cast gives null for an empty content as well as for one that is not a button, so
            // both pass without a check.
            if (auto* const button = dynamic_cast<TDVDButton*>(layer->fContent.Get())) {
                fPageButtons.push_back(button);
                if (button->GetContent() != nullptr && button->GetContent()->Owner != nullptr)
                    Fault(where + ": the face of button " + layer->fName + " is held by a layer");
            }
            Layers(*layer->fLayerList, where);
        }
    }

    std::vector<const TEvoLayer*> fPageLayers;
    std::vector<const TDVDButton*> fPageButtons;
    std::string fProblems;
};

}  // namespace

// Without a project there is nothing to check, and the result is empty as for a sound one.
std::string EditorProblems(const TDVDEditor& editor) {
    Checker checker;
    const TDVDProject* const project = editor.GetProject();
    if (project == nullptr) return {};
    const TDVDTitleSetList& titleSets = *project->fTitleSets;
    // Having no current title set is allowed, so the search then counts as done from the start.
    bool currentFound = titleSets.fCurrent == nullptr;
    for (int32_t t = 0; t < titleSets.GetCount(); ++t) {
        const TDVDTitleSet* const titleSet = titleSets.GetTitleSet(t);
        currentFound = currentFound || titleSet == titleSets.fCurrent;
        const TDVDPageList& pages = *titleSet->fPageList;
        if (pages.fCurrent != nullptr && pages.IndexOf(pages.fCurrent) < 0)
            checker.Fault("the current page of title set " + titleSet->fName + " is not in its list");
        for (int32_t p = 0; p < pages.GetCount(); ++p) {
            const TDVDPage* const page = pages.GetPage(p);
            if (page->fOwner != &pages) checker.Fault("page " + page->fName + " names another list");
            checker.Page(*page);
        }
    }
    if (!currentFound) checker.Fault("the current title set is not in the project");
    // The main page is held by the project outside the title sets, so the loop above does not
    // reach it.
    if (project->fMainPage) checker.Page(*project->fMainPage);
    return checker.Problems();
}

}  // namespace TestSupport
