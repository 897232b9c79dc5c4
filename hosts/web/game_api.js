// window.game: game-cli's script language and state dump in the page, for tests and diagnostics.
// The page loads this file after its own script (web.js, whose `window.webHost` it uses); the
// module's side is the test interface of web_exports.cpp (GameApi, hosts/web/game_api.h).
//
//   game.ready          a Promise: resolves when the game has launched and drawn its first frame
//                       (with `hold` in the address: when it has launched and waits for a script);
//                       rejects when the game cannot start or the address's options are wrong.
//   game.state()        the object game-cli's `dump` writes.
//   game.run(text[, name])
//                       plays game-cli script commands on the virtual clock of 1/60 s a frame,
//                       as fast as the page can, the page's own frame loop held meanwhile;
//                       resolves to {status, output}: game-cli's exit status (0, or 1 at a failed
//                       command) and the lines it prints. `name` stands for the script's file in
//                       the failure line.
//   game.release()      after `hold`: lets the page's own frame loop run again.
//   game.locate(name)   where a finger touches the node `name` (a script's `@NAME`), in the
//                       page's CSS pixels: {x, y}, or null when the shown scene has no such node.
//
// The address's query holds game-cli's launch options: `seed=N` (--seed N), `hold`,
// `scene=NAME` (--scene NAME), `global=NAME+VALUE` (--global NAME VALUE), `draw=always`.
(function () {
  "use strict";

  const host = window.webHost;
  const held = new URLSearchParams(window.location.search).has("hold");
  let launched = false;

  function module() {
    if (!launched) throw new Error("the game has not launched");
    return host.module;
  }
  const call = (name, types, args) => module().ccall(name, "string", types, args);

  async function whenReady() {
    if (!host) throw new Error("the page has no web host");
    await host.launched;
    launched = true;
    const optionsError = call("web_game_options_error", [], []);
    if (optionsError) throw new Error("the address's options: " + optionsError);
    if (!held) await host.firstFrame;
  }
  const ready = whenReady();
  // A page that fails says so itself; a rejection nobody waits for is not another error.
  ready.catch(() => {});

  window.game = {
    ready,
    state() {
      return JSON.parse(call("web_game_state", [], []));
    },
    run(text, name) {
      if (typeof text !== "string") return Promise.reject(new TypeError("game.run wants the script as a string"));
      const fileName = name === undefined ? "script" : String(name);
      return ready.then(() => JSON.parse(call("web_game_run", ["string", "string"], [text, fileName])));
    },
    release() {
      module()._web_game_release();
    },
    locate(name) {
      const point = JSON.parse(call("web_game_window_point", ["string"], [String(name)]));
      if (!point) return null;
      const canvas = host.module.canvas;
      const box = canvas.getBoundingClientRect();
      return {
        x: box.left + (point[0] * box.width) / canvas.width,
        y: box.top + (point[1] * box.height) / canvas.height,
      };
    },
  };
})();
