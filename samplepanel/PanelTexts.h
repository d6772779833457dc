#pragma once

#include <array>
#include <string_view>

namespace lanque {

// What the 样例 panel of every window shows, UTF-8.
enum class PanelAction { Add, Paste, Edit, Remove, OpenOffer, DropOffer };

struct PanelButton {
    PanelAction action;
    std::string_view text;
};

inline constexpr std::array<PanelButton, 4> kPanelButtons = {{
    {PanelAction::Add, "添加"},
    {PanelAction::Paste, "从剪贴板粘贴"},
    {PanelAction::Edit, "编辑"},
    {PanelAction::Remove, "删除"},
}};

// Below the offer of a problem from the browser, shown while one waits.
inline constexpr std::array<PanelButton, 2> kOfferButtons = {{
    {PanelAction::OpenOffer, "打开题目"},
    {PanelAction::DropOffer, "忽略"},
}};

// The case list's columns, then the side-by-side view's.
inline constexpr std::array<std::string_view, 4> kCaseColumns = {"样例", "结果", "时间", "内存"};
inline constexpr std::array<std::string_view, 3> kCompareColumns = {"行", "期望输出", "实际输出"};

inline constexpr std::string_view kPanelTitle = "样例";
// The edit dialog's title and its two boxes.
inline constexpr std::string_view kEditTitle = "编辑样例";
inline constexpr std::string_view kInputLabel = "输入";
inline constexpr std::string_view kExpectedLabel = "期望输出";

} // namespace lanque
