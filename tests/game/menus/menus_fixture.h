// Helpers shared by the title, map and panel tests: screens of both kinds, what the audio
// engine was asked and in which order, and the image a sprite or menu item shows.
#pragma once

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/render/menu.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "tests/game/game_fixture.h"

namespace game_test {

// A window and what launch makes of it.
struct Screen {
    const char* label;
    float width, height;
    int iphonPos;  // 167 on wide screens, 0 otherwise
};
inline const Screen kClassicScreen{"Classic4x3", 1024, 768, 0};
inline const Screen kWideScreen{"Wide16x9", 1920, 1080, 167};
inline const Screen kBothScreens[] = {kClassicScreen, kWideScreen};

inline std::string screenName(const ::testing::TestParamInfo<Screen>& info) { return info.param.label; }
inline void PrintTo(const Screen& s, std::ostream* out) { *out << s.label << " " << s.width << "x" << s.height; }

// How many times an effect file started playing since the record was cleared (for tables of
// cases outside a fixture; inside one the fixture's own does the same).
inline int timesPlayed(const std::string& file) {
    const auto& played = engine::AudioEngine::instance().played();
    return static_cast<int>(std::count(played.begin(), played.end(), file));
}

// Index of the first recorded audio call from `from` on that matches, or -1.
template <typename Match>
int firstCall(Match match, std::size_t from = 0) {
    const auto& calls = engine::AudioEngine::instance().calls();
    for (std::size_t i = from; i < calls.size(); ++i)
        if (match(calls[i])) return static_cast<int>(i);
    return -1;
}

inline int firstEffectCall(const std::string& file) {
    return firstCall([&](const engine::AudioCall& c) { return c.what == "playEffect" && c.file == file; });
}

// The file an image node was loaded from ends with `file`.
inline bool showsImage(const engine::Sprite* sprite, const std::string& file) {
    if (!sprite || !sprite->texture()) return false;
    const std::string& loaded = sprite->texture()->fileName();
    return loaded.size() >= file.size() && loaded.compare(loaded.size() - file.size(), file.size(), file) == 0;
}

inline bool showsImage(const engine::MenuItemImage* item, const std::string& file) {
    return item && showsImage(item->normalImage(), file) && showsImage(item->selectedImage(), file);
}

// Captured log lines that contain `text`.
inline std::vector<std::string> logLinesWith(const std::string& text) {
    std::vector<std::string> lines;
    for (const auto& line : engine::Log::captured())
        if (line.text.find(text) != std::string::npos) lines.push_back(line.text);
    return lines;
}

class MenusTest : public GameTest {
protected:
    void launchOn(const std::string& scene, const Screen& screen) { launch(scene, screen.width, screen.height); }
};

}  // namespace game_test
