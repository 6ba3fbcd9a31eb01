// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/EvoStyles.h"

#include "evo/EvoNumberText.h"
#include "evo/EvoPathConverter.h"
#include "evo/EvoPropertyActions.h"
#include "evo/EvoUtils.h"
#include "evo/EvoXMLText.h"

namespace Evo {
namespace {

// Undo property ids.
enum : int32_t { kPenWidth = 0, kPenAlpha = 1, kPenColor = 2 };
// The setters hand these ids to the recorded change and OnRestoreAction switches on them, so both
// sides must use the same one. The numbers start again at 0 for each class and mean something only
// together with the object that owns the change.
enum : int32_t {
    kBrushType = 0,
    kBrushColor1 = 1,
    kBrushColor2 = 2,
    kBrushAlpha1 = 3,
    kBrushAlpha2 = 4,
    kBrushHatch = 5,
    kBrushGradient = 6,
    kBrushBuiltInTexture = 7,
    kBrushTexturePath = 8,
};
// A scaling has no id here: it is recorded as a transform action that covers the font size and the
// shadow lengths together.
enum : int32_t {
    kFontName = 0,
    kFontSize = 1,
    kBold = 2,
    kItalic = 3,
    kUnderline = 4,
    kStrikeout = 5,
    kShadowOn = 6,
    kShadowX = 7,
    kShadowY = 8,
    kShadowColor = 9,
    kShadowAlpha = 10,
    kShadowBlur = 11,
    kAlignV = 12,
    kAlignH = 13,
};

// Records a transform of the owner's lengths when its scale changes them.
bool RecordScale(TEvoHistoryObject& owner, const TEvoTransform* transform) {
    // A pure move leaves lengths as they are, so it adds nothing to the history and the caller
    // skips its scaling.
    if (transform->fScale == 1.0f) return false;
    // Recording is optional but scaling is not: with recording off no action is made, yet the
    // result is still true, so the caller scales its lengths either way.
    if (owner.CanRecord()) {
        const Ref<TEvoTransformAction> action = MakeRef<TEvoTransformAction>(&owner);
        action->SetTransform(transform);
        History->AddAction(action.Get());
    }
    return true;
}

// Pens and brushes have always written their colours unsigned, and other
// programs read them so; readers take either form.
std::string Unsigned(int32_t color) {
    // A colour with its top bit set is negative as int32_t; -1, for example, is written as
    // 4294967295.
    return std::to_string(static_cast<uint32_t>(color));
}

// A part of a style with recording off, read from the only child of the
// wrapper under the cursor; none when the wrapper is empty.
template <class T>
Ref<T> ReadStylePart(TEvoXMLParser& parser) {
    Ref<T> part = ReadFirstChild<T>(parser);
    // The part is a temporary that StyleFromXML drops after copying from it, so no undo step
    // should be recorded for it. The test is needed because an empty wrapper gives no part.
    if (part) part->fHistoryOn = false;
    return part;
}

}  // namespace

// Pen.

void TEvoPen::SetColor(int32_t color) {
    // Here as in the setters below, the id, the field and the new value go to SetValue together. A
    // new property needs its id, a setter like this and a case in OnRestoreAction, or its change
    // cannot be undone.
    SetValue(*this, kPenColor, fColor, color);
}

void TEvoPen::SetAlpha(uint8_t alpha) {
    SetValue(*this, kPenAlpha, fAlpha, alpha);
}

void TEvoPen::SetWidth(float width) {
    SetValue(*this, kPenWidth, fWidth, width);
}

// Copying goes through the setters, so each property is treated as a change of its own and can be
// undone. A null source changes nothing.
void TEvoPen::Assign(const TEvoPen* source) {
    if (source == nullptr) return;
    SetColor(source->fColor);
    SetAlpha(source->fAlpha);
    SetWidth(source->fWidth);
}

void TEvoPen::ApplyTransform(const TEvoTransform* transform) {
    // The action is recorded before the width changes, and the width is touched only when the
    // scale is not exactly 1.
    if (RecordScale(*this, transform)) transform->ScaleSize(fWidth);
}

void TEvoPen::OnRestoreAction(TEvoAction* action, bool backward) {
    int32_t propID = EVO_PROPID_UNK;
    // A change of one property arrives as a value with its id; a scaling carries none and falls
    // through to the cast below. An action of some other kind fails both tests and leaves the pen
    // alone.
    if (const TEvoValue* value = RestoredValue(action, backward, propID)) {
        switch (propID) {
            case kPenWidth:
                Restore(fWidth, *value);
                break;
            case kPenAlpha:
                Restore(fAlpha, *value);
                break;
            case kPenColor:
                Restore(fColor, *value);
                break;
            default:
                break;
        }
    } else if (auto* transform = dynamic_cast<TEvoTransformAction*>(action)) {
        // No old width is looked up: the current one is scaled again by the transform that
        // RestoreTransform gives for this direction. RecordScale is not called, so undoing does
        // not record a new step.
        transform->RestoreTransform(backward).ScaleSize(fWidth);
    }
}

std::string TEvoPen::GetXML(const std::string& nodeName) {
    const std::string name = nodeName.empty() ? "pen" : nodeName;
    // The width goes out as a whole number although fWidth is a float and SetXML reads a float, so
    // a fraction does not survive saving and loading.
    return "<" + name + ">\r\n" + Leaf("color", Unsigned(fColor)) + Leaf("alpha", std::to_string(fAlpha)) +
           Leaf("width", std::to_string(TruncToInt32(fWidth))) + "</" + name + ">\r\n";
}

void TEvoPen::SetXML(TEvoXMLParser& parser) {
    // The count is strict and matches the three leaves GetXML writes. Adding a leaf there means
    // raising it here, and older files would then fail the check.
    parser.CheckChildNodeCount(3);
    ChildReader children(parser);
    fColor = children.Color("color");
    fAlpha = children.Byte("alpha");
    fWidth = children.Float("width");
    children.Done();
}

// Brush.

void TEvoBrush::SetType(TEvoBrushType type) {
    SetValue(*this, kBrushType, fType, type);
}

void TEvoBrush::SetColor1(int32_t color) {
    SetValue(*this, kBrushColor1, fColor1, color);
}

void TEvoBrush::SetColor2(int32_t color) {
    SetValue(*this, kBrushColor2, fColor2, color);
}

void TEvoBrush::SetAlpha1(uint8_t alpha) {
    SetValue(*this, kBrushAlpha1, fAlpha1, alpha);
}

void TEvoBrush::SetAlpha2(uint8_t alpha) {
    SetValue(*this, kBrushAlpha2, fAlpha2, alpha);
}

void TEvoBrush::SetHatch(uint8_t hatch) {
    SetValue(*this, kBrushHatch, fHatch, hatch);
}

void TEvoBrush::SetGradient(uint8_t gradient) {
    SetValue(*this, kBrushGradient, fGradient, gradient);
}

void TEvoBrush::SetBuiltInTexture(TEvoBitmap* texture) {
    // Textures are compared by pointer, so another bitmap with the same picture still counts as a
    // change.
    if (texture == fBuiltInTexture.Get()) return;
    // The swap is passed as a callback because it drops the brush's reference to the old texture,
    // while ChangeObject needs both the old and the new one. Share takes a reference of the
    // brush's own and leaves the caller's alone; a null texture simply empties the field.
    ChangeObject(*this, kBrushBuiltInTexture, fBuiltInTexture.Get(), texture,
                 [&] { fBuiltInTexture = Ref<TEvoBitmap>::Share(texture); });
}

void TEvoBrush::SetTexturePath(const std::string& path) {
    if (path == fTexturePath) return;
    SetValue(*this, kBrushTexturePath, fTexturePath, path);
}

void TEvoBrush::Assign(const TEvoBrush* source) {
    if (source == nullptr) return;
    SetType(source->fType);
    SetColor1(source->fColor1);
    SetColor2(source->fColor2);
    SetAlpha1(source->fAlpha1);
    SetAlpha2(source->fAlpha2);
    SetGradient(source->fGradient);
    SetHatch(source->fHatch);
    // The bitmap is shared, not copied: afterwards both brushes hold a reference to the same
    // object.
    SetBuiltInTexture(source->fBuiltInTexture.Get());
    SetTexturePath(source->fTexturePath);
}

void TEvoBrush::OnRestoreAction(TEvoAction* action, bool backward) {
    int32_t propID = EVO_PROPID_UNK;
    // The texture has no case in this switch because it is an object, not a value; it is picked up
    // by the branch after it.
    if (const TEvoValue* value = RestoredValue(action, backward, propID)) {
        switch (propID) {
            case kBrushType:
                Restore(fType, *value);
                break;
            case kBrushColor1:
                Restore(fColor1, *value);
                break;
            case kBrushColor2:
                Restore(fColor2, *value);
                break;
            case kBrushAlpha1:
                Restore(fAlpha1, *value);
                break;
            case kBrushAlpha2:
                Restore(fAlpha2, *value);
                break;
            case kBrushHatch:
                Restore(fHatch, *value);
                break;
            case kBrushGradient:
                Restore(fGradient, *value);
                break;
            case kBrushTexturePath:
                Restore(fTexturePath, *value);
                break;
            default:
                break;
        }
    } else if (TEvoBitmap* texture = nullptr;
               RestoredObject(action, backward, kBrushBuiltInTexture, texture)) {
        // The pointer is only borrowed from the action, so the brush adds its own reference.
        // Adopting it would later release one that the brush does not own.
        fBuiltInTexture = Ref<TEvoBitmap>::Share(texture);
    }
}

std::string TEvoBrush::GetXML(const std::string& nodeName) {
    const std::string name = nodeName.empty() ? "brush" : nodeName;
    // The built_in_texture wrapper is written even without a texture, because SetXML asks for it
    // by name in this place. The children must keep the order in which they are read there.
    return "<" + name + ">\r\n" + Leaf("type", std::to_string(fType)) + Leaf("color1", Unsigned(fColor1)) +
           Leaf("color2", Unsigned(fColor2)) + Leaf("alpha1", std::to_string(fAlpha1)) +
           Leaf("alpha2", std::to_string(fAlpha2)) + Leaf("hatch", std::to_string(fHatch)) +
           Leaf("gradient", std::to_string(fGradient)) + "<built_in_texture>\r\n" +
           (fBuiltInTexture ? fBuiltInTexture->GetXML("") : std::string()) + "</built_in_texture>\r\n" +
           PathConverter->PathToXML(fTexturePath, "texture_path") + "</" + name + ">\r\n";
}

void TEvoBrush::SetXML(TEvoXMLParser& parser) {
    ChildReader children(parser);
    fType = children.Byte("type");
    fColor1 = children.Color("color1");
    fColor2 = children.Color("color2");
    fAlpha1 = children.Byte("alpha1");
    fAlpha2 = children.Byte("alpha2");
    fHatch = children.Byte("hatch");
    fGradient = children.Byte("gradient");
    // The wrapper holds at most one bitmap element for this reader, which looks at the first child
    // only. Moving hands over the new object's reference without counting it up and down.
    if (Ref<TEvoBitmap> texture = ReadFirstChild<TEvoBitmap>(children.Next("built_in_texture")))
        fBuiltInTexture = std::move(texture);
    fTexturePath = PathConverter->XMLToPath(children.Next("texture_path"));
    children.Done();
}

// Text settings.

void TEvoTextSettings::SetFontName(const std::string& name) {
    SetValue(*this, kFontName, fFontName, name);
}

void TEvoTextSettings::SetFontSize(float size) {
    SetValue(*this, kFontSize, fFontSize, size);
}

void TEvoTextSettings::SetBold(bool on) {
    SetValue(*this, kBold, fBold, on);
}

void TEvoTextSettings::SetItalic(bool on) {
    SetValue(*this, kItalic, fItalic, on);
}

void TEvoTextSettings::SetUnderline(bool on) {
    SetValue(*this, kUnderline, fUnderline, on);
}

void TEvoTextSettings::SetStrikeout(bool on) {
    SetValue(*this, kStrikeout, fStrikeout, on);
}

void TEvoTextSettings::SetShadowOn(bool on) {
    SetValue(*this, kShadowOn, fShadowOn, on);
}

void TEvoTextSettings::SetShadowX(float x) {
    SetValue(*this, kShadowX, fShadowX, x);
}

void TEvoTextSettings::SetShadowY(float y) {
    SetValue(*this, kShadowY, fShadowY, y);
}

void TEvoTextSettings::SetShadowColor(int32_t color) {
    SetValue(*this, kShadowColor, fShadowColor, color);
}

void TEvoTextSettings::SetShadowAlpha(uint8_t alpha) {
    SetValue(*this, kShadowAlpha, fShadowAlpha, alpha);
}

void TEvoTextSettings::SetShadowBlur(float blur) {
    SetValue(*this, kShadowBlur, fShadowBlur, blur);
}

void TEvoTextSettings::SetAlignH(uint8_t align) {
    SetValue(*this, kAlignH, fAlignH, align);
}

void TEvoTextSettings::SetAlignV(uint8_t align) {
    SetValue(*this, kAlignV, fAlignV, align);
}

// Every setting is copied by its own setter, so a new field has to be added here as well, or
// styles will silently not carry it over. A null source changes nothing.
void TEvoTextSettings::Assign(const TEvoTextSettings* source) {
    if (source == nullptr) return;
    SetFontName(source->fFontName);
    SetFontSize(source->fFontSize);
    SetBold(source->fBold);
    SetItalic(source->fItalic);
    SetUnderline(source->fUnderline);
    SetStrikeout(source->fStrikeout);
    SetShadowOn(source->fShadowOn);
    SetShadowX(source->fShadowX);
    SetShadowY(source->fShadowY);
    SetShadowColor(source->fShadowColor);
    SetShadowAlpha(source->fShadowAlpha);
    SetShadowBlur(source->fShadowBlur);
    SetAlignH(source->fAlignH);
    SetAlignV(source->fAlignV);
}

void TEvoTextSettings::ApplyTransform(const TEvoTransform* transform) {
    if (RecordScale(*this, transform)) ScaleLengths(*transform);
}

void TEvoTextSettings::ScaleLengths(const TEvoTransform& transform) {
    // ApplyTransform and OnRestoreAction share this list, so that undo scales exactly the lengths
    // that were scaled before. A new length belongs here and not in either caller.
    for (float* length : {&fFontSize, &fShadowX, &fShadowY, &fShadowBlur}) transform.ScaleSize(*length);
}

void TEvoTextSettings::OnRestoreAction(TEvoAction* action, bool backward) {
    int32_t propID = EVO_PROPID_UNK;
    if (const TEvoValue* value = RestoredValue(action, backward, propID)) {
        switch (propID) {
            case kFontName:
                Restore(fFontName, *value);
                break;
            case kFontSize:
                Restore(fFontSize, *value);
                break;
            case kBold:
                Restore(fBold, *value);
                break;
            case kItalic:
                Restore(fItalic, *value);
                break;
            case kUnderline:
                Restore(fUnderline, *value);
                break;
            case kStrikeout:
                Restore(fStrikeout, *value);
                break;
            case kShadowOn:
                Restore(fShadowOn, *value);
                break;
            case kShadowX:
                Restore(fShadowX, *value);
                break;
            case kShadowY:
                Restore(fShadowY, *value);
                break;
            case kShadowColor:
                Restore(fShadowColor, *value);
                break;
            case kShadowAlpha:
                Restore(fShadowAlpha, *value);
                break;
            case kShadowBlur:
                Restore(fShadowBlur, *value);
                break;
            case kAlignV:
                Restore(fAlignV, *value);
                break;
            case kAlignH:
                Restore(fAlignH, *value);
                break;
            default:
                break;
        }
    } else if (auto* transform = dynamic_cast<TEvoTransformAction*>(action)) {
        // As with the pen, the current lengths are scaled by the transform for this direction, and
        // nothing new is recorded.
        ScaleLengths(transform->RestoreTransform(backward));
    }
}

std::string TEvoTextSettings::GetXML(const std::string& nodeName) {
    const std::string name = nodeName.empty() ? "text_content" : nodeName;
    // Base64 keeps characters that mean something in XML, such as < and &, out of the font's text.
    // The shadow colour further down is written signed, unlike the pen's and brush's colours, so
    // -1 stays -1.
    return "<" + name + ">\r\n" + Leaf("font", EncodeBase64(fFontName)) +
           Leaf("size", FloatToStr(fFontSize)) + Leaf("bold", Flag(fBold)) + Leaf("italic", Flag(fItalic)) +
           Leaf("underline", Flag(fUnderline)) + Leaf("strikeout", Flag(fStrikeout)) +
           Leaf("shadow_on", Flag(fShadowOn)) + Leaf("shadow_x", FloatToStr(fShadowX)) +
           Leaf("shadow_y", FloatToStr(fShadowY)) + Leaf("shadow_color", std::to_string(fShadowColor)) +
           Leaf("shadow_alpha", std::to_string(fShadowAlpha)) + Leaf("shadow_blur", FloatToStr(fShadowBlur)) +
           Leaf("align_h", std::to_string(fAlignH)) + Leaf("align_v", std::to_string(fAlignV)) + "</" + name +
           ">\r\n";
}

void TEvoTextSettings::SetXML(TEvoXMLParser& parser) {
    ChildReader children(parser);
    std::string fontName;
    // The name is decoded into a local first, and fFontName is replaced only after the check, so
    // bad Base64 does not leave half a name in the settings.
    if (!DecodeBase64(children.Next("font").GetStrNodeValue(), fontName))
        EvoXMLRaise(xeCorruptValue, "TEvoTextSettings::SetXML");
    fFontName = std::move(fontName);
    fFontSize = children.Float("size");
    fBold = children.Bool("bold");
    fItalic = children.Bool("italic");
    fUnderline = children.Bool("underline");
    fStrikeout = children.Bool("strikeout");
    fShadowOn = children.Bool("shadow_on");
    fShadowX = children.Float("shadow_x");
    fShadowY = children.Float("shadow_y");
    fShadowColor = children.Color("shadow_color");
    fShadowAlpha = children.Byte("shadow_alpha");
    fShadowBlur = children.Float("shadow_blur");
    // The horizontal alignment comes before the vertical one, as GetXML writes them, although the
    // undo ids have them the other way round.
    fAlignH = children.Byte("align_h");
    fAlignV = children.Byte("align_v");
    children.Done();
}

// Styles.

std::string StyleToXML(TEvoPen* pen, TEvoBrush* brush, TEvoTextSettings* settings) {
    // All three wrappers are written every time, and a null part leaves its own empty.
    // StyleFromXML expects each wrapper and takes an empty one to mean that the part is not in the
    // style.
    return "<style>\r\n<pen_style>" + (pen ? pen->GetXML("") : std::string()) + "</pen_style><brush_style>" +
           (brush ? brush->GetXML("") : std::string()) + "</brush_style><text_style>" +
           (settings ? settings->GetXML("") : std::string()) + "</text_style></style>\r\n";
}

void StyleFromXML(TEvoXMLParser& parser, TEvoPen* pen, TEvoBrush* brush, TEvoTextSettings* settings,
                  int32_t flags) {
    parser.CheckNodeName("style");
    ChildReader children(parser);
    // All three parts are read into temporaries before any target is touched. If reading throws
    // halfway, say in the text settings, the pen and brush keep their old values instead of taking
    // on half a style.
    const Ref<TEvoPen> readPen = ReadStylePart<TEvoPen>(children.Next("pen_style"));
    const Ref<TEvoBrush> readBrush = ReadStylePart<TEvoBrush>(children.Next("brush_style"));
    const Ref<TEvoTextSettings> readSettings = ReadStylePart<TEvoTextSettings>(children.Next("text_style"));
    children.Done();

    // A part is applied only when the caller passed a target and the style contains it. A null
    // target is therefore a way to leave a part out, though its element is still read.
    if (pen && readPen) pen->Assign(readPen.Get());
    if (brush && readBrush) brush->Assign(readBrush.Get());
    if (settings && readSettings) {
        // To keep a setting, the target's own value is put into the temporary, and Assign then
        // copies it back. With a target size of 12 and a style size of 20, the temporary becomes
        // 12 and the other settings still come from the style. The flags are separate bit tests,
        // so both can be given.
        if (flags & kStyleKeepFontSize) readSettings->fFontSize = settings->fFontSize;
        if (flags & kStyleKeepAlignment) {
            readSettings->fAlignH = settings->fAlignH;
            readSettings->fAlignV = settings->fAlignV;
        }
        // The target's setters do the copying, so its changes can be recorded although the
        // temporary has recording off.
        settings->Assign(readSettings.Get());
    }
}

}  // namespace Evo
