// game-cli, the headless runner the page is held against: its scripts' header lines and a run of
// one script with its final dump.
"use strict";

const { spawn } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");

// The launch a script's header comments ask for (the e2e scripts' `# scene:`, `# seed:`,
// `# global:`, `# size:` lines, before the first other line): game-cli's arguments, the page
// address's query that asks the same, and the window size.
function scriptHeader(text) {
  const args = [];
  const query = ["hold"];
  let size = { width: 1024, height: 768 };
  for (const line of text.split("\n")) {
    if (!line.startsWith("#")) break;
    let match;
    if ((match = /^# scene: *([A-Za-z0-9_]+) *$/.exec(line))) {
      args.push("--scene", match[1]);
      query.push("scene=" + match[1]);
    } else if ((match = /^# seed: *([0-9]+) *$/.exec(line))) {
      args.push("--seed", match[1]);
      query.push("seed=" + match[1]);
    } else if ((match = /^# global: *([A-Za-z0-9_]+) +([^ ]+) *$/.exec(line))) {
      args.push("--global", match[1], match[2]);
      query.push("global=" + encodeURIComponent(match[1]) + "+" + encodeURIComponent(match[2]));
    } else if ((match = /^# size: *([0-9]+)x([0-9]+) *$/.exec(line))) {
      size = { width: Number(match[1]), height: Number(match[2]) };
      args.push("--size", match[1] + "x" + match[2]);
    }
  }
  return { args, query: "?" + query.join("&"), size };
}

function gameCliPath() {
  const cli = process.env.GAME_CLI;
  if (!cli) throw new Error("GAME_CLI names no game-cli");
  return cli;
}

// Runs game-cli on `text` with `args`, in a writable folder of its own; resolves to its exit
// status, its standard output and its error output.
function runGameCli(text, args) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "web-test-cli-"));
  const script = path.join(work, "script.cli");
  fs.writeFileSync(script, text);
  return new Promise((resolve, reject) => {
    const child = spawn(gameCliPath(), [...args, "--writable", path.join(work, "writable"), "--script", script], {
      env: { ...process.env, GAME_LOG_QUIET: "1" },
      stdio: ["ignore", "pipe", "pipe"],
    });
    let out = "";
    let err = "";
    child.stdout.on("data", (data) => (out += data));
    child.stderr.on("data", (data) => (err += data));
    child.on("error", reject);
    child.on("close", (status) => {
      fs.rmSync(work, { recursive: true, force: true });
      resolve({ status, out, err });
    });
  });
}

module.exports = { scriptHeader, runGameCli, gameCliPath };
