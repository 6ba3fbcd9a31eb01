// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <QPointer>
#include <Qt>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/Types.h"
#include "platform/Variant.h"
#include "platform/XmlDom.h"
#include "platform/skin/SkinCustomControl.h"
#include "skinned/ControlStyles.h"
#include "skinned/TooltipWnd.h"
#include "timeline/TimelineColors.h"
#include "timeline/TimelineEvents.h"
#include "timeline/TimelineFont.h"
#include "timeline/TimelineParams.h"

// What an item is; the container tells groups from lines by it, and a line
// picks a selection's colour set by it.
enum TORBTLItemKind : uint8_t {
    ikLine = 0,
    ikLineGroup = 1,
    ikSelection = 2,
    ikAudioSelection = 3,
    ikImageSelection = 4,
};

// The bits of ColorMask: which colours were set one by one, and so are
// written to XML.
namespace ItemColorBit {
constexpr uint32_t Border = 0x1;
constexpr uint32_t Back = 0x2;
constexpr uint32_t EndBack = 0x4;
constexpr uint32_t Disabled = 0x8;
constexpr uint32_t EndDisabled = 0x10;
constexpr uint32_t Selected = 0x20;
constexpr uint32_t EndSelected = 0x40;
constexpr uint32_t DisabledBorder = 0x2000;
constexpr uint32_t SelectedBorder = 0x4000;
}  // namespace ItemColorBit

// The root of everything the line container draws: rows, groups and
// selections. It keeps what every item has (rectangle, states, colours that a
// skin overrides, caption and hint, user parameters, hooks to its owner),
// the one drawing order all of them follow, and the common part of their XML.
// The owner (the container, or a line for its selections) creates it, sets
// its parent, colours and hooks, and draws it into its back buffer. Not a
// QObject; GUI thread only.
class TORBDrawItem2 {
public:
    TORBDrawItem2(TORBTLItemKind kind, std::string xmlName, std::string skinName);
    virtual ~TORBDrawItem2();
    TORBDrawItem2(const TORBDrawItem2&) = delete;
    TORBDrawItem2& operator=(const TORBDrawItem2&) = delete;

    // Skin. Finds the record named SkinName in the parent's skin and takes
    // its pictures; SkinIndex -1 without one. Draw calls it before each body.
    virtual void GetSkinData();
    virtual void SetSkinName(const std::string& name);
    const std::string& SkinName() const { return fSkinName; }
    int32_t SkinIndex() const { return fSkinIndex; }
    // Null images while the record has none.
    const QImage& SkinPicture() const { return fSkinPicture; }
    const QImage& SkinMaskPicture() const { return fSkinMaskPicture; }
    // Draws the item from its skin picture into rect.
    virtual void DrawSkinImageRect(QImage* image, const Platform::RECT& rect) = 0;
    // True when client's edges and the record's four corner points lie within
    // part's width and height, both ends included.
    static bool CheckCorrectSkinRectParam(const Platform::RECT& part, const Platform::RECT& client,
                                          Platform::POINT lt, Platform::POINT rt, Platform::POINT lb,
                                          Platform::POINT rb);

    Skin::SkinCustomControl* Parent() const { return fParent.data(); }
    // Also moves an existing tooltip to the control, shown as ShowHint says.
    void SetParent(Skin::SkinCustomControl* control);

    // The colours to draw with: the skin's while the parent has a non-empty
    // skin, the item's own otherwise.
    virtual Platform::TColor GetBorderColor() const;
    virtual Platform::TColor GetDisabledBorderColor() const;
    virtual Platform::TColor GetSelectedBorderColor() const;
    virtual Platform::TColor GetBackColor() const;
    virtual Platform::TColor GetEndBackColor() const;
    virtual Platform::TColor GetDisabledColor() const;
    virtual Platform::TColor GetEndDisabledColor() const;
    virtual Platform::TColor GetSelectedColor() const;
    virtual Platform::TColor GetEndSelectedColor() const;
    // Each setter stores a differing colour, marks it in ColorMask and
    // redraws when the colour shows in the current state.
    virtual void SetBorderColor(Platform::TColor color);
    virtual void SetDisabledBorderColor(Platform::TColor color);
    virtual void SetSelectedBorderColor(Platform::TColor color);
    void SetBackColor(Platform::TColor color);
    void SetEndBackColor(Platform::TColor color);
    void SetDisabledColor(Platform::TColor color);
    void SetEndDisabledColor(Platform::TColor color);
    void SetSelectedColor(Platform::TColor color);
    void SetEndSelectedColor(Platform::TColor color);
    // The nine colours of a colour set at once, as the container hands them
    // out: no ColorMask bit, no redraw.
    void AssignColors(const TORBDrawItemColor2& colors);
    uint32_t ColorMask() const { return fColorMask; }

    virtual TimelineFont* GetFont();
    // Copies font unless it is the item's own; null changes nothing.
    virtual void SetFont(const TimelineFont* font);

    bool Selected() const { return fSelected; }
    virtual void SetSelected(bool selected);
    bool Visible() const { return fVisible; }
    virtual void SetVisible(bool visible);
    bool Enabled() const { return fEnabled; }
    virtual void SetEnabled(bool enabled);
    bool Gradient() const { return fGradient; }
    virtual void SetGradient(bool gradient);
    TNCTBorderStyle Style() const { return fStyle; }
    virtual void SetStyle(TNCTBorderStyle style);
    TNCTAlignStyle TLTextAlign() const { return fTLTextAlign; }
    void SetTLTextAlign(TNCTAlignStyle align);
    const std::string& Caption() const { return fCaption; }
    void SetCaption(const std::string& caption);

    // Hints: tool 1 of the item's own tooltip covers DrawRect.
    const std::string& Hint() const { return fHint; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return fShowHint; }
    virtual void SetShowHint(bool showHint);
    // Null while ShowHint is off.
    TTooltipWnd* Tooltip() const { return fTooltip.get(); }
    // Moves the tooltip's tool to the item.
    virtual void SetToolRect() = 0;

    // Geometry, in the parent's client coordinates.
    const Platform::RECT& DrawRect() const { return fDrawRect; }
    const Platform::RECT& LastDrawRect() const { return fLastDrawRect; }
    int32_t DrawWidth() const { return fDrawWidth; }
    int32_t DrawHeight() const { return fDrawHeight; }
    virtual void SetDrawRect(const Platform::RECT& rect, bool flag);
    // Whether the item shows and its rectangle touches the parent.
    virtual bool IsVisible() const;
    virtual Platform::RECT GetItemRect(bool flag) = 0;
    // A length in timeline positions as pixels, asked of the timeline.
    int32_t SampleToPixel(int64_t length) const;
    virtual void Zoom() = 0;

    // Mouse input, in the parent's client coordinates. What the answers mean
    // is each kind's own.
    virtual int HitTest(Platform::POINT point, TORBDrawItem2* item) = 0;
    virtual int MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) = 0;
    virtual int MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y) = 0;
    virtual int MouseMove(Qt::KeyboardModifiers modifiers, int x, int y,
                          const TORBTLTryChangeCursorEvent& tryChangeCursor) = 0;
    // True, after OnDblClick, when point lies in DrawRect.
    virtual bool DblClick(Platform::POINT point);

    // Drawing. Mode 0 draws the whole item; an owner may instead draw all its
    // items in mode 1 (bodies), then all in mode 2 (overlays). A null image
    // or an item that is not visible draws nothing.
    virtual void Draw(QImage* image, int mode);
    // Sets NeedRedraw and asks the owner to repaint the item.
    virtual void RedrawMe();
    virtual Platform::RECT GetRectForPaint() = 0;
    virtual void DrawItem(QImage* image) = 0;
    // The default body: rect filled unless the begin-draw handler refused,
    // with the gradient from first to second when Gradient is set; then the
    // inner area in any case. The last argument is not used.
    virtual void DrawItemRect(QImage* image, const Platform::RECT& rect, Platform::TColor first,
                              Platform::TColor second, int unused);
    virtual void DrawInternalArea(QImage* image, const Platform::RECT& rect);
    virtual void DrawTransparent(QImage* image, int mode);

    // User parameters: values the application attaches, kept as copies and
    // carried through XML. An index out of range changes nothing, and reads
    // as an empty value.
    int AddParam(const Platform::Variant& value);
    Platform::Variant GetParam(int index) const;
    void SetParam(int index, const Platform::Variant& value);
    void RemoveParam(int index);
    void ClearParams();
    int ParamCount() const { return static_cast<int>(fParams.size()); }

    // XML. GetXMLString writes the common part into node (the "ORBRect"
    // element a subclass makes), with gradient, style and the colours set one
    // by one when full; SetXMLString reads it back from an "ORBRect" node.
    // flags are for the subclasses. Codec errors (TimelineXml) pass through.
    const std::string& XMLName() const { return fXMLName; }
    virtual void GetXMLString(Dom::Node node, int flags, bool full) const;
    virtual void SetXMLString(const Dom::Node& node, int flags);
    // The item alone as a document rooted at XMLName; "" when XMLName is no
    // element name.
    std::string GetXMLStrings() const;
    std::string GetFullXMLStrings() const;
    // Throws the codec's ParseError or ConversionError; what was read before
    // a conversion error stays.
    void SetXMLStrings(std::string_view text);
    // Keeps what was read before a failure; false when the file could not be
    // read or read to its end.
    bool Load(const std::filesystem::path& fileName, int flags);
    // False, and the file as it was, when it cannot be written.
    [[nodiscard]] bool Save(const std::filesystem::path& fileName, int flags) const;
    // Copies everything the full XML form carries from source; null changes
    // nothing.
    virtual void Copy(const TORBDrawItem2* source, int64_t flags);

    TORBTLItemKind ItemKind() const { return fItemKind; }

    // Set by the owner.
    int32_t Index = -1;
    TORBDrawItem2* OwnerItem = nullptr;
    QObject* EventSender = nullptr;
    const TORBTLColors2* Colors = nullptr;

    TORBTLItemNotify OnRedrawItem;
    TORBTLGetParentParametr OnGetParentParametr;
    TORBTLGetFloatParentParametr OnGetFloatParentParametr;
    TORBTLGetParentColor OnGetParentColor;
    TORBTLItemNotify OnItemVisibleChange;
    TORBTLItemEvent OnItemSelect;
    TORBTLItemParamEvent OnDblClick;
    TORBTLBeginDrawEvent OnBeginDraw;
    TORBTLEndDrawEvent OnEndDraw;

    // The picture is out of date until the end of the next Draw.
    bool NeedRedraw = true;
    // The begin-draw handler's answer in the last first pass.
    bool DrawAccepted = false;
    // Subclasses rebuild cached pictures while it is set, then clear it.
    bool AppearanceChanged = true;
    // The subclasses' own state.
    int32_t MouseAction = 0;
    bool CursorAccepted = false;
    int64_t VisibleEndPixel = 0;
    int32_t PlacementMark = 0;

protected:
    bool UsesSkinColors() const;
    // For subclasses that clip their visible part or refuse a skin record.
    void SetLastDrawRect(const Platform::RECT& rect) { fLastDrawRect = rect; }
    // For rows, whose rectangle, width and height can change apart.
    void StoreDrawRect(const Platform::RECT& rect) { fDrawRect = rect; }
    void StoreDrawWidth(int32_t width) { fDrawWidth = width; }
    void StoreDrawHeight(int32_t height) { fDrawHeight = height; }
    void ClearSkinIndex() { fSkinIndex = -1; }
    // For subclasses with colours of their own in ColorMask.
    void MarkColor(uint32_t bit) { fColorMask |= bit; }

    Platform::TColor fBorderColor = 0;
    Platform::TColor fDisabledBorderColor = 0;
    Platform::TColor fSelectedBorderColor = 0;
    Platform::TColor fBackColor = 0;
    Platform::TColor fSelectedColor = 0;
    Platform::TColor fDisabledColor = 0;
    Platform::TColor fEndBackColor = 0;
    Platform::TColor fEndSelectedColor = 0;
    Platform::TColor fEndDisabledColor = 0;

private:
    enum class ColorRedraw { Always, Enabled, Disabled, Selected };
    struct ColorField {
        const char* name;
        Platform::TColor TORBDrawItem2::*field;
        uint32_t bit;
    };
    // The colours in the order the XML writes them.
    static std::span<const ColorField> ColorFields();

    void StoreColor(Platform::TColor& field, Platform::TColor color, uint32_t bit, ColorRedraw when,
                    bool end);
    std::string ItemDocumentText(bool full) const;

    QPointer<Skin::SkinCustomControl> fParent;
    bool fGradient = false;
    bool fVisible = true;
    bool fSelected = false;
    bool fEnabled = true;
    bool fShowHint = false;
    uint32_t fColorMask = 0;
    int32_t fDrawHeight = 0;
    int32_t fDrawWidth = 0;
    TNCTAlignStyle fTLTextAlign = alsCenterCenter;
    TNCTBorderStyle fStyle = sFlatRect;
    Platform::RECT fDrawRect;
    Platform::RECT fLastDrawRect;
    std::string fCaption;
    std::string fHint;
    const std::string fXMLName;
    TimelineFont fFont;
    std::unique_ptr<TTooltipWnd> fTooltip;
    std::vector<Platform::Variant> fParams;
    const TORBTLItemKind fItemKind;
    QImage fSkinPicture;
    QImage fSkinMaskPicture;
    int32_t fSkinIndex = -1;
    std::string fSkinName;
};
