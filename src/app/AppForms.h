// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "evo/EvoShareObject.h"

class TFormAbout;
class TFrmAutoChapter;
class TFrmBuild;
class TFrmEditChunk;
class TFrmEditName;
class TFrmEditTextValue;
class TFrmMain;
class TFrmProjectSettings;
class TFrmSelectPreset;
class TFrmWizard;
class TLanguageData;
class TSkinData;
namespace Evo {
class TEvoDCA;
class TEvoPainter;
}  // namespace Evo
namespace Platform {
class FileDialogPort;
}

// What the program makes at start, in this order: the global painter and
// content allocator, the application title, the language and skin modules,
// the main window and the dialogs it uses. Destroyed in the reverse order,
// so the painter and the allocator go last: the main window's destroy steps
// still release pens, brushes and pages through them. One per process; GUI
// thread only.
class TApplicationForms {
public:
    // programPath names the program, whose language file lies beside it; the
    // main window takes its file dialogs from files (null: the desktop's).
    TApplicationForms(const std::string& programPath, Platform::FileDialogPort* files);
    ~TApplicationForms();
    TApplicationForms(const TApplicationForms&) = delete;
    TApplicationForms& operator=(const TApplicationForms&) = delete;

    TFrmMain& Main() const { return *fMain; }
    // The class names of the modules and forms, in the order they were made.
    const std::vector<std::string>& CreationOrder() const { return fCreationOrder; }

private:
    // Publishes the painter and the allocator for the program's life.
    struct Globals {
        Globals();
        ~Globals();
        Globals(const Globals&) = delete;
        Globals& operator=(const Globals&) = delete;
        Evo::Ref<Evo::TEvoPainter> Painter;
        Evo::Ref<Evo::TEvoDCA> Allocator;
    };

    template <class Made>
    std::unique_ptr<Made> Make(const char* name, std::unique_ptr<Made> made);

    std::vector<std::string> fCreationOrder;
    Globals fGlobals;
    std::unique_ptr<TLanguageData> fLanguageData;
    std::unique_ptr<TSkinData> fSkinData;
    std::unique_ptr<TFrmMain> fMain;
    std::unique_ptr<TFrmEditName> fEditName;
    std::unique_ptr<TFrmEditTextValue> fEditTextValue;
    std::unique_ptr<TFrmEditChunk> fEditChunk;
    std::unique_ptr<TFrmBuild> fBuild;
    std::unique_ptr<TFrmSelectPreset> fSelectPreset;
    std::unique_ptr<TFrmProjectSettings> fProjectSettings;
    std::unique_ptr<TFrmWizard> fWizard;
    std::unique_ptr<TFormAbout> fAbout;
    std::unique_ptr<TFrmAutoChapter> fAutoChapter;
};
