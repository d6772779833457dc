#pragma once

#include <cstdint>

namespace lanque {

// The identity of one Scintilla editor: its direct message function and the
// pointer that function takes. Every editor operation of the colouring core
// goes through send(), on the thread that owns the editor.
struct EditorLink {
    using DirectFunction = intptr_t (*)(intptr_t, unsigned, uintptr_t, intptr_t);

    DirectFunction function = nullptr;
    intptr_t pointer = 0;

    bool valid() const { return function != nullptr; }
    intptr_t send(unsigned message, uintptr_t wParam = 0, intptr_t lParam = 0) const
    {
        return function ? function(pointer, message, wParam, lParam) : 0;
    }
};

} // namespace lanque
