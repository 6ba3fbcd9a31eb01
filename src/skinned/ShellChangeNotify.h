// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QSocketNotifier;

// One watched file: how often it is registered and the modification time
// last seen. Owned by its TNCTDirElement; main thread.
class TNCTFileElement {
public:
    // Registers the name once and stores its time.
    explicit TNCTFileElement(std::string name);

    // The first registration stores the time anew.
    void AddRef();
    void ReleaseRef();
    // Stores the file's modification time while it is registered and present.
    void UpdateFileInfo();
    // Registered, present, and its modification time differs from the stored one.
    bool GetChanged() const;

    int GetRefCount() const { return fRefCount; }
    const std::string& GetName() const { return fName; }
    // Nanoseconds since the epoch; 0 until stored.
    int64_t GetFileTime() const { return fFileTime; }

private:
    int fRefCount = 0;
    std::string fName;
    int64_t fFileTime = 0;
};

// The watched files of one directory, in registration order. Names are kept
// as given and compared byte for byte. Owned by TNCTShellChangeNotify; main
// thread.
class TNCTDirElement {
public:
    // The directory, with a trailing "/" added when it has none.
    explicit TNCTDirElement(const std::string& dir);
    TNCTDirElement(const TNCTDirElement&) = delete;
    TNCTDirElement& operator=(const TNCTDirElement&) = delete;

    // False for a file of another directory.
    bool AddFile(const std::string& name);
    // False for a file of another directory or one not registered.
    bool ReleaseFile(const std::string& name);

    // The last element of that name, or -1.
    int FindFileElement(const std::string& name) const;
    int GetFileElementsCount() const { return static_cast<int>(fFiles.size()); }
    TNCTFileElement* GetFileElement(int index) const;
    void AddFileElement(std::unique_ptr<TNCTFileElement> element);
    void DeleteFileElement(int index);
    void ClearFileElements();

    // All registrations of all its files.
    int GetFileCount() const { return fFileCount; }
    const std::string& GetPath() const { return fPath; }

private:
    int fFileCount = 0;
    std::string fPath;
    std::vector<std::unique_ptr<TNCTFileElement>> fFiles;
};

// The kernel's side of the watch: one inotify descriptor and one watch per
// directory, index for index with the component's directory list. It reads
// its events on the main thread when a socket notifier says some are
// pending; no thread of its own. Owned by TNCTShellChangeNotify; main thread.
class TNCTShellChangeTread {
public:
    // (watcher, index): the directory at that index changed.
    using TDirectoryChangedEvent = std::function<void(TNCTShellChangeTread* sender, int index)>;

    TNCTShellChangeTread();
    ~TNCTShellChangeTread();
    TNCTShellChangeTread(const TNCTShellChangeTread&) = delete;
    TNCTShellChangeTread& operator=(const TNCTShellChangeTread&) = delete;

    // Appends a watch of the directory; false when it cannot be watched.
    bool AddElement(const std::string& dir);
    // Watches the directory at that index anew when the kernel has dropped
    // its watch; false when it is still not watched.
    bool RenewElement(int index, const std::string& dir);
    // Removes the entry; the kernel watch goes with the last entry that uses it.
    bool DeleteElement(int index);
    int GetElementsCount() const { return static_cast<int>(fWatches.size()); }
    // False once the kernel has dropped the watch, e.g. for a deleted directory.
    bool IsAlive(int index) const;

    // Reads every pending event, then raises OnDirectoryChanged once for each
    // directory they touched, from the first index to the last.
    void Execute();
    // The inotify bits of the batch that signalled the directory in hand.
    uint32_t GetSignalledMask() const { return fSignalledMask; }

    TDirectoryChangedEvent OnDirectoryChanged;

private:
    struct Watch {
        int descriptor;  // -1 once the kernel has dropped it
        bool signalled;
        uint32_t mask;
    };

    void Signal(int descriptor, uint32_t mask);
    void Drop(int descriptor);
    void DoEvent();

    int fDescriptor = -1;
    std::vector<Watch> fWatches;
    int fSignalledIndex = -1;
    uint32_t fSignalledMask = 0;
    std::unique_ptr<QSocketNotifier> fNotifier;
};

// Watches single files for changes. Files are registered with reference
// counts and grouped by directory; when a directory changes, OnDirChange
// names it and OnFileChange each of its registered files whose modification
// time moved, last registered first. A file counts as changed once its
// writer has closed it, it was renamed into place or its times were set.
// The timeline's line container owns one; main thread, and both events run
// there.
class TNCTShellChangeNotify {
public:
    // (watcher, directory): a watched directory changed.
    using TDirChangeEvent = std::function<void(TNCTShellChangeNotify* sender, const std::string& dirName)>;
    // (watcher, directory, file, registrations): a registered file of it changed.
    using TFileChangeEvent = std::function<void(TNCTShellChangeNotify* sender, const std::string& dirName,
                                                const std::string& fileName, int refCount)>;

    TNCTShellChangeNotify();
    ~TNCTShellChangeNotify();
    TNCTShellChangeNotify(const TNCTShellChangeNotify&) = delete;
    TNCTShellChangeNotify& operator=(const TNCTShellChangeNotify&) = delete;

    // Registers a full file name once more; false when its directory cannot
    // be watched or the name has no directory or no file part. The file
    // itself need not exist yet.
    bool AddFile(const std::string& name);
    // Drops one registration; the directory's watch goes with its last file.
    bool ReleaseFile(const std::string& name);

    // The directory's index (a trailing "/" is added), or -1.
    int FindDirElement(const std::string& dir) const;
    int GetDirElementsCount() const { return static_cast<int>(fDirectories.size()); }
    TNCTDirElement* GetDirElement(int index) const;

    TDirChangeEvent OnDirChange;
    TFileChangeEvent OnFileChange;

private:
    bool AddDirElement(std::unique_ptr<TNCTDirElement> element);
    void DeleteDirElement(int index);
    // Removes every directory and its watch, from the last.
    void ClearDirElements();
    void DirectoryChanged(TNCTShellChangeTread* sender, int index);

    std::vector<std::unique_ptr<TNCTDirElement>> fDirectories;
    TNCTShellChangeTread fWorker;
};
