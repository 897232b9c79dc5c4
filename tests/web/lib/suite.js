// What every browser test file shares: the built page served and one browser, started before
// the file's tests and ended after them, and the folder for the pictures the tests keep.
"use strict";

const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { after, before } = require("node:test");

const { launchBrowser } = require("./browser");
const { serveSite } = require("./site");

// `suite.site` ({url}) and `suite.browser`, there once the file's tests run.
function pageSuite() {
  const suite = { site: null, browser: null };
  before(async () => {
    suite.site = await serveSite();
    suite.browser = await launchBrowser();
  });
  after(async () => {
    if (suite.browser) await suite.browser.close();
    if (suite.site) await suite.site.close();
  });
  return suite;
}

// GAME_WEB_ARTIFACTS, or a folder in the system's temporary one.
function artifactsFolder() {
  const folder = process.env.GAME_WEB_ARTIFACTS || path.join(os.tmpdir(), "web-test-artifacts");
  fs.mkdirSync(folder, { recursive: true });
  return folder;
}

module.exports = { pageSuite, artifactsFolder };
