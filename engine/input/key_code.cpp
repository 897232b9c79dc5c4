/*
 * Translates between key codes and lowercase names through one table that both functions scan.
 */
#include "engine/input/key_code.h"

#include <cctype>
#include <string>

namespace engine {
namespace {

struct KeyName {
    KeyCode key;
    const char* name;
};

// A KeyCode without a row here is named "none", and its name reads back as None.
constexpr KeyName kNames[] = {
    {KeyCode::None, "none"},   {KeyCode::Back, "back"},   {KeyCode::Menu, "menu"},
    {KeyCode::Enter, "enter"}, {KeyCode::Space, "space"}, {KeyCode::Left, "left"},
    {KeyCode::Right, "right"}, {KeyCode::Up, "up"},       {KeyCode::Down, "down"},
};

}  // namespace

const char* keyCodeName(KeyCode key) {
    for (const KeyName& entry : kNames)
        if (entry.key == key) return entry.name;
    return "none";
}

KeyCode keyCodeFromName(const char* name) {
    if (!name) return KeyCode::None;
    std::string lower;
    // The cast matters: tolower is undefined for a negative char other than EOF.
    for (const char* p = name; *p; ++p) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    // "escape" and "esc" are accepted only on input; keyCodeName still answers "back".
    if (lower == "escape" || lower == "esc") return KeyCode::Back;
    for (const KeyName& entry : kNames)
        if (lower == entry.name) return entry.key;
    return KeyCode::None;
}

}  // namespace engine
