// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <cmath>
#include <cstdint>

#include "build/DVDBuilder.h"
#include "dvd/FrameContent.h"
#include "evo/EvoImage.h"
#include "evo/EvoPainter.h"
#include "evo/EvoShapes.h"
#include "media/MediaFrames.h"
#include "media/MediaUtils.h"
#include "media/MediaUtilsEx.h"
#include "media/TimeConversions.h"
#include "platform/av/Result.h"

namespace {

// Describes the project's menu pages to the menu builder, then serves its callbacks while
// fMenu->build runs. BuildMenus gathers the pages, takes the setup from them and passes itself to
// build, which asks back by page and entry index for pictures, sound and video targets. The
// picture and sound requests share a cache of opened sources that holds one page at a time and is
// refilled by ValidateSourceCache when the page changes. The play points must have been collected
// beforehand, since video requests look their targets up there.
std::shared_ptr<AV::Frame> EmptyFrame(int32_t width, int32_t height) {
    std::shared_ptr<AV::Frame> frame;
    QM3::CreateVideoData(width, height, width, height, frame);
    return frame;
}

// Whether the page image carries the button's content: the placeholder and
// shapes, which the menu build has no other way to show.
bool DrawnWithPage(Evo::TEvoContent* content) {
    // A null content fails both casts, so a button without content gives false and RenderPageImage
    // can dereference the content after this test.
    return dynamic_cast<TButtonDefaultRect*>(content) || dynamic_cast<Evo::TEvoShape*>(content);
}

}  // namespace

void TDVDBuilder::BuildMenus() {
    fState = bsRunning;
    bool result = false;
    std::string failure;
    try {
        CollectMenuPages();
        fMenuPages.clear();
        for (size_t i = 0; i < fMenuDescription.Pages().size(); ++i) AddMenuPage(static_cast<int32_t>(i));
        // MakeMenuSetup reads the project that Collect stored, so it has to run before Clear
        // below, which drops that pointer.
        const AV::MenuSetup setup = fMenuDescription.MakeMenuSetup();
        if (!fStopPending) {
            fSourceCache.clear();
            // -1 equals no index that passes the callbacks' range checks, so the first request of
            // this build fills the cache.
            fCachedPage = -1;
            // The three request callbacks answer only while unmuted; outside build they return an
            // empty answer before touching the pages or the cache.
            fMenuMuted = false;
            result = fMenu->build(fOutputFolder, setup, fMenuPages, *this);
            fMenuMuted = true;
            if (!result) failure = fMenu->lastErrorText();
        }
    } catch (...) {
        result = false;
        failure = CurrentExceptionText();
    }
    // Repeated here because an exception out of build skips the muting after it. The callbacks
    // must be mute before the pages and sources they index are cleared.
    fMenuMuted = true;
    fMenuPages.clear();
    fSourceCache.clear();
    fCachedPage = -1;
    fCachedBackgroundSource = false;
    fMenuDescription.Clear();
    // A stop that came before build also gets here with a false result, then with an empty failure
    // text.
    if (result)
        fState = bsStepDone;
    else
        FailStep(failure);
}

void TDVDBuilder::CollectMenuPages() {
    fMenuDescription.Collect(*fProject, fFirstPlayOffset, fMenuFrameRate);
}

void TDVDBuilder::AddMenuPage(int32_t index) {
    fMenuPages.push_back(fMenuDescription.DescribePage(index));
}

int32_t TDVDBuilder::FindPage(int32_t start, int32_t pageType, const TDVDTitleSet* titleSet,
                              bool backwards) const {
    return fMenuDescription.FindPage(start, pageType, titleSet, backwards);
}

int32_t TDVDBuilder::FindPageIndex(const TDVDPage* page) const {
    return fMenuDescription.FindPageIndex(page);
}

// Fills the cache for one page and notes in each entry's fSourceIndex where its picture source
// sits. Those indexes fit the cache only while this page is the cached one, so callers run this
// before reading them. An index outside the pages makes at() throw.
void TDVDBuilder::ValidateSourceCache(int32_t index) {
    if (index == fCachedPage) return;
    fSourceCache.clear();
    fCachedBackgroundSource = false;
    PageInfo& info = fMenuDescription.Pages().at(index);
    if (info.fBackgroundLength > 0) {
        const TClipParams& pageClip = *info.fPage->fClipParams;
        // A separate clip, so the page's own fClipParams stays as it is: the music starts at 0 and
        // runs for the length that MeasureMenu settled on.
        const Evo::Ref<TClipParams> clip = Evo::MakeRef<TClipParams>();
        clip->fHistoryOn = false;
        clip->fFilePath = pageClip.fFilePath;
        clip->fStartTime = 0.0;
        clip->fClipDuration = info.fBackgroundLength;
        clip->fAudioTrack = pageClip.fAudioTrack;
        clip->fVideoTrack = -1;
        // The same 1000 ms that MeasureMenu adds to the loop: a 30000 ms loop gives a 31000 ms
        // clip with a 1000 ms fade.
        clip->fFadeSize = 1000.0;
        const std::shared_ptr<AV::XmlVideoSource> source = CreateMediaSource();
        if (source->open(MakeClipSourceXML(*clip, info.fDuration, nullptr, nullptr)) == AV::S_OK) {
            // Pushed before the entries, so the music is at the front, where MenuRequestAudio
            // reads it. The flag is needed because after a failed open the front element belongs
            // to an entry instead.
            fSourceCache.push_back({source, nullptr});
            fCachedBackgroundSource = true;
        }
    }
    for (RectInfo& entry : info.fEntries) {
        // The background's content may be null, which the pointer casts below turn into a plain
        // mismatch. The reference cast holds because AddPageEntries stores nothing but TDVDButton
        // in the other entries.
        Evo::TEvoContent* visual = entry.fIsBackground
                                       ? entry.fContent.Get()
                                       : dynamic_cast<TDVDButton&>(*entry.fContent).GetContent();
        SourceCacheElem element;
        if (auto* frame = dynamic_cast<TFrameContent*>(visual)) {
            const std::shared_ptr<AV::XmlVideoSource> source = CreateMediaSource();
            // A clip that does not open is replaced by an empty frame of menu size, so the build
            // goes on without it.
            if (source->open(MakeClipSourceXML(*frame->fClipParams, info.fDuration, nullptr, nullptr)) ==
                AV::S_OK)
                element.fSource = source;
            else
                element.fStill = EmptyFrame(fMenuWidth, fMenuHeight);
        } else if (entry.fIsBackground) {
            // Without a video behind the page the picture is painted once here and returned for
            // whichever frame is asked. With a video background MenuRequestImage paints it frame
            // by frame.
            element.fStill = RenderPageImage(info.fPage.Get(), nullptr);
        } else if (auto* image = dynamic_cast<Evo::TEvoImage*>(visual)) {
            if (!image->image_path.empty()) {
                if (Evo::TEvoPainter* painter = Evo::GlobalPainter) {
                    // The cache owns the picture: copy it before a repaint may clear the cache.
                    const Evo::TEvoPainterLock lock(painter);
                    element.fStill = EvoBitmapToFrame(painter->LoadImage(image->image_path, true, false));
                }
            } else if (image->built_in_bitmap) {
                element.fStill = EvoBitmapToFrame(image->built_in_bitmap.Get());
            }
            // Catches an image with neither path nor built-in bitmap, a missing painter and a
            // conversion that gave nothing.
            if (!element.fStill) element.fStill = EmptyFrame(100, 100);
        } else {
            // Other content gets no slot in the cache. Text travels as text through DescribeText,
            // and shapes are painted into the page picture.
            continue;
        }
        // Taken before the push, so it names the element about to be added: the background entry
        // gets 1 when music holds slot 0, otherwise 0.
        entry.fSourceIndex = static_cast<int32_t>(fSourceCache.size());
        fSourceCache.push_back(std::move(element));
    }
    fCachedPage = index;
}

AV::MenuAnswer<std::shared_ptr<AV::Frame>> TDVDBuilder::MenuRequestImage(int32_t page, int32_t entry,
                                                                         int32_t frame) {
    if (fMenuMuted) return {};
    fWorker.Checkpoint();
    // Tested after the checkpoint, so a stop that is set during it already cancels this request.
    if (fStopPending) return AV::MenuAnswer<std::shared_ptr<AV::Frame>>::Cancel();
    if (page < 0 || page >= static_cast<int32_t>(fMenuDescription.Pages().size())) return {};
    ValidateSourceCache(page);
    const PageInfo& info = fMenuDescription.Pages()[page];
    if (entry < 0 || entry >= static_cast<int32_t>(info.fEntries.size())) return {};
    const int32_t sourceIndex = info.fEntries[entry].fSourceIndex;
    if (sourceIndex < 0 || sourceIndex >= static_cast<int32_t>(fSourceCache.size())) return {};
    const SourceCacheElem& element = fSourceCache[sourceIndex];
    std::shared_ptr<AV::Frame> image;
    if (element.fSource) {
        // Frames come in order: only a jump makes the source seek.
        const double time = FrameToTime(frame, fMenuFrameRate);
        // The comparison is exact: a source standing at another time, even by a rounding
        // difference, is moved first.
        if (element.fSource->videoCurrentTime() != time) element.fSource->seek(time);
        image = element.fSource->readVideo();
        // Entry 0 is the background, so its video frame is painted under the page's layers and
        // drawn buttons. The video of a button goes out as it was read.
        if (image && entry == 0) image = RenderPageImage(info.fPage.Get(), image);
    } else {
        image = element.fStill;
    }
    if (!image) return {};
    return {image, false};
}

AV::MenuAnswer<std::shared_ptr<AV::AudioBuffer>> TDVDBuilder::MenuRequestAudio(int32_t page,
                                                                               double duration) {
    if (fMenuMuted) return {};
    fWorker.Checkpoint();
    if (fStopPending) return AV::MenuAnswer<std::shared_ptr<AV::AudioBuffer>>::Cancel();
    if (page < 0 || page >= static_cast<int32_t>(fMenuDescription.Pages().size())) return {};
    ValidateSourceCache(page);
    if (fMenuDescription.Pages()[page].fBackgroundLength <= 0 || !fCachedBackgroundSource) return {};
    // Nothing here seeks the music, so successive requests read on from where the last one ended.
    std::shared_ptr<AV::AudioBuffer> audio = fSourceCache.front().fSource->readAudio(duration);
    if (!audio) return {};
    return {audio, false};
}

AV::MenuAnswer<AV::MenuVideoInfo> TDVDBuilder::MenuRequestVideoInfo(int32_t page, int32_t entry) {
    if (fMenuMuted) return {};
    fWorker.Checkpoint();
    if (fStopPending) return AV::MenuAnswer<AV::MenuVideoInfo>::Cancel();
    if (page < 0 || page >= static_cast<int32_t>(fMenuDescription.Pages().size())) return {};
    const std::vector<RectInfo>& entries = fMenuDescription.Pages()[page].fEntries;
    if (entry < 0 || entry >= static_cast<int32_t>(entries.size())) return {};
    // For entries that LinkEntry made play links this is an index into fPlayPoints; -1 means that
    // no play point was found.
    const int32_t link = entries[entry].fLink;
    if (link < 0 || link >= static_cast<int32_t>(fPlayPoints.size())) return {};
    const PlayPoint& point = fPlayPoints[link];
    // Play points count title sets from 1 and the answer counts from 0: with fFirstPlayOffset 1
    // the first title set has number 2 and is answered as 1.
    return {AV::MenuVideoInfo{point.fTitleSetNumber - 1, point.fChapterIndex}, false};
}

bool TDVDBuilder::MenuProgress(int32_t page, int32_t percent) {
    // The name first: whoever sees the new progress finds the page it belongs to.
    if (page >= 0 && page < static_cast<int32_t>(fMenuDescription.Pages().size())) {
        const PageInfo& info = fMenuDescription.Pages()[page];
        SetStatusText(info.fTitleSet ? info.fTitleSet->fName + " - " + info.fPage->fName : info.fPage->fName);
    }
    // A page's own percentage counts for its share of the whole: page 1 of 4 at 50 percent gives
    // (0.25 + 0.125) * 100, truncated to 37. The test below avoids dividing by zero pages.
    const double pages = static_cast<double>(fMenuDescription.Pages().size());
    if (pages > 0)
        fTaskProgress = static_cast<int32_t>(std::trunc((page / pages + percent / (pages * 100)) * 100));
    fWorker.Checkpoint();
    return fStopPending;
}

// Paints background, layers and drawn buttons in that order, so later parts cover earlier ones.
// The frame is the current picture of a video background and is null for a still page. Without a
// painter the empty target is returned.
std::shared_ptr<AV::Frame> TDVDBuilder::RenderPageImage(TDVDPage* page,
                                                        const std::shared_ptr<AV::Frame>& frame) {
    std::shared_ptr<AV::Frame> target = EmptyFrame(page->GetWidth(), page->GetHeight());
    Evo::TEvoPainter* painter = Evo::GlobalPainter;
    if (!painter || !target) return target;
    // The whole page in one session: the main window's painting waits.
    const Evo::TEvoPainterLock lock(painter);
    const bool usedTransform = painter->GetUseTransform();
    // The page is painted in its own coordinates, as the target has the page's size. The earlier
    // setting is put back before the lock is released, so other painting finds it unchanged.
    painter->SetUseTransform(false);
    std::shared_ptr<AV::Frame> own;
    painter->BeginPaintMedia(target, &own);
    // When the painter hands out a frame of its own, that one replaces the target as the result.
    if (own) target = own;
    if (page->fBackground) {
        auto* backgroundFrame = dynamic_cast<TFrameContent*>(page->fBackground->fContent.Get());
        if (!backgroundFrame) {
            page->fBackground->Draw();
        } else if (frame) {
            const Evo::Ref<Evo::TEvoBitmap> bitmap = FrameToEvoBitmap(frame);
            const Evo::TEvoBaseRect& rect = *backgroundFrame->fRect;
            painter->DrawBitmap(bitmap.Get(), 255, static_cast<float>(rect.x1), static_cast<float>(rect.y1),
                                static_cast<float>(rect.x2), static_cast<float>(rect.y2), 0);
        }
    }
    page->fLayers->Draw();
    for (int32_t b = 0; b < page->fButtons->GetCount(); ++b) {
        auto* button = dynamic_cast<TDVDButton*>(page->fButtons->GetItem(b)->fContent.Get());
        // Buttons with images, video or text are left out, because they reach the menu as entries
        // of their own.
        if (button && DrawnWithPage(button->GetContent())) button->GetContent()->Draw();
    }
    painter->EndPaint();
    painter->SetUseTransform(usedTransform);
    return target;
}
