/*
 * Checks the planning side of the background compile, without running a compiler: when a check
 * starts or stops, which command it uses, and where its messages land in the editor.
 * `CheckSchedule` is given edits, caret moves and clock values by hand, so its timing is tested
 * without waiting. The command must keep the flags and limits of compile-and-run, and
 * `liveCheckRows` must turn g++'s byte columns back into columns of the UTF-8 text. The rest
 * covers the names under which a precompiled header is stored and the setting that turns checks
 * off.
 */
#include "CaseName.h"
#include "CheckSchedule.h"
#include "CompileCommand.h"
#include "LiveCheckPlan.h"
#include "LiveCheckSetting.h"
#include "PchPlan.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace lanque;

namespace {

// One event given to the schedule and the step it must answer with.
struct Event {
    // The kind decides which of the fields below are passed on; `feed` ignores the others, which
    // is why many rows hold 0 there.
    enum Kind { Edit, Caret, Stored, Tick, Compiled } kind;
    std::int64_t at = 0;   // Edit, Tick
    int line = 0;          // Edit, Caret
    // Left out, this equals `kNothing`, so a row without it still asserts that the event starts
    // and stops nothing.
    CheckStep expected{};
};

// The first flag stops the check under way, the second starts a new one.
constexpr CheckStep kNothing{}, kStart{false, true}, kStop{true, false};

struct ScheduleCase {
    const char *name;
    std::vector<Event> events;
};

CheckStep feed(CheckSchedule &schedule, const Event &event)
{
    switch (event.kind) {
    case Event::Edit: return schedule.edited(event.at, event.line);
    case Event::Caret: return schedule.caretMoved(event.line);
    case Event::Stored: return schedule.stored();
    case Event::Tick: return schedule.tick(event.at);
    case Event::Compiled: return schedule.compiled();
    }
    // Reached only for a value outside the enum, since each kind returns above.
    return {};
}

// Times are milliseconds, and a check is due 1000 after the last edit. In the second case the edit
// at 600 makes the tick at 1000 too early by 600, so the start comes at 1600. In the last case the
// compile drops the pending check, so the ticks at 1000 and 2100 differ: only the edit at 1100
// makes one due again.
const ScheduleCase kScheduleCases[] = {
    {"a quiet second after the last key starts one check, once",
     {{Event::Edit, 0, 3, kNothing}, {Event::Tick, 999, 0, kNothing}, {Event::Tick, 1000, 0, kStart},
      {Event::Tick, 5000, 0, kNothing}}},
    {"every key pushes the check back",
     {{Event::Edit, 0, 3}, {Event::Edit, 600, 3}, {Event::Tick, 1000, 0, kNothing}, {Event::Tick, 1600, 0, kStart}}},
    {"the caret leaving the edited line starts it at once, and the pause adds none",
     {{Event::Edit, 0, 3}, {Event::Caret, 0, 3, kNothing}, {Event::Caret, 0, 4, kStart},
      {Event::Tick, 2000, 0, kNothing}}},
    {"the caret moving without an edit starts nothing",
     {{Event::Caret, 0, 7, kNothing}, {Event::Caret, 0, 8, kNothing}}},
    {"a change stops the check under way and the next pause checks again",
     {{Event::Edit, 0, 1}, {Event::Tick, 1000, 0, kStart}, {Event::Edit, 1200, 1, kStop},
      {Event::Tick, 2200, 0, kStart}}},
    {"open or save checks at once, not again while that check runs or for the same text",
     {{Event::Stored, 0, 0, kStart}, {Event::Stored, 0, 0, kNothing}, {Event::Caret, 0, 9, kNothing}}},
    {"a save after typing checks before the pause is over, and the pause adds none",
     {{Event::Edit, 0, 2}, {Event::Stored, 0, 0, kStart}, {Event::Tick, 1500, 0, kNothing}}},
    {"compile-and-run stops the check and takes the text: nothing more for it",
     {{Event::Edit, 0, 2}, {Event::Tick, 1000, 0, kStart}, {Event::Compiled, 0, 0, kStop},
      {Event::Tick, 3000, 0, kNothing}, {Event::Stored, 0, 0, kNothing}}},
    {"compile-and-run during the pause cancels the check it would have made",
     {{Event::Edit, 0, 2}, {Event::Compiled, 0, 0, kNothing}, {Event::Caret, 0, 5, kNothing},
      {Event::Tick, 1000, 0, kNothing}, {Event::Edit, 1100, 5, kNothing}, {Event::Tick, 2100, 0, kStart}}},
};

TEST(CheckSchedule, StartsAndStopsChecksAsTheTableSays)
{
    for (const ScheduleCase &c : kScheduleCases) {
        // The answers depend on all earlier events, so each case gets a fresh schedule and feeds
        // its events in order.
        CheckSchedule schedule;
        for (size_t i = 0; i < c.events.size(); ++i)
            EXPECT_EQ(feed(schedule, c.events[i]), c.events[i].expected) << c.name << ", event " << i;
    }
}

// No rows are ever shown for an older text, nor twice for one check.
TEST(CheckSchedule, OnlyTheCheckOfTheCurrentTextIsShown)
{
    CheckSchedule schedule;
    schedule.edited(0, 1);
    ASSERT_EQ(schedule.tick(1000), kStart);
    // The generation ties a result to the text it was made from. The edit at 1100 makes this one
    // out of date, and the check started at 2100 carries a new one.
    std::uint64_t older = schedule.generation();
    schedule.edited(1100, 1);
    ASSERT_EQ(schedule.tick(2100), kStart);
    std::uint64_t current = schedule.generation();
    EXPECT_NE(older, current);
    // A late result is refused and must not end the newer check, so `running` stays true. The
    // current one is accepted once, and a second report of it is refused.
    EXPECT_FALSE(schedule.finished(older));
    EXPECT_TRUE(schedule.running());
    EXPECT_TRUE(schedule.finished(current));
    EXPECT_FALSE(schedule.running());
    EXPECT_FALSE(schedule.finished(current));

    schedule.edited(3000, 1);
    ASSERT_EQ(schedule.tick(4000), kStart);
    schedule.compiled();
    EXPECT_FALSE(schedule.finished(schedule.generation())) << "compile-and-run's rows stay";
}

// The check compiles as compile-and-run does, only without output and
// with the text on standard input.
TEST(LiveCheckCommand, HasCompileAndRunsFlagsLocaleAndLimits)
{
    CompileCommand compile = makeCompileCommand("a.cpp", "a.out");
    std::vector<std::string> flags = compileFlags();
    for (const std::string &word : flags) {
        EXPECT_NE(word, "a.cpp");
        EXPECT_NE(word, "-o");
    }
    // The full command adds four words to the shared flags: g++, the source, -o and the program.
    // The size check would catch a flag given to only one of the two commands.
    EXPECT_EQ(flags.size(), compile.argv.size() - 4) << "every word but g++, the source and -o PROGRAM";

    CheckCommand check = makeLiveCheckCommand("int main() {}\n");
    // `-` makes g++ read standard input, and since that has no file extension, `-x c++` must name
    // the language before it.
    std::vector<std::string> expected = {"g++", "-fsyntax-only"};
    expected.insert(expected.end(), flags.begin(), flags.end());
    expected.insert(expected.end(), {"-x", "c++", "-"});
    EXPECT_EQ(check.argv, expected);
    EXPECT_EQ(check.input, "int main() {}\n");
    for (const char *warning : {"-Wall", "-Wextra"})
        EXPECT_NE(std::find(check.argv.begin(), check.argv.end(), warning), check.argv.end())
            << warning << ": the warnings a beginner is shown";
    EXPECT_GT(check.timeLimitSeconds, 0);
    EXPECT_GT(check.memoryLimitBytes, 0u);
    // Equal environments keep both commands in the same locale, so their messages can be read by
    // the same rules.
    EXPECT_EQ(check.environment, compile.environment);
    EXPECT_EQ(check.timeLimitSeconds, compile.timeLimitSeconds);
    EXPECT_EQ(check.memoryLimitBytes, compile.memoryLimitBytes);

    CheckCommand withHeader = makeLiveCheckCommand("", "/cache/pch/k");
    ASSERT_GE(withHeader.argv.size(), 4u);
    // The header folder comes right after `-fsyntax-only`. Folders given with -I are searched
    // before the system ones, so <bits/stdc++.h> is looked up there first.
    EXPECT_EQ(std::vector<std::string>(withHeader.argv.begin() + 2, withHeader.argv.begin() + 4),
              (std::vector<std::string>{"-I", "/cache/pch/k"}));
}

// What g++ 12 printed for each text on standard input (in the code page
// named): it counts columns there in bytes, tabs and Chinese included.
struct StandardInputCase {
    const char *what;
    std::string text;       // UTF-8, as the editor holds it
    const char *page;
    std::string output;
    int line;
    int column;             // in the editor's UTF-8 line
};

class StandardInputRows : public ::testing::TestWithParam<StandardInputCase> {};

TEST_P(StandardInputRows, LandOnTheEditorsLinesAndColumns)
{
    const StandardInputCase &c = GetParam();
    CodePage page = CodePage::named(c.page);
    // The text is converted to the case's code page first, because the columns in the output count
    // the bytes g++ read. `liveCheckRows` needs both the command's input and the page to map them
    // back.
    std::vector<Diagnostic> rows = liveCheckRows(c.output, makeLiveCheckCommand(page.fromUtf8(c.text)), page);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].line, c.line);
    EXPECT_EQ(rows[0].column, c.column);
    for (const Diagnostic &row : rows) {
        if (row.english.find("not ours") != std::string::npos) {
            EXPECT_EQ(row.line, 0) << "another file's row has no line here";
        }
    }
}

// In the tab case, `x` is at byte 25 in UTF-8. The two Chinese characters take 3 bytes each there
// but 2 in GBK, so g++ prints 23 for GBK and the row must still say 25. In the semicolon case four
// characters lie before the place, so 23 becomes 27.
INSTANTIATE_TEST_SUITE_P(Cases, StandardInputRows, ::testing::Values(
    StandardInputCase{"spaces and Chinese", "int main() {\n    puts(\"中文\"); return x;\n}\n", "UTF-8",
                      "<stdin>:2:28: error: 'x' was not declared in this scope\n"
                      "other.cpp:1:1: error: not ours\n", 2, 28},
    StandardInputCase{"a tab and Chinese", "int main() {\n\tputs(\"中文\"); return x;\n}\n", "UTF-8",
                      "<stdin>:2:25: error: 'x' was not declared in this scope\n", 2, 25},
    StandardInputCase{"a tab and Chinese in GBK", "int main() {\n\tputs(\"中文\"); return x;\n}\n", "GBK",
                      "<stdin>:2:23: error: 'x' was not declared in this scope\n", 2, 25},
    // The `;` goes after `)`, not into the string.
    StandardInputCase{"a missing semicolon after Chinese text in GBK",
                      "#include <cstdio>\nint main()\n{\n\tprintf(\"你好,世界\\n\")\n\treturn 0;\n}\n", "GBK",
                      "<stdin>:4:23: error: expected ';' before 'return'\n", 4, 27}),
    [](const auto &info) { return test::caseName(info.index, info.param.what); });

TEST(PchPlan, KeyedByCompilerAndFlagsBuiltUnderAPartialName)
{
#ifdef _WIN32
    const std::string sep = "\\";
#else
    const std::string sep = "/";
#endif
    PchPlan plan = makePchPlan("/c/lanque/", "g++ 12.2.0\n", {"-Wall"}, 42);
    // `rfind` with position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(plan.folder.rfind("/c/lanque/pch" + sep, 0), 0u) << plan.folder;
    EXPECT_EQ(plan.gchPath, plan.folder + sep + "bits" + sep + "stdc++.h.gch");
    // Building under another name keeps a half-written header away from the path where g++ would
    // look for it. The last argument of `makePchPlan`, 42 here, becomes part of that name.
    EXPECT_NE(plan.partialPath, plan.gchPath);
    EXPECT_EQ(plan.partialPath.rfind(plan.folder + sep + "bits" + sep, 0), 0u) << "renamed within one folder";
    EXPECT_NE(plan.partialPath.find("42"), std::string::npos);
    EXPECT_NE(plan.headerText.find("#include <bits/stdc++.h>"), std::string::npos);
    // The partial path must come last: the script in place of g++ in CheckProcessTest.cpp takes
    // the final argument as its output file.
    std::vector<std::string> tail(plan.build.argv.end() - 5, plan.build.argv.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"-x", "c++-header", plan.headerPath, "-o", plan.partialPath}));
    EXPECT_NE(std::find(plan.build.argv.begin(), plan.build.argv.end(), "-Wall"), plan.build.argv.end());

    // Another number gives the same folder, so a later run finds the header an earlier one built.
    // Another compiler version or another flag gives a different folder, as g++ could not rely on
    // that header.
    EXPECT_EQ(makePchPlan("/c/lanque/", "g++ 12.2.0\n", {"-Wall"}, 7).folder, plan.folder);
    EXPECT_NE(makePchPlan("/c/lanque/", "g++ 13.1.0\n", {"-Wall"}, 42).folder, plan.folder);
    EXPECT_NE(makePchPlan("/c/lanque/", "g++ 12.2.0\n", {"-Wall", "-O1"}, 42).folder, plan.folder);
    // Joined without a separator, "-Wal" and "l" would read the same as "-Wall", so the key has to
    // keep the borders between the words.
    EXPECT_NE(makePchPlan("/c/lanque/", "g++ 12.2.0\n", {"-Wal", "l"}, 42).folder, plan.folder);
}

class LiveCheckSetting : public lanque::test::TempFolder {};

TEST_F(LiveCheckSetting, OnUnlessSetIniTurnsItOff)
{
    // Only a clear "no" turns checks off: 0, off, no or false, whatever the case or the spaces
    // around the equals sign. An empty file, an empty value and the same key in another section
    // all leave them on.
    const std::pair<const char *, bool> cases[] = {
        {"", true}, {"[check]\nlive=0\n", false}, {"[check]\nlive = off\n", false}, {"[check]\nlive=No\n", false},
        {"[check]\nlive=false\n", false}, {"[check]\nlive=1\n", true}, {"[check]\nlive=\n", true},
        {"[run]\nlive=0\n", true},
    };
    for (const auto &[text, on] : cases) {
        write("set.ini", text);
        EXPECT_EQ(liveCheckFromSettings({path("set.ini")}), on) << text;
    }
    write("user.ini", "[check]\nlive=1\n");
    write("set.ini", "[check]\nlive=0\n");
    // The files are read in the order given and a later one overrides an earlier one, so live=1
    // here beats live=0.
    EXPECT_TRUE(liveCheckFromSettings({path("set.ini"), path("user.ini")})) << "the user's file wins";
}

} // namespace
