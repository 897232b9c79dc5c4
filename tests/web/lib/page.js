// The game's page in a browser context of its own: opened at a viewport, waited for, read
// through window.game, and touched as a finger touches it (the DevTools protocol's touch events,
// which the page sees as pointer events of a touch screen).
"use strict";

// Opens the page at `url` in a new context of `size` CSS pixels (a device pixel each) with a
// touch screen, and waits for game.ready; `openedFrom` is a page visited first, in the tab's
// history behind the game. `errors` collects the page's uncaught errors.
async function openGame(browser, url, size, openedFrom) {
  const context = await browser.newContext({ viewport: size, hasTouch: true, deviceScaleFactor: 1 });
  const page = await context.newPage();
  const errors = [];
  page.on("pageerror", (error) => errors.push(error.message));
  if (openedFrom) await page.goto(openedFrom);
  await page.goto(url);
  await page.evaluate(() => window.game.ready);
  const cdp = await context.newCDPSession(page);
  return { context, page, errors, finger: new Finger(cdp) };
}

function state(page) {
  return page.evaluate(() => window.game.state());
}

// Reads game.state() until `condition(state)` holds; the last state, or a failure naming `what`
// after `seconds` of the page's own time.
async function waitForState(page, what, condition, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await state(page);
    if (condition(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`${what}: not within ${seconds} s (scene ${last && last.scene})`);
}

// Where a finger touches the node `name` now, in CSS pixels; fails when the scene has none.
async function locate(page, name) {
  const point = await page.evaluate((node) => window.game.locate(node), name);
  if (!point) throw new Error(`no node ${name} in the shown scene`);
  return point;
}

// Taps the node `name` until `condition(state)` holds: a tap that came while the node was still
// on its way in is tried again, as a child tries again, at most `tries` times. The last state.
async function tapUntil(page, finger, name, what, condition, tries = 3) {
  for (let attempt = 1; ; ++attempt) {
    await finger.tap(await locate(page, name));
    try {
      return await waitForState(page, what, condition, 4);
    } catch (error) {
      if (attempt >= tries) throw error;
    }
  }
}

// One finger on the page's touch screen.
class Finger {
  constructor(cdp) {
    this.cdp = cdp;
  }
  down(point) {
    return this.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: point.x, y: point.y }] });
  }
  move(point) {
    return this.cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: point.x, y: point.y }] });
  }
  up() {
    return this.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }
  async tap(point) {
    await this.down(point);
    await this.up();
  }
}

module.exports = { openGame, state, waitForState, locate, tapUntil };
