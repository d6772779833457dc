#pragma once

#include "EditorCommands.h"

#include <optional>
#include <windows.h>

namespace lanque {

// The Win32 form of the shared command table: the menu bar, each item
// showing its key after a tab, and the accelerator table of the same rows,
// so the keys reach the window before the edit box sees them.
struct CommandMenus {
    // A command's WM_COMMAND id.
    static int menuId(CommandId id) { return kFirstId + static_cast<int>(id); }
    // The command of a WM_COMMAND id; nothing for another id.
    static std::optional<CommandId> commandOf(int menuId);

    // The menu bar, for SetMenu.
    static HMENU buildMenuBar();
    // The accelerators of every command with a key; the caller destroys it.
    static HACCEL buildAccelerators();

private:
    static constexpr int kFirstId = 100;
};

} // namespace lanque
