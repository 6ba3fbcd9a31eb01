// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "player/WorkerBackend.h"

#include <thread>

namespace PlayerTest {

// A source of the base backend whose open is noted and delayed.
class WorkerBackend::NotedSource final : public AV::XmlVideoSource {
public:
    // The backend is held by reference and not kept alive, so it must outlive every source it
    // made.
    NotedSource(WorkerBackend& backend, std::shared_ptr<AV::XmlVideoSource> source)
        : fBackend(backend), fSource(std::move(source)) {}

    int32_t open(const std::string& description) override {
        // Noted before the delay, so a test can see in Opened() that an open has begun while it is
        // still waiting.
        fBackend.NoteOpen(description);
        // The delay is read afresh at each open. NoteOpen has released fMutex by now, so the
        // backend's other methods are not held up by the sleep.
        std::this_thread::sleep_for(fBackend.fOpenDelay.load());
        return fSource->open(description);
    }
    int32_t seek(double milliseconds) override { return fSource->seek(milliseconds); }
    double videoCurrentTime() const override { return fSource->videoCurrentTime(); }
    std::shared_ptr<AV::Frame> readVideo() override { return fSource->readVideo(); }
    std::shared_ptr<AV::Frame> readVideoAs(const AV::VideoFormat& form) override {
        return fSource->readVideoAs(form);
    }
    std::shared_ptr<AV::AudioBuffer> readAudio(double milliseconds) override {
        return fSource->readAudio(milliseconds);
    }
    void close() override { fSource->close(); }
    bool failed() const override { return fSource->failed(); }
    double videoDuration() const override { return fSource->videoDuration(); }
    double audioDuration() const override { return fSource->audioDuration(); }
    std::shared_ptr<const AV::VideoFormat> videoFormat() const override { return fSource->videoFormat(); }
    std::shared_ptr<const AV::AudioFormat> audioFormat() const override { return fSource->audioFormat(); }

private:
    WorkerBackend& fBackend;
    std::shared_ptr<AV::XmlVideoSource> fSource;
};

std::shared_ptr<AV::XmlVideoSource> WorkerBackend::CreateXmlVideoSource(
    std::shared_ptr<AV::FileCache> files) {
    auto made =
        std::make_shared<NotedSource>(*this, ForwardingBackend::CreateXmlVideoSource(std::move(files)));
    // The source is made before the lock is taken, so fMutex guards only the list.
    const std::lock_guard lock(fMutex);
    // Made() hands the entries out as weak pointers, so a test can see whether a source has been
    // released.
    fMade.push_back(made);
    return made;
}

std::shared_ptr<AV::SceneDetector> WorkerBackend::CreateSceneDetector() {
    std::shared_ptr<TestSupport::FakeScenes> scenes;
    {
        // Only the pointer is copied under the lock; the detector is made after it is released.
        const std::lock_guard lock(fMutex);
        scenes = fScenes;
    }
    // Until UseFakeScenes has been called the pointer is null and the base backend's detector is
    // used. Detectors made earlier are not replaced.
    if (scenes) return std::make_shared<TestSupport::FakeSceneDetector>(scenes);
    return ForwardingBackend::CreateSceneDetector();
}

std::shared_ptr<TestSupport::FakeScenes> WorkerBackend::UseFakeScenes() {
    const std::lock_guard lock(fMutex);
    // Made once, so repeated calls return the same scenes, which the fake detectors share.
    if (!fScenes) fScenes = std::make_shared<TestSupport::FakeScenes>();
    return fScenes;
}

std::vector<std::string> WorkerBackend::Opened() const {
    // The list is copied under the lock, so the caller can read it while other threads go on
    // opening sources.
    const std::lock_guard lock(fMutex);
    return fOpened;
}

std::vector<std::weak_ptr<AV::XmlVideoSource>> WorkerBackend::Made() const {
    const std::lock_guard lock(fMutex);
    return fMade;
}

void WorkerBackend::NoteOpen(const std::string& description) {
    const std::lock_guard lock(fMutex);
    fOpened.push_back(description);
}

}  // namespace PlayerTest
