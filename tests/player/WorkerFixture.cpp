// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/WorkerFixture.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>

#include "player/FramePlayerSceneDetect.h"

namespace PlayerTest {

bool GuiThreadReceiver::OnGuiThread() {
    const bool gui = QThread::currentThread() == QCoreApplication::instance()->thread();
    if (!gui) ++offThread;
    return gui;
}

WorkerFixture::WorkerFixture() : frame(std::make_unique<TFramePlayer>(nullptr, std::move(player.engine))) {
    frame->resize(480, 393);
    frame->show();
    receiver = std::make_unique<GuiThreadReceiver>(observed, frame.get());
    frame->GetEventsDispatcher()->AddReceiver(receiver.get(), false);
}

WorkerFixture::~WorkerFixture() {
    frame->GetEventsDispatcher()->RemoveReceiver(receiver.get());
    frame.reset();
}

void WorkerFixture::Load(const std::string& description, double at) {
    frame->SetSource(OpenSource(description));
    QCoreApplication::sendPostedEvents();
    frame->StartSource();
    if (at > 0) frame->Seek(at);
}

bool WorkerFixture::DeliverUntil(const std::function<bool()>& condition) {
    return Eventually([&] {
        QCoreApplication::processEvents();
        return condition();
    });
}

bool WorkerFixture::DeliverUntilSearchesEnded() {
    return DeliverUntil([&] {
        return std::ranges::all_of(frame->fEndedSceneSearches,
                                   [](const auto& search) { return search->Finished(); });
    });
}

int WorkerFixture::Count(const std::string& call) const {
    return static_cast<int>(std::count(observed->begin(), observed->end(), "R " + call + " frame"));
}

}  // namespace PlayerTest
