// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <charconv>
#include <string>

#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimelineXml.h"
#include "timeline/UpdateBracket.h"

namespace {

// A framerate as a file gives it: "nan", "inf" and numbers beyond a double
// read too, so the limit, not the codec, turns them into 0.
double ReadFramerate(const Dom::Node& node) {
    const std::string text = node.Text();
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text. "25" is returned at once, while "25 fps" stops early
    // and goes to ToFloat. An empty text also ends at its end, but with an error that neither test
    // below matches, so it goes to ToFloat as well.
    if (end == text.data() + text.size()) {
        if (error == std::errc()) return value;
        // Beyond a double either way: as unusable as infinity.
        if (error == std::errc::result_out_of_range) return 0;
    }
    return TimelineXml::ToFloat(node);
}

}  // namespace

// Markers are written flat: each Marker element is followed by its attributes as siblings, not
// children. SetXMLString ties them together by this order alone, so an attribute must not be
// written before its marker or after the next one. The selection and the framerate, which
// SetXMLString also reads, are not written.
void TORBScaleSlider2::GetXMLString(Dom::Node Node, bool /*Full*/) const {
    TimelineXml::AddInt64(Node, "MaxPos", fMaxPos);
    TimelineXml::AddInt64(Node, "MinPos", fMinPos);
    TimelineXml::AddInt64(Node, "StartView", fStartView);
    TimelineXml::AddInt64(Node, "EndView", fEndView);
    if (fMarkers != nullptr) {
        for (int i = 0; i < fMarkers->GetCount(); ++i) {
            TimelineXml::AddInt64(Node, "Marker", fMarkers->GetMarker(i));
            TimelineXml::AddBool(Node, "MarkerFixed", fMarkers->GetFixed(i));
            TimelineXml::AddString(Node, "MarkerHint", fMarkers->GetHint(i));
            TimelineXml::AddInt32(Node, "MarkerStyle", fMarkers->GetStyle(i));
            TimelineXml::AddBool(Node, "MarkerShowDigit", fMarkers->GetDigit(i));
        }
    }
    // A fixed marker has no hint and no fixed flag in the file, just its position, style and digit
    // flag.
    if (fFixedMarkers != nullptr) {
        for (int i = 0; i < fFixedMarkers->GetCount(); ++i) {
            TimelineXml::AddInt64(Node, "FixedMarker", fFixedMarkers->GetMarker(i));
            TimelineXml::AddInt32(Node, "FixedMarkerStyle", fFixedMarkers->GetStyle(i));
            TimelineXml::AddBool(Node, "FixedMarkerShowDigit", fFixedMarkers->GetDigit(i));
        }
    }
}

void TORBScaleSlider2::SetXMLString(const Dom::Node& Node) {
    // A null node or one of another name leaves the ruler as it was, without even a repaint.
    if (Node.IsNull() || !Node.NameIs("ScaleSlider")) return;
    // The bracket lives until the function returns, so the setters and the final update() run
    // inside it.
    const UpdateBracket bracket(*this);
    // The marker each attribute belongs to: the index Add gave the last one.
    int64_t markerIndex = -1;
    // -1 until the first marker has been read. Both indices live outside the loop because a marker
    // and its attributes arrive in separate rounds.
    int64_t fixedIndex = -1;
    Dom::NodeList children = Node.ChildNodes();
    for (Dom::Node child = children.NextNode(); !child.IsNull(); child = children.NextNode()) {
        // Text and comments between the elements are passed over.
        if (child.Type() != Dom::NodeType::Element) continue;
        if (child.NameIs("MaxPos")) {
            SetMaxPos(TimelineXml::ToInt64(child));
        } else if (child.NameIs("MinPos")) {
            SetMinPos(TimelineXml::ToInt64(child));
        } else if (child.NameIs("StartView")) {
            SetStartView(TimelineXml::ToInt64(child));
        } else if (child.NameIs("EndView")) {
            SetEndView(TimelineXml::ToInt64(child));
        } else if (child.NameIs("StartSelect")) {
            SetStartSelect(TimelineXml::ToInt64(child));
        } else if (child.NameIs("EndSelect")) {
            SetEndSelect(TimelineXml::ToInt64(child));
        } else if (child.NameIs("RecalcFramerate")) {
            // Limited like the setter, but without its notifications.
            fRecalcFramerate = LimitFramerate(ReadFramerate(child));
        } else {
            // Both readers see the child. Their names do not overlap, so at most one takes it, and
            // an unknown name is ignored.
            ReadMarkerChild(child, markerIndex);
            ReadFixedMarkerChild(child, fixedIndex);
        }
    }
    update();
}

// The index is carried between calls: "Marker" stores what Add returned, and the attributes that
// follow use it. If Add returns 2, a MarkerHint and a MarkerStyle after it go to marker 2, until
// the next "Marker" replaces the index.
void TORBScaleSlider2::ReadMarkerChild(const Dom::Node& child, int64_t& index) {
    if (fMarkers == nullptr) return;
    const int marker = static_cast<int>(index);
    if (child.NameIs("Marker")) {
        index = fMarkers->Add(TimelineXml::ToInt64(child));
    } else if (child.NameIs("MarkerHint")) {
        // When ToString gives no value the marker keeps the hint it has.
        if (const auto hint = TimelineXml::ToString(child)) fMarkers->SetHint(marker, *hint);
    } else if (child.NameIs("MarkerFixed")) {
        fMarkers->SetFixed(marker, TimelineXml::ToBool(child));
    } else if (child.NameIs("MarkerStyle")) {
        fMarkers->SetStyle(marker, TimelineXml::ToInt32(child));
    } else if (child.NameIs("MarkerShowDigit")) {
        fMarkers->SetDigit(marker, TimelineXml::ToBool(child));
    }
}

// Works like ReadMarkerChild but with its own index, so the two kinds of marker may be mixed in a
// file without taking each other's attributes.
void TORBScaleSlider2::ReadFixedMarkerChild(const Dom::Node& child, int64_t& index) {
    if (fFixedMarkers == nullptr) return;
    const int marker = static_cast<int>(index);
    if (child.NameIs("FixedMarker")) {
        index = fFixedMarkers->Add(TimelineXml::ToInt64(child));
    } else if (child.NameIs("FixedMarkerStyle")) {
        fFixedMarkers->SetStyle(marker, TimelineXml::ToInt32(child));
    } else if (child.NameIs("FixedMarkerShowDigit")) {
        fFixedMarkers->SetDigit(marker, TimelineXml::ToBool(child));
    }
}
