// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/FakeConverter.h"

namespace TestSupport {

// Plays the converter's part without converting: calls are logged and tasks kept, while Progress,
// Finish and Fail raise the events. A refused start keeps its task too, but leaves the status
// alone.
int32_t FakeConverter::start(const std::string& task) {
    fLog->push_back("converter start");
    tasks.push_back(task);
    if (startResult == AV::S_OK) fStatus = 1;
    return startResult;
}

// The number of tasks picks the entry: after the second start it is entry 1.
AV::EncodedAgain FakeConverter::lastEncodedAgain() const {
    return !tasks.empty() && tasks.size() <= encodedAgain.size() ? encodedAgain[tasks.size() - 1]
                                                                 : AV::EncodedAgain{};
}

void FakeConverter::stop() {
    fLog->push_back("converter stop");
    fStatus = 0;
    suspended = false;
}

void FakeConverter::suspend() {
    fLog->push_back("converter suspend");
    suspended = true;
}

void FakeConverter::resume() {
    fLog->push_back("converter resume");
    suspended = false;
}

void FakeConverter::Progress(int32_t value) {
    if (onProcess) onProcess(value);
}

void FakeConverter::Finish() {
    Progress(1000000);
    // Cleared before onStop, so a handler may start the next task from there.
    fStatus = 0;
    if (onStop) onStop();
}

void FakeConverter::Fail(int32_t code) {
    fStatus = 0;
    if (onError) onError(code);
    if (onStop) onStop();
}

}  // namespace TestSupport
