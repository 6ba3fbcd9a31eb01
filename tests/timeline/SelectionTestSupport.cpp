// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "timeline/SelectionTestSupport.h"

#include <fstream>
#include <sstream>

#include "timeline/EnvelopeTestSupport.h"

namespace TestSupport {

namespace {

// Builds a selection of fixed geometry whose change hooks log what they are handed, reads expected
// documents from the test data, and prepares and samples row pictures. A test acts on the
// selection and compares Log with lines it expects. Golden goes through DataFile and ReadFile, and
// At reads back pictures that RowPicture has filled.
std::string Entry(const char* what, TORBTLSelChanging kind, int64_t start, int64_t end, int64_t fadeIn,
                  int64_t fadeOut) {
    return std::string(what) + " " + std::to_string(kind) + " " + std::to_string(start) + " " +
           std::to_string(end) + " " + std::to_string(fadeIn) + " " + std::to_string(fadeOut);
}

}  // namespace

LoggedSelection::LoggedSelection() : selection(std::make_unique<TORBSelection2>()) {
    selection->OnGetParentParametr = TwoPixelsPerPosition;
    // The rectangle gives only the rows; SetPos supplies the horizontal extent. Both run before
    // the hooks are set, so Log starts without entries for them.
    selection->SetDrawRect({0, 10, 0, 50}, false);
    selection->SetPos(20, 120);
    // Both hooks capture this, so a LoggedSelection must stay at the address where it was built.
    selection->OnItemSelectionChangeing = [this](QObject*, TORBTLSelChanging kind, TORBLine2*,
                                                 TORBSelection2*, int64_t& start, int64_t& end,
                                                 int64_t& fadeIn, int64_t& fadeOut) {
        // Logged before Correct runs, so the entry shows the values as offered, not as corrected.
        Log.push_back(Entry("changing", kind, start, end, fadeIn, fadeOut));
        if (Correct) Correct(kind, start, end, fadeIn, fadeOut);
    };
    selection->OnItemSelectionChange = [this](QObject*, TORBTLSelChanging kind, TORBLine2*, TORBSelection2*,
                                              int64_t start, int64_t end, int64_t fadeIn, int64_t fadeOut) {
        Log.push_back(Entry("change", kind, start, end, fadeIn, fadeOut));
    };
}

std::string DataFile(const std::string& name) {
    return std::string(TESSALY_TIMELINE_TEST_DATA) + "/" + name;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    // A stream that failed to open inserts nothing, which leaves the result empty.
    bytes << in.rdbuf();
    return bytes.str();
}

std::string Golden(const std::string& name) {
    std::string text = ReadFile(DataFile(name));
    // Only one newline goes, so "a\n\n" becomes "a\n". The empty check comes first because back()
    // needs a character.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::vector<std::string> ChildNames(const Dom::Node& node) {
    std::vector<std::string> names;
    Dom::NodeList children = node.ChildNodes();
    for (Dom::Node child = children.NextNode(); !child.IsNull(); child = children.NextNode())
        names.push_back(child.Name());
    return names;
}

QImage RowPicture(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(kSentinel);
    return image;
}

Platform::TColor At(const QImage& image, int x, int y) {
    // The alpha is dropped, so an untouched pixel comes back as RGB(0x13, 0x57, 0x9b).
    const QRgb pixel = image.pixel(x, y);
    return Platform::RGB(static_cast<uint8_t>(qRed(pixel)), static_cast<uint8_t>(qGreen(pixel)),
                         static_cast<uint8_t>(qBlue(pixel)));
}

}  // namespace TestSupport
