// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "evo/EvoShareObject.h"

class TDVDButton;
class TDVDEditor;
class TDVDPage;
class TDVDPageList;
class TDVDTitleSet;
namespace Evo {
class TEvoBrush;
class TEvoPen;
class TEvoRect;
class TEvoText;
}  // namespace Evo

// How a grid of buttons fills its area: gaps and button sizes up to these
// maxima (page pixels), in Columns columns, or a number chosen from the
// button count when negative. Never 0 columns.
struct TButtonGridLayout {
    float MaxRowGap;
    float MaxColumnGap;
    float MaxButtonWidth;
    float MaxButtonHeight;
    int32_t Columns;
};

// The chapter buttons and the navigation buttons of a chapters page.
inline constexpr TButtonGridLayout ChapterButtonLayout{40, 40, 200, 160, -1};
// The buttons of a title set's page, one below the other.
inline constexpr TButtonGridLayout ColumnButtonLayout{40, 40, 320, 120, 1};
// The title buttons of the main menu page.
inline constexpr TButtonGridLayout TitleButtonLayout{40, 40, 300, 180, -1};

// The main window's text IDS_key.
using TBuilderTexts = std::function<std::string(int32_t key)>;

// Builds the menu structure every project has: the main menu page with its
// title buttons, and for each title set its page with "Play" and "Chapters",
// its chapters pages and, while there are two title sets or more, the "Title
// Page" buttons back to the main menu. Lays buttons out in a grid and links
// their arrow-key neighbours. It opens no history step: what it builds is
// recorded where the caller adds it inside one. A short-lived view of the
// editor, the main window's default pen and brushes and its texts, which
// must outlive it. Main thread only.
class TMenuStructureBuilder {
public:
    TMenuStructureBuilder(TDVDEditor& editor, const Evo::TEvoPen& defaultPen,
                          const Evo::TEvoBrush& defaultBrush, const Evo::TEvoBrush& pageBackBrush,
                          TBuilderTexts texts);

    // Each builder that needs the editor's project gives null without one.

    // A page of the project's page size whose selected "Background" layer
    // holds a rectangle in the page background brush over the whole page.
    Evo::Ref<TDVDPage> CreateBlankPage() const;
    // The invisible main menu page, without buttons.
    Evo::Ref<TDVDPage> CreateMainMenuPage() const;
    // A title set's page; with "Play" and "Chapters" unless the project is in custom mode.
    Evo::Ref<TDVDPage> CreateTitleSetPage() const;
    // An invisible chapters page with count (held to 2..6) chapter
    // placeholders and the "Prev", "Main" and "Next" buttons.
    Evo::Ref<TDVDPage> CreateChaptersPage(int32_t count) const;
    // The main page's button to the title set, centred on the page, showing
    // the title set's first title-set page; the caller puts it in a layer.
    // Null also without a title set.
    Evo::Ref<TDVDButton> CreateTitleButton(TDVDTitleSet* titleSet) const;
    // An unnamed title set with its page, current, and unless the project is
    // in custom mode a chapters page of four chapters.
    Evo::Ref<TDVDTitleSet> CreateTitleSet() const;
    // What a new page's "Background" layer shows: a rectangle over the
    // project's page in the page background brush, without an outline.
    Evo::Ref<Evo::TEvoRect> CreatePageFill() const;
    // A text in copies of the default pen and brush; the caller places it.
    Evo::Ref<Evo::TEvoText> CreateText(const std::string& text, float fontSize) const;

    // Sets the content rectangles of the buttons in rows, left to right and
    // top to bottom, centred in the area from (x1, y1) to (x2, y2); a last row
    // with fewer buttons is centred on its own. Buttons without a
    // rectangular content keep their place in the grid and are not moved.
    static void ArrangeButtons(TDVDButton* const* buttons, int32_t count, float x1, float y1, float x2,
                               float y2, const TButtonGridLayout& layout);
    // Lays the title buttons of the main page out over its central 90 % and links them.
    void ArrangeTitleButtons() const;
    // Gives every title set's page a "Title Page" button while there is more
    // than one title set and takes it away when one is left, laying the
    // page's structure buttons out again.
    void UpdateTitlePageButtons() const;

    // base, a space and the first number from 1 that no page of the list
    // (null: the current title set's) has as its exact name; an empty base
    // is "Page". Without a list, base itself.
    std::string MakeUniquePageName(std::string base, TDVDPageList* list) const;
    // The same over the project's title sets; an empty base is "Title".
    std::string MakeUniqueTitleSetName(std::string base) const;

private:
    // A text button of a page the program builds: its text, type word and action key.
    struct TTextButtonRole;

    // A button of that type word showing the text in the default pen and brush.
    Evo::Ref<TDVDButton> CreateTextButton(const std::string& text, float fontSize, uint32_t type) const;
    // The buttons, each in a layer named as its text, appended to the page's
    // "Buttons" group and to buttons.
    void AddTextButtons(TDVDPage& page, std::span<const TTextButtonRole> roles, float fontSize,
                        std::vector<TDVDButton*>& buttons) const;
    // Arranges the buttons in the central 90 % of the page as one column, and links them.
    static void ArrangeColumn(TDVDPage& page, const std::vector<TDVDButton*>& buttons);

    TDVDEditor& fEditor;
    const Evo::TEvoPen& fDefaultPen;
    const Evo::TEvoBrush& fDefaultBrush;
    const Evo::TEvoBrush& fPageBackBrush;
    TBuilderTexts fTexts;
};
