// The system's Chromium, driven through Playwright: found on PATH or named by GAME_CHROMIUM,
// never downloaded. SwiftShader gives it WebGL without a GPU; the network flags keep it from
// calling out of this machine.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");

const kArgs = [
  "--use-angle=swiftshader",
  "--enable-unsafe-swiftshader",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--no-first-run",
  "--disable-quic",
];

function findChromium() {
  if (process.env.GAME_CHROMIUM) return process.env.GAME_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(dir, name);
      try {
        fs.accessSync(candidate, fs.constants.X_OK);
        return candidate;
      } catch (error) {
        // not here
      }
    }
  }
  throw new Error("no chromium on PATH (install Debian's chromium, or name one in GAME_CHROMIUM)");
}

function launchBrowser() {
  return chromium.launch({ executablePath: findChromium(), args: kArgs });
}

module.exports = { launchBrowser, findChromium, kArgs };
