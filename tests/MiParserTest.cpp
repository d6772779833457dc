/*
 * Checks how gdb's machine interface lines are parsed and how values, stops and errors become text
 * for the user. Recorded sessions go line by line through parseMiLine, and the records feed the
 * nesting checks and describeStop; handwritten lines cover the edge cases. The expected values
 * depend on the tokens, field positions and order of stops in the recordings, so a new recording
 * means revising them.
 */
#include "MiParser.h"
#include "StopReason.h"
#include "ValueText.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace lanque {
namespace {

std::vector<std::string> transcript(const std::string &name)
{
    // Binary mode leaves line ends as recorded, so a carriage return stays on its line. A file
    // that cannot be opened gives no lines, which the callers notice through their own checks.
    std::ifstream file(std::string(LANQUE_DEBUGGER_DIR) + "/" + name, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        lines.push_back(line);
    return lines;
}

// The first record of that kind and class in a recorded transcript.
MiRecord firstRecord(const std::string &name, MiRecord::Kind kind, const std::string &resultClass, long long token = -2)
{
    // The default token -2 accepts every record, because -1 already stands for a line that carries
    // no token.
    for (const std::string &line : transcript(name)) {
        MiRecord record = parseMiLine(line);
        if (record.kind == kind && record.resultClass == resultClass && (token == -2 || record.token == token))
            return record;
    }
    // A fatal assertion needs a function that returns void, so this one records the failure and
    // hands back an empty record.
    ADD_FAILURE() << "no " << resultClass << " record in " << name;
    return {};
}

TEST(MiParser, EveryLineOfRecordedGdbSessionsIsReadAsMi)
{
    for (const char *name : {"breakpoints.mi", "stepping.mi", "crash.mi"}) {
        std::vector<std::string> lines = transcript(name);
        // Without this a missing or nearly empty recording would pass, as the loop below would
        // have little or nothing to check.
        ASSERT_GT(lines.size(), 40u) << name;
        for (const std::string &line : lines)
            EXPECT_NE(parseMiLine(line).kind, MiRecord::Kind::Other) << name << ": " << line;
    }
}

TEST(MiParser, ResultsKeepNestingOrderAndEscapes)
{
    // Several replies in a session are of class done; the token picks out the one that is meant.
    MiRecord frames = firstRecord("breakpoints.mi", MiRecord::Kind::Result, "done", 14);
    const MiValue *stack = frames.results.find("stack");
    ASSERT_TRUE(stack);
    EXPECT_EQ(stack->kind, MiValue::Kind::List);
    ASSERT_EQ(stack->fields.size(), 2u);
    // Items of a list written as name=value keep their name in `first`, so two entries both called
    // frame stay apart and in order.
    EXPECT_EQ(stack->fields[0].first, "frame");
    EXPECT_EQ(stack->fields[1].second.str("func"), "main");
    EXPECT_EQ(stack->fields[1].second.integer("line"), 23);

    MiRecord values = firstRecord("breakpoints.mi", MiRecord::Kind::Result, "done", 11);
    const MiValue &greeting = values.results.find("variables")->fields[4].second;
    // gdb passes the string's bytes on as they are; MI escapes them.
    EXPECT_EQ(greeting.str("value"), "\"你好，世界\"");

    MiRecord error = firstRecord("breakpoints.mi", MiRecord::Kind::Result, "error", 17);
    EXPECT_EQ(error.results.str("msg"), "\"finish\" not meaningful in the outermost frame.");
}

// What one line must parse to. A token of -1 means none was given. The text is the decoded string
// for stream output and the whole unchanged line for kind Other.
struct LineCase {
    std::string line;
    MiRecord::Kind kind;
    long long token;
    std::string resultClass;
    std::string text;
};

TEST(MiParser, LinesOfEachKind)
{
    // A trailing carriage return is dropped, and octal escapes become single bytes: \344\270\255
    // gives the three UTF-8 bytes e4 b8 ad. A line that breaks off, has bytes after its closing
    // quote or carries a token too large for long long is not read in part but falls to Other as a
    // whole.
    const std::vector<LineCase> cases = {
        {"(gdb) ", MiRecord::Kind::Prompt, -1, "", ""},
        {"(gdb)\r", MiRecord::Kind::Prompt, -1, "", ""},
        {"12^done\r", MiRecord::Kind::Result, 12, "done", ""},
        {"*running,thread-id=\"all\"", MiRecord::Kind::ExecAsync, -1, "running", ""},
        {"~\"14\\t    int total = 0;\\n\"", MiRecord::Kind::Console, -1, "", "14\t    int total = 0;\n"},
        {"@\"\\344\\270\\255\"", MiRecord::Kind::Target, -1, "", "\xe4\xb8\xad"},
        {"&\"a \\\"b\\\\c\\\"\\n\"", MiRecord::Kind::Log, -1, "", "a \"b\\c\"\n"},
        // The program's own output, and MI cut short: kept as they came.
        {"hello 你好", MiRecord::Kind::Other, -1, "", "hello 你好"},
        {"3^done,value=\"unclosed", MiRecord::Kind::Other, -1, "", "3^done,value=\"unclosed"},
        {"^done,a={b=\"1\"", MiRecord::Kind::Other, -1, "", "^done,a={b=\"1\""},
        {"^done,=\"x\"", MiRecord::Kind::Other, -1, "", "^done,=\"x\""},
        {"~\"x\"trailing", MiRecord::Kind::Other, -1, "", "~\"x\"trailing"},
        {"", MiRecord::Kind::Other, -1, "", ""},
        {"99999999999999999999999^done", MiRecord::Kind::Other, -1, "", "99999999999999999999999^done"},
    };
    for (const LineCase &c : cases) {
        MiRecord record = parseMiLine(c.line);
        EXPECT_EQ(record.kind, c.kind) << c.line;
        EXPECT_EQ(record.token, c.token) << c.line;
        EXPECT_EQ(record.resultClass, c.resultClass) << c.line;
        EXPECT_EQ(record.text, c.text) << c.line;
    }
}

// A list nested `depth` deep as the value of a: ^done,a=[[...["x"]...]].
std::string nestedLists(int depth)
{
    return "^done,a=" + std::string(depth, '[') + "\"x\"" + std::string(depth, ']');
}

TEST(MiParser, NestingIsReadToItsLimitAndDeeperLinesAreKeptAsText)
{
    // Pairs a nesting depth with the kind expected for it: the limit itself still parses, and one
    // level more does not. Two million levels would exhaust the stack of a parser that went one
    // call deeper for each without a limit.
    struct DepthCase {
        int depth;
        MiRecord::Kind kind;
    };
    for (DepthCase c : {DepthCase{kMaxMiDepth, MiRecord::Kind::Result}, DepthCase{kMaxMiDepth + 1, MiRecord::Kind::Other},
                        DepthCase{2'000'000, MiRecord::Kind::Other}}) {
        MiRecord record = parseMiLine(nestedLists(c.depth));
        EXPECT_EQ(record.kind, c.kind) << c.depth;
        // Compares lengths, so a failure does not print the text, which has 4,000,011 characters
        // at the largest depth. For a line that parsed, both sides are 0.
        EXPECT_EQ(record.kind == MiRecord::Kind::Other ? record.text.size() : 0u,
                  c.kind == MiRecord::Kind::Other ? nestedLists(c.depth).size() : 0u);
    }
    // These braces are never closed, so the parser has to give up on the way down and cannot count
    // on meeting a closing brace.
    MiRecord open = parseMiLine("^done,a={b=" + std::string(1'000'000, '{'));
    EXPECT_EQ(open.kind, MiRecord::Kind::Other);
}

TEST(MiParser, QuotedWordsReadBackUnchanged)
{
    for (std::string word : {"C:\\Users\\小明\\test.cpp", "a \"b\" c", "plain"}) {
        std::string quoted = quoteMi(word), back;
        size_t pos = 0;
        ASSERT_TRUE(readMiString(quoted, pos, back));
        EXPECT_EQ(back, word);
        // The position has to end just past the closing quote, which is where a caller goes on
        // reading.
        EXPECT_EQ(pos, quoted.size());
    }
}

// A value as gdb prints it, the code page the debugged program uses for its strings, and the UTF-8
// text the user is to see.
struct ValueCase {
    std::string gdbText;
    std::string codePage;
    std::string shown;
};

TEST(ValueText, TextOutsideAsciiIsShownInTheProgramsCodePage)
{
    // Escapes are turned back into bytes before the code page is applied: \326\320 is d6 d0, which
    // GBK reads as 中. Bytes that form no character come out as octal escapes, even if they came in
    // raw. The last case ends in a lone backslash with no closing quote and must pass through
    // unchanged.
    const std::vector<ValueCase> cases = {
        {"\"你好\"", "UTF-8", "\"你好\""},
        // GBK bytes of 中文, as a Windows program holds them, raw or escaped by gdb.
        {"\"\xd6\xd0\xce\xc4\"", "GBK", "\"中文\""},
        {"\"\\326\\320\\316\\304\"", "GBK", "\"中文\""},
        {"{[\"\\345\\260\\217\\346\\230\\216\"] = 18}", "UTF-8", "{[\"小明\"] = 18}"},
        // Half a character, and bytes that are no text, raw or escaped: shown escaped.
        {"\"\\344\\275\"", "UTF-8", "\"\\344\\275\""},
        {"\"ab\xff\xe4\xbd\"", "UTF-8", "\"ab\\377\\344\\275\""},
        // An escaped backslash followed by digits is no escape; control bytes stay escaped.
        {"\"\\\\344\\000\\n\"", "UTF-8", "\"\\\\344\\000\\n\""},
        {"std::vector of length 3, capacity 3 = {90, 85, 77}", "UTF-8", "std::vector of length 3, capacity 3 = {90, 85, 77}"},
        {"\"end\\", "UTF-8", "\"end\\"},
    };
    for (const ValueCase &c : cases)
        EXPECT_EQ(readableValue(c.gdbText, CodePage::named(c.codePage)), c.shown) << c.gdbText;
}

TEST(ValueText, ArrayCutShortSaysHowManyElementsItHas)
{
    // The note needs both a text cut short inside braces and a type with an array size. For int
    // [300][200] the first size counts, as the outer list has 300 elements. The 100 is not counted
    // from the text, which shows far fewer here. A cut string and a vector get no note.
    EXPECT_EQ(withArrayCount("{0, 1, 99...}", "int [150]"), "{0, 1, 99...}（共 150 个元素，只显示前 100 个）");
    EXPECT_EQ(withArrayCount("{{0, 1...}...}", "int [300][200]"), "{{0, 1...}...}（共 300 个元素，只显示前 100 个）");
    EXPECT_EQ(withArrayCount("{1, 2, 3}", "int [3]"), "{1, 2, 3}");
    EXPECT_EQ(withArrayCount("\"abc\"...", "char [200]"), "\"abc\"...");
    EXPECT_EQ(withArrayCount("{1...}", "std::vector<int>"), "{1...}");
}

// One stop in a recording together with what the user had asked for. A stop at the breakpoint
// numbered startBreakpoint is reported as the start of debugging and not as a breakpoint hit. The
// line is 0 when the program has ended, and the message is only the beginning of the expected one.
struct StopCase {
    std::string transcript;
    int stopIndex;              // which *stopped record of the transcript
    DebugAction action;
    int startBreakpoint;
    StopKind kind;
    int line;
    std::string message;
};

TEST(StopReason, RecordedStopsSayWhyInChinese)
{
    const std::vector<StopCase> cases = {
        {"breakpoints.mi", 0, DebugAction::Start, 2, StopKind::Start, 14, "开始调试：停在 main 函数的第 14 行。"},
        {"breakpoints.mi", 1, DebugAction::StepOver, 0, StopKind::Breakpoint, 17, "停在断点：第 17 行。"},
        {"breakpoints.mi", 2, DebugAction::StepInto, 0, StopKind::Step, 18, "单步：第 18 行。"},
        {"breakpoints.mi", 5, DebugAction::Continue, 0, StopKind::Exited, 0, "程序结束（返回值 3）。"},
        {"stepping.mi", 3, DebugAction::StepOut, 0, StopKind::Finish, 23,
         "已跳出函数，回到第 23 行，函数返回 8100。"},
        {"crash.mi", 1, DebugAction::Continue, 0, StopKind::Crashed, 5, "运行错误，停在第 5 行：程序访问了不能访问的内存"},
        {"crash.mi", 2, DebugAction::Continue, 0, StopKind::Killed, 0, "程序因运行错误而结束：程序访问了不能访问的内存"},
    };
    for (const StopCase &c : cases) {
        std::vector<MiRecord> stops;
        for (const std::string &line : transcript(c.transcript))
            if (MiRecord r = parseMiLine(line); r.resultClass == "stopped")
                stops.push_back(r);
        // A fatal check, since the index is used on the vector in the next step.
        ASSERT_LT(c.stopIndex, static_cast<int>(stops.size())) << c.transcript;
        StopInfo stop = describeStop(stops[c.stopIndex].results, c.action, c.startBreakpoint, 0);
        EXPECT_EQ(stop.kind, c.kind) << c.message;
        EXPECT_EQ(stop.line, c.line) << c.message;
        // rfind with position 0 can match only at the very start, which makes this a prefix test;
        // a message may go on after the expected part.
        EXPECT_EQ(stop.message.rfind(c.message, 0), 0u) << stop.message;
    }
}

TEST(StopReason, ExitCodeIsReadAsOctalAndSignalsWithoutExplanationAreNamed)
{
    // gdb writes the exit code in octal: 0377 is 3*64 + 7*8 + 7 = 255. Read as decimal it would be
    // 377.
    MiValue exited = parseMiLine("*stopped,reason=\"exited\",exit-code=\"0377\"").results;
    EXPECT_EQ(describeStop(exited, DebugAction::Continue, 0, 0).exitCode, 255);
    // This stop reason comes without an exit code, and the message still has to say 0.
    MiValue normal = parseMiLine("*stopped,reason=\"exited-normally\"").results;
    EXPECT_EQ(describeStop(normal, DebugAction::Continue, 0, 0).message, "程序结束（返回值 0）。");
    // A signal without a wording of its own falls back to its name and gdb's description, while
    // SIGFPE is explained in terms of dividing by 0.
    EXPECT_EQ(explainSignal("SIGUSR1", "User defined signal 1"), "程序收到了信号 SIGUSR1（User defined signal 1）。");
    EXPECT_NE(explainSignal("SIGFPE", "Arithmetic exception").find("除以 0"), std::string::npos);
}

TEST(StopReason, GdbErrorsInChinese)
{
    // The name is taken out of gdb's quotes and put into the sentence. An error that is not
    // recognised is passed on whole after a short lead-in.
    EXPECT_EQ(explainGdbError("No symbol \"nosuch\" in current context."), "这里没有叫 nosuch 的变量或函数。");
    EXPECT_EQ(explainGdbError("\"finish\" not meaningful in the outermost frame."),
              "已经在最外层的 main 函数里，没有可以跳出的函数。");
    EXPECT_EQ(explainGdbError("Something new"), "gdb 报告：Something new");
}

} // namespace
} // namespace lanque
