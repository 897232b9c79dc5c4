// The application object the engine drives. Exactly one exists at a time; the host makes it and
// calls its hooks: contextAttributes() before the drawing surface is made, launch() when the
// surface is ready, enterBackground()/enterForeground() when the system pauses and resumes the app.
#pragma once

namespace engine {

// Bits per channel of the drawing surface.
struct ContextAttributes {
    int red = 8;
    int green = 8;
    int blue = 8;
    int alpha = 8;
    int depth = 24;
    int stencil = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one live application, or nullptr.
    static Application* instance();

    virtual ContextAttributes contextAttributes() { return {}; }
    // Sets up the view and the first scene; false aborts the start.
    virtual bool launch() = 0;
    // Default: stop the frame loop.
    virtual void enterBackground();
    // Default: start the frame loop.
    virtual void enterForeground();
};

}  // namespace engine
