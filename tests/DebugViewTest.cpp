/*
 * Checks how a debug state becomes what a window shows. valueChildren splits gdb's text of a value
 * into rows, shownValue shortens a container's text for a closed row, and makeDebugView joins the
 * stop, frames, breakpoints and variables into one view. States are built by hand, so neither a
 * session nor gdb is needed, and row trees are compared as indented text.
 */
#include "DebugController.h"
#include "ValueTree.h"

#include <gtest/gtest.h>

namespace lanque {
namespace {

// A row tree as "name=value" lines, children indented.
std::string outline(const std::vector<ValueRow> &rows, const std::string &indent = "")
{
    // Children follow their parent with two more spaces of indent; an empty list gives "", which
    // the cases without children expect.
    std::string text;
    for (const ValueRow &row : rows)
        text += indent + row.name + "=" + row.value + "\n" + outline(row.children, indent + "  ");
    return text;
}

struct ChildrenCase {
    const char *name;
    std::string value;
    std::string rows;
};

// A value splits only at the commas of its outermost braces and outside quotes; a nested value is
// split again below its own row. In the nested struct the first comma parts x from p, then p's
// text splits after y = 2, while the comma in "a, b" stays.
const ChildrenCase kChildrenCases[] = {
    {"a number has none", "42", ""},
    {"a string's braces and commas stay in it", R"("{a, b} = 1")", ""},
    {"an array by index", "{1, 2, 3}", "[0]=1\n[1]=2\n[2]=3\n"},
    {"a struct by member, nested", "{x = 1, p = {y = 2, s = \"a, b\"}}",
     "x=1\np={y = 2, s = \"a, b\"}\n  y=2\n  s=\"a, b\"\n"},
    {"a vector's length and capacity do not split it", "std::vector of length 2, capacity 2 = {7, 8}",
     "[0]=7\n[1]=8\n"},
    {"a vector inside a struct stays one member",
     "{n = 2, v = std::vector of length 2, capacity 4 = {1, 2}}",
     "n=2\nv=vector（2 个元素）\n  [0]=1\n  [1]=2\n"},
    {"a map by key", R"(std::map with 2 elements = {[1] = 10, ["b"] = 20})", "[1]=10\n[\"b\"]=20\n"},
    {"a cut array ends in a row with the count", "{0, 1...}（共 150 个元素，只显示前 100 个）",
     "[0]=0\n[1]=1\n…=（共 150 个元素，只显示前 100 个）\n"},
    {"an empty container has none", "std::vector of length 0, capacity 0", ""},
    {"a char in quotes is not a bracket", "{c = 44 ',', d = 123 '{'}", "c=44 ','\nd=123 '{'\n"},
};

TEST(ValueChildren, RowsInsideAValue)
{
    for (const ChildrenCase &c : kChildrenCases)
        EXPECT_EQ(outline(valueChildren(c.value)), c.rows) << c.name;
}

// A closed row shows a container by its kind and size, not gdb's text.
TEST(ValueChildren, AContainerShowsItsKindAndSize)
{
    // The count comes from either wording, "of length 5" or "with 2 elements", and the std::
    // prefix goes. Text without a count, such as unique_ptr's, or starting with a quote comes back
    // unchanged.
    const std::pair<std::string, std::string> cases[] = {
        {"std::vector of length 5, capacity 5 = {1, 2, 3, 4, 5}", "vector（5 个元素）"},
        {"std::vector of length 0, capacity 0", "vector（0 个元素）"},
        {R"(std::map with 2 elements = {[1] = 10, ["b"] = 20})", "map（2 个元素）"},
        {"std::__cxx11::list with 1 element = {7}", "list（1 个元素）"},
        {"std::deque with 3 elements = {1, 2, 3}", "deque（3 个元素）"},
        {"std::unique_ptr<int> = {get() = 0x0}", "std::unique_ptr<int> = {get() = 0x0}"},
        {R"("std::vector of length 2")", R"("std::vector of length 2")"},
        {"{1, 2, 3}", "{1, 2, 3}"},
        {"42", "42"},
    };
    for (const auto &[value, shown] : cases)
        EXPECT_EQ(shownValue(value), shown) << value;
}

// The stop's line is 4 whatever the frames say, so a test can tell which of the two a view used.
DebugState stoppedIn(std::vector<Frame> frames, int selected)
{
    DebugState state;
    state.phase = DebugPhase::Stopped;
    state.stop.message = "停在断点：第 4 行。";
    state.stop.line = 4;
    state.frames = std::move(frames);
    state.selectedFrame = selected;
    return state;
}

// Between two stops the notice says the program runs, and whether it waits
// for the student's input; the next stop says why it stopped.
TEST(DebugView, WhileTheProgramRunsTheNoticeSaysSo)
{
    // The last stop's frame and line stay in the state while the program runs, yet must not yield
    // a current line.
    DebugState state = stoppedIn({{0, "main", "/a.cpp", 4}}, 0);
    state.phase = DebugPhase::Running;
    const std::pair<ProgramActivity, std::string> cases[] = {
        {ProgramActivity::Computing, "程序正在运行…"},
        {ProgramActivity::WaitingForInput, "等待输入：请在调试控制台里输入"},
        {ProgramActivity::Unknown, "程序正在运行（要输入时，请在调试控制台里输入）"},
    };
    for (const auto &[activity, notice] : cases) {
        DebugView view = makeDebugView(state, true, activity);
        EXPECT_EQ(view.status, notice);
        EXPECT_FALSE(view.stopped);
        EXPECT_EQ(view.currentLine, 0);
    }
    state.phase = DebugPhase::Stopped;
    // Once stopped, the activity no longer matters: a leftover WaitingForInput does not hide the
    // stop's message.
    EXPECT_EQ(makeDebugView(state, true, ProgramActivity::WaitingForInput).status, "停在断点：第 4 行。");
}

TEST(DebugView, MarksTheSelectedFramesLineAndNoneWithoutSource)
{
    DebugState state = stoppedIn({{0, "f", "/t/a.cpp", 4}, {1, "main", "/t/a.cpp", 9}}, 1);
    EXPECT_EQ(makeDebugView(state, true).currentLine, 9);
    state = stoppedIn({{0, "__strlen", "", 0}, {1, "main", "/t/a.cpp", 9}}, 0);
    DebugView view = makeDebugView(state, true);
    EXPECT_EQ(view.currentLine, 0);
    EXPECT_EQ(view.frames, (std::vector<std::string>{"__strlen  （没有源代码）", "main  第 9 行"}));
    state.phase = DebugPhase::Running;
    EXPECT_EQ(makeDebugView(stoppedIn({}, 0), true).currentLine, 4) << "no frames yet: the stop's line";
    EXPECT_EQ(makeDebugView(state, true).currentLine, 0) << "running: no arrow";
}

TEST(DebugView, BreakpointsWhereGdbPutThemAndValuesWithTheirParts)
{
    DebugState state = stoppedIn({{0, "main", "/t/a.cpp", 4}}, 0);
    state.breakpoints = {{3, 5, 1, ""}, {8, 0, 0, ""}};
    Variable a{"a", "int [2]", "{1, 2}", false, true, false};
    state.variables = {a};
    state.notice = "这里没有叫 q 的变量或函数。";
    DebugView view = makeDebugView(state, true);
    EXPECT_EQ(view.breakpointLines, (std::vector<int>{5, 8}));
    ASSERT_EQ(view.variables.size(), 1u);
    EXPECT_TRUE(view.variables[0].changed);
    EXPECT_EQ(outline(view.variables), "a={1, 2}\n  [0]=1\n  [1]=2\n");
    EXPECT_EQ(view.status, "停在断点：第 4 行。 这里没有叫 q 的变量或函数。");
    // The second argument says whether a session is active; without one, even a state whose phase
    // is Stopped does not count as stopped.
    EXPECT_FALSE(makeDebugView(state, false).stopped);
    EXPECT_TRUE(makeDebugView(state, false).variables.empty()) << "an ended session shows no variables";
}

} // namespace
} // namespace lanque
