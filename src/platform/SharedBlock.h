// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace Platform {

// A block of shared memory that this program creates and another program
// opens by its name ("/" + name) to leave a text in it. The block is made
// exclusively, readable and writable by the owner only, and zero-filled; the
// name is removed when the object goes, so each run starts from an empty
// block. The other program may resize the object: reads never go past its
// current size. Owned by its creator; one thread at a time.
class SharedBlock {
public:
    // Null when a block of that name exists already or none can be made.
    // The name holds no "/".
    static std::unique_ptr<SharedBlock> Create(const std::string& name, std::size_t size);
    ~SharedBlock();
    SharedBlock(const SharedBlock&) = delete;
    SharedBlock& operator=(const SharedBlock&) = delete;

    const std::string& Name() const { return fName; }
    // The text up to the first zero byte, or up to the block's size or the
    // object's current size, whichever comes first.
    std::string ReadText() const;

private:
    SharedBlock(std::string name, int descriptor, std::size_t size);

    std::string fName;
    int fDescriptor;
    std::size_t fSize;
};

}  // namespace Platform
