// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The timeline XML of rows: the "BaseLine" element of every row, a line's
// "Line" element with its selections, and what goes through the selections'
// XML: inserting one from a text and turning one into another kind.
#include <array>

#include "timeline/ImageSelection.h"
#include "timeline/Line.h"
#include "timeline/TimelineXml.h"

using Platform::TColor;

namespace {

// Child nodes that are not elements, such as whitespace text or comments between the tags, are
// skipped, so visitors can go by element names alone.
template <class Visit>
void ForEachElement(const Dom::Node& node, Visit visit) {
    Dom::NodeList children = node.ChildNodes();
    for (Dom::Node child = children.NextNode(); !child.IsNull(); child = children.NextNode())
        if (child.Type() == Dom::NodeType::Element) visit(child);
}

// A new selection at index of the kind the element is named after; an
// element of another name gives one of the kind otherwise.
TORBSelection2* InsertNamedKind(TORBLine2& line, int index, const Dom::Node& element,
                                TORBTLItemKind otherwise) {
    // The fallback stands unless one of the three names matches. InsertSelection passes
    // ikSelection for it, ReadSelectionChild ikImageSelection.
    TORBTLItemKind kind = otherwise;
    if (element.NameIs("SimpleSelection"))
        kind = ikSelection;
    else if (element.NameIs("AudioSelection"))
        kind = ikAudioSelection;
    else if (element.NameIs("ImageSelection"))
        kind = ikImageSelection;
    switch (kind) {
        case ikAudioSelection:
            return line.InsertAudioSelection(index);
        case ikImageSelection:
            return line.InsertImageSelection(index);
        default:
            return line.InsertSimpleSelection(index);
    }
}

// A child of "Line" read when the selections are.
void ReadSelectionChild(TORBLine2& line, const Dom::Node& child) {
    // The index can only be resolved once the selection it points to has been inserted, which is
    // why GetXMLString writes this element after the selections. An index that finds no selection
    // leaves the current choice as it is.
    if (child.NameIs("ActivedSelectionIndex")) {
        if (TORBSelection2* selected = line.GetSelection(TimelineXml::ToInt32(child)))
            line.SetSelectedSelection(selected);
        return;
    }
    // Inserting at the current count appends, so the selections end up in document order. Any
    // child that SetXMLString does not handle itself arrives here, and one with an unknown name
    // becomes an image selection.
    TORBSelection2* selection = InsertNamedKind(line, line.GetSelectionCount(), child, ikImageSelection);
    selection->SetXMLString(child, line.DrawHeight());
    // Set after the XML has been read, so the header width comes from this line's own head and
    // indent whatever the element held.
    selection->SetHeaderWidth(line.HeadWidth - line.Indent);
}

// The "SimpleSelection" element of a selection written alone: the root
// itself for a plain selection, its child for the other kinds.
Dom::Node SelectionPart(const TORBSelection2& selection, Dom::Document& document) {
    // The caller supplies the document because the returned node is part of it; the document has
    // to outlive every use of that node.
    Dom::Node root = document.CreateRoot(selection.XMLName());
    selection.GetXMLString(root, 0, true);
    return root.NameIs("SimpleSelection") ? root : root.FirstChildElement("SimpleSelection");
}

// Reads a selection part into selection, inside an element of the
// selection's own kind when that is not the part itself.
void ReadSelectionPart(TORBSelection2& selection, const Dom::Node& part, int height) {
    // A plain selection reads the part directly. For an audio selection the else path builds an
    // "AudioSelection" root and puts a copy of the "SimpleSelection" part inside, the same nesting
    // that SelectionPart takes apart.
    if (part.NameIs(selection.XMLName())) {
        selection.SetXMLString(part, height);
        return;
    }
    Dom::Document document;
    Dom::Node root = document.CreateRoot(selection.XMLName());
    root.AppendCopy(part);
    selection.SetXMLString(root, height);
}

// Converts by writing the old selection to XML, deleting it, adding a new one through add and
// reading the common part back. Only the "SimpleSelection" part crosses over: whatever an audio or
// image selection writes outside it is lost.
template <class Kind>
Kind* Convert(TORBLine2& line, TORBSelection2* selection, TORBTLItemKind kind, Kind* (TORBLine2::*add)()) {
    // The selection must be the very one this line holds at its Index; a selection of another line
    // is refused before anything changes.
    if (selection == nullptr || line.GetSelection(selection->Index) != selection) return nullptr;
    // A selection already of the wanted kind is returned untouched, with its kind's own data
    // intact.
    if (selection->ItemKind() == kind) return static_cast<Kind*>(selection);
    Dom::Document written;
    // The part has to be taken before DeleteSelection, since the old selection is not to be used
    // after that. Its document, written, stays alive until the new selection has read it.
    const Dom::Node part = SelectionPart(*selection, written);
    line.DeleteSelection(selection->Index);
    Kind* converted = (line.*add)();
    if (part.IsNull()) return nullptr;
    ReadSelectionPart(*converted, part, line.DrawHeight());
    line.RedrawMe();
    return converted;
}

}  // namespace

void TORBBaseLine2::GetXMLString(Dom::Node node, int flags, bool full) const {
    if (node.IsNull()) return;
    // The drawn height is what gets stored, and SetXMLString hands it to SetHeight.
    TimelineXml::AddInt32(node, "Height", DrawHeight());
    TORBDrawItem2::GetXMLString(node.AppendElement("ORBRect"), flags, full);
}

// Elements are applied in document order, and a missing one leaves the present value alone. A node
// of another name changes nothing.
void TORBBaseLine2::SetXMLString(const Dom::Node& node, int flags) {
    if (node.IsNull() || !node.NameIs("BaseLine")) return;
    ForEachElement(node, [this, flags](const Dom::Node& child) {
        if (child.NameIs("Height"))
            SetHeight(TimelineXml::ToInt32(child));
        else if (child.NameIs("ORBRect"))
            TORBDrawItem2::SetXMLString(child, flags);
    });
}

// One table serves both directions: GetXMLString reads the field if its bit is set, SetXMLString
// calls the setter. A colour added here is therefore both written and read.
std::span<const TORBLine2::HeadColorField> TORBLine2::HeadColorFields() {
    // Static storage keeps the array alive after the return, as the span only refers to it.
    static constexpr std::array<HeadColorField, 6> kFields = {{
        {"HeaderColor", &TORBLine2::fHeaderColor, &TORBLine2::SetHeaderColor, kHeaderColorBit},
        {"EndHeaderColor", &TORBLine2::fEndHeaderColor, &TORBLine2::SetEndHeaderColor, kEndHeaderColorBit},
        {"DisabledHeadColor", &TORBLine2::fDisabledHeadColor, &TORBLine2::SetDisabledHeadColor,
         kDisabledHeadColorBit},
        {"EndDisabledHeadColor", &TORBLine2::fEndDisabledHeadColor, &TORBLine2::SetEndDisabledHeadColor,
         kEndDisabledHeadColorBit},
        {"SelectedHeadColor", &TORBLine2::fSelectedHeadColor, &TORBLine2::SetSelectedHeadColor,
         kSelectedHeadColorBit},
        {"EndSelectedHeadColor", &TORBLine2::fEndSelectedHeadColor, &TORBLine2::SetEndSelectedHeadColor,
         kEndSelectedHeadColorBit},
    }};
    return kFields;
}

// The two switches are independent: full adds the head colours, non-zero flags add the selections
// and the selected index.
void TORBLine2::GetXMLString(Dom::Node node, int flags, bool full) const {
    if (node.IsNull()) return;
    // Only colours whose bit is set in ColorMask() are written; the others stay out of the XML.
    if (full)
        for (const auto& [name, field, set, bit] : HeadColorFields())
            if ((ColorMask() & bit) != 0) TimelineXml::AddInt32(node, name, this->*field);
    TimelineXml::AddBool(node, "ReindexSelection", ReindexSelection);
    // Written ahead of the selections, so that on reading the height is already set when
    // ReadSelectionChild passes DrawHeight() on.
    TORBBaseLine2::GetXMLString(node.AppendElement("BaseLine"), 0, full);
    if (flags == 0) return;
    for (const auto& selection : fSelections)
        selection->GetXMLString(node.AppendElement(selection->XMLName()), 0, true);
    if (fSelectedSelection != nullptr)
        TimelineXml::AddInt32(node, "ActivedSelectionIndex", fSelectedSelection->Index);
}

void TORBLine2::SetXMLString(const Dom::Node& node, int flags) {
    if (node.IsNull() || !node.NameIs("Line")) return;
    const bool withSelections = flags != 0;
    // Old selections go first; otherwise the appended ones would follow them and the stored
    // selected index would count from the wrong start. With flags 0 the line keeps its selections
    // and selection elements are ignored.
    if (withSelections) ClearSelections();
    ForEachElement(node, [this, flags, withSelections](const Dom::Node& child) {
        for (const auto& [name, field, set, bit] : HeadColorFields()) {
            if (!child.NameIs(name)) continue;
            (this->*set)(TimelineXml::ToInt32(child));
            // Leaves only the visitor for this child; the walk goes on with the next element.
            return;
        }
        if (child.NameIs("ReindexSelection"))
            ReindexSelection = TimelineXml::ToBool(child);
        else if (child.NameIs("BaseLine"))
            TORBBaseLine2::SetXMLString(child, flags);
        else if (withSelections)
            ReadSelectionChild(*this, child);
    });
    AppearanceChanged = true;
}

// Empty text gives a plain selection, while text that cannot be parsed gives null.
TORBSelection2* TORBLine2::InsertSelection(int index, const std::string& xml) {
    if (xml.empty()) return InsertSimpleSelection(index);
    Dom::Document document;
    Dom::Node root;
    try {
        root = TimelineXml::ParseDocument(xml, document);
    } catch (const TimelineXml::ParseError&) {
        // Parsing comes before any insertion, so a failure leaves the line unchanged.
        return nullptr;
    }
    // The root names the kind: a caption or hint may hold any kind's name.
    TORBSelection2* selection = InsertNamedKind(*this, index, root, ikSelection);
    selection->SetXMLString(root, DrawHeight());
    return selection;
}

// Unless the selection is already of this kind, it is deleted on the way, so callers must carry on
// with the returned pointer. The same holds for the two conversions below.
TORBSelection2* TORBLine2::ToSimpleSelection(TORBSelection2* selection) {
    return Convert(*this, selection, ikSelection, &TORBLine2::AddSimpleSelection);
}

TORBAudioSelection2* TORBLine2::ToAudioSelection(TORBSelection2* selection) {
    return Convert(*this, selection, ikAudioSelection, &TORBLine2::AddAudioSelection);
}

TORBImageSelection2* TORBLine2::ToImageSelection(TORBSelection2* selection) {
    return Convert(*this, selection, ikImageSelection, &TORBLine2::AddImageSelection);
}
