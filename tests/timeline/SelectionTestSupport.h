// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <QImage>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/XmlDom.h"
#include "timeline/Selection.h"

namespace TestSupport {

// A selection on the two-pixels-per-position timeline of
// EnvelopeTestSupport.h, at positions 20 to 120: pixels 20 to 220, rows 10
// to 50 of its line. Both change hooks write to Log as
// "changing <kind> <start> <end> <fade-in> <fade-out>" and "change ...".
struct LoggedSelection {
    LoggedSelection();

    std::unique_ptr<TORBSelection2> selection;
    std::vector<std::string> Log;
    // What the changing handler does to the values it is handed.
    std::function<void(TORBTLSelChanging, int64_t&, int64_t&, int64_t&, int64_t&)> Correct;
};

// The path of a file of the timeline's test data.
std::string DataFile(const std::string& name);
// A file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// The golden document name of the timeline's test data, without the line
// end kept for the editor.
std::string Golden(const std::string& name);
// The names of a node's children, in order.
std::vector<std::string> ChildNames(const Dom::Node& node);

// What no drawing touches.
constexpr QRgb kSentinel = 0xff13579b;

// A line's row picture of that size, all kSentinel.
QImage RowPicture(int width, int height);

// The colour of a pixel of a row picture.
Platform::TColor At(const QImage& image, int x, int y);

}  // namespace TestSupport
