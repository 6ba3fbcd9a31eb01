// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QProcess;

// What the program asks of the desktop and the machine outside itself:
// starting a helper program, opening a web address, reaching a host, picking
// a colour, choosing files. Each is a port that tests replace; the real ones
// are below. GUI thread only.
namespace Platform {

// Keeps one external program that it started, with an argument list, never
// through a shell.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;
    // Ends the program started before, then starts this one without waiting
    // for it. The process id; 0 when it did not start.
    virtual int64_t Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
    // Ends the program started last while it still runs; nothing else.
    virtual void Stop() = 0;
};

// Starts an external program that lives on by itself: nothing ends it when
// the program that started it goes, and its exit status is not read.
class DetachedLauncher {
public:
    virtual ~DetachedLauncher() = default;
    // Starts the program with an argument list, never through a shell; true
    // when it started.
    virtual bool Start(const std::string& program, const std::vector<std::string>& arguments) = 0;
};

// Asks whether a host can be reached.
class Connectivity {
public:
    virtual ~Connectivity() = default;
    virtual bool CanConnect(const std::string& host, uint16_t port) = 0;
};

// Opens an address with the desktop's program for it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

// Lets the user pick a colour (0x00BBGGRR).
class ColorChooser {
public:
    virtual ~ColorChooser() = default;
    // Starts at the colour; true, with the colour changed, when one was chosen.
    virtual bool Choose(int32_t& color) = 0;
};

// What an open or save dialog is asked. The filter is in the program's stored
// form, descriptions and patterns in turn: "Images|*.png;*.jpg|All files|*.*".
struct FileDialogRequest {
    std::string title;
    std::string initialDir;
    // A name in initialDir, or a full path; either may be empty.
    std::string fileName;
    std::string filter;
    // 1-based, into the filter's pairs.
    int filterIndex = 1;
    // Without the dot; added to a typed name without an extension.
    std::string defaultExt;
    // Open only.
    bool multiSelect = false;
};

// What the user did. Paths are UTF-8 with '/' separators; one unless several
// were allowed.
struct FileDialogResult {
    bool chosen = false;
    std::vector<std::string> paths;
    // 1-based; the filter selected when the dialog closed, the one asked for
    // when it was cancelled.
    int filterIndex = 1;
};

// Lets the user choose files to open, or a name to save under. A save does not
// ask before an existing file is replaced: the caller asks.
class FileDialogPort {
public:
    virtual ~FileDialogPort() = default;
    virtual FileDialogResult Open(const FileDialogRequest& request) = 0;
    virtual FileDialogResult Save(const FileDialogRequest& request) = 0;
};

// The stored filter as Qt's name filters, "desc (pat pat)"; a description
// without a pattern at the end is dropped. "*.*" means every file, as "*"
// does in Qt (there "*.*" would skip names without a dot).
std::vector<std::string> NameFilters(const std::string& filter);

// A child process of the program; it is ended when the launcher goes.
class QtProcessLauncher final : public ProcessLauncher {
public:
    QtProcessLauncher();
    ~QtProcessLauncher() override;

    int64_t Start(const std::string& program, const std::vector<std::string>& arguments) override;
    void Stop() override;

private:
    std::unique_ptr<QProcess> fProcess;
};

// QProcess::startDetached.
class QtDetachedLauncher final : public DetachedLauncher {
public:
    bool Start(const std::string& program, const std::vector<std::string>& arguments) override;
};

// A TCP connection that opens within the time-out.
class TcpConnectivity final : public Connectivity {
public:
    explicit TcpConnectivity(int timeoutMilliseconds) : fTimeout(timeoutMilliseconds) {}
    bool CanConnect(const std::string& host, uint16_t port) override;

private:
    int fTimeout;
};

// QDesktopServices.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool Open(const std::string& url) override;
};

// QColorDialog over the active window.
class DesktopColorChooser final : public ColorChooser {
public:
    bool Choose(int32_t& color) override;
};

// A modal QFileDialog over the active window; Qt's own dialog rather than the
// desktop's, so that it keeps the filter index and tests can drive it.
class QtFileDialogPort final : public FileDialogPort {
public:
    FileDialogResult Open(const FileDialogRequest& request) override;
    FileDialogResult Save(const FileDialogRequest& request) override;
};

}  // namespace Platform
