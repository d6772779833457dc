/*
 * Holds fixed tables and the lookups over them: the sentence for a kind of difference, the ASCII
 * form of a full-width character and the name of an invisible one. A lookup that finds nothing
 * returns an empty view or 0, which for a character tells the caller that it is not of that sort.
 */
#include "DifferenceKinds.h"

#include <utility>

namespace lanque {

namespace {

struct KindText {
    DifferenceKind kind;
    std::string_view text;
};

// A kind without an entry here would get an empty sentence. A placeholder may occur twice, as
// {places} does for decimals, where 2 gives %.2f.
constexpr KindText kTemplates[] = {
    {DifferenceKind::None, ""},
    {DifferenceKind::NoOutput, "没有输出"},
    {DifferenceKind::MissingLines, "少了第 {line} 行起的内容：期望第 {line} 行是「{expected}」"},
    {DifferenceKind::ExtraLine, "多输出了第 {line} 行「{actual}」"},
    {DifferenceKind::ExtraPromptLine,
     "多输出了第 {line} 行「{actual}」：这像是提示语，评测只要答案，请删去输出提示的语句"},
    {DifferenceKind::PromptBeforeAnswer,
     "第 {line} 行答案前多了「{actual}」：这像是提示语，评测只要答案，请删去输出提示的语句"},
    {DifferenceKind::Invisible,
     "第 {line} 行第 {column} 个字符不同：期望「{expected}」，实际是「{actual}」，这是看不见的字符"},
    {DifferenceKind::FullWidth,
     "第 {line} 行第 {column} 个字符不同：期望「{expected}」，实际是「{actual}」，全角和半角（英文）符号不同"},
    {DifferenceKind::LetterCase,
     "第 {line} 行第 {column} 个字符不同：期望「{expected}」，实际是「{actual}」，字母大小写不同"},
    {DifferenceKind::MissingSpace, "第 {line} 行第 {column} 个字符处少了一个空格"},
    {DifferenceKind::ExtraSpace, "第 {line} 行第 {column} 个字符处多了一个空格"},
    {DifferenceKind::DecimalPlaces,
     "第 {line} 行第 {column} 个字符不同：期望「{expected}」，实际是「{actual}」，小数位数不同，"
     "可用 printf(\"%.{places}f\") 保留 {places} 位小数"},
    {DifferenceKind::OtherCharacter, "第 {line} 行第 {column} 个字符不同：期望「{expected}」，实际是「{actual}」"},
};

// Beside the full-width forms U+FF01-U+FF5E, which map by offset.
constexpr std::pair<char32_t, char32_t> kFullWidthPairs[] = {
    {U'“', U'"'}, {U'”', U'"'}, {U'‘', U'\''}, {U'’', U'\''}, {U'。', U'.'}, {U'、', U','},
    {U'【', U'['}, {U'】', U']'}, {U'《', U'<'}, {U'》', U'>'}, {U'　', U' '},
};

// The ordinary space is left out, so that a missing or extra one reaches its own kind.
constexpr std::pair<char32_t, std::string_view> kInvisibleNames[] = {
    {U'\t', "制表符 Tab"},
    {U'\r', "回车符 \\r"},
    {U'\u00A0', "不换行空格"},
    {U'\uFEFF', "BOM 字节顺序标记"},
    {U'\u200B', "零宽空格"},
    {U'\v', "垂直制表符"},
    {U'\f', "换页符"},
    {U'\0', "空字符 \\0"},
};

} // namespace

std::string_view differenceTemplate(DifferenceKind kind)
{
    for (const KindText &entry : kTemplates) {
        if (entry.kind == kind)
            return entry.text;
    }
    return {};
}

char32_t asciiForFullWidth(char32_t code)
{
    // This block runs parallel to ASCII 0x21-0x7E: ， is U+FF0C, 0x0B past U+FF01, and 0x21 + 0x0B
    // is 0x2C, the comma.
    if (code >= U'！' && code <= U'～')
        return code - U'！' + U'!';
    for (auto [wide, ascii] : kFullWidthPairs) {
        if (wide == code)
            return ascii;
    }
    // No entry maps to 0, so 0 can only mean no match.
    return 0;
}

std::string_view invisibleName(char32_t code)
{
    for (auto [invisible, name] : kInvisibleNames) {
        if (invisible == code)
            return name;
    }
    return {};
}

} // namespace lanque
