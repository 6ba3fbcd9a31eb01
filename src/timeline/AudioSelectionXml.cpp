// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
// The "AudioSelection" element.
#include <QScopeGuard>
#include <array>

#include "timeline/AudioSelection.h"
#include "timeline/TimelineXml.h"

namespace {

struct EditorColorField {
    const char* name;
    Platform::TColor (AV::AudioEditor::*get)() const;
    void (AV::AudioEditor::*set)(Platform::TColor);
};

// The editor's colours in the order the XML writes them. The digital
// waveform's colour is the clip's own wave colour when read.
constexpr std::array<EditorColorField, 4> kEditorColors = {{
    {"ColorAnalogWaveform", &AV::AudioEditor::colorAnalogWaveform, &AV::AudioEditor::setColorAnalogWaveform},
    {"ColorBoundary", &AV::AudioEditor::colorBoundary, &AV::AudioEditor::setColorBoundary},
    {"ColorCenterLine", &AV::AudioEditor::colorCenterLine, &AV::AudioEditor::setColorCenterLine},
    {"ColorDigitalWaveform", &AV::AudioEditor::colorDigitalWaveform,
     &AV::AudioEditor::setColorDigitalWaveform},
}};

struct EditorFlagField {
    const char* name;
    bool (AV::AudioEditor::*get)() const;
    void (AV::AudioEditor::*set)(bool);
};

constexpr std::array<EditorFlagField, 2> kEditorFlags = {{
    {"BoundaryEnabled", &AV::AudioEditor::boundaryEnabled, &AV::AudioEditor::setBoundaryEnabled},
    {"CenterLineEnabled", &AV::AudioEditor::centerLineEnabled, &AV::AudioEditor::setCenterLineEnabled},
}};

// Sets the editor's colour or flag that the child names; other children,
// and every value without an editor, are dropped.
void ReadEditorProperty(AV::AudioEditor* editor, const Dom::Node& child) {
    for (const auto& [name, get, set] : kEditorFlags) {
        if (!child.NameIs(name)) continue;
        const bool value = TimelineXml::ToBool(child);
        if (editor != nullptr) (editor->*set)(value);
        return;
    }
    for (const auto& [name, get, set] : kEditorColors) {
        if (!child.NameIs(name)) continue;
        const Platform::TColor value = TimelineXml::ToInt32(child);
        if (editor != nullptr) (editor->*set)(value);
        return;
    }
}

}  // namespace

void TORBAudioSelection2::GetXMLString(Dom::Node node, int flags, bool full) const {
    if (node.IsNull()) return;
    TORBSelection2::GetXMLString(node.AppendElement("SimpleSelection"), flags, full);
    if (full && fEditor)
        for (const auto& [name, get, set] : kEditorColors)
            TimelineXml::AddInt32(node, name, (fEditor.get()->*get)());
    TimelineXml::AddInt32(node, "TypeDraw", fDrawType);
    TimelineXml::AddInt32(node, "UseSelection", UseSelection);
    TimelineXml::AddInt64(node, "Channel", GetChannel());
    TimelineXml::AddInt64(node, "StartSample", fAudioOrigin - fSelectionStartSample);
    TimelineXml::AddString(node, "FileName", fFileName);
    if (fEditor)
        for (const auto& [name, get, set] : kEditorFlags)
            TimelineXml::AddBool(node, name, (fEditor.get()->*get)());
}

void TORBAudioSelection2::SetXMLString(const Dom::Node& node, int height) {
    if (node.IsNull() || !node.NameIs("AudioSelection")) return;
    fReadingXML = true;
    // Also when a value does not convert.
    const auto readingEnds = qScopeGuard([this] { fReadingXML = false; });
    // The writer puts it before "FileName", so the origin is in place when
    // the file opens.
    int64_t startSample = 0;
    Dom::NodeList children = node.ChildNodes();
    for (Dom::Node child = children.NextNode(); !child.IsNull(); child = children.NextNode()) {
        if (child.Type() != Dom::NodeType::Element) continue;
        if (child.NameIs("SimpleSelection")) {
            TORBSelection2::SetXMLString(child, height);
        } else if (child.NameIs("TypeDraw")) {
            const int32_t type = TimelineXml::ToInt32(child);
            if (type == datCurrentChannel || type == datAllChannels)
                SetDrawType(static_cast<TORBTLDrawAudioType>(type));
        } else if (child.NameIs("UseSelection")) {
            const int32_t use = TimelineXml::ToInt32(child);
            // A way of combining envelopes that reading does not know keeps the current one.
            if (use >= 0 && use <= 2) UseSelection = static_cast<uint8_t>(use);
        } else if (child.NameIs("Channel")) {
            fChannel = TimelineXml::ToInt64(child);
        } else if (child.NameIs("StartSample")) {
            startSample = TimelineXml::ToInt64(child);
        } else if (child.NameIs("FileName")) {
            const std::optional<std::string> name = TimelineXml::ToString(child);
            if (!name || SameFile(*name, fFileName)) continue;
            // A stored clip shows the channel it showed.
            KeepChannelsUnsplit();
            fAudioOrigin = fSelectionStartSample + startSample;
            OpenFile(*name);
        } else if (child.NameIs("ColorDigitalWaveform")) {
            SetWaveColor(TimelineXml::ToInt32(child));
        } else {
            ReadEditorProperty(fEditor.get(), child);
        }
    }
}
