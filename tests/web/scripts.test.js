// game.run plays game-cli scripts in the page to the same end as game-cli: the e2e storyline
// and one script of each activity, each in a page held at its launch and seeded as the script
// says, against game-cli on the same script. The final dumps agree in the scene, the globals,
// the scene's members, the sound and the frame.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { test } = require("node:test");

const { runGameCli, scriptHeader } = require("./lib/cli");
const { openGame } = require("./lib/page");
const { pageSuite } = require("./lib/suite");

const kE2e = path.join(__dirname, "..", "e2e");
const kScripts = [
  "storyline",
  "prince_spa",
  "hair_remove",
  "prince_salon",
  "horse_clining",
  "horse_zoom",
  "horse_riding",
  "price_eng",
  "phase4",
];
const kCompared = ["scene", "globals", "members", "audio", "frame"];

const suite = pageSuite();

// The dump `dump -` printed last among a script's output lines.
function lastDump(lines) {
  const start = lines.lastIndexOf("{");
  assert.ok(start >= 0, "the script printed no dump:\n" + lines.join("\n"));
  return JSON.parse(lines.slice(start).join("\n"));
}

for (const name of kScripts) {
  test(`${name}.cli ends in the page as in game-cli`, async () => {
    const text = fs.readFileSync(path.join(kE2e, name + ".cli"), "utf8") + "\ndump -\n";
    const header = scriptHeader(text);
    const cli = runGameCli(text, header.args);
    const { context, page, errors } = await openGame(suite.browser, suite.site.url + header.query, header.size);
    try {
      const ran = await page.evaluate((script) => window.game.run(script, "script.cli"), text);
      const native = await cli;
      assert.equal(native.status, 0, "game-cli failed the script:\n" + native.err);
      assert.equal(ran.status, 0, "the page failed the script:\n" + ran.output.slice(-3).join("\n"));
      const pageDump = lastDump(ran.output);
      const cliDump = lastDump(native.out.split("\n"));
      for (const key of kCompared) assert.deepEqual(pageDump[key], cliDump[key], `the page's ${key} differs`);
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}
