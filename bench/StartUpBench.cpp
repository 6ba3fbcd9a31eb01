// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// How long the program takes from its start to the first show of the main
// window: the modules, the main window with an empty project and the dialogs
// made, the window shown; and the way back to an ended program.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "app/AppForms.h"
#include "app/FormmainData.h"
#include "app/MainForm.h"
#include "dvd/DVDEditor.h"
#include "dvd/DVDEditorSettings.h"
#include "platform/av/Backend.h"
#include "platform/av/DefaultBackend.h"
#include "support/FakeFileDialogs.h"
#include "support/ScratchSettings.h"

namespace {

// The settings in a temporary folder, the machine-wide settings in memory,
// the media components as the program has them.
class Machine {
public:
    Machine() {
        AV::SetBackend(AV::MakeDefaultBackend());
        Formmain::Initialize();
    }

    TestSupport::FakeFileDialogs Files;

private:
    TestSupport::ScratchSettings fSettings;
};

void BM_StartToFirstShow(benchmark::State& state) {
    Machine machine;
    for (auto _ : state) {
        TApplicationForms forms(QCoreApplication::applicationFilePath().toStdString(), &machine.Files);
        forms.Main().fEditor->fSettings->fShowWizard = false;
        forms.Main().show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_StartToFirstShow)->Unit(benchmark::kMillisecond);

void BM_MainWindowAlone(benchmark::State& state) {
    Machine machine;
    for (auto _ : state) TFrmMain form(nullptr, &machine.Files);
}
BENCHMARK(BM_MainWindowAlone)->Unit(benchmark::kMillisecond);

}  // namespace
