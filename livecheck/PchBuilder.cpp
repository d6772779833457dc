#include "PchBuilder.h"

#include "Files.h"

#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#define CURRENT_PROCESS_ID() GetCurrentProcessId()
#else
#include <unistd.h>
#define CURRENT_PROCESS_ID() getpid()
#endif

namespace lanque {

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
        if (!error || std::filesystem::is_regular_file(plan_.gchPath, error))
            folder_ = plan_.folder;
    }
    std::filesystem::remove(plan_.partialPath, error);
}

} // namespace lanque
