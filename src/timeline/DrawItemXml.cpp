// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The XML of a timeline item: its common part, and the item as a document of
// its own for texts, files and copies.
#include <array>
#include <exception>

#include "platform/ReplaceFile.h"
#include "timeline/DrawItem.h"
#include "timeline/TimelineXml.h"

using Platform::TColor;

namespace {

// What the item documents hand to the subclasses' readers and writers.
constexpr int kTextWriteFlags = 1;
constexpr int kTextReadFlags = 2;

// An ordinal outside the enumeration keeps the current value, so the drawing
// code never meets a value it does not know.
template <class Enum, class Setter>
void ReadOrdinal(const Dom::Node& node, Enum last, Setter set) {
    // The range test runs on the plain integer before the cast, so the setter is not called for a
    // rejected number. It takes the enumeration to run from 0 to last without gaps. An exception
    // from the conversion passes through to the caller.
    const int32_t ordinal = TimelineXml::ToInt32(node);
    if (ordinal >= 0 && ordinal <= static_cast<int32_t>(last)) set(static_cast<Enum>(ordinal));
}

}  // namespace

// One table serves both the writer and the reader, so a colour's element name, member and mask bit
// cannot drift apart between them. The span stays usable after the return because the array has
// static storage.
std::span<const TORBDrawItem2::ColorField> TORBDrawItem2::ColorFields() {
    static constexpr std::array<ColorField, 9> kFields = {{
        {"BorderColor", &TORBDrawItem2::fBorderColor, ItemColorBit::Border},
        {"DisabledBorderColor", &TORBDrawItem2::fDisabledBorderColor, ItemColorBit::DisabledBorder},
        {"SelectedBorderColor", &TORBDrawItem2::fSelectedBorderColor, ItemColorBit::SelectedBorder},
        {"BackColor", &TORBDrawItem2::fBackColor, ItemColorBit::Back},
        {"EndBackColor", &TORBDrawItem2::fEndBackColor, ItemColorBit::EndBack},
        {"DisabledColor", &TORBDrawItem2::fDisabledColor, ItemColorBit::Disabled},
        {"EndDisabledColor", &TORBDrawItem2::fEndDisabledColor, ItemColorBit::EndDisabled},
        {"SelectedColor", &TORBDrawItem2::fSelectedColor, ItemColorBit::Selected},
        {"EndSelectedColor", &TORBDrawItem2::fEndSelectedColor, ItemColorBit::EndSelected},
    }};
    return kFields;
}

// Colours whose mask bit is clear are left out even when full is set, and the reader then leaves
// those fields alone. With fColorMask at 0x3, for instance, just BorderColor (0x1) and BackColor
// (0x2) are written.
void TORBDrawItem2::GetXMLString(Dom::Node node, int /*flags*/, bool full) const {
    if (node.IsNull()) return;
    if (full) {
        TimelineXml::AddBool(node, "Gradient", fGradient);
        TimelineXml::AddInt32(node, "Style", fStyle);
        for (const auto& [name, field, bit] : ColorFields())
            if ((fColorMask & bit) != 0) TimelineXml::AddInt32(node, name, this->*field);
    }
    TimelineXml::AddString(node, "Hint", fHint);
    TimelineXml::AddBool(node, "ShowHint", fShowHint);
    TimelineXml::AddBool(node, "Enabled", fEnabled);
    TimelineXml::AddBool(node, "Visible", fVisible);
    TimelineXml::AddInt32(node, "TLTextAlign", fTLTextAlign);
    TimelineXml::AddString(node, "Caption", fCaption);
    TimelineXml::WriteParams(node, fParams);
}

void TORBDrawItem2::SetXMLString(const Dom::Node& node, int /*flags*/) {
    // A node with another name is turned away before anything is cleared, so the item keeps its
    // parameters and all other values.
    if (node.IsNull() || !node.NameIs("ORBRect")) return;
    // Parameters are replaced as a whole: a node without a Params element leaves the item with
    // none. The other properties keep their current value when their element is absent.
    ClearParams();
    Dom::NodeList children = node.ChildNodes();
    for (Dom::Node child = children.NextNode(); !child.IsNull(); child = children.NextNode()) {
        if (child.Type() != Dom::NodeType::Element) continue;
        // The states go in as they are: the owner lays out and repaints
        // after a read.
        if (child.NameIs("Enabled")) {
            fEnabled = TimelineXml::ToBool(child);
        } else if (child.NameIs("Visible")) {
            fVisible = TimelineXml::ToBool(child);
        } else if (child.NameIs("ShowHint")) {
            fShowHint = TimelineXml::ToBool(child);
        } else if (child.NameIs("Caption")) {
            // The conversion can answer without a string; the old caption then stays, and the same
            // holds for the hint below.
            if (const auto caption = TimelineXml::ToString(child)) SetCaption(*caption);
        } else if (child.NameIs("Hint")) {
            if (auto hint = TimelineXml::ToString(child)) fHint = std::move(*hint);
        } else if (child.NameIs("Gradient")) {
            SetGradient(TimelineXml::ToBool(child));
        } else if (child.NameIs("Style")) {
            ReadOrdinal(child, sFlatRoundRect, [this](TNCTBorderStyle style) { SetStyle(style); });
        } else if (child.NameIs("TLTextAlign")) {
            ReadOrdinal(child, alsRightBottom, [this](TNCTAlignStyle align) { SetTLTextAlign(align); });
        } else if (child.NameIs("Params")) {
            // The values are collected in a local vector first, so a failing conversion adds none
            // of this element's values. Several Params elements add up in document order.
            std::vector<Platform::Variant> params = TimelineXml::ReadParams(child);
            fParams.insert(fParams.end(), std::make_move_iterator(params.begin()),
                           std::make_move_iterator(params.end()));
        } else {
            // An element name that matches no table row falls through without effect, so unknown
            // elements are skipped rather than refused.
            for (const auto& [name, field, bit] : ColorFields()) {
                if (!child.NameIs(name)) continue;
                this->*field = TimelineXml::ToInt32(child);
                // Marking the bit makes a colour that was read count as set one by one, so the
                // next full write carries it on.
                fColorMask |= bit;
            }
        }
    }
    if (fColorMask != 0) RedrawMe();
}

std::string TORBDrawItem2::ItemDocumentText(bool full) const {
    Dom::Document document;
    const Dom::Node root = document.CreateRoot(fXMLName);
    if (root.IsNull()) return {};
    // This call is virtual, so a subclass's own form goes into the text along with the common
    // part.
    GetXMLString(root, kTextWriteFlags, full);
    return TimelineXml::DocumentText(document);
}

std::string TORBDrawItem2::GetXMLStrings() const {
    return ItemDocumentText(false);
}

std::string TORBDrawItem2::GetFullXMLStrings() const {
    return ItemDocumentText(true);
}

void TORBDrawItem2::SetXMLStrings(std::string_view text) {
    // The document is declared outside the call because the node being read belongs to it and must
    // not outlive it.
    Dom::Document document;
    SetXMLString(TimelineXml::ParseDocument(text, document), kTextReadFlags);
}

bool TORBDrawItem2::Load(const std::filesystem::path& fileName, int flags) {
    Dom::Document document;
    if (!document.LoadFile(fileName.string())) return false;
    try {
        // Unlike SetXMLStrings, which lets exceptions out, this reader turns them into a false
        // result.
        SetXMLString(document.Root(), flags);
    } catch (const std::exception&) {
        // What was read before the failure stays, as with any partial read.
        return false;
    }
    return true;
}

bool TORBDrawItem2::Save(const std::filesystem::path& fileName, int flags) const {
    Dom::Document document;
    const Dom::Node root = document.CreateRoot(fXMLName);
    if (root.IsNull()) return false;
    // Files get the short form: gradient, style and single colours are not passed on to them,
    // whereas Copy asks for the full form.
    GetXMLString(root, flags, false);
    return Platform::ReplaceFile(fileName, TimelineXml::DocumentText(document));
}

void TORBDrawItem2::Copy(const TORBDrawItem2* source, int64_t flags) {
    if (source == nullptr) return;
    Dom::Document document;
    // The root takes this item's XML name and not the source's, because this item's own reader has
    // to recognise it.
    const Dom::Node root = document.CreateRoot(fXMLName);
    // Only the low half of the flags reaches the readers and writers.
    const auto itemFlags = static_cast<int>(flags);
    // Going through XML means that a colour the source has no mask bit for is not transferred:
    // this item keeps its own colour there, and any bit it had already.
    source->GetXMLString(root, itemFlags, true);
    SetXMLString(root, itemFlags);
    // SetXMLString repaints just when a colour bit is set, so a copy without such colours needs
    // this call to show up.
    RedrawMe();
}
