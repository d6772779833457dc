#pragma once

#include "PanelTexts.h"

#include <functional>
#include <string>
#include <vector>
#include <windows.h>

namespace lanque {

class SamplePanelModel;

// The 样例 panel of the Win32 window, at the right of the edit box: a list
// view of the cases with verdict, time and memory, the panel's buttons, the
// selected case's explanation, and a list view of its expected and actual
// output side by side, the first differing line selected (so it stands
// out) and the differing lines marked ≠, and a problem from the browser
// offered at the top while one waits. It draws a SamplePanelModel and
// forwards the user's choices; it decides nothing.
class SamplePanel {
public:
    SamplePanel() = default;
    SamplePanel(const SamplePanel &) = delete;
    SamplePanel &operator=(const SamplePanel &) = delete;

    bool create(HWND parent, int id);
    HWND handle() const { return window_; }
    bool visible() const { return window_ && IsWindowVisible(window_); }
    int preferredWidth() const;

    std::function<void(PanelAction)> onAction;
    std::function<void(int row)> onSelected;
    // WM_TIMER of the panel's window, for the owner's poll timer.
    std::function<void()> onTimer;

    // Draws the model; shown while it has cases, hidden otherwise.
    void draw(const SamplePanelModel &model);
    // A quiet line at the panel's foot (the listener's notice). UTF-8.
    void showNotice(const std::string &text);
    void setFont(HFONT font);

    HWND caseList() const { return list_; }
    HWND comparison() const { return compare_; }
    // A cell of a list view as shown (UTF-8).
    static std::string cellText(HWND listView, int row, int column);
    std::string explanation() const;
    HWND button(PanelAction action) const;
    HWND offerLine() const { return offerLine_; }

private:
    static LRESULT CALLBACK panelProc(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(HWND window, UINT message, WPARAM w, LPARAM l);
    bool buildChildren();
    void layOut();
    int layOutOffer(int width, UINT scale);
    int noticeHeight(int width) const;
    void drawRows(const SamplePanelModel &model);
    void drawDetail(const SamplePanelModel &model);
    void drawOffer(const std::string &offer);

    HWND window_ = nullptr;
    HWND list_ = nullptr;
    HWND explanation_ = nullptr;
    HWND compare_ = nullptr;
    HWND notice_ = nullptr;
    std::vector<HWND> buttons_;
    HWND offerLine_ = nullptr;
    std::vector<HWND> offerButtons_;
    bool drawing_ = false;
};

} // namespace lanque
