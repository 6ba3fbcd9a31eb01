// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <clocale>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "app/MainWindowFixture.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDProject.h"
#include "evo/EvoHistory.h"
#include "evo/EvoStyles.h"
#include "platform/SpecialFolders.h"
#include "skinned/DiskInfoView.h"
#include "skinned/Rollouts.h"
#include "support/FakeClipboard.h"
#include "support/Patience.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"
#include "utils/LanguageModule.h"
#include "utils/ORBHelp.h"
#include "utils/ORBRegistry.h"
#include "utils/ProductKey.h"

namespace {

using namespace std::string_literals;
using AppTest::MainWindow;
using TestSupport::ReadBytes;

// Looks at the window before its first show, so the caption still lacks the project name and
// fFirstShow is still set. The menus are compared by object name and order, so a command that is
// added or moved must be entered in the table as well.
TEST_F(MainWindow, StartsWithTheMembersOfAnUnchangedEmptyProject) {
    const TFrmMain& form = *fForm;
    EXPECT_EQ(form.windowTitle().toStdString(), "ORB Tessaly")
        << "the caption follows the project at the first show";
    EXPECT_EQ(form.size(), TFrmMain::kClientSize);
    EXPECT_EQ(form.minimumSize(), TFrmMain::kMinimumSize);
    EXPECT_FALSE(form.fSuppressEvents);
    EXPECT_TRUE(form.fSaved);
    EXPECT_FALSE(form.fHasName);
    EXPECT_TRUE(form.fFirstShow);
    EXPECT_EQ(form.fViewMode, 255);
    EXPECT_EQ(form.fListDropIndex, -1);
    EXPECT_EQ(form.fTimelineDragX, -1);
    EXPECT_EQ(form.fHotLinkDirection, 'N');
    EXPECT_EQ(form.fHotLinkTarget, nullptr);
    EXPECT_EQ(form.fPageZoom, -1) << "the settings' default: fit";
    EXPECT_EQ(form.fCurrentPresets, nullptr);
    for (const auto& collection : form.fPresets) {
        // An assertion rather than an expectation, because the next line follows the pointer.
        ASSERT_NE(collection, nullptr);
        EXPECT_EQ(collection->GetAllCount(), 0) << "each loads on first use";
    }
    ASSERT_TRUE(form.fEditor);
    TDVDProject* project = form.fEditor->GetProject();
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(project->IsCurrent());
    EXPECT_EQ(project->fPageWidth, 720);
    EXPECT_EQ(project->fPageHeight, 576);
    // Reached through the constructor alone: the file exists although nothing has been saved or
    // closed yet.
    EXPECT_TRUE(std::filesystem::exists(SettingsFile())) << "the editor loaded, and so wrote, its settings";
    ASSERT_NE(Evo::History, nullptr);
    EXPECT_EQ(Evo::History->GetUndoCount(), 0) << "setting up the pens and brushes records nothing";
    const auto menus = form.MainMenuBar->actions();
    ASSERT_EQ(menus.size(), 6);
    const char* captions[] = {"File", "Edit", "Project", "Menu Page", "Timeline", "Help"};
    // Items come with their commands.
    const std::vector<std::vector<std::string>> items = {
        {"MiNewProj", "MiNewCustomProject", "MiNewProjWizard", "MiOpenProj", "MiRecent", "MiSaveProj",
         "MiSaveProjAs", "", "MiImportVideo", "MiBuildDVD", "", "MiExit"},
        {"MiUndo", "MiRedo", "", "MiCutM", "MiCopyM", "MiPasteM", "MiDeleteM", "MiCopyStyle", "MiPasteStyle",
         "MiSelectAll", "MiRename", "MiEditText", "MiVisible", "MiEdLayerOrder", "MiEdAlign",
         "MiEdVideoOrder"},
        {"MiPrjBuildDVD", "", "MiCreateTitleSet", "MiRemoveTitleSet", "MiRenameTitleSet",
         "MiAddFirstPlayVideo", "MiProjectSettings"},
        {"MiPageZoomIn", "MiPageZoomOut", "MiPageZoom100", "", "MiShowButtonLinks", "MiShowLCD43Screen",
         "MiShowCRTScreen", "MiShowLCD169Screen", "", "MiAddLayer", "MiRemoveObjects", "MiPageOrder", "",
         "MiCreatePage", "MiRemovePage", "MiRenamePage", "MiPageBackground"},
        {"MiRemoveVideo", "", "MiCreateChapter", "MiCreateChapterFileBegin", "MiRemoveChapter",
         "MiRemoveAllChapters", "MiAutoChapters", "MiCreateChapterSplit", "MiTlZoomIn", "MiTlZoomOut",
         "MiTlZoom100"},
        {"MiHelpContents", "MiVELTRIXWeb", "MiAbout"}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(menus[i]->text().toStdString(), captions[i]);
        // A separator has no object name and appears as "" in the table. An item that opens a
        // submenu is named by the menu and not by its action.
        std::vector<std::string> names;
        for (const QAction* item : menus[i]->menu()->actions())
            names.push_back(
                (item->menu() != nullptr ? item->menu()->objectName() : item->objectName()).toStdString());
        EXPECT_EQ(names, items[i]) << captions[i];
    }
    // The File menu is also checked by its visible texts; separators are written as "-" here.
    std::vector<std::string> fileItems;
    for (const QAction* item : menus[0]->menu()->actions())
        fileItems.push_back(item->isSeparator() ? "-" : item->text().toStdString());
    EXPECT_EQ(fileItems,
              (std::vector<std::string>{"New Project", "New Custom Project", "Project Wizard", "Open Project",
                                        "Recent Projects", "Save Project", "Save Project As...", "-",
                                        "Import Video", "Build DVD", "-", "Exit"}));
}

// Pins down the defaults that new shapes and the page view start from. A changed value here alters
// what users see without any other test having to fail.
TEST_F(MainWindow, DrawingToolsAndOverlayColours) {
    const TFrmMain& form = *fForm;
    EXPECT_EQ(form.fDefaultPen->fColor, 0);
    EXPECT_EQ(form.fDefaultPen->fWidth, 2.0f);
    EXPECT_EQ(form.fDefaultPen->fAlpha, 255);
    EXPECT_EQ(form.fDefaultBrush->fType, Evo::btSolid);
    EXPECT_EQ(form.fDefaultBrush->fColor1, 0x7F7F7F);
    EXPECT_EQ(form.fPresetBackBrush->fType, Evo::btHatch);
    EXPECT_EQ(form.fPresetBackBrush->fColor1, 0xFFFFFF);
    EXPECT_EQ(form.fPresetBackBrush->fColor2, 0x707070);
    EXPECT_EQ(form.fPresetBackBrush->fHatch, 50);
    EXPECT_EQ(form.fPageBackBrush->fType, Evo::btGradient);
    EXPECT_EQ(form.fPageBackBrush->fColor1, 0x404040);
    EXPECT_EQ(form.fPageBackBrush->fColor2, 0xA0A0A0);
    EXPECT_EQ(form.fPageBackBrush->fGradient, 2);

    // The colours are listed by channel, so a failure tells which part differs, and the alpha
    // check makes sure that the overlays are opaque.
    const struct {
        QRgb colour;
        int r, g, b;
    } overlays[] = {
        {form.fLinkColorLeft, 255, 216, 0}, {form.fLinkColorUp, 255, 106, 0},
        {form.fLinkColorRight, 255, 0, 0},  {form.fLinkColorDown, 182, 255, 0},
        {form.fLinkHotColor, 0, 95, 255},   {form.fLinkHandleColor, 0, 255, 0},
        {form.fKeyBoxColor, 67, 255, 0},    {form.fSafeAreaColor, 67, 255, 0},
    };
    for (const auto& overlay : overlays) {
        EXPECT_EQ(qAlpha(overlay.colour), 255);
        EXPECT_EQ(qRed(overlay.colour), overlay.r);
        EXPECT_EQ(qGreen(overlay.colour), overlay.g);
        EXPECT_EQ(qBlue(overlay.colour), overlay.b);
    }
}

// Blanks and brackets are part of these texts: "Edit - " and "Name: " are joined with what
// follows, so losing the last blank would run the words together. In text 96, %1 and %2 are places
// to be filled in and must survive.
TEST_F(MainWindow, DecoratedTexts) {
    EXPECT_EQ(fForm->IDS(24), "<New Title>");
    EXPECT_EQ(fForm->IDS(31), "<New Page>");
    EXPECT_EQ(fForm->IDS(28), "Edit - ");
    EXPECT_EQ(fForm->IDS(30), "View - ");
    EXPECT_EQ(fForm->IDS(43), " (Invisible)");
    EXPECT_EQ(fForm->IDS(51), "Name: ");
    EXPECT_EQ(fForm->IDS(52), "Type: ");
    EXPECT_EQ(std::string(TFrmMain::kEmptyTime), "<00:00:00.000>");
    EXPECT_TRUE(fForm->IDS(90).ends_with("please contact our support team at support@tessaly.example"));
    EXPECT_EQ(fForm->IDS(67), "ORB Tessaly");
    EXPECT_EQ(fForm->IDS(96), "File %1 could not be saved: %2.");
}

// The capture command appends an address after one blank, whether or not
// the translation already ends in one.
TEST_F(MainWindow, CaptureProgramMessageEndsInOneBlank) {
    const std::string shipped =
        "Video capture application could not be found. Please download and install Tarnwick:";
    for (const std::string& stored : {shipped, shipped + " "}) {
        TestSupport::TempFolder program;
        // The language file is named tessaly.sil, while TLanguageData below is given the path
        // without the extension.
        program.WriteFile("tessaly.sil",
                          "[Languages]\n1=English\n\n[TFrmMain]\nIDS_92.1=\"" + stored + "\"\n");
        TLanguageData languages((program.Path() / "tessaly").string());
        // Set before the window is made again, because the form takes its texts while it is being
        // built.
        LanguageData = &languages;
        CloseForm();
        MakeForm();
        // Cleared before languages goes out of scope at the end of the pass. The form answers
        // correctly afterwards, so it does not need the language data any more.
        LanguageData = nullptr;
        EXPECT_EQ(fForm->IDS(92), shipped + " ") << "stored: \"" << stored << "\"";
    }
}

// The index of each rollout is its place in the holder from the top, which the property panel
// relies on for its order.
TEST_F(MainWindow, AreasInPlace) {
    TFrmMain& form = *fForm;
    const TNCTRollout* order[] = {form.RlMFInfo,     form.RlPosGen, form.RlBtnStyle, form.RlBgStyle,
                                  form.RlText,       form.RlPen,    form.RlBrush,    form.RlTextAdv,
                                  form.RlTargetFile, form.RlChunk};
    for (int index = 0; index < 10; ++index) {
        EXPECT_EQ(order[index]->GetIndex(), index) << order[index]->objectName().toStdString();
        EXPECT_EQ(order[index]->Holder(), form.RhMainProp);
        // True for RlPosGen alone: the position rollout starts rolled up and the other nine start
        // open.
        EXPECT_EQ(order[index]->RollUpState(), order[index] == form.RlPosGen);
    }
    EXPECT_EQ(form.RlPosGen->Caption().toStdString(), "Position");
    EXPECT_EQ(form.RlBtnActions->Holder(), form.RhPropAdv);

    EXPECT_EQ(form.ImgWarning->parentWidget(), form.PbDiskSizeInfo);
    // The warning picture sits exactly in the lower right corner of the disk size display.
    EXPECT_EQ(form.ImgWarning->geometry().bottomRight(), form.PbDiskSizeInfo->rect().bottomRight());

    EXPECT_EQ(form.TlMain->GetLineCount(), 1);
    EXPECT_EQ(form.SsMain->MaxPos(), 1);
    // The slider must be the very object the timeline uses as its scale, or moving one would not
    // affect the other.
    EXPECT_EQ(form.TlMain->Scale(), form.SsMain);

    for (const char* name : {"PnGeneral", "PnTitleSetSwitcher", "PnNavigation", "PnViewEdit", "PnProps",
                             "PnBottom", "PnCollectionHolder", "PnTimeLineActions", "PnStatusBar"})
        EXPECT_NE(form.findChild<QWidget*>(name), nullptr) << name;
    EXPECT_EQ(form.TmPostInit->interval(), 300);
    EXPECT_EQ(form.TmHintShower->interval(), 700);
    // The timer has its interval but does not run yet; the first show starts it.
    EXPECT_FALSE(form.TmPostInit->isActive());
}

TEST_F(MainWindow, PicturesLoadTheMaskedOnesWithTransparency) {
    const TFrmMain& form = *fForm;
    for (const QImage* plain : {&form.fFilm, &form.fFilmSelected, &form.fFilmBackground, &form.fFilmHead})
        EXPECT_FALSE(plain->isNull());
    // These are drawn over other things, so they need an alpha channel, which the film pictures
    // above are not required to have.
    for (const QImage* masked :
         {&form.fLeftCut, &form.fRightCut, &form.fListPage, &form.fListPageSelected, &form.fListVideo,
          &form.fListVideoSelected, &form.fAddVideo, &form.fAddPage, &form.fListArrow, &form.fListInsert}) {
        ASSERT_FALSE(masked->isNull());
        EXPECT_TRUE(masked->hasAlphaChannel());
    }
}

TEST_F(MainWindow, HelpFolderFromTheSettingsOrBesideTheProgram) {
    // Without a setting the folder is "help" directly after ProgramFolder(), which therefore has
    // to end in a separator.
    EXPECT_EQ(ORBHelp::GetPath(), Platform::ProgramFolder() + "help");
    CloseForm();
    // Written between closing and making the window, since the path is read while the window
    // starts.
    ORBRegistry(Platform::RegistryRoot::LocalMachine, std::string(kProductRegistryKey))
        .WriteString("HelpPath", "/h");
    MakeForm();
    EXPECT_EQ(ORBHelp::GetPath(), "/h");
}

TEST_F(MainWindow, ListensToTheVideoCacheWhileItLives) {
    auto* dispatcher = TimeLineEditing::VideoFilesCacheInstance->GetEventsDispatcher();
    // Find gives a position, so 0 or more means registered and -1 means not found.
    EXPECT_GE(dispatcher->Find(fForm.get()), 0);
    // A second registration is refused with false, which leaves a single entry to remove when the
    // window goes.
    EXPECT_FALSE(dispatcher->AddReceiver(fForm.get(), false)) << "registered once";
    // Kept from before the window is destroyed and used afterwards as a key for the search alone;
    // it must not be followed.
    TFrmMain* gone = fForm.get();
    CloseForm();
    EXPECT_EQ(dispatcher->Find(gone), -1);
}

// The caption shows the full path, while the application title shows the file name alone:
// "/home/u/Work/Holiday.dvdprj" becomes "Holiday.dvdprj". An empty path gives "Untitled" in both.
TEST_F(MainWindow, CaptionAndApplicationTitleFollowTheProjectFile) {
    const struct {
        std::string path, caption, title;
    } rows[] = {
        {"", "Untitled - ORB Tessaly", "Untitled - ORB Tessaly"},
        {"/home/u/Work/Holiday.dvdprj", "/home/u/Work/Holiday.dvdprj - ORB Tessaly",
         "Holiday.dvdprj - ORB Tessaly"},
    };
    for (const auto& row : rows) {
        fForm->fProjectPath = row.path;
        fForm->UpdateCaption();
        EXPECT_EQ(fForm->windowTitle().toStdString(), row.caption);
        EXPECT_EQ(QGuiApplication::applicationDisplayName().toStdString(), row.title);
    }
}

TEST_F(MainWindow, FirstShowMaximisesOnceAndStartsThePostInitialisation) {
    fForm->show();
    EXPECT_FALSE(fForm->fFirstShow);
    EXPECT_TRUE(fForm->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(fForm->TmPostInit->isActive());
    EXPECT_EQ(fForm->windowTitle().toStdString(), "Untitled - ORB Tessaly");
    // The timer stops by itself after it has fired, so a timer that is active later must have been
    // started anew.
    EXPECT_TRUE(TestSupport::WaitFor([&] { return !fForm->TmPostInit->isActive(); }));

    fForm->hide();
    // Takes the maximised state away, so that the second show could be seen to set it again.
    fForm->setWindowState(Qt::WindowNoState);
    fForm->show();
    EXPECT_FALSE(fForm->TmPostInit->isActive()) << "a second show does nothing";
    EXPECT_FALSE(fForm->windowState() & Qt::WindowMaximized);
}

TEST_F(MainWindow, TheSystemPanelShowsOnlyWithItsSwitch) {
    for (const bool on : {false, true}) {
        // A new window for each pass, because the switch is set before the first show and that
        // show happens once per window.
        CloseForm();
        MakeForm();
        fForm->fSwitchShowSystemPanel = on;
        fForm->show();
        EXPECT_EQ(fForm->PnSystem->isVisible(), on);
    }
}

// Paste follows what another program put on the clipboard while the
// window was inactive.
TEST_F(MainWindow, ActivationRereadsTheClipboard) {
    TestSupport::FakeClipboard clipboard;
    // The suffix s keeps the final zero byte as part of the string; a plain literal converted to
    // std::string would end before it.
    const std::string style = "<orbcbdata type=\"1\"><content_id>2</content_id></orbcbdata>\0"s;
    clipboard.Put(fForm->fEditor->fClipboardFormat, style);
    // The same event is sent twice. The first must leave the content id at 0, so the 2 found later
    // can come only from the second one.
    fForm->fSuppressEvents = true;
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(fForm.get(), &activate);
    EXPECT_EQ(fForm->fEditor->fClipboardContentId, 0) << "not while events are suppressed";
    fForm->fSuppressEvents = false;
    QCoreApplication::sendEvent(fForm.get(), &activate);
    EXPECT_EQ(fForm->fEditor->fClipboardContentId, 2);
}

// Closing the window writes the zoom to the settings file and making a new one reads it back, so
// both halves are checked, the text in the file and the value in the form.
TEST_F(MainWindow, PageZoomCarriesOverToTheNextStart) {
    fForm->fPageZoom = 1.5;
    CloseForm();
    EXPECT_NE(ReadBytes(SettingsFile()).find("<page_view_zoom>1.5</page_view_zoom>"), std::string::npos);
    MakeForm();
    EXPECT_EQ(fForm->fPageZoom, 1.5);
}

// Under a locale that writes a decimal comma the program still writes and
// reads a full stop. The locale changes the whole process, so a child runs it.
TEST_F(MainWindow, NumbersUseAFullStopUnderACommaLocale) {
    // Closed before the child starts, so that the child makes its window under the new locale and
    // the variable set next is already in its environment.
    CloseForm();
    ::setenv("LC_ALL", "de_DE.UTF-8", 1);
    // The exit code tells which step failed: 2 the locale is missing or has no decimal comma, 3
    // numbers are not back to the C locale, 4 the file lacks "1.5", 5 the value was not read back.
    // The last step puts "1,5" into the file, and that must be read as 1.5 too.
    EXPECT_EXIT(
        {
            std::setlocale(LC_ALL, "");
            if (std::string(std::localeconv()->decimal_point) != ",") std::_Exit(2);
            MakeForm();
            if (std::string(std::setlocale(LC_NUMERIC, nullptr)) != "C") std::_Exit(3);
            fForm->fPageZoom = 1.5;
            CloseForm();
            if (ReadBytes(SettingsFile()).find("<page_view_zoom>1.5</page_view_zoom>") == std::string::npos)
                std::_Exit(4);
            std::string text = ReadBytes(SettingsFile());
            text.replace(text.find("1.5"), 3, "1,5");
            std::ofstream(SettingsFile(), std::ios::binary) << text;
            MakeForm();
            std::_Exit(fForm->fPageZoom == 1.5 ? 0 : 5);
        },
        ::testing::ExitedWithCode(0), "");
    ::unsetenv("LC_ALL");
}

}  // namespace
