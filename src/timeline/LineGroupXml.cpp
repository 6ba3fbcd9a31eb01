// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// A line group's timeline XML: the "LineGroup" element, with its lines as
// "Line" children.
#include <array>

#include "timeline/Line.h"
#include "timeline/LineGroup.h"
#include "timeline/TimelineXml.h"

// One table serves both directions: GetXMLString reads through the field and tests the bit,
// SetXMLString matches the name and calls the setter. The array is static, so the returned span
// stays valid.
std::span<const TORBLineGroup2::ImageColorField> TORBLineGroup2::ImageColorFields() {
    static constexpr std::array<ImageColorField, 3> kFields = {{
        {"ImageBackColor", &TORBLineGroup2::fImageBackColor, kImageBackColorBit,
         &TORBLineGroup2::SetImageBackColor},
        {"ImageSelectColor", &TORBLineGroup2::fImageSelectColor, kImageSelectColorBit,
         &TORBLineGroup2::SetImageSelectColor},
        {"ImageColor", &TORBLineGroup2::fImageColor, kImageColorBit, &TORBLineGroup2::SetImageColor},
    }};
    return kFields;
}

void TORBLineGroup2::GetXMLString(Dom::Node node, int depth, bool full) const {
    if (node.IsNull()) return;
    if (full)
        for (const auto& [name, field, bit, set] : ImageColorFields())
            if ((ColorMask() & bit) != 0) TimelineXml::AddInt32(node, name, this->*field);
    TimelineXml::AddBool(node, "Expand", Expanded);
    TORBBaseLine2::GetXMLString(node.AppendElement("BaseLine"), 0, full);
    if (depth <= 0 || RowList == nullptr) return;
    for (int k = 0; k < fLineCount; ++k)
        if (const TORBLine2* line = GetLine(k))
            line->GetXMLString(node.AppendElement("Line"), depth - 1, full);
}

void TORBLineGroup2::SetXMLString(const Dom::Node& node, int depth) {
    if (node.IsNull() || !node.NameIs("LineGroup")) return;
    // Done before any child is read, so that the lines from the element replace the present ones
    // instead of joining them.
    if (depth > 0) DeleteLines();
    int linesRead = 0;
    Dom::NodeList children = node.ChildNodes();
    for (Dom::Node child = children.NextNode(); !child.IsNull(); child = children.NextNode()) {
        if (child.Type() != Dom::NodeType::Element) continue;
        if (child.NameIs("Expand")) {
            // Set directly, without asking the container through OnExpandCollapse.
            Expanded = TimelineXml::ToBool(child);
        } else if (child.NameIs("BaseLine")) {
            TORBBaseLine2::SetXMLString(child, depth);
        } else if (child.NameIs("Line")) {
            // The index counts "Line" children alone, so other elements between them leave no
            // holes. Depth 1 reads the lines without their selections.
            if (depth > 0 && RowList != nullptr && OnReadLine)
                OnReadLine(child, this, linesRead++, depth != 1);
        } else {
            // Going through the setter marks the ColorMask bit, so a colour that was read and
            // differs from the field is written again by GetXMLString. A name that matches no
            // entry is ignored.
            for (const auto& [name, field, bit, set] : ImageColorFields())
                if (child.NameIs(name)) (this->*set)(TimelineXml::ToInt32(child));
        }
    }
}

// Deletes through the container's hook, and does nothing without it. GetLine refuses indexes from
// LineCount up, so counting down also stays in range while the count shrinks: with three lines it
// asks for 2, then 1, then 0.
void TORBLineGroup2::DeleteLines() {
    if (RowList == nullptr || !OnDeleteLine) return;
    // From the last: the later lines' indexes shift as earlier ones go.
    for (int k = fLineCount - 1; k >= 0; --k)
        if (const TORBLine2* line = GetLine(k)) OnDeleteLine(line->Index);
}
