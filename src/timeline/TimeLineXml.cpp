// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The timeline's document: "TimeLine" with the ruler's "ScaleSlider" and the
// container's "LineContainer", as a text or a file.
#include <string>
#include <string_view>

#include "platform/ReplaceFile.h"
#include "timeline/ScaleSlider.h"
#include "timeline/TimeLine.h"
#include "timeline/TimelineXml.h"
#include "timeline/UpdateBracket.h"

namespace {

constexpr std::string_view kRootName = "TimeLine";

// The document from the row given, or empty when it cannot be made.
std::string DocumentFrom(const TORBTimeLine2& timeline, const TORBBaseLine2* from) {
    Dom::Document document;
    const Dom::Node root = document.CreateRoot(kRootName);
    if (root.IsNull()) return {};
    timeline.GetXMLString(root, from, false);
    return TimelineXml::DocumentText(document);
}

}  // namespace

void TORBTimeLine2::GetXMLString(Dom::Node node, const TORBBaseLine2* from, bool full) const {
    if (node.IsNull()) return;
    if (fScale != nullptr) fScale->GetXMLString(node.AppendElement("ScaleSlider"), full);
    fContainer->GetXMLString(node.AppendElement("LineContainer"), from, full);
}

void TORBTimeLine2::SetXMLString(const Dom::Node& node) {
    if (node.IsNull() || !node.NameIs(kRootName)) return;
    const UpdateBracket bracket(*this);
    Dom::NodeList children = node.ChildNodes();
    for (Dom::Node child = children.NextNode(); !child.IsNull(); child = children.NextNode()) {
        if (child.Type() != Dom::NodeType::Element) continue;
        if (child.NameIs("ScaleSlider")) {
            if (fScale != nullptr) fScale->SetXMLString(child);
        } else if (child.NameIs("LineContainer")) {
            fContainer->SetXMLString(child);
            // The conversions read the timeline's own copies.
            fAudioRate = fContainer->AudioRate;
            fAudioSampleSize = fContainer->AudioSampleSize;
        }
    }
}

// The short and the full text are the same: the rows' colours stay out of
// the timeline's document.
std::string TORBTimeLine2::GetXMLStrings() const {
    return DocumentFrom(*this, nullptr);
}

std::string TORBTimeLine2::GetFullXMLStrings() const {
    return DocumentFrom(*this, nullptr);
}

void TORBTimeLine2::SetXMLStrings(std::string_view text) {
    Dom::Document document;
    SetXMLString(TimelineXml::ParseDocument(text, document));
}

bool TORBTimeLine2::Load(const std::filesystem::path& fileName, bool clear) {
    const bool complete = TimelineXml::ReadFile(fileName, kRootName, [this, clear](const Dom::Node& root) {
        if (clear) fContainer->Clear();
        SetXMLString(root);
    });
    update();
    return complete;
}

bool TORBTimeLine2::Save(const std::filesystem::path& fileName, const TORBBaseLine2* from) const {
    const std::string text = DocumentFrom(*this, from);
    return !text.empty() && Platform::ReplaceFile(fileName, text);
}
