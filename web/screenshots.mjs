// The guide's pictures of the page (doc/guide.md), made from a built site:
//   node screenshots.mjs SITE_DIR OUT_DIR
// The calculator with a six-character cell at a desktop's size and a
// phone's, the console on a phone with its key bar, and a link to a
// distance at five sizes of phones, a tablet and a laptop, each checked to
// show the answer and the whole map without scrolling; and the Grids tab with
// the tests' log (tests/data/logs/grids.adi) counted on 6 m.
import { mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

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
const sized = (width, height) => {
  const small = width < 900;
  return { viewport: { width, height }, isMobile: small, hasTouch: small, deviceScaleFactor: 1 };
};
const shots = [
  ["web-desktop.png", "#JN45ab", sized(1200, 760)],
  ["web-phone.png", "#41.7292,-72.7083", sized(390, 844)],
  ["web-phone-console.png", "#console", sized(390, 844)],
  ["web-grids.png", "#grids", sized(1200, 1100)],
  ...[[390, 844], [844, 390], [360, 640], [768, 1024], [1366, 768]].map(([width, height]) =>
    [`web-distance-${width}x${height}.png`, "#FN31pr-JN45ab", sized(width, height), "#distance-answer [data-row=distance] dd"]),
];
let faults = 0;
for (const [file, hash, options, answer] of shots) {
  const context = await browser.newContext({ locale: "en-GB", ...options });
  const page = await context.newPage();
  await page.goto(site + hash);
  if (hash === "#console") {
    await page.waitForFunction(() => window.wwlTimes.firstScreen !== undefined);
    await page.evaluate(() => window.scrollTo(0, 0));
  } else if (hash === "#grids") {
    await page.waitForFunction(() => window.wwlGrids?.ready);
    await page.setInputFiles("#grids-file", join(dirname(fileURLToPath(import.meta.url)), "..", "tests", "data", "logs", "grids.adi"));
    await page.waitForFunction(() => window.wwlGrids.counts > 0);
    const counted = await page.evaluate(() => window.wwlGrids.counts);
    await page.selectOption("#grids-band", "6m");
    await page.waitForFunction((before) => window.wwlGrids.counts > before, counted);
  } else {
    await page.waitForSelector("body[data-ready=true]", { state: "attached" });
    await page.waitForFunction(() => !document.getElementById("map").dataset.pending);
  }
  if (answer) {
    const outside = await page.evaluate((selector) => [selector, "#map"].filter((s) => {
      const box = document.querySelector(s).getBoundingClientRect();
      return box.top < 0 || box.bottom > window.innerHeight || box.left < 0 || box.right > window.innerWidth;
    }), answer);
    if (outside.length) {
      console.error(`${file}: not in the window without scrolling: ${outside.join(", ")}`);
      faults++;
    }
  }
  await page.screenshot({ path: join(outDir, file) });
  await context.close();
}
await browser.close();
server.close();
process.exit(faults ? 1 : 0);
