// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Tessaly developers
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QTemporaryDir>

class QProcess;

namespace Burner {

// One burn: the image made in a temporary folder, then written to the
// device, each program started with an argument list. Progress runs 0 to
// 100 over both steps. Owns its processes; GUI thread only.
class BurnJob {
public:
    using Progress = std::function<void(int percent)>;
    // True on success, else the reason.
    using Finished = std::function<void(bool succeeded, const std::string& message)>;

    BurnJob(Progress progress, Finished finished);
    ~BurnJob();
    BurnJob(const BurnJob&) = delete;
    BurnJob& operator=(const BurnJob&) = delete;

    void Start(const std::vector<std::string>& folders, const std::string& device);
    bool Running() const;

private:
    void RunStep(const char* program, const std::vector<std::string>& arguments, int first, int last);
    void StepEnded(int exitCode, bool crashed);
    void ReadOutput(int first, int last);

    Progress fProgress;
    Finished fFinished;
    std::unique_ptr<QTemporaryDir> fTemp;
    std::unique_ptr<QProcess> fProcess;
    std::string fDevice;
    std::string fImage;
    std::string fLastLine;
    bool fWriting = false;
};

}  // namespace Burner
