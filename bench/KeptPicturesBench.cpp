// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
//
// Pages of pictures drawn as the window draws them: pictures a project keeps
// (17 of 4096 × 4096 and 23 of 4000 × 3000, both past the 1 GiB of decoded
// pictures, and 1000 of 1024 × 768), and 300 layers of one 8000 × 8000 JPEG
// file at 300 sizes. Then pages whose copies at the size drawn would pass
// the painter's 256 MiB: 4 and 8 kept pictures of 4096 × 4096 in layers of
// 4096 px, 6 photos (JPEG files) of 4000 × 3000 in layers of 2100 × 1600, all
// from the page's corner and so larger than the page, and 70 kept pictures
// of 4096 × 4096 each filling the page. For each, the time of the first
// draw, the median time of a redraw and the process's peak memory. Pictures
// are noisy gradients made at run time.
//
// kept_pictures_bench [PAGE [REDRAWS]]: only the page of that name, redrawn
// that many times (5 unless told).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include "evo/EvoPainter.h"
#include "evo/EvoUtils.h"
#include "support/TempFolder.h"

namespace {

using namespace Evo;

constexpr int kPageWidth = 720;
constexpr int kPageHeight = 576;

// A gradient under noise, so that decoding is real work.
QImage NoisyPicture(int width, int height) {
    QImage picture(width, height, QImage::Format_RGB32);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> noise(-24, 24);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const auto channel = [&](int value) { return std::clamp(value + noise(random), 0, 255); };
            line[x] = qRgb(channel(x * 255 / width), channel(y * 255 / height), channel((x + y) / 32 % 256));
        }
    }
    return picture;
}

// The element a project keeps a picture of that size in.
std::string PictureElement(int width, int height) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!QImageWriter(&buffer, "png").write(NoisyPicture(width, height))) std::fprintf(stderr, "no PNG\n");
    return "<bitmap width=\"" + std::to_string(width) + "\" height=\"" + std::to_string(height) +
           "\" enc_sz=\"" + std::to_string(png.size()) + "\" >" +
           EncodeBase64Buffer(reinterpret_cast<const uint8_t*>(png.constData()),
                              static_cast<int32_t>(png.size())) +
           "</bitmap>\r\n";
}

// count pictures read from the element, as a project read keeps them.
std::vector<Ref<TEvoBitmap>> KeptPictures(int count, const std::string& element) {
    std::vector<Ref<TEvoBitmap>> pictures;
    for (int i = 0; i < count; ++i) {
        pictures.push_back(MakeRef<TEvoBitmap>());
        if (!pictures.back()->SetXML(element)) std::fprintf(stderr, "picture not read\n");
    }
    return pictures;
}

// Each picture fitted into a cell of a grid over the page.
void DrawGrid(TEvoPainter& painter, const std::vector<Ref<TEvoBitmap>>& pictures) {
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(pictures.size()))));
    const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
    const float cellWidth = static_cast<float>(kPageWidth) / static_cast<float>(columns);
    const float cellHeight = static_cast<float>(kPageHeight) / static_cast<float>(rows);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const float left = cellWidth * static_cast<float>(static_cast<int>(i) % columns);
        const float top = cellHeight * static_cast<float>(static_cast<int>(i) / columns);
        painter.DrawBitmap(pictures[i].Get(), 255, left, top, left + cellWidth, top + cellHeight, 1);
    }
}

// Layers of the file from 300 × 300 to 898 × 898, each fitted from the
// page's corner.
void DrawSizes(TEvoPainter& painter, const std::string& path) {
    for (int side = 300; side < 900; side += 2)
        painter.DrawImageFile(path, 255, 0, 0, static_cast<float>(side), static_cast<float>(side), 1);
}

// Each picture fitted into the same layer from the page's corner.
void DrawLayers(TEvoPainter& painter, const std::vector<Ref<TEvoBitmap>>& pictures, float width,
                float height) {
    for (const Ref<TEvoBitmap>& picture : pictures)
        painter.DrawBitmap(picture.Get(), 255, 0, 0, width, height, 1);
}

// Writes the picture as a JPEG file of quality 90.
std::string WriteJpeg(const QImage& picture, const std::string& path) {
    QImageWriter writer(QString::fromStdString(path), "jpeg");
    writer.setQuality(90);
    if (!writer.write(picture)) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return path;
}

// The peak resident set of the process, in MiB.
double PeakMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmHWM:")) return std::stod(line.substr(6)) / 1024;
    return 0;
}

struct Page {
    const char* name;
    // Makes the page's pictures and gives what draws them.
    std::function<std::function<void(TEvoPainter&)>(const TestSupport::TempFolder&)> make;
};

std::function<void(TEvoPainter&)> GridOf(int count, int width, int height) {
    const std::vector<Ref<TEvoBitmap>> pictures = KeptPictures(count, PictureElement(width, height));
    return [pictures](TEvoPainter& painter) { DrawGrid(painter, pictures); };
}

// count kept pictures of 4096 × 4096, each in a layer of width × height.
std::function<void(TEvoPainter&)> LayersOf(int count, float width, float height) {
    const std::vector<Ref<TEvoBitmap>> pictures = KeptPictures(count, PictureElement(4096, 4096));
    return [pictures, width, height](TEvoPainter& painter) { DrawLayers(painter, pictures, width, height); };
}

// count JPEG files of 4000 × 3000, each in a layer of 2100 × 1600.
std::function<void(TEvoPainter&)> PhotosOf(int count, const TestSupport::TempFolder& folder) {
    const std::string first = WriteJpeg(NoisyPicture(4000, 3000), (folder.Path() / "photo-0.jpg").string());
    std::vector<std::string> paths{first};
    for (int i = 1; i < count; ++i) {
        paths.push_back((folder.Path() / ("photo-" + std::to_string(i) + ".jpg")).string());
        std::filesystem::copy_file(first, paths.back());
    }
    return [paths](TEvoPainter& painter) {
        for (const std::string& path : paths) painter.DrawImageFile(path, 255, 0, 0, 2100, 1600, 1);
    };
}

const Page kPages[] = {
    {"kept-17-4096x4096", [](const TestSupport::TempFolder&) { return GridOf(17, 4096, 4096); }},
    {"kept-23-4000x3000", [](const TestSupport::TempFolder&) { return GridOf(23, 4000, 3000); }},
    {"kept-1000-1024x768", [](const TestSupport::TempFolder&) { return GridOf(1000, 1024, 768); }},
    {"file-300-sizes-8000x8000",
     [](const TestSupport::TempFolder& folder) {
         const std::string path = WriteJpeg(NoisyPicture(8000, 8000), (folder.Path() / "photo.jpg").string());
         return std::function<void(TEvoPainter&)>([path](TEvoPainter& painter) { DrawSizes(painter, path); });
     }},
    {"kept-4-4096x4096-at-4096", [](const TestSupport::TempFolder&) { return LayersOf(4, 4096, 4096); }},
    {"kept-8-4096x4096-at-4096", [](const TestSupport::TempFolder&) { return LayersOf(8, 4096, 4096); }},
    {"photos-6-4000x3000-at-2100", [](const TestSupport::TempFolder& folder) { return PhotosOf(6, folder); }},
    {"kept-70-4096x4096-at-page",
     [](const TestSupport::TempFolder&) { return LayersOf(70, kPageWidth, kPageHeight); }},
};

// Seconds to draw the page.
double Timed(TEvoPainter& painter, TEvoBitmap& target, const std::function<void(TEvoPainter&)>& draw) {
    const auto start = std::chrono::steady_clock::now();
    painter.BeginPaint(&target);
    draw(painter);
    painter.EndPaint();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Run(const Page& page, int redraws) {
    const TestSupport::TempFolder folder;
    const std::function<void(TEvoPainter&)> draw = page.make(folder);
    const double madeMiB = PeakMiB();
    const Ref<TEvoPainter> painter = MakeRef<TEvoPainter>();
    const Ref<TEvoBitmap> target = MakeRef<TEvoBitmap>(kPageWidth, kPageHeight);
    const double first = Timed(*painter, *target, draw);
    std::vector<double> times;
    for (int redraw = 0; redraw < redraws; ++redraw) times.push_back(Timed(*painter, *target, draw));
    std::nth_element(times.begin(), times.begin() + redraws / 2, times.end());
    std::printf(
        "%-26s first draw %9.1f ms   redraw %9.1f ms (median of %d)   cache %6.1f MiB   "
        "VmHWM %7.1f MiB (%.1f MiB after making the pictures)\n",
        page.name, first * 1000, times[static_cast<size_t>(redraws / 2)] * 1000, redraws,
        static_cast<double>(painter->ImageCacheBytes()) / (1 << 20), PeakMiB(), madeMiB);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const std::string only = argc > 1 ? argv[1] : "";
    const int redraws = argc > 2 ? std::max(std::atoi(argv[2]), 1) : 5;
    for (const Page& page : kPages)
        if (only.empty() || only == page.name) Run(page, redraws);
    return 0;
}
