/*
 * Drives gdb by sending numbered commands and reacting to the records that come back. send() files
 * a handler under each number, and feed() parses a line and passes it to onResult, which runs that
 * handler, or to onAsync, which follows the program itself. A stop starts a chain: the stack is
 * asked for, its answer picks a frame, and that frame's variables and the watches are asked for
 * next. The pending map ties this together, since stepping is refused and the change callback held
 * back until it is empty.
 */
#include "DebugSession.h"

#include "MiCommands.h"
#include "MiParser.h"
#include "ValueText.h"

#include <algorithm>

namespace lanque {

namespace {

bool isError(const MiRecord &record) { return record.resultClass == "error"; }

// gdb puts this text inside a value it otherwise reports as a success, so the record's class
// doesn't reveal it.
bool hasReadError(const std::string &value) { return value.find("<error reading variable") != std::string::npos; }

} // namespace

DebugSession::DebugSession(Sender send, CodePage programText)
    : send_(std::move(send)), programText_(std::move(programText))
{
}

// gdb repeats the number in front of its answer, which is how onResult finds the handler. The
// entry is stored before the command goes out, so even an immediate answer finds it, and busy() is
// true from here on.
void DebugSession::send(const std::string &command, Handler handler)
{
    long long token = nextToken_++;
    pending_[token] = std::move(handler);
    send_(std::to_string(token) + command);
}

void DebugSession::start(const std::string &sourcePath, const std::string &tty, bool ownConsole)
{
    sourcePath_ = sourcePath;
    state_.phase = DebugPhase::Starting;
    lastAction_ = DebugAction::Start;
    for (const std::string &command : mi::setupCommands(ownConsole))
        send(command);
    if (!tty.empty())
        send(mi::programStreams(tty));
    // Breakpoints toggled before the start exist only in the list until now. They must reach gdb
    // before the run command, or the program could pass them.
    for (size_t i = 0; i < state_.breakpoints.size(); ++i)
        insertBreakpoint(i);
    // The number is kept so that describeStop can tell this stop at main from one at the student's
    // own breakpoint.
    if (state_.breakpoints.empty())
        send(mi::breakAtMain(), [this](const MiRecord &record) {
            startBreakpoint_ = record.results.find("bkpt") ? record.results.find("bkpt")->integer("number") : 0;
        });
    // Only a failure needs handling here. On success the record's class is "running", and onResult
    // sets the phase from that.
    send(mi::run(), [this](const MiRecord &record) {
        if (isError(record)) {
            state_.phase = DebugPhase::Ended;
            state_.notice = explainGdbError(record.results.str("msg"));
        }
    });
}

// Sends the breakpoint at that index; gdb's answer gives its number and the
// line it really went to, or why it could not be set.
void DebugSession::insertBreakpoint(size_t index)
{
    int line = state_.breakpoints[index].line;
    send(mi::breakAt(sourcePath_, line, false), [this, line](const MiRecord &record) {
        // Looks the breakpoint up by line again, because toggles made before the answer arrives
        // can shift the index or remove the entry.
        auto it = std::find_if(state_.breakpoints.begin(), state_.breakpoints.end(),
                               [line](const Breakpoint &b) { return b.line == line; });
        if (it == state_.breakpoints.end())
            return;
        const MiValue *bkpt = record.results.find("bkpt");
        it->error = isError(record) ? explainGdbError(record.results.str("msg")) : std::string();
        // Number 0 means gdb holds no such breakpoint, and toggleBreakpoint then sends no delete
        // for it.
        it->number = bkpt ? bkpt->integer("number") : 0;
        it->actualLine = bkpt ? bkpt->integer("line") : 0;
    });
}

// True means the command was sent, not that gdb accepted it; a refusal arrives later as a notice.
// The phase stays Stopped until gdb reports running, but the pending answer already blocks a
// second step.
bool DebugSession::resume(DebugAction action, const std::string &command)
{
    if (!canStep())
        return false;
    lastAction_ = action;
    state_.notice.clear();
    send(command, [this](const MiRecord &record) {
        if (isError(record))
            state_.notice = explainGdbError(record.results.str("msg"));
    });
    return true;
}

bool DebugSession::continueRun() { return resume(DebugAction::Continue, mi::continueRun()); }
bool DebugSession::stepOver() { return resume(DebugAction::StepOver, mi::next()); }
bool DebugSession::stepInto() { return resume(DebugAction::StepInto, mi::step()); }
bool DebugSession::stepOut() { return resume(DebugAction::StepOut, mi::finish()); }

bool DebugSession::runToLine(int line)
{
    if (!canStep())
        return false;
    // The breakpoint is sent before the continue, and its number is kept so onStopped can
    // recognise the stop or clear the breakpoint away.
    send(mi::breakAt(sourcePath_, line, true), [this](const MiRecord &record) {
        const MiValue *bkpt = record.results.find("bkpt");
        cursorBreakpoint_ = bkpt ? bkpt->integer("number") : 0;
    });
    lastAction_ = DebugAction::RunToCursor;
    send(mi::continueRun());
    return true;
}

void DebugSession::stop()
{
    if (state_.phase == DebugPhase::Idle || state_.phase == DebugPhase::Ended)
        return;
    send(mi::exit());
    // Ended is set without waiting for gdb. onResult and onAsync check for it, so a late "running"
    // record can't bring the session back to life.
    state_.phase = DebugPhase::Ended;
    changed_ = true;
}

// The waiting handlers will never be answered, and keeping them would leave busy() true for good.
// The callback is called directly because no further line may come through feed() to trigger it.
void DebugSession::gdbEnded()
{
    pending_.clear();
    // An earlier notice is kept, as it may say why gdb went away.
    if (state_.phase != DebugPhase::Ended && state_.notice.empty())
        state_.notice = "调试器 gdb 意外退出了。";
    state_.phase = DebugPhase::Ended;
    if (onChanged_)
        onChanged_();
}

void DebugSession::toggleBreakpoint(int line)
{
    auto &list = state_.breakpoints;
    // Matches either line: a breakpoint asked for on 4 that gdb moved to 6 is cleared by a toggle
    // on 4 or on 6.
    auto it = std::find_if(list.begin(), list.end(),
                           [line](const Breakpoint &b) { return b.line == line || b.actualLine == line; });
    bool live = state_.phase == DebugPhase::Stopped || state_.phase == DebugPhase::Running;
    if (it != list.end()) {
        if (live && it->number > 0)
            send(mi::deleteBreakpoint(it->number));
        list.erase(it);
        return;
    }
    Breakpoint added;
    added.line = line;
    list.push_back(added);
    if (live)
        insertBreakpoint(list.size() - 1);
}

// Refused while answers are pending, so values meant for one frame can't land in another's list.
// The level also serves as the index into frames, which arrive in level order from 0.
void DebugSession::selectFrame(int level)
{
    if (!canStep() || level < 0 || level >= static_cast<int>(state_.frames.size()))
        return;
    state_.selectedFrame = level;
    refreshVariables();
    refreshWatches();
}

void DebugSession::addWatch(const std::string &expression)
{
    Variable watch;
    watch.name = expression;
    state_.watches.push_back(watch);
    // At any other time the watch waits without a value, and the next stop evaluates it with the
    // rest.
    if (canStep())
        refreshWatches();
}

void DebugSession::removeWatch(size_t index)
{
    if (index < state_.watches.size())
        state_.watches.erase(state_.watches.begin() + static_cast<std::ptrdiff_t>(index));
}

void DebugSession::feed(std::string_view line)
{
    MiRecord record = parseMiLine(line);
    if (record.kind == MiRecord::Kind::Result)
        onResult(record);
    else if (record.kind == MiRecord::Kind::ExecAsync || record.kind == MiRecord::Kind::NotifyAsync)
        onAsync(record);
    // The handler has already run, so the requests it sent count as pending. After a stop the
    // stack's answer adds two variable requests and one per watch, and only the last answer lets
    // the callback through.
    if (changed_ && pending_.empty()) {
        changed_ = false;
        if (onChanged_)
            onChanged_();
    }
}

void DebugSession::onResult(const MiRecord &record)
{
    auto it = pending_.find(record.token);
    if (it == pending_.end())
        return;
    // The entry is taken out before the handler runs, so the handler may send new commands and
    // this answer no longer counts as pending.
    Handler handler = std::move(it->second);
    pending_.erase(it);
    if (record.resultClass == "running" && state_.phase != DebugPhase::Ended)
        state_.phase = DebugPhase::Running;
    // Commands sent without a handler still have their errors shown, as a notice.
    if (handler)
        handler(record);
    else if (isError(record))
        state_.notice = explainGdbError(record.results.str("msg"));
    changed_ = true;
}

void DebugSession::onAsync(const MiRecord &record)
{
    const std::string &what = record.resultClass;
    if (what == "stopped")
        onStopped(record.results);
    else if (what == "running" && state_.phase != DebugPhase::Ended)
        state_.phase = DebugPhase::Running;
    else if (what == "thread-group-started")
        programPid_ = record.results.integer("pid");
    else if (what != "breakpoint-modified")
        return;
    // Only records that carry a breakpoint change anything here. gdb can move one once the program
    // is loaded, and a record without a line keeps the line known before.
    const MiValue *bkpt = record.results.find("bkpt");
    for (Breakpoint &b : state_.breakpoints)
        if (bkpt && b.number == bkpt->integer("number"))
            b.actualLine = bkpt->integer("line", b.actualLine);
    changed_ = true;
}

void DebugSession::onStopped(const MiValue &results)
{
    state_.stop = describeStop(results, lastAction_, startBreakpoint_, cursorBreakpoint_);
    // A stop elsewhere leaves the run-to-line breakpoint in gdb, where it would halt a later run
    // at a line nobody asked for. After an exit there is nothing left to halt.
    if (cursorBreakpoint_ > 0 && state_.stop.kind != StopKind::Cursor && state_.stop.kind != StopKind::Exited)
        send(mi::deleteBreakpoint(cursorBreakpoint_));
    cursorBreakpoint_ = 0;
    if (state_.stop.kind == StopKind::Start)
        startBreakpoint_ = 0;   // gdb has deleted it
    // A record without a thread keeps the previous one, as the requests below need a thread
    // number.
    thread_ = results.integer("thread-id", thread_);
    StopKind kind = state_.stop.kind;
    if (kind == StopKind::Exited || kind == StopKind::Killed) {
        state_.phase = DebugPhase::Ended;
        state_.frames.clear();
        state_.variables.clear();
        send(mi::exit());
        return;
    }
    state_.phase = DebugPhase::Stopped;
    // Merges rather than replaces, so values not read at the last stop are still remembered. After
    // a stop inside a called function, the caller's x is compared with the value it had when last
    // shown. This must come before the new requests, whose answers fill thisStopValues_.
    for (auto &[key, value] : thisStopValues_)
        lastStopValues_[key] = std::move(value);
    thisStopValues_.clear();
    send(mi::listFrames(thread_), [this](const MiRecord &record) { onFrames(record.results); });
}

// Frames arrive innermost first; the first one with source is selected, so
// a crash inside the C library shows the student's line that called it.
void DebugSession::onFrames(const MiValue &stack)
{
    state_.frames.clear();
    if (const MiValue *list = stack.find("stack"))
        for (const auto &[name, frame] : list->fields)
            state_.frames.push_back({frame.integer("level"), frame.str("func"), frame.str("fullname"),
                                     frame.integer("line")});
    // If frames 0 and 1 are library code and frame 2 is main with source, 2 is selected. With no
    // source anywhere, or no frames, it is 0.
    auto withSource = std::find_if(state_.frames.begin(), state_.frames.end(),
                                   [](const Frame &f) { return !f.file.empty(); });
    state_.selectedFrame = withSource == state_.frames.end() ? 0 : withSource->level;
    refreshVariables();
    refreshWatches();
}

// Types must be asked for before values: onTypes builds the rows and onValues only fills rows that
// exist. Both requests name the same frame.
void DebugSession::refreshVariables()
{
    send(mi::listVariables(thread_, state_.selectedFrame, false),
         [this](const MiRecord &record) { onTypes(record.results); });
    send(mi::listVariables(thread_, state_.selectedFrame, true),
         [this](const MiRecord &record) { onValues(record.results); });
}

void DebugSession::onTypes(const MiValue &variables)
{
    state_.variables.clear();
    if (const MiValue *list = variables.find("variables"))
        for (const auto &[name, item] : list->fields) {
            Variable variable;
            variable.name = item.str("name");
            variable.type = item.str("type");
            variable.argument = item.str("arg") == "1";
            state_.variables.push_back(variable);
        }
    // Arguments move to the front, and the stable version keeps gdb's order within each group,
    // which onValues relies on to match repeated names.
    std::stable_partition(state_.variables.begin(), state_.variables.end(),
                          [](const Variable &v) { return v.argument; });
}

// The values come in gdb's order, which onTypes kept among arguments and
// among locals; matched by name and kind, the n-th with that name.
void DebugSession::onValues(const MiValue &variables)
{
    const MiValue *list = variables.find("variables");
    if (!list)
        return;
    std::string function = state_.selectedFrame < static_cast<int>(state_.frames.size())
                               ? state_.frames[state_.selectedFrame].function
                               : std::string();
    // An inner i can hide an outer i in the same function. The first value named i takes the first
    // row and marks it filled, so the second goes on to the next row.
    std::vector<bool> filled(state_.variables.size());
    for (const auto &[name, item] : list->fields) {
        bool argument = item.str("arg") == "1";
        for (size_t i = 0; i < state_.variables.size(); ++i) {
            Variable &v = state_.variables[i];
            if (filled[i] || v.name != item.str("name") || v.argument != argument)
                continue;
            // The key joins function and name, such as main and x, so an x in another function has
            // a history of its own.
            v = readValue(v, item.str("value"), function + '\n' + v.name);
            filled[i] = true;
            break;
        }
    }
}

Variable DebugSession::readValue(Variable variable, const std::string &gdbText, const std::string &key)
{
    variable.value = withArrayCount(readableValue(gdbText, programText_), variable.type);
    // Looks at gdb's raw text, not at the readable form made from it.
    variable.error = hasReadError(gdbText);
    markChanged(variable, key);
    return variable;
}

// Compares with the previous stop, not the previous read, so choosing a frame again at the same
// stop keeps its marks. A value of 5 then 6 is changed; a name seen for the first time is not.
void DebugSession::markChanged(Variable &variable, const std::string &key)
{
    auto last = lastStopValues_.find(key);
    variable.changed = last != lastStopValues_.end() && last->second != variable.value;
    thisStopValues_[key] = variable.value;
}

void DebugSession::refreshWatches()
{
    for (size_t i = 0; i < state_.watches.size(); ++i) {
        std::string expression = state_.watches[i].name;
        send(mi::evaluate(thread_, state_.selectedFrame, expression), [this, i, expression](const MiRecord &record) {
            // The watch may have been removed while gdb was answering, which moves the later ones
            // down. Checking both index and expression keeps a value off the wrong row.
            if (i >= state_.watches.size() || state_.watches[i].name != expression)
                return;
            Variable &watch = state_.watches[i];
            // An error is not stored as a value, so when the expression can be read again it is
            // compared with its last good value.
            if (isError(record)) {
                watch.value = explainGdbError(record.results.str("msg"));
                watch.error = true;
                watch.changed = false;
                return;
            }
            watch = readValue(watch, record.results.str("value"), "watch\n" + expression);
        });
    }
}

} // namespace lanque
