/*
 * Maps a text's path to a folder of numbered case files and moves sample sets between that folder
 * and memory. Loading and saving build file names from the same helpers and count from 1, so a gap
 * in the numbers ends a set. Reads first check where a symbolic link leads, and failures come back
 * through an error string. Copying is a load from one folder followed by a save into another, so
 * it keeps the rules of both.
 */
#include "CaseFolder.h"

#include "FileRead.h"
#include "Files.h"
#include "NumberText.h"
#include "SampleSettings.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace lanque {

namespace {

namespace fs = std::filesystem;

constexpr size_t kMaxCaseBytes = 64u << 20;
constexpr const char *kLimitsFile = "limits.ini";

// The folder must already end in a separator, as caseFolderFor returns it; none is added here.
std::string inPath(const std::string &folder, size_t number) { return folder + std::to_string(number) + ".in"; }
std::string outPath(const std::string &folder, size_t number) { return folder + std::to_string(number) + ".out"; }

// Whether the file, followed through every link, lies inside the folder.
// Limitation: a link swapped between this look and the read is not seen.
bool staysInside(const std::string &folder, const std::string &path)
{
    // A missing path is not a link, so it passes here and the read that follows reports it as
    // missing.
    std::error_code code;
    if (!fs::is_symlink(fs::path(path), code))
        return true;
    fs::path inside = fs::canonical(fs::path(folder), code);
    fs::path target = code ? fs::path() : fs::canonical(fs::path(path), code);
    if (code)
        return false;
    // Compares whole path components, not characters: for the folder /a/x.tests, a target
    // /a/x.tests2/1.in differs at the second component and is refused.
    auto [end, ignored] = std::mismatch(inside.begin(), inside.end(), target.begin(), target.end());
    return end == inside.end();
}

std::string fileName(const std::string &path) { return fs::path(path).filename().string(); }

// One half of a case; a missing file is an empty half. A link leading out
// of the folder is refused: the panel would show what it leads to.
bool readHalf(const std::string &folder, const std::string &path, std::string &bytes, std::string &error)
{
    if (!staysInside(folder, path)) {
        error = fileName(path) + " 是指向样例文件夹以外的链接，没有读取";
        return false;
    }
    FileRead read = readRegularFile(path, kMaxCaseBytes);
    if (read.ok())
        bytes = std::move(read.bytes);
    else if (read.outcome != FileRead::Missing)
        error = path + ": " + read.error;
    return read.ok() || read.outcome == FileRead::Missing;
}

std::optional<int> limitValue(const std::string &text, const std::string &key)
{
    // The key must start a line. In "[limits]\ntime=1500\n" it is found at 9, after the newline at
    // 8, and the number is read from 14 up to the line's end.
    size_t at = text.find(key + "=");
    if (at == std::string::npos || (at > 0 && text[at - 1] != '\n'))
        return std::nullopt;
    size_t start = at + key.size() + 1;
    size_t end = text.find_first_of("\r\n", start);
    int value = readLeadingNumber(std::string_view(text).substr(start, end == std::string::npos ? end : end - start),
                                  CodePage::utf8());
    return value > 0 ? std::optional<int>(value) : std::nullopt;
}

std::optional<int> timeValue(const std::string &text)
{
    std::optional<int> ms = limitValue(text, "time");
    return ms ? caseTimeLimit(*ms) : std::nullopt;
}

void loadLimits(const std::string &folder, SampleSet &set)
{
    // Unlike a case file, a limits file that is refused or unreadable sets no error: the cases
    // load without limits.
    if (!staysInside(folder, folder + kLimitsFile))
        return;
    FileRead read = readRegularFile(folder + kLimitsFile, 4096);
    if (!read.ok())
        return;
    set.timeLimitMs = timeValue(read.bytes);
    set.memoryLimitMb = limitValue(read.bytes, "memory");
}

std::string limitsText(const SampleSet &set)
{
    std::string text = "[limits]\n";
    if (set.timeLimitMs)
        text += "time=" + std::to_string(*set.timeLimitMs) + "\n";
    if (set.memoryLimitMb)
        text += "memory=" + std::to_string(*set.memoryLimitMb) + "\n";
    return text;
}

bool exists(const std::string &path)
{
    std::error_code ignored;
    return fs::exists(fs::path(path), ignored);
}

// Removes the files of cases numbered from `first` up while any is there.
bool removeCasesFrom(const std::string &folder, size_t first, std::string &error)
{
    for (size_t n = first; exists(inPath(folder, n)) || exists(outPath(folder, n)); ++n) {
        if (!removeFile(inPath(folder, n), error) || !removeFile(outPath(folder, n), error))
            return false;
    }
    return true;
}

} // namespace

std::string caseFolderFor(const std::string &textPath)
{
    size_t slash = textPath.find_last_of("/\\");
    size_t dot = textPath.find_last_of('.');
    // A dot counts as an extension only past the first character of the name: /a/b.cpp gives /a/b,
    // while /a/.rc and /a.d/b stay whole.
    std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)
                           ? textPath.substr(0, dot) : textPath;
#ifdef _WIN32
    return stem + ".tests\\";
#else
    return stem + ".tests/";
#endif
}

SampleSet loadCases(const std::string &folder, std::string &error)
{
    SampleSet set;
    for (size_t n = 1; exists(inPath(folder, n)) || exists(outPath(folder, n)); ++n) {
        SampleCase sample;
        // A half that fails drops its whole case and returns before the limits are read, leaving
        // the set with just the earlier cases.
        if (!readHalf(folder, inPath(folder, n), sample.input, error) ||
            !readHalf(folder, outPath(folder, n), sample.expected, error))
            return set;
        set.cases.push_back(std::move(sample));
    }
    loadLimits(folder, set);
    return set;
}

bool saveCases(const std::string &folder, const SampleSet &set, std::string &error)
{
    if (set.cases.empty() && !set.timeLimitMs && !set.memoryLimitMb) {
        std::error_code code;
        fs::remove_all(fs::path(folder), code);
        error = code ? code.message() : std::string();
        return !code;
    }
    if (!makeFolders(folder, error))
        return false;
    removeSaveDebris(folder);   // once for the folder, not once a file
    for (size_t i = 0; i < set.cases.size(); ++i) {
        if (!writeFileAtomically(inPath(folder, i + 1), set.cases[i].input, error, false) ||
            !writeFileAtomically(outPath(folder, i + 1), set.cases[i].expected, error, false))
            return false;
    }
    std::string limits = folder + kLimitsFile;
    bool limitsOk = set.timeLimitMs || set.memoryLimitMb ? writeFileAtomically(limits, limitsText(set), error, false)
                                                         : removeFile(limits, error);
    // Old cases past the new last one go only after the new files and limits are written, so an
    // earlier failure leaves them in place. With 2 cases saved, removal starts at 3.
    return limitsOk && removeCasesFrom(folder, set.cases.size() + 1, error);
}

bool copyCases(const std::string &fromPath, const std::string &toPath, std::string &error)
{
    std::string from = caseFolderFor(fromPath);
    std::string to = caseFolderFor(toPath);
    // Texts differing only in extension, such as a.cpp and a.txt, share one folder, so there is
    // nothing to copy.
    if (from == to || !exists(from))
        return true;
    // The error string must be empty on entry: loadCases does not clear it, and an old message
    // would stop the copy before saving. A source folder that yields no cases or limits makes
    // saveCases remove the target folder.
    SampleSet set = loadCases(from, error);
    return error.empty() && saveCases(to, set, error);
}

} // namespace lanque
