// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/av/Frame.h"
#include "platform/av/MediaFormat.h"

namespace AV {

// Finds scene changes in a run of video frames given one after another. The
// caller initialises it with the formats of the frames to come, sets the
// threshold, then analyses frame after frame; when a frame starts a new
// scene, the detect-time callback runs during that analysis, on the caller's
// thread. Made by the backend, owned by its user, one thread at a time.
class SceneDetector {
public:
    // time: the new scene's first frame, in milliseconds; kind is 0 for a
    // plain scene change.
    using DetectTimeCallback = std::function<void(double time, int32_t kind)>;

    virtual ~SceneDetector() = default;

    // Starts a new run: the next frame analysed is compared with none.
    virtual int32_t Initialize(std::shared_ptr<const AudioFormat> audio,
                               std::shared_ptr<const VideoFormat> video) = 0;
    // How different two frames must be to count as a cut, from 0 to 1.
    virtual int32_t SetThreshold(float threshold) = 0;
    // Options 104 and parameter 103 are accepted and change nothing.
    virtual int32_t SetOption(int32_t option) = 0;
    virtual int32_t SetParameter(int32_t parameter, const std::string& value) = 0;
    // Compares the frame with the one before; a failing code for a frame it
    // cannot read.
    virtual int32_t Analyze(const Frame& frame, double milliseconds) = 0;
    // The size and colour space the detector compares frames in: a caller
    // that reads its frames so spares it a conversion. Any frame is taken.
    virtual VideoFormat AnalysisForm() const { return {}; }

    void SetDetectTimeCallback(DetectTimeCallback callback) { fDetectTime = std::move(callback); }

protected:
    void ReportDetectTime(double milliseconds) {
        if (fDetectTime) fDetectTime(milliseconds, 0);
    }

private:
    DetectTimeCallback fDetectTime;
};

}  // namespace AV
