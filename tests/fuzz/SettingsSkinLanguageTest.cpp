// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include <gtest/gtest.h>

#include "ChildRun.h"
#include "platform/FileRegistryStore.h"
#include "platform/skin/SkinData.h"
#include "support/TempFolder.h"
#include "utils/LanguageModule.h"

namespace {

using Platform::RegistryRoot;

constexpr auto kTimeLimit = std::chrono::seconds(30);
constexpr long kMemoryLimitKilobytes = 1L << 20;
constexpr uintmax_t kSavedSizeLimit = 1u << 20;

// Runs a reader in a child, which must return true without crashing, in time
// and in less than 1 GiB.
void ExpectBounded(const std::string& what, const std::function<bool()>& read) {
    const FuzzTest::ChildOutcome outcome =
        FuzzTest::RunInChild([&read] { return read() ? 0 : 1; }, kTimeLimit);
    std::cout << what << ": " << outcome.seconds << " s, peak " << outcome.peakKilobytes / 1024 << " MiB\n";
    EXPECT_TRUE(outcome.returned) << what << ": signal " << outcome.signal << ", timed out "
                                  << outcome.timedOut;
    EXPECT_EQ(outcome.exitCode, 0) << what;
    EXPECT_LT(outcome.peakKilobytes, kMemoryLimitKilobytes) << what;
    testing::Test::RecordProperty(what + " seconds", std::to_string(outcome.seconds));
}

// A settings file with a key of the given depth holding a value.
std::string DeepSettings(size_t levels) {
    std::string text = "tessaly-settings 1\nkey";
    for (size_t i = 0; i < levels; ++i) text += " \"a\"";
    return text + "\ndword \"V\" 1\n";
}

TEST(HostileSettings, AKeyTooDeepIsSetAsideAndTheNextSaveStaysSmall) {
    for (const size_t levels : {size_t{10000}, size_t{1000000}}) {
        const TestSupport::TempFolder folder;
        const std::filesystem::path file =
            Platform::FileRegistryStore(folder.Path()).FileOf(RegistryRoot::CurrentUser);
        folder.WriteFile(file.filename(), DeepSettings(levels));
        ExpectBounded(std::to_string(levels) + " levels", [&] {
            {
                Platform::FileRegistryStore store(folder.Path());
                auto key = store.Open(RegistryRoot::CurrentUser, "Software", true, Platform::KEY_ALL_ACCESS);
                if (!key) return false;
                key->Node().SetValue("V", uint32_t{1});
            }
            std::error_code error;
            const uintmax_t saved = std::filesystem::file_size(file, error);
            return !error && saved < kSavedSizeLimit && std::filesystem::exists(file.string() + ".bad");
        });
    }
}

TEST(HostileSkin, AHugeCountReadsTheEntriesThereAre) {
    const TestSupport::TempFolder folder;
    const std::string path =
        folder.WriteFile("skin.ini", "[SKINCONTROLS]\ncount=2147483647\n0=a:button\n1=b:button\n");
    ExpectBounded("count=2147483647", [&] {
        Skin::SkinData skin;
        return skin.LoadFromFile(path) && skin.Controls().size() == 2;
    });
}

// Under the size limit as they stand, past it as UTF-8: refused before they
// are converted, as XML documents are.
TEST(HostileSkinAndLanguageFiles, TextPastTheLimitOnceReadAsWindows1252IsRefused) {
    const TestSupport::TempFolder folder;
    // Three bytes each as UTF-8, read as Windows-1252 (the euro sign).
    const std::string path = folder.WriteRepeatedFile("euro.ini", "\x80", 250'000'000);
    ExpectBounded("skin of 250 MB of Windows-1252", [&] { return !Skin::SkinData().LoadFromFile(path); });
    ExpectBounded("language file of 250 MB of Windows-1252",
                  [&] { return !LanguageDispatcher().LoadAllFromFile(path); });
}

// A language file of about size bytes: its first half names languages, its
// second half holds keys with a text in the first language only.
std::string ManyLanguagesAndKeys(size_t size) {
    std::string text = "[Languages]\n";
    for (int i = 1; text.size() < size / 2; ++i) text += std::to_string(i) + "=L\n";
    text += "[TForm]\n";
    for (int i = 0; text.size() < size; ++i) text += "K" + std::to_string(i) + ".1=t\n";
    return text;
}

TEST(HostileLanguageFile, ManyLanguagesAndKeysReadInMemoryOfTheFilesSize) {
    for (const size_t size : {size_t{100} << 10, size_t{358} << 10}) {
        const TestSupport::TempFolder folder;
        const std::string path = folder.WriteFile("tessaly.sil", ManyLanguagesAndKeys(size));
        ExpectBounded(std::to_string(size) + " bytes", [&] {
            LanguageDispatcher languages;
            return languages.LoadAllFromFile(path) && languages.NumOfLanguages() == 256 &&
                   languages.Text("TForm", "K0") == "t";
        });
    }
}

}  // namespace
