// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "timeline/LineContainer.h"
#include "timeline/Marker.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"
#include "timeline/TimelineXml.h"

namespace {

// A timeline document read into a timeline with its ruler and marker lists,
// as the main window has them. Whatever the reading ends with, the rows must
// hold together.
std::optional<std::string> ReadTimeline(const std::string& text) {
    TORBMarker2 markers;
    TORBMarker2 fixed;
    QWidget form;
    form.resize(600, 300);
    auto* const timeline = new TORBTimeLine2(&form);
    timeline->setGeometry(0, 0, 600, 300);
    auto* const ruler = new TORBScaleSlider2(&form);
    ruler->SetMarkers(&markers);
    ruler->SetFixedMarker(&fixed);
    timeline->SetScale(ruler);
    std::optional<std::string> written;
    try {
        timeline->SetXMLStrings(text);
        written = timeline->GetXMLStrings();
    } catch (const TimelineXml::ParseError&) {
    } catch (const TimelineXml::ConversionError&) {
    }
    if (!timeline->Container()->CheckConsistency()) std::abort();
    return written;
}

}  // namespace

// The input is a timeline document: the ruler and its markers, the lines,
// groups and clips. What a document that reads writes must read and write
// the same.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::NeedApplication();
    Fuzz::CheckRoundTrip(Fuzz::Text(data, size), ReadTimeline, "timeline");
    return 0;
}
