#pragma once

#include "CheckProcess.h"
#include "PchPlan.h"

#include <string>

namespace lanque {

// Makes the checks' precompiled <bits/stdc++.h> (PchPlan) in the
// background, once: asks g++ its version, then finds the header in the
// cache folder or builds it there. A header is used only when it and the
// folders it is in pass the private folder's test (POSIX). Polled from the
// front end's timer; any
// failure (no g++, a full disk, a compiler that cannot) only means the
// checks go on without it.
// Limitation: an editor closed mid-build leaves its partial file (named by
// its process id) in the cache folder; a later build by an editor of the
// same id overwrites it.
class PchBuilder {
public:
    // cacheFolder: ends in the separator; empty means never build one.
    explicit PchBuilder(std::string cacheFolder) : cache_(std::move(cacheFolder)) {}

    // The folder the checks give g++ once the header is ready; empty before.
    const std::string &folder() const { return folder_; }
    // Starts the work the first time it is called.
    void want();
    void poll();
    bool busy() const { return stage_ == Stage::AskingVersion || stage_ == Stage::Building; }

private:
    enum class Stage { Idle, AskingVersion, Building, Done };
    void versionKnown(const CheckOutput &version);
    void built(const CheckOutput &build);

    std::string cache_;
    std::string folder_;
    Stage stage_ = Stage::Idle;
    PchPlan plan_;
    CheckProcess process_;
};

} // namespace lanque
