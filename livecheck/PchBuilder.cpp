#include "PchBuilder.h"

#include "Files.h"

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#define CURRENT_PROCESS_ID() GetCurrentProcessId()
#else
#include "PrivateDir.h"
#include <sys/stat.h>
#include <unistd.h>
#define CURRENT_PROCESS_ID() getpid()
#endif

namespace lanque {

namespace {

#ifndef _WIN32
// Whether the file is a plain file of the user's own that no one else may
// write to.
bool ownFile(const std::string &path)
{
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
#endif

// Whether g++ may be told to take the header: every folder from the cache
// folder down to it, and the header itself, must be the user's own, no
// link and writable by no one else (the private folder's test), or someone
// else could have put a header of their own in its place.
// Limitation: on Windows the per-user folder is trusted as it is.
bool safeToUse(const std::string &cache, const PchPlan &plan)
{
#ifdef _WIN32
    (void)cache, (void)plan;
    return true;
#else
    std::string root = cache.substr(0, cache.size() - 1);
    for (const std::string &folder : {root, cache + "pch", plan.folder, plan.folder + "/bits"}) {
        if (!unsafeFolderReason(folder, getuid()).empty())
            return false;
    }
    return ownFile(plan.gchPath);
#endif
}

} // namespace

void PchBuilder::want()
{
    if (stage_ != Stage::Idle)
        return;
    stage_ = cache_.empty() || !process_.start(compilerVersionCommand()) ? Stage::Done : Stage::AskingVersion;
}

void PchBuilder::poll()
{
    if (!busy())
        return;
    std::optional<CheckOutput> ended = process_.poll();
    if (!ended)
        return;
    if (stage_ == Stage::AskingVersion)
        versionKnown(*ended);
    else
        built(*ended);
}

// A header already there is used; otherwise it is built.
void PchBuilder::versionKnown(const CheckOutput &version)
{
    stage_ = Stage::Done;
    if (version.status != 0)
        return;
    plan_ = makePchPlan(cache_, version.output, compileFlags(), static_cast<unsigned long>(CURRENT_PROCESS_ID()));
    std::error_code error;
    if (std::filesystem::is_regular_file(plan_.gchPath, error)) {
        if (safeToUse(cache_, plan_))
            folder_ = plan_.folder;
        return;
    }
    std::string problem;
    std::string bits = plan_.gchPath.substr(0, plan_.gchPath.find_last_of("/\\"));
    if (makeFolders(bits, problem) && writeFileAtomically(plan_.headerPath, plan_.headerText, problem) &&
        process_.start(plan_.build))
        stage_ = Stage::Building;
}

void PchBuilder::built(const CheckOutput &build)
{
    stage_ = Stage::Done;
    std::error_code error;
    if (build.status == 0 && std::filesystem::file_size(plan_.partialPath, error) > 0 && !error) {
        std::filesystem::rename(plan_.partialPath, plan_.gchPath, error);
        if ((!error || std::filesystem::is_regular_file(plan_.gchPath, error)) && safeToUse(cache_, plan_))
            folder_ = plan_.folder;
    }
    std::filesystem::remove(plan_.partialPath, error);
}

} // namespace lanque
