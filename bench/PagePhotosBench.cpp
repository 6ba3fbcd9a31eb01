// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// A 720 × 576 menu page of 50 photos of 4000 × 3000, JPEG files of noisy
// gradients made at run time: the time of the first draw, which decodes the
// photos, the median time of a redraw, and the process's peak memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include "evo/EvoPainter.h"
#include "support/TempFolder.h"

namespace {

using namespace Evo;

constexpr int kPhotos = 50;
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kColumns = 10;
constexpr int kRows = 5;
constexpr int kPageWidth = 720;
constexpr int kPageHeight = 576;
constexpr int kRedraws = 9;

// A gradient whose colours turn with the photo's number, under noise, so
// that decoding is real work.
std::string WritePhoto(const std::filesystem::path& folder, int number, std::mt19937& random) {
    QImage photo(kPhotoWidth, kPhotoHeight, QImage::Format_RGB32);
    std::uniform_int_distribution<int> noise(-24, 24);
    for (int y = 0; y < kPhotoHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < kPhotoWidth; ++x) {
            const auto channel = [&](int value) { return std::clamp(value + noise(random), 0, 255); };
            line[x] = qRgb(channel(x * 255 / kPhotoWidth), channel(y * 255 / kPhotoHeight),
                           channel((number * 37 + (x + y) / 32) % 256));
        }
    }
    const std::string path = (folder / ("photo" + std::to_string(number) + ".jpg")).string();
    QImageWriter writer(QString::fromStdString(path), "jpeg");
    writer.setQuality(90);
    if (!writer.write(photo)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return path;
}

// Seconds to draw the page: each photo fitted into its cell.
double DrawPage(TEvoPainter& painter, TEvoBitmap& page, const std::vector<std::string>& photos) {
    const auto start = std::chrono::steady_clock::now();
    painter.BeginPaint(&page);
    const float cellWidth = static_cast<float>(kPageWidth) / kColumns;
    const float cellHeight = static_cast<float>(kPageHeight) / kRows;
    for (size_t i = 0; i < photos.size(); ++i) {
        const float left = cellWidth * static_cast<float>(i % kColumns);
        const float top = cellHeight * static_cast<float>(i / kColumns);
        painter.DrawImageFile(photos[i], 255, left, top, left + cellWidth, top + cellHeight, 1);
    }
    painter.EndPaint();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The peak resident set of the process, in MiB.
double PeakMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const TestSupport::TempFolder folder;
    std::mt19937 random(7);
    std::vector<std::string> photos;
    for (int number = 0; number < kPhotos; ++number)
        photos.push_back(WritePhoto(folder.Path(), number, random));
    const double madeMiB = PeakMiB();

    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    const Ref<TEvoBitmap> page = MakeRef<TEvoBitmap>(kPageWidth, kPageHeight);
    const double first = DrawPage(*painter, *page, photos);
    std::vector<double> redraws;
    for (int redraw = 0; redraw < kRedraws; ++redraw) redraws.push_back(DrawPage(*painter, *page, photos));
    std::nth_element(redraws.begin(), redraws.begin() + kRedraws / 2, redraws.end());

    std::printf("%d photos of %d x %d on a %d x %d page\n", kPhotos, kPhotoWidth, kPhotoHeight, kPageWidth,
                kPageHeight);
    std::printf("first draw   %9.1f ms\n", first * 1000);
    std::printf("redraw       %9.1f ms  (median of %d)\n", redraws[kRedraws / 2] * 1000, kRedraws);
    std::printf("cache        %9.1f MiB\n", static_cast<double>(painter->ImageCacheBytes()) / (1 << 20));
    std::printf("VmHWM        %9.1f MiB  (%.1f MiB after making the photos)\n", PeakMiB(), madeMiB);
    return 0;
}
