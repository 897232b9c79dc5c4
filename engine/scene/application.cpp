/*
 * Remembers the application made last and turns the background and foreground hooks into stopping
 * and starting the director's frame loop.
 */
#include "engine/scene/application.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace engine {
namespace {
Application* current = nullptr;
}

Application::Application() {
    if (current) logWarning("Application: a second application replaces the first");
    current = this;
}

Application::~Application() {
    // An application already replaced must not clear its successor's entry.
    if (current == this) current = nullptr;
}

Application* Application::instance() { return current; }

void Application::enterBackground() { Director::instance().stopAnimation(); }
void Application::enterForeground() { Director::instance().startAnimation(); }

}  // namespace engine
