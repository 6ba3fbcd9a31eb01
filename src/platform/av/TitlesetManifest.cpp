// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/TitlesetManifest.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/XmlDom.h"
#include "platform/XmlNumbers.h"
#include "platform/av/ManifestFile.h"

namespace AV {
namespace {

// Saves a converted title set's description as XML and reads it back under strict checks. The file
// is named after the set's number, which both sides use to find it. Two chapter lists are kept:
// the frames where the DVD chapters start, and a map from chapter index to DVD chapter number. The
// second refers to the first, so the frames are read first.
bool ReadChapters(const Dom::Node& root, TitlesetManifest& manifest) {
    for (const Dom::Node& element : ChildElements(root, "dvdchapter")) {
        int64_t frame = 0;
        // Frames must rise strictly and stay below the set's length. With 100 frames, 0, 40, 99
        // pass, while 0, 40, 40 and 0, 100 fail. The -1 lets the first chapter start at frame 0.
        const int64_t before = manifest.dvdChapterFrames.empty() ? -1 : manifest.dvdChapterFrames.back();
        if (!Dom::ReadNumberAttribute(element, "frame", frame) || frame <= before || frame >= manifest.frames)
            return false;
        manifest.dvdChapterFrames.push_back(frame);
    }
    // At least one DVD chapter is required, and the first must start with the title itself.
    if (manifest.dvdChapterFrames.empty() || manifest.dvdChapterFrames.front() != 0) return false;
    for (const Dom::Node& element : ChildElements(root, "chapter")) {
        int32_t index = 0;
        int32_t chapter = 0;
        // DVD chapters count from 1, so with 3 start frames 1 to 3 are valid. Several indexes may
        // share a DVD chapter, but the same index twice fails, as emplace then inserts nothing.
        if (!Dom::ReadNumberAttribute(element, "index", index) ||
            !Dom::ReadNumberAttribute(element, "dvdchapter", chapter) || index < 0 || chapter < 1 ||
            chapter > static_cast<int32_t>(manifest.dvdChapterFrames.size()) ||
            !manifest.chapters.emplace(index, chapter).second) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::string TitlesetFilePrefix(int32_t number) {
    char text[16];
    // Pads to at least two digits: 3 gives "titleset-03".
    std::snprintf(text, sizeof text, "titleset-%02d", static_cast<int>(number));
    return text;
}

std::string TitlesetManifestPath(const std::string& stagingFolder, int32_t number) {
    return (std::filesystem::path(stagingFolder) / (TitlesetFilePrefix(number) + ".xml")).string();
}

bool WriteTitlesetManifest(const std::string& stagingFolder, const TitlesetManifest& manifest,
                           std::string& why) {
    Dom::Document document;
    Dom::Node root = document.CreateRoot("titleset");
    root.SetAttribute("number", std::to_string(manifest.number));
    root.SetAttribute("stream", manifest.stream);
    WriteVideoForm(root, manifest.ntsc, manifest.wide);
    root.SetAttribute("frames", std::to_string(manifest.frames));
    for (const int64_t frame : manifest.dvdChapterFrames)
        root.AppendElement("dvdchapter").SetAttribute("frame", std::to_string(frame));
    for (const auto& [index, chapter] : manifest.chapters) {
        Dom::Node element = root.AppendElement("chapter");
        element.SetAttribute("index", std::to_string(index));
        element.SetAttribute("dvdchapter", std::to_string(chapter));
    }
    return SaveManifest(document, TitlesetManifestPath(stagingFolder, manifest.number), why);
}

std::optional<TitlesetManifest> ReadTitlesetManifest(const std::string& stagingFolder, int32_t number,
                                                     std::string& why) {
    const std::string path = TitlesetManifestPath(stagingFolder, number);
    Dom::Document document;
    const Dom::Node root = document.LoadFile(path) ? document.Root() : Dom::Node();
    TitlesetManifest manifest;
    manifest.stream = AttributeText(root, "stream");
    // ReadChapters stands last because it checks against manifest.frames, which must be read by
    // then. The number inside must match the one asked for, so a manifest copied under another
    // set's name is refused.
    if (!root || root.Name() != "titleset" || !Dom::ReadNumberAttribute(root, "number", manifest.number) ||
        manifest.number != number || !Dom::ReadNumberAttribute(root, "frames", manifest.frames) ||
        manifest.frames < 1 || !ReadVideoForm(root, manifest.ntsc, manifest.wide) ||
        manifest.stream.empty() || manifest.stream.find('/') != std::string::npos ||
        !ReadChapters(root, manifest)) {
        why = "the manifest " + path + " of title set " + std::to_string(number) + " is missing or damaged";
        return std::nullopt;
    }
    return manifest;
}

}  // namespace AV
