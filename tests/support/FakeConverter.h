// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/av/Converter.h"
#include "platform/av/Result.h"
#include "support/FakeXmlVideoSource.h"

namespace TestSupport {

// A converter that converts nothing: it keeps every task it is given,
// writes its calls into the log ("converter start", "converter stop",
// "converter suspend", "converter resume"), and raises its events when the
// test says so, on the test's thread, as the real one would.
class FakeConverter : public AV::Converter {
public:
    explicit FakeConverter(EventLog log) : fLog(std::move(log)) {}

    void setVideoFilesCache(std::shared_ptr<AV::FileCache> cache) override { files = std::move(cache); }
    void setAuthorTitleSet(bool author) override { authorTitleSet = author; }
    int32_t status() const override { return fStatus; }
    // Keeps the task and answers startResult; S_OK makes the status 1.
    int32_t start(const std::string& task) override;
    void stop() override;
    void suspend() override;
    void resume() override;
    std::string lastErrorText() const override { return errorText; }
    // What the conversion of the last task kept reports it encoded again.
    AV::EncodedAgain lastEncodedAgain() const override;

    // onProcess with the value.
    void Progress(int32_t value);
    // onProcess(1,000,000), the status back to 0, onStop.
    void Finish();
    // The status back to 0, onError with the code, onStop.
    void Fail(int32_t code);

    std::vector<std::string> tasks;
    int32_t startResult = AV::S_OK;
    std::string errorText;
    // What each conversion reports it encoded again, by the order started;
    // conversions past its end encoded nothing again.
    std::vector<AV::EncodedAgain> encodedAgain;
    bool authorTitleSet = false;
    bool suspended = false;
    std::shared_ptr<AV::FileCache> files;

private:
    EventLog fLog;
    int32_t fStatus = 0;
};

}  // namespace TestSupport
