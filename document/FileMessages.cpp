/*
 * Builds the messages for failed opens and saves from the outcome a read or write reports. Paths
 * and system error texts pass through systemText, which turns the system's code page into UTF-8,
 * before they join the fixed wording, so one message never mixes two encodings.
 */
#include "FileMessages.h"

#include "CodePage.h"
#include "RecoveryStore.h"

namespace lanque {

namespace {

std::string quoted(const std::string &path)
{
    return "“" + FileMessages::shown(path) + "”";
}

std::string systemText(const std::string &text)
{
    return CodePage::system().toUtf8(text);
}

// Why a write failed, in words a student knows.
std::string writeReason(const FileWrite &write)
{
    switch (write.failure) {
    case FileWrite::ReadOnly: return "文件是只读的";
    case FileWrite::NoPermission: return "没有写入权限";
    case FileWrite::NoSpace: return "磁盘已满";
    case FileWrite::NoFolder: return "所在的文件夹不存在";
    case FileWrite::NotRegular: return "它不是普通文件";
    // These two have no wording of their own and fall through to the system's error text, which
    // needs converting.
    case FileWrite::None: case FileWrite::Other: break;
    }
    return systemText(write.detail);
}

} // namespace

std::string FileMessages::shown(const std::string &path)
{
    return systemText(path);
}

std::string FileMessages::readFailed(const std::string &path, const FileRead &read)
{
    switch (read.outcome) {
    case FileRead::Missing: return "找不到文件" + quoted(path) + "。";
    case FileRead::NotRegular: return "无法打开" + quoted(path) + "：它不是普通文件（是文件夹、设备或管道）。";
    case FileRead::TooLarge:
        // The shift turns bytes into whole MiB, so the message follows the limit: 3 << 20 bytes
        // would show as 3.
        return "无法打开" + quoted(path) + "：文件太大（超过 " + std::to_string(RecoveryStore::kMaxBytes >> 20) +
               " MiB）。";
    case FileRead::Read: case FileRead::Failed: break;
    }
    return "无法读取" + quoted(path) + "：" + systemText(read.error) + "。";
}

std::string FileMessages::notText(const std::string &path)
{
    return "无法打开" + quoted(path) + "：它不是文本文件（含有既不是 UTF-8 也不是 GBK/GB18030 的字节）。";
}

std::string FileMessages::writeFailed(const std::string &path, const FileWrite &write)
{
    // The closing sentence says the old file is unchanged, so this message fits only a write that
    // leaves its target alone on failure.
    return "无法保存" + quoted(path) + "：" + writeReason(write) + "。原来的文件没有改动。";
}

std::string FileMessages::lacking(const std::string &path, const std::string &character, int line,
                                  const std::string &encoding)
{
    return quoted(path) + "第 " + std::to_string(line) + " 行的字符“" + character + "”无法用 " + encoding +
           " 编码保存。";
}

} // namespace lanque
