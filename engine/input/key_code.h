// Keys the engine reports. Hosts map Escape and the system back key to `Back`.
#pragma once

namespace engine {

enum class KeyCode {
    None,
    Back,
    Menu,
    Enter,
    Space,
    Left,
    Right,
    Up,
    Down,
};

// "back", "menu", ...; "none" for None.
const char* keyCodeName(KeyCode key);
// The key named by `name` (case-insensitive, "escape" is Back); None when unknown.
KeyCode keyCodeFromName(const char* name);

}  // namespace engine
