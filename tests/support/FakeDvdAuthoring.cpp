// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/FakeDvdAuthoring.h"

#include <stdexcept>
#include <thread>

namespace TestSupport {

namespace {

// Plays scripted menu builds and title-set rebuilds without authoring anything.
// FakeDvdMenuBuilder::build passes each scripted request through Ask to the caller's MenuRequests
// and keeps the replies. FakeTitlesetFinalizer logs its calls under a mutex, and its atomic cancel
// flag lets another thread end a waiting rebuild. In both, a cancel turns the scripted result into
// false.
MenuReply Ask(AV::MenuRequests& requests, const MenuRequest& request) {
    MenuReply reply;
    const auto take = [&reply](const auto& answer, auto& into) {
        // A cancel and a value are taken separately; without a value the reply's field keeps its
        // default.
        reply.answered = answer.value.has_value();
        reply.cancel = answer.cancel;
        if (answer.value) into = *answer.value;
    };
    switch (request.kind) {
        case MenuRequest::Image:
            take(requests.requestImage(request.page, request.entry, static_cast<int32_t>(request.value)),
                 reply.image);
            break;
        case MenuRequest::Audio:
            take(requests.requestAudio(request.page, request.value), reply.audio);
            break;
        case MenuRequest::VideoInfo:
            take(requests.requestVideoInfo(request.page, request.entry), reply.info);
            break;
        case MenuRequest::Progress:
            reply.answered = true;
            reply.cancel = requests.progress(request.page, static_cast<int32_t>(request.value));
            break;
    }
    return reply;
}

}  // namespace

bool FakeDvdMenuBuilder::setStandard(const std::string& standard) {
    standards.push_back(standard);
    // A refused standard is still recorded, but leaves width and height as they were.
    if (!standardAccepted) return false;
    width = 720;
    height = standard == "NTSC" ? 480 : 576;
    return true;
}

bool FakeDvdMenuBuilder::build(const std::string& outputFolder, const AV::MenuSetup& menuSetup,
                               const std::vector<AV::MenuPage>& menuPages, AV::MenuRequests& requests) {
    building = true;
    ++builds;
    folder = outputFolder;
    setup = menuSetup;
    pages = menuPages;
    scriptAnswered = 0;
    bool cancelled = false;
    for (const MenuRequest& request : script) {
        replies.push_back(Ask(requests, request));
        // Once set, the cancel sticks, yet the rest of the script is still asked.
        cancelled = cancelled || replies.back().cancel;
        ++scriptAnswered;
    }
    while (blockUntilCancel && !cancelled) {
        // These repeated questions are not added to replies, which hold scripted answers only.
        cancelled = Ask(requests, MenuRequest{}).cancel;
        std::this_thread::yield();
    }
    building = false;
    return buildResult && !cancelled;
}

bool FakeTitlesetFinalizer::initialize(const std::string& outputFolder) {
    Record("initialize " + outputFolder);
    // Only this clears an earlier cancel; a rebuild without a new initialize would still return
    // false.
    fCancelled = false;
    return initializeResult;
}

bool FakeTitlesetFinalizer::rebuildIfos(const std::string& outputFolder) {
    Record("rebuild " + outputFolder);
    // Thrown before rebuilding is set, so that flag stays false.
    if (!exceptionText.empty()) throw std::runtime_error(exceptionText);
    rebuilding = true;
    for (const int32_t percent : progress) {
        if (onProgress) onProgress(percent);
    }
    while (blockUntilCancel && !fCancelled) std::this_thread::yield();
    rebuilding = false;
    return rebuildResult && !fCancelled;
}

void FakeTitlesetFinalizer::cancel() {
    ++cancels;
    fCancelled = true;
}

std::vector<std::string> FakeTitlesetFinalizer::Calls() const {
    const std::lock_guard lock(fMutex);
    return fCalls;
}

void FakeTitlesetFinalizer::Record(const std::string& call) {
    const std::lock_guard lock(fMutex);
    fCalls.push_back(call);
}

}  // namespace TestSupport
