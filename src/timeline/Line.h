// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "timeline/AudioSelection.h"
#include "timeline/BaseLine.h"
#include "timeline/LineTypes.h"
#include "timeline/Selection.h"

class QWidget;
class TORBAudioSelection2;
class TORBImageSelection2;
class TORBLine2;
class TORBLineGroup2;

// Where two selections of a line overlap; the caller owns it.
struct TORBSelectionIntersection {
    TORBSelection2* First = nullptr;
    TORBSelection2* Second = nullptr;
    int64_t Start = 0;
    int64_t End = 0;
};

using TORBSelectionIntersections = std::vector<std::unique_ptr<TORBSelectionIntersection>>;

using TORBTLHeadWidthEvent = std::function<void(int32_t width)>;
using TORBTLSelectionEvent = std::function<void(TORBSelection2* selection)>;

// One track of the timeline: a header column with its own colours and
// optional controls, and a track holding an ordered list of selections
// (clips). The line routes the mouse to its selections, drags their edges,
// applies its placement rule (Superposition) when they move, hands the
// timeline's settings down to them, and reads and writes itself as the
// "Line" element. The container creates it and sets its parent, settings
// and hooks. Not a QObject; GUI thread only.
class TORBLine2 : public TORBBaseLine2, public TORBSelectionLine {
public:
    // Hit codes of HitTest and FullHitTest.
    static constexpr int kHitHeader = 2;
    static constexpr int kHitNone = 1000;
    static constexpr int kHitBody = 1001;
    static constexpr int kHitStartEdge = 1002;
    static constexpr int kHitEndEdge = 1003;
    static constexpr int kHitInner = 1004;
    // MouseAction values.
    static constexpr int kActionMove = 2;
    static constexpr int kActionStartEdge = 3;
    static constexpr int kActionEndEdge = 4;
    static constexpr int kActionSelection = 5;
    static constexpr int kActionRightButton = 6;
    // The cursor over a selection's edge, registered by the container.
    static constexpr int32_t kCursorEdge = 11;
    // The bits of ColorMask for the header colours.
    static constexpr uint32_t kHeaderColorBit = 0x80;
    static constexpr uint32_t kEndHeaderColorBit = 0x100;
    static constexpr uint32_t kDisabledHeadColorBit = 0x200;
    static constexpr uint32_t kEndDisabledHeadColorBit = 0x400;
    static constexpr uint32_t kSelectedHeadColorBit = 0x800;
    static constexpr uint32_t kEndSelectedHeadColorBit = 0x1000;

    TORBLine2();
    ~TORBLine2() override;

    // TORBSelectionLine.
    int32_t TopParagraph() const override { return fTopParagraph; }
    int32_t BottomParagraph() const override { return fBottomParagraph; }
    int32_t LineHeaderWidth() const override { return HeadWidth; }
    int32_t ContainerTop() const override { return TORBBaseLine2::ContainerTop(); }

    // Selections, in index order.
    // Null outside 0 … count-1.
    TORBSelection2* GetSelection(int index) const;
    int GetSelectionCount() const { return static_cast<int>(fSelections.size()); }
    // -1 without a selected selection.
    int GetSelectSelectionIndex() const;
    TORBSelection2* SelectedSelection() const { return fSelectedSelection; }
    void SetSelectedSelection(TORBSelection2* selection);
    TORBSelection2* AddSimpleSelection();
    TORBAudioSelection2* AddAudioSelection();
    TORBImageSelection2* AddImageSelection();
    TORBSelection2* InsertSimpleSelection(int index);
    // Made in the line's audio format, chamfer and audio types.
    TORBAudioSelection2* InsertAudioSelection(int index);
    TORBImageSelection2* InsertImageSelection(int index);
    // The kind follows the root element of xml; "" gives a plain selection.
    // Null, and nothing inserted, for a text that is not XML.
    TORBSelection2* InsertSelection(int index, const std::string& xml);
    // Takes selection (null inserts nothing) at index, clamped to 0 … count.
    TORBSelection2* InsertSelection(int index, std::unique_ptr<TORBSelection2> selection);
    void DeleteSelection(int index);
    // Without destroy the selection is detached and handed back, for the
    // caller to move to another line; null otherwise.
    std::unique_ptr<TORBSelection2> DeleteSelection(int index, bool destroy);
    void ClearSelections();
    // Sorts by start when ReindexSelection is set; renumbers in any case.
    void IndexSelectionList();
    void SetSelectionProperty(TORBSelection2* selection);
    void SetSelectionEvent(TORBSelection2* selection);
    void SetEvents();
    // The selections' change hook.
    void SelectionChange(QObject* sender, TORBTLSelChanging kind, TORBLine2* line, TORBSelection2* selection,
                         int64_t start, int64_t end, int64_t fadeIn, int64_t fadeOut);
    // The selections' redraw hook.
    void DrawSelection(TORBDrawItem2* item);
    void SetVisibleSelection(bool visible);

    // Placement of the selections on the track.
    bool IsContinualSelection();
    int GetInsertSelectionIndex(int32_t x, TORBSelection2* selection);
    void SeparateContinualSelection(int insertIndex, TORBSelection2* selection, int32_t left, int32_t right);
    bool CorrectSuperPos(int32_t& a, int32_t& b, int16_t mode, bool flag, bool withHeader,
                         TORBSelection2* selection);
    bool MoveSelection(int32_t left, int32_t right, bool testOnly, bool toRight, TORBSelection2* selection,
                       int32_t low, int32_t high);
    void MoveSelection(int currentIndex, int newIndex);
    std::unique_ptr<TORBSelectionIntersection> GetIntersectionSelection(TORBSelection2* a, TORBSelection2* b);
    void GetIntersectionSelection(TORBSelectionIntersections& list);
    void GetIntersectionSelection(TORBSelection2* selection, TORBSelectionIntersections& list);
    // A selection of this line replaced by one of that kind, appended, that
    // carries its selection part; the selection itself when it has that kind
    // already; null for null and for a selection of another line.
    TORBSelection2* ToSimpleSelection(TORBSelection2* selection);
    TORBAudioSelection2* ToAudioSelection(TORBSelection2* selection);
    TORBImageSelection2* ToImageSelection(TORBSelection2* selection);

    // Header controls: children of the line's parent, laid out against
    // LastDrawRect, and destroyed with the line.
    int AddControl(QWidget* control);
    void DeleteControl(int index, bool destroy);
    void ClearControls(bool destroy);
    // Null outside the range.
    QWidget* GetControl(int index) const;
    int GetControlCount() const { return static_cast<int>(fControls.size()); }
    bool SetControlPos(int index, int32_t x, int32_t y, int32_t width, int32_t height);
    // Answers whether the control ends up hidden.
    bool SetControlPos(QWidget* control, int32_t x, int32_t y, int32_t width, int32_t height, bool notify,
                       const Platform::RECT& reference);
    void SetVisibleControl(bool visible);
    void ChangeHeadWidth(int32_t width);

    // Layout.
    void SetHeightParagraph();
    void SetFixedHeight(int32_t height);
    int32_t FixedHeight() const { return fFixedHeight; }
    void SetViewRect(const Platform::RECT& rect);
    void LineToGroup(int groupIndex);
    int GetIndexInGroup() const;
    bool IsLineVisible() const;
    int FullHitTest(Platform::POINT point, int& index);

    // Settings handed down to the selections.
    void SetTransparent(float transparency);
    void SetChamfer(int32_t chamfer);
    void SetAudioMask(int32_t mask);
    void SetAudioChannelCount(int32_t count);
    void SetTypeDrawAudio(TORBTLDrawAudioType type);
    void SetTypeOpenAudio(TORBTLOpenAudioType type);
    void SetAudioRate(int32_t rate);
    void SetAudioSampleSize(int32_t size);
    void SetAudioChannel(int32_t channel);
    float TransparentCrossSelection() const { return fTransparentCrossSelection; }
    int32_t AudioRate() const { return fAudioRate; }
    int32_t AudioSampleSize() const { return fAudioSampleSize; }
    int32_t AudioMask() const { return fAudioMask; }
    int32_t AudioChannelCount() const { return fAudioChannelCount; }
    int32_t Chamfer() const { return fChamfer; }
    TORBTLOpenAudioType TypeOpenAudio() const { return fTypeOpenAudio; }
    TORBTLDrawAudioType TypeDrawAudio() const { return fTypeDrawAudio; }

    // Header colours: the skin's face colour while the parent has a
    // non-empty skin, else the field.
    Platform::TColor GetHeaderColor() const;
    Platform::TColor GetEndHeaderColor() const;
    Platform::TColor GetDisabledHeadColor() const;
    Platform::TColor GetEndDisabledHeadColor() const;
    Platform::TColor GetSelectedHeadColor() const;
    Platform::TColor GetEndSelectedHeadColor() const;
    void SetHeaderColor(Platform::TColor color);
    void SetEndHeaderColor(Platform::TColor color);
    void SetDisabledHeadColor(Platform::TColor color);
    void SetEndDisabledHeadColor(Platform::TColor color);
    void SetSelectedHeadColor(Platform::TColor color);
    void SetEndSelectedHeadColor(Platform::TColor color);
    // The six header colours of a colour set at once, as the container hands
    // them out: no ColorMask bit, no redraw.
    void AssignHeadColors(const TORBLineColor2& colors);

    // Audio: what the line's audio selections read for the range, or a
    // silent buffer in their format when none answers. The buffer stays null
    // when end < start or the size passes the 32-bit range.
    void ReadAudio(int64_t start, int64_t end, std::unique_ptr<Platform::SafeArray>& buffer, int channel);
    void ReadAudioDouble(int64_t start, int64_t end, std::unique_ptr<Platform::SafeArray>& buffer,
                         int channel);

    // Item operations.
    void GetSkinData() override;
    void DrawSkinImageRect(QImage* image, const Platform::RECT& rect) override;
    // False when the record has no usable track picture; the caller then
    // draws without the skin.
    bool DrawSkinned(QImage* image, const Platform::RECT& rect);
    Platform::TColor GetBackColor() const override;
    Platform::TColor GetEndBackColor() const override;
    Platform::TColor GetSelectedColor() const override;
    Platform::TColor GetEndSelectedColor() const override;
    void SetSelected(bool selected) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetBorderColor(Platform::TColor color) override;
    void SetDisabledBorderColor(Platform::TColor color) override;
    void SetSelectedBorderColor(Platform::TColor color) override;
    void SetFont(const TimelineFont* font) override;
    void SetShowHint(bool showHint) override;
    void SetGradient(bool gradient) override;
    void SetStyle(TNCTBorderStyle style) override;
    bool IsVisible() const override;
    int HitTest(Platform::POINT point, TORBDrawItem2* item) override;
    void Zoom() override;
    void SetDrawRect(const Platform::RECT& rect, bool flag) override;
    // Points in the container's client coordinates. MouseDown and MouseMove
    // answer the index of the selection they work on, or -1.
    int MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) override;
    int MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) override;
    int MouseMove(Qt::KeyboardModifiers modifiers, int x, int y,
                  const TORBTLTryChangeCursorEvent& tryChangeCursor) override;
    bool DblClick(Platform::POINT point) override;
    // The "Line" element; flags is the depth: 0 leaves the selections out.
    void GetXMLString(Dom::Node node, int flags, bool full) const override;
    void SetXMLString(const Dom::Node& node, int flags) override;
    void DrawItem(QImage* image) override;
    void DrawInternalArea(QImage* image, const Platform::RECT& rect) override;
    void Draw(QImage* image, int mode) override;
    void SetHeight(int32_t height) override;
    void SetParagraph(int32_t paragraph) override;
    void ExpandCollapse(bool expanded) override;
    void BeginUpdate() override;
    void EndUpdate() override;

    // Set by the container.
    TORBTLSuperposition Superposition = spNone;
    TORBTLLineHeadType HeadStyle = lhtNone;
    bool ReindexSelection = false;
    // The group the line belongs to; kept by the container.
    TORBLineGroup2* Group = nullptr;
    // The timeline's working folder, handed to audio selections.
    const std::string* WorkingDir = nullptr;
    // Last answer of IsContinualSelection.
    bool Continual = true;
    int32_t MouseSelectionIndex = -1;

    TORBTLChannelSplitEvent OnChannelSplit;
    TORBTLSenderEvent OnAudioParsingEnd;
    TORBTLSenderEvent OnAudioParsingBegin;
    TORBTLProgressEvent OnAudioParsingStep;
    TORBTLSelectionChangeEvent OnLineSelectionChange;
    TORBTLSelectionChangingEvent OnLineSelectionChangeing;
    TORBTLHeadWidthEvent OnHeadWidthChange;
    TORBTLNeedInterfaceEvent OnNeedInterface;
    TORBTLSelectionEvent OnSelectionRemoved;

private:
    struct HeadColorField {
        const char* name;
        Platform::TColor TORBLine2::*field;
        void (TORBLine2::*set)(Platform::TColor);
        uint32_t bit;
    };
    // The header colours in the order the XML writes them.
    static std::span<const HeadColorField> HeadColorFields();

    Platform::RECT CreateNewSelectionRect() const;
    // Lays every selection between the paragraphs, keeping its edges.
    void RelaySelections();
    void StoreHeadColor(Platform::TColor& field, Platform::TColor color, uint32_t bit);
    bool HeadColorInUse(uint32_t bit) const;
    // MouseMove with no operation running: cursors over the zones.
    int Hover(Qt::KeyboardModifiers modifiers, int x, int y,
              const TORBTLTryChangeCursorEvent& tryChangeCursor);
    void DragEdge(TORBSelection2* selection, int32_t x);
    // A silent buffer of frames sample frames of frameBytes bytes each.
    void SilentBuffer(int64_t frames, int64_t frameBytes, std::unique_ptr<Platform::SafeArray>& buffer) const;
    // The header and the track with their frames, as drawn without a skin.
    void DrawPlainHeader(QImage* image);
    void DrawPlainTrack(QImage* image);

    bool fPendingLayout = false;
    bool fPendingFixedHeight = false;
    bool fPendingControlVisibility = false;
    bool fShownAtBeginUpdate = false;
    float fTransparentCrossSelection = 0.5f;
    int32_t fAudioRate = 44100;
    int32_t fAudioSampleSize = 16;
    int32_t fChamfer = 0;
    int32_t fFixedHeight = 0;
    int32_t fTopParagraph = 3;
    int32_t fBottomParagraph = 2;
    int32_t fAudioMask = 0;
    int32_t fAudioChannelCount = 2;
    TORBTLOpenAudioType fTypeOpenAudio = oatAllChannelPerLine;
    TORBTLDrawAudioType fTypeDrawAudio = datAllChannels;
    Platform::TColor fDisabledHeadColor;
    Platform::TColor fSelectedHeadColor;
    Platform::TColor fEndHeaderColor;
    Platform::TColor fEndDisabledHeadColor;
    Platform::TColor fEndSelectedHeadColor;
    Platform::TColor fHeaderColor;
    std::vector<QPointer<QWidget>> fControls;
    std::vector<std::unique_ptr<TORBSelection2>> fSelections;
    TORBSelection2* fSelectedSelection = nullptr;
};
