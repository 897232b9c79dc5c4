// window.game's C++ side in the page: the interface (game_api.h) is made right before the launch,
// over the page's host and with the options of the page's address, and handed to window.game
// (game_api.js) through the functions below. Built into the page's module only.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/log.h"
#include "game/app/game_application.h"
#include "hosts/web/game_api.h"
#include "hosts/web/web_host.h"

namespace {

using web_host::WebHost;

web::GameApi* pageApi = nullptr;
std::string optionsError;  // what was wrong with the address's options, if anything
std::string answer;  // the last text handed to the page's script
std::vector<char> scriptText;

EM_JS(int, web_game_copy_query, (char* buffer, int capacity), {
    return stringToUTF8(String(location.search || ""), buffer, capacity);
});

// window.game's calls into the functions below.
EM_JS(void, web_game_attach, (), {
    if (typeof window === "undefined" || !window.game || typeof window.game._attach !== "function") return;
    window.game._attach({
        optionsError: function() { return UTF8ToString(_web_game_options_error()); },
        state: function() { return UTF8ToString(_web_game_state()); },
        run: function(text, name) {
            var textBytes = lengthBytesUTF8(text) + 1;
            var nameBytes = lengthBytesUTF8(name) + 1;
            var buffer = _web_game_text_buffer(textBytes + nameBytes);
            stringToUTF8(text, buffer, textBytes);
            stringToUTF8(name, buffer + textBytes, nameBytes);
            return UTF8ToString(_web_game_run(buffer, buffer + textBytes));
        },
        release: function() { _web_game_release(); },
        windowPoint: function(name) {
            var bytes = lengthBytesUTF8(name) + 1;
            var buffer = _web_game_text_buffer(bytes);
            stringToUTF8(name, buffer, bytes);
            return UTF8ToString(_web_game_window_point(buffer));
        },
    });
});

void preparePage() {
    WebHost& host = WebHost::instance();
    web::PageHost page;
    page.drawWindow = [] { WebHost::instance().draw(); };
    page.holdFrames = [](bool held) { WebHost::instance().setFramesHeld(held); };
    page.windowSize = [] { return WebHost::instance().canvasSize(); };
    static web::GameApi api(*host.application(), page);
    pageApi = &api;
    char query[4096];
    web_game_copy_query(query, sizeof query);
    if (!api.applyArguments(web::argumentsFromQuery(query), optionsError)) {
        optionsError = "the address's options: " + optionsError;
        engine::logError("web: %s", optionsError.c_str());
    }
    api.beforeLaunch();
    web_game_attach();
}

[[maybe_unused]] const bool pagePrepared = [] {
    WebHost::instance().addBeforeLaunch(preparePage);
    return true;
}();

}  // namespace

extern "C" {

// What was wrong with the address's options; empty when nothing was.
EMSCRIPTEN_KEEPALIVE const char* web_game_options_error() { return optionsError.c_str(); }

EMSCRIPTEN_KEEPALIVE char* web_game_text_buffer(int bytes) {
    scriptText.assign(static_cast<std::size_t>(std::max(bytes, 1)), '\0');
    return scriptText.data();
}

EMSCRIPTEN_KEEPALIVE const char* web_game_state() {
    answer = pageApi && WebHost::instance().launched() ? pageApi->state().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) : "null";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* web_game_run(const char* text, const char* name) {
    web::ScriptOutcome outcome;
    if (pageApi && WebHost::instance().launched()) {
        outcome = pageApi->run(text, name);
    } else {
        outcome.status = 1;
        outcome.output.push_back("game-cli: launch failed");
    }
    answer = nlohmann::json{{"status", outcome.status}, {"output", outcome.output}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}

// "[x, y]": where the node `name` is touched, in canvas pixels; "null" when there is none.
EMSCRIPTEN_KEEPALIVE const char* web_game_window_point(const char* name) {
    const auto point = pageApi ? pageApi->windowPoint(name) : std::nullopt;
    answer = point ? nlohmann::json::array({point->x, point->y}).dump() : "null";
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE void web_game_release() {
    if (pageApi) pageApi->release();
}

}  // extern "C"
