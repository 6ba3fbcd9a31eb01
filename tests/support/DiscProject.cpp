// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/DiscProject.h"

#include <QEventLoop>
#include <QTimer>

#include "dvd/ButtonMask.h"
#include "evo/EvoLayers.h"
#include "evo/EvoShapes.h"
#include "media/ProfileSet.h"
#include "support/Program.h"

namespace TestSupport {

using namespace Evo;

namespace {

// Generates test clips with ffmpeg, assembles a two-title-set DVD project from them and drives a
// build of it to an outcome string. MakeDiscProject works in stages: title sets with their media
// files first, then the pages, then the buttons, whose actions refer to those files and pages. The
// raw page pointers in DiscProject lean on the project for their lifetime, so its reference must
// be kept as long as they are used. RunDiscBuild needs a running Qt application, since it waits in
// an event loop.
TDVDPage* NewPage(TDVDProject& project, TDVDPageList* list, const std::string& name, int32_t type) {
    const Ref<TDVDPage> page = MakeRef<TDVDPage>();
    page->fName = name;
    page->fType = type;
    // Takes the project's page size as it stands now, so the aspect has to be set before pages are
    // made.
    page->SetSize(project.fPageWidth, project.fPageHeight);
    if (list)
        list->Add(page.Get());
    else
        project.SetMainPage(page.Get());
    return page.Get();
}

// A grey placeholder button over the rectangle, doing what is set on it.
TDVDButton* NewButton(TDVDPage& page, uint32_t type, float x1, float y1, float x2, float y2) {
    const Ref<TButtonDefaultRect> placeholder = MakeRef<TButtonDefaultRect>();
    placeholder->fRect->SetRect(x1, y1, x2, y2);
    const Ref<TDVDButton> button = MakeRef<TDVDButton>();
    button->SetContent(placeholder.Get());
    button->fType = type;
    const Ref<TEvoLayer> layer = MakeRef<TEvoLayer>();
    layer->SetName("Button");
    layer->SetContent(button.Get());
    page.fButtons->Add(layer.Get());
    return button.Get();
}

// Gives back null, and adds nothing, when no media file can be made from the path.
Ref<TMediaFile> AddClip(TMediaFileComposite& files, const std::string& path) {
    Ref<TMediaFile> file = TMediaFile::CreateFromFile(path, false, nullptr);
    if (file) files.Add(file.Get());
    return file;
}

}  // namespace

std::string MakeDiscClip(const std::filesystem::path& folder, const std::string& name, double seconds,
                         const std::string& size, DiscKeyFrames keyFrames) {
    const std::filesystem::path clip = folder / name;
    // An existing file is taken by its name alone. Clips that differ in length, size or key frames
    // need different names, or the earlier one is used again.
    if (std::filesystem::exists(clip)) return clip.string();
    const std::string length = std::to_string(seconds);
    std::string pictures = "testsrc2=s=" + size + ":r=25:d=" + length + ",noise=alls=20:allf=t";
    std::vector<std::string> arguments = {"ffmpeg", "-nostdin", "-hide_banner", "-loglevel", "error", "-y"};
    // The pictures are negative from 6.1 to 8.9 s, then from 23.4 to 26.2 s, and so on, with a cut
    // at both edges. A clip shorter than 6.1 s gets no such cut.
    if (keyFrames == DiscKeyFrames::AtSceneCuts) pictures += ",negate=enable='between(mod(t,17.3),6.1,8.9)'";
    arguments.insert(arguments.end(),
                     {"-f", "lavfi", "-i", pictures, "-f", "lavfi", "-i", "sine=f=440:r=48000:d=" + length,
                      "-ac", "2", "-c:v", "libx264", "-preset", "veryfast"});
    // At 25 fps a group of at most 25 pictures puts key frames no more than a second apart. ffmpeg
    // applies options to the output named after them, so this has to come before the clip's path.
    if (keyFrames == DiscKeyFrames::EverySecond) arguments.insert(arguments.end(), {"-g", "25"});
    arguments.insert(arguments.end(), {"-pix_fmt", "yuv420p", "-c:a", "aac", "-shortest", clip.string()});
    return RunProgram(arguments).exitCode == 0 ? clip.string() : std::string();
}

DiscProject MakeDiscProject(const std::vector<std::string>& clipsA, const std::string& clipB,
                            const std::string& firstPlay) {
    DiscProject disc;
    disc.project = MakeRef<TDVDProject>();
    TDVDProject& project = *disc.project;
    project.MakeCurrent();
    project.SetAspectIndex(1);

    const Ref<TDVDTitleSet> a = MakeRef<TDVDTitleSet>();
    a->SetName("A");
    project.fTitleSets->Add(a.Get());
    std::vector<Ref<TMediaFile>> filesA;
    // A clip that fails to load still takes its place as a null entry, so the indexes of filesA
    // match those of clipsA.
    for (const std::string& clip : clipsA) filesA.push_back(AddClip(*a->fMediaFiles, clip));
    const Ref<TDVDTitleSet> b = MakeRef<TDVDTitleSet>();
    b->SetName("B");
    project.fTitleSets->Add(b.Get());
    AddClip(*b->fMediaFiles, clipB);
    if (!firstPlay.empty()) AddClip(*project.fFirstPlayFiles, firstPlay);

    disc.mainPage = NewPage(project, nullptr, "Main", 1);
    disc.menuA = NewPage(project, a->fPageList.Get(), "Menu", 2);
    disc.chaptersA = NewPage(project, a->fPageList.Get(), "Chapters", 3);
    disc.menuB = NewPage(project, b->fPageList.Get(), "Menu", 2);

    // Buttons with a non-zero type get no action here; those of type 0 are given one through play
    // or goTo.
    NewButton(*disc.menuA, 0xC0000006, 260, 250, 460, 330);
    const auto play = [](TDVDButton* button, TMediaFile* file, double time) {
        const Ref<TPlayAction> action = MakeRef<TPlayAction>();
        action->SetSource(file);
        action->SetTime(time);
        button->SetAction(action.Get());
    };
    // Both play buttons are left out when there are fewer than two clips, as the second one reads
    // filesA[1].
    if (filesA.size() >= 2) {
        play(NewButton(*disc.chaptersA, 0, 100, 100, 300, 200), filesA[0].Get(), 0);
        play(NewButton(*disc.chaptersA, 0, 400, 100, 600, 200), filesA[1].Get(), 2000);
    }
    NewButton(*disc.chaptersA, 0xC0000007, 250, 400, 470, 480);
    NewButton(*disc.menuB, 0xC0000005, 260, 250, 460, 330);

    const auto goTo = [](TDVDButton* button, TDVDPage* page) {
        const Ref<TGotoPageAction> action = MakeRef<TGotoPageAction>();
        action->SetPage(page);
        button->SetAction(action.Get());
    };
    // The main page is linked last because its buttons lead to pages of both title sets, which
    // must exist by then.
    goTo(NewButton(*disc.mainPage, 0, 100, 400, 300, 480), disc.chaptersA);
    goTo(NewButton(*disc.mainPage, 0, 420, 400, 620, 480), disc.menuB);
    const Ref<TEvoRect> red = MakeRef<TEvoRect>();
    red->fRect->SetRect(20, 20, 300, 240);
    // Red lies in the low byte of a colour, so 0x0000FF is pure red. Brush and pen share it, which
    // leaves no outline of another colour.
    red->fBrush->SetColor1(0x0000FF);
    red->fPen->SetColor(0x0000FF);
    const Ref<TEvoLayer> layer = MakeRef<TEvoLayer>();
    layer->SetName("Red");
    layer->SetContent(red.Get());
    disc.mainPage->fLayers->Add(layer.Get());
    return disc;
}

std::unique_ptr<QM3::AVProfile> LoadProfile(const std::string& profilesXml, const std::string& name) {
    QM3::ProfileSet<QM3::MPEG2Profile> set;
    set.Load(profilesXml);
    for (int i = 0; i < set.Profiles.Count(); ++i) {
        if (set.Profiles.Get(i)->Name() != name) continue;
        // The set is local to this function, so the caller gets a copy of its own. When copying
        // fails the search goes on, and ends in null if no later profile has the name.
        auto copy = std::make_unique<QM3::MPEG2Profile>();
        if (QM3::CopyProfile(*copy, set.Profiles.Get(i))) return copy;
    }
    return nullptr;
}

std::string RunDiscBuild(TDVDBuilder& builder, const std::string& videoTs, TDVDProject& project,
                         const QM3::AVProfile& profile) {
    // Stays as it is unless one of the handlers runs, so a loop ended by the timer below reports a
    // timeout.
    std::string outcome = "timeout";
    QEventLoop loop;
    builder.OnBuildFinished = [&](TDVDBuilder*) {
        outcome = "finished";
        loop.quit();
    };
    builder.OnBuildError = [&](TDVDBuilder*) {
        outcome = "error";
        loop.quit();
    };
    if (!builder.Run(videoTs, &project, profile, true, true)) return "refused";
    // The limit is 3600 × 1000 ms, one hour. With the loop as the receiver, a timer still pending
    // after an early finish is dropped along with the loop.
    QTimer::singleShot(3600 * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    builder.OnBuildFinished = nullptr;
    builder.OnBuildError = nullptr;
    return outcome;
}

}  // namespace TestSupport
