// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// The container's timeline XML: the "LineContainer" element with the audio
// format and every top-level row, and the element as a text or a file.
#include <string>
#include <string_view>

#include "platform/ReplaceFile.h"
#include "timeline/ImageSelection.h"
#include "timeline/LineContainer.h"
#include "timeline/LineGroup.h"
#include "timeline/RowKinds.h"
#include "timeline/TimelineXml.h"

namespace {

constexpr std::string_view kRootName = "LineContainer";
// Rows are written and read with their lines and the lines' selections.
constexpr int kRowDepth = 2;

// Holds the container in update mode while rows are read and renumbers the
// rows at the end, whether the read ran through or was cut short by a bad
// value; the outermost bracket's end refits the scroll bar.
class ReadBracket {
public:
    explicit ReadBracket(TORBLineContainer2& container) : fContainer(container) { fContainer.BeginUpdate(); }
    ~ReadBracket() {
        fContainer.RenameGroup();
        fContainer.EndUpdate();
    }
    ReadBracket(const ReadBracket&) = delete;
    ReadBracket& operator=(const ReadBracket&) = delete;

private:
    TORBLineContainer2& fContainer;
    const TORBImagePictureScope fPictures;
};

}  // namespace

void TORBLineContainer2::GetXMLString(Dom::Node node, const TORBBaseLine2* from, bool full) const {
    if (node.IsNull()) return;
    TimelineXml::AddInt32(node, "AudioRate", AudioRate);
    TimelineXml::AddInt32(node, "AudioSample", AudioSampleSize);
    TimelineXml::AddInt32(node, "AudioMask", AudioMask);
    TimelineXml::AddInt32(node, "AudioChannelCount", AudioChannelCount);
    // A row that is not in the list has no later rows to write.
    int first = 0;
    if (from != nullptr) first = GetRow(from->GlobalIndex) == from ? from->GlobalIndex : GetRowCount();
    for (int g = first; g < GetRowCount(); ++g) {
        const TORBBaseLine2* row = GetRow(g);
        row->GetXMLString(node.AppendElement(row->XMLName()), kRowDepth, full);
        // A group has written its own lines.
        if (const TORBLineGroup2* group = AsGroup(row)) g += group->LineCount();
    }
}

void TORBLineContainer2::SetXMLString(const Dom::Node& node) {
    if (node.IsNull() || !node.NameIs(kRootName)) return;
    const ReadBracket bracket(*this);
    Dom::NodeList children = node.ChildNodes();
    for (Dom::Node child = children.NextNode(); !child.IsNull(); child = children.NextNode()) {
        if (child.Type() != Dom::NodeType::Element) continue;
        // The channel count is the timeline's own: it is written but never read.
        if (child.NameIs("AudioRate"))
            SetAudioRate(TimelineXml::ToInt32(child));
        else if (child.NameIs("AudioSample"))
            SetAudioSampleSize(TimelineXml::ToInt32(child));
        else if (child.NameIs("AudioMask"))
            SetAudioMask(TimelineXml::ToInt32(child));
        else if (child.NameIs("LineGroup"))
            AddGroup()->SetXMLString(child, kRowDepth);
        else if (child.NameIs("Line"))
            InsertLineFromNode(child, nullptr, GetRowCount(), true);
    }
}

TORBLine2* TORBLineContainer2::InsertLineFromNode(const Dom::Node& node, TORBLineGroup2* group,
                                                  int indexInGroup, bool withContent) {
    if (node.IsNull()) return nullptr;
    TORBLine2* line = InsertLine(group, indexInGroup);
    line->SetXMLString(node, withContent ? 1 : 0);
    return line;
}

namespace {

std::string ContainerText(const TORBLineContainer2& container, bool full) {
    Dom::Document document;
    const Dom::Node root = document.CreateRoot(kRootName);
    if (root.IsNull()) return {};
    container.GetXMLString(root, nullptr, full);
    return TimelineXml::DocumentText(document);
}

}  // namespace

std::string TORBLineContainer2::GetXMLStrings() const {
    return ContainerText(*this, false);
}

std::string TORBLineContainer2::GetFullXMLStrings() const {
    return ContainerText(*this, true);
}

void TORBLineContainer2::SetXMLStrings(std::string_view text) {
    Dom::Document document;
    SetXMLString(TimelineXml::ParseDocument(text, document));
}

bool TORBLineContainer2::Load(const std::filesystem::path& fileName, bool clear) {
    BeginUpdate();
    const bool complete = TimelineXml::ReadFile(fileName, kRootName, [this, clear](const Dom::Node& root) {
        if (clear) Clear();
        SetXMLString(root);
    });
    EndUpdate();
    return complete;
}

bool TORBLineContainer2::Save(const std::filesystem::path& fileName, const TORBBaseLine2* from) const {
    Dom::Document document;
    const Dom::Node root = document.CreateRoot(kRootName);
    if (root.IsNull()) return false;
    GetXMLString(root, from, false);
    return Platform::ReplaceFile(fileName, TimelineXml::DocumentText(document));
}
