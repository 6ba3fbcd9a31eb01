// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/av/TitlesetManifest.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include <pugixml.hpp>

#include "platform/XmlDom.h"
#include "platform/XmlNumbers.h"
#include "platform/av/ManifestFile.h"

namespace AV {
namespace {

bool ReadChapters(const Dom::Node& root, TitlesetManifest& manifest) {
    for (const Dom::Node& element : ChildElements(root, "dvdchapter")) {
        int64_t frame = 0;
        const int64_t before = manifest.dvdChapterFrames.empty() ? -1 : manifest.dvdChapterFrames.back();
        if (!Dom::ReadNumberAttribute(element, "frame", frame) || frame <= before || frame >= manifest.frames)
            return false;
        manifest.dvdChapterFrames.push_back(frame);
    }
    if (manifest.dvdChapterFrames.empty() || manifest.dvdChapterFrames.front() != 0) return false;
    for (const Dom::Node& element : ChildElements(root, "chapter")) {
        int32_t index = 0;
        int32_t chapter = 0;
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
    std::snprintf(text, sizeof text, "titleset-%02d", static_cast<int>(number));
    return text;
}

std::string TitlesetManifestPath(const std::string& stagingFolder, int32_t number) {
    return (std::filesystem::path(stagingFolder) / (TitlesetFilePrefix(number) + ".xml")).string();
}

bool WriteTitlesetManifest(const std::string& stagingFolder, const TitlesetManifest& manifest,
                           std::string& why) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("titleset");
    root.append_attribute("number") = manifest.number;
    root.append_attribute("stream") = manifest.stream.c_str();
    WriteVideoForm(root, manifest.ntsc, manifest.wide);
    root.append_attribute("frames") = static_cast<long long>(manifest.frames);
    for (const int64_t frame : manifest.dvdChapterFrames)
        root.append_child("dvdchapter").append_attribute("frame") = static_cast<long long>(frame);
    for (const auto& [index, chapter] : manifest.chapters) {
        pugi::xml_node element = root.append_child("chapter");
        element.append_attribute("index") = index;
        element.append_attribute("dvdchapter") = chapter;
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
