// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// player_try FILE: plays a media file with sound in a video panel, for a
// person to watch and listen. Space pauses and plays, Left and Right step a
// frame back and forward, Up and Down (or Page Up and Page Down) jump 5 s
// forward and back. Not installed.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <QApplication>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>

#include "media/MediaSources.h"
#include "media/MediaUtilsEx.h"
#include "media/TimeLineEditing.h"
#include "platform/av/Backend.h"
#include "platform/av/DefaultBackend.h"
#include "platform/av/Result.h"
#include "platform/av/SystemAudioOutput.h"
#include "player/VideoPanel.h"
#include "player/XMLSourcePlayer.h"

namespace {

constexpr int32_t kPlaying = 1;
constexpr double kJump = 5000;

// A panel the engine draws into; the keys drive the engine.
class PlayerWindow final : public QWidget {
public:
    explicit PlayerWindow(std::shared_ptr<AV::XmlVideoSource> source) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(fPanel);
        resize(640, 480);
        fEngine.SetWindow(fPanel->Surface());
        fEngine.SetSource(std::move(source));
    }

    void Start() { fEngine.Start(false); }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        switch (event->key()) {
            case Qt::Key_Space:
                if (fEngine.GetState() == kPlaying)
                    fEngine.Pause(true);
                else
                    fEngine.Start(false);
                break;
            case Qt::Key_Left:
                fEngine.PrevFrame();
                break;
            case Qt::Key_Right:
                fEngine.NextFrame();
                break;
            case Qt::Key_Up:
            case Qt::Key_PageUp:
                fEngine.Seek(fEngine.GetCurrentTime() + kJump);
                break;
            case Qt::Key_Down:
            case Qt::Key_PageDown:
                fEngine.Seek(fEngine.GetCurrentTime() - kJump);
                break;
            default:
                QWidget::keyPressEvent(event);
                return;
        }
    }

private:
    VideoPanel* fPanel = new VideoPanel(this);
    // Goes before the panel, a child the widget deletes after its members.
    QM3::XMLSourcePlayer fEngine;
};

// The file's whole video and first sound, as the program previews a media file.
std::shared_ptr<AV::XmlVideoSource> OpenFile(const std::string& path) {
    int32_t result = AV::S_OK;
    const Evo::Ref<TMediaFile> file = TMediaFile::CreateFromFile(path, false, &result);
    if (!file) return nullptr;
    std::shared_ptr<AV::XmlVideoSource> source = CreateMediaSource();
    if (source->open(file->GetSourceXML()) != AV::S_OK) return nullptr;
    return source;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: player_try FILE\n");
        return 2;
    }
    AV::SetBackend(AV::MakeDefaultBackend(AV::MakeSystemAudioOutput));
    const TimeLineEditing::Init init;
    std::shared_ptr<AV::XmlVideoSource> source = OpenFile(argv[1]);
    if (!source) {
        std::fprintf(stderr, "player_try: cannot play %s\n", argv[1]);
        return 1;
    }
    PlayerWindow window(std::move(source));
    window.setWindowTitle(QString::fromLocal8Bit(argv[1]));
    window.show();
    window.Start();
    return QApplication::exec();
}
