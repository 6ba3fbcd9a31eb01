// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#include "skinned/ShellChangeNotify.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <functional>
#include <optional>

namespace {

// Reported once the writer is done with a file, never at each write().
constexpr uint32_t kWatchMask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_ATTRIB | IN_ONLYDIR;
// Events that mean the content may have changed; IN_ATTRIB alone may be a chmod.
constexpr uint32_t kContentMask = IN_CLOSE_WRITE | IN_MOVED_TO | IN_Q_OVERFLOW;

// The text up to the last "/", inclusive; empty without one.
std::string DirOf(const std::string& name) {
    // The slash stays in the result, so it compares equal to a directory's stored path: "/a/b.txt"
    // gives "/a/" and "/b.txt" gives "/".
    const auto slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

// An empty text becomes "/". A file name without a directory is therefore looked up under "/", and
// then refused by TNCTDirElement::AddFile, whose DirOf(name) is still empty.
std::string WithTrailingSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// The index of the last element whose key equals the value, or -1.
template <class Element, class Key>
int FindLast(const std::vector<std::unique_ptr<Element>>& list, Key key, const std::string& value) {
    // key is a pointer to a getter, so one search serves both files by name and directories by
    // path.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        if (std::invoke(key, *list[i]) == value) return i;
    }
    return -1;
}

// Any index is accepted, so the -1 of a failed FindLast can be passed straight in and comes out as
// null.
template <class Element>
Element* ElementAt(const std::vector<std::unique_ptr<Element>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

// Whole seconds and nanoseconds are joined into one number, 2 s and 5 ns giving 2000000005, so two
// writes within a second can still differ. No value when stat fails, as for a missing file.
std::optional<int64_t> ModificationTime(const std::string& name) {
    struct stat status {};
    if (stat(name.c_str(), &status) != 0) return std::nullopt;
    return int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec;
}

}  // namespace

// The count starts at 0, so this AddRef makes it 1 and stores the time. A new element thus already
// holds its first registration.
TNCTFileElement::TNCTFileElement(std::string name) : fName(std::move(name)) {
    AddRef();
}

void TNCTFileElement::AddRef() {
    // The count is raised before the call, as UpdateFileInfo does nothing below 1. Later
    // registrations leave the stored time alone, so a change not yet reported is not lost.
    if (fRefCount++ == 0) UpdateFileInfo();
}

void TNCTFileElement::ReleaseRef() {
    // Stops at 0. The element does not remove itself; TNCTDirElement::ReleaseFile does that once
    // it reads 0.
    if (fRefCount > 0) --fRefCount;
}

void TNCTFileElement::UpdateFileInfo() {
    if (fRefCount < 1) return;
    // A missing file keeps the last time seen, or 0 if it was never there, so its appearing later
    // shows up as a change.
    if (const auto time = ModificationTime(fName)) fFileTime = *time;
}

bool TNCTFileElement::GetChanged() const {
    if (fRefCount < 1) return false;
    const auto time = ModificationTime(fName);
    // Any difference counts, also a step back in time, as when an older file is moved into place.
    // A missing file is not a change, so a deletion goes unreported.
    return time && *time != fFileTime;
}

TNCTDirElement::TNCTDirElement(const std::string& dir) : fPath(WithTrailingSlash(dir)) {}

namespace {

bool AnyFileChanged(const TNCTDirElement& dir) {
    for (int i = 0; i < dir.GetFileElementsCount(); ++i) {
        if (dir.GetFileElement(i)->GetChanged()) return true;
    }
    return false;
}

}  // namespace

bool TNCTDirElement::AddFile(const std::string& name) {
    // A name equal to the path has no file part.
    if (DirOf(name) != fPath || name.size() == fPath.size()) return false;
    // A known name only gains a registration; a new element brings its own. Adding one file twice
    // leaves one element, with both its count and fFileCount at 2.
    const int index = FindFileElement(name);
    if (index >= 0) {
        fFiles[index]->AddRef();
    } else {
        AddFileElement(std::make_unique<TNCTFileElement>(name));
    }
    ++fFileCount;
    return true;
}

bool TNCTDirElement::ReleaseFile(const std::string& name) {
    if (DirOf(name) != fPath) return false;
    const int index = FindFileElement(name);
    if (index < 0) return false;
    --fFileCount;
    fFiles[index]->ReleaseRef();
    // Deleted only when the last registration is gone. The element is destroyed here and later
    // ones move down by one, so index must not be used afterwards.
    if (fFiles[index]->GetRefCount() == 0) DeleteFileElement(index);
    return true;
}

int TNCTDirElement::FindFileElement(const std::string& name) const {
    return FindLast(fFiles, &TNCTFileElement::GetName, name);
}

TNCTFileElement* TNCTDirElement::GetFileElement(int index) const {
    return ElementAt(fFiles, index);
}

void TNCTDirElement::AddFileElement(std::unique_ptr<TNCTFileElement> element) {
    fFiles.push_back(std::move(element));
}

// Leaves fFileCount alone; ReleaseFile has already lowered it.
void TNCTDirElement::DeleteFileElement(int index) {
    if (index >= 0 && index < GetFileElementsCount()) fFiles.erase(fFiles.begin() + index);
}

void TNCTDirElement::ClearFileElements() {
    fFiles.clear();
}

// Non-blocking, so that the read loop in Execute ends when the queue is empty instead of stalling
// the main thread; close-on-exec keeps the descriptor out of programs started from here.
TNCTShellChangeTread::TNCTShellChangeTread() : fDescriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    // Without a descriptor nothing can be watched: AddElement fails.
    if (fDescriptor < 0) return;
    fNotifier = std::make_unique<QSocketNotifier>(fDescriptor, QSocketNotifier::Read);
    QObject::connect(fNotifier.get(), &QSocketNotifier::activated, fNotifier.get(), [this] { Execute(); });
}

TNCTShellChangeTread::~TNCTShellChangeTread() {
    // The notifier must not outlive the descriptor it listens to.
    fNotifier.reset();
    if (fDescriptor >= 0) close(fDescriptor);
}

bool TNCTShellChangeTread::AddElement(const std::string& dir) {
    // kWatchMask holds IN_ONLYDIR, so a path that is not a directory fails here. Nothing is
    // appended on failure, which keeps the entries in step with the directory list.
    const int descriptor = fDescriptor < 0 ? -1 : inotify_add_watch(fDescriptor, dir.c_str(), kWatchMask);
    if (descriptor < 0) return false;
    // Another spelling of a watched directory gets the same descriptor back.
    fWatches.push_back({descriptor, false, 0});
    return true;
}

bool TNCTShellChangeTread::RenewElement(int index, const std::string& dir) {
    if (index < 0 || index >= GetElementsCount()) return false;
    // A living watch needs no call to the kernel. Otherwise the new descriptor goes into the same
    // entry, so its index still matches the directory list.
    if (IsAlive(index)) return true;
    const int descriptor = inotify_add_watch(fDescriptor, dir.c_str(), kWatchMask);
    if (descriptor < 0) return false;
    fWatches[index].descriptor = descriptor;
    return true;
}

bool TNCTShellChangeTread::DeleteElement(int index) {
    if (index < 0 || index >= GetElementsCount()) return false;
    const int descriptor = fWatches[index].descriptor;
    fWatches.erase(fWatches.begin() + index);
    // Searched after the erase, so only other entries count. With two entries on descriptor 3,
    // deleting the first keeps the kernel's watch and deleting the second removes it.
    const bool shared = std::any_of(fWatches.begin(), fWatches.end(), [descriptor](const Watch& watch) {
        return watch.descriptor == descriptor;
    });
    if (descriptor >= 0 && !shared) inotify_rm_watch(fDescriptor, descriptor);
    return true;
}

bool TNCTShellChangeTread::IsAlive(int index) const {
    return index >= 0 && index < GetElementsCount() && fWatches[index].descriptor >= 0;
}

// Works in two passes: first the queue is drained and the entries are only marked, then each
// marked entry is reported. Many events for one directory so become one report.
void TNCTShellChangeTread::Execute() {
    alignas(inotify_event) std::array<char, 4096> buffer;
    for (;;) {
        const ssize_t length = read(fDescriptor, buffer.data(), buffer.size());
        if (length < 0 && errno == EINTR) continue;
        if (length <= 0) break;
        for (ssize_t at = 0; at < length;) {
            inotify_event event;
            std::memcpy(&event, buffer.data() + at, sizeof event);
            // The name after the header has event.len bytes, padding included: a 16-byte header
            // with a len of 16 moves on by 32. The name is not read, as changed files are found by
            // their times.
            at += static_cast<ssize_t>(sizeof event + event.len);
            if (event.mask & IN_Q_OVERFLOW) {
                // Events were lost: any directory may have changed.
                for (Watch& watch : fWatches) {
                    watch.signalled = watch.signalled || watch.descriptor >= 0;
                    watch.mask |= event.mask;
                }
            } else if (event.mask & IN_IGNORED) {
                // The kernel has ended this watch. Drop leaves the entry's mark as it is, so
                // events read before it are still reported.
                Drop(event.wd);
            } else {
                Signal(event.wd, event.mask);
            }
        }
    }
    // The flags travel with their entries, so a handler may add or delete
    // directories while the batch is being reported.
    for (;;) {
        // Searched from the front every time, since a handler may have changed fWatches and made
        // any iterator or index invalid.
        const auto next = std::find_if(fWatches.begin(), fWatches.end(),
                                       [](const Watch& watch) { return watch.signalled; });
        if (next == fWatches.end()) break;
        fSignalledIndex = static_cast<int>(next - fWatches.begin());
        fSignalledMask = next->mask;
        // Cleared before the handler runs: next may be invalid afterwards, and a mark left
        // standing would be found again without end.
        next->signalled = false;
        next->mask = 0;
        DoEvent();
    }
    fSignalledIndex = -1;
    fSignalledMask = 0;
}

void TNCTShellChangeTread::Signal(int descriptor, uint32_t mask) {
    // Dropped entries hold -1 and would all match a negative descriptor.
    if (descriptor < 0) return;
    for (Watch& watch : fWatches) {
        if (watch.descriptor != descriptor) continue;
        watch.signalled = true;
        // Bits add up over the batch: IN_ATTRIB followed by IN_CLOSE_WRITE keeps both, so
        // DirectoryChanged still sees that content may have changed. There is no early exit, as
        // several entries can share a descriptor.
        watch.mask |= mask;
    }
}

void TNCTShellChangeTread::Drop(int descriptor) {
    // The entries stay, so the indexes keep matching the directory list.
    for (Watch& watch : fWatches) {
        if (watch.descriptor == descriptor) watch.descriptor = -1;
    }
}

void TNCTShellChangeTread::DoEvent() {
    if (OnDirectoryChanged) OnDirectoryChanged(this, fSignalledIndex);
}

TNCTShellChangeNotify::TNCTShellChangeNotify() {
    fWorker.OnDirectoryChanged = [this](TNCTShellChangeTread* sender, int index) {
        DirectoryChanged(sender, index);
    };
}

TNCTShellChangeNotify::~TNCTShellChangeNotify() {
    ClearDirElements();
}

bool TNCTShellChangeNotify::AddFile(const std::string& name) {
    const std::string dir = DirOf(name);
    const int index = FindDirElement(dir);
    if (index >= 0) {
        // A directory deleted and made again is watched again.
        return fWorker.RenewElement(index, fDirectories[index]->GetPath()) &&
               fDirectories[index]->AddFile(name);
    }
    auto element = std::make_unique<TNCTDirElement>(dir);
    // The element takes the file before the directory is watched, so a refused name never costs a
    // watch, and a failed watch discards the element with nothing registered.
    return element->AddFile(name) && AddDirElement(std::move(element));
}

bool TNCTShellChangeNotify::ReleaseFile(const std::string& name) {
    const int index = FindDirElement(DirOf(name));
    if (index < 0 || !fDirectories[index]->ReleaseFile(name)) return false;
    // The count covers all registrations, so the directory stays while any file in it is still
    // registered, even if this one is gone.
    if (fDirectories[index]->GetFileCount() < 1) DeleteDirElement(index);
    return true;
}

int TNCTShellChangeNotify::FindDirElement(const std::string& dir) const {
    // The slash is added to match the stored paths, so "/a" and "/a/" find the same entry.
    return FindLast(fDirectories, &TNCTDirElement::GetPath, WithTrailingSlash(dir));
}

TNCTDirElement* TNCTShellChangeNotify::GetDirElement(int index) const {
    return ElementAt(fDirectories, index);
}

bool TNCTShellChangeNotify::AddDirElement(std::unique_ptr<TNCTDirElement> element) {
    // The watch comes first, as it is the step that can fail. Both lists then grow at the end,
    // which gives the two new entries the same index.
    if (!fWorker.AddElement(element->GetPath())) return false;
    fDirectories.push_back(std::move(element));
    return true;
}

void TNCTShellChangeNotify::DeleteDirElement(int index) {
    // DeleteElement also checks the range, so the erase below runs only with a valid index, and
    // both lists lose the same position.
    if (!fWorker.DeleteElement(index)) return;
    fDirectories.erase(fDirectories.begin() + index);
}

void TNCTShellChangeNotify::ClearDirElements() {
    // From the back, so that no erase shifts an index still to be visited.
    for (int i = GetDirElementsCount() - 1; i >= 0; --i) DeleteDirElement(i);
}

void TNCTShellChangeNotify::DirectoryChanged(TNCTShellChangeTread* sender, int index) {
    const TNCTDirElement* dir = GetDirElement(index);
    if (!dir) return;
    // A chmod alone changes no content; such a batch counts only when it moved a file's time.
    if ((sender->GetSignalledMask() & kContentMask) == 0 && !AnyFileChanged(*dir)) return;
    // A copy, because the loop finds the directory by it on each pass and hands it to handlers
    // that may drop the element.
    const std::string path = dir->GetPath();
    if (OnDirChange) OnDirChange(this, path);
    for (int i = dir->GetFileElementsCount() - 1; i >= 0; --i) {
        // A handler may add or release files, or drop the directory.
        dir = GetDirElement(FindDirElement(path));
        if (!dir) return;
        TNCTFileElement* file = dir->GetFileElement(i);
        // The list may have shrunk below i, which gives null; the pass is then skipped and lower
        // indexes are still tried.
        if (!file || !file->GetChanged()) continue;
        // Stored before the report, so a handler may release the very file.
        file->UpdateFileInfo();
        // Name and count are copied out, as the handler gets the name by reference and may release
        // the file, destroying its element.
        const std::string name = file->GetName();
        const int refCount = file->GetRefCount();
        if (OnFileChange) OnFileChange(this, path, name, refCount);
    }
}
