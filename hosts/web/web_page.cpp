#include "hosts/web/web_page.h"

#include <emscripten/emscripten.h>

// Each call is answered by the page's script, when it has the function; 0 when it has not.
EM_JS(int, web_page_call, (const char* name, const char* argument), {
    var page = Module["webPage"];
    var method = UTF8ToString(name);
    if (!page || typeof page[method] !== "function") return 0;
    return page[method](argument ? UTF8ToString(argument) : undefined) === false ? 0 : 1;
});

namespace web_host {

void notifyFirstFrameDrawn() { web_page_call("firstFrameDrawn", nullptr); }
bool showExitDialog() { return web_page_call("showExitDialog", nullptr) != 0; }
bool sharePicture(const char* path) { return web_page_call("sharePicture", path) != 0; }

}  // namespace web_host
