/*
 * Builds the menu bar and the accelerator table from the same command rows. Both carry the id from
 * menuId, so a menu click and a key press arrive as the same WM_COMMAND, which commandOf turns
 * back into the command.
 */
#include "CommandMenus.h"

#include "KeyChord.h"
#include "WindowsText.h"

#include <map>
#include <string>
#include <vector>

namespace lanque {

namespace {

// The virtual key of a chord's key; 0 for one Windows has no key for.
WORD virtualKey(const KeyChord &chord)
{
    // Settled before the single characters, since below only key[0] is looked at. Function key 5
    // gives VK_F1 + 4, which is VK_F5.
    if (int number = chord.functionKey())
        return static_cast<WORD>(VK_F1 + number - 1);
    static const std::map<char, WORD> punctuation = {
        {'=', VK_OEM_PLUS}, {'-', VK_OEM_MINUS}, {',', VK_OEM_COMMA}, {'.', VK_OEM_PERIOD},
        {';', VK_OEM_1}, {'/', VK_OEM_2}, {'[', VK_OEM_4}, {']', VK_OEM_6}};
    char key = chord.key[0];
    // For upper-case letters and digits the virtual key code equals the ASCII code, so no table is
    // needed.
    if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9'))
        return static_cast<WORD>(key);
    auto found = punctuation.find(key);
    return found == punctuation.end() ? 0 : found->second;
}

std::wstring itemText(const EditorCommand &command)
{
    std::string text(command.text);
    // The tab puts the key's name in the menu's right-hand column. It is only shown; the key
    // itself works through the accelerator table.
    if (!command.key.empty())
        text += "\t" + std::string(command.key);
    return windows::wideFromUtf8(text);
}

} // namespace

std::optional<CommandId> CommandMenus::commandOf(int menuId)
{
    // Searched instead of subtracting kFirstId, so an id that belongs to no command gives nothing
    // and not an invalid CommandId.
    for (const EditorCommand &command : editorCommands()) {
        if (CommandMenus::menuId(command.id) == menuId)
            return command.id;
    }
    return std::nullopt;
}

HMENU CommandMenus::buildMenuBar()
{
    HMENU bar = CreateMenu();
    for (std::string_view title : commandMenus()) {
        HMENU menu = CreatePopupMenu();
        for (const EditorCommand &command : editorCommands()) {
            if (command.menu == title)
                AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(menuId(command.id)), itemText(command).c_str());
        }
        // The bar owns the popup from here on, and destroying the bar destroys it too.
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), windows::wideFromUtf8(std::string(title)).c_str());
    }
    return bar;
}

HACCEL CommandMenus::buildAccelerators()
{
    std::vector<ACCEL> accelerators;
    for (const EditorCommand &command : editorCommands()) {
        KeyChord chord = KeyChord::read(command.key);
        WORD key = chord.valid() ? virtualKey(chord) : 0;
        // A command without a usable key gets no accelerator but keeps its menu item.
        if (key == 0)
            continue;
        // FVIRTKEY makes Windows compare virtual keys; without it the key would be taken as a
        // character code.
        BYTE flags = FVIRTKEY | (chord.ctrl ? FCONTROL : 0) | (chord.shift ? FSHIFT : 0) | (chord.alt ? FALT : 0);
        accelerators.push_back({flags, key, static_cast<WORD>(menuId(command.id))});
    }
    return CreateAcceleratorTableW(accelerators.data(), static_cast<int>(accelerators.size()));
}

} // namespace lanque
