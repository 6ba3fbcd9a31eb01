// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/dvdauthor/DvdauthorMenuBuilder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "platform/av/DvdFormat.h"
#include "platform/av/Staging.h"
#include "platform/av/WorkGate.h"
#include "platform/av/dvdauthor/Dvdauthor.h"
#include "platform/av/dvdauthor/MenuPicture.h"

namespace AV::Dvdauthor {
namespace {

// Menus are short: a generous rate keeps their pictures clean.
constexpr int32_t kMenuVideoBitrate = 6000000;
constexpr int32_t kMenuAudioBitrate = 192000;
// The longest piece of sound asked for at once.
constexpr double kMostAudioMs = 1000;
// Shared by MenuFileName and RemoveStagedMenus, so that the cleaning finds each file the builder
// names.
constexpr char kMenuPrefix[] = "menu";

// Page is the zero-based index: page 0 with ".mpg" gives "menu-00.mpg". Two digits are the least,
// not the most, and the buffer holds a ten-digit index with the longest suffix used here,
// "-highlight.png".
std::string MenuFileName(int32_t page, const char* suffix) {
    char name[32];
    std::snprintf(name, sizeof name, "%s-%02d%s", kMenuPrefix, static_cast<int>(page), suffix);
    return name;
}

// Every staged file of the menus, the manifest among them.
void RemoveStagedMenus(const std::string& staging) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(staging, error)) {
        const std::string name = entry.path().filename().string();
        // Both tests ask whether the name begins with the text. The manifest needs its own, since
        // "menus.xml" does not begin with "menu-".
        if (name.rfind(std::string(kMenuPrefix) + "-", 0) == 0 || name.rfind("menus.xml", 0) == 0)
            std::filesystem::remove(entry.path(), error);
    }
}

// DVD numbers of the buttons (entries 1 and up): action key k of 1 to n makes
// a button number k, the rest take the free numbers in entry order.
std::vector<int32_t> ButtonNumbers(const MenuPage& page) {
    // Entry 0 is the page itself and not a button. Without any entry the count is -1, which the
    // max below turns into an empty list.
    const auto count = static_cast<int32_t>(page.Buttons.size()) - 1;
    std::vector<int32_t> numbers(static_cast<size_t>(std::max(0, count)), 0);
    std::set<int32_t> free;
    for (int32_t number = 1; number <= count; ++number) free.insert(number);
    for (int32_t at = 0; at < count; ++at) {
        const int32_t key = page.Buttons[static_cast<size_t>(at) + 1].ActionKey;
        // The erase succeeds once per number, so a key that is out of range or already taken
        // leaves the 0 that marks the button for the second pass. With keys 0, 1 and 1, entry 2
        // gets number 1, then entry 1 gets 2 and entry 3 gets 3.
        if (free.erase(key) > 0) numbers[static_cast<size_t>(at)] = key;
    }
    for (int32_t& number : numbers) {
        if (number == 0) {
            // There are as many free numbers left as zeros, so the set is not empty here. The
            // result holds each of 1 to n once, which BuildPage relies on when it uses the numbers
            // as indexes.
            number = *free.begin();
            free.erase(free.begin());
        }
    }
    return numbers;
}

// The page's button rectangles, clamped to the frame.
MenuPage ClampedPage(const MenuPage& page, int32_t width, int32_t height) {
    MenuPage clamped = page;
    for (size_t entry = 1; entry < clamped.Buttons.size(); ++entry) {
        MenuButton& button = clamped.Buttons[entry];
        // A button without a rectangle gets an empty one at the origin, whatever its fields held.
        // For the others, a Left of -10 and a Right of 50 become 0 and 50.
        if (!button.HasRect) button.Left = button.Top = button.Right = button.Bottom = 0;
        button.Left = std::clamp(button.Left, 0, width);
        button.Right = std::clamp(button.Right, 0, width);
        button.Top = std::clamp(button.Top, 0, height);
        button.Bottom = std::clamp(button.Bottom, 0, height);
    }
    return clamped;
}

// PCM silence of the length at 48 kHz in stereo.
std::shared_ptr<AudioBuffer> Silence(double milliseconds) {
    auto silence = std::make_shared<AudioBuffer>();
    // Rounded to the nearest sample frame: 1000 ms gives 48000 and 40 ms gives 1920. A length that
    // rounds to none gives null, and EncodePage then encodes nothing for that piece.
    const auto frames = static_cast<int64_t>(milliseconds * kDvdSampleRate / 1000.0 + 0.5);
    if (frames < 1 || !silence->AllocatePcm(kDvdSampleRate, 16, 2, frames)) return nullptr;
    return silence;
}

}  // namespace

// Sets the frame size along with the rate, so it overrides an earlier setVideoWidth or
// setVideoHeight. An unknown name changes nothing.
bool DvdauthorMenuBuilder::setStandard(const std::string& standard) {
    if (standard != "PAL" && standard != "NTSC") return false;
    fNtsc = standard == "NTSC";
    fWidth = 720;
    fHeight = fNtsc ? 480 : 576;
    return true;
}

std::string DvdauthorMenuBuilder::frameRateText() const {
    return fNtsc ? "29.97002997002997" : "25";
}

bool DvdauthorMenuBuilder::build(const std::string& outputFolder, const MenuSetup& setup,
                                 const std::vector<MenuPage>& pages, MenuRequests& requests) {
    fErrorText.clear();
    // Checked for all the pages before the staging folder is touched, so a refused build leaves
    // earlier staged menus as they were.
    for (size_t index = 0; index < pages.size(); ++index) {
        const size_t buttons = pages[index].Buttons.empty() ? 0 : pages[index].Buttons.size() - 1;
        if (buttons > static_cast<size_t>(kMostMenuButtons)) {
            fErrorText = "menu page " + std::to_string(index + 1) + " has " + std::to_string(buttons) +
                         " buttons; a DVD menu holds at most " + std::to_string(kMostMenuButtons);
            return false;
        }
    }
    if (!MakeStagingFolder(outputFolder, fErrorText)) return false;
    const std::string staging = StagingFolder(outputFolder);
    // Clears the earlier menus first, or a build with fewer pages would leave the files of the
    // surplus ones. After a failure the same call takes away the pages already made.
    RemoveStagedMenus(staging);
    if (Stage(staging, setup, pages, requests)) return true;
    RemoveStagedMenus(staging);
    return false;
}

bool DvdauthorMenuBuilder::Stage(const std::string& staging, const MenuSetup& setup,
                                 const std::vector<MenuPage>& pages, MenuRequests& requests) {
    MenusManifest manifest;
    manifest.ntsc = fNtsc;
    manifest.wide = setup.Wide;
    manifest.firstPlayTitleset = setup.FirstPlayTitleset;
    // A page's index here is its place in the manifest, the number in its file names and the value
    // other pages' buttons link to, so the order must be kept. The manifest is written last, once
    // each page's stream exists.
    for (size_t index = 0; index < pages.size(); ++index) {
        StagedMenuPage staged;
        if (!BuildPage(staging, setup, pages, static_cast<int32_t>(index), requests, staged)) return false;
        manifest.pages.push_back(std::move(staged));
    }
    return WriteMenusManifest(staging, manifest, fErrorText);
}

bool DvdauthorMenuBuilder::BuildPage(const std::string& staging, const MenuSetup& setup,
                                     const std::vector<MenuPage>& pages, int32_t index,
                                     MenuRequests& requests, StagedMenuPage& staged) {
    const MenuPage page = ClampedPage(pages[static_cast<size_t>(index)], fWidth, fHeight);
    const std::vector<int32_t> numbers = ButtonNumbers(page);
    // Turns an entry of the page into its DVD button number; an entry outside 1 to n gives the
    // fallback. For the four directions that is the button's own number, so a move without a
    // neighbour stays where it is.
    const auto numberOf = [&](int32_t entry, int32_t self) {
        return entry >= 1 && entry <= static_cast<int32_t>(numbers.size())
                   ? numbers[static_cast<size_t>(entry) - 1]
                   : self;
    };
    staged.stream = MenuFileName(index, ".mpg");
    staged.domain = page.Domain;
    staged.type = page.Type;
    staged.still = page.Frames <= 1;
    staged.introduction = page.Introduction;
    staged.buttons.resize(numbers.size());
    for (size_t at = 0; at < numbers.size(); ++at) {
        const auto entry = static_cast<int32_t>(at) + 1;
        const MenuButton& button = page.Buttons[at + 1];
        // The staged buttons lie in the order of their DVD numbers, not of the page's entries. If
        // entry 1 has number 2, it goes to index 1 and keeps entry 1 as the way back to its
        // rectangle.
        StagedMenuButton& out = staged.buttons[static_cast<size_t>(numbers[at]) - 1];
        out.number = numbers[at];
        out.entry = entry;
        out.left = numberOf(button.ActionLeft, out.number);
        out.up = numberOf(button.ActionUp, out.number);
        out.right = numberOf(button.ActionRight, out.number);
        out.down = numberOf(button.ActionDown, out.number);
        // The link is tested against the full page count, so a button may lead to a page that is
        // not built yet. A link out of range leaves the target at its default.
        if (button.Type == "Button::Page" && button.Link >= 0 &&
            button.Link < static_cast<int32_t>(pages.size())) {
            out.target.kind = MenuTarget::Kind::Page;
            out.target.page = button.Link;
        } else if (button.Type == "Button::Video") {
            const MenuAnswer<MenuVideoInfo> info = requests.requestVideoInfo(index, entry);
            if (info.cancel) {
                fErrorText = "the menu build was cancelled";
                return false;
            }
            // An answer without a value is no error: the button keeps its default target. The
            // title set is counted from 0 in the answer and from 1 on the disc, so 0 becomes 1;
            // the chapter is taken over unchanged.
            if (info.value) {
                out.target.kind = MenuTarget::Kind::Chapter;
                out.target.titleset = info.value->titleset + 1;
                out.target.chapter = info.value->chapter;
            }
        }
    }
    // 0 stands for a page without buttons. Otherwise a first selection that names no button falls
    // back to number 1.
    staged.firstButton = numbers.empty() ? 0 : numberOf(page.FirstSelectedButton, 1);

    // The page is encoded without its buttons first; spumux then reads this stream and writes the
    // final one with the subpicture added.
    const std::string plain = (std::filesystem::path(staging) / MenuFileName(index, "-plain.mpg")).string();
    if (!EncodePage(plain, setup, page, index, requests)) return false;
    const std::string highlight =
        (std::filesystem::path(staging) / MenuFileName(index, "-highlight.png")).string();
    if (!WriteHighlight(highlight, page, setup, fWidth, fHeight, fErrorText)) return false;

    Dom::Document control;
    Dom::Node spu = control.CreateRoot("subpictures").AppendElement("stream").AppendElement("spu");
    spu.SetAttribute("start", "00:00:00.00");
    spu.SetAttribute("force", "yes");
    // The same picture serves for the highlighted and the selected state, so a button looks alike
    // in both.
    spu.SetAttribute("highlight", highlight);
    spu.SetAttribute("select", highlight);
    const std::vector<PixelRect> areas = ButtonAreas(page, setup, fWidth, fHeight);
    for (const StagedMenuButton& button : staged.buttons) {
        // The areas are in entry order while the staged buttons are in number order, hence the
        // lookup by entry. Using the position in the loop would give buttons the wrong rectangles
        // as soon as action keys reorder them.
        const PixelRect& area = areas[static_cast<size_t>(button.entry) - 1];
        Dom::Node element = spu.AppendElement("button");
        // The number written as text is the button's name, and up, down, left and right refer to
        // other buttons by that name.
        const std::pair<const char*, int32_t> numbers[] = {
            {"name", button.number}, {"x0", area.left},     {"y0", area.top},
            {"x1", area.right},      {"y1", area.bottom},   {"up", button.up},
            {"down", button.down},   {"left", button.left}, {"right", button.right}};
        for (const auto& [name, value] : numbers) element.SetAttribute(name, std::to_string(value));
    }
    const std::string controlPath =
        (std::filesystem::path(staging) / MenuFileName(index, "-spumux.xml")).string();
    Platform::ChildProcess::Setup run;
    run.arguments = {"spumux", "-m", "dvd", "-s", "0", controlPath};
    // spumux works as a filter, from standard input to standard output, so both streams are given
    // as files of the setup and the arguments name just the control file. Stream 0 is the first
    // subpicture stream.
    run.input = plain;
    run.output = (std::filesystem::path(staging) / staged.stream).string();
    run.log = (std::filesystem::path(staging) / MenuFileName(index, "-spumux.log")).string();
    // RunTool needs a gate with the calling thread as a member. This one is local, so nothing
    // outside can suspend or cancel spumux; the requests can cancel a page while it is being
    // prepared and encoded.
    WorkGate gate;
    const WorkGate::Member member(gate);
    if (!SaveXml(control, controlPath, fErrorText) || !RunTool(run, gate, nullptr, fErrorText)) return false;
    std::error_code error;
    // Its content is now in the final stream. When a step above fails, build removes it with the
    // other staged menu files.
    std::filesystem::remove(plain, error);
    return true;
}

bool DvdauthorMenuBuilder::EncodePage(const std::string& path, const MenuSetup& setup, const MenuPage& page,
                                      int32_t index, MenuRequests& requests) {
    VideoFormat video;
    video.Codec = "mpeg2video";
    video.Width = fWidth;
    video.Height = fHeight;
    video.AspectRatioX = setup.Wide ? 16 : 4;
    video.AspectRatioY = setup.Wide ? 9 : 3;
    video.FrameRate = fNtsc ? 30000.0 / 1001.0 : 25.0;
    video.Bitrate = kMenuVideoBitrate;
    AudioFormat audio;
    audio.Codec = "ac3";
    audio.SampleRate = kDvdSampleRate;
    audio.SampleSize = 16;
    audio.Channels = 2;
    audio.Bitrate = kMenuAudioBitrate;
    const std::optional<DvdFormat> format = DvdFormatOf(video, audio, fErrorText);
    // The size can come from setVideoWidth and setVideoHeight, so the format found must match it
    // exactly: the canvas draws at fWidth x fHeight. The reason from DvdFormatOf, if there is one,
    // is added to the message.
    if (!format || format->width != fWidth || format->height != fHeight) {
        fErrorText = "the menus cannot be made at " + std::to_string(fWidth) + " x " +
                     std::to_string(fHeight) + (fErrorText.empty() ? "" : ": " + fErrorText);
        return false;
    }
    const std::unique_ptr<MenuStream> stream = fMakeStream ? fMakeStream(*format) : nullptr;
    if (!stream || !stream->Open(path)) {
        fErrorText = "the menu stream " + path + " cannot be written";
        return false;
    }
    // A still page shows one group of its one picture, then waits.
    const bool still = page.Frames <= 1;
    const int32_t frames = still ? format->GopSize() : page.Frames;
    const double frameMs = 1000.0 / format->FrameRate();
    const double totalMs = frames * frameMs;
    // Returns false so that each place that learns of a cancel can set the text and leave in one
    // statement.
    const auto cancelled = [&] {
        fErrorText = "the menu build was cancelled";
        return false;
    };
    MenuCanvas canvas(fWidth, fHeight, fPaint, fText);
    // The last picture received for each entry, kept across frames so that one asked for once can
    // be drawn in each of them.
    std::vector<std::shared_ptr<Frame>> kept(page.Buttons.size());
    double soundMs = 0;
    for (int32_t frame = 0; frame < frames; ++frame) {
        // Sound is encoded ahead of the picture until it reaches the end of this frame. At 25
        // frames a second, a page of 100 frames asks for 1000 ms at frame 0 and again at frame 25,
        // whose end at 1040 ms is no longer covered. A page of 12 frames asks once, for 480 ms.
        while (soundMs < std::min(totalMs, (frame + 1) * frameMs)) {
            const double piece = std::min(kMostAudioMs, totalMs - soundMs);
            const MenuAnswer<std::shared_ptr<AudioBuffer>> answer = requests.requestAudio(index, piece);
            if (answer.cancel) return cancelled();
            std::shared_ptr<AudioBuffer> part = answer.value.value_or(nullptr);
            if (!part) part = Silence(piece);
            if (part && !stream->EncodeSound(*part)) {
                fErrorText = "the sound of menu page " + std::to_string(index + 1) + " cannot be encoded";
                return false;
            }
            // Counts the length asked for, not the length received, so the loop moves on even when
            // a piece brings no sound.
            soundMs += piece;
        }
        for (size_t entry = 0; entry < page.Buttons.size(); ++entry) {
            const MenuButton& button = page.Buttons[entry];
            // The background, entry 0, is asked for at least once even if it gives no frames. A
            // count of 1, or a still page, means one request at frame 0; a higher count means one
            // request for each frame of the page; a button with 0 is not asked for.
            const int32_t asked = entry == 0 ? std::max(1, button.Frames) : button.Frames;
            if (asked < 1 || (frame > 0 && (asked == 1 || still))) continue;
            const MenuAnswer<std::shared_ptr<Frame>> answer =
                requests.requestImage(index, static_cast<int32_t>(entry), asked == 1 ? 0 : frame);
            if (answer.cancel) return cancelled();
            // An answer without a picture clears the kept one, so an earlier picture of a moving
            // button does not linger.
            kept[entry] = answer.value.value_or(nullptr);
        }
        canvas.Background(kept[0].get());
        // The canvas is drawn anew for each frame, background first and then the buttons in entry
        // order, so a later button covers an earlier one where they overlap.
        for (size_t entry = 1; entry < page.Buttons.size(); ++entry) {
            const MenuButton& button = page.Buttons[entry];
            if (kept[entry]) {
                // Text is drawn just for a button that has no picture and was not meant to have
                // one (Frames is 0). The text "VIDEO" is not drawn.
                canvas.Picture(button, *kept[entry]);
            } else if (button.Frames == 0 && !button.Text.empty() && button.Text != "VIDEO") {
                canvas.Text(button);
            }
        }
        if (!stream->EncodePicture(canvas.Drawn(), frame == 0)) {
            fErrorText = "the pictures of menu page " + std::to_string(index + 1) + " cannot be encoded";
            return false;
        }
        // Told after the picture is encoded, as a whole percentage: with 12 frames the first gives
        // 8 and the last 100. A true answer cancels the build, even at the last frame.
        if (requests.progress(index, (frame + 1) * 100 / frames)) return cancelled();
    }
    // Closing can fail as well, and the page counts as written only once it has succeeded; spumux
    // reads the file next.
    if (!stream->Close()) {
        fErrorText = "the menu stream " + path + " cannot be written";
        return false;
    }
    return true;
}

}  // namespace AV::Dvdauthor
