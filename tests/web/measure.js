// The page's figures, printed as a table (not a test: what it prints is read, not judged):
//   the module's and the pack's sizes, raw and gzip-compressed;
//   the page's load to its first drawn frame in headless Chromium from a local server, median of 5;
//   the busiest scene's frame (the ride running, drawn every frame) in Chromium against the same
//   frame in game-cli on llvmpipe: the CPU time of all of the browser's processes per frame
//   against game-cli's, measured in this one run;
//   the map -> ride scene change in the page: its longest frame, and from the change to the ride's
//   first frame.
//
//   NODE_PATH=build/tests/web/node/node_modules GAME_CLI=build/hosts/cli/game-cli \
//     node tests/web/measure.js [site folder]
"use strict";

const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const zlib = require("node:zlib");
const { chromium } = require("playwright-core");

const { findChromium, kArgs } = require("./lib/browser");
const { gameCliPath } = require("./lib/cli");
const { locate, openGame, waitForState } = require("./lib/page");
const { serve } = require("./lib/server");
const { siteFolder } = require("./lib/site");

const kTicks = Number(execFileSync("getconf", ["CLK_TCK"]).toString().trim()) || 100;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kilobytes = (bytes) => (bytes / 1024).toFixed(0) + " KiB";

// CPU seconds of process `pid` and every process below it (the dead ones' too, as far as their
// parents waited for them).
function treeCpuSeconds(pid) {
  const parents = new Map();
  const cpu = new Map();
  for (const entry of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, "utf8");
    } catch (error) {
      continue;
    }
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    parents.set(Number(entry), Number(fields[1]));
    cpu.set(Number(entry), (Number(fields[11]) + Number(fields[12]) + Number(fields[13]) + Number(fields[14])) / kTicks);
  }
  let total = 0;
  for (const [process, seconds] of cpu) {
    for (let p = process; p > 1; p = parents.get(p) || 0) {
      if (p === pid) {
        total += seconds;
        break;
      }
    }
  }
  return total;
}

function sizes(site) {
  const rows = [];
  for (const name of ["game.wasm", "game.js", "pack.data"]) {
    const bytes = fs.readFileSync(path.join(site, name));
    rows.push([name, kilobytes(bytes.length), kilobytes(zlib.gzipSync(bytes, { level: 9 }).length)]);
  }
  return rows;
}

async function loadTimes(browser, url, count) {
  const times = [];
  for (let i = 0; i < count; ++i) {
    const context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
    const page = await context.newPage();
    await page.goto(url);
    times.push(await page.evaluate(() => window.game.ready.then(() => performance.now())));
    await context.close();
  }
  return times;
}

// game-cli's CPU seconds (time(1)'s user + system) for the script file `script`.
function cliCpu(args, script) {
  const child = require("node:child_process").spawnSync("/usr/bin/time", ["-f", "%U %S", gameCliPath(), ...args, "--script", script],
    { env: { ...process.env, GAME_LOG_QUIET: "1" }, encoding: "utf8" });
  const last = child.stderr.trim().split("\n").pop().split(" ").map(Number);
  if (child.status !== 0) throw new Error("game-cli failed: " + child.stderr);
  return last[0] + last[1];
}

async function frameCpu(browser, browserPid, siteUrl, frames) {
  const reach = "wait 2.3\ntap @Hint_Close\nwait 2.1\n";
  const play = `wait ${frames / 60}\nexpect scene == Horse_Riding\n`;
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "web-measure-"));
  const args = ["--seed", "7", "--scene", "Horse_Riding", "--draw", "always", "--writable", path.join(work, "w")];
  fs.writeFileSync(path.join(work, "reach.cli"), reach);
  fs.writeFileSync(path.join(work, "play.cli"), reach + play);
  const native = (cliCpu(args, path.join(work, "play.cli")) - cliCpu(args, path.join(work, "reach.cli"))) / frames;
  fs.rmSync(work, { recursive: true, force: true });

  const { context, page } = await openGame(browser, siteUrl + "?hold&seed=7&scene=Horse_Riding&draw=always", { width: 1024, height: 768 });
  const reached = await page.evaluate((text) => window.game.run(text), reach);
  if (reached.status !== 0) throw new Error(reached.output.join("\n"));
  await page.screenshot();
  const before = treeCpuSeconds(browserPid);
  const started = Date.now();
  const played = await page.evaluate((text) => window.game.run(text), play);
  if (played.status !== 0) throw new Error(played.output.join("\n"));
  await page.screenshot();  // the GPU process has drawn every frame by then
  const wall = (Date.now() - started) / 1000 / frames;
  const web = (treeCpuSeconds(browserPid) - before) / frames;
  await context.close();
  return { native, web, wall };
}

async function rideChange(browser, siteUrl) {
  const { context, page, finger } = await openGame(browser, siteUrl + "?scene=LevelScreen&seed=7", { width: 1024, height: 768 });
  await waitForState(page, "the map at rest", (d) => d.tree && d.scene === "LevelScreen", 5);
  await page.waitForTimeout(2500);
  // The ride's entry lies right of the first view: the map is dragged to it.
  await finger.down({ x: 900, y: 400 });
  for (let x = 860; x >= 300; x -= 40) await finger.move({ x, y: 400 });
  await finger.up();
  await page.waitForTimeout(500);
  await page.evaluate(() => {
    window.frameTimes = [];
    const tick = (time) => {
      window.frameTimes.push(time);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
  await finger.tap(await locate(page, "Level_Arrow_3"));
  await waitForState(page, "the ride", (d) => d.scene === "Horse_Riding", 5);
  await page.waitForTimeout(1500);
  const times = await page.evaluate(() => window.frameTimes);
  await context.close();
  let longest = 0;
  for (let i = 1; i < times.length; ++i) longest = Math.max(longest, times[i] - times[i - 1]);
  return { longest, frames: times.length };
}

(async () => {
  const site = process.argv[2] || siteFolder();
  console.log("file        raw        gzip -9");
  for (const [name, raw, gz] of sizes(site)) console.log(`${name.padEnd(11)} ${raw.padStart(10)} ${gz.padStart(10)}`);
  const server = await serve(site);
  const launched = await chromium.launchServer({ executablePath: findChromium(), args: kArgs });
  const browser = await chromium.connect(launched.wsEndpoint());
  try {
    const loads = await loadTimes(browser, server.url, 5);
    console.log(`load to first frame: median ${median(loads).toFixed(0)} ms of ${loads.map((t) => t.toFixed(0)).join(", ")}`);
    const cpu = await frameCpu(browser, launched.process().pid, server.url, 300);
    console.log(`ride frame CPU: Chromium ${(cpu.web * 1000).toFixed(2)} ms, game-cli on llvmpipe ${(cpu.native * 1000).toFixed(2)} ms, ratio ${(cpu.web / cpu.native).toFixed(2)} (Chromium wall ${(cpu.wall * 1000).toFixed(2)} ms)`);
    const changes = [];
    for (let i = 0; i < 3; ++i) changes.push((await rideChange(browser, server.url)).longest);
    console.log(`map -> ride: longest frame ${changes.map((t) => t.toFixed(0)).join(", ")} ms (median ${median(changes).toFixed(0)})`);
  } finally {
    await browser.close();
    await launched.close();
    await server.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
