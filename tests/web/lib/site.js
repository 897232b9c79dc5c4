// The built page (scripts/web.sh builds it into build-web/site; GAME_WEB_SITE names another),
// served on 127.0.0.1 for the tests.
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const { serve } = require("./server");

function siteFolder() {
  return process.env.GAME_WEB_SITE || path.join(__dirname, "..", "..", "..", "build-web", "site");
}

async function serveSite() {
  const folder = siteFolder();
  if (!fs.existsSync(path.join(folder, "index.html")))
    throw new Error(`no built page in ${folder}: build it with scripts/web.sh --build-only`);
  return serve(folder);
}

module.exports = { serveSite, siteFolder };
