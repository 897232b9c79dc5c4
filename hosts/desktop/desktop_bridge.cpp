#include "hosts/desktop/desktop_bridge.h"

#include <SDL.h>

#include <string>

#include "engine/base/log.h"
#include "engine/platform/file_utils.h"
#include "game/app/host_bridge.h"

namespace desktop {
namespace {

class DesktopBridge : public game::HostBridge {
public:
    bool showExitDialog() override {
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Stay"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Leave"},
        };
        SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, SDL_GL_GetCurrentWindow(), "Leave the game?",
                               "Do you want to leave the game?", 2, buttons, nullptr};
        int chosen = 0;
        if (SDL_ShowMessageBox(&box, &chosen) != 0) {
            engine::logWarning("desktop: exit dialog could not be shown: %s", SDL_GetError());
            return true;
        }
        if (chosen == 1) {
            SDL_Event quit{};
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        }
        return true;
    }

    bool showShareDialog() override {
        std::string path = engine::FileUtils::instance().writablePath() + "Image_Save.png";
        engine::logInfo("desktop: picture to share saved at %s", path.c_str());
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, "Picture saved", path.c_str(), SDL_GL_GetCurrentWindow());
        return true;
    }

    bool moreApps() override { return false; }
};

}  // namespace

void installHostBridge() {
    static DesktopBridge bridge;
    game::setHostBridge(&bridge);
}

}  // namespace desktop
