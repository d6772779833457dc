#pragma once

#include <string>
#include <string_view>

namespace lanque {

// The styles of neighbouring lines gathered into one run, so the editor is
// told once for many lines rather than once per line: each telling costs the
// editor a change notice and a repaint check, far more than the bytes. The
// bytes between two lines of a run are line ends (of the lines and of empty
// lines between them); they take StyleUnstyled, the style the editor gives
// every inserted byte and the colouring never changes.
class StyleRun {
public:
    // A run is handed over once it holds this many bytes.
    static constexpr size_t kFullBytes = 1 << 16;

    bool empty() const { return styles_.empty(); }
    int start() const { return start_; }
    // The position just past the run's last styled byte.
    int end() const { return start_ + static_cast<int>(styles_.size()); }
    const std::string &styles() const { return styles_; }
    bool full() const { return styles_.size() >= kFullBytes; }

    // Adds a line's styles at `start`. Assumes `start` is at or past end()
    // and that the bytes between are line ends: the lines come in order.
    void add(int start, std::string_view lineStyles);
    void clear() { styles_.clear(); }

private:
    int start_ = 0;
    std::string styles_;
};

} // namespace lanque
