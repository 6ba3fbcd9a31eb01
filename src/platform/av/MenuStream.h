// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/av/DvdFormat.h"
#include "platform/av/Frame.h"

// A menu page's DVD program stream as it is written: the page's frames and
// sound go in, one stream file comes out. The menu builder is handed a maker
// by its backend, so the authoring side holds no encoding code. Owned by the
// menu builder; one thread at a time.
namespace AV {

class MenuStream {
public:
    virtual ~MenuStream() = default;
    // Creates the file; false when it or the encoders cannot be set up.
    virtual bool Open(const std::string& path) = 0;
    // One frame of the format's size, in BGRA or I420; startGroup starts a
    // group of pictures at it.
    virtual bool EncodePicture(const Frame& picture, bool startGroup) = 0;
    // PCM behind its WAVE header.
    virtual bool EncodeSound(const AudioBuffer& sound) = 0;
    // Writes what the encoders still hold and closes the file.
    virtual bool Close() = 0;
};

// Makes a page's stream in the format; null when it cannot.
using MenuStreamMaker = std::function<std::unique_ptr<MenuStream>(const DvdFormat& format)>;

}  // namespace AV
