// The application object the engine drives: the launch sequence, and the answers to the system
// moving the app to the background and back. Exactly one exists per process.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/application.h"
#include "game/kit/navigation.h"

namespace game {

// What the launch decides from the screen size.
struct ScreenClass {
    bool wide = false;        // isIphone5
    int32_t edgeOffset = 0;   // iphonPos
    engine::Size design;      // the design resolution
};

// The wide-screen rule and the design resolution for a window of W x H pixels: the shorter
// side over the longer one, computed in single precision, compared with 0.7 in double; wide
// when not greater. Design width 768 when W < H else 1024; height 768 when W > H else 1024.
ScreenClass classifyScreen(float width, float height);

// While it lives, the application is the kit's AppLinks: the scenes by class name and the host
// calls.
class GameApplication : public engine::Application, public AppLinks {
public:
    GameApplication();
    ~GameApplication() override;

    // 8/8/8/8 colour bits, 24 depth, 8 stencil.
    engine::ContextAttributes contextAttributes() override;
    // The launch sequence; always true.
    bool launch() override;
    // Stop the frame loop, pause the music, pause all effects.
    void enterBackground() override;
    // Start the frame loop, resume the music, resume all effects.
    void enterForeground() override;

    // The calls to the host (see host_bridge.h). Each writes a log line naming the operation
    // when the host took it; a host without the method changes nothing.
    void ExitPopUp();
    void ShowShareDailog();
    void MoreApps();

    // AppLinks: createSceneNamed of game/app/scenes.h, and the three host calls above.
    engine::Scene* createSceneNamed(const std::string& className) override;
    void shareImage() override { ShowShareDailog(); }
    void moreApps() override { MoreApps(); }
    void exitPopUp() override { ExitPopUp(); }
    // picturesOfScene, skeletonsOfScene and sceneAfter of game/app/scenes.h.
    std::vector<std::string> picturesOfScene(const std::string& className) override;
    std::vector<SkeletonFiles> skeletonsOfScene(const std::string& className) override;
    std::string sceneAfter(const std::string& className) override;

    // For development and tests: the scene class the launch runs instead of the splash screen
    // (empty for the splash).
    static void setStartScene(const std::string& className);

    // What a host may call once the file folders are set (the writable path and the pack) and
    // before it makes the window and its GL context, which take long and need no pixels: the
    // launch's search paths are set as the launch sets them, and the first scene's pictures (the
    // splash's, or the start scene's) start being read and decoded ahead, so that the launch
    // finds them decoded. Without it the launch decodes them itself; the pixels are the same.
    // Returns how many pictures were queued.
    static size_t decodeFirstSceneAhead();

    // The one instance while it lives, or nullptr.
    static GameApplication* instance();

    static constexpr const char* kViewName = "SampleProject";
    static constexpr const char* kBackgroundMusic = "OtherView.mp3";
};

}  // namespace game
