// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "evo/Libpng.h"

#include <fstream>
#include <functional>

#include <png.h>

namespace EvoTest {

Bytes DecodeWithLibpng(const Bytes& png, uint32_t& width, uint32_t& height) {
    png_image image{};
    // The simplified API of libpng expects a zeroed structure with its version filled in before
    // the first call.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return {};
    // The format is set after the header is read and before the size is computed. It makes libpng
    // convert whatever the file holds to four bytes per pixel, so 8 by 4 pixels need 128 bytes.
    image.format = PNG_FORMAT_RGBA;
    Bytes pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    // The size is handed out after a complete read, so on failure the caller's variables keep
    // their values.
    width = image.width;
    height = image.height;
    return pixels;
}

Bytes EncodeWithLibpng(uint32_t width, uint32_t height, const Bytes& rgba) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With no buffer given, this call just works out how many bytes the PNG needs. The second call
    // writes them.
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    Bytes png(size);
    if (!png_image_write_to_memory(&image, png.data(), &size, 0, rgba.data(), 0, nullptr)) return {};
    // The second call sets the size to the bytes it wrote, so the buffer is cut to that.
    png.resize(size);
    return png;
}

namespace {

void Append(png_structp png, png_bytep data, png_size_t length) {
    // The pointer is the one given to png_set_write_fn. The bytes therefore have to outlive the
    // write structure.
    auto* bytes = static_cast<Bytes*>(png_get_io_ptr(png));
    bytes->insert(bytes->end(), data, data + length);
}

// A grey PNG's signature and header chunk, then whatever rows writes. No
// jump buffer is set, so a libpng error aborts the test.
Bytes WriteGreyPng(uint32_t width, uint32_t height, const std::function<void(png_structp)>& rows) {
    Bytes bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, &Append, nullptr);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    rows(png);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

}  // namespace

Bytes UniformPngWithLibpng(uint32_t width, uint32_t height, uint8_t level) {
    // At 8 bits of grey a row has one byte per pixel, and the same row is written for each line of
    // the picture.
    const Bytes row(width, level);
    return WriteGreyPng(width, height, [&](png_structp png) {
        for (uint32_t y = 0; y < height; ++y) png_write_row(png, row.data());
        // This writes the closing chunk, without which the PNG would be incomplete.
        png_write_end(png, nullptr);
    });
}

bool WriteTwoColourPng(const std::string& path, uint32_t width, uint32_t height, uint32_t upper,
                       uint32_t lower) {
    Bytes rgba;
    for (uint32_t y = 0; y < height; ++y) {
        // The division rounds down, so with an odd height the lower part gets the extra row: 5
        // rows give 2 and 3.
        const uint32_t colour = y < height / 2 ? upper : lower;
        for (uint32_t x = 0; x < width; ++x)
            rgba.insert(rgba.end(), {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                                     static_cast<uint8_t>(colour), 255});
    }
    const Bytes png = EncodeWithLibpng(width, height, rgba);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // An empty result from the encoder has to be tested separately, as writing no bytes leaves the
    // stream good.
    return !png.empty() && file.good();
}

}  // namespace EvoTest
