// The guide's pictures of the page (doc/guide.md), made from a built site:
//   node screenshots.mjs SITE_DIR OUT_DIR
// The calculator at a desktop's size and a phone's, the distance map, and
// the console on a phone with its key bar.
import { mkdirSync } from "node:fs";
import { join } from "node:path";

import { serve } from "./serve.mjs";
import { launch } from "./test/browser_kit.mjs";

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error("usage: node screenshots.mjs SITE_DIR OUT_DIR");
  process.exit(2);
}
mkdirSync(outDir, { recursive: true });
const server = await serve(siteDir, 0);
const site = `http://127.0.0.1:${server.address().port}/`;
const browser = await launch();
const phone = { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true };
const shots = [
  ["web-desktop.png", "#JN45ab", { viewport: { width: 1200, height: 760 } }],
  ["web-distance.png", "#FN31pr-JN45ab", { viewport: { width: 960, height: 640 } }],
  ["web-phone.png", "#41.7292,-72.7083", phone],
  ["web-phone-console.png", "#console", phone],
];
for (const [file, hash, options] of shots) {
  const context = await browser.newContext({ locale: "en-GB", ...options });
  const page = await context.newPage();
  await page.goto(site + hash);
  if (hash === "#console") {
    await page.waitForFunction(() => window.wwlTimes.firstScreen !== undefined);
    await page.evaluate(() => window.scrollTo(0, 0));
  } else {
    await page.waitForSelector("body[data-ready=true]", { state: "attached" });
  }
  await page.screenshot({ path: join(outDir, file) });
  await context.close();
}
await browser.close();
server.close();
