// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "skinned/ControlStyles.h"
#include "timeline/DrawItem.h"
#include "timeline/Envelope.h"

class TORBSelection2;
class TORBAudioSelection2;
class TORBLine2;

// What a selection needs of its line beyond the item base: the line's
// paragraphs, its header width and where its container sits in the timeline.
// The line implements it; a selection whose OwnerItem does not, works as if
// it had no line there.
class TORBSelectionLine {
public:
    virtual int32_t TopParagraph() const = 0;
    virtual int32_t BottomParagraph() const = 0;
    virtual int32_t LineHeaderWidth() const = 0;
    virtual int32_t ContainerTop() const = 0;

protected:
    ~TORBSelectionLine() = default;
};

// After a change of a selection's range or fades. line is the line that
// holds the selection, or null.
using TORBTLSelectionChangeEvent =
    std::function<void(QObject* sender, TORBTLSelChanging kind, TORBLine2* line, TORBSelection2* selection,
                       int64_t start, int64_t end, int64_t fadeIn, int64_t fadeOut)>;
// Before such a change; the handler may correct the four values.
using TORBTLSelectionChangingEvent =
    std::function<void(QObject* sender, TORBTLSelChanging kind, TORBLine2* line, TORBSelection2* selection,
                       int64_t& start, int64_t& end, int64_t& fadeIn, int64_t& fadeOut)>;

// A clip on one timeline line: a range of positions drawn as a box on the
// line's track, with fades, a caption and the envelopes laid over it. The
// line owns it, sets its rectangle (in track coordinates), shared settings
// and hooks, and routes the mouse to it. Positions become pixels through
// OnGetParentParametr. Not a QObject; GUI thread only.
class TORBSelection2 : public TORBDrawItem2 {
public:
    // HitTest's zones.
    static constexpr int kHitNone = 1000;
    static constexpr int kHitBody = 2000;
    static constexpr int kHitFadeIn = 2001;
    static constexpr int kHitFadeOut = 2002;
    // How far right of the fade-in line (left of the fade-out line) its handle reaches.
    static constexpr int kFadeHandleWidth = 5;
    // MouseAction values: the hit zone minus kHitBody, or one of the last three.
    static constexpr int kActionFadeIn = 1;
    static constexpr int kActionFadeOut = 2;
    static constexpr int kActionPoint = 3;
    static constexpr int kActionCurve = 4;
    static constexpr int kActionRightButton = 5;
    static constexpr int kActionExtern = -1;
    // The screen cursors the line container registers for the handles.
    static constexpr int32_t kCursorFadeIn = 19;
    static constexpr int32_t kCursorFadeOut = 20;
    static constexpr int32_t kCursorEnvelopePoint = 17;
    // Bits of SendSelectionChanging's answer.
    static constexpr int kFadeInSet = 1;
    static constexpr int kFadeOutSet = 2;
    static constexpr int kRangeCorrected = 4;

    TORBSelection2();
    ~TORBSelection2() override;

    // Range.
    int64_t StartPos() const { return fStartPos; }
    int64_t EndPos() const { return fEndPos; }
    void SetPos(int64_t start, int64_t end);
    void SetStartPos(int64_t start);
    void SetEndPos(int64_t end);
    void Move(int64_t start);
    // Every change of the range goes through here, announced to
    // OnItemSelectionChangeing while a mouse or external change runs.
    virtual void SetViewRect(int64_t start, int64_t end, bool updatePixels);
    // Raises OnItemSelectionChangeing with copies and applies what the
    // handler changed; answers kFadeInSet, kFadeOutSet, kRangeCorrected bits.
    // priority 1 lets a changed fade-in win with SynchroFade, 2 a fade-out.
    int SendSelectionChanging(TORBTLSelChanging kind, int64_t& start, int64_t& end, int64_t& fadeIn,
                              int64_t& fadeOut, int priority);
    // Derives DrawRect again from the positions, after a drag that moved it
    // by pixels.
    void SnapDrawRectToPositions();
    virtual void BeginExternChange(bool fromRight);
    virtual void EndExternChange();
    TORBTLSelChanging PendingChange() const { return fPendingChange; }

    // Fades. A length that is negative or does not fit is refused; the
    // pixel setters, used while dragging, clamp instead.
    int64_t GetFadeIn() const { return fFadeInLen; }
    int64_t GetFadeOut() const { return fFadeOutLen; }
    void SetFadeIn(int64_t length);
    void SetFadeOut(int64_t length);
    void SetFadeInFromScr(int64_t pixels);
    void SetFadeOutFromScr(int64_t pixels);
    int32_t FadeInPixels() const { return fFadeInPixels; }
    int32_t FadeOutPixels() const { return fFadeOutPixels; }
    bool FadeEnabled() const { return fFadeEnabled; }
    void SerFadeEnabled(bool enabled);
    bool SynchroFade() const { return fSynchroFade; }
    void SetSynchroFade(bool synchro) { fSynchroFade = synchro; }

    // Geometry; DrawRect is in the line's track coordinates.
    int32_t HeaderWidth() const { return fHeaderWidth; }
    // Keeps the low 32 bits.
    void SetHeaderWidth(int64_t width);
    int32_t GetWidth() const { return DrawRect().right - DrawRect().left; }
    void SetDrawRect(const Platform::RECT& rect, bool fromPixels) override;
    virtual void SetEnvelopeRect(int edge);
    bool IsVisible() const override;
    Platform::RECT GetItemRect(bool whole) override;
    Platform::RECT GetRectForPaint() override;
    void SetToolRect() override;
    void Zoom() override;

    // Envelopes, owned, in drawing and hit-testing order.
    int GetEnvelopeCount() const { return static_cast<int>(fEnvelopes.size()); }
    // Null outside 0 … count-1.
    TORBEnvelope2* GetEnvelope(int index) const;
    TORBEnvelope2* AddEnvelope(TORBTLEnvelopeType type, float startValue, float endValue);
    void DeleteEnvelope(int index);
    void ClearEnvelope();
    int ActiveEnvelopeIndex() const { return fActiveEnvelopeIndex; }
    TORBEnvelope2* ActiveEnvelope() const { return fActiveEnvelope; }
    void SetActiveEnvelopeIndex(int index);
    int HitEnvelopeIndex() const { return fHitEnvelopeIndex; }
    // x and y relative to DrawRect's top-left; null and -1/-1 off every envelope.
    TORBEnvelope2* GetEnvelopeByCoordinate(int x, int y, int& first, int& second);
    void DrawEnvelope(TORBEnvelope2* envelope);
    virtual void SetEvent(TORBEnvelope2* envelope);
    virtual void SetEvents();

    // States.
    void SetSelected(bool selected) override;
    void SetEnabled(bool enabled) override;
    TimelineFont* GetFont() override;
    void SetFont(const TimelineFont* font) override;
    // Null until GetFont or SetFont made one.
    const TimelineFont* OwnFont() const { return fOwnFont.get(); }

    // Mouse, in the line's track coordinates. MouseAction holds the
    // operation started by MouseDown, which also answers it; the others
    // answer 0.
    int HitTest(Platform::POINT point, TORBDrawItem2* item) override;
    int MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) override;
    int MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) override;
    int MouseMove(Qt::KeyboardModifiers modifiers, int x, int y,
                  const TORBTLTryChangeCursorEvent& tryChangeCursor) override;
    bool DblClick(Platform::POINT point) override;

    // Drawing.
    void GetSkinData() override;
    void DrawSkinImageRect(QImage* image, const Platform::RECT& rect) override;
    // False when there is no usable skin part; the caller then fills.
    bool DrawSkinned(QImage* image, const Platform::RECT& rect);
    void DrawItem(QImage* image) override;
    void DrawInternalArea(QImage* image, const Platform::RECT& rect) override;
    void DrawTransparent(QImage* image, int mode) override;

    // XML: the "SimpleSelection" element and its "Envelope" children.
    // SetXMLString takes the height as its flags.
    void GetXMLString(Dom::Node node, int flags, bool full) const override;
    void SetXMLString(const Dom::Node& node, int height) override;
    void GetXMLByEnvelope(Dom::Node node, int index, bool full) const;
    void SetXMLByEnvelope(const Dom::Node& node);

    float Transparency = 0.5f;
    // Set by an audio selection while it draws its sections.
    int32_t FadeInLineInset = 0;
    int32_t FadeOutLineInset = 0;
    // What an edge-drag handler proposed, -1 for none; the line resets them.
    int64_t PendingStart = -1;
    int64_t PendingEnd = -1;
    // The application's own pointer; not owned, not stored, not copied.
    void* UserData = nullptr;

    TORBTLSelectionChangeEvent OnItemSelectionChange;
    TORBTLSelectionChangingEvent OnItemSelectionChangeing;

protected:
    TORBSelection2(TORBTLItemKind kind, std::string xmlName, std::string skinName = "ORBSelection");

    const TORBSelectionLine* Line() const;
    TORBLine2* OwningLine() const;
    const TimelineFont* CaptionFont();
    // The caption over the body in rect; a kind that places it itself
    // overrides this to draw nothing.
    virtual void DrawCaption(QPainter& painter, const Platform::RECT& rect);
    int64_t Ask(TORBTLIntParam code, int64_t value) const {
        return AskParent(OnGetParentParametr, code, value);
    }
    void ReportChange();
    // Lays the envelopes over DrawRect from top down (their points' radius
    // below it) and clips them at clipTop; edge as SetEnvelopeRect's.
    void PlaceEnvelopes(int edge, int32_t top, int32_t clipTop);

private:
    void SetFade(bool fadeIn, int64_t length);
    void DragFade(bool fadeIn, int64_t pixels);
    void ChangeCursor(int hit, const TORBTLTryChangeCursorEvent& tryChangeCursor);
    void SetParentCursor(int32_t number);

    bool fFadeEnabled = true;
    bool fSynchroFade = false;
    bool fFadeLock = false;
    int32_t fFadeInPixels = 0;
    int32_t fFadeOutPixels = 0;
    int32_t fHeaderWidth = 0;
    TORBTLSelChanging fPendingChange = scBeginChange;
    int64_t fFadeInLen = 0;
    int64_t fFadeOutLen = 0;
    int64_t fStartPos = 0;
    int64_t fEndPos = 0;
    int fActiveEnvelopeIndex = -1;
    int fHitEnvelopeIndex = -1;
    std::vector<std::unique_ptr<TORBEnvelope2>> fEnvelopes;
    TORBEnvelope2* fActiveEnvelope = nullptr;
    std::unique_ptr<TimelineFont> fOwnFont;
    // What lay under the clip before the first pass; kept between redraws
    // so that the next one needs no new buffer.
    QImage fCaptured;
    bool fCaptureReady = false;
};
