// The page's script: loads the game's module and its asset pack, lays the canvas over the whole
// window, and turns the browser's events into the web host's calls (web_exports.cpp).
//
// What it does, in order:
//   1. without WebGL, or when the pack or the module cannot be loaded, it says so on the page
//      (never a blank canvas);
//   2. fetches the pack (pack.json, its index, and pack.data) with a progress bar, while the
//      module (game.js, game.wasm) loads beside it, and writes the pack's files under /pack/;
//   3. mounts /store/ on IndexedDB and reads it back, then launches the game; every file the game
//      writes there (its store, the shared picture) is written out to IndexedDB again;
//   4. pointer events on the canvas (mouse, pen or finger) become one touch in canvas pixels;
//      Escape and the browser's back button (through a history entry the page pushes) are Back;
//      a hidden page, a closed one and a portrait screen send the game to the background;
//   5. answers the game's calls: the box "Leave the game?" (Leave goes back in history) and the
//      share sheet (the Web Share API with the picture, else a download of "Image_Save.png").
//
// Hooks for the page's test interface (game_api.js, loaded right after this script, before the
// module runs), on `window.webHost`:
//   webHost.module             the emscripten module (window.Module) with its `_web_*` functions
//   webHost.holdLaunch()       call before the module has loaded: the launch then waits for
//   webHost.releaseLaunch()    this call (for example to seed the random source first)
//   webHost.holdFrames()       the frame loop steps and draws nothing until releaseFrames(); the
//   webHost.releaseFrames()    first frame after the release steps no time. With `?hold` in the
//                              address the module's test interface holds it from the launch on
//                              (Module._web_game_release() lets it go).
//   webHost.framesHeld         true while held
// The address's query goes to the module's test interface at the launch (`?seed=N`, `?hold`,
// and game-cli's other launch options), and its functions are Module._web_game_state,
// Module._web_game_run and Module._web_game_release (web_exports.cpp).
//   webHost.launched           a Promise: resolves once the game has launched, rejects with the
//                              page's message when it could not
//   webHost.firstFrame         a Promise: resolves when the game has drawn its first frame
//   webHost.soundsDecoded      a Promise: resolves when the browser has decoded the pack's sounds
//                              (until then a sound's length is read from its MP3 frames)
//   Module.webAudio.state()    what the sound output plays, and whether it is heard
//   webHost.canvasSize()       [width, height] of the canvas in device pixels
// The page's performance timeline gets the marks "game-launched" and "game-first-frame".
(function () {
  "use strict";

  const element = (id) => document.getElementById(id);
  const canvas = element("canvas");
  const screens = { loading: element("loading"), message: element("message"), turn: element("turn"), exit: element("exit") };

  // ---- the host object -------------------------------------------------------------------------
  let resolveLaunched, rejectLaunched, resolveFirstFrame, resolveSoundsDecoded;
  let launchHolds = 0;
  let launchWaiting = null;  // the launch, waiting for releaseLaunch()
  let launched = false;
  let failed = false;
  let framesHeldAtLaunch = false;

  const host = {
    module: null,
    get framesHeld() { return launched ? Module._web_frames_held() !== 0 : framesHeldAtLaunch; },
    launched: new Promise((resolve, reject) => { resolveLaunched = resolve; rejectLaunched = reject; }),
    firstFrame: new Promise((resolve) => { resolveFirstFrame = resolve; }),
    soundsDecoded: new Promise((resolve) => { resolveSoundsDecoded = resolve; }),
    holdLaunch() { launchHolds += 1; },
    releaseLaunch() {
      launchHolds = Math.max(0, launchHolds - 1);
      if (launchHolds === 0 && launchWaiting) { const go = launchWaiting; launchWaiting = null; go(); }
    },
    holdFrames() { if (launched) Module._web_hold_frames(1); else framesHeldAtLaunch = true; },
    releaseFrames() { if (launched) Module._web_hold_frames(0); else framesHeldAtLaunch = false; },
    canvasSize() { return [canvas.width, canvas.height]; },
  };
  host.launched.catch(() => {});  // a failed launch is shown on the page; nobody need listen
  window.webHost = host;

  function show(name, shown) { screens[name].classList.toggle("shown", shown); }

  // A clear message instead of the game. The first failure is the one shown.
  function fail(title, text) {
    if (failed) return;
    failed = true;
    console.error("web: " + title + ": " + text);
    element("message-title").textContent = title;
    element("message-text").textContent = text;
    canvas.style.visibility = "hidden";
    for (const name of ["loading", "turn", "exit"]) show(name, false);
    show("message", true);
    rejectLaunched(new Error(title + ": " + text));
  }

  function hasWebGL() {
    try {
      const probe = document.createElement("canvas");
      return !!(probe.getContext("webgl") || probe.getContext("experimental-webgl"));
    } catch (error) {
      return false;
    }
  }

  if (!hasWebGL()) {
    fail("This browser cannot show the game",
         "The game draws with WebGL, which this browser does not have or has turned off. " +
         "Try another browser, or turn on hardware acceleration in this one's settings.");
    return;
  }

  // ---- the canvas and the window ---------------------------------------------------------------
  // The canvas covers the window at the device's pixel ratio. The game is landscape: a portrait
  // window shows "turn your device", and a launch in portrait sizes the canvas as the landscape
  // window it will become.
  let portrait = false;
  function layout() {
    const ratio = window.devicePixelRatio || 1;
    const width = Math.max(1, Math.round(window.innerWidth * ratio));
    const height = Math.max(1, Math.round(window.innerHeight * ratio));
    portrait = height > width;
    show("turn", portrait && !failed);
    if (!portrait) {
      if (canvas.width !== width || canvas.height !== height) {
        canvas.width = width;
        canvas.height = height;
        if (launched) Module._web_resize(width, height);
      }
    } else if (!launched) {
      canvas.width = height;
      canvas.height = width;
    }
    updateAway();
  }
  window.addEventListener("resize", layout);
  window.addEventListener("orientationchange", layout);
  // A window moved to a screen of another pixel ratio gets no resize event: the size is looked at
  // again every second as well (layout does nothing while it is the same).
  setInterval(layout, 1000);

  // ---- background and foreground ---------------------------------------------------------------
  let away = false;
  let pageClosed = false;
  function updateAway() {
    const nowAway = document.hidden || pageClosed || portrait;
    if (nowAway === away || !launched) { if (!launched) away = nowAway; return; }
    away = nowAway;
    if (away) {
      cancelTouch();
      Module._web_background();
    } else {
      Module._web_foreground();
    }
  }
  document.addEventListener("visibilitychange", updateAway);
  window.addEventListener("pagehide", () => {
    pageClosed = true;
    updateAway();
    // What the game wrote in its last frame is written out before the page goes.
    if (storeTimer !== null) { clearTimeout(storeTimer); syncStore(); }
  });
  window.addEventListener("pageshow", () => { pageClosed = false; updateAway(); });

  // ---- input -----------------------------------------------------------------------------------
  // One pointer at a time is the game's touch; others are ignored until it lifts.
  let activePointer = null;
  let lastPoint = [0, 0];
  function sendTouch(phase, event) {
    const box = canvas.getBoundingClientRect();
    const x = (event.clientX - box.left) * canvas.width / Math.max(1, box.width);
    const y = (event.clientY - box.top) * canvas.height / Math.max(1, box.height);
    lastPoint = [x, y];
    Module._web_touch(phase, x, y);
  }
  // A touch the page loses (hidden mid-drag, its pointer taken away) ends as cancelled.
  function cancelTouch() {
    if (activePointer === null) return;
    activePointer = null;
    Module._web_touch(3, lastPoint[0], lastPoint[1]);
  }
  canvas.addEventListener("pointerdown", (event) => {
    event.preventDefault();
    unlockAudio();
    if (!launched || activePointer !== null) return;
    if (event.pointerType === "mouse" && event.button !== 0) return;
    activePointer = event.pointerId;
    try { canvas.setPointerCapture(event.pointerId); } catch (error) { /* the pointer is gone already */ }
    sendTouch(0, event);
  });
  canvas.addEventListener("lostpointercapture", (event) => { if (event.pointerId === activePointer) cancelTouch(); });
  // The events a browser lets start the sound (pointerdown is not one for a finger).
  for (const type of ["pointerup", "touchend", "click"]) document.addEventListener(type, unlockAudio);
  canvas.addEventListener("pointermove", (event) => {
    if (event.pointerId !== activePointer) return;
    event.preventDefault();
    sendTouch(1, event);
  });
  for (const [type, phase] of [["pointerup", 2], ["pointercancel", 3]]) {
    canvas.addEventListener(type, (event) => {
      if (event.pointerId !== activePointer) return;
      event.preventDefault();
      activePointer = null;
      sendTouch(phase, event);
    });
  }
  // No scrolling, zooming, context menu or double-tap zoom under a finger.
  for (const type of ["contextmenu", "gesturestart", "dblclick", "selectstart", "dragstart"]) {
    document.addEventListener(type, (event) => event.preventDefault());
  }
  // The exit box's buttons keep their touches: a cancelled touchstart would cancel their click.
  for (const type of ["touchstart", "touchmove", "wheel"]) {
    document.addEventListener(type, (event) => {
      if (type === "touchstart" && event.target instanceof Element && event.target.closest("button")) return;
      if (event.cancelable) event.preventDefault();
    }, { passive: false });
  }

  // ---- Back ------------------------------------------------------------------------------------
  // The page pushes one history entry of its own: the browser's back button takes it away, which
  // is Back to the game, and the entry is pushed again.
  let ownEntry = false;
  function pushOwnEntry() {
    if (ownEntry) return;
    history.pushState({ game: true }, "");
    ownEntry = true;
  }
  function back() {
    if (screens.exit.classList.contains("shown")) { closeExitDialog(); return; }
    if (launched) Module._web_back();
  }
  window.addEventListener("popstate", () => {
    if (leaving) return;
    ownEntry = false;
    back();
    pushOwnEntry();
  });
  document.addEventListener("keydown", (event) => {
    unlockAudio();
    if (event.key === "Escape") event.preventDefault();
  });
  document.addEventListener("keyup", (event) => {
    if (event.key !== "Escape") return;
    event.preventDefault();
    back();
  });

  // ---- the exit dialog -------------------------------------------------------------------------
  let leaving = false;
  let leaveTimer = null;
  function closeExitDialog() { show("exit", false); }
  element("exit-stay").addEventListener("click", closeExitDialog);
  element("exit-leave").addEventListener("click", () => {
    closeExitDialog();
    leaving = true;
    // Back past the page's own entry to the page before the game.
    history.go(ownEntry ? -2 : -1);
    // A tab opened on the game has nothing to go back to.
    leaveTimer = setTimeout(() => {
      leaveTimer = null;
      if (document.visibilityState === "visible" && !pageClosed) {
        leaving = false;
        fail("Goodbye!", "You can close this page now.");
      }
    }, 1000);
  });
  // Coming back (forward) to the page kept in the browser's cache: the game goes on.
  window.addEventListener("pageshow", (event) => {
    if (!event.persisted || !leaving) return;
    leaving = false;
    if (leaveTimer !== null) { clearTimeout(leaveTimer); leaveTimer = null; }
    ownEntry = false;
    pushOwnEntry();
  });

  // ---- sharing ---------------------------------------------------------------------------------
  const kSharedName = "Image_Save.png";
  function download(blob) {
    const url = URL.createObjectURL(blob);
    const link = document.createElement("a");
    link.href = url;
    link.download = kSharedName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }
  function sharePicture(path) {
    let bytes;
    try {
      bytes = Module.FS.readFile(path);
    } catch (error) {
      console.warn("web: no picture to share at " + path);
      return false;
    }
    const blob = new Blob([bytes], { type: "image/png" });
    const file = typeof File === "function" ? new File([blob], kSharedName, { type: "image/png" }) : null;
    if (file && navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file], title: document.title }).catch((error) => {
        // Not allowed here (no recent touch, or the browser refuses files): a download instead.
        if (error && error.name !== "AbortError") download(blob);
      });
    } else {
      download(blob);
    }
    return true;
  }

  // ---- sound -----------------------------------------------------------------------------------
  // Browsers keep a page silent until its first touch or key.
  function unlockAudio() {
    if (Module.webAudio) Module.webAudio.unlock();
  }

  // ---- the store -------------------------------------------------------------------------------
  // A write is written out once the frame that made it is over, so that the store's temporary
  // file has been renamed over its file by then; one write-out at a time, and one more after it
  // when the game wrote again meanwhile. A write-out that fails (a file went while it was read)
  // is tried again.
  const kStore = "/store";
  let storeSyncing = false;
  let storeChanged = false;
  let storeTimer = null;
  let storeRetries = 0;
  function scheduleStoreSync(delay) {
    storeChanged = true;
    if (storeSyncing || storeTimer !== null) return;
    storeTimer = setTimeout(syncStore, delay || 0);
  }
  function syncStore() {
    storeTimer = null;
    storeSyncing = true;
    storeChanged = false;
    Module.FS.syncfs(false, (error) => {
      storeSyncing = false;
      if (error) {
        if (storeRetries < 5) {
          storeRetries += 1;
          scheduleStoreSync(100);
          return;
        }
        console.warn("web: the store could not be written to IndexedDB: " + error);
      }
      storeRetries = 0;
      if (storeChanged) scheduleStoreSync();
    });
  }
  function underStore(path) { return typeof path === "string" && path.startsWith(kStore + "/"); }
  function mountStore() {
    const FS = Module.FS;
    FS.mkdir(kStore);
    FS.mount(FS.filesystems.IDBFS, {}, kStore);
    // The file system's calls are wrapped to see the game's writes.
    const wrap = (name, after) => {
      const original = FS[name];
      FS[name] = function () {
        const result = original.apply(this, arguments);
        after.apply(null, arguments);
        return result;
      };
    };
    Module.addRunDependency("store");
    FS.syncfs(true, (error) => {
      // An unreadable store (private browsing without IndexedDB) starts the game afresh.
      if (error) console.warn("web: the store could not be read from IndexedDB: " + error);
      wrap("write", (stream) => { if (stream && underStore(stream.path)) scheduleStoreSync(); });
      wrap("rename", (from, to) => { if (underStore(to)) scheduleStoreSync(); });
      wrap("unlink", (path) => { if (underStore(path)) scheduleStoreSync(); });
      Module.removeRunDependency("store");
    });
  }

  // ---- the pack --------------------------------------------------------------------------------
  const bar = element("bar-fill");
  const loadingText = element("loading-text");
  function progress(loaded, total) {
    const share = total > 0 ? Math.min(1, loaded / total) : 0;
    bar.style.width = (share * 100).toFixed(1) + "%";
    loadingText.textContent = total > 0 ? "Loading\u2026 " + Math.floor(share * 100) + "%" : "Loading\u2026";
  }

  async function fetchPack() {
    const indexResponse = await fetch("pack.json");
    if (!indexResponse.ok) throw new Error("pack.json: " + indexResponse.status + " " + indexResponse.statusText);
    const index = await indexResponse.json();
    const response = await fetch("pack.data");
    if (!response.ok) throw new Error("pack.data: " + response.status + " " + response.statusText);
    const total = index.remote_package_size || Number(response.headers.get("Content-Length")) || 0;
    const data = new Uint8Array(total);
    const chunks = [];
    let loaded = 0;
    const reader = response.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (loaded + value.length <= data.length) data.set(value, loaded);
      else chunks.push(value);
      loaded += value.length;
      progress(loaded, total);
    }
    if (loaded !== total || chunks.length) throw new Error("pack.data: " + loaded + " bytes, " + total + " expected");
    return { index, data };
  }
  const pack = fetchPack();
  pack.catch((error) => {
    fail("The game could not be loaded",
         "Its pictures and sounds did not arrive (" + error.message + "). Check the connection and reload the page.");
  });

  // The pack's sounds are decoded by the browser while the game starts, so that the game's
  // first use of each finds it ready.
  function predecodeSounds(index, data) {
    const sounds = {};
    for (const file of index.files) {
      if (/\.mp3$/i.test(file.filename)) sounds[file.filename.replace(/^\/pack\//, "")] = data.subarray(file.start, file.end);
    }
    return Module.webAudio ? Module.webAudio.predecode(sounds) : Promise.resolve();
  }

  function writePack(index, data) {
    const FS = Module.FS;
    for (const file of index.files) {
      const slash = file.filename.lastIndexOf("/");
      if (slash > 0) FS.mkdirTree(file.filename.substring(0, slash));
      FS.writeFile(file.filename, data.subarray(file.start, file.end), { canOwn: true });
    }
  }

  // ---- the module ------------------------------------------------------------------------------
  function launch() {
    if (failed) return;
    if (launchHolds > 0) { launchWaiting = launch; return; }
    layout();
    Module._web_hold_frames(framesHeldAtLaunch ? 1 : 0);
    if (!Module.ccall("web_launch", "number", ["number", "number", "string"], [canvas.width, canvas.height, window.location.search])) {
      fail("The game could not start", Module.UTF8ToString(Module._web_launch_error()) + ".");
      return;
    }
    launched = true;
    performance.mark("game-launched");
    away = false;
    updateAway();
    pushOwnEntry();
    // Held from the launch on (`?hold`): there is no first frame to wait for.
    if (Module._web_frames_held()) shown();
    resolveLaunched();
  }
  function shown() {
    show("loading", false);
    canvas.style.visibility = "visible";
    canvas.focus();
  }

  var Module = window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    // The engine's log lines say their level ("[info] ...").
    printErr: (text) => {
      if (/^\[(info|debug)\]/.test(text)) console.info(text);
      else if (/^\[error\]/.test(text)) console.error(text);
      else console.warn(text);
    },
    onAbort: (what) => {
      if (launched) fail("The game stopped", "Something went wrong inside the game (" + what + "). Reload the page to play again.");
      else fail("The game could not be loaded", "Its program did not start (" + what + "). Check the connection and reload the page.");
    },
    preRun: [
      () => {
        Module.addRunDependency("pack");
        pack.then(({ index, data }) => {
          writePack(index, data);
          resolveSoundsDecoded(predecodeSounds(index, data));
          Module.removeRunDependency("pack");
        }, () => {});
        mountStore();
      },
    ],
    postRun: [launch],
    webPage: {
      firstFrameDrawn() {
        performance.mark("game-first-frame");
        shown();
        resolveFirstFrame();
      },
      showExitDialog() { show("exit", true); element("exit-stay").focus(); return true; },
      sharePicture,
    },
  };
  host.module = Module;

  window.addEventListener("error", (event) => {
    if (!launched) fail("The game could not start", String(event.message || event.error) + ".");
  });

  layout();
  // The module loads once the scripts after this one (the test interface) have run.
  window.addEventListener("DOMContentLoaded", () => {
    if (failed) return;
    const script = document.createElement("script");
    script.src = "game.js";
    script.async = true;
    script.onerror = () => fail("The game could not be loaded", "game.js did not arrive. Check the connection and reload the page.");
    document.body.appendChild(script);
  });
})();
