/*
 * Words a failed run in Chinese: a normal exit by its status, any other end by looking its code up
 * in the table built for the platform, and a code not found there by its number.
 */
#include "RunFailure.h"

#include <cstdio>
#include <string_view>

namespace lanque {

namespace {

struct Cause {
    unsigned code;             // a POSIX signal, or a Windows exception code
    std::string_view text;
};

#ifdef _WIN32
constexpr Cause kCauses[] = {
    {0xC0000005u, "访问了不该访问的内存（数组越界或空指针）"},
    {0xC00000FDu, "栈溢出（递归太深或局部数组太大）"},
    {0xC0000094u, "整数除以零"},
    {0xC0000409u, "程序自己中止了运行（如 abort 或检查失败）"},
    {0xC0000017u, "内存不够用"},
};
#else
constexpr Cause kCauses[] = {
    {11, "访问了不该访问的内存（数组越界或空指针）"},
    {8, "算术错误（如整数除以零）"},
    {6, "程序自己中止了运行（如 abort、assert 失败或未捕获的异常）"},
    {7, "访问了不存在的内存地址"},
    {9, "程序被强制结束（可能是内存不够用）"},
};
#endif

} // namespace

std::string explainRunFailure(const CaseRun &run)
{
    // A status of 0 is not set apart, so call this only for runs already known to have failed.
    if (run.end == CaseRun::Exited)
        return "程序返回了 " + std::to_string(run.exitCode) + "，main 函数应该返回 0";
    for (const Cause &cause : kCauses) {
        // Compared as unsigned, since a code like 0xC0000005 would be negative in a 32-bit int.
        if (cause.code == static_cast<unsigned>(run.exitCode))
            return "程序崩溃：" + std::string(cause.text);
    }
    char code[16];
    std::snprintf(code, sizeof code, run.exitCode > 255 ? "0x%X" : "%u", static_cast<unsigned>(run.exitCode));
    return std::string("程序崩溃（") + code + "）";
}

} // namespace lanque
