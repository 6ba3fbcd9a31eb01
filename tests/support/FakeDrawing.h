// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/av/ImageFile.h"
#include "platform/av/ImagePaint.h"
#include "platform/av/ImageTextStatic.h"
#include "support/EventLog.h"

// Recording stand-ins for the drawing components and the picture file reader.
// Each call adds one line to a shared log: "paint.brushType=2004" for a
// property, "paint.DrawLine(1,2,3,4)" for a call. Numbers are written in the
// shortest form that reads back, booleans as 1 and 0. One thread at a time.
namespace TestSupport {

// The logged text of a number.
std::string LogNumber(double value);

// The brush properties of a recording component.
template <class Component>
class FakeBrush : public Component {
public:
    FakeBrush(std::string name, EventLog log) : fName(std::move(name)), fLog(std::move(log)) {}

    void SetBrushType(int32_t code) override { Set("brushType", code); }
    void SetBrushColor1(Platform::TColor color) override { Set("brushColor1", color); }
    void SetBrushAlpha1(uint8_t alpha) override { Set("brushAlpha1", alpha); }
    void SetBrushColor2(Platform::TColor color) override { Set("brushColor2", color); }
    void SetBrushAlpha2(uint8_t alpha) override { Set("brushAlpha2", alpha); }
    void SetBrushTexturePath(const std::string& path) override { Record("brushTexturePath=" + path); }
    void SetBrushTexture(const std::string& name, const Platform::SafeArray* texture) override {
        Record("brushTexture=" + name);
        brushTexture = texture;
    }
    void SetBrushTextureAlpha(uint8_t alpha) override { Set("brushTextureAlpha", alpha); }

    const Platform::SafeArray* brushTexture = nullptr;

protected:
    void Set(const char* property, double value) { Record(std::string(property) + "=" + LogNumber(value)); }
    void Record(const std::string& line) { fLog->push_back(fName + "." + line); }

private:
    std::string fName;
    EventLog fLog;
};

class FakeImagePaint : public FakeBrush<AV::ImagePaint> {
public:
    explicit FakeImagePaint(EventLog log) : FakeBrush("paint", std::move(log)) {}

    void SetPenColor(Platform::TColor color) override { Set("penColor", color); }
    void SetPenAlpha(uint8_t alpha) override { Set("penAlpha", alpha); }
    void SetPenSize(double size) override { Set("penSize", size); }
    void SetSettingsAlphMode(int32_t mode) override { Set("settingsAlphMode", mode); }
    void SetDrawImageScaleBackColor(int32_t color) override { Set("DrawImageScaleBackColor", color); }
    void SetDrawImageScaleType(int32_t type) override { Set("DrawImageScaleType", type); }

    // "Start(WxH)" with the target's size.
    void Start(Platform::SafeArray* target) override;
    // "StartMedia(WxH)" with the frame's size; answers returnedFrame.
    std::shared_ptr<AV::Frame> StartMedia(const std::shared_ptr<AV::Frame>& frame) override;
    void Stop() override;

    void DrawLine(double x1, double y1, double x2, double y2) override;
    void DrawRectangle(double x1, double y1, double x2, double y2, bool fill) override;
    void DrawEllipse(double x1, double y1, double x2, double y2, bool fill) override;
    void DrawPie(double x1, double y1, double x2, double y2, double start, double sweep, bool fill) override;
    void DrawSector(double x1, double y1, double x2, double y2, double start, double sweep, double ratio,
                    bool fill) override;
    // "DrawImageScale(x1,y1,x2,y2,WxH)" with the image's size.
    void DrawImageScale(double x1, double y1, double x2, double y2,
                        const Platform::SafeArray* image) override;
    // "DrawImageClipped(x1,y1,x2,y2,clipX1,clipY1,clipX2,clipY2,WxH)".
    void DrawImageClipped(double x1, double y1, double x2, double y2, double clipX1, double clipY1,
                          double clipX2, double clipY2, const Platform::SafeArray* image) override;

    Platform::SafeArray* target = nullptr;
    std::shared_ptr<AV::Frame> frame;
    std::shared_ptr<AV::Frame> returnedFrame;

private:
    void Call(const std::string& name, const std::vector<double>& arguments);
};

class FakeImageTextStatic : public FakeBrush<AV::ImageTextStatic> {
public:
    explicit FakeImageTextStatic(EventLog log) : FakeBrush("text", std::move(log)) {}

    void SetEdgeColor(Platform::TColor color) override { Set("edgeColor", color); }
    void SetEdgeAlpha(uint8_t alpha) override { Set("edgeAlpha", alpha); }
    void SetEdgeVisible(bool visible) override { Set("edgeVisible", visible); }
    void SetEdgeDistance(int32_t pixels) override { Set("edgeDistance", pixels); }
    void SetFontName(const std::string& name) override { Record("fontName=" + name); }
    void SetFontSize(double size) override { Set("fontSize", size); }
    void SetFontBold(bool on) override { Set("fontBold", on); }
    void SetFontItalic(bool on) override { Set("fontItalic", on); }
    void SetFontUnderline(bool on) override { Set("fontUnderline", on); }
    void SetFontStrikeout(bool on) override { Set("fontStrikeout", on); }
    void SetFormatAlignHorizontal(int32_t align) override { Set("formatAlignHorizontal", align); }
    void SetFormatAlignVertical(int32_t align) override { Set("formatAlignVertical", align); }
    void SetFormatRotate(int32_t degrees) override { Set("formatRotate", degrees); }
    void SetShadowVisible(bool visible) override { Set("shadowVisible", visible); }
    void SetShadowColor(Platform::TColor color) override { Set("shadowColor", color); }
    void SetShadowAlpha(uint8_t alpha) override { Set("shadowAlpha", alpha); }
    void SetShadowBlur(int32_t pixels) override { Set("shadowBlur", pixels); }
    void SetShadowDistanceX(int32_t pixels) override { Set("shadowDistanceX", pixels); }
    void SetShadowDistanceY(int32_t pixels) override { Set("shadowDistanceY", pixels); }

    // "Draw(text,x1,y1,x2,y2)".
    void Draw(Platform::SafeArray* target, const std::string& text, int32_t x1, int32_t y1, int32_t x2,
              int32_t y2) override;

    Platform::SafeArray* target = nullptr;
};

// Answers LoadImage from a table of picture sizes by path: a zeroed picture
// of that size, or of the size asked for. Logs "file.LoadImage(path)".
class FakeImageFile : public AV::ImageFile {
public:
    explicit FakeImageFile(EventLog log) : fLog(std::move(log)) {}

    int32_t LoadImage(const std::string& path, const SizeFor& sizeFor,
                      std::unique_ptr<Platform::SafeArray>& image, bool& success) override;
    // Logs "file.SaveAsBmp(path)" and writes nothing.
    int32_t SaveAsBmp(const Platform::SafeArray& image, const std::string& path, bool& success) override;
    // Logs "file.SaveImage2(code,path)" and writes nothing.
    int32_t SaveImage2(const AV::Frame& frame, int32_t formatCode, const std::string& path, bool& success,
                       std::error_code& error) override;
    using AV::ImageFile::SaveImage2;

    std::map<std::string, Size> pictures;
    // What SaveAsBmp and SaveImage2 report.
    bool saved = true;
    // The code every call answers.
    int32_t result = 0;

private:
    EventLog fLog;
};

}  // namespace TestSupport
