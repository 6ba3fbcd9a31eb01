// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/MainForm.h"
#include "app/RefreshGuards.h"
#include "designer/TemplatePages.h"
#include "dvd/ButtonActions.h"
#include "dvd/ButtonMask.h"
#include "dvd/ButtonTypeWords.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDPages.h"
#include "dvd/FrameContent.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoPropertyActions.h"
#include "media/MediaSources.h"
#include "media/TimeConversions.h"
#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "utils/MessageDlg.h"
#include "utils/TextHelpers.h"

namespace {

using Flag = TEditorRefreshFlags;

// Keeps a title's chapters, which are play actions on the buttons of chapters pages, in step with
// the chapter list and the timeline markers. The buttons are treated as slots in page and layer
// order: AddChapter fills a free one, and SortChapterButtons moves actions and contents between
// them until slot order is time order. Sorting then settles the pages left empty through
// ReconcileChapterPages and rebuilds list and markers. A chapter is removed by clearing its
// action's source and sorting. AddChapter does not test the time it gets, so callers ask
// IsChapterTimeFree first.
constexpr int32_t kChaptersText = 36;
constexpr int32_t kChapterText = 38;
constexpr int32_t kRemoveEmptyPageText = 71;
constexpr int32_t kChapterExistsText = 84;
constexpr int32_t kRemoveAllText = 88;
constexpr int32_t kCreatingChaptersText = 91;
constexpr int32_t kChapterAtEndText = 101;
constexpr int32_t kNewPageButtons = 4;
// Chapter times are in milliseconds; this converts the minutes that CreateChapters gets in mode 1.
constexpr double kMinute = 60000;
constexpr double kFadeLength = 1000;
// A frame still shows its chapter when its clip starts this near to it.
constexpr double kFrameTolerance = 50;
constexpr int32_t kInscribeCover = 2;
constexpr Platform::TColor kMarkerColor = 4656658;
constexpr Platform::TColor kActiveMarkerColor = 14745617;

// A chapter button with the layer that holds it and the page it is on.
struct TChapterSlot {
    // Plain pointers that own nothing: a slot must not be used after a step that may remove its
    // page, such as ReconcileChapterPages.
    TDVDPage* page;
    Evo::TEvoLayer* layer;
    TDVDButton* button;
};

std::vector<TDVDPage*> ChaptersPages(const TDVDPageList& pages) {
    std::vector<TDVDPage*> found;
    for (int32_t i = 0; i < pages.GetCount(); ++i)
        if (TDVDPage* const page = pages.GetPage(i); page->fType == TemplatePages::kChaptersPage)
            found.push_back(page);
    return found;
}

// Appends to the list, so several pages can be gathered in one. The page's own type is not tested
// here; ChapterSlots does that by its choice of pages.
void AddSlotsOf(TDVDPage& page, std::vector<TChapterSlot>& chapterSlots) {
    for (int32_t i = 0; i < page.fButtons->GetCount(); ++i) {
        Evo::TEvoLayer* const layer = page.fButtons->GetItem(i);
        auto* const button = dynamic_cast<TDVDButton*>(layer->fContent.Get());
        if (button != nullptr && button->fType == ButtonTypes::kChapterButton)
            chapterSlots.push_back({&page, layer, button});
    }
}

// Page and layer order; which is time order once sorted.
std::vector<TChapterSlot> ChapterSlots(const TDVDPageList& pages) {
    std::vector<TChapterSlot> chapterSlots;
    for (TDVDPage* const page : ChaptersPages(pages)) AddSlotsOf(*page, chapterSlots);
    return chapterSlots;
}

TPlayAction* PlayActionOf(const TDVDButton& button) {
    return dynamic_cast<TPlayAction*>(button.fAction.Get());
}

// The times of the chapter buttons of every page, but skipped's.
std::vector<double> OtherChapterTimes(const TDVDPageList& pages, const TPlayAction* skipped) {
    std::vector<TChapterSlot> chapterSlots;
    // Goes through the whole page list, not just the chapters pages, so a chapter button on
    // another kind of page keeps its distance too.
    for (int32_t i = 0; i < pages.GetCount(); ++i) AddSlotsOf(*pages.GetPage(i), chapterSlots);
    std::vector<double> times;
    for (const TChapterSlot& slot : chapterSlots)
        if (TPlayAction* const action = PlayActionOf(*slot.button); action != nullptr && action != skipped)
            times.push_back(TFrmMain::GetChapterTime(action));
    return times;
}

// Where a chapter moved from `from` towards ms stops: on the side it came
// from of every other chapter nearer than distance. Each step goes back
// towards `from`, which kept the distance, and passes no chapter twice.
double StopShort(double ms, double from, const std::vector<double>& others, double distance) {
    // With a distance of 1000, a move from 10000 to 20500 meets a chapter at 20000 and stops at
    // 19000. If there is another at 18500, that is only 500 away, and the result becomes 17500. A
    // gap of exactly the distance is accepted.
    const double back = ms >= from ? -distance : distance;
    // The times come in no set order, so a step can land near a chapter that this pass has already
    // checked. Passes repeat until one changes nothing.
    bool moved = true;
    while (moved) {
        moved = false;
        for (const double other : others) {
            if (std::abs(other - ms) >= distance) continue;
            ms = other + back;
            moved = true;
        }
    }
    return std::max(ms, 0.0);
}

// An action is enough to count, whether or not it has a source. After sorting, the chapter actions
// without a source are gone.
bool HasChapters(TDVDPage& page) {
    std::vector<TChapterSlot> chapterSlots;
    AddSlotsOf(page, chapterSlots);
    return std::any_of(chapterSlots.begin(), chapterSlots.end(),
                       [](const TChapterSlot& slot) { return slot.button->fAction; });
}

// What SortChapterButtons moves between the chapterSlots.
struct TSortEntry {
    // The references keep action and content alive while SortChapterButtons overwrites the buttons
    // one after another.
    Evo::Ref<TButtonAction> action;
    Evo::Ref<Evo::TEvoContent> content;
    double key;
};

// A button with a live chapter gives its action, content and title time. The others give no
// action, a placeholder and an infinite key, which puts free slots behind all chapters.
TSortEntry TakeSortEntry(const TDVDButton& button, bool& changed) {
    constexpr double kLast = std::numeric_limits<double>::infinity();
    TPlayAction* const action = PlayActionOf(button);
    if (action != nullptr && action->GetSource() != nullptr)
        return {Evo::Ref<TButtonAction>::Share(action), button.fContent, TFrmMain::GetChapterTime(action)};
    if (action != nullptr) {
        // The action has lost its source, so the chapter is to go. Setting changed makes the sort
        // write the buttons back even when no entry moves, as when the last chapter is removed.
        changed = true;
        return {{}, Evo::MakeRef<TButtonDefaultRect>(), kLast};
    }
    // An existing placeholder is reused. Neither this case nor the next sets changed, so a free
    // button alone does not cause a write.
    if (dynamic_cast<TButtonDefaultRect*>(button.fContent.Get()) != nullptr)
        return {{}, button.fContent, kLast};
    return {{}, Evo::MakeRef<TButtonDefaultRect>(), kLast};
}

// Stable: equal keys keep their order.
bool InsertionSort(std::vector<TSortEntry>& entries) {
    // Keys 5, infinity, 3 become 5, 3, infinity and then 3, 5, infinity, and the result is true.
    // Two infinite keys are not greater than each other, so free slots never count as moved among
    // themselves.
    bool moved = false;
    for (size_t i = 1; i < entries.size(); ++i) {
        size_t j = i;
        while (j > 0 && entries[j - 1].key > entries[j].key) {
            std::swap(entries[j - 1], entries[j]);
            --j;
            moved = true;
        }
    }
    return moved;
}

}  // namespace

// Needs SsMain and a PnNavigation that already has a layout. It must run before
// CreateChapterCommands, which connects to LvChapters.
void TFrmMain::CreateChapterList() {
    PnChapters = new QWidget(PnNavigation);
    PnChapters->setObjectName("PnChapters");
    PnChapters->hide();
    LvChapters = new QTreeWidget(PnChapters);
    LvChapters->setObjectName("LvChapters");
    LvChapters->setColumnCount(2);
    LvChapters->setRootIsDecorated(false);
    // The rows say what they are; Qt's column numbers would be the only header.
    LvChapters->setHeaderHidden(true);
    LvChapters->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* const layout = new QVBoxLayout(PnChapters);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(LvChapters);
    PnNavigation->layout()->addWidget(PnChapters);
    MkMarkers = new TORBMarker2(this);
    MkMarkers->setObjectName("MkMarkers");
    // RefreshChapterList adds a marker with each row, so without sorting the markers keep the
    // order of the rows.
    MkMarkers->SetSorted(false);
    MkMarkers->SetShowDigitDefault(false);
    MkMarkers->SetColorDefault(kMarkerColor);
    MkMarkers->SetColorActived(kActiveMarkerColor);
    SsMain->SetMarkers(MkMarkers);
}

// An action's time counts from the start of its file; adding the file's start gives the time in
// the title. A chapter at 5000 in a file that starts at 60000 is at 65000. Without a file or an
// owner the start is 0. The action must not be null.
double TFrmMain::GetChapterTime(TPlayAction* action) {
    const auto* const file = dynamic_cast<TMediaFile*>(action->GetSource());
    const double start =
        file != nullptr && file->fOwner != nullptr ? file->fOwner->GetFileStartTime(file) : 0;
    return action->GetTime() + start;
}

Evo::Ref<TFrameContent> TFrmMain::CreateFrameContent(TMediaFile* file, double startMs) const {
    auto frame = Evo::MakeRef<TFrameContent>();
    TClipParams& clip = *frame->fClipParams;
    const double duration = file->GetDuration();
    clip.SetFilePath(file->GetFilePath());
    // A file shorter than the clip is shown whole.
    clip.SetClipDuration(std::min(kChapterClipLength, duration));
    // The start moves back so that the clip ends within the file. With a clip length of 10000 and
    // a file of 25000, a chapter at 20000 gets a clip from 15000. For a file shorter than the clip
    // the difference is negative and the start becomes 0.
    clip.SetStartTime(std::max(0.0, std::min(startMs, duration - kChapterClipLength)));
    clip.SetFadeSize(kFadeLength);
    if (const TimeLineEditing::VideoSource* const source = file->GetSource()) {
        clip.SetVideoTrack(source->GetVideoTrack());
        clip.SetAudioTrack(source->GetAudioTrack());
    }
    return frame;
}

// Fills the first slot without an action, in page and layer order, and makes a new chapters page
// when there is none. The slot need not fit the chapter's time; sorting puts that right.
void TFrmMain::AddChapter(TMediaFile* file, double ms, bool select) {
    TDVDPageList* const pages = fEditor->GetCurrentPageList();
    if (pages == nullptr) return;
    std::vector<TChapterSlot> chapterSlots = ChapterSlots(*pages);
    auto free = std::find_if(chapterSlots.begin(), chapterSlots.end(),
                             [](const TChapterSlot& s) { return !s.button->fAction; });
    // Holds the new page until AddPage takes it. The slots found on it are plain pointers and rely
    // on this reference.
    Evo::Ref<TDVDPage> made;
    std::vector<TChapterSlot> madeChapterSlots;
    if (free == chapterSlots.end()) {
        // The page is put together with the history locked. Adding it to the list comes after the
        // unlock, so Undo deals with the finished page and not with its parts.
        LockHistory();
        made = CreateChaptersPage(kNewPageButtons);
        ApplyMenuTemplate(GetMenuTemplateXML(pages, nullptr, ""), made.Get(), "");
        made->SetName(MakeUniquePageName(IDS(kChaptersText), pages));
        UnlockHistory();
        AddSlotsOf(*made, madeChapterSlots);
        free = madeChapterSlots.begin();
        // The template gave no chapter button. The page has not been added to the list, so it goes
        // away with its reference and nothing has changed.
        if (free == madeChapterSlots.end()) return;
    }
    const TChapterSlot slot = *free;
    LockHistory();
    const auto action = Evo::MakeRef<TPlayAction>();
    action->SetTime(ms);
    action->SetSource(file);
    Evo::Ref<TFrameContent> frame;
    // Only a placeholder is replaced by a picture of the chapter, which takes over its rectangle.
    // Other content that a free button already has stays as it is.
    if (auto* const placeholder = dynamic_cast<TButtonDefaultRect*>(slot.button->fContent.Get())) {
        frame = CreateFrameContent(file, ms);
        frame->fInscribeType = kInscribeCover;
        frame->fRect->Assign(placeholder->fRect.Get());
    }
    UnlockHistory();
    if (made) {
        made->fSelection->Clear();
        fEditor->AddPage(made.Get());
        fEditor->SetCurrentPage(made.Get());
    }
    // The changes to the button come after the unlock, unlike the filling of the new action and
    // frame above.
    slot.button->SetAction(action.Get());
    if (frame) slot.button->SetContent(frame.Get());
    // A page made here is current already. Otherwise the page changes only when the caller wants
    // the chapter selected.
    if (!made && select && slot.page != fEditor->GetCurrentPage()) fEditor->SetCurrentPage(slot.page);
    if (select) fEditor->SelectObject(slot.layer, false);
    if (TDVDPage* const current = fEditor->GetCurrentPage()) current->Invalidate();
    fEditor->fRefresh.Set({Flag::PageImage});
}

// The caller keeps redrawn between calls. While chapters go to the same page, only the first call
// redraws it; the next redraw comes when another page is current.
void TFrmMain::RedrawChapterPage(TDVDPage*& redrawn) {
    TDVDPage* const current = fEditor->GetCurrentPage();
    if (current == nullptr || current == redrawn) return;
    current->fLayerSystem->Redraw();
    redrawn = current;
}

// Mode 0 puts a chapter at the start of each file, mode 1 one at every value minutes, and mode 2
// divides the title into value equal parts. Times that are not free are skipped without a message.
void TFrmMain::CreateChapters(int32_t mode, int32_t value) {
    TMediaFileComposite* const files = fEditor ? fEditor->GetCurrentMediaList() : nullptr;
    if (files == nullptr || mode < 0 || mode > 2) return;
    TDVDPage* redrawn = nullptr;
    const auto add = [&](TMediaFile* file, double ms) {
        AddChapter(file, ms, true);
        RedrawChapterPage(redrawn);
        AdvanceProgress(1, IDS(kCreatingChaptersText));
    };
    // No chapter nearer the title's end than chapters may be to each other,
    // where the later ones would be nearer still, nor nearer another chapter.
    const double total = files->GetDuration();
    if (mode == 0) {
        const int32_t count = files->GetCount();
        if (count < 1) return;
        BeginProgress(count, true, IDS(kCreatingChaptersText));
        for (int32_t i = 0; i < count && !IsProgressCancelled(); ++i) {
            const double time = files->GetFileStartTime(files->GetFile(i));
            if (total - time < kChapterMinDistance) break;
            if (IsChapterTimeFree(time, false)) add(files->GetFile(i), 0);
        }
    } else {
        // In mode 1 the added 1 stands for the chapter at time 0: a title of 630000 with value 5
        // gives 2.1 + 1, cut to 3, for the times 0, 300000 and 600000. In mode 2 a title of
        // 3600000 with value 4 gets steps of 900000.
        const int32_t count = mode == 2   ? value
                              : value < 1 ? 0
                                          : static_cast<int32_t>(total / (value * kMinute) + 1);
        // This also keeps a value of 0 in mode 2 from reaching the division below. It returns
        // before BeginProgress, so no progress is left open.
        if (count < 1 || files->GetCount() == 0) return;
        const double step = mode == 1 ? value * kMinute : total / value;
        BeginProgress(count, true, IDS(kCreatingChaptersText));
        double time = 0;
        for (int32_t i = 0; i < count && !IsProgressCancelled(); ++i, time += step) {
            double start = 0;
            // The call also sets start to the file's place in the title, since AddChapter wants
            // the time within the file.
            TMediaFile* const file = files->GetFileAtTime(time, &start);
            if (file == nullptr || total - time < kChapterMinDistance) break;
            if (IsChapterTimeFree(time, false)) add(file, time - start);
        }
    }
    // Reached after a cancel as well: the chapters made so far stay, and their pages and the list
    // are brought up to date.
    ReconcileChapterPages(4);
    EndProgress();
    RefreshChapterList();
}

// The buttons stay where they are; actions and contents move between them. With chapters at 30000
// and 10000 and a free third button, the first button gets the action and picture of 10000, the
// second those of 30000.
void TFrmMain::SortChapterButtons(bool keepSelection, int32_t reconcileMode) {
    TDVDPageList* const pages = fEditor->GetCurrentPageList();
    if (pages == nullptr) return;
    const std::vector<TChapterSlot> chapterSlots = ChapterSlots(*pages);
    TDVDButton* const selected = fEditor->GetSelectedButton();
    // The selection is remembered by its action, because the action may end up on another button.
    // An action without a source is dropped by the sort and then matches no slot.
    TButtonAction* kept = nullptr;
    if (keepSelection && selected != nullptr && selected->fType == ButtonTypes::kChapterButton)
        kept = selected->fAction.Get();
    // Actions that have lost their source still count here, so RemoveAllChapters gets past this
    // test to the clean-up.
    if (std::none_of(chapterSlots.begin(), chapterSlots.end(),
                     [](const TChapterSlot& s) { return s.button->fAction; }))
        return;
    // The rectangle belongs to the content and would travel with it. These copies, one for each
    // slot, let a moved content take the size and position of its new button.
    std::vector<Evo::Ref<Evo::TEvoBaseRect>> places;
    std::vector<TSortEntry> entries;
    bool changed = false;
    LockHistory();
    for (const TChapterSlot& slot : chapterSlots) {
        auto place = Evo::MakeRef<Evo::TEvoBaseRect>();
        if (Evo::TEvoBaseRect* const rect = slot.button->GetContentRect()) place->Assign(rect);
        places.push_back(place);
        entries.push_back(TakeSortEntry(*slot.button, changed));
    }
    UnlockHistory();
    changed = InsertionSort(entries) || changed;
    // When nothing moved and no chapter was dropped, the buttons are not written at all.
    for (size_t i = 0; changed && i < chapterSlots.size(); ++i) {
        TDVDButton& button = *chapterSlots[i].button;
        button.SetAction(entries[i].action.Get());
        button.SetContent(entries[i].content.Get());
        if (Evo::TEvoBaseRect* const rect = Evo::RectOf(entries[i].content.Get()))
            rect->Assign(places[i].Get());
    }
    for (const TChapterSlot& slot : chapterSlots) {
        if (kept == nullptr || slot.button->fAction.Get() != kept) continue;
        fEditor->SetCurrentPage(slot.page);
        fEditor->SelectObject(slot.layer, false);
    }
    // Has to come after the last use of chapterSlots, since it may remove pages they point to.
    ReconcileChapterPages(reconcileMode);
    RefreshChapterList();
}

bool TFrmMain::AskToRemoveEmptyPage(const TDVDPage& page) {
    const std::string question = ZEZEVIVE::FormatString(IDS(kRemoveEmptyPageText), "\"" + page.fName + "\"");
    // Any answer but Yes counts as No, and ReconcileChapterPages then hides the page.
    return ShowMessageDlg(question, mtConfirmation, MsgDlgButtons({mbYes, mbNo})) == mrYes;
}

void TFrmMain::RemoveChapterPage(TDVDPageList& pages, TDVDPage& page) {
    const bool wasCurrent = fEditor->GetCurrentPage() == &page;
    // Taken before Remove, after which the page has no index in the list.
    const int32_t index = pages.IndexOf(&page);
    // Keeps the page alive until the editor has been given another current page.
    const auto removed = Evo::Ref<TDVDPage>::Share(&page);
    pages.Remove(&page);
    // The page before it becomes current: after page 3 goes, page 2. For index 0 the new first
    // page is taken, and none when the list is empty.
    if (wasCurrent)
        fEditor->SetCurrentPage(pages.GetCount() > 0 ? pages.GetPage(std::max(index - 1, 0)) : nullptr);
    fEditor->fRefresh.Set({Flag::DiscUsage});
}

// Shows each chapters page that has chapters, then treats the empty ones by mode: 1 hides them, 2
// removes them without a question, 3 asks for each, and 4 asks only for those that show. Other
// modes leave empty pages alone.
void TFrmMain::ReconcileChapterPages(int32_t mode) {
    TDVDPageList* const pages = fEditor->GetCurrentPageList();
    if (pages == nullptr) return;
    // A list of its own, so removing a page from pages does not disturb the loop, and i == 0 still
    // means the page that was first at the start.
    const std::vector<TDVDPage*> chapterPages = ChaptersPages(*pages);
    for (size_t i = 0; i < chapterPages.size(); ++i) {
        TDVDPage& page = *chapterPages[i];
        page.Invalidate();
        const bool hasChapters = HasChapters(page);
        if (hasChapters && !page.fVisible) {
            page.SetVisible(true);
            fEditor->fRefresh.Set({Flag::DiscUsage});
        }
        if (hasChapters || mode < 1 || mode > 4) continue;
        // The first chapters page is hidden but never removed. Its free buttons remain for
        // AddChapter, which looks at hidden pages too, and it shows again once it has a chapter.
        if (i == 0 || mode == 1) {
            page.SetVisible(false);
        } else if (mode == 2) {
            RemoveChapterPage(*pages, page);
        } else if (mode == 3 || page.fVisible) {
            if (AskToRemoveEmptyPage(page))
                RemoveChapterPage(*pages, page);
            else
                page.SetVisible(false);
        }
    }
    fEditor->fRefresh.Set(
        {Flag::PageList, Flag::CurrentPage, Flag::PageObjects, Flag::PageImage, Flag::Selection});
}

void TFrmMain::RefreshChapterList() {
    {
        // Covers just this block, so the list takes updates again before the commands and the
        // notification below.
        const TUpdatesOff updates(LvChapters);
        LvChapters->clear();
        MkMarkers->Clear();
        TDVDPageList* const pages = fEditor->GetCurrentPageList();
        for (const TChapterSlot& slot :
             pages != nullptr ? ChapterSlots(*pages) : std::vector<TChapterSlot>()) {
            TPlayAction* const action = PlayActionOf(*slot.button);
            // Free slots get no row and no marker.
            if (action == nullptr) continue;
            const double time = GetChapterTime(action);
            // Made with the list as its parent, the row is already counted when its number is set,
            // so the first one reads 1.
            auto* const row = new QTreeWidgetItem(LvChapters);
            row->setText(0, QString::fromStdString(IDS(kChapterText) + " ") +
                                QString::number(LvChapters->topLevelItemCount()));
            row->setText(1, QString::fromStdString(FormatTimeText(time, true)));
            row->setData(0, Qt::UserRole, QVariant::fromValue<void*>(slot.layer));
            MkMarkers->Add(TimeToFrame(time));
        }
    }
    SetCommandState(
        {"BtnRemoveAllChapters", "MiLVRemoveAllChapters", "MiRemoveAllChapters", "MiTLRemoveAllChapters"},
        CommandState::Enabled, LvChapters->topLevelItemCount() > 0);
    Evo::Notify(*fHistoryDelegate, kChapterListMarker);
}

// The row number is used as a slot number. The two agree while the free slots come after the
// chapters, as SortChapterButtons leaves them. A number out of range changes nothing.
void TFrmMain::SelectChapter(int32_t n) {
    TDVDPageList* const pages = fEditor->GetCurrentPageList();
    if (pages == nullptr || n < 0) return;
    const std::vector<TChapterSlot> chapterSlots = ChapterSlots(*pages);
    if (static_cast<size_t>(n) >= chapterSlots.size()) return;
    fEditor->SetCurrentPage(chapterSlots[n].page);
    fEditor->SelectObject(chapterSlots[n].layer, false);
}

// With warn the reason for a refusal is shown; loops such as the one in CreateChapters pass false.
bool TFrmMain::IsChapterTimeFree(double ms, bool warn) {
    TDVDPageList* const pages = fEditor->GetCurrentPageList();
    if (pages == nullptr) return true;
    // The title's end bounds the last chapter as the next chapter would: a
    // chapter just before it makes a chapter of a frame or two. Past the end
    // callers find no clip to put one in.
    TMediaFileComposite* const files = fEditor->GetCurrentMediaList();
    // A value of -1 stands for a title without files and skips the test of the end, as does a time
    // past it. A time exactly at the end gives 0 and is refused.
    const double toEnd = files != nullptr && files->GetCount() > 0 ? files->GetDuration() - ms : -1;
    if (toEnd >= 0 && toEnd < kChapterMinDistance) {
        if (warn) ShowMessageDlg(IDS(kChapterAtEndText), mtWarning, MsgDlgButtons({mbOK}));
        return false;
    }
    // Null skips no action, so all existing chapters count. One at exactly the minimum distance
    // does not stand in the way.
    for (const double time : OtherChapterTimes(*pages, nullptr)) {
        if (std::abs(time - ms) >= kChapterMinDistance) continue;
        if (warn) ShowMessageDlg(IDS(kChapterExistsText), mtWarning, MsgDlgButtons({mbOK}));
        return false;
    }
    return true;
}

void TFrmMain::RemoveAllChapters(bool ask, int32_t reconcileMode) {
    TDVDPageList* const pages = fEditor->GetCurrentPageList();
    if (pages == nullptr) return;
    // With no actions the question is skipped and no step is opened, yet the chapters pages are
    // still hidden below.
    std::vector<TPlayAction*> actions;
    for (const TChapterSlot& slot : ChapterSlots(*pages))
        if (TPlayAction* const action = PlayActionOf(*slot.button)) actions.push_back(action);
    if (!actions.empty() && ask &&
        ShowMessageDlg(IDS(kRemoveAllText), mtConfirmation, MsgDlgButtons({mbYes, mbNo})) != mrYes)
        return;
    // A caller that re-creates chapters holds the whole command in its own step.
    const bool ownStep =
        !actions.empty() && (Evo::History == nullptr || Evo::History->GetOperation() == nullptr);
    // Without a history, or with no operation open in it, this call is the outermost and opens the
    // step itself.
    if (ownStep) BeginHistoryStep();
    // Recorded with the step, so that Undo shows the restored chapters again.
    for (TDVDPage* const page : ChaptersPages(*pages)) page->SetVisible(false);
    // No step can be open from this call here, because ownStep needs at least one action.
    if (actions.empty()) return;
    // The actions stay on their buttons for now. SortChapterButtons takes the missing source as
    // the sign to clear them. With the pages hidden above, mode 4 finds none to ask about.
    for (TPlayAction* const action : actions) action->SetSource(nullptr);
    SortChapterButtons(true, reconcileMode);
    if (!ownStep) return;
    EndHistoryStep();
    UpdateViews(false);
}

// Moves the selected button's chapter to a time in the title, which may put it in another file. It
// opens no history step of its own.
void TFrmMain::MoveChapter(double ms) {
    TDVDButton* const button = fEditor->GetSelectedButton();
    TMediaFileComposite* const files = fEditor->GetCurrentMediaList();
    TPlayAction* const action = button != nullptr ? PlayActionOf(*button) : nullptr;
    if (action == nullptr || files == nullptr) return;
    // A marker dropped at the title's end would make a chapter of a frame or
    // two; one dropped on another chapter, two chapters a moment apart.
    if (ms <= files->GetDuration()) {
        // In a title shorter than the minimum distance the upper limit is negative, and the
        // chapter goes to 0.
        ms = std::max(0.0, std::min(ms, files->GetDuration() - kChapterMinDistance));
        if (const TDVDPageList* const pages = fEditor->GetCurrentPageList())
            ms =
                StopShort(ms, GetChapterTime(action), OtherChapterTimes(*pages, action), kChapterMinDistance);
    }
    // Start grows by the length of each file passed. With files of 60000 and 30000, a time of
    // 75000 falls in the second at 15000. Both ends are included, so 60000 belongs to the first
    // file, at its end. When no file holds the time, nothing changes.
    TMediaFile* file = nullptr;
    double start = 0;
    for (int32_t i = 0; i < files->GetCount() && file == nullptr; ++i) {
        TMediaFile* const candidate = files->GetFile(i);
        if (ms >= start && ms <= start + candidate->GetDuration())
            file = candidate;
        else
            start += candidate->GetDuration();
    }
    if (file == nullptr) return;
    // The old file and time are read before the action changes; they decide below whether the
    // picture follows.
    auto* const oldFile = dynamic_cast<TMediaFile*>(action->GetSource());
    const double oldTime = action->GetTime();
    if (action->GetSource() != file) action->SetSource(file);
    const double time = ms - start;
    action->SetTime(time);
    auto* const frame = dynamic_cast<TFrameContent*>(button->fContent.Get());
    if (button->fType == ButtonTypes::kChapterButton && frame != nullptr && oldFile != nullptr) {
        TClipParams& clip = *frame->fClipParams;
        // The picture follows only if it showed the chapter before, from the same file. A clip
        // from 20000 with a length of 10000 accepts old times from 19950 to 30050. A picture set
        // to another place stays.
        const bool showsChapter = clip.fStartTime - kFrameTolerance <= oldTime &&
                                  oldTime <= clip.fStartTime + clip.fClipDuration + kFrameTolerance;
        if (showsChapter && clip.fFilePath == oldFile->GetFilePath()) {
            if (clip.fFilePath != file->GetFilePath()) clip.SetFilePath(file->GetFilePath());
            const double duration = file->GetDuration();
            // Near the end of the file the clip starts earlier to keep its length. With a file of
            // 60000, a clip of 10000 and a chapter at 55000 it starts at 50000.
            const bool pastEnd = duration <= time + clip.fClipDuration;
            clip.SetStartTime(pastEnd ? std::max(0.0, duration - clip.fClipDuration) : time);
            // The cached frames belong to the old place in the film.
            frame->ClearFrameCache();
            if (TDVDPage* const current = fEditor->GetCurrentPage()) current->Invalidate();
            fEditor->fRefresh.Set({Flag::PageImage, Flag::Selection});
        }
    }
    // The move may have passed another chapter. Sorting runs whether or not the picture followed,
    // and keeps the moved chapter selected on its new button.
    SortChapterButtons(true, 4);
}
