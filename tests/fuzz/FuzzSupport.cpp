// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>

#include <QApplication>
#include <QtGlobal>

#include "evo/EvoPathConverter.h"
#include "skinned/OwnSkinRecordFactory.h"
#include "support/TempFolder.h"

namespace Fuzz {

namespace {

// The folder is made on the first call and is the same one for the rest of the process, so a file
// written twice under one name replaces the earlier one.
const TestSupport::TempFolder& Scratch() {
    static const TestSupport::TempFolder folder;
    return folder;
}

// Readers warn about what they refuse; millions of inputs would drown the fuzzer's own report.
void DropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

std::string Text(const uint8_t* data, size_t size) {
    // The explicit size keeps zero bytes inside the input; without it the text would end at the
    // first one.
    return std::string(reinterpret_cast<const char*>(data), size);
}

void NeedApplication() {
    // QApplication keeps references to argc and argv for its whole life, so they are static too.
    static int argc = 1;
    static char name[] = "fuzzer";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's font caches would go unreachable, not freed, at exit.
    static const QApplication* const application = new QApplication(argc, argv);
    static_cast<void>(application);
}

const std::filesystem::path& ScratchFolder() {
    return Scratch().Path();
}

std::string WriteScratchFile(const std::string& name, const std::string& bytes) {
    return Scratch().WriteFile(name, bytes);
}

bool LoadSkinBesideShippedPictures(Skin::SkinData& skin, const std::string& text) {
    // The initialiser runs once per process, so the pictures are copied for the first input and
    // later inputs only rewrite skin.ini.
    static const bool copied = [] {
        for (const char* name : {"diskinfoview.png", "multytrim.png"})
            std::filesystem::copy_file(std::filesystem::path(TESSALY_SHIPPED_SKIN_FOLDER) / name,
                                       ScratchFolder() / name,
                                       std::filesystem::copy_options::overwrite_existing);
        return true;
    }();
    static_cast<void>(copied);
    return skin.LoadFromFile(WriteScratchFile("skin.ini", text));
}

// The input itself may differ from what is written, as when a reader normalises it; only the
// reader's own output has to come back unchanged from a second pass.
void CheckRoundTrip(const std::string& text, const ReadAndWrite& read, const char* reader) {
    const std::optional<std::string> written = read(text);
    if (!written) return;
    const std::optional<std::string> rewritten = read(*written);
    // Compares the optionals, so a refusal on the second pass is unequal to the written text and
    // aborts as well.
    if (rewritten == written) return;
    // %s stops at a zero byte, so texts that differ only after one look the same in this report.
    std::fprintf(stderr,
                 "%s: what was written does not read back the same\n--- written:\n%s\n--- read back:\n%s\n",
                 reader, written->c_str(), rewritten ? rewritten->c_str() : "(refused)");
    std::abort();
}

ModelScope::ModelScope() {
    Evo::GlobalCA = fAllocator.Get();
    fProject->MakeCurrent();
    Evo::PathConverter->fBaseFolder = ScratchFolder().string();
}

ModelScope::~ModelScope() {
    Evo::PathConverter->fBaseFolder.clear();
    // Lets go of the project while GlobalCA still points to the allocator; left to the members'
    // own destruction, this would come after the pointer is cleared.
    fProject.Reset();
    Evo::GlobalCA = nullptr;
}

}  // namespace Fuzz

// As the program starts: quiet, and skins make the program's own records.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qInstallMessageHandler(Fuzz::DropMessage);
    // Static because it is handed over by address and has to outlive this function.
    static const OwnSkinRecordFactory ownRecords;
    Skin::SetRecordFactory(&ownRecords);
    return 0;
}
