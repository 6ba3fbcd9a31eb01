// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <QIcon>
#include <QImage>
#include <QMainWindow>
#include <QRgb>
#include <QStringList>

#include "app/NavigationTree.h"
#include "app/ProjectFileNames.h"
#include "app/TimelineStrip.h"
#include "designer/DesignerHost.h"
#include "designer/MenuStyleApplier.h"
#include "designer/PresetCollection.h"
#include "designer/QtCountryNameProvider.h"
#include "evo/EvoBitmap.h"
#include "evo/EvoShareObject.h"
#include "media/ProfileSet.h"
#include "media/Profiles.h"
#include "media/TimeLineEditing.h"
#include "player/IPlayerEventsReceiver.h"
#include "timeline/ContainerEvents.h"

#include "timeline/TimelineEvents.h"
#include "utils/LanguageModule.h"

class QAbstractItemView;
class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QSpinBox;
class QSplitter;
class QTabBar;
class QTextBrowser;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class PageCanvas;
class TCollectionView;
class TDVDButton;
class TDVDEditor;
class TDVDEditorSettings;
class TFormAbout;
class TFrameContent;
class TDVDPage;
class TDVDPageList;
class TDVDProject;
class TDVDTitleSet;
class TFrmAutoChapter;
class TFrmBuild;
class TFrmEditBitmap;
class TFrmEditBrush;
class TFrmEditChunk;
class TFrmEditName;
class TFrmEditPen;
class TFrmEditTextSettings;
class TFrmEditTextSettingsAdv;
class TFrmProgress;
class TFrmProjectSettings;
class TFrmSelectPreset;
class TFrmWizard;
class TMediaFile;
class TMediaFileComposite;
class TMediaListView;
class TMenuStructureBuilder;
class TNCTDiskInfoView;
class TNCTDragFiles;
class TNCTRollout;
class TNCTRolloutHolder;
class TPlayAction;
struct TRolloutPlan;
struct TStyleRadio;
class TORBDrawItem2;
class TORBLine2;
class TORBMarker2;
class TORBScaleSlider2;
class TORBSelection2;
class TORBTimeLine2;
enum TMsgDlgBtn : uint32_t;
namespace Evo {
class TEvoAction;
class TEvoBrush;
class TEvoContent;
class TEvoHistoryDelegate;
class TEvoLayer;
class TEvoLayerList;
class TEvoPathConverter;
class TEvoPen;
}  // namespace Evo
namespace Platform {
class DetachedLauncher;
class FileDialogPort;
class UrlOpener;
struct FileDialogResult;
}  // namespace Platform

namespace ZEZEVIVE {
class FolderChooser;
}  // namespace ZEZEVIVE

struct TButtonGridLayout;
struct TProjectRead;
struct TProjectSettingsResult;
struct TWizardParams;

// What a command's state sets on its controls; Checked: a switch's menu
// item or tool button shows it on.
enum class CommandState { Enabled, Visible, Checked };

// The main window: the owner of the DVD editor with the current project, the
// page canvas, the timeline, the property roll-outs and every command of the
// program. Made once by the application after the language and skin modules;
// closing it ends the program. Its areas are panels named after their role,
// which the commands fill. GUI thread only, except ProcessVideoFile.
class TFrmMain : public QMainWindow,
                 public TimeLineEditing::IVideoFilesCacheEventsReceiver,
                 public IPlayerEventsReceiver,
                 public IDesignerHost {
    Q_OBJECT

public:
    static constexpr QSize kClientSize{1020, 759};
    static constexpr QSize kMinimumSize{962, 700};
    // Texts IDS_0 to IDS_95 of the language file's section, and the
    // program's own IDS_96 to IDS_101.
    static constexpr int32_t kTextCount = 104;
    // The time field's empty value; a text of no key.
    static constexpr char kEmptyTime[] = "<00:00:00.000>";

    // The file dialogs come from files and the user's country from country;
    // null: the desktop's and the system locale's.
    explicit TFrmMain(QWidget* owner = nullptr, Platform::FileDialogPort* files = nullptr,
                      const CountryNameProvider* country = nullptr);
    ~TFrmMain() override;

    // The text of a key as loaded at construction.
    const std::string& IDS(int32_t key) const override;

    // Only the first call does anything: the window maximised, the
    // post-initialisation timer started, the caption set.
    void FormShow();
    // Asks to save a changed project; false keeps the window open.
    bool FormClose();
    void TmPostInitTimer();
    // The clipboard may have changed while the window was inactive.
    void SkinFormActivate();
    // Ends the program after telling the user; an exception that reached the
    // application object comes here.
    [[noreturn]] void AppEventsException(std::exception_ptr exception);
    // The caption and the application title from the project's file name.
    void UpdateCaption();
    // Writes the project, asking for a file name through the save dialog
    // unless it has one and alwaysAsk is false. True when the file was written.
    bool SaveProject(bool alwaysAsk);

    void ProcessVideoFile(int32_t ID, int32_t Percent, int16_t* Cancel) override;

    // The program's arguments into the command-line members.
    void ParseCommandLine();
    // The output profiles from the shipped file, and the status bar's lists
    // of TV systems and discs, nothing chosen.
    void LoadProfiles();
    // Enables and shows every control of every command as the editor's
    // command flags allow, the preset commands included.
    void ApplyCommandStates();
    // The preset commands for a kind (TPresetType), or for the kind of the
    // chosen collection tab when it is negative.
    void UpdatePresetCommands(int32_t kind);
    void CollectionViewChange();
    // A shown preset the user may remove or rename: one the user saved, or
    // any with the preset-authoring switch.
    bool IsRemovablePreset(int32_t index) const;
    // The collection view's chosen preset; -1 for none.
    int32_t SelectedPresetIndex() const;
    // Presets from and to the page
    // Each saves what is under edit as a preset of its kind under the name
    // into the kind's collection; null when nothing was saved. A file that
    // cannot be written is reported.
    TPreset* SaveButtonPreset(const std::string& name);
    TPreset* SavePageLayoutPreset(const std::string& name);
    TPreset* SaveBrushPreset(const std::string& name);
    TPreset* SaveTextPreset(const std::string& name);
    TPreset* SaveBackgroundPreset(const std::string& name);
    TPreset* SaveMenuPreset(const std::string& name);
    // The caller brackets each in one history step and refreshes the views.
    // True when something was applied; a damaged preset is reported and
    // changes nothing. ApplyPreset applies as the chosen tab's kind.
    bool ApplyPreset(TPreset* preset);
    // At a point of the page, in page coordinates.
    bool DropPreset(TPreset* preset, double x, double y);
    bool CanDropPreset(TPreset* preset, double x, double y);
    bool ApplyButtonPreset(TPreset* preset, Evo::TEvoContent* target);
    bool ApplyPageLayoutPreset(TPreset* preset);
    bool ApplyBrushPreset(TPreset* preset, Evo::TEvoContent* target);
    bool ApplyTextPreset(TPreset* preset, Evo::TEvoContent* target);
    bool ApplyBackgroundPreset(TPreset* preset);
    // page null: the whole current title set.
    bool ApplyMenuPreset(TPreset* preset, TDVDPage* page);
    void LoadPresetCollection(TPresetCollection* collection, int32_t kind);
    // The kind (TPresetType) of the chosen collection tab; -1 for the timeline.
    int32_t CurrentPresetKind() const;

    // The first output profile that suits the TV system of the user's country.
    int32_t GetLocaleProfileIndex() const;
    // The row of the country table with exactly that name; -1 when none has it.
    static int32_t FindCountryIndex(const std::string& name);

    // Edit steps and locks. A command runs StopPreview, BeginHistoryStep, its
    // model changes, EndHistoryStep and then refreshes the views: one gesture
    // is one undoable step that also brings back the editor's state.
    void BeginHistoryStep();
    void EndHistoryStep();
    // Ends the open step keeping nothing: what it recorded is undone.
    void CancelHistoryStep();
    // Changes made meanwhile are not recorded: for objects built before they
    // are added in a recorded way.
    void LockHistory() override;
    void UnlockHistory() override;
    // Nestable; the canvas repaints again when the last lock goes.
    void LockCanvasRedraw();
    void UnlockCanvasRedraw();
    // A property frame's gesture begins and ends: one step.
    void FrameBeginEdit(QObject* sender);
    void FrameEndEdit(QObject* sender);
    // Replays of the window's markers in the history keep the chapter list in
    // step with Undo (backward) and Redo; replays of the project's settings
    // put them back.
    void HistoryNotify(Evo::TEvoAction* action, bool backward);
    // The project's profile, aspect (0-1) and disc (0-1), recorded into an
    // open step: the model keeps them outside its history.
    void SetProjectOutput(int32_t profileIndex, int32_t aspectIndex, int32_t discIndex);
    // What the settings box and the status bar's boxes change in the project.
    struct TProjectSettings {
        int32_t profileIndex = 0;
        int32_t aspectIndex = 0;
        int32_t discIndex = 0;
        int32_t maskSize = 0;
        int32_t maskColor = 0;
        int32_t maskAlpha = 0;
        bool operator==(const TProjectSettings&) const = default;
    };
    TProjectSettings ProjectSettings() const;
    // What differs from the project's settings becomes one undoable step,
    // which marks the project changed, and the views follow; nothing when
    // all are equal.
    void ChangeProjectSettings(const TProjectSettings& settings);
    // The same for settings already stored in the project over before (the
    // settings box stores its own).
    void RecordProjectSettings(const TProjectSettings& before);
    virtual void RefreshChapterList();

    // The one refresh entry after every change: rebuilds, in a fixed order,
    // the views whose refresh flags the editor set, and clears those flags.
    // keepFlags (a media import's per-file pass) keeps them set for the
    // next pass, but for the title structure and the current page.
    void UpdateViews(bool keepFlags);
    // Draws the current page for the canvas; while the canvas is hidden only
    // notes that it is due, unless forced.
    void RefreshPageImage(bool force);
    // Chooses the central view from the preview request and what is current,
    // and shows it with its heading.
    void UpdateViewMode();
    // The output profile, TV system and disc of the project, and the share
    // of the disc its estimate fills.
    void RefreshDiskUsage();
    // The output profiles of the chosen TV system, each with its index in fProfiles.
    void FillProfileList();
    // The gauge, its text and the warning for an estimate of projectSize bytes.
    void ShowDiskUsage(double projectSize, double capacity);

    // The preview in the player frame: a media file (fPreviewState 1) or the
    // current title set's videos end to end (2). It stops before every
    // command; the title preview only pauses and stays loaded.
    void StopPreview();
    void ClosePreview();
    // The player lets go of the project's titles, the view leaves the
    // preview and the ruler's cursor goes to the start: for a project that
    // is being replaced.
    void UnloadPreview();
    void LetGoOfPreview();
    void TogglePreviewPause();
    void StopSceneSearch();
    // Shows the title preview first.
    void StartSceneSearch();
    // Makes the title preview the central view at the ruler's cursor, a file
    // preview closed first.
    void ShowTitlePreview();
    // Plays the current media file; false when the current object is none.
    bool PlayCurrentFile();
    // Loads the current media list at the ruler's position while the title
    // preview shows, or when forced; otherwise it is loaded when it next shows.
    void LoadTitlePreview(bool force);
    // The ruler follows the title preview.
    void OnPositionChanged(TFramePlayer* Sender) override;
    // The player's other notifications ask nothing of the window.
    void OnPlayerEvent10(TFramePlayer*) override {}
    void OnPlayerPaused(TFramePlayer*) override {}
    void OnPlayerStopped(TFramePlayer*) override {}
    void OnSourceChanged(TFramePlayer*) override {}
    void OnControlsUpdated(TFramePlayer*) override {}
    void OnFullScreenRequest(TFramePlayer*, uint8_t, bool*) override {}
    void OnInsertSelection(TFramePlayer*, int32_t) override {}
    void OnDeleteSelection(TFramePlayer*, int32_t) override {}
    void OnChangeSelection(TFramePlayer*, int32_t) override {}
    void OnChangingSelection(TFramePlayer*, int32_t, TORBTLSelChanging, int32_t, int32_t, int32_t, int32_t,
                             bool&) override {}
    void OnEndChangingValue(TFramePlayer*) override {}
    void OnLastChange(TFramePlayer*) override {}
    void OnStillFrameShown(TFramePlayer*) override {}
    void OnViewFocusLost(TFramePlayer*) override {}
    void OnViewMouseDown(TFramePlayer*, int32_t, int32_t, double, double) override {}
    void OnViewMouseMove(TFramePlayer*, int32_t, int32_t, double, double) override {}
    void OnViewMouseUp(TFramePlayer*, int32_t, int32_t, double, double) override {}
    void OnViewMouseDblClick(TFramePlayer*, int32_t, int32_t, double, double) override {}
    void OnViewChangeBackBuffer(TFramePlayer*, intptr_t) override {}
    void OnViewTrackChange(TFramePlayer*, int32_t, int32_t) override {}
    void OnViewTrackCircle(TFramePlayer*, int32_t, double, double, double) override {}
    void OnViewTrackEllipse(TFramePlayer*, int32_t, double, double, double, double) override {}
    void OnViewTrackEllipseInRectangle(TFramePlayer*, int32_t, double, double, double, double) override {}
    void OnViewTrackLine(TFramePlayer*, int32_t, double, double, double, double) override {}
    void OnViewTrackPie(TFramePlayer*, int32_t, double, double, double, double, double, double) override {}
    void OnViewTrackPoint(TFramePlayer*, int32_t, double, double) override {}
    void OnViewTrackPolygon(TFramePlayer*, int32_t, const uint8_t*) override {}
    void OnViewTrackPolyline(TFramePlayer*, int32_t, const uint8_t*) override {}
    void OnViewTrackRectangle(TFramePlayer*, int32_t, double, double, double, double) override {}
    void OnViewTrackRectangleFixedAspect(TFramePlayer*, int32_t, double, double, double, double) override {}
    void OnViewTrackRectangleFixedSize(TFramePlayer*, int32_t, double, double) override {}
    void OnViewTrackRectangleRotatable(TFramePlayer*, int32_t, double, double, double, double,
                                       double) override {}
    void OnViewTrackRectangleRotatableFixedAspect(TFramePlayer*, int32_t, double, double, double, double,
                                                  double) override {}
    void OnViewTrackSector(TFramePlayer*, int32_t, double, double, double, double, double, double,
                           double) override {}
    void OnViewTrackSimplePie(TFramePlayer*, int32_t, double, double, double, double, double) override {}
    void OnViewTrackSimpleSector(TFramePlayer*, int32_t, double, double, double, double, double,
                                 double) override {}
    void OnViewTrackText(TFramePlayer*, int32_t, double, double, double, double,
                         const std::string&) override {}
    void OnViewTrackTextRotatable(TFramePlayer*, int32_t, double, double, double, double, double,
                                  const std::string&) override {}
    void OnViewTrackTrajectoryPolyline(TFramePlayer*, int32_t, const uint8_t*) override {}

    // The structure tree, the tab strips and the lists of the button
    // properties. The refreshers of UpdateViews look at their refresh flags;
    // the others fill their controls on every call.
    void RefreshTitleSetTabs();
    void RefreshPageTabs();
    // The layer nodes of the page's drawings and buttons nodes; null: the
    // current page, only when its flag is set.
    void RefreshLayerNodes(TDVDPage* page);
    // "Structure" alone in the main-menu context and in custom mode, else
    // also "Chapters"; rebuilt only when the count differs.
    void UpdateNavigationTabs();
    // The scheme page of the project's number of title sets.
    void ShowSchemePage();
    void FillTargetPageList();
    void FillNeighbourButtonLists();
    void FillButtonFunctionList();
    // "Design", and "Button" while a menu button is selected.
    void UpdatePropertyPages();
    // The overlay switches from the editor settings.
    void UpdateOverlayButtons();
    // Change handlers of the navigation and property tabs: tab 0 of the
    // navigation shows the tree, tab 1 the chapter list; the property tabs'
    // arrives with the property rollouts.
    virtual void TsNavigationModeChange();
    virtual void TsPropPagesChange();

    // Tree lookups; null when nothing matches. FindNodeByData searches the
    // descendants of start depth-first, or with start null the tree's first
    // root and then its descendants.
    QTreeWidgetItem* FindNodeByData(const Evo::IEvoShareObject* object, QTreeWidgetItem* start) const;
    QTreeWidgetItem* FindTitleSetNode(const TDVDTitleSet* titleSet) const;
    QTreeWidgetItem* FindPageListNode(const TDVDPageList* pageList) const;
    QTreeWidgetItem* FindPageNode(const TDVDPage* page) const;
    QTreeWidgetItem* FindCurrentPageChildNode(const Evo::IEvoShareObject* object) const;
    QTreeWidgetItem* FindTitleSetChildNode(const Evo::IEvoShareObject* object) const;
    // The page of the node or of its nearest ancestor that stands for a page.
    static TDVDPage* GetNodePage(const QTreeWidgetItem* node);
    // Collapses every child of parent (the top level for null) but kept, not recursively.
    void CollapseSiblings(QTreeWidgetItem* parent, const QTreeWidgetItem* kept) const;
    // The model object a node stands for, and its kind's image index.
    static Evo::IEvoShareObject* NodeData(const QTreeWidgetItem* node);
    static int32_t NodeImage(const QTreeWidgetItem* node);

    // Structure tree navigation and scheme links
    // A press on a node's label or image selects what the node stands for
    // (Shift adds) and makes its page current; a double click runs its
    // default action; dragging a layer or a video onto another of its list
    // moves it there in one undoable step. Only the program changes the
    // tree's selection, under fSuppressEvents. Points are in the tree's
    // viewport pixels. The scheme's link "#k" opens what its box k stands
    // for. Expanded and the scheme link do nothing while fSuppressEvents is set.
    void TvTreeViewMouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                             int y);
    void TvTreeViewDblClick();
    void TvTreeViewChanging(QObject* sender, QTreeWidgetItem* node, bool& allowChange);
    void TvTreeViewExpanded(QObject* sender, QTreeWidgetItem* node);
    void TvTreeViewDragOver(QObject* sender, QObject* source, int x, int y, TDragState state, bool& accept);
    void TvTreeViewEndDrag(QObject* sender, QObject* target, int x, int y);
    // Clamps the navigation panel's new width to the limits below.
    void SplNavigationCanResize(QObject* sender, int32_t& newSize, bool& accept);
    void WbSchemeBeforeNavigate2(const std::string& url);
    static constexpr int32_t kNavigationMinWidth = 190;
    static constexpr int32_t kNavigationMaxWidth = 270;
    // Their helpers: the wiring, the node whose label or image holds the
    // point, the layer or video a dragged node stands for when it may be
    // dropped there, and a page made current with its "Background" selected
    // (nothing for null).
    void ConnectNavigation();
    QTreeWidgetItem* NodeHitAt(QPoint point) const;
    Evo::TEvoLayer* LayerDropTarget(const QTreeWidgetItem* node) const;
    TMediaFile* FileDropTarget(const QTreeWidgetItem* node) const;
    void OpenPageWithBackground(TDVDPage* page);

    // The progress box of long work on the GUI thread. Nested Begin/End pairs
    // share the outermost box; while it shows the window is disabled and only
    // Cancel answers. Positions and deltas count steps.
    void BeginProgress(int32_t steps, bool cancellable, const std::string& message);
    void AdvanceProgress(float delta, const std::string& message);
    void SetProgress(float position, const std::string& message);
    void EndProgress();
    // 0 and false without a box.
    float GetProgress() const;
    bool IsProgressCancelled() const;
    // A preset collection loads: a box of 100 steps, positions in percent.
    void PresetsLoadBegin();
    void PresetsLoadProgress(int32_t position);
    void PresetsLoadEnd();

    // Helpers the commands and views share.
    static int64_t TimeToFrame(double milliseconds);
    static double FrameToTime(int64_t frame);
    // The title timeline's line head: the first-play video or the title set.
    std::string GetTitleName() const;
    // Asks for a name below the middle of the editing area; true and the
    // name typed when the user chose OK.
    bool EditName(std::string& name, const std::string& initial);
    // The application's name dialog, made after the window; the collection
    // view asks new category names with it too.
    void SetNameDialog(TFrmEditName* dialog);
    // One row from x = gap, gap pixels apart, in the order of the children's
    // left edges; a container of fewer than two children is left alone.
    static void ArrangeChildControls(QWidget* container, int32_t gap);
    // The first row whose rectangle holds the point of the view's viewport; -1 when none.
    static int32_t ListItemAt(const QAbstractItemView* view, int32_t x, int32_t y);

    // The menu structure of the project, built on the window's editor,
    // default pen and brushes and texts; see TMenuStructureBuilder.
    TMenuStructureBuilder Builder() const;
    Evo::Ref<TDVDPage> CreateBlankPage() const;
    Evo::Ref<TDVDPage> CreateMainMenuPage() const;
    Evo::Ref<TDVDPage> CreateTitleSetPage() const;
    Evo::Ref<TDVDPage> CreateChaptersPage(int32_t count) const override;
    Evo::Ref<TDVDButton> CreateTitleButton(TDVDTitleSet* titleSet) const;
    Evo::Ref<TDVDTitleSet> CreateTitleSet() const;
    static void ArrangeButtons(TDVDButton* const* buttons, int32_t count, float x1, float y1, float x2,
                               float y2, const TButtonGridLayout& layout);
    void ArrangeTitleButtons();
    void UpdateTitlePageButtons();
    std::string MakeUniquePageName(const std::string& base, TDVDPageList* list) const override;
    std::string MakeUniqueTitleSetName(const std::string& base) const;

    // The menu template, style, music and page layout documents; see
    // TMenuDocuments, TMenuStyleApplier and TMenuTemplateApplier. The
    // window is their IDesignerHost through LockHistory, UnlockHistory,
    // CreateChaptersPage, MakeUniquePageName and IDS.
    std::string GetMenuTemplateXML(TDVDPageList* pages, Evo::Ref<Evo::TEvoBitmap>* thumbnail,
                                   const std::string& folder);
    std::string GetMenuStyleXML(TDVDPageList* pages, const std::string& folder);
    std::string GetMenuMusicXML(TDVDPageList* pages, const std::string& folder, const std::string& name);
    std::string GetPageLayoutXML(TDVDPage* page, bool withRects, const std::string& name);
    static void SortLayoutButtons(TDVDButton** buttons, int32_t count);
    bool SetMenuStyleXML(const std::string& style, TDVDPage* page, const std::string& baseFolder);
    bool SetMenuMusicXML(const std::string& music, TDVDPage* page, const std::string& baseFolder);
    static std::vector<TButtonInfo> GetPageLayoutButtonsInfo(const std::string& layout);
    bool SetPageLayoutXML(const std::string& layout, TDVDPage* page);
    bool ApplyMenuTemplate(const std::string& document, TDVDPage* page, const std::string& baseFolder);
    void SetChapterButtonCount(TDVDPage* page, int32_t count);

    // Areas of the window, named after their role.
    QMenuBar* MainMenuBar;
    QMenu* MiFile;
    QMenu* MiEdit;
    QMenu* MiProject;
    QMenu* MiPage;
    QMenu* MiTimeline;
    QMenu* MiHelp;
    QWidget* PnGeneral;
    QWidget* PnTitleSetSwitcher;
    QTabBar* TsTitleSets;
    QSplitter* SplNavigation;
    QWidget* PnNavigation;
    QLabel* LblNavigationTitle;
    QTabBar* TsNavigationMode;
    QWidget* PnStructure;
    // One column, no header; each node's model object in Qt::UserRole.
    TNavigationTree* TvTreeView;
    // The central views under their heading, one shown at a time.
    QWidget* PnViewEdit;
    QLabel* LblViewEditHead;
    // Closes a preview.
    QToolButton* BtnClose;
    // The page tabs under the scheme page or the page canvas.
    QWidget* PnEdit;
    QTabBar* TsPages;
    QWidget* PnScheme;
    QTextBrowser* WbScheme;
    QWidget* PnEditPage;
    // The media files or pages of what is current.
    QWidget* PnListView;
    TMediaListView* LvListView;
    QWidget* PnPreviewVideo;
    TFramePlayer* FramePlayer;
    // The maker's tool panel, shown by the switch "-shp".
    QWidget* PnSystem;
    QWidget* PnProps;
    QTabBar* TsPropPages;
    QWidget* PnPropMain;
    TNCTRolloutHolder* RhMainProp;
    TNCTRollout* RlMFInfo;
    TNCTRollout* RlPosGen;
    TNCTRollout* RlBtnStyle;
    TNCTRollout* RlBgStyle;
    TNCTRollout* RlText;
    TNCTRollout* RlPen;
    TNCTRollout* RlBrush;
    TNCTRollout* RlTextAdv;
    TNCTRollout* RlTargetFile;
    TNCTRollout* RlChunk;
    TNCTRollout* RlBitmap;
    QWidget* PnPropAdv;
    TNCTRolloutHolder* RhPropAdv;
    TNCTRollout* RlBtnActions;
    TNCTRollout* RlBtnFunction;
    QComboBox* CbxBtnFunction;
    QComboBox* CbxBtnTargetPage;
    QComboBox* CbxBtnActionLeft;
    QComboBox* CbxBtnActionUp;
    QComboBox* CbxBtnActionRight;
    QComboBox* CbxBtnActionDown;
    QWidget* PnBottom;
    QWidget* PnDiskUsageInfo;
    TNCTDiskInfoView* PbDiskSizeInfo;
    QLabel* ImgWarning;
    QLabel* LblDiskUsageInfo;
    // The timeline or a preset collection, chosen by the tabs along the bottom.
    QWidget* PnCollectionHolder;
    QTabBar* TsCollectionMode;
    QWidget* PnCollection;
    QWidget* PnTimeline;
    TORBScaleSlider2* SsMain;
    TORBTimeLine2* TlMain;
    QWidget* PnTimeLineActions;
    QWidget* PnStatusBar;
    QComboBox* CbxDVDFormat;
    QComboBox* CbxSystem;
    QComboBox* CbxDiskFormat;
    QTimer* TmPostInit;
    QTimer* TmHintShower;
    FormTexts SiLang;
    // The tree's images by node kind, and the title-set tabs' by tab.
    std::vector<QIcon> IlTreeViewTmp;
    std::vector<QIcon> IlTitleSets;

    // State shared by the commands of the window.
    Evo::Ref<TDVDEditor> fEditor;
    QM3::ProfileSet<QM3::MPEG2Profile> fProfiles;
    bool fSuppressEvents = true;
    bool fSaved = true;
    bool fHasName = false;
    bool fCanvasCaptured = false;
    bool fMouseLeaveTracked = false;
    bool fCanApplyPreset = false;
    bool fCanAddPreset = false;
    bool fCanRemovePreset = false;
    bool fForwardCacheProgress = false;
    bool fPresetDragging = false;
    bool fInPlaceTextEdit = false;
    bool fClearRefreshFlags = false;
    bool fKeyboardStepOpen = false;
    bool fSkipMouseDown = false;
    bool fExceedsDisc = false;
    bool fPendingContextMenu = false;
    bool fFirstShow = true;
    bool fKeepTimelineView = false;
    bool fSkipDiskUsage = false;
    bool fSkipTitlePreview = false;
    bool fPageImagePending = false;
    bool fChapterListPending = false;
    bool fTitlePreviewPending = false;
    // Pages offered as button targets and buttons offered as action links.
    std::vector<TDVDPage*> fTargetPages;
    std::vector<TDVDButton*> fNeighbourButtons;
    // The action type behind each item of CbxBtnFunction: 0 none, 1 play, 2 go to page.
    std::vector<int32_t> fActionTypes;
    int32_t fActionTypeCount = 0;
    int32_t fPreviewState = 0;
    int32_t fPreviewRequest = 0;
    // 255: no view chosen yet.
    int32_t fViewMode = 255;
    int32_t fListContent = 0;
    int32_t fPendingClick = 0;
    int32_t fCanvasLockCount = 0;
    int32_t fHintMoveSkip = 0;
    // -1: none.
    int32_t fListDropIndex = -1;
    int32_t fProgressNesting = 0;
    float fCanvasPointX = 0;
    float fCanvasPointY = 0;
    // Negative: fit the page to the window.
    double fPageZoom = -1;
    QPoint fLastMousePoint;
    // -1: none.
    int32_t fTimelineDragX = -1;
    int32_t fKeyboardStepKey = 0;
    std::string fPreviewFileName;
    std::string fProjectPath;
    // The title timeline's film strip and the file list's pictures.
    QImage fFilm, fFilmSelected, fFilmBackground, fFilmHead, fLeftCut, fRightCut;
    QImage fListPage, fListPageSelected, fListVideo, fListVideoSelected;
    QImage fAddVideo, fAddPage, fListArrow, fListInsert;
    QRect fListPlayRect;
    Evo::Ref<Evo::TEvoPen> fDefaultPen;
    Evo::Ref<Evo::TEvoBrush> fDefaultBrush;
    Evo::Ref<Evo::TEvoBrush> fPresetBackBrush;
    Evo::Ref<Evo::TEvoBrush> fPageBackBrush;
    // The collection the collection view shows; null: none.
    TPresetCollection* fCurrentPresets = nullptr;
    // One per kind, by TPresetType; each loads on first use.
    std::array<std::unique_ptr<TPresetCollection>, 6> fPresets;
    // Page overlays (ARGB).
    QRgb fLinkColorLeft = 0xFF000000;
    QRgb fLinkColorUp = 0xFF000000;
    QRgb fLinkColorRight = 0xFF000000;
    QRgb fLinkColorDown = 0xFF000000;
    QRgb fLinkHotColor = 0xFF000000;
    QRgb fLinkHandleColor = 0xFF000000;
    QRgb fKeyBoxColor = 0xFF000000;
    QRgb fSafeAreaColor = 0xFF000000;
    // 'L', 'U', 'R', 'D', or 'N' for none.
    char fHotLinkDirection = 'N';
    TDVDButton* fHotLinkTarget = nullptr;
    std::string fCmdLineProject;
    std::vector<std::string> fCmdLineFiles;
    bool fSwitchShowSystemPanel = false;
    bool fSwitchPresetAuthoring = false;
    bool fSwitchNoTitleConversion = false;
    bool fSwitchNoMenus = false;
    bool fSwitchRelativePaths = false;
    bool fSwitchSkipChecks = false;
    bool fSwitchPathReport = false;

    // Edit steps, preview and progress.
    // Owns the window's markers in the history; detached when the window goes.
    Evo::TEvoHistoryDelegate* fHistoryDelegate = nullptr;
    // Turns the page canvas's automatic repaint on or off; empty until there is a canvas.
    std::function<void(bool)> fCanvasAutoRefresh;
    std::unique_ptr<TFrmProgress> fProgress;

    // Build and burn.
    // Checks the project, confirms the output settings, prepares a folder,
    // builds into it and offers to open or burn it.
    void BuildClick();
    // False, after a message naming it, at the first title set without media
    // or whose chapters pages are all hidden.
    bool CheckProjectForBuild();
    // The project settings in a TProjectSettingsMode, with what changed
    // applied; result (may be null) receives the dialog's. True after OK.
    bool ShowProjectSettings(int32_t mode, TProjectSettingsResult* result);
    // Starts the burning program on the folders, with extra as a last
    // argument when not empty; nothing when it is not an executable file.
    void RunDiscBurner(const std::vector<std::string>& files, const std::string& extra);
    // The registered burning program, else the one shipped beside the program.
    static std::string DiscBurnerPath();
    // notes receives what a finished build tells of its titles' encoding.
    using BuildRunner = std::function<bool(TDVDProject* project, const QM3::AVProfile& profile,
                                           const std::string& outputFolder, bool buildTitles, bool buildMenus,
                                           std::vector<std::string>& notes)>;
    // Empty: the build dialog.
    BuildRunner fRunBuild;
    // Free bytes for a folder; empty: ZEZEVIVE::DiskFree.
    std::function<int64_t(const std::string&)> fDiskFree;
    // Null: the desktop's.
    ZEZEVIVE::FolderChooser* fFolderChooser = nullptr;
    // Opens the output folder and web addresses; null: the desktop's.
    Platform::UrlOpener* fUrlOpener = nullptr;
    // Through fUrlOpener. Where the desktop cannot open it, a box shows the
    // address, or a folder's path, for the user to copy.
    void OpenUrl(const std::string& url);
    Platform::DetachedLauncher* fBurnerLauncher = nullptr;
    // The application's dialogs; null: the window makes its own on first use.
    TFrmProjectSettings* fFrmProjectSettings = nullptr;
    TFrmBuild* fFrmBuild = nullptr;

    // Preset chooser: the application's "Select Preset" dialog; null until made.
    TFrmSelectPreset* fFrmSelectPreset = nullptr;

    // Wizard: the application's wizard dialog (null: none is offered), and the
    // entry that runs it and applies what it gathered as one undoable step.
    // False at once for a custom project, or with the wizard switched off
    // unless forced; true when it was finished and applied.
    TFrmWizard* fFrmWizard = nullptr;
    bool RunWizard(bool forced, bool withoutProjectSettings, const std::vector<std::string>* files);
    void ApplyWizard(const TWizardParams& params);
    void ApplyWizardOutput(const TWizardParams& params);

    // Preset commands: the collection tabs below the timeline bring the
    // timeline or a preset panel to the front; the panel applies, adds,
    // removes and renames the shown kind's presets. A tab's collection loads
    // on its first showing. Apply and a drop are one undoable step each.
    void TsCollectionModeChange();
    void ApplyPresetClick();
    void AddPresetClick();
    void RemovePresetClick();
    void MiRenamePresetClick();
    // A tile drag: its start, a drag over the canvas from source at a point
    // of the page (true: the drop is accepted there) and its end on the
    // target that took it (null: none) at a point in the target's pixels.
    void LvCollectionStartDrag();
    bool IvMainDragOver(QObject* source, double x, double y);
    void LvCollectionEndDrag(QObject* target, int32_t x, int32_t y);
    // The panel: its header with the chosen tab's caption and the buttons,
    // and the main window's collection view with its menu.
    QLabel* LblCollectionHeader = nullptr;
    TCollectionView* CollectionView = nullptr;
    QToolButton* BtnApplyPreset = nullptr;
    QToolButton* BtnAddPreset = nullptr;
    QToolButton* BtnRemovePreset = nullptr;
    QMenu* PmPresets = nullptr;
    QAction* MiApplyPreset = nullptr;
    QAction* MiAddPreset = nullptr;
    QAction* MiDelPreset = nullptr;
    QAction* MiRenamePreset = nullptr;
    // A new project that is not a custom one gets the menu style the user
    // chooses, in one undoable step.
    void OfferMenuStyle();
    // Runs apply in one history step and refreshes the views; when it
    // applied nothing (a damaged preset, which it reported) no step is kept.
    bool ApplyInOneStep(const std::function<bool()>& apply);
    // The collection view's chosen preset; null for none.
    TPreset* SelectedPreset() const;
    // Their helpers: building the panel, and the view's switches and events
    // that depend on the command line.
    void CreatePresetPanel();
    void SetUpCollectionView();

    // Preset drag: hands the collection view's tile drags and the canvas's drag events to the handlers.
    void BindPresetDrag();

    // Media import.
    // Flags of ImportFiles.
    static constexpr int32_t kImportCancellable = 1;
    static constexpr int32_t kImportRefreshEach = 2;
    static constexpr int32_t kImportChapters = 4;
    // Adds the files to the current title set, or to the first-play list in
    // the main-menu context, under a progress box; a file that cannot be used
    // is reported and skipped. Records into the caller's history step. False
    // only when the user cancelled; the files added before stay, and their
    // number goes to addedCount when given.
    bool ImportFiles(const std::vector<std::string>& paths, int32_t flags, int32_t* addedCount = nullptr);
    // The Import Video command: the chosen files in one undoable step.
    void ImportVideoClick();
    // The files imported with chapters as one undoable step, the views refreshed.
    void ImportInOneStep(const std::vector<std::string>& paths);

    // The video file dialog of the media import.
    Platform::FileDialogResult ChooseVideoFiles(bool multiSelect);
    // The "Learn More..." answer about copy-protected discs: the address the
    // installation set, when it is a web address, else the shipped help page.
    void ShowCopyProtectedDiscInfo();
    // Opens a media file for ImportFiles; empty: TMediaFile::CreateFromFile.
    // Tests put the media layer's other answers in its place.
    std::function<Evo::Ref<TMediaFile>(const std::string& path, bool makeThumbnail, int32_t* result)>
        fCreateMediaFile;
    // Tells the user why a video file just opened cannot be used (nothing
    // for an open the user cancelled); true when it was refused. button is
    // the copy-protected message's own, beside "Learn More...".
    bool RefuseVideoFile(const std::string& path, const Evo::Ref<TMediaFile>& file, int32_t result,
                         const std::string& suffix, TMsgDlgBtn button);

    // Video frames and the fragment editor.
    QAction* MiAddVideo = nullptr;
    // The application's fragment editor; null: the window makes its own on first use.
    TFrmEditChunk* fFrmEditChunk = nullptr;
    std::unique_ptr<TFrmEditChunk> fOwnChunkEditor;
    TFrmEditChunk& ChunkEditor();
    // The Add Video command: a video frame on the current page playing the
    // stretch of the chosen file that the user picks, added in one undoable step.
    void AddVideoClick();
    void AddVideoFrame(const std::string& path);

    // Background and button content
    // Each replaces what the page's "Background" layer or the selected menu
    // button shows, in one undoable step; the background is selected first
    // when nothing that takes the content is. The first four do nothing
    // while fSuppressEvents is set, so the style roll-outs can be filled.
    void BgFillClick();
    void ImageClick();
    // A chapter button that plays a file gets a frame of it at the chapter's
    // time; anything else a fragment of a file the user chooses.
    void VideoFileClick();
    void RbBtnStyleTextClick();
    // "Video From Title Set" changes no content.
    void RbVideoTitleSetClick();
    // "Set Default": the current page's background music is cleared.
    void BtnClearTargetFileClick();
    // Their helpers: the Page menu's background items; the background layer
    // selected alone (false without a current page); the rectangle of a new
    // button face (the old face's when it has one, else 300 x 200 centred on
    // the page; button null: the latter); the step that puts new content
    // over the page for the selected background or in the selected button's
    // place (nothing for anything else); the collection tab of a preset kind
    // brought to the front.
    void CreateContentCommands();
    bool SelectPageBackground();
    void PlaceContent(Evo::TEvoContent* content, const TDVDButton* button) const;
    void PutFace(Evo::TEvoContent* content);
    void ShowPresetTab(int32_t kind);
    // The collection tab of a preset kind (TPresetType); -1 for none.
    int32_t CollectionTabOfKind(int32_t kind) const;
    // The image dialog, shared with Add Image.
    Platform::FileDialogResult ChooseImageFile();
    // Shared with Add Video: the fragment the user picks of the video file
    // as a frame content without a rectangle; null after a refused file or
    // Cancel. The file is released on every way out.
    Evo::Ref<TFrameContent> ChooseVideoFragment(const std::string& path);

    // Frame-content video and menu music
    // Each changes the clip of its target in one undoable step and does
    // nothing without one: a new video and its fragment for the target video
    // frame, another fragment of the frame's video, the music of the current
    // media object when that is a page's clip.
    void SelectFrameContentVideo();
    void EditFrameContentFragment();
    void SelectClipMusic();
    // Add Background Music: the current page's music made current, then chosen.
    void MiAddBgMusicClick();
    // The selected button's face, else the single selected layer's content,
    // when it is a video frame; null otherwise.
    TFrameContent* TargetFrame() const;
    // A stretch of a video file picked in the fragment editor; the file stays
    // open while the fragment is held.
    struct VideoFragment {
        Evo::Ref<TMediaFile> file;
        double begin = 0;
        double end = 0;
        double fade = 0;
    };
    // The fragment the user picks of a newly chosen video file; none after a
    // refused file or Cancel.
    std::optional<VideoFragment> PickNewVideoFragment(const std::string& path);
    // The fragment editor with the frame limits; marker may be null.
    bool RunFragmentEditor(VideoFragment& fragment, const double* marker);
    // The file, its fragment and its tracks written into the frame's clip.
    static void WriteVideoFragment(TFrameContent& frame, const VideoFragment& fragment);
    // The edit's marker: the time of the button's play action when it plays the file.
    static std::optional<double> PlayTimeIn(const TDVDButton* button, const TMediaFile& file);
    // Through fCreateMediaFile when a test set it.
    Evo::Ref<TMediaFile> OpenMediaFile(const std::string& path, bool makeThumbnail, int32_t* result);
    // The file error box: the key's text with the path in quotes and the suffix.
    void ShowFileError(int32_t key, const std::string& path, const std::string& suffix);
    // The music file the user chooses is checked and, when it can be used,
    // becomes the current clip's file in one step.
    void TakeMusicFile(const std::string& path);
    // Runs take on the chosen file under a progress box of one step, then
    // refreshes the views with the selection's; also after a cancelled dialog.
    void TakeChosenFile(const Platform::FileDialogResult& chosen,
                        const std::function<void(const std::string& path)>& take);
    // The open dialog with the filter; ChooseAudioFile for one sound file.
    Platform::FileDialogResult ChooseFile(std::string filter, bool multiSelect);
    Platform::FileDialogResult ChooseAudioFile();

    // Project documents: new, open, save and the recent projects.
    // Fills the editor's empty project, which is current, with the menu
    // structure every new project starts with.
    void BuildNewProject();
    // Asks to save a changed project first. An empty path asks with the open
    // dialog. False when the user cancels or the file is no project; true
    // otherwise, also when the project was refused and the old one stays.
    bool OpenProject(std::string path);
    // Checks the current project (not yet the editor's) and draws its pages;
    // false, with a message, when it may not be used.
    bool PrepareProject();
    // Every title set has a title-set page; each becomes its list's current one.
    bool CheckProjectStructure();
    // The converter's hook while "-ipr" reads: a missing stored absolute path
    // (isPath) is noted and replaced by the report's line of its place.
    void ResolveLoadedPath(Evo::TEvoPathConverter* converter, bool isPath, std::string& path);
    // The recent projects but the open one, each item's data its place in the full list.
    void RebuildRecentMenu();
    void RecentItemClick(QObject* sender);
    // Chapter commands for a standard project, page commands for a custom one.
    void UpdateCustomModeControls();
    // Asks to save a changed project: true when it is saved, unchanged, or
    // the user chose not to save it.
    bool AskToSaveChanges();
    void NewClick(QObject* sender);
    void OpenClick();
    void SaveClick();
    void MiSaveProjAsClick();
    void MiExitClick();
    QAction* MiNewCustomProject = nullptr;
    QAction* MiNewProjWizard = nullptr;
    QMenu* MiRecent = nullptr;
    QMenu* PmRecent = nullptr;
    QToolButton* BtnNew = nullptr;
    QToolButton* BtnOpen = nullptr;
    QToolButton* BtnSave = nullptr;
    // Only while a project is read with "-ipr".
    std::vector<std::string> fMissingPaths;
    std::optional<Formmain::ReportLines> fReplacementPaths;

    // Project, title-set, media-order and format commands. Each stops the
    // preview first but Play File and Next Scene; a change of the project is
    // one undoable step, but for the output format, which records none.
    void CreateTSClick();
    void RemoveTSClick();
    void RenameTitleSetClick();
    void MiRenameClick();
    void TsTitleSetsChange();
    void MiAddFirstPlayVideoClick();
    void MakeFirstClick();
    void SendPrevClick();
    void SendNextClick();
    void MakeLastClick();
    void MiPlayFileClick();
    // Only while the title preview shows: starts or stops the scene search.
    void MiNextSceneClick();
    void BtnCloseClick();
    void SettingsClick();
    void CbxSystemChange();
    void CbxDVDFormatChange();
    void CbxDiskFormatChange();
    // Their helpers: the menu items, tool buttons and wiring, and the move
    // of the current video (a code of TDVDEditor::MoveMediaFile).
    void CreateProjectCommands();
    void MoveCurrentMedia(int32_t target);

    // Context menus of the tree, the file list, the canvas, the page tabs,
    // the timeline and the ruler; ContextPopup chooses one by the sender and
    // what is current, and shows it.
    QMenu* PmVideo = nullptr;
    QMenu* PmPages = nullptr;
    QMenu* PmBackground = nullptr;
    QMenu* PmButtons = nullptr;
    QMenu* PmLayers = nullptr;
    QMenu* PmNewLayers = nullptr;
    QMenu* PmTitleSets = nullptr;
    QMenu* PmBackgroundMusic = nullptr;
    QAction* MiNextScene = nullptr;
    // The menu for the sender with its items shown as the state asks; null: none.
    QMenu* ChooseContextMenu(QObject* sender);
    // Their helpers: the menus, the "Add Drawings" items, and the items of
    // PmVideo for the timeline or for a chosen video.
    void CreateContextMenus();
    // A menu item: its object name, fixed English caption and handler; a
    // separator of that name without a handler.
    struct TMenuEntry {
        const char* name;
        const char* caption;
        void (TFrmMain::*handler)();
    };
    void AddMenuItems(QMenu* menu, std::span<const TMenuEntry> entries);
    void AddDrawingsMenu(QMenu* menu, const char* name);
    void AddDrawingItems(QMenu* menu, const std::string& prefix);
    void ShowVideoMenuItems(bool timeline);

    // The page canvas: zoom, scrolling and the controls around it.
    // Pushes the zoom and the current page's scroll position to the canvas.
    void ApplyPageViewZoom();
    void UpdatePageScrollBars();
    // The zoom commands' states and the zoom box's step.
    void UpdateZoomControls();
    void ZoomInClick();
    void ZoomOutClick();
    void CbxZoomChange(int index);
    void MiPageZoom100Click();
    void SbHViewChange();
    void SbVViewChange();
    // The right button centres the page on that axis.
    void SbHViewMouseDown(Qt::MouseButton button);
    void SbVViewMouseDown(Qt::MouseButton button);
    // The canvas changed its size.
    void FormResize();
    PageCanvas* IvMain = nullptr;
    QScrollBar* SbHView = nullptr;
    QScrollBar* SbVView = nullptr;
    QWidget* PnHScrollHolder = nullptr;
    QComboBox* CbxZoom = nullptr;
    QToolButton* BtnZoomIn = nullptr;
    QToolButton* BtnZoomOut = nullptr;
    QAction* MiPageZoomIn = nullptr;
    QAction* MiPageZoomOut = nullptr;
    QAction* MiPageZoom100 = nullptr;
    // Their helpers: building the controls, the canvas settings, and the
    // shared steps of the handlers above.
    void CreatePageCanvas();
    void CreateZoomItems();
    void SetCanvasProperties();
    void EnableZoomCommands();
    void GoToZoomStep(std::optional<int32_t> step);
    void EndPreviewForZoom();
    void ScrollPage(const QScrollBar* bar, float TDVDPage::*scroll);
    void CentrePage(Qt::MouseButton button, float TDVDPage::*scroll);
    // Hands the page's drawn image to the canvas.
    void ShowPageImage(TDVDPage* page);

    // The canvas trackers. BeginTrackSelection ends the running tracker and
    // starts the one that suits the current page's selection. A tracker's
    // type 1 cancels the pending click; its type 2 stores whole pixels in one
    // undoable step.
    void BeginTrackSelection();
    // The selection views: the tree's nodes, the strip's clip, the active
    // chapter and marker, the canvas tracker and the bounds.
    void RefreshSelection();
    void IvMainTrackLine(int type, double x1, double y1, double x2, double y2);
    void IvMainTrackRectangle(int type, double x1, double y1, double x2, double y2);
    void IvMainTrackRectangleFixedAspect(int type, double x1, double y1, double x2, double y2);
    void IvMainTrackRectangleFixedSize(int type, double x, double y);
    void IvMainTrackEllipseInRectangle(int type, double x1, double y1, double x2, double y2);
    void IvMainTrackPie(int type, double left, double top, double right, double bottom, double startAngle,
                        double sweepAngle);
    void IvMainTrackSector(int type, double left, double top, double right, double bottom, double startAngle,
                           double sweepAngle, double ratio);
    void IvMainTrackText(int type, double left, double top, double right, double bottom, const QString& text);
    void IvMainTrackTextRotatable(int type, double left, double top, double right, double bottom,
                                  double angle, const QString& text);
    // Their helpers: the wiring, the edited content of a single selected
    // layer (null for none or several), the pending click a move cancels
    // (true at the drag's end), the step around a commit, and the shared
    // commits of the rectangle and sector kinds.
    void ConnectCanvasTrackers();
    Evo::TEvoContent* TrackedContent() const;
    bool TrackEnds(int type);
    void CommitTrack(const std::function<void()>& change, bool refreshViews);
    void TrackRect(int type, double x1, double y1, double x2, double y2);
    void TrackSectorShape(int type, const std::array<double, 4>& box, double startAngle, double sweepAngle,
                          std::optional<double> ratio);

    // The mouse on the canvas: a click selects by hit test at its release
    // unless a tracker was dragged, Shift adds or removes, the right button
    // also asks for the context menu; resting over a button shows its hint.
    void IvMainMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void IvMainMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void IvMainMouseMove(Qt::KeyboardModifiers modifiers, double x, double y);
    void TmHintShowerTimer();
    // "Name: x" and "Selected: Yes" or "No" on two lines.
    std::string GetLayerHint(Evo::TEvoLayer* layer, bool background) const;
    // The context menu of the sender at a point in its own pixels.
    virtual void ContextPopup(QObject* sender, QPoint point);
    // The pointer left the canvas.
    void IvMainMouseLeave();
    QWidget* HtInfo = nullptr;
    QLabel* LblHtInfo = nullptr;
    // Their helpers: the wiring and the hint window.
    void ConnectCanvasMouse();
    void HideHint();
    Evo::TEvoLayer* CanvasHit(double x, double y) const;

    // The overlays over the page: the selected button's links unless a text
    // is edited in place, and the switched-on safe areas. The painter is in
    // control pixels; DrawPageOverlays gets it at the page's corner.
    void IvMainChangeBackBuffer(QPainter& painter);
    void DrawPageOverlays(QPainter& painter, int32_t width, int32_t height, double scale);
    void DrawButtonLinks(QPainter& painter, double scale);
    // Flips an overlay switch of the editor settings; a menu item first ends a pending preview.
    void ToggleOverlay(bool TDVDEditorSettings::*setting, bool fromMenu);
    void CreateOverlayCommands();

    // In-place text editing. A double click on the selected text hides its
    // layer (outside any step) and lets the canvas edit its words over the
    // page; the end, raised by either text tracker, shows the layer again and
    // takes changed words as one undoable step. EndInPlaceTextEdit ends a
    // running edit that way: every command that saves, closes, replaces the
    // project, changes the current page or title set, undoes or redoes calls
    // it first, so the text is never left hidden.
    void IvMainMouseDblClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y);
    void EndInPlaceTextEdit();
    // Undo and Redo of the last step, the words being edited taken first.
    void UndoClick();
    void RedoClick();
    // Their helpers: the end of the edit, the replay of a step, and the
    // layer and page the edit hid.
    void TrackTextEdited(const QString& words);
    void ReplayHistoryStep(bool undo);
    Evo::Ref<Evo::TEvoLayer> fInPlaceLayer;
    Evo::Ref<TDVDPage> fInPlacePage;

    // The page tabs and the bounds of the selection. A tab makes its page
    // current; in the main-menu context the scheme's tab shows the project
    // scheme. The right button chooses the tab under the pointer before the
    // context menu comes.
    void TsPagesChange();
    void TsPagesMouseDown(Qt::MouseButton button, QPoint point);
    // The bounds of the selected layers into the position roll-out's labels.
    void ShowSelectionBounds();
    QWidget* PnBoundRect = nullptr;
    QLabel* LblBRLeft = nullptr;
    QLabel* LblBRTop = nullptr;
    QLabel* LblBRRight = nullptr;
    QLabel* LblBRBottom = nullptr;
    QLabel* LblBRWidth = nullptr;
    QLabel* LblBRHeight = nullptr;
    // Their helpers: the wiring and the labels with their captions.
    void ConnectPageTabs();
    void CreateBoundsPanel();

    // Chapters: in a standard project a chapter is a chapter button with a
    // play action on one of the title set's chapters pages. The buttons stay
    // sorted by chapter time across those pages, so the n-th button is the
    // n-th chapter, and pages without chapters hide. None of these opens a
    // history step of its own but RemoveAllChapters outside one.
    // The next free chapter button plays the file from ms; a new chapters
    // page in the title set's style when none is free.
    void AddChapter(TMediaFile* file, double ms, bool select);
    // 0 one chapter per file, 1 one every value minutes, 2 value chapters
    // spread evenly; other modes do nothing. None where IsChapterTimeFree
    // refuses. Under a cancellable progress box.
    void CreateChapters(int32_t mode, int32_t value);
    void SortChapterButtons(bool keepSelection, int32_t reconcileMode);
    // Shows chapters pages that hold chapters; mode 0 to 4 says what happens
    // to empty ones (kept, hidden, removed, or removed when the user agrees).
    void ReconcileChapterPages(int32_t mode);
    // The page of the n-th chapter button (from 0) becomes current and the
    // button is selected.
    void SelectChapter(int32_t n);
    // False, after a warning when warn is set, when a chapter or the title's
    // end lies nearer than kChapterMinDistance ms.
    bool IsChapterTimeFree(double ms, bool warn);
    // Inside an open history step it records into it and leaves the views
    // alone; otherwise it is one step of its own and refreshes them.
    void RemoveAllChapters(bool ask, int32_t reconcileMode);
    // The selected chapter to a time of the title, held kChapterMinDistance
    // ms before its end and from the other chapters, stopping short of them
    // on the side it came from; its frame follows when it showed the
    // chapter's own place.
    void MoveChapter(double ms);
    // A frame of kChapterClipLength ms of the file from startMs, kept inside the file.
    Evo::Ref<TFrameContent> CreateFrameContent(TMediaFile* file, double startMs) const;
    // The action's time on its title: its time plus its file's start.
    static double GetChapterTime(TPlayAction* action);
    static constexpr double kChapterMinDistance = 450;
    static constexpr double kChapterClipLength = 6000;
    // The history marker that rebuilds the chapter list on Undo and Redo.
    static constexpr int32_t kChapterListMarker = 2;
    // Two columns: "Chapter n" and its time; each row's Qt::UserRole holds the
    // layer of its chapter button.
    QWidget* PnChapters = nullptr;
    QTreeWidget* LvChapters = nullptr;
    // One marker per chapter row, shown by SsMain.
    TORBMarker2* MkMarkers = nullptr;

    // Chapter commands: a chapter at the timeline's cursor or at the start of
    // the current file, the selected chapter or all of them removed, each
    // one undoable step. A chapter row picks its chapter's button and page;
    // its menu offers the remove commands. A playing title preview pauses
    // for a new chapter and plays on. Delete on a chapter button removes it.
    void CreateChapterClick();
    void CreateChapterFileBeginClick();
    void RemoveChapterClick();
    void RemoveAllChaptersClick();
    void LvChaptersSelectItem(QTreeWidgetItem* item, bool selected);
    // While the title preview shows: the chapter's page instead.
    void LvChaptersDblClick();
    // mousePos: in the list's viewport pixels.
    void LvChaptersContextPopup(const QPoint& mousePos);
    QToolButton* BtnCreateChapter = nullptr;
    QAction* MiCreateChapterFileBegin = nullptr;
    QMenu* PmChapters = nullptr;
    // Their helper: the tool buttons, the menu items and the list's wiring.
    void CreateChapterCommands();

    // Title timeline: TlMain shows the current media list as clips laid end
    // to end (frames at 25 per second), SsMain its ruler with the chapter
    // markers; files dropped on it, the file list or the tree are imported.
    // The handlers do nothing while fSuppressEvents is set, except the
    // mouse-down ones and the zoom items.
    void RefreshTimeline();
    void TlMainSelectItem(QObject* sender, TORBDrawItem2* item);
    void TlMainMoveSelDrag(QObject* sender, TORBSelection2* selection, TORBLine2* newLine, int64_t& start,
                           int64_t& end, bool& accept);
    // Only the clip of the current file moves its file; any other drop puts
    // the strip back in the project's order.
    void TlMainEndSelDrag(QObject* sender, TORBLine2* line, TORBSelection2* selection, TORBLine2* oldLine);
    void TlMainMouseUp(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                       TORBDrawItem2* item);
    void TlMainMouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                         TORBDrawItem2* item);
    void TlMainDragOver(QObject* sender, QObject* source, int x, int y, TDragState state, bool& accept);
    void TlMainTryChangeCursor(QObject* sender, TORBDrawItem2* item, TORBTLTryChangeCursor zone,
                               bool& accept);
    void TlMainContextPopup(QObject* sender, Platform::POINT& mousePos);
    void SsMainMouseDown(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void SsMainMarkerPosChanging(QObject* sender, int index, int32_t& newValue);
    // y: the index of the dropped marker.
    void SsMainMarkerPosChange(QObject* sender, int x, int y);
    void SsMainPosChanging(QObject* sender, int64_t changeType, int64_t left, int64_t top);
    void MiTlZoomInClick();
    void MiTlZoomOutClick();
    void MiTlZoom100Click();
    void DfTimeLineDragFinish(TNCTDragFiles* sender, const QStringList& str);
    QAction* MiTlZoomIn = nullptr;
    QAction* MiTlZoomOut = nullptr;
    QAction* MiTlZoom100 = nullptr;
    TNCTDragFiles* DfTimeLine = nullptr;
    TNCTDragFiles* DfListView = nullptr;
    TNCTDragFiles* DfTreeView = nullptr;
    // The mouse in TlMain's pixels while a clip is dragged; tests put their own in its place.
    std::function<QPoint()> fTimelineCursorPos;
    // Their helpers: the controls' settings and wiring, and the steps of
    // RefreshSelection that carry the page's selection and the current
    // object into the tree and the strip, and the active chapter into the
    // chapter list and the ruler.
    void SetTimelineProperties();
    void ConnectTimeline();
    void CreateTimelineZoomItems();
    void CreateFileDropTargets();
    void ShowPageSelection(TDVDPage& page, int32_t& activeChapter, bool& clearMarkers);
    void ShowButtonChapter(TDVDButton& button, const Evo::TEvoLayer* layer, int32_t& activeChapter,
                           bool& clearMarkers);
    void SelectLayerNodes(TDVDPage& page);
    void SelectCurrentObjectNodes();
    void ShowActiveChapter(int32_t activeChapter);

    // Title timeline strip: the line head and the clips are drawn here, the
    // control draws nothing of its own for them.
    void TlMainBeginDraw(QObject* sender, TORBDrawItem2* item, QPainter* canvas, const Platform::RECT& rc,
                         bool& accept);
    // The loaded film pictures the strip is drawn with.
    TimelineStrip::TFilm StripFilm() const;

    // Media and page list view: LvListView shows the current media list's
    // videos and an import cell (fListContent 1), or the current page list's
    // pages (2), as cells drawn here; the selection refresh sets what it
    // shows. A click selects, a double click or Enter plays a video or opens
    // a page, and dragging a video's cell moves the video in one undoable
    // step. Points are in the list's viewport pixels.
    QString LvListViewData(int32_t index) const;
    void LvListViewCustomDrawItem(QPainter& canvas, int32_t index, const QRect& rc);
    void LvListViewMouseMove(Qt::KeyboardModifiers shift, QPoint point);
    void LvListViewMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, QPoint point);
    // On the cell under fLastMousePoint; nothing without one.
    void LvListViewDblClick();
    // Enter is '\r'.
    void LvListViewKeyPress(QChar key);
    // Only the list's own drags of the video whose cell they started on are
    // accepted, never onto the import cell.
    void LvListViewDragOver(QObject* sender, QObject* source, int x, int y, TDragState state, bool& accept);
    // target: null when the drag ended where it was not accepted.
    void LvListViewEndDrag(QObject* sender, QObject* target, int x, int y);
    // The play mark on the current video's picture.
    QImage fPlayMark;
    // Their helpers: the wiring, the cells of the current object for the
    // selection refresh, and what a cell stands for (null when not that kind).
    void ConnectListView();
    void ShowCurrentObjectCells();
    void ShowListRows(int32_t count, int32_t current);
    TMediaFile* ListFileAt(int32_t cell) const;
    TDVDPage* ListPageAt(int32_t cell) const;
    bool IsImportCell(int32_t cell) const;
    // The page becomes current with its background selected.
    void OpenListPage(TDVDPage* page);

    // Object creation and object commands. Each add command builds its
    // object whole, centred on the page, and adds it in one undoable step;
    // each object command is one step unless it only selects or copies.
    void AddTextClick();
    void AddImageClick();
    void AddLineClick();
    void AddRectClick();
    void AddEllipseClick();
    void AddPieClick();
    void AddSectorClick();
    void AddButtonClick();
    void AddPageClick();
    void RemovePageClick();
    // Names the content after the base (the first free "base n" of the
    // page), puts it on a new layer of the "Buttons" group or the "Layers"
    // group in one step and refreshes the views; nothing without a page.
    void AddNewLayer(Evo::TEvoContent* content, const std::string& base, bool toButtons);
    void BringToFrontClick();
    void SendForwardClick();
    void SendBackwardClick();
    void SendToBackClick();
    void AlignLeftClick();
    void AlignTopClick();
    void AlignRightClick();
    void AlignBottomClick();
    void AlignVCenterClick();
    void AlignHCenterClick();
    // The pop-up menus under the pressed tool button.
    void BtnOrderClick();
    void BtnAlignClick();
    void CutClick();
    void CopyClick();
    void PasteClick();
    void CopyStyleClick();
    void PasteStyleClick();
    void RemoveClick();
    void RenameLayerClick();
    void RenamePageClick();
    void RenameCurrentObject();
    void MiVisibleClick();
    void EditTextClick();
    void MiSelectAllClick();
    // Moves every other selected layer in line with the first one selected
    // (an AlignKind); records into the caller's step.
    void AlignSelection(int32_t kind);
    // For the keyboard and the position buttons: no step of their own.
    void MoveSelectionBy(int32_t dx, int32_t dy);
    void ResizeSelectionBy(int32_t dw, int32_t dh);
    bool CanResizeSelection() const;
    bool HasSelection() const;
    // The default action of a structure-tree object.
    void EditTreeObject(Evo::IEvoShareObject* object);
    QMenu* PmOrder = nullptr;
    QMenu* PmAlign = nullptr;
    QToolButton* BtnOrder = nullptr;
    QToolButton* BtnAlign = nullptr;
    QAction* MiVisible = nullptr;
    // Their helpers: the menu items, tool buttons and pop-up menus, and one
    // undoable step around a change, run only when allowed.
    void CreateObjectCommands();
    void CreateObjectMenus();
    void CreateObjectTools();
    void RunObjectStep(bool allowed, const std::function<void()>& change);

    // Property frames: the pen, picture and text shadow editors in their
    // rollouts (MainFormPropertyFrames.cpp).
    TFrmEditPen* FrmEditPen = nullptr;
    TFrmEditBitmap* FrmEditBmp = nullptr;
    TFrmEditTextSettingsAdv* FrmEditTextSettingsAdv = nullptr;
    // Puts the frames into their rollouts; each frame's gesture becomes one step.
    void CreatePropertyFrames();
    // A layer that edits a picture, while the picture frame shows.
    bool IsShownImageLayer(Evo::IEvoShareObject* object) const;
    // Brush and text frames (MainFormBrushTextFrames.cpp).
    TFrmEditBrush* FrmEditBrush = nullptr;
    TFrmEditTextSettings* FrmEditTextSettings = nullptr;
    void CreateBrushTextFrames();

    // Button function and navigation, chapter tools and position fields.
    // The function and actions roll-outs show the selected button: what it
    // does, its target, its arrow-key neighbours and its number key; each
    // change is one undoable step. The change handlers do nothing while
    // fSuppressEvents is set. ShowButtonActions fills them for the button.
    void ShowButtonActions(TDVDButton* button);
    void CbxBtnFunctionChange();
    void CbxBtnTargetPageChange();
    void CbxBtnActionLeftChange();
    void CbxBtnActionUpChange();
    void CbxBtnActionRightChange();
    void CbxBtnActionDownChange();
    void CbxBtnActionKeyChange();
    // The pointer over a neighbour box highlights its link on the canvas.
    void CbxBtnActionEnter(QObject* sender);
    void CbxBtnActionLeave();
    void CbxBtnActionLeftCloseUp();
    // The chapter tools of PnSystem; each works on a chapters page only.
    void BtnAddChapterBtnClick();
    void RemoveChapterBtnClick();
    void BtnAlignChaptersClick();
    void BtnLinkClick();
    // A click on a bound's value opens a number field over it; the field's
    // exit action moves or resizes the selection by the typed difference.
    void LblBRLeftClick();
    void LblBRTopClick();
    void LblBRRightClick();
    void LblBRBottomClick();
    void LblBRWidthClick();
    void LblBRHeightClick();
    void NePosChangeLeft();
    void NePosChangeTop();
    void NePosChangeRight();
    void NePosChangeBottom();
    void NeSizeChangeWidth();
    void NeSizeChangeHeight();
    // Enter runs the field's exit action, Escape closes it; true when the key was taken.
    bool NeKeyPress(QSpinBox* field, int key);
    QComboBox* CbxBtnSysFunction = nullptr;
    QWidget* PnBtnPlayStartTime = nullptr;
    QLineEdit* EdBtnPlayStartTime = nullptr;
    QWidget* PnBtnTargetPage = nullptr;
    QComboBox* CbxBtnActionKey = nullptr;
    QToolButton* BtnAddChapterBtn = nullptr;
    QToolButton* BtnRemoveChapterBtn = nullptr;
    QToolButton* BtnAlignChapters = nullptr;
    QToolButton* BtnLink = nullptr;
    QSpinBox* NePos = nullptr;
    QSpinBox* NeSize = nullptr;
    std::function<void()> fNePosExit;
    std::function<void()> fNeSizeExit;
    // Their helpers: the roll-outs' and the tool panel's controls, the
    // shared steps of the neighbour boxes and the fields, and the chapters
    // page the tools work on (null for another page).
    void CreateFunctionRollout();
    void CreateActionsRollout();
    void CreateChapterTools();
    void CreatePositionFields();
    void ShowUserButtonFunction(TDVDButton& button);
    void ShowStructureButtonFunction(TDVDButton& button);
    void ChangeNeighbour(const QComboBox* box, void (TDVDButton::*set)(TDVDButton*));
    void OpenPositionField(const QLabel* label, bool size, void (TFrmMain::*apply)());
    void ApplyPositionField(const QLabel* label, QSpinBox* field, bool size, int32_t dx, int32_t dy);
    TDVDPage* ChaptersPage() const;

    // Title-set tab images, and the buttons of the timeline and disc-usage panels.
    // The image of the tab: 0 for "Startup", 1 for every title set.
    static int TsTitleSetsGetImageIndex(int tab);
    // A tool button after the last control of the timeline's action panel;
    // without a handler, a bevel between the buttons.
    // A tool with a picture shows it, its words becoming the hint.
    void AddTimelineTool(const char* name, void (TFrmMain::*handler)(), const QIcon& picture = QIcon());
    // A button in the row of the disc-usage panel under its gauge, 0 first.
    void AddDiskUsageButton(const char* name, int row, void (TFrmMain::*handler)());

    // Chapters Setup and the Help menu. AutoChaptersClick replaces every
    // chapter of the title set by the dialog's rule in one undoable step,
    // after the user says Yes. The Help commands open the help topic, the
    // web page (http or https only, its publisher percent-encoded) and the
    // About box with the documents beside the program. Null dialogs: the
    // command does nothing.
    void AutoChaptersClick();
    void MiHelpContentsClick();
    void MiVELTRIXWebClick();
    void MiAboutClick();
    // The web page's address; an empty publisher adds nothing.
    static std::string WebPageAddress(const std::string& publisher);
    TFrmAutoChapter* fFrmAutoChapter = nullptr;
    TFormAbout* fFormAbout = nullptr;
    // Their helper: the Help menu's items.
    void CreateHelpCommands();

    // Capture Video (MainFormCapture.cpp): the registered capture program
    // runs with the window hidden, and the files it lists are imported in one
    // undoable step.
    QToolButton* BtnCaptureVideo = nullptr;
    void BtnCaptureVideoClick();
    void CreateCaptureCommand();
    // Runs the program over a new block and gives the list it left there;
    // the block is gone afterwards. Empty when no block could be made.
    std::string CaptureFileList(const std::string& program);
    // Until the program ends; the window is hidden meanwhile if it started.
    void RunCaptureProgram(const std::string& program, const std::string& blockName);
    // Numbers the runs, so that each run's block has a name of its own.
    int32_t fCaptureRuns = 0;

    // Keyboard shortcuts and the message filter. One application event
    // filter, made at construction, runs AppEventsMessage for every event and
    // then FormShortCut for key presses in this window; a key either of them
    // takes is claimed as a shortcut override, so no menu shortcut sees it.
    // A key left alone goes to the focused control, then to the menu
    // shortcuts. The arrow keys on the canvas move the selection (Shift:
    // resize it) in one history step that stays open until the watched key is
    // really released or the canvas loses the focus.
    void FormShortCut(QKeyEvent* message, bool& handled);
    bool HandleMainShortcut(int key, Qt::KeyboardModifiers modifiers);
    bool HandleEditShortcut(int key, Qt::KeyboardModifiers modifiers);
    void AppEventsMessage(QObject* receiver, QEvent* message, bool& handled);
    // Closes an open keyboard step and refreshes the views; nothing without one.
    void EndKeyboardStep();
    // The command of a key of the main table and whether the key is taken.
    struct TShortcut {
        std::function<void()> run;
        bool handled = true;
    };
    // Their helpers: the filter and the menu items' shortcuts, a key that
    // several enabled items share, the tables as lookups without effects, the
    // focus the main table needs, the canvas's arrow keys, the timeline moves
    // and the skin file.
    void CreateKeyboardHandling();
    void DeclareMenuShortcuts();
    bool FilterAppEvent(QObject* watched, QEvent* event);
    bool TakeSharedShortcut(QObject* item, QEvent* shortcut);
    std::optional<TShortcut> MainShortcut(int key, Qt::KeyboardModifiers modifiers);
    std::function<void()> EditShortcut(int key, Qt::KeyboardModifiers modifiers);
    bool TakesKey(const QKeyEvent& key);
    bool HasShortcutFocus(std::initializer_list<const QWidget*> controls) const;
    bool CanvasArrowKey(const QKeyEvent& key);
    void MoveTimelineSelection(int64_t frames);
    void DlgOpenSkinExecute();
    QObject* fAppEvents = nullptr;

    // Property rollouts: the panel's heading, the style radio groups and the
    // file, fragment and file-information rollouts, all refilled from the
    // selection and the current media object (MainFormPropertyRollouts.cpp).
    // The refill writes nothing into the model; the radio buttons and push
    // buttons run the content, frame-video and music commands.
    void UpdatePropertyRollouts();
    void CreatePropertyRolloutControls();
    void ApplyRolloutPlan(const TRolloutPlan& plan);
    void ShowRolloutFields(const TRolloutPlan& plan);
    void ShowRollouts(const TRolloutPlan& plan);
    void ShowPropertyHeading();
    void BtnSelectFileClick();
    QButtonGroup* CreateStyleGroup(TNCTRollout* rollout, std::span<const TStyleRadio> radios);
    QWidget* CreateFileInformation();
    QLabel* LblPropHead = nullptr;
    QButtonGroup* fBgStyleGroup = nullptr;
    QButtonGroup* fBtnStyleGroup = nullptr;
    QRadioButton* RbBgFill = nullptr;
    QRadioButton* RbBgImage = nullptr;
    QRadioButton* RbBgVideoFile = nullptr;
    QRadioButton* RbBgVideoTitleSet = nullptr;
    QRadioButton* RbBtnStyleText = nullptr;
    QRadioButton* RbBtnStyleImage = nullptr;
    QRadioButton* RbBtnStyleVideoFile = nullptr;
    QRadioButton* RbBtnStyleVideoTS = nullptr;
    QLineEdit* EdFileName = nullptr;
    QPushButton* BtnSelectFile = nullptr;
    QPushButton* BtnClearTargetFile = nullptr;
    QLineEdit* EdBeginChunkTimeProp = nullptr;
    QLineEdit* EdEndChunkTimeProp = nullptr;
    QPushButton* BtnEditChunk = nullptr;
    QLineEdit* EdFilePath = nullptr;
    QLabel* LblVideoSize = nullptr;
    QLabel* LblVideoAspect = nullptr;
    QLabel* LblVideoFrameRate = nullptr;
    QLabel* LblVideoDuration = nullptr;
    QLabel* LblVideoBitrate = nullptr;
    QLabel* LblVideoCodec = nullptr;
    QLabel* LblAudioChannels = nullptr;
    QLabel* LblAudioSamplerate = nullptr;
    QLabel* LblAudioDuration = nullptr;
    QLabel* LblAudioBitrate = nullptr;
    QLabel* LblAudioCodec = nullptr;
    // The unclipped heading; LblPropHead shows as much as fits.
    std::string fPropHeading;
    // What BtnSelectFile runs; null: nothing.
    void (TFrmMain::*fSelectFileCommand)() = nullptr;

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateMenus();
    void CreateAreas();
    void CreateViewEdit();
    void CreateNavigation();
    void LoadTreeImages();
    // The flag-2 step's tree: the startup root or the current title set's.
    void RebuildTreeTop();
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const std::string& text, int32_t image,
                             Evo::IEvoShareObject* data);
    void SetNode(QTreeWidgetItem* node, const std::string& text, int32_t image,
                 Evo::IEvoShareObject* data) const;
    // A page's four children, each with its layer nodes.
    void AddPageChildren(QTreeWidgetItem* node, TDVDPage& page);
    void RefreshMainMenuPageNodes();
    void RefreshTitleSetPageNodes();
    // Child i stands for layer i of the list, with that image.
    void MirrorLayers(QTreeWidgetItem* node, const Evo::TEvoLayerList* layers, int32_t image) const;
    // The name, marked when the page is invisible.
    std::string PageText(const TDVDPage& page) const;
    // The index of the current page's tab.
    int32_t CurrentPageTab() const;
    // Steps of UpdateViews. A flag is cleared only in a pass that does not keep flags.
    void ClearRefreshFlag(bool& flag) const;
    void RefreshTitleStructure();
    void RefreshCurrentPage();
    int32_t ChooseViewMode() const;
    void ShowViewMode();
    // The title preview offers the next-scene search, a file preview does not.
    void ShowNextSceneButton(bool show);
    void SetViewHeading(const std::string& text);
    void ShowProfile(TDVDProject& project);
    // Shows the view in front of the others of its place.
    static void BringToFront(QWidget* view);
    QWidget* CreateStatusBar();
    QWidget* CreateProperties();
    QWidget* CreateBottom();
    void LoadTexts();
    void CreateProject();
    void CreateHistoryDelegate();
    void CreateDrawingTools();
    void CreatePresetCollections();
    void LoadBitmaps();
    void OrderRollouts();
    void SetOverlayColors();
    void SetUpTimeline();
    void SetUpHelp();
    void PlaceWarningImage();
    // A profile chosen under another profile file is never reused by its
    // index; the project gets the checked choice.
    void CheckRememberedFormat();
    // The destroy steps, run once by the destructor.
    void FormDestroy();
    // Enables or shows every action and widget of those object names; a name
    // that matches nothing is passed over.
    void SetCommandState(std::initializer_list<const char*> names, CommandState state, bool on);
    // The save dialog until the user picks a file to write, or none.
    bool AskProjectPath(std::string& path);
    // Writes the project's text to the path; an error box when it fails.
    bool WriteProject(const std::string& path);
    // 'File "path" could not be saved: reason.'
    void ShowSaveFailure(const std::string& path, const std::string& reason);
    // The editor's settings written, an error box when they cannot be.
    void SaveSettings();
    // One path of ImportFiles after its file was opened: the message for a
    // file it refuses, or the file added (true).
    bool ImportFile(const std::string& path, const Evo::Ref<TMediaFile>& file, int32_t result, int32_t flags,
                    const std::string& suffix);
    // The loop of ImportFiles, counting the files added; false when cancelled.
    bool ImportEach(const std::vector<std::string>& paths, int32_t flags, int32_t& added);
    // A title set of a project that is not in custom mode.
    bool HasChapterContext() const;

    // Build and burn.
    // The build command's menu items and buttons.
    void CreateBuildCommands();
    // The folder loop: true with a folder that can be written and has the
    // bytes needed free.
    bool ChooseBuildFolder(std::string& folder, double needed);
    void ShowBuildFolderRefused(const std::string& folder, const std::string& problem);
    // Makes the folder and its disc folders and empties them after asking;
    // false when the user declined.
    bool PrepareBuildFolder(const std::string& folder);
    // Builds in the build dialog; notes receives what a finished build tells.
    bool RunBuildDialog(TDVDProject* project, const QM3::AVProfile& profile, const std::string& output,
                        std::vector<std::string>& notes);
    // Offers to open the folder or to burn it; the build's notes (a disc
    // built too large for the project's disc, titles encoded again or over
    // their average) follow in the box as a warning.
    void ShowBuildCompleted(const std::string& folder, bool burnOffered,
                            const std::vector<std::string>& notes);
    TFrmProjectSettings& ProjectSettingsDialog();
    TFrmBuild& BuildDialog();

    // The file commands' items and buttons, in the File menu's order: the
    // project documents, import, build, exit.
    void CreateDocumentCommands();
    void CreateImportCommands();
    void CreateExitCommand();
    // An item of the menu with a fixed English text.
    QAction* AddMenuItem(QMenu* menu, const char* name, const char* text, void (TFrmMain::*handler)());
    // A tool button in the tool bar's slot place.
    QToolButton* AddToolButton(const char* name, int place);
    bool AskOpenPath(std::string& path);
    // The project was saved as or opened from the file: saved, named, the
    // most recent project.
    void TakeProjectPath(const std::string& path);
    // The project files' open or save dialog.
    Platform::FileDialogResult RunProjectDialog(bool save);
    TProjectRead ReadWithPathReport(const std::string& path);
    // An IDS_81 message for the first missing file.
    bool MediaFilesPresent(const std::vector<TMediaFileComposite*>& mediaLists);

    // Chapters.
    void CreateChapterList();
    // Draws the current page once CreateChapters reaches it.
    void RedrawChapterPage(TDVDPage*& redrawn);
    void RemoveChapterPage(TDVDPageList& pages, TDVDPage& page);
    bool AskToRemoveEmptyPage(const TDVDPage& page);

    Platform::FileDialogPort* fFileDialogs;
    QtCountryNameProvider fSystemCountry;
    const CountryNameProvider* fCountry;
    std::array<std::string, kTextCount> fTexts;
    TFrmEditName* fEditNameDialog = nullptr;
};
