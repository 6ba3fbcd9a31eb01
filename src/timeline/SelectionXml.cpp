// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// A selection's timeline XML: the "SimpleSelection" element and the
// "Envelope" elements inside it.
#include <array>
#include <utility>

#include "timeline/Selection.h"
#include "timeline/TimelineXml.h"

using Platform::TColor;

namespace {

// Rows of a selection read without a line: inside the height, off its edges.
constexpr int32_t kTopWithoutLine = 3;
constexpr int32_t kBottomWithoutLine = 2;

// Ties an element name to its getter and setter, so that writing and reading share one table and
// cannot drift apart. A new colour needs just one more row and a larger array size.
struct EnvelopeColorField {
    const char* name;
    TColor (TORBEnvelope2::*get)() const;
    void (TORBEnvelope2::*set)(TColor);
};

// The envelope colours in the order the XML writes them.
constexpr std::array<EnvelopeColorField, 6> kEnvelopeColors = {{
    {"LineColor", &TORBEnvelope2::LineColor, &TORBEnvelope2::SetColor},
    {"SelectedLineColor", &TORBEnvelope2::SelectedLineColor, &TORBEnvelope2::SetSelectedColor},
    {"DisabledLineColor", &TORBEnvelope2::DisabledLineColor, &TORBEnvelope2::SetDisabledColor},
    {"PointColor", &TORBEnvelope2::PointColor, &TORBEnvelope2::SetPointColor},
    {"SelectedPointColor", &TORBEnvelope2::SelectedPointColor, &TORBEnvelope2::SetSelectedPointColor},
    {"DisabledPointColor", &TORBEnvelope2::DisabledPointColor, &TORBEnvelope2::SetDisabledPointColor},
}};

// The first and the last element child; null nodes when there is none.
std::pair<Dom::Node, Dom::Node> OuterElements(const Dom::Node& node) {
    // Text and comment nodes between the elements are skipped. With a single element child both
    // results are that same node, so the second is null only when the first is.
    Dom::Node first;
    Dom::Node last;
    Dom::NodeList children = node.ChildNodes();
    for (Dom::Node child = children.NextNode(); !child.IsNull(); child = children.NextNode()) {
        if (child.Type() != Dom::NodeType::Element) continue;
        if (first.IsNull()) first = child;
        last = child;
    }
    return {first, last};
}

}  // namespace

// The order of elements matters, because SetXMLString applies them as they come: Left before
// Right, and both before the fade lengths, which are refused when they do not fit the range.
void TORBSelection2::GetXMLString(Dom::Node node, int flags, bool full) const {
    if (node.IsNull()) return;
    TimelineXml::AddInt64(node, "Left", fStartPos);
    TimelineXml::AddInt64(node, "Right", fEndPos);
    TimelineXml::AddInt64(node, "FadeInLen", fFadeInLen);
    TimelineXml::AddInt64(node, "FadeOutLen", fFadeOutLen);
    TimelineXml::AddBool(node, "FadeEnabled", fFadeEnabled);
    TimelineXml::AddBool(node, "SynchroFade", fSynchroFade);
    if (!fEnvelopes.empty()) {
        // Envelopes are written with their colours whatever full says; full is passed on only to
        // the base item's part.
        for (int i = 0; i < GetEnvelopeCount(); ++i) GetXMLByEnvelope(node, i, true);
        // The name is misspelt in every stored timeline; kept so they still read.
        TimelineXml::AddInt32(node, "ActiveEnvrelope", fActiveEnvelopeIndex);
    }
    // The base item's settings go into a child element of their own, which keeps their names apart
    // from the selection's.
    TORBDrawItem2::GetXMLString(node.AppendElement("ORBRect"), flags, full);
}

// Replaces the envelopes but merges the rest: a setting whose element is absent keeps its present
// value. A node of another name changes nothing.
void TORBSelection2::SetXMLString(const Dom::Node& node, int height) {
    if (node.IsNull() || !node.NameIs("SimpleSelection")) return;
    // A height below 1 means the caller has none, so the owner's is taken. It serves the rows of a
    // selection without a line and is handed on to the base item.
    if (height < 1 && OwnerItem != nullptr) height = OwnerItem->DrawHeight();
    ClearEnvelope();
    int64_t start = 0;
    bool rangeSet = false;
    Dom::NodeList children = node.ChildNodes();
    for (Dom::Node child = children.NextNode(); !child.IsNull(); child = children.NextNode()) {
        if (child.Type() != Dom::NodeType::Element) continue;
        if (child.NameIs("Left")) {
            // Only remembered here; the range is set once Right arrives. Without a Right element
            // the range stays as it was, and a Right that comes first starts at 0.
            start = TimelineXml::ToInt64(child);
        } else if (child.NameIs("Right")) {
            const int64_t end = TimelineXml::ToInt64(child);
            Platform::RECT rect = DrawRect();
            const TORBSelectionLine* line = Line();
            rect.top = line != nullptr ? line->TopParagraph() : kTopWithoutLine;
            // A line of height 60 with a bottom paragraph of 4 gives 56; without a line, a height
            // of 50 gives 50 - 2 = 48. OwnerItem is not null in the first case, since the line is
            // found through it.
            rect.bottom = line != nullptr ? OwnerItem->DrawHeight() - line->BottomParagraph()
                                          : height - kBottomWithoutLine;
            // Sets the rows while left and right are still the old ones; SetViewRect then brings
            // in the new range with its pixels.
            SetDrawRect(rect, false);
            SetViewRect(start, end, true);
            rangeSet = true;
        } else if (child.NameIs("FadeInLen")) {
            // Checked against the range in force at this moment, so the new range has to be in
            // place already.
            SetFadeIn(TimelineXml::ToInt64(child));
        } else if (child.NameIs("FadeOutLen")) {
            SetFadeOut(TimelineXml::ToInt64(child));
        } else if (child.NameIs("FadeEnabled")) {
            fFadeEnabled = TimelineXml::ToBool(child);
        } else if (child.NameIs("SynchroFade")) {
            fSynchroFade = TimelineXml::ToBool(child);
        } else if (child.NameIs("Envelope")) {
            SetXMLByEnvelope(child);
        } else if (child.NameIs("ActiveEnvrelope")) {
            fActiveEnvelopeIndex = TimelineXml::ToInt32(child);
        } else if (child.NameIs("ORBRect")) {
            TORBDrawItem2::SetXMLString(child, height);
        }
    }
    // Resolved after the loop, when all envelopes exist, so the index may stand before them in the
    // XML. An index that fits none, such as 5 with two envelopes, ends as null and -1, keeping the
    // pair in agreement.
    fActiveEnvelope = GetEnvelope(fActiveEnvelopeIndex);
    if (fActiveEnvelope == nullptr) fActiveEnvelopeIndex = -1;
    if (rangeSet) RedrawMe();
}

// An index outside the list or a null node writes nothing.
void TORBSelection2::GetXMLByEnvelope(Dom::Node node, int index, bool full) const {
    const TORBEnvelope2* envelope = GetEnvelope(index);
    if (envelope == nullptr || node.IsNull()) return;
    Dom::Node element = node.AppendElement("Envelope");
    TimelineXml::AddInt32(element, "Type", envelope->Type());
    TimelineXml::AddFloat(element, "MaxY", envelope->MaxY());
    TimelineXml::AddFloat(element, "MinY", envelope->MinY());
    TimelineXml::AddBool(element, "Visible", envelope->Visible());
    TimelineXml::AddBool(element, "Enabled", envelope->Enabled());
    // Without full the colours are left out, and a reader then leaves those of the newly added
    // envelope untouched.
    if (full)
        for (const auto& [name, get, set] : kEnvelopeColors)
            TimelineXml::AddInt32(element, name, (envelope->*get)());
    for (int i = 0; i < envelope->GetCountNew(); ++i) {
        // X must be written before Y: SetXMLByEnvelope takes a point's first and last child by
        // position and does not look at their names.
        Dom::Node point = element.AppendElement("Point");
        TimelineXml::AddInt64(point, "X", envelope->GetValueX(i));
        TimelineXml::AddFloat(point, "Y", envelope->GetValueY(i));
    }
}

// Appends one envelope per call, so the order of the elements becomes the drawing and hit-testing
// order, and the stored active index counts along it.
void TORBSelection2::SetXMLByEnvelope(const Dom::Node& node) {
    if (node.IsNull() || !node.NameIs("Envelope")) return;
    TORBEnvelope2* envelope = AddEnvelope(etPolyline, 0, 0);
    // The new envelope's two starting points would otherwise mix with the stored ones. The higher
    // index goes first, so that removing one does not shift the other.
    envelope->DeletePoint(1);
    envelope->DeletePoint(0);
    Dom::NodeList children = node.ChildNodes();
    for (Dom::Node child = children.NextNode(); !child.IsNull(); child = children.NextNode()) {
        if (child.Type() != Dom::NodeType::Element) continue;
        if (child.NameIs("Type")) {
            // A type the envelope does not know keeps the polyline.
            const int32_t type = TimelineXml::ToInt32(child);
            // Tested as a plain number before the cast, so a value beyond the known types never
            // becomes an envelope type.
            if (type >= etConstant && type <= etBezier)
                envelope->SetType(static_cast<TORBTLEnvelopeType>(type));
        } else if (child.NameIs("MaxY")) {
            envelope->SetMaxY(static_cast<float>(TimelineXml::ToFloat(child)));
        } else if (child.NameIs("MinY")) {
            envelope->SetMinY(static_cast<float>(TimelineXml::ToFloat(child)));
        } else if (child.NameIs("Visible")) {
            envelope->SetVisible(TimelineXml::ToBool(child));
        } else if (child.NameIs("Enabled")) {
            envelope->SetEnabled(TimelineXml::ToBool(child));
        } else if (child.NameIs("Point")) {
            const auto [x, y] = OuterElements(child);
            // A point without child elements is skipped. Testing x is enough, because y is set
            // whenever x is.
            if (!x.IsNull())
                envelope->AddPoint(TimelineXml::ToInt64(x), static_cast<float>(TimelineXml::ToFloat(y)));
        } else {
            // Any other name is looked up among the colours; one that matches no row is ignored.
            for (const auto& [name, get, set] : kEnvelopeColors)
                if (child.NameIs(name)) (envelope->*set)(TimelineXml::ToInt32(child));
        }
    }
}
