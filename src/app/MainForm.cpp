// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "app/MainForm.h"

#include <algorithm>
#include <clocale>
#include <filesystem>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>

#include "app/AppConstants.h"
#include "app/CommandLine.h"
#include "app/EditChunkForm.h"
#include "build/GdiplusUtils.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDProject.h"
#include "evo/EvoHistory.h"
#include "evo/EvoNumberText.h"
#include "evo/EvoStyles.h"
#include "platform/SpecialFolders.h"
#include "player/FramePlayer.h"
#include "skinned/DiskInfoView.h"
#include "skinned/Rollouts.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"
#include "utils/ORBHelp.h"
#include "utils/ORBRegistry.h"
#include "utils/ProductKey.h"
#include "utils/ProgressBox.h"

namespace {

// Both delays are in milliseconds, the unit of QTimer's interval.
constexpr int kPostInitDelay = 300;
constexpr int kHintDelay = 700;
// Until the project's default structure is built at start, the empty project
// has the PAL page size.
constexpr int32_t kStartPageWidth = 720;
constexpr int32_t kStartPageHeight = 576;
constexpr char kBitmaps[] = ":/bitmaps";
// Keys of the window's range that no command shows, so the language file
// has no text for them.
constexpr std::array<int32_t, 7> kUnusedTexts = {0, 21, 45, 63, 66, 85, 87};

QImage Bitmap(const char* name, const char* mask = "") {
    return Gdiplusutils::LoadResourceBitmapWithMask(kBitmaps, name, mask);
}

// The timer comes back stopped, for the caller to connect and start; owner deletes it as its
// parent.
QTimer* SingleShot(QObject* owner, const char* name, int interval) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(name);
    timer->setSingleShot(true);
    timer->setInterval(interval);
    return timer;
}

}  // namespace

// Without a country provider the window uses its own fSystemCountry, which lives as long as the
// window does. The order of the steps matters: controls first, then texts and the project, then
// what reads them. fSuppressEvents is true from its initialiser on, so handlers that test it stay
// quiet throughout.
TFrmMain::TFrmMain(QWidget* owner, Platform::FileDialogPort* files, const CountryNameProvider* country)
    : QMainWindow(owner),
      SiLang("TFrmMain"),
      fFileDialogs(files),
      fCountry(country != nullptr ? country : &fSystemCountry) {
    setObjectName("FrmMain");
    setWindowTitle(QString::fromStdString(SiLang.Text("Caption")));
    setMinimumSize(kMinimumSize);
    resize(kClientSize);
    CreateMenus();
    CreateAreas();
    CreatePageCanvas();
    CreateOverlayCommands();
    CreateObjectCommands();
    CreateContentCommands();
    CreateDocumentCommands();
    CreateImportCommands();
    CreateBuildCommands();
    CreateProjectCommands();
    CreateCaptureCommand();
    CreateExitCommand();
    CreateChapterList();
    CreateChapterCommands();
    CreateContextMenus();
    CreateHelpCommands();
    ConnectTimeline();
    ConnectListView();
    TmPostInit = SingleShot(this, "TmPostInit", kPostInitDelay);
    connect(TmPostInit, &QTimer::timeout, this, &TFrmMain::TmPostInitTimer);
    TmHintShower = SingleShot(this, "TmHintShower", kHintDelay);
    ConnectCanvasMouse();
    CreateBrushTextFrames();

    // Numbers in files and on screen use a full stop whatever the user's locale.
    Evo::DecimalSeparator = '.';
    // The C library's number functions, such as printf and strtod, follow this locale category.
    std::setlocale(LC_NUMERIC, "C");
    // Until this call IDS gives empty strings for its keys; the window title above reads SiLang
    // directly for that reason.
    LoadTexts();
    // fEditor is null before this step, so everything that reads the editor or its settings has to
    // come later.
    CreateProject();
    CreateHistoryDelegate();
    CreateDrawingTools();
    LoadBitmaps();
    LoadTreeImages();
    CreatePresetCollections();
    ParseCommandLine();
    SetCanvasProperties();
    OrderRollouts();
    CreatePropertyFrames();
    // FormDestroy writes the zoom back to the same setting, so it carries over through the
    // editor's settings.
    fPageZoom = fEditor->fSettings->fPageViewZoom;
    SetUpCollectionView();
    BindPresetDrag();
    SetOverlayColors();
    if (TimeLineEditing::VideoFilesCacheInstance)
        TimeLineEditing::VideoFilesCacheInstance->GetEventsDispatcher()->AddReceiver(this, false);
    // Registered with a plain pointer to the window; FormDestroy takes it out again, as it does
    // for the video files cache.
    FramePlayer->GetEventsDispatcher()->AddReceiver(this, false);
    BuildNewProject();
    ArrangeTitleButtons();
    PrepareProject();
    SetUpTimeline();
    LoadProfiles();
    CheckRememberedFormat();
    SetUpHelp();
    PlaceWarningImage();
    CreateKeyboardHandling();
    // Stays last, so that filling the controls above is not taken for changes by the user.
    fSuppressEvents = false;
}

// The destructor's body runs before the members and the child widgets are destroyed, so
// FormDestroy can still use both.
TFrmMain::~TFrmMain() {
    FormDestroy();
}

// Keys run from 0 to kTextCount - 1. Any other throws std::out_of_range, a negative one too, since
// the cast turns it into a huge index. The keys in kUnusedTexts give an empty string.
const std::string& TFrmMain::IDS(int32_t key) const {
    return fTexts.at(static_cast<size_t>(key));
}

void TFrmMain::LoadTexts() {
    // Every text is assigned afresh before the additions below, which therefore work on the plain
    // text of the language file. They must stay after this loop.
    for (int32_t key = 0; key < kTextCount; ++key)
        if (std::find(kUnusedTexts.begin(), kUnusedTexts.end(), key) == kUnusedTexts.end())
            fTexts[static_cast<size_t>(key)] = SiLang.Text("IDS_" + std::to_string(key));
    for (const int32_t key : {24, 31, 32, 35}) fTexts[static_cast<size_t>(key)] = "<" + IDS(key) + ">";
    for (const int32_t key : {28, 29, 30}) fTexts[static_cast<size_t>(key)] += " - ";
    fTexts[43] = " (" + IDS(43) + ")";
    for (const int32_t key : {51, 52}) fTexts[static_cast<size_t>(key)] += ": ";
    fTexts[90] += " " + std::string(Formmain::kSupportAddress);
    // A text that already ends in a space gets no second one; an empty text becomes a single
    // space.
    if (!IDS(92).ends_with(' ')) fTexts[92] += ' ';
}

// The local reference ends with this method. From then on the project is reached through the
// editor, which releases it in FormDestroy.
void TFrmMain::CreateProject() {
    fEditor = Evo::MakeRef<TDVDEditor>();
    const auto project = Evo::MakeRef<TDVDProject>();
    project->MakeCurrent();
    fEditor->SetProject(project.Get());
    project->SetPageSize(kStartPageWidth, kStartPageHeight);
}

// The callback captures the window, so the delegate must be detached before the window goes.
// FormDestroy does that and drops the pointer without deleting the object, because steps in the
// history may still refer to it.
void TFrmMain::CreateHistoryDelegate() {
    fHistoryDelegate = new Evo::TEvoHistoryDelegate();
    fHistoryDelegate->OnRestore = [this](Evo::TEvoAction* action, bool backward) {
        HistoryNotify(action, backward);
    };
}

// Loading a collection shows the progress box, but for the backgrounds.
void TFrmMain::CreatePresetCollections() {
    // The index is the TPresetType value, so the array's order must match that enumeration.
    for (size_t kind = 0; kind < fPresets.size(); ++kind) {
        fPresets[kind] = std::make_unique<TPresetCollection>();
        // The collection exists for this kind too; only its load events stay unset.
        if (kind == ptBackground) continue;
        fPresets[kind]->OnLoadBegin = [this](TPresetCollection&) { PresetsLoadBegin(); };
        fPresets[kind]->OnLoadProgress = [this](TPresetCollection&, int32_t percent) {
            PresetsLoadProgress(percent);
        };
        fPresets[kind]->OnLoadEnd = [this](TPresetCollection&) { PresetsLoadEnd(); };
    }
}

// Set while no history operation is open, so nothing is recorded.
void TFrmMain::CreateDrawingTools() {
    fDefaultPen = Evo::MakeRef<Evo::TEvoPen>();
    fDefaultBrush = Evo::MakeRef<Evo::TEvoBrush>();
    fPresetBackBrush = Evo::MakeRef<Evo::TEvoBrush>();
    fPageBackBrush = Evo::MakeRef<Evo::TEvoBrush>();
    fDefaultPen->SetColor(0);
    fDefaultPen->SetWidth(2.0f);
    fDefaultPen->SetAlpha(255);
    fDefaultBrush->SetType(Evo::btSolid);
    // This and the other brush colours have equal red, green and blue bytes, so they are greys in
    // either byte order.
    fDefaultBrush->SetColor1(0x7F7F7F);
    fPresetBackBrush->SetType(Evo::btHatch);
    fPresetBackBrush->SetColor1(0xFFFFFF);
    fPresetBackBrush->SetColor2(0x707070);
    fPresetBackBrush->SetHatch(50);
    fPageBackBrush->SetType(Evo::btGradient);
    fPageBackBrush->SetColor1(0x404040);
    fPageBackBrush->SetColor2(0xA0A0A0);
    fPageBackBrush->SetGradient(2);
}

// The normal and the selected list pictures share one mask, so both must have the same outline.
// Pictures loaded with one name pass an empty mask name.
void TFrmMain::LoadBitmaps() {
    fFilm = Bitmap("IDB_FILM");
    fFilmSelected = Bitmap("IDB_FILMSEL");
    fFilmBackground = Bitmap("IDB_FILMBG");
    fFilmHead = Bitmap("IDB_FILMHEAD");
    fLeftCut = Bitmap("IDB_LEFTCUT", "IDB_LEFTCUTM");
    fRightCut = Bitmap("IDB_RIGHTCUT", "IDB_RIGHTCUTM");
    fListPage = Bitmap("IDB_LISTPAGE", "IDB_LISTMASK");
    fListPageSelected = Bitmap("IDB_LISTPAGESEL", "IDB_LISTMASK");
    fListVideo = Bitmap("IDB_LISTVIDEO", "IDB_LISTVIDEOMASK");
    fListVideoSelected = Bitmap("IDB_LISTVIDEOSEL", "IDB_LISTVIDEOMASK");
    fAddVideo = Bitmap("IDB_ADDVIDEO", "IDB_ADDVIDEOMASK");
    fAddPage = Bitmap("IDB_ADDPAGE", "IDB_ADDPAGEMASK");
    fListArrow = Bitmap("IDB_LISTARROW", "IDB_LISTARROWMASK");
    fListInsert = Bitmap("IDB_LISTINSERT", "IDB_LISTINSERTMASK");
}

void TFrmMain::ParseCommandLine() {
    std::vector<std::string> arguments;
    const QStringList given = QCoreApplication::arguments();
    // Argument 0 is the program itself. encodeName gives the bytes the file system uses for a
    // name, so paths with non-ASCII letters can still be opened.
    for (qsizetype i = 1; i < given.size(); ++i)
        arguments.push_back(QFile::encodeName(given[i]).toStdString());
    // The leading :: is needed: inside the class the plain name finds this method, which takes no
    // arguments.
    const TCommandLine line = ::ParseCommandLine(arguments);
    fCmdLineProject = line.Project;
    fCmdLineFiles = line.Files;
    fSwitchShowSystemPanel = line.ShowSystemPanel;
    fSwitchPresetAuthoring = line.PresetAuthoring;
    fSwitchNoTitleConversion = line.NoTitleConversion;
    fSwitchNoMenus = line.NoMenus;
    fSwitchRelativePaths = line.RelativePaths;
    fSwitchSkipChecks = line.SkipChecks;
    fSwitchPathReport = line.PathReport;
}

void TFrmMain::OrderRollouts() {
    // BeginUpdate and EndUpdate bracket all the moves and must stay paired.
    RhMainProp->BeginUpdate();
    const std::array order{RlMFInfo, RlPosGen, RlBtnStyle, RlBgStyle,    RlText,
                           RlPen,    RlBrush,  RlTextAdv,  RlTargetFile, RlChunk};
    // A roll-out's place in the array becomes its index, from RlMFInfo at 0 to RlChunk at 9.
    // Assigning them in ascending order fills the panel from its start.
    for (size_t index = 0; index < order.size(); ++index) order[index]->SetIndex(static_cast<int>(index));
    RlPosGen->SetRollUpState(true);
    RhMainProp->EndUpdate();
}

void TFrmMain::SetOverlayColors() {
    // The arguments are red, green, blue and alpha. Each direction has its own colour, so links
    // that cross on the page can be told apart.
    fLinkColorLeft = qRgba(255, 216, 0, 255);
    fLinkColorUp = qRgba(255, 106, 0, 255);
    fLinkColorRight = qRgba(255, 0, 0, 255);
    fLinkColorDown = qRgba(182, 255, 0, 255);
    fLinkHotColor = qRgba(0, 95, 255, 255);
    fLinkHandleColor = qRgba(0, 255, 0, 255);
    fKeyBoxColor = qRgba(67, 255, 0, 255);
    fSafeAreaColor = qRgba(67, 255, 0, 255);
    // Direction 'N' and a null target belong together: no link is highlighted.
    fHotLinkDirection = 'N';
    fHotLinkTarget = nullptr;
}

void TFrmMain::SetUpTimeline() {
    TlMain->AddLine(nullptr);
    SsMain->SetMaxPos(1);
    // accept is handed on by reference, so the answer of TlMainBeginDraw reaches the control.
    TlMain->SetOnBeginDraw([this](QObject* sender, TORBDrawItem2* item, QPainter* canvas,
                                  const Platform::RECT& rc,
                                  bool& accept) { TlMainBeginDraw(sender, item, canvas, rc, accept); });
}

// Without a help folder set by the installation, the one the program ships.
void TFrmMain::SetUpHelp() {
    ORBRegistry registry(Platform::RegistryRoot::LocalMachine, std::string(kProductRegistryKey));
    // A missing value reads as -1, of which the cast below keeps the low byte, 255.
    const int32_t type = registry.ReadInteger("HelpType", -1);
    std::string path = registry.ReadString("HelpPath", "");
    // The name is appended without a separator, so ProgramFolder has to end with one.
    if (path.empty()) path = Platform::ProgramFolder() + "help";
    ORBHelp::Initialize(path, static_cast<ORBHelpType>(type & 0xFF));
}

void TFrmMain::PlaceWarningImage() {
    // Comes before the move, whose position counts from the new parent's corner. Qt hides a widget
    // when its parent changes, so the image is not seen until it is shown again.
    ImgWarning->setParent(PbDiskSizeInfo);
    // Puts the image in the gauge's lower right corner, worked out from the sizes both have at
    // this moment.
    ImgWarning->move(PbDiskSizeInfo->width() - ImgWarning->width(),
                     PbDiskSizeInfo->height() - ImgWarning->height());
}

// Takes the window apart in an order that matters: first whatever could still call the window,
// then the editor with the project, then the objects and lists that remain. It runs once, from the
// destructor, and needs fEditor and fHistoryDelegate to be set.
void TFrmMain::FormDestroy() {
    // Nothing the filter calls is there any more once the destroy begins.
    delete fAppEvents;
    fAppEvents = nullptr;
    // Before the editor goes: the canvas would report the edit's end to a window half gone.
    EndInPlaceTextEdit();
    // Has to come before the editor is released, as that is when the settings are written.
    fEditor->fSettings->fPageViewZoom = static_cast<float>(fPageZoom);
    // From here on, handlers that test the flag ignore changes the steps below cause in the
    // controls.
    fSuppressEvents = true;
    // An open position field loses the focus as the window goes.
    for (QSpinBox* field : {NePos, NeSize}) field->disconnect(this);
    // Done while the player and the editor both still exist.
    StopPreview();
    if (TimeLineEditing::VideoFilesCacheInstance)
        TimeLineEditing::VideoFilesCacheInstance->GetEventsDispatcher()->RemoveReceiver(this);
    // Without this the player's dispatcher would keep a pointer to a destroyed window.
    FramePlayer->GetEventsDispatcher()->RemoveReceiver(this);
    ORBHelp::Deinitialize();
    // Steps still in the history no longer call the window.
    fHistoryDelegate->Detach();
    fHistoryDelegate = nullptr;
    // The editor releases the project and writes the editor settings.
    fEditor.Reset();
    fDefaultPen.Reset();
    fDefaultBrush.Reset();
    fPresetBackBrush.Reset();
    fPageBackBrush.Reset();
    // This pointer owns nothing and refers to one of the collections freed on the next line.
    fCurrentPresets = nullptr;
    for (auto& collection : fPresets) collection.reset();
    // Both lists hold plain pointers to pages and buttons, which must not be used once the project
    // is released.
    fTargetPages.clear();
    fNeighbourButtons.clear();
    fCmdLineFiles.clear();
    fProfiles.Profiles.Clear();
    fProgress.reset();
}
