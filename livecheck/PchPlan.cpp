/*
 * Works out where the precompiled header lives and which g++ command builds it, without touching
 * the disk or running anything. The folder name is a hash of the flags and the version text, and
 * the paths and the build command follow from it.
 */
#include "PchPlan.h"

#include "CompileCommand.h"

#include <cstdint>
#include <cstdio>

namespace lanque {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

// FNV-1a over the words, each ended by a zero byte, in 16 hex digits.
std::string keyOf(const std::vector<std::string> &words)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const std::string &word : words) {
        // The zero byte keeps the word borders in the hash: without it {"ab", "c"} and {"a", "bc"}
        // would give the same key.
        for (unsigned char byte : word + '\0')
            hash = (hash ^ byte) * 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

} // namespace

PchPlan makePchPlan(const std::string &cacheFolder, const std::string &versionText,
                    const std::vector<std::string> &flags, unsigned long process)
{
    std::vector<std::string> keyWords = flags;
    keyWords.push_back(versionText);
    PchPlan plan;
    plan.folder = cacheFolder + "pch" + kSeparator + keyOf(keyWords);
    std::string bits = plan.folder + kSeparator + "bits" + kSeparator;
    plan.gchPath = bits + "stdc++.h.gch";
    plan.partialPath = bits + "stdc++.h.gch." + std::to_string(process) + ".part";
    plan.headerPath = plan.folder + kSeparator + "lanque-stdc++.h";
    plan.headerText = "#include <bits/stdc++.h>\n";
    // An empty check serves as the template, so the build gets the checks' environment and limits;
    // only argv is replaced.
    plan.build = makeLiveCheckCommand({});
    plan.build.argv = {kCompilerProgram};
    plan.build.argv.insert(plan.build.argv.end(), flags.begin(), flags.end());
    plan.build.argv.insert(plan.build.argv.end(),
                           {"-x", "c++-header", operandPath(plan.headerPath), "-o", operandPath(plan.partialPath)});
    return plan;
}

CheckCommand compilerVersionCommand()
{
    CheckCommand command = makeLiveCheckCommand({});
    command.argv = {kCompilerProgram, "--version"};
    return command;
}

} // namespace lanque
