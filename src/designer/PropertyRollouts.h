// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace Evo {
class TEvoBrush;
class TEvoImage;
class TEvoPen;
class TEvoTextSettings;
}  // namespace Evo

class TDVDButton;
class TDVDEditor;
class TMediaFile;

// The roll-outs of the property panel whose visibility follows the selection.
enum class TPropertyRollout : uint8_t {
    FileInfo,
    Position,
    ButtonStyle,
    BackgroundStyle,
    Text,
    Pen,
    Brush,
    TextShadow,
    TargetFile,
    Fragment,
    Image,
    ButtonFunction,
};
inline constexpr size_t kPropertyRolloutCount = 12;

// The radio button a style group shows checked. Both groups list their
// choices in this order; the first is "Filling" for the background and
// "Text" for a button.
enum TStyleChoice : int8_t {
    kNoStyle = -1,
    kFillOrTextStyle = 0,
    kImageStyle = 1,
    kVideoFileStyle = 2,
};

// What the file roll-out's "Select File" button chooses.
enum class TSelectFileTarget : uint8_t { None, FrameVideo, PageMusic };

// What the property panel shows for the editor's selection and current media
// object: the result of one refresh, computed without widgets so that the
// window only applies it. The pointers belong to the model and stay valid
// until the model next changes; null means the frame keeps its binding.
struct TRolloutPlan {
    std::array<bool, kPropertyRolloutCount> visible{};
    std::string heading;
    int8_t backgroundStyle = kNoStyle;
    int8_t buttonStyle = kNoStyle;
    Evo::TEvoBrush* brush = nullptr;
    Evo::TEvoPen* pen = nullptr;
    Evo::TEvoTextSettings* textSettings = nullptr;
    Evo::TEvoImage* image = nullptr;
    // The button whose function and neighbours the "Button" tab shows.
    TDVDButton* button = nullptr;
    bool brushTransparency = false;
    bool imageAspect = false;
    bool imageTransparency = false;
    bool textAlignment = false;
    bool setDefault = false;
    TSelectFileTarget selectFile = TSelectFileTarget::None;
    std::string fileName;
    std::string fragmentBegin;
    std::string fragmentEnd;
    std::string filePath;
    // Size, aspect, frame rate, duration, bit rate and codec of the video,
    // then channels, sample rate, duration, bit rate and codec of the sound.
    std::array<std::string, 11> fileInfo;

    bool Shows(TPropertyRollout rollout) const { return visible[static_cast<size_t>(rollout)]; }
};

// The window's texts the plan uses: the heading's base and the empty file name.
struct TRolloutTexts {
    std::string properties;
    std::string none;
};

// The panel for the editor's state now. Main thread: it asks the media layer
// for the formats of a current media file, reporting a failing call.
TRolloutPlan PlanPropertyRollouts(const TDVDEditor& editor, const TRolloutTexts& texts);

// A chapter button without a play action has no face to choose; every other
// button shows the "Button Style" roll-out.
bool ShowsButtonStyle(const TDVDButton& button);

// The file-information labels of a media file; "-||-" for the labels of a
// kind of track the file lacks.
std::array<std::string, 11> FileInformationTexts(const TMediaFile& file);
