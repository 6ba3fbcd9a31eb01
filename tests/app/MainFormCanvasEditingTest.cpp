// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTransform>

#include "app/CanvasScene.h"
#include "app/MainWindowFixture.h"
#include "designer/CanvasTracker.h"
#include "designer/PageCanvas.h"
#include "dvd/DVDButton.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "dvd/DVDPages.h"
#include "evo/EvoHistory.h"
#include "evo/EvoLayerSystem.h"
#include "evo/EvoLayers.h"
#include "evo/EvoRect.h"
#include "evo/EvoShapes.h"
#include "evo/EvoText.h"

namespace {

using namespace Evo;
using AppTest::MainWindow;

using Corners = std::array<float, 4>;

// The content must be rectangular, because the cast result is used unchecked. Corners come back in
// stored order, unsorted: the fixture's line keeps x1 300 before x2 250.
Corners CornersOf(TEvoContent* content) {
    const TEvoBaseRect& r = *dynamic_cast<IEvoRectangularContent*>(content)->GetRect();
    return {r.x1, r.y1, r.x2, r.y2};
}

// The corners, and a sector's angles and ratio or a text's angle.
std::vector<double> StateOf(TEvoContent* content) {
    // Widening float to double is exact, so two states can be compared with == and still show the
    // smallest change.
    const Corners c = CornersOf(content);
    std::vector<double> state(c.begin(), c.end());
    // The casts pick the extra values by the real type: a rectangle gives 4 numbers, a text 5 and
    // a sector or pie 7.
    if (auto* sector = dynamic_cast<TEvoSector*>(content))
        state.insert(state.end(), {sector->start_angle, sector->sweep_angle, sector->ratio});
    if (auto* text = dynamic_cast<TEvoText*>(content)) state.push_back(text->angle);
    return state;
}

// Page points come back to control pixels through doubles: a pixel either way.
void ExpectNear(QPoint actual, QPoint expected) {
    // Manhattan length adds both axes, so one pixel off in x or in y passes, but (1, 1) sums to 2
    // and fails.
    EXPECT_LE((actual - expected).manhattanLength(), 1) << actual.x() << "," << actual.y();
}

// Notes where the context menu was asked for instead of showing one.
class ContextRecordingForm : public TFrmMain {
public:
    using TFrmMain::TFrmMain;
    // Requests are appended in order, so the newest is at the back and a test can count the new
    // ones by comparing sizes.
    void ContextPopup(QObject* sender, QPoint point) override { fAsked.emplace_back(sender, point); }
    std::vector<std::pair<QObject*, QPoint>> fAsked;
};

// The window on a 720 x 576 page at 80 %, all of it in view and control
// pixels falling between page pixels: a rectangle, a line, an ellipse that keeps its
// aspect, a pie, a sector, a turned text and a button showing a text.
class MainWindowCanvasPage : public MainWindow {
protected:
    void SetUp() override {
        // The base set-up has to come first: the steps below build on the title set support and on
        // fForm.
        MainWindow::SetUp();
        fPage = AddTitleSet("Titles")->fPageList->GetPage(0);
        fPage->SetSize(720, 576);
        fRect = Add<TEvoRect>("Rect", {100, 100, 200, 160});
        // This line runs from right to left, so its corners are not in the sorted order a
        // rectangle would have.
        fLine = Add<TEvoLine>("Line", {300, 50, 250, 120});
        fEllipse = Add<TEvoEllipse>("Ellipse", {400, 300, 480, 340});
        // This flag is what makes a drag of the ellipse report through the fixed-aspect signal
        // instead of TrackRectangle.
        fEllipse->fRect->save_aspect = true;
        fPie = Add<TEvoSector>("Pie", {50, 300, 150, 400});
        // A negative ratio makes this sector a pie, which reports through TrackPie; the next one
        // has ratio 0.25 and reports through TrackSector.
        fPie->ratio = -1;
        fSector = Add<TEvoSector>("Sector", {200, 300, 300, 380});
        fSector->start_angle = 30;
        fSector->sweep_angle = 200;
        fSector->ratio = 0.25;
        fText = Add<TEvoText>("Text", {500, 60, 650, 100});
        fText->text = "Title";
        fText->angle = 15;
        const Ref<TEvoText> words = Shaped<TEvoText>({100, 450, 260, 490});
        words->text = "Play";
        // A raw pointer that outlives the local reference: it stays usable because the button
        // appended below holds the text.
        fButtonText = words.Get();
        const Ref<TDVDButton> button = MakeRef<TDVDButton>();
        button->fContent = Ref<TEvoContent>::Share(words.Get());
        // The button goes into the page's button list, not its layer list, so it has its own field
        // and no entry in fLayers.
        fButtonLayer = Append(*fPage->fButtons, "Play", button.Get());
        const Ref<TEvoRect> ground = Shaped<TEvoRect>({0, 0, 720, 576});
        // History is off just while the background gets its content, and is back on before a test
        // starts counting undo steps.
        fPage->fBackground->fHistoryOn = false;
        fPage->fBackground->SetContent(ground.Get());
        fPage->fBackground->fHistoryOn = true;

        // At 80 % the page takes 576 x 461 pixels, which fits inside 700 x 500, so the points used
        // by the tests can be reached by the mouse.
        fForm->IvMain->resize(700, 500);
        fForm->IvMain->SetImage(WhitePage());
        fForm->fPageZoom = 0.8;
        fForm->ApplyPageViewZoom();
    }

    // Same size as the page, and plain white so that anything drawn over it shows up as a
    // difference or a darker pixel.
    static QImage WhitePage() {
        QImage page(720, 576, QImage::Format_ARGB32);
        page.fill(Qt::white);
        return page;
    }

    // Puts the recording form in place of the plain one. ContextAsked() depends on this, since it
    // casts fForm without a check.
    void MakeForm() override {
        fForm = std::make_unique<ContextRecordingForm>(nullptr, &fFiles, &fCountry);
        if (fEmptyProject) EmptyProject();
    }

    const std::vector<std::pair<QObject*, QPoint>>& ContextAsked() const {
        // Returns the live list, not a copy: it grows with later clicks, so take its size before
        // the click to be tested.
        return static_cast<ContextRecordingForm&>(*fForm).fAsked;
    }

    // Keeps the selection's own order, so a comparison with an expected list checks the order as
    // well as the members.
    std::vector<TEvoLayer*> Selected() const {
        std::vector<TEvoLayer*> layers;
        for (int32_t i = 0; i < fPage->fSelection->GetCount(); ++i)
            layers.push_back(fPage->fSelection->GetItem(i));
        return layers;
    }

    // Writes the corners exactly as given, without sorting them, so a line may run in any
    // direction. T needs a GetRect() that yields a TEvoBaseRect.
    template <class T>
    static Ref<T> Shaped(const Corners& c) {
        Ref<T> content = MakeRef<T>();
        TEvoBaseRect& r = *content->GetRect();
        r.x1 = c[0];
        r.y1 = c[1];
        r.x2 = c[2];
        r.y2 = c[3];
        return content;
    }

    static TEvoLayer* Append(TEvoLayerList& list, const std::string& name, TEvoContent* content) {
        return AppTest::CanvasScene::Append(list, name, content);
    }

    // The returned raw pointer stays valid through the layer that holds the content. Names must be
    // unique: a second layer of the same name would replace the first in fLayers while both stay
    // on the page.
    template <class T>
    T* Add(const std::string& name, const Corners& corners) {
        const Ref<T> content = Shaped<T>(corners);
        fLayers[name] = Append(*fPage->fLayers, name, content.Get());
        return content.Get();
    }

    // Selects as a click does and lets the views follow.
    void Select(std::initializer_list<TEvoLayer*> layers) {
        // The first layer replaces the old selection and the others join it. An empty list makes
        // no SelectObject call at all, so the earlier selection stays.
        bool add = false;
        for (TEvoLayer* layer : layers) {
            fForm->fEditor->SelectObject(layer, add);
            add = true;
        }
        // The tracker is brought in line with the selection here; tests read Tracker() straight
        // after this.
        fForm->UpdateViews(false);
    }

    // A move with no button held, as the pointer comes to rest.
    void Hover(QPoint at) const {
        // The event is delivered synchronously, so its effects on the hint and its timer can be
        // checked as soon as this returns.
        QMouseEvent move(QEvent::MouseMove, at, fForm->IvMain->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(fForm->IvMain, &move);
    }

    // toPoint() rounds to a whole control pixel. At 80 % half a pixel is 0.625 page pixels, so a
    // drag rarely covers exactly the page distance asked for, and tests compare with what the
    // tracker reported.
    QPoint Control(QPointF page) const { return fForm->IvMain->PageToControl(page).toPoint(); }

    // Where the running tracker's handle is, in page pixels; the body's centre for Move.
    QPointF HandleAt(TrackerHandle handle) const {
        const TrackerShape& shape = fForm->IvMain->Tracker();
        const QPointF centre = shape.Rect().center();
        if (handle == TrackerHandle::Move) return centre;
        // A turned text's handles turn with it about its centre.
        const QTransform turn = QTransform()
                                    .translate(centre.x(), centre.y())
                                    .rotate(shape.angle)
                                    .translate(-centre.x(), -centre.y());
        for (const auto& [each, at] : TrackerHandles(shape, fForm->IvMain->viewZoom()))
            if (each == handle) return turn.map(at);
        // This marks the test as failed without stopping it; the caller carries on with the page
        // origin.
        ADD_FAILURE() << "no such handle";
        return {};
    }

    // Drags the handle by a page distance, in two moves; Escape before the release when asked.
    void Drag(TrackerHandle handle, QPointF by, bool escape = false) {
        PageCanvas* const canvas = fForm->IvMain;
        // Read once, before the press, because the tracker moves during the drag. Each later
        // position is worked out from this point, so rounding does not add up over the moves.
        const QPointF from = HandleAt(handle);
        QTest::mousePress(canvas, Qt::LeftButton, {}, Control(from));
        QTest::mouseMove(canvas, Control(from + by / 2));
        QTest::mouseMove(canvas, Control(from + by));
        // The key arrives while the button is still down, and the release still follows, so a
        // cancelled drag also has to survive its own release.
        if (escape) QTest::keyClick(canvas, Qt::Key_Escape);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, Control(from + by));
    }

    // Raw pointers into what SetUp builds; the fixture does not own these objects, and they are
    // null before SetUp has run.
    TDVDPage* fPage = nullptr;
    // Holds just the layers made by Add; at() throws for other names, such as that of the button.
    std::map<std::string, TEvoLayer*> fLayers;
    TEvoRect* fRect = nullptr;
    TEvoLine* fLine = nullptr;
    TEvoEllipse* fEllipse = nullptr;
    TEvoSector* fPie = nullptr;
    TEvoSector* fSector = nullptr;
    TEvoText* fText = nullptr;
    TEvoText* fButtonText = nullptr;
    TEvoLayer* fButtonLayer = nullptr;
};

TEST_F(MainWindowCanvasPage, ADragStoresWholePixelsInOneStepThatUndoTakesBack) {
    // The signals differ in their arguments, so the rows hold them as SIGNAL() strings, which one
    // loop can hand to QSignalSpy.
    const struct {
        const char* layer;
        const char* signal;
        TrackerHandle handle;
        QPointF by;
    } rows[] = {
        {"Rect",
         SIGNAL(TrackRectangle(int, double, double, double, double)),
         TrackerHandle::Move,
         {-110.4, -105.2}},
        {"Line", SIGNAL(TrackLine(int, double, double, double, double)), TrackerHandle::LineEnd, {13.3, 7.9}},
        // The ellipse that keeps its aspect commits through the fixed-aspect tracker.
        {"Ellipse",
         SIGNAL(TrackRectangleFixedAspect(int, double, double, double, double)),
         TrackerHandle::BottomRight,
         {41.1, 0}},
        {"Pie",
         SIGNAL(TrackPie(int, double, double, double, double, double, double)),
         TrackerHandle::EndAngle,
         {-20.5, 31.7}},
        {"Sector",
         SIGNAL(TrackSector(int, double, double, double, double, double, double, double)),
         TrackerHandle::Ratio,
         {5.3, 3.1}},
        {"Text",
         SIGNAL(TrackTextRotatable(int, double, double, double, double, double, QString)),
         TrackerHandle::Rotation,
         {40.2, 20.6}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.layer);
        TEvoLayer* const layer = fLayers.at(row.layer);
        TEvoContent* const content = layer->fContent.Get();
        Select({layer});
        const std::vector<double> before = StateOf(content);
        const int32_t steps = History->GetUndoCount();
        // Created after the selection, so it records this drag alone. Argument 0 is the phase and
        // 1 to 4 are the corners, hence the i + 1 below.
        QSignalSpy raised(fForm->IvMain, row.signal);
        Drag(row.handle, row.by);
        ASSERT_FALSE(raised.isEmpty());
        const QList<QVariant> end = raised.last();
        ASSERT_EQ(end.at(0).toInt(), PageCanvas::kTrackEnd);
        const Corners after = CornersOf(content);
        // The first row drags the rectangle past the page's origin to tell cutting from rounding
        // down: about -10.4 must be stored as -10, where floor would give -11.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(after[i], std::trunc(end.at(i + 1).toDouble())) << "corner " << i;
        // Guards against a drag that did nothing. The full state is compared because turning a
        // handle may change an angle and no corner.
        EXPECT_NE(StateOf(content), before);
        EXPECT_EQ(History->GetUndoCount(), steps + 1);
        // Undoing also puts the content back for good, and the comparison is exact, angles and
        // ratio included.
        ASSERT_TRUE(History->Undo());
        EXPECT_EQ(StateOf(content), before);
    }
}

// Unlike corners, these values keep their fractions: a ratio of 0.25 cut to a whole number would
// become 0. Each is compared with the tracker as it stands after the release.
TEST_F(MainWindowCanvasPage, AnglesAndTheRatioAreStoredAsReported) {
    Select({fLayers.at("Sector")});
    Drag(TrackerHandle::Ratio, {5.3, 3.1});
    EXPECT_NE(fSector->ratio, 0.25);
    EXPECT_DOUBLE_EQ(fSector->ratio, fForm->IvMain->Tracker().ratio)
        << "the tracker restarted on the new ratio";

    Select({fLayers.at("Pie")});
    Drag(TrackerHandle::StartAngle, {0, 25});
    // TrackPie carries one number fewer than TrackSector, the ratio, so storing its result must
    // leave the ratio alone; otherwise the pie would turn into a sector.
    EXPECT_EQ(fPie->ratio, -1) << "a pie keeps its negative ratio";
    EXPECT_DOUBLE_EQ(fPie->start_angle, fForm->IvMain->Tracker().startAngle);

    Select({fLayers.at("Text")});
    Drag(TrackerHandle::Rotation, {40, 20});
    EXPECT_NE(fText->angle, 15);
    EXPECT_DOUBLE_EQ(fText->angle, fForm->IvMain->Tracker().angle);
}

TEST_F(MainWindowCanvasPage, PositionsAreCutTowardsZero) {
    Select({fLayers.at("Rect")});
    // Raising the signal directly avoids the rounding of mouse positions and gives exact
    // fractions. Here -3.7 must become -3, not -4, and 50.9 must become 50, not 51.
    emit fForm->IvMain->TrackRectangle(PageCanvas::kTrackEnd, 10.7, -3.7, 90.2, 50.9);
    EXPECT_EQ(CornersOf(fRect), (Corners{10, -3, 90, 50}));
}

TEST_F(MainWindowCanvasPage, ThreeLayersMoveInOneStepThatOneUndoTakesBack) {
    TEvoContent* const moved[] = {fRect, fEllipse, fPie};
    Select({fLayers.at("Rect"), fLayers.at("Ellipse"), fLayers.at("Pie")});
    // Several selected layers share one tracker that moves them without resizing.
    ASSERT_EQ(fForm->IvMain->Tracker().kind, TrackerKind::FixedSizeRectangle);
    Corners before[3];
    for (int i = 0; i < 3; ++i) before[i] = CornersOf(moved[i]);
    const int32_t steps = History->GetUndoCount();
    QSignalSpy raised(fForm->IvMain, &PageCanvas::TrackRectangleFixedSize);
    Drag(TrackerHandle::Move, {30.4, -20.6});
    // The distance is taken between the first and the last report, so there must be at least two.
    ASSERT_GE(raised.size(), 2);
    // Both positions are cut before subtracting, which can differ from cutting the distance: from
    // 50.6 to 81.0 gives 81 - 50 = 31, while the distance 30.4 would be cut to 30.
    const float dx = std::trunc(raised.last().at(1).toFloat()) - std::trunc(raised.first().at(1).toFloat());
    const float dy = std::trunc(raised.last().at(2).toFloat()) - std::trunc(raised.first().at(2).toFloat());
    // With a zero distance the checks below would pass even if no layer had moved.
    ASSERT_NE(dx, 0);
    // Every layer must shift by the same whole distance. Left and top are enough here; the check
    // after the undo covers all four corners.
    for (int i = 0; i < 3; ++i) {
        const Corners now = CornersOf(moved[i]);
        EXPECT_EQ(now[0], before[i][0] + dx) << i;
        EXPECT_EQ(now[1], before[i][1] + dy) << i;
    }
    EXPECT_EQ(History->GetUndoCount(), steps + 1);
    ASSERT_TRUE(History->Undo());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CornersOf(moved[i]), before[i]) << i;
}

TEST_F(MainWindowCanvasPage, EscapeDuringADragMakesNoStep) {
    Select({fLayers.at("Rect")});
    const int32_t steps = History->GetUndoCount();
    // Escape comes after both moves, when the tracker is already 30 page pixels away, so the
    // corners show that neither the moves nor the release stored anything.
    Drag(TrackerHandle::Move, {30, 30}, true);
    EXPECT_EQ(CornersOf(fRect), (Corners{100, 100, 200, 160}));
    EXPECT_EQ(History->GetUndoCount(), steps);
}

TEST_F(MainWindowCanvasPage, TheTrackerFollowsTheSelection) {
    // The kind depends on more than the content's class: a text inside a button gets a tracker
    // without rotation, a text layer gets one with it, and the background gets none.
    const struct {
        std::initializer_list<TEvoLayer*> layers;
        TrackerKind kind;
    } rows[] = {
        {{fLayers.at("Rect")}, TrackerKind::Rectangle},
        {{fButtonLayer}, TrackerKind::Text},
        {{fLayers.at("Text")}, TrackerKind::RotatableText},
        {{fPage->fBackground.Get()}, TrackerKind::None},
    };
    for (const auto& row : rows) {
        Select(row.layers);
        EXPECT_EQ(fForm->IvMain->Tracker().kind, row.kind) << int(row.kind);
    }
    // A drag of the button's text moves the button's own content.
    Select({fButtonLayer});
    Drag(TrackerHandle::Move, {10, 10});
    // The stored corner is whole while the tracker may hold a fraction, so the tracker's side is
    // cut before comparing.
    EXPECT_EQ(CornersOf(fButtonText)[0], std::trunc(fForm->IvMain->Tracker().Rect().left()));
    // 100 is the text's starting left edge; without this check a drag that moved nothing could
    // pass.
    EXPECT_NE(CornersOf(fButtonText)[0], 100);
}

TEST_F(MainWindowCanvasPage, ClicksSelectByHitTest) {
    TEvoLayer* const rect = fLayers.at("Rect");
    TEvoLayer* const ellipse = fLayers.at("Ellipse");
    TEvoLayer* const pie = fLayers.at("Pie");
    TEvoLayer* const background = fPage->fBackground.Get();
    // The first two are the centres of the rectangle and the pie. The third is on the page but
    // clear of every shape, so it hits the background; the last is off the page and hits nothing.
    const QPointF onRect(150, 130), onPie(100, 350), onEmpty(690, 560), outside(-30, -30);
    const struct {
        const char* what;
        std::initializer_list<TEvoLayer*> before;
        Qt::MouseButton button;
        Qt::KeyboardModifiers keys;
        QPointF at;
        std::vector<TEvoLayer*> after;
    } rows[] = {
        {"a shape", {}, Qt::LeftButton, {}, onRect, {rect}},
        {"the empty page", {rect}, Qt::LeftButton, {}, onEmpty, {background}},
        // The editor keeps the selection when nothing is hit and nothing else is current.
        {"outside the page", {rect}, Qt::LeftButton, {}, outside, {rect}},
        {"Shift on a selected one", {rect, ellipse}, Qt::LeftButton, Qt::ShiftModifier, onRect, {ellipse}},
        {"Shift on an unselected one", {rect}, Qt::LeftButton, Qt::ShiftModifier, onPie, {rect, pie}},
        {"Shift on nothing", {rect}, Qt::LeftButton, Qt::ShiftModifier, outside, {rect}},
        {"Shift on the background", {rect}, Qt::LeftButton, Qt::ShiftModifier, onEmpty, {background}},
        {"Shift while the background is selected",
         {background},
         Qt::LeftButton,
         Qt::ShiftModifier,
         onRect,
         {rect}},
        {"the right button", {rect}, Qt::RightButton, {}, onPie, {pie}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The first row passes an empty list, so it starts from whatever selection the set-up
        // left; the others replace what the row before them selected.
        Select(row.before);
        // Requests pile up over the rows, so each row checks the growth: one for the right button,
        // none for the left.
        const size_t asked = ContextAsked().size();
        const QPoint at = Control(row.at);
        QTest::mouseClick(fForm->IvMain, row.button, row.keys, at);
        EXPECT_EQ(Selected(), row.after);
        // A finished click must leave neither a pending click nor a captured mouse behind, or the
        // next row would start in the wrong state.
        EXPECT_EQ(fForm->fPendingClick, 0);
        EXPECT_FALSE(fForm->fCanvasCaptured);
        ASSERT_EQ(ContextAsked().size(), asked + (row.button == Qt::RightButton ? 1 : 0));
        if (row.button != Qt::RightButton) continue;
        EXPECT_EQ(ContextAsked().back().first, fForm->IvMain);
        ExpectNear(ContextAsked().back().second, at);
    }
}

TEST_F(MainWindowCanvasPage, ATrackerDragDoesNotSelectAtTheRelease) {
    Select({fLayers.at("Rect"), fLayers.at("Ellipse")});
    PageCanvas* const canvas = fForm->IvMain;
    // This point is inside the rectangle, where a plain click would select the rectangle alone.
    // Both layers still being selected at the end shows that the release was not taken for a
    // click.
    const QPoint from = Control({150, 130});
    QTest::mousePress(canvas, Qt::LeftButton, {}, from);
    EXPECT_TRUE(fForm->fCanvasCaptured);
    // The offset is in control pixels: 20 by 10 is 25 by 12.5 page pixels at 80 %.
    QTest::mouseMove(canvas, from + QPoint(20, 10));
    EXPECT_FALSE(fForm->TmHintShower->isActive()) << "no hint while the mouse is held";
    QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + QPoint(20, 10));
    EXPECT_FALSE(fForm->fCanvasCaptured);
    EXPECT_EQ(Selected(), (std::vector<TEvoLayer*>{fLayers.at("Rect"), fLayers.at("Ellipse")}));
}

TEST_F(MainWindowCanvasPage, RestingOverAButtonShowsItsHint) {
    EXPECT_EQ(fForm->TmHintShower->interval(), 700);
    EXPECT_TRUE(fForm->TmHintShower->isSingleShot());
    const struct {
        const char* what;
        QPointF at;
        bool shown;
    } rows[] = {
        {"the text button", {180, 470}, true},
        {"a text layer", {575, 80}, false},
        {"a shape", {150, 130}, false},
        {"the background", {690, 560}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const QPoint at = Control(row.at);
        Hover(at);
        // Every resting move arms the timer, whatever lies below; whether a hint appears is
        // decided when the timer fires.
        ASSERT_TRUE(fForm->TmHintShower->isActive());
        // Called directly so that the test need not wait out the 700 ms.
        fForm->TmHintShowerTimer();
        EXPECT_EQ(fForm->HtInfo->isVisible(), row.shown);
        if (!row.shown) continue;
        EXPECT_EQ(fForm->GetLayerHint(fButtonLayer, false), "Name: Play\r\nSelected: No");
        // The hint text separates its lines with \r\n, while the label must show plain \n.
        EXPECT_EQ(fForm->LblHtInfo->text(), QString("Name: Play\nSelected: No"));
        // The hint sits 5 pixels right of the pointer and 45 above it, in screen coordinates.
        ExpectNear(fForm->HtInfo->pos(), fForm->IvMain->mapToGlobal(at) + QPoint(5, -45));
        // The next two moves are skipped; the third hides the hint and arms it again.
        Hover(at + QPoint(1, 0));
        Hover(at + QPoint(2, 0));
        EXPECT_TRUE(fForm->HtInfo->isVisible());
        EXPECT_FALSE(fForm->TmHintShower->isActive());
        // This also clears the hint for the rows that follow, which expect it to stay hidden.
        Hover(at + QPoint(3, 0));
        EXPECT_FALSE(fForm->HtInfo->isVisible());
        EXPECT_TRUE(fForm->TmHintShower->isActive());
    }
    Select({fButtonLayer});
    EXPECT_EQ(fForm->GetLayerHint(fButtonLayer, false), "Name: Play\r\nSelected: Yes");
}

TEST_F(MainWindowCanvasPage, OverlaySwitchesFlipTheirSettings) {
    TDVDEditorSettings& settings = *fForm->fEditor->fSettings;
    const struct {
        const char* item;
        const char* button;
        // A pointer to member lets one loop read a different switch of the same settings object in
        // each row.
        bool TDVDEditorSettings::*setting;
    } rows[] = {
        {"MiShowButtonLinks", "BtnShowLinks", &TDVDEditorSettings::fShowLinks},
        {"MiShowCRTScreen", "BtnShowCRTCrop", &TDVDEditorSettings::fShowCRTCrop},
        {"MiShowLCD43Screen", "BtnShowLCD43Crop", &TDVDEditorSettings::fShowLCD43Crop},
        {"MiShowLCD169Screen", "BtnShowLCD169Crop", &TDVDEditorSettings::fShowLCD169Crop},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.item);
        // Both are looked up by object name, so renaming either one in the form ends the test at
        // the assertions below.
        auto* const item = fForm->findChild<QAction*>(row.item);
        auto* const button = fForm->findChild<QToolButton*>(row.button);
        ASSERT_NE(item, nullptr);
        ASSERT_NE(button, nullptr);
        // The checks are relative to this value, so the test does not depend on the defaults.
        const bool before = settings.*row.setting;
        item->trigger();
        EXPECT_EQ(settings.*row.setting, !before);
        EXPECT_EQ(item->isChecked(), !before);
        EXPECT_EQ(button->isChecked(), !before);
        // A QToolButton by itself reacts to the left button alone, so the right one needs handling
        // of its own. This second flip also returns the setting to its starting value.
        QTest::mouseClick(button, Qt::RightButton);
        EXPECT_EQ(settings.*row.setting, before) << "any button flips it";
        EXPECT_EQ(button->isChecked(), before);
        EXPECT_EQ(item->isChecked(), before);
    }
}

TEST_F(MainWindowCanvasPage, TheCanvasDrawsSafeAreasAndLinksButNotWhileATextIsEdited) {
    TDVDEditorSettings& settings = *fForm->fEditor->fSettings;
    settings.fShowLinks = false;
    settings.fShowLCD43Crop = false;
    // Selected before the first grab, so whatever the selection draws is in every image and the
    // differences come from the switches.
    Select({fButtonLayer});
    // Set after the selection has updated the views, so that the grabs start from a plain white
    // page.
    fForm->IvMain->SetImage(WhitePage());
    const QImage bare = fForm->IvMain->grab().toImage();
    // Grabbing lays the window out, which may resize the canvas; left of the
    // CRT frame, in view.
    const QPoint corner = Control({50, 288});
    settings.fShowCRTCrop = true;
    const QImage shaded = fForm->IvMain->grab().toImage();
    // qGray is 255 for white and falls as a pixel darkens, so a lower value means shading was
    // drawn there.
    EXPECT_LT(qGray(shaded.pixel(corner)), qGray(bare.pixel(corner))) << "outside the frame is shaded";
    // Switched off again before the links are tested; left on, the shading alone would make the
    // next image differ from the bare one.
    settings.fShowCRTCrop = false;

    settings.fShowLinks = true;
    EXPECT_NE(fForm->IvMain->grab().toImage(), bare) << "the button's link handles";
    // The links setting stays on, so an image equal to the bare one shows that editing a text
    // hides the links by itself.
    fForm->fInPlaceTextEdit = true;
    EXPECT_EQ(fForm->IvMain->grab().toImage(), bare);
    fForm->fInPlaceTextEdit = false;
}

}  // namespace
