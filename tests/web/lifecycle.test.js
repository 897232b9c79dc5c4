// The page's life around the game: hidden and shown again (the music pauses in the game and in
// Web Audio, and goes on), Back (Escape and the browser's back button: the map goes back to the
// title, the title asks "Leave the game?", Stay keeps the game, Leave goes back in the browser's
// history), and a reload that finds the store the game wrote in IndexedDB.
//
// A headless Chromium keeps every page visible (a second tab, a minimised window and a frozen
// page all leave it "visible"), so the page is told it is hidden as the browser would tell it:
// document.visibilityState and document.hidden say so and a visibilitychange event is sent.
"use strict";

const assert = require("node:assert/strict");
const { test } = require("node:test");

const { openGame, state, tapUntil, waitForState } = require("./lib/page");
const { pageSuite } = require("./lib/suite");

const kViewport = { width: 1024, height: 768 };

const suite = pageSuite();

function setHidden(page, hidden) {
  return page.evaluate((isHidden) => {
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (isHidden ? "hidden" : "visible") });
    Object.defineProperty(document, "hidden", { configurable: true, get: () => isHidden });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

function heardMusic(page) {
  return page.evaluate(() => {
    const sound = window.webHost.module.webAudio.state();
    return { context: sound.context, state: sound.music && sound.music.state, audible: !!(sound.music && sound.music.audible) };
  });
}

const exitDialogShown = (page) => page.evaluate(() => document.getElementById("exit").classList.contains("shown"));

test("hidden, the page pauses the game's music, and shown again it goes on", async () => {
  const { context, page, errors, finger } = await openGame(suite.browser, suite.site.url, kViewport);
  try {
    await waitForState(page, "the title", (d) => d.scene === "MainScreen");
    // The page's first touch lets its sound start (on the sky, where nothing answers).
    await finger.tap({ x: 500, y: 20 });
    let dump = await waitForState(page, "the music", (d) => d.audio.music.playing && !d.audio.music.paused);
    assert.equal(dump.scene, "MainScreen");
    assert.deepEqual(await heardMusic(page), { context: "running", state: "playing", audible: true });

    await setHidden(page, true);
    dump = await state(page);
    assert.equal(dump.audio.music.paused, true, "the music plays on in a hidden page");
    assert.deepEqual(await heardMusic(page), { context: "running", state: "paused", audible: false });

    await setHidden(page, false);
    dump = await state(page);
    assert.equal(dump.audio.music.paused, false, "the music stays paused in a page shown again");
    assert.deepEqual(await heardMusic(page), { context: "running", state: "playing", audible: true });
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test("Back: Escape and the browser's back button lead from the map to the title and its exit dialog", async () => {
  // The page the game was opened from, for Leave to go back to.
  const { context, page, errors, finger } = await openGame(suite.browser, suite.site.url, kViewport, "about:blank");
  try {
    await waitForState(page, "the title", (d) => d.scene === "MainScreen");
    await page.waitForTimeout(2000);
    await tapUntil(page, finger, "Play_Button", "the map", (d) => d.scene === "LevelScreen");

    await page.keyboard.press("Escape");
    await waitForState(page, "the title after Escape", (d) => d.scene === "MainScreen");
    assert.equal(await exitDialogShown(page), false);

    await page.waitForTimeout(500);
    await page.keyboard.press("Escape");
    await waitForState(page, "the exit dialog asked for", (d) => d.host.includes("showExitDialog"));
    assert.equal(await exitDialogShown(page), true);
    // Answered with a finger, as on a tablet.
    await page.locator("#exit-stay").tap();
    assert.equal(await exitDialogShown(page), false);
    await page.waitForTimeout(300);
    assert.equal((await state(page)).scene, "MainScreen", "Stay left the title");

    // The browser's back button is Back too, and the page keeps its own history entry.
    await page.goBack();
    await waitForState(page, "the exit dialog again", (d) => d.host.filter((c) => c === "showExitDialog").length === 2);
    assert.equal(await exitDialogShown(page), true);
    assert.ok(page.url().startsWith(suite.site.url), "the back button left the page");

    // Leave goes back to the page the game was opened from.
    await Promise.all([page.waitForURL("about:blank"), page.locator("#exit-leave").tap()]);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});

test("a reload finds the store the game wrote in IndexedDB", async () => {
  const { context, page, errors } = await openGame(suite.browser, suite.site.url, kViewport);
  try {
    const stored = (await state(page)).store;
    assert.ok(Object.keys(stored).length > 0, "the game stored nothing at launch");
    // A value only a store read back can hold, written where the game keeps its store and
    // written out to IndexedDB as the page writes the game's own files.
    await page.evaluate(async () => {
      const FS = window.webHost.module.FS;
      const path = "/store/store.json";
      const values = JSON.parse(FS.readFile(path, { encoding: "utf8" }));
      values.Web_Test_Mark = 7;
      FS.writeFile(path, JSON.stringify(values));
      await new Promise((resolve, reject) => FS.syncfs(false, (error) => (error ? reject(error) : resolve())));
    });
    await page.reload();
    await page.evaluate(() => window.game.ready);
    const reloaded = (await state(page)).store;
    assert.equal(reloaded.Web_Test_Mark, 7, "the reloaded game did not read the store back");
    for (const [key, value] of Object.entries(stored)) assert.deepEqual(reloaded[key], value, key);
    assert.deepEqual(errors, []);
  } finally {
    await context.close();
  }
});
