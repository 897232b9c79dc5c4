// The title drawn by the page in Chromium (SwiftShader) looks as game-cli's (llvmpipe) at the
// same frame: the page held at its launch plays the same seconds as game-cli, then both pictures
// are read and compared pixel by pixel within a small tolerance, for the two rasterisers round
// differently at edges: the canvas as the browser shows it, and the picture the script
// language's `screenshot` writes. The pictures are kept in the artifacts folder to be looked at.
"use strict";

const assert = require("node:assert/strict");
const fs = require("node:fs");
const path = require("node:path");
const { test } = require("node:test");

const { runGameCli } = require("./lib/cli");
const { openGame } = require("./lib/page");
const { artifactsFolder, pageSuite } = require("./lib/suite");

const kSize = { width: 1024, height: 768 };
// A channel further off than this counts the pixel as different; at most this share of the
// pixels may differ, and the mean difference of a channel stays below the last figure.
const kChannelTolerance = 24;
const kDifferentShare = 0.01;
const kMeanDifference = 2.0;

const suite = pageSuite();

// Compares two PNGs of one size in a blank page of the browser, which decodes them.
async function comparePictures(page, a, b, channelTolerance) {
  return page.evaluate(
    async ({ first, second, tolerance }) => {
      const pixels = async (base64) => {
        const image = new Image();
        image.src = "data:image/png;base64," + base64;
        await image.decode();
        const canvas = document.createElement("canvas");
        canvas.width = image.width;
        canvas.height = image.height;
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        return { width: image.width, height: image.height, data: context.getImageData(0, 0, image.width, image.height).data };
      };
      const p = await pixels(first);
      const q = await pixels(second);
      if (p.width !== q.width || p.height !== q.height) return { sizes: [p.width, p.height, q.width, q.height] };
      let different = 0;
      let total = 0;
      for (let i = 0; i < p.data.length; i += 4) {
        let worst = 0;
        for (let c = 0; c < 3; ++c) {
          const d = Math.abs(p.data[i + c] - q.data[i + c]);
          total += d;
          worst = Math.max(worst, d);
        }
        if (worst > tolerance) different += 1;
      }
      const count = p.data.length / 4;
      return { differentShare: different / count, meanDifference: total / (count * 3) };
    },
    { first: a.toString("base64"), second: b.toString("base64"), tolerance: channelTolerance },
  );
}

test("the title in the page looks as game-cli draws it", async (t) => {
  const folder = artifactsFolder();
  const cliPicture = path.join(folder, "title-game-cli.png");
  const pagePicture = path.join(folder, "title-chromium.png");
  const script = "wait 3\nexpect scene == MainScreen\n";
  const cli = await runGameCli(script + "screenshot " + cliPicture + "\n", ["--seed", "1"]);
  assert.equal(cli.status, 0, cli.err);

  const { context, page, errors } = await openGame(suite.browser, suite.site.url + "?hold&seed=1", kSize);
  try {
    const ran = await page.evaluate((text) => window.game.run(text), script);
    assert.equal(ran.status, 0, ran.output.join("\n"));
    // The canvas shows the script's last frame, and the page's loop is still held.
    const shot = await page.locator("canvas").screenshot({ path: pagePicture });
    const blank = await suite.browser.newPage();
    const result = await comparePictures(blank, fs.readFileSync(cliPicture), shot, kChannelTolerance);
    assert.equal(result.sizes, undefined, `the pictures' sizes differ: ${result.sizes}`);
    t.diagnostic(`${(result.differentShare * 100).toFixed(3)} % of the pixels differ, mean difference ${result.meanDifference.toFixed(3)}`);
    assert.ok(result.differentShare <= kDifferentShare, `${(result.differentShare * 100).toFixed(2)} % of the pixels differ (see ${folder})`);
    assert.ok(result.meanDifference <= kMeanDifference, `the mean difference is ${result.meanDifference.toFixed(2)} (see ${folder})`);

    // The script language's own screenshot, read back from the canvas by the engine, at the
    // same frame (it runs no frame).
    const shotRun = await page.evaluate(() => window.game.run("screenshot /tmp/title.png"));
    assert.equal(shotRun.status, 0, shotRun.output.join("\n"));
    const readBack = Buffer.from(await page.evaluate(() => Array.from(window.webHost.module.FS.readFile("/tmp/title.png"))));
    fs.writeFileSync(path.join(folder, "title-chromium-screenshot-command.png"), readBack);
    const own = await comparePictures(blank, fs.readFileSync(cliPicture), readBack, kChannelTolerance);
    assert.equal(own.sizes, undefined, `the pictures' sizes differ: ${own.sizes}`);
    t.diagnostic(`screenshot command: ${(own.differentShare * 100).toFixed(3)} % of the pixels differ, mean difference ${own.meanDifference.toFixed(3)}`);
    assert.ok(own.differentShare <= kDifferentShare && own.meanDifference <= kMeanDifference,
      `the screenshot command's picture differs: ${(own.differentShare * 100).toFixed(2)} %, mean ${own.meanDifference.toFixed(2)}`);
    await blank.close();
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
