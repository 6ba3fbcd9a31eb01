// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/FakeDrawing.h"

#include <charconv>

namespace TestSupport {
namespace {

// Replaces painting, text and image files with fakes that draw and save nothing and write each
// call as one line of text. Numbers go through LogNumber and images appear by their size, so a
// test can compare whole lines. Start and StartMedia also keep what they were given until Stop
// lets it go. The results of loading and saving are values the test sets beforehand.
std::string SizeText(const Platform::SafeArray* array) {
    int32_t width = 0;
    int32_t height = 0;
    if (!Platform::GetImageSize(array, width, height)) return "none";
    return std::to_string(width) + "x" + std::to_string(height);
}

std::string Arguments(const std::vector<double>& values) {
    std::string text;
    for (double value : values) {
        if (!text.empty()) text += ',';
        text += LogNumber(value);
    }
    return text;
}

}  // namespace

std::string LogNumber(double value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

void FakeImagePaint::Start(Platform::SafeArray* array) {
    target = array;
    Record("Start(" + SizeText(array) + ")");
}

// The answer is the frame the test prepared, not the one passed in, so a test can tell whether the
// caller goes on with the returned frame.
std::shared_ptr<AV::Frame> FakeImagePaint::StartMedia(const std::shared_ptr<AV::Frame>& media) {
    frame = media;
    Record("StartMedia(" +
           (media ? std::to_string(media->Width()) + "x" + std::to_string(media->Height()) : "none") + ")");
    return returnedFrame;
}

void FakeImagePaint::Stop() {
    target = nullptr;
    frame.reset();
    Record("Stop");
}

void FakeImagePaint::Call(const std::string& name, const std::vector<double>& arguments) {
    Record(name + "(" + Arguments(arguments) + ")");
}

void FakeImagePaint::DrawLine(double x1, double y1, double x2, double y2) {
    Call("DrawLine", {x1, y1, x2, y2});
}

// The fill flag is logged as a last number, 1 or 0: a filled rectangle from 0,0 to 10,5.5 gives
// "DrawRectangle(0,0,10,5.5,1)". The other shapes with a flag do the same.
void FakeImagePaint::DrawRectangle(double x1, double y1, double x2, double y2, bool fill) {
    Call("DrawRectangle", {x1, y1, x2, y2, fill ? 1.0 : 0.0});
}

void FakeImagePaint::DrawEllipse(double x1, double y1, double x2, double y2, bool fill) {
    Call("DrawEllipse", {x1, y1, x2, y2, fill ? 1.0 : 0.0});
}

void FakeImagePaint::DrawPie(double x1, double y1, double x2, double y2, double start, double sweep,
                             bool fill) {
    Call("DrawPie", {x1, y1, x2, y2, start, sweep, fill ? 1.0 : 0.0});
}

void FakeImagePaint::DrawSector(double x1, double y1, double x2, double y2, double start, double sweep,
                                double ratio, bool fill) {
    Call("DrawSector", {x1, y1, x2, y2, start, sweep, ratio, fill ? 1.0 : 0.0});
}

void FakeImagePaint::DrawImageScale(double x1, double y1, double x2, double y2,
                                    const Platform::SafeArray* image) {
    // Goes to Record directly because Call takes numbers alone, and the image has to be shown as a
    // size such as 64x48, or "none".
    Record("DrawImageScale(" + Arguments({x1, y1, x2, y2}) + "," + SizeText(image) + ")");
}

void FakeImagePaint::DrawImageClipped(double x1, double y1, double x2, double y2, double clipX1,
                                      double clipY1, double clipX2, double clipY2,
                                      const Platform::SafeArray* image) {
    Record("DrawImageClipped(" + Arguments({x1, y1, x2, y2, clipX1, clipY1, clipX2, clipY2}) + "," +
           SizeText(image) + ")");
}

void FakeImageTextStatic::Draw(Platform::SafeArray* array, const std::string& text, int32_t x1, int32_t y1,
                               int32_t x2, int32_t y2) {
    target = array;
    // The casts are required, since a braced list of doubles does not accept int32_t variables;
    // every int32_t fits a double exactly.
    Record("Draw(" + text + "," + Arguments({double(x1), double(y1), double(x2), double(y2)}) + ")");
}

// Whether the picture exists is told by success; the returned code is the preset one either way.
// For an unknown path image is left as it was.
int32_t FakeImageFile::LoadImage(const std::string& path, const SizeFor& sizeFor,
                                 std::unique_ptr<Platform::SafeArray>& image, bool& success) {
    fLog->push_back("file.LoadImage(" + path + ")");
    const auto found = pictures.find(path);
    success = found != pictures.end();
    if (!success) return result;
    Size size{found->second.width, found->second.height};
    // sizeFor gets the picture's own size and answers the one to load: if it halves 720x576, the
    // image is made as 360x288. Without it the picture's own size is used.
    if (sizeFor) size = sizeFor(size);
    image = Platform::CreateImageSafeArray(size.width, size.height);
    return result;
}

// Success is what the test set in saved, and the picture itself is not looked at.
int32_t FakeImageFile::SaveAsBmp(const Platform::SafeArray&, const std::string& path, bool& success) {
    fLog->push_back("file.SaveAsBmp(" + path + ")");
    success = saved;
    return result;
}

// Leaves the error code untouched, so a failure shows through success and the result alone.
int32_t FakeImageFile::SaveImage2(const AV::Frame&, int32_t formatCode, const std::string& path,
                                  bool& success, std::error_code&) {
    fLog->push_back("file.SaveImage2(" + std::to_string(formatCode) + "," + path + ")");
    success = saved;
    return result;
}

}  // namespace TestSupport
