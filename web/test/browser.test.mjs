// The page in headless Chromium (Debian's, from the PATH), on the site
// served from 127.0.0.1 and as the single file opened from disk: the first
// menu and its colours read back from the xterm.js buffer, a conversion
// each way, the farewell (exit 0) and a break (exit 130); the budgets.
import assert from "node:assert/strict";
import { readFileSync, readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { after, before, describe, test } from "node:test";

import { serve } from "../serve.mjs";
import { launch } from "./browser_kit.mjs";
import { siteDir } from "./harness.mjs";

// What the page's terminal shows: text and PC colours per cell, read in the
// page from window.term.
async function screenIn(page) {
  return page.evaluate(() => {
    const pcOfAnsi = [0, 4, 2, 6, 1, 5, 3, 7];
    const colour = (isDefault, n, fallback) => (isDefault ? fallback : pcOfAnsi[n & 7] + (n & 8));
    const term = window.term;
    const buffer = term.buffer.active;
    const cell = buffer.getNullCell();
    const rows = [];
    for (let y = 0; y < term.rows; y++) {
      const line = buffer.getLine(buffer.viewportY + y);
      const row = { text: "", fg: [], bg: [] };
      for (let x = 0; x < term.cols; x++) {
        line.getCell(x, cell);
        row.text += cell.getChars() || " ";
        row.fg.push(colour(cell.isFgDefault(), cell.getFgColor(), 7));
        row.bg.push(colour(cell.isBgDefault(), cell.getBgColor(), 0));
      }
      rows.push(row);
    }
    return rows;
  });
}

const text = (rows) => rows.map((r) => r.text).join("\n");

async function waitForText(page, wanted, what = wanted) {
  await page.waitForFunction(
    (w) => {
      if (!window.term) return false;
      const b = window.term.buffer.active;
      for (let y = 0; y < window.term.rows; y++)
        if (b.getLine(b.viewportY + y).translateToString().includes(w)) return true;
      return false;
    },
    wanted,
    { timeout: 5000, polling: 10 },
  ).catch(async (error) => {
    throw new Error(`waiting for ${what}: ${error.message}\n${text(await screenIn(page))}`);
  });
}

async function typeLine(page, line) {
  await page.keyboard.type(line);
  await page.keyboard.press("Enter");
}

const waitForExit = (page) =>
  page.waitForFunction(() => window.wwlExit !== undefined, null, { timeout: 5000, polling: 10 })
    .then(() => page.evaluate(() => window.wwlExit));

let browser;
let server;
const where = {};

before(async () => {
  browser = await launch();
  server = await serve(siteDir, 0);
  // The console's tab, at once.
  where.siteRoot = `http://127.0.0.1:${server.address().port}/`;
  where.singleFile = pathToFileURL(join(siteDir, "wwlocator.html")).href;
  where.site = `${where.siteRoot}#console`;
  where.single = `${where.singleFile}#console`;
});

after(async () => {
  await browser?.close();
  server?.close();
});

for (const kind of ["site", "single"]) {
  describe(`Page/${kind}`, () => {
    let context;
    let page;
    const errors = [];
    const requests = [];

    before(async () => {
      // Offline: the page needs nothing beyond what it was loaded with.
      context = await browser.newContext({ viewport: { width: 1024, height: 768 } });
      await context.route(/^https?:\/\/(?!127\.0\.0\.1[:/])/, (route) => route.abort());
      page = await context.newPage();
      page.on("pageerror", (error) => errors.push(error.message));
      page.on("request", (request) => requests.push(request.url()));
      // Every exit status the page reports, also of a run that a key typed
      // after the end has started again meanwhile.
      await page.addInitScript(() => {
        window.wwlExits = [];
        let status;
        Object.defineProperty(window, "wwlExit", {
          get: () => status,
          set: (value) => {
            status = value;
            if (value !== undefined) window.wwlExits.push(value);
          },
        });
      });
      await page.goto(where[kind]);
      await waitForText(page, "Coordenadas --> WW Locator    (S) ?", "the first menu");
    });

    after(async () => {
      await context?.close();
    });

    test("first_menu_text_and_colours", async () => {
      const rows = await screenIn(page);
      assert.equal(rows[0].text, "*".repeat(80));
      assert.equal(rows[1].text.trimEnd(), "Si tienes las Coordenadas y quieres el Locator, escribir --> S");
      assert.equal(rows[4].text.trimEnd(), "Coordenadas --> WW Locator    (S) ?");
      // White on blue, the screen's colours, with the terminal focused.
      assert.deepEqual(new Set(rows[1].fg.slice(0, 10)), new Set([15]));
      assert.deepEqual(new Set(rows[1].bg), new Set([1]));
      assert.ok(await page.evaluate(() => document.activeElement === window.term.textarea));
      assert.deepEqual(errors, []);
      // The single file loads nothing; the site only its own files.
      const outside = requests.filter((url) =>
        kind === "single" ? !url.startsWith("data:") && url !== where.singleFile : !url.startsWith(where.siteRoot));
      assert.deepEqual(outside, []);
    });

    test("position_to_locator_then_locator_to_centre_then_farewell", async () => {
      await typeLine(page, "S");
      await waitForText(page, "Latitud    GRADOS");
      for (const line of ["41", "42", "50", "72", "43", "39"]) await typeLine(page, line);
      await waitForText(page, "WORLD WIDE LOCATOR = F N  3  1 P R");
      await waitForText(page, "Otro calculo");
      await typeLine(page, "N");
      await waitForText(page, "WW Locator --> Coordenadas");
      await typeLine(page, "S");
      await waitForText(page, "Escribir el  WW Locator");
      await typeLine(page, "KN05AA");
      await waitForText(page, "Grados Sexadecimales =  45.02083");
      await waitForText(page, "Grados Sexagesimales = -20 -2 -30");
      await typeLine(page, "N");
      await waitForText(page, "Ciao e buoni DX");
      assert.equal(await waitForExit(page), 0);
      assert.ok(await page.isVisible("#again"));
    });

    test("any_key_starts_again_then_break_exits_130", async () => {
      await page.keyboard.press("x");
      await waitForText(page, "Coordenadas --> WW Locator    (S) ?", "the first menu again");
      assert.equal(await page.evaluate(() => window.wwlExit), undefined);
      await typeLine(page, "S");
      await waitForText(page, "Latitud    GRADOS");
      await page.keyboard.type("12");
      await page.keyboard.press("Control+C");
      await waitForText(page, "Premere un tasto per tornare al sistema");
      // Keys during the short pause are dropped: one more until it has ended.
      const exits = () => page.evaluate(() => window.wwlExits.length);
      const before = await exits();
      for (const until = Date.now() + 5000; (await exits()) === before && Date.now() < until;) {
        await page.keyboard.press("x");
        await page.waitForTimeout(50);
      }
      assert.deepEqual(await page.evaluate(() => window.wwlExits), [0, 130]);
      assert.deepEqual(errors, []);
    });

    test("button_starts_again", async () => {
      // A key typed after the break may have started a run already: end it.
      if ((await page.evaluate(() => window.wwlExit)) === undefined) {
        await waitForText(page, "Coordenadas --> WW Locator    (S) ?", "the first menu");
        await typeLine(page, "N");
        await waitForText(page, "WW Locator --> Coordenadas");
        await typeLine(page, "N");
        assert.equal(await waitForExit(page), 0);
      }
      await page.click("#again");
      await waitForText(page, "Coordenadas --> WW Locator    (S) ?", "the first menu again");
      assert.ok(await page.isHidden("#again"));
    });
  });
}

describe("Budgets", () => {
  // The first screen after the program's script starts: the best of seven
  // loads, each in a page of its own, as the machine's load slows some.
  for (const kind of ["site", "single"]) {
    test(`first_screen_time_${kind}`, async () => {
      const context = await browser.newContext();
      const times = [];
      for (let load = 0; load < 7; load++) {
        const page = await context.newPage();
        await page.goto(where[kind]);
        await page.waitForFunction(() => window.wwlTimes.firstScreen !== undefined, null,
          { timeout: 5000, polling: 10 });
        times.push(await page.evaluate(() => window.wwlTimes));
        await page.close();
      }
      await context.close();
      const ms = times.map((t) => t.firstScreen - t.programStart).sort((a, b) => a - b);
      const fromPage = times.map((t) => t.firstScreen - t.scriptStart).sort((a, b) => a - b);
      console.log(`${kind}: first screen ${ms[0].toFixed(1)} ms after the program's script ` +
        `started (best of 7; median ${ms[3].toFixed(1)}), ${fromPage[0].toFixed(1)} ms after the ` +
        "page's script");
      // A time depends on the machine and its load: it is reported here, and
      // held to its budget only where asked for (WWL_TIME_BUDGETS=1), never
      // as a condition of the ordinary test run.
      if (process.env.WWL_TIME_BUDGETS === "1")
        assert.ok(ms[0] <= 50, `${ms.map((t) => t.toFixed(1)).join(", ")} ms`);
    });
  }

  const gzipped = (file) => gzipSync(readFileSync(file), { level: 9 }).length;
  const listed = [];
  const walk = (dir, prefix = "") => {
    for (const name of readdirSync(dir)) {
      if (statSync(join(dir, name)).isDirectory()) walk(join(dir, name), `${prefix}${name}/`);
      else listed.push(prefix + name);
    }
  };
  walk(siteDir);
  // Every file that a visit to the site loads and keeps, the map's land
  // and the service worker among them; and the single file on its own.
  const siteFiles = ["index.html", "page.mjs", "console.mjs", "map.mjs", "wwlocator.js", "wwlocator.wasm", "xterm/xterm.css",
    "manifest.webmanifest", "icon.svg", "sw.js", "grids.mjs", "wwlocator_grids.js", "wwlocator_grids.wasm"];
  const fineLand = listed.filter((file) => /^map\/[A-R]{2}\.bin$/.test(file));

  // What the calculator fetches before it answers, and what the console
  // adds when it is opened.
  test("first_load_at_most_120_KB_gzipped", () => {
    const sum = (files) => files.reduce((total, f) => total + gzipped(join(siteDir, f)), 0);
    const first = sum(["index.html", "page.mjs", "wwlocator.js", "wwlocator.wasm"]);
    const console_ = sum(["console.mjs", "xterm/xterm.css"]);
    const map = sum(["map.mjs"]);
    console.log(`first load ${(first / 1024).toFixed(1)} KB gzipped; then the map ${(map / 1024).toFixed(1)} KB; ` +
      `the console adds ${(console_ / 1024).toFixed(1)} KB`);
    assert.ok(first <= 120 * 1024, `${first} bytes`);
  });

  // The whole site, the finer land of every field included; the single
  // file is held to its own budget below.
  test("site_at_most_500_KB_gzipped", () => {
    const sizes = siteFiles.map((f) => [f, gzipped(join(siteDir, f))]);
    sizes.push([`map/*.bin (${fineLand.length} fields)`, fineLand.reduce((sum, f) => sum + gzipped(join(siteDir, f)), 0)]);
    const total = sizes.reduce((sum, [, size]) => sum + size, 0);
    console.log(`site ${(total / 1024).toFixed(1)} KB gzipped: ` +
      sizes.map(([f, size]) => `${f} ${(size / 1024).toFixed(1)}`).join(", "));
    assert.ok(total <= 500 * 1024, `${total} bytes`);
    assert.ok(fineLand.length > 100, `${fineLand.length} fields of finer land`);
    assert.deepEqual([...listed].sort(), [...siteFiles, ...fineLand, "wwlocator.html"].sort());
  });

  test("single_file_at_most_350_KB_gzipped", () => {
    const bytes = gzipped(join(siteDir, "wwlocator.html"));
    console.log(`wwlocator.html ${(bytes / 1024).toFixed(1)} KB gzipped`);
    assert.ok(bytes <= 350 * 1024, `${bytes} bytes`);
  });
});
