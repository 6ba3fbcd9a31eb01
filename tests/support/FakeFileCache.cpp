// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "support/FakeFileCache.h"

#include "platform/av/Result.h"

namespace TestSupport {

int32_t FakeMediaFile::seek(double milliseconds) {
    position = milliseconds;
    return AV::S_OK;
}

FakeFileCache::FakeFileCache(std::string name, EventLog log) : fName(std::move(name)), fLog(std::move(log)) {
    fLog->push_back(fName + " cache made");
}

FakeFileCache::~FakeFileCache() {
    fLog->push_back(fName + " cache gone");
}

void FakeFileCache::setMaxFilesCount(int32_t count) {
    fLog->push_back(fName + " cache keeps " + std::to_string(count) + " files");
}

std::shared_ptr<AV::FileSetting> FakeFileCache::getFileSetting(const std::string& path) {
    const auto found = files.find(path);
    return found == files.end() ? nullptr : std::make_shared<AV::FileSetting>(found->second);
}

std::shared_ptr<AV::MediaFile> FakeFileCache::lockVideoFile(const std::string& path, int32_t& result) {
    const auto found = files.find(path);
    result = found == files.end() ? AV::E_FAIL : AV::S_OK;
    if (found == files.end()) return nullptr;
    ++lentCount;
    return std::make_shared<FakeMediaFile>(found->second);
}

int32_t FakeFileCache::unlockVideoFile(const std::shared_ptr<AV::MediaFile>& file) {
    if (!file) return AV::E_POINTER;
    --lentCount;
    return AV::S_OK;
}

int16_t FakeFileCache::ReportProgress(int32_t id, int32_t percent) {
    int16_t cancel = 0;
    if (fProgress) fProgress(id, percent, cancel);
    return cancel;
}

std::shared_ptr<AV::FileCache> FakeBackend::CreateVideoFilesCache() {
    if (!videoAvailable) return nullptr;
    auto cache = std::make_shared<FakeFileCache>("video", log);
    video = cache;
    return cache;
}

std::shared_ptr<AV::FileCache> FakeBackend::CreateImageFilesCache() {
    if (!imageAvailable) return nullptr;
    auto cache = std::make_shared<FakeFileCache>("image", log);
    image = cache;
    return cache;
}

std::shared_ptr<AV::XmlVideoSource> FakeBackend::CreateXmlVideoSource(std::shared_ptr<AV::FileCache> files) {
    log->push_back("source made");
    auto made = std::make_shared<FakeXmlVideoSource>(sourcePlay, log, std::move(files));
    source = made;
    return made;
}

std::shared_ptr<AV::Converter> FakeBackend::CreateConverter() {
    log->push_back("converter made");
    auto made = std::make_shared<FakeConverter>(log);
    converter = made;
    return made;
}

}  // namespace TestSupport
