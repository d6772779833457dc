#pragma once

#include <cstdint>
#include <optional>

namespace lanque {

// What the caller must do now: stop the check under way (its result would
// be for an older text) and/or start one for the current text.
struct CheckStep {
    bool stop = false;
    bool start = false;
    bool operator==(const CheckStep &) const = default;
};

// When to check the text as it is typed, as pure bookkeeping: events in,
// steps out, times (milliseconds of a steady clock) passed in. A text is
// checked about kQuietMs after typing stops, as soon as the caret leaves
// the line last edited, and at once when it is opened or saved; never
// twice, and never while a check of it is under way. Every change makes a
// new generation and stops the check under way, so a result is shown only
// for the text it was made from. A step with start set means the check has
// started: the caller starts it tagged with generation().
class CheckSchedule {
public:
    static constexpr std::int64_t kQuietMs = 1000;

    CheckStep edited(std::int64_t now, int line);
    CheckStep caretMoved(int line);
    // The text was opened or saved.
    CheckStep stored();
    CheckStep tick(std::int64_t now);
    // 编译运行 has taken the current text: its rows are the ones to show,
    // so the check under way stops and this text is not checked again.
    CheckStep compiled();
    // A check has ended: whether its rows are to be shown.
    bool finished(std::uint64_t generation);

    std::uint64_t generation() const { return generation_; }
    bool running() const { return running_.has_value(); }
    // Whether a check is due once typing has paused long enough.
    bool waiting() const { return due_.has_value(); }
    // Whether the text has changed since it was last checked or compiled.
    bool pending() const { return checked_ != generation_; }

private:
    CheckStep startNow();

    std::uint64_t generation_ = 1;
    std::uint64_t checked_ = 0;
    std::optional<std::uint64_t> running_;
    std::optional<std::int64_t> due_;
    std::optional<int> editedLine_;
};

} // namespace lanque
