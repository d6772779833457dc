/*
 * Compiles one source file in a child process and prints what the compiler said as diagnosed rows.
 * runCompiler does the process work and keeps two failures apart: its return value tells whether
 * the compiler started, built whether it succeeded. runCompileCheck reads the source, builds into
 * a temporary folder that is deleted on return, and maps the results to exit codes.
 */
#include "CompileCheck.h"

#include "CompileCommand.h"
#include "CompileReport.h"
#include "DiagnosticText.h"
#include "FileRead.h"

#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace lanque {

namespace {

// Returns the exit code so a caller can report and return in one statement; runCompiler uses just
// the message.
int refuse(const QString &reason)
{
    std::fprintf(stderr, "lanque: %s\n", reason.toLocal8Bit().constData());
    return 2;
}

QProcessEnvironment environmentFor(const CompileCommand &command)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : command.environment)
        environment.insert(QString::fromStdString(name), QString::fromStdString(value));
    return environment;
}

// Holds the child (g++) to the command's memory and processor time before
// it starts.
void limitChild(const CompileCommand &command)
{
    // Soft and hard limits are equal, so an unprivileged child cannot raise them again. Processes
    // g++ starts inherit them, and each is counted separately.
    rlimit memory{command.memoryLimitBytes, command.memoryLimitBytes};
    rlimit processor{rlim_t(command.timeLimitSeconds), rlim_t(command.timeLimitSeconds)};
    setrlimit(RLIMIT_AS, &memory);
    setrlimit(RLIMIT_CPU, &processor);
}

} // namespace

bool runCompiler(const CompileCommand &command, std::string &output, bool &built)
{
    QProcess process;
    process.setProcessEnvironment(environmentFor(command));
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    // Runs in the child between fork and exec, so the limits bind the compiler and not this
    // process.
    process.setChildProcessModifier([&command] { limitChild(command); });
    QStringList arguments;
    // argv[0] is the program itself and is passed to start() separately, so argv must not be
    // empty.
    for (size_t i = 1; i < command.argv.size(); ++i)
        arguments << QString::fromLocal8Bit(command.argv[i]);
    process.start(QString::fromStdString(command.argv[0]), arguments);
    if (!process.waitForStarted(-1))
        return false;
    // This limit is elapsed time, in milliseconds (10 seconds become 10000), while the child's own
    // limit counts processor time; a compiler that merely waits is caught here.
    if (!process.waitForFinished(command.timeLimitSeconds * 1000)) {
        refuse(QStringLiteral("g++ 超过 %1 秒没有结束，已被停止").arg(command.timeLimitSeconds));
        process.kill();
        // The second wait lets the kill take effect, so the exit status is settled before it is
        // read. A killed compiler counts as a crash and leaves built false, yet its output so far
        // is kept.
        process.waitForFinished(-1);
    }
    output = process.readAll().toStdString();
    built = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return true;
}

int runCompileCheck(const QString &file)
{
    std::string sourcePath = file.toLocal8Bit().toStdString();
    FileRead source = readRegularFile(sourcePath, kMaxSourceBytes);
    if (!source.ok())
        return refuse(QStringLiteral("无法读取 %1：%2").arg(file, QString::fromLocal8Bit(source.error.c_str())));
    QTemporaryDir folder;
    if (!folder.isValid())
        return refuse(QStringLiteral("无法使用临时文件夹：%1").arg(folder.errorString()));
    CompileCommand command = makeCompileCommand(sourcePath, folder.filePath("test").toLocal8Bit().toStdString());
    std::string output;
    bool built = false;
    if (!runCompiler(command, output, built))
        return refuse(QString::fromStdString(noCompilerReport().front().hint));
    std::string rows = consoleRows(diagnoseCompile(output, command.source, source.bytes, CodePage::system()));
    std::fwrite(rows.data(), 1, rows.size(), stdout);
    return built ? 0 : 1;
}

} // namespace lanque
