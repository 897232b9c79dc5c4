// The game's life inside the Android activity, driven from the activity's GL thread.
//
// The activity's GLSurfaceView calls, in the device's order:
//   surfaceCreated                once per new GL context;
//   surfaceChanged(w, h, dir)     after every surface (re)creation and every resize: the first one
//                                 makes the view and the GameApplication and launches the game;
//                                 later ones only resize the view, and the same game goes on;
//   drawFrame                     once per frame: one step of the frame loop, drawn into the surface;
//   touch / keyReleased           queued onto the GL thread by the activity, in view pixels;
//   enterBackground / Foreground  on pause and resume;
//   audioFocusChanged(has)        when the activity gains or loses the audio focus (a call,
//                                 another app's sound), and after each request on resume.
// Every call before the first surface change, or after a failed launch, does nothing, but for
// the audio focus, which is kept and applies from the launch on.
//
// The sound's stream is paused while the app is in the background or without the audio focus,
// and restarted once it is in the foreground with the focus: what the game plays is left as it
// is and goes on from where it was.
//
// The frame step is the time since the last drawn frame, at most a tenth of a second, so that a
// long pause does not jump the game forward.
#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/input/touch.h"

namespace engine {
class PackReader;
class Renderer;
}

namespace game {
class GameApplication;
}

namespace android_host {

// Android's KeyEvent.KEYCODE_BACK.
constexpr int kAndroidKeyBack = 4;

class AndroidHost {
public:
    static AndroidHost& instance();

    // Where the asset pack is read from, set before the first surface change: a folder (the
    // desktop stand-in of the activity), or any pack reader (on a device, the APK's assets
    // through the activity's AssetManager).
    void setAssetFolder(const std::string& folder);
    void setPackReader(std::shared_ptr<engine::PackReader> reader);

    void surfaceCreated();
    void surfaceChanged(int width, int height, const std::string& writableDirectory);
    void drawFrame();
    void touch(engine::TouchPhase phase, int pointerId, float viewX, float viewY);
    void keyReleased(int androidKeyCode);
    void enterBackground();
    void enterForeground();
    void audioFocusChanged(bool hasFocus);

    // A one-line account of the running game ("launches=1 scene=MainScreen music=playing
    // sound=running ...", sound being the stream's state: running or paused),
    // then the running scene's whole-number members such as "Selected_Tool=0"), for diagnostics
    // and the host's tests.
    std::string describeState() const;

private:
    AndroidHost();
    ~AndroidHost();
    bool launched() const { return application_ != nullptr && launchSucceeded_; }
    void draw();
    // Pauses or restarts the sound's stream for the background and the audio focus.
    void applySoundStream();

    std::unique_ptr<game::GameApplication> application_;
    std::unique_ptr<engine::Renderer> renderer_;
    bool launchSucceeded_ = false;
    bool background_ = false;
    bool audioFocusLost_ = false;
    int launches_ = 0;
    int framesDrawn_ = 0;
    int contextsCreated_ = 0;
    engine::Size surfaceSize_;
    std::chrono::steady_clock::time_point lastFrame_{};
    bool hasLastFrame_ = false;
};

}  // namespace android_host
