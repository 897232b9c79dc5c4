// The page played with real touches, as a child plays it, at a 4:3 and a 16:9 viewport: the
// splash, the title, the map (Play), the bath (the map's first entry), and in the bath the sponge
// picked up and scrubbed over the tub: while the finger holds it, its loop sound plays, in the
// game and audibly in a running AudioContext, and it stops when the finger lifts. The touches go
// in through the DevTools protocol's touch screen, which the page gets as pointer events; what
// the game did is read from game.state(). A picture of each scene is kept in the artifacts folder.
"use strict";

const assert = require("node:assert/strict");
const path = require("node:path");
const { test } = require("node:test");

const { designToPage, findNode } = require("./lib/dump");
const { locate, openGame, state, tapUntil, waitForState } = require("./lib/page");
const { artifactsFolder, pageSuite } = require("./lib/suite");

const suite = pageSuite();

// The sound channels Web Audio is playing a loop on now.
function audibleLoops(page) {
  return page.evaluate(() => {
    const sound = window.webHost.module.webAudio.state();
    return { context: sound.context, loops: sound.channels.filter((c) => c && c.loop && c.audible).length };
  });
}

const kLoopingEffects = (dump) => dump.audio.effects.filter((effect) => effect.loop && !effect.paused);

for (const viewport of [
  { width: 1024, height: 768 },
  { width: 1920, height: 1080 },
]) {
  const size = `${viewport.width}x${viewport.height}`;
  test(`splash, title, map and the bath's sponge by touch at ${size}`, async () => {
    const pictures = artifactsFolder();
    const { context, page, errors, finger } = await openGame(suite.browser, suite.site.url, viewport);
    try {
      let dump = await state(page);
      assert.equal(dump.scene, "SplashScreen");
      assert.deepEqual(dump.window, { w: viewport.width, h: viewport.height });
      await page.screenshot({ path: path.join(pictures, `splash-${size}.png`) });

      await waitForState(page, "the title", (d) => d.scene === "MainScreen");
      // The title's buttons come in; the touch waits for the play button to stand still.
      await page.waitForTimeout(2000);
      await page.screenshot({ path: path.join(pictures, `title-${size}.png`) });
      dump = await tapUntil(page, finger, "Play_Button", "the map", (d) => d.scene === "LevelScreen");
      assert.ok(dump.audio.played.includes("button Click.mp3"), "the play button made no sound");

      // The map pans to its first entry before it takes touches.
      await waitForState(page, "the map at rest", (d) => {
        const map = findNode(d, "Backgroud_Layer");
        return map && map.actions === 0;
      });
      await page.screenshot({ path: path.join(pictures, `map-${size}.png`) });
      await tapUntil(page, finger, "Level_Arrow_1", "the bath", (d) => d.scene === "Prince_Spa");

      // A bee swatted, then next: the prince sits in the tub and the sponge slides in.
      await page.waitForTimeout(1000);
      await tapUntil(page, finger, "Bee_2", "the swatted bee", (d) => findNode(d, "Bee_2").visible === false);
      await page.waitForTimeout(500);
      dump = await tapUntil(page, finger, "Next_Button", "the sponge in", (d) => findNode(d, "Sponge_Tool").opacity === 255);
      await page.screenshot({ path: path.join(pictures, `bath-${size}.png`) });

      // The sponge picked up and scrubbed over the bubbles around the prince's chest.
      await finger.down(await locate(page, "Sponge_Tool"));
      for (let stroke = 0; stroke < 12; ++stroke) {
        await finger.move(designToPage(dump, viewport, stroke % 2 ? 300 : 310, 420));
        await page.waitForTimeout(50);
      }
      await waitForState(page, "a loop while the sponge is held", (d) => kLoopingEffects(d).length > 0, 3);
      let heard = await audibleLoops(page);
      for (let wait = 0; heard.loops === 0 && wait < 30; ++wait) {
        await page.waitForTimeout(100);
        heard = await audibleLoops(page);
      }
      assert.equal(heard.context, "running");
      assert.ok(heard.loops > 0, "Web Audio plays no loop while the sponge is held");
      await page.screenshot({ path: path.join(pictures, `sponge-${size}.png`) });

      await finger.up();
      await waitForState(page, "the loop stopped", (d) => kLoopingEffects(d).length === 0, 3);
      assert.deepEqual(await audibleLoops(page), { context: "running", loops: 0 });
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });
}
