/*
 * Tracks text changes by a generation number and decides from it when a check starts or stops.
 * Caret moves, saves and ticks meet in startNow(), which starts one only if this generation is
 * unchecked and none is running.
 */
#include "CheckSchedule.h"

namespace lanque {

CheckStep CheckSchedule::edited(std::int64_t now, int line)
{
    ++generation_;
    due_ = now + kQuietMs;
    editedLine_ = line;
    CheckStep step;
    step.stop = running_.has_value();
    running_.reset();
    return step;
}

CheckStep CheckSchedule::caretMoved(int line)
{
    if (!editedLine_ || *editedLine_ == line)
        return {};
    return startNow();
}

CheckStep CheckSchedule::stored()
{
    return startNow();
}

CheckStep CheckSchedule::tick(std::int64_t now)
{
    if (!due_ || now < *due_)
        return {};
    return startNow();
}

CheckStep CheckSchedule::compiled()
{
    CheckStep step;
    step.stop = running_.has_value();
    running_.reset();
    checked_ = generation_;
    due_.reset();
    editedLine_.reset();
    return step;
}

bool CheckSchedule::finished(std::uint64_t generation)
{
    // With no check under way running_ is empty and equals no number, so a late result is turned
    // down.
    if (running_ != generation)
        return false;
    running_.reset();
    return true;
}

CheckStep CheckSchedule::startNow()
{
    due_.reset();
    editedLine_.reset();
    if (!pending() || running_)
        return {};
    checked_ = generation_;
    running_ = generation_;
    return {false, true};
}

} // namespace lanque
