// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "platform/SharedBlock.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include <gtest/gtest.h>

namespace {

using Platform::SharedBlock;

// Checks a named block of shared memory from both ends: the tests own it through SharedBlock,
// while the helpers reach the same object by its name through the POSIX calls, as a second program
// would. A test creates the block, lets the peer write or cut it, and then reads the text back.
// The name exists as long as the owning block does, so each test holds on to the block while it
// uses the name.
constexpr std::size_t kSize = 1024;

// Shared memory names are seen by the whole system; the process id keeps test programs that run at
// the same time apart.
std::string UniqueName(const char* what) {
    return "TESSALY_TEST_" + std::to_string(getpid()) + "_" + what;
}

// The other program: opens the block by its name, writes the bytes at its
// start and, when asked, cuts the object to a size.
void WriteAsPeer(const std::string& name, const std::string& bytes, std::optional<off_t> cut = {}) {
    // The slash belongs to the POSIX name only; SharedBlock takes and reports the name without it.
    const int descriptor = shm_open(("/" + name).c_str(), O_RDWR, 0);
    ASSERT_GE(descriptor, 0) << "errno " << errno;
    EXPECT_EQ(pwrite(descriptor, bytes.data(), bytes.size(), 0), static_cast<ssize_t>(bytes.size()));
    if (cut) {
        // The cut follows the write, since a write after it would make the object grow again.
        EXPECT_EQ(ftruncate(descriptor, *cut), 0);
    }
    close(descriptor);
}

bool Exists(const std::string& name) {
    // Without O_CREAT the call only looks, and cannot make the object it asks about.
    const int descriptor = shm_open(("/" + name).c_str(), O_RDONLY, 0);
    if (descriptor < 0) return false;
    close(descriptor);
    return true;
}

TEST(SharedBlock, IsMadeOwnerOnlyZeroFilledAndOnlyOnce) {
    const std::string name = UniqueName("made");
    const auto block = SharedBlock::Create(name, kSize);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->Name(), name);
    struct stat status {};
    ASSERT_EQ(stat(("/dev/shm/" + name).c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(status.st_size, static_cast<off_t>(kSize));
    EXPECT_EQ(block->ReadText(), "") << "zero-filled";
    EXPECT_EQ(SharedBlock::Create(name, kSize), nullptr) << "a block of that name exists";
    EXPECT_TRUE(Exists(name)) << "the refused second block leaves the first in place";
    for (const std::string bad : {"", "a/b"}) EXPECT_EQ(SharedBlock::Create(bad, kSize), nullptr) << bad;
}

TEST(SharedBlock, ItsNameGoesWithIt) {
    const std::string name = UniqueName("gone");
    // Create hands over ownership, so reset destroys the block at once and its name must go with
    // it.
    SharedBlock::Create(name, kSize).reset();
    EXPECT_FALSE(Exists(name));
    EXPECT_NE(SharedBlock::Create(name, kSize), nullptr) << "the name is free again";
}

// Reads stop at the first zero, at the block's size and at the object's
// current size, so that a peer that cuts the object short cannot fault the reader.
TEST(SharedBlock, ReadsTheTextWithinItsBounds) {
    // 1124 bytes make the object longer than the 1024 it was created with; only the first 1024 may
    // be read.
    const std::string over(kSize + 100, 'x');
    const struct {
        const char* name;
        std::string written;
        std::optional<off_t> cut;
        std::string read;
    } cases[] = {
        {"a text", "one\ntwo", {}, "one\ntwo"},
        {"up to the first zero", std::string("one\0two", 7), {}, "one"},
        {"the whole block without a zero", std::string(kSize, 'x'), {}, std::string(kSize, 'x')},
        {"a peer writing past the block", over, {}, std::string(kSize, 'x')},
        {"a peer cutting the object short", "one\ntwo", 5, "one\nt"},
        {"a peer emptying the object", "one", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = UniqueName("read");
        // The block of the case before is destroyed at the end of its round, which frees the one
        // name they all use.
        const auto block = SharedBlock::Create(name, kSize);
        ASSERT_NE(block, nullptr);
        WriteAsPeer(name, c.written, c.cut);
        EXPECT_EQ(block->ReadText(), c.read);
    }
}

}  // namespace
