/*
 * Runs the sample test from the command line: reads the source, loads its cases, builds once in a
 * private temporary folder, judges each case and prints a row for it. The return values tell the
 * outcomes apart: 0 when all cases pass or there are none, 1 when some fail, 2 when the judging
 * could not take place.
 */
#include "SampleTestCommand.h"

#include "CaseFolder.h"
#include "CompileReport.h"
#include "DiagnosticText.h"
#include "FileRead.h"
#include "Files.h"
#include "PrivateDir.h"
#include "SampleJudge.h"

#ifdef _WIN32
#include <process.h>
// Lets the code below use the POSIX name on both platforms.
#define getpid _getpid
constexpr const char *kProgramSuffix = ".exe";
#else
#include <unistd.h>
constexpr const char *kProgramSuffix = "";
#endif

namespace lanque {

namespace {

int refuse(const CommandOutput &output, const std::string &reason)
{
    output.err("lanque: " + reason + "\n");
    return 2;
}

// Runs every case, printing as it goes; 0 when all passed, else 1.
int judgeAll(const std::string &program, const SampleSet &set, const CaseLimits &limits, const CommandOutput &output)
{
    int failed = 0;
    for (size_t i = 0; i < set.cases.size(); ++i) {
        CaseVerdict verdict = judgeSample(program, set.cases[i], limits);
        // The comparison adds 1 for each verdict other than Accepted.
        failed += verdict.kind != CaseVerdict::Accepted;
        output.out(verdictRow(static_cast<int>(i + 1), verdict));
    }
    output.out(failed ? "共 " + std::to_string(set.cases.size()) + " 个样例，" + std::to_string(failed) + " 个未通过\n"
                      : "全部 " + std::to_string(set.cases.size()) + " 个样例通过\n");
    return failed ? 1 : 0;
}

int buildAndJudge(const std::string &sourcePath, const std::string &sourceBytes, const SampleSet &set,
                  const CaseLimits &limits, const CommandOutput &output)
{
    PrivateDir folder = privateTempDir();
    if (!folder.ok())
        return refuse(output, "无法使用临时文件夹：" + folder.error);
    // The process id keeps two commands running at once from overwriting each other's program.
    std::string program = folder.path + "samples-" + std::to_string(getpid()) + kProgramSuffix;
    SampleBuild build = buildForSamples(sourcePath, program);
    // Asked before built, which is false in this case too; otherwise a missing compiler would be
    // reported as errors in the source.
    if (!build.started)
        return refuse(output, "找不到编译器 g++：请先用“关于 → 安装环境”安装");
    if (!build.built) {
        // The diagnosis gets the bytes read before the compile, so the file is not read again for
        // it.
        output.out(consoleRows(diagnoseCompile(build.log, sourcePath, sourceBytes, CodePage::system())));
        return refuse(output, "编译没有通过，样例没有运行");
    }
    int code = judgeAll(program, set, limits, output);
    std::string ignored;
    // A failed removal does not change the result, as the verdicts are already printed.
    removeFile(program, ignored);
    return code;
}

} // namespace

int runSampleTestCommand(const std::string &sourcePath, const std::vector<std::string> &iniPaths,
                         const CommandOutput &output)
{
    // Comes first, so an unreadable source is refused before any case is loaded or anything is
    // built.
    FileRead source = readRegularFile(sourcePath, kMaxSourceBytes);
    if (!source.ok())
        return refuse(output, "无法读取 " + sourcePath + "：" + source.error);
    std::string error;
    std::string folder = caseFolderFor(sourcePath);
    SampleSet set = loadCases(folder, error);
    // A failed load is told apart from an empty set: it gives 2, while having no cases only prints
    // a hint and gives 0.
    if (!error.empty())
        return refuse(output, "无法读取样例：" + error);
    if (set.cases.empty()) {
        output.out("没有样例：把第 1 个样例的输入和期望输出放在 " + folder + " 中的 1.in 和 1.out\n");
        return 0;
    }
    return buildAndJudge(sourcePath, source.bytes, set, limitsFor(set, sampleSettingsFrom(iniPaths)), output);
}

} // namespace lanque
