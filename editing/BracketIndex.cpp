#include "BracketIndex.h"

#include "SciMessages.h"

#include <algorithm>
#include <cstdlib>

namespace lanque {

namespace {

constexpr int kBlockLines = 128;

// Per byte: 0 for no bracket, k + 1 for an opening bracket of kind k and
// -(k + 1) for a closing one; kinds 0, 1, 2 are ( [ {.
constexpr std::array<signed char, 256> kBrackets = [] {
    std::array<signed char, 256> table{};
    table['('] = 1, table[')'] = -1;
    table['['] = 2, table[']'] = -2;
    table['{'] = 3, table['}'] = -3;
    return table;
}();

int bracketAt(std::string_view text, size_t i)
{
    return kBrackets[static_cast<unsigned char>(text[i])];
}

int blockOf(int line)
{
    return line / kBlockLines;
}

int blockCountFor(int lines)
{
    return (lines + kBlockLines - 1) / kBlockLines;
}

// The figures of a run of text followed by another.
void append(BracketIndex::Depths &run, const BracketIndex::Depths &next)
{
    for (size_t k = 0; k < run.size(); ++k) {
        run[k].low = std::min(run[k].low, run[k].sum + next[k].low);
        run[k].sum += next[k].sum;
    }
}

} // namespace

// An edit whose line count does not match what is kept (a notification
// missed) starts the index afresh, and so does one that adds more lines
// than there were: reading them when needed costs no more.
void BracketIndex::notifyModified(int position, int modificationType, int linesAdded, int length)
{
    if (!(modificationType & (sci::ModInsertText | sci::ModDeleteText)) || lineDepths_.empty())
        return;
    int lineCount = static_cast<int>(editor_.send(sci::GetLineCount));
    if (static_cast<int>(lineDepths_.size()) + linesAdded != lineCount || linesAdded > lineCount / 2) {
        reset();
        return;
    }
    int line = lines_.lineOf(position);
    if (linesAdded > 0)
        insertLines(line, linesAdded);
    else if (linesAdded < 0)
        removeLines(line, -linesAdded);
    markLine(line);
    // An insertion joining a CR before it to an LF also changes the next line.
    if (modificationType & sci::ModInsertText)
        markLine(lines_.lineOf(position + length));
}

// Nothing is kept until a search needs it, so a large paste or a file
// opened costs the index nothing until then.
void BracketIndex::reset()
{
    lineDepths_.clear();
    lineStale_.clear();
    blockDepths_.clear();
    blockStale_.clear();
}

void BracketIndex::build()
{
    int lineCount = static_cast<int>(editor_.send(sci::GetLineCount));
    lineDepths_.assign(lineCount, Depths{});
    lineStale_.assign(lineCount, 1);
    blockDepths_.assign(blockCountFor(lineCount), Depths{});
    blockStale_.assign(blockDepths_.size(), 1);
}

// Lines inserted after `line` shift every block from its own on.
void BracketIndex::insertLines(int line, int count)
{
    lineDepths_.insert(lineDepths_.begin() + line + 1, count, Depths{});
    lineStale_.insert(lineStale_.begin() + line + 1, count, 1);
    blockDepths_.resize(blockCountFor(static_cast<int>(lineDepths_.size())));
    blockStale_.resize(blockDepths_.size());
    std::fill(blockStale_.begin() + blockOf(line), blockStale_.end(), 1);
}

void BracketIndex::removeLines(int line, int count)
{
    lineDepths_.erase(lineDepths_.begin() + line + 1, lineDepths_.begin() + line + 1 + count);
    lineStale_.erase(lineStale_.begin() + line + 1, lineStale_.begin() + line + 1 + count);
    blockDepths_.resize(blockCountFor(static_cast<int>(lineDepths_.size())));
    blockStale_.resize(blockDepths_.size());
    std::fill(blockStale_.begin() + blockOf(line), blockStale_.end(), 1);
}

void BracketIndex::markLine(int line)
{
    if (line < 0 || line >= static_cast<int>(lineStale_.size()))
        return;
    lineStale_[line] = 1;
    blockStale_[blockOf(line)] = 1;
}

void BracketIndex::syncLineCount()
{
    if (static_cast<int>(lineDepths_.size()) != editor_.send(sci::GetLineCount))
        build();
}

const BracketIndex::Depths &BracketIndex::lineDepths(int line)
{
    if (lineStale_[line]) {
        lineDepths_[line] = readLine(line);
        lineStale_[line] = 0;
    }
    return lineDepths_[line];
}

const BracketIndex::Depths &BracketIndex::blockDepths(int block)
{
    if (blockStale_[block]) {
        Depths run{};
        int end = std::min(static_cast<int>(lineDepths_.size()), (block + 1) * kBlockLines);
        for (int line = block * kBlockLines; line < end; ++line)
            append(run, lineDepths(line));
        blockDepths_[block] = run;
        blockStale_[block] = 0;
    }
    return blockDepths_[block];
}

BracketIndex::Depths BracketIndex::readLine(int line) const
{
    Depths depths{};
    int start = lines_.lineStart(line);
    std::string_view text = lines_.text(line);
    for (size_t i = 0; i < text.size(); ++i) {
        int bracket = bracketAt(text, i);
        if (bracket == 0 || lines_.inStringOrComment(start + static_cast<int>(i)))
            continue;
        Depth &depth = depths[std::abs(bracket) - 1];
        depth.sum += bracket > 0 ? 1 : -1;
        depth.low = std::min(depth.low, depth.sum);
    }
    return depths;
}

// Walks a line in the walk's direction, from just beyond `from` (-1: from
// its first byte in that direction); the position where the depth comes to
// 0, else -1 with the depth left in the walk.
int BracketIndex::scanLine(int line, int from, Walk &walk) const
{
    int start = lines_.lineStart(line);
    std::string_view text = lines_.text(line);
    int size = static_cast<int>(text.size());
    int step = walk.forward ? 1 : -1;
    int i = from >= 0 ? from - start + step : (walk.forward ? 0 : size - 1);
    for (; i >= 0 && i < size; i += step) {
        int bracket = bracketAt(text, i);
        if (bracket == 0 || std::abs(bracket) - 1 != walk.kind || lines_.inStringOrComment(start + i))
            continue;
        walk.depth += (bracket > 0) == walk.forward ? 1 : -1;
        if (walk.depth == 0)
            return start + i;
    }
    return -1;
}

// Whether the depth comes to 0 within a run of lines; if not, the walk
// steps over them.
bool BracketIndex::reachedIn(const Depths &depths, Walk &walk) const
{
    const Depth &d = depths[walk.kind];
    if (walk.forward ? walk.depth + d.low <= 0 : d.sum - d.low >= walk.depth)
        return true;
    walk.depth += walk.forward ? d.sum : -d.sum;
    return false;
}

int BracketIndex::lineReachedInBlock(int block, Walk &walk)
{
    int first = block * kBlockLines;
    int last = std::min(static_cast<int>(lineDepths_.size()), first + kBlockLines) - 1;
    int step = walk.forward ? 1 : -1;
    for (int line = walk.forward ? first : last; line >= first && line <= last; line += step) {
        if (reachedIn(lineDepths(line), walk))
            return line;
    }
    return -1;
}

// The first line after `line` where the walk comes to 0: the lines up to
// the next block one by one, then whole blocks.
int BracketIndex::lineReachedAfter(int line, Walk &walk)
{
    int count = static_cast<int>(lineDepths_.size());
    int next = line + 1;
    for (; next < count && next % kBlockLines != 0; ++next) {
        if (reachedIn(lineDepths(next), walk))
            return next;
    }
    for (int block = blockOf(next); next < count && block < static_cast<int>(blockDepths_.size()); ++block) {
        if (reachedIn(blockDepths(block), walk))
            return lineReachedInBlock(block, walk);
    }
    return -1;
}

int BracketIndex::lineReachedBefore(int line, Walk &walk)
{
    int previous = line - 1;
    for (; previous >= 0 && (previous + 1) % kBlockLines != 0; --previous) {
        if (reachedIn(lineDepths(previous), walk))
            return previous;
    }
    for (int block = previous < 0 ? -1 : blockOf(previous); block >= 0; --block) {
        if (reachedIn(blockDepths(block), walk))
            return lineReachedInBlock(block, walk);
    }
    return -1;
}

int BracketIndex::findPartner(int position)
{
    syncLineCount();
    int bracket = kBrackets[static_cast<unsigned char>(editor_.send(sci::GetCharAt, position))];
    if (bracket == 0)
        return -1;
    Walk walk{std::abs(bracket) - 1, bracket > 0, 1};
    int line = lines_.lineOf(position);
    if (int found = scanLine(line, position, walk); found >= 0)
        return found;
    int target = walk.forward ? lineReachedAfter(line, walk) : lineReachedBefore(line, walk);
    return target < 0 ? -1 : scanLine(target, -1, walk);
}

} // namespace lanque
