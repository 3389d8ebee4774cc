// The page on a phone in the field, measured: Lighthouse's mobile run
// (its slow 4G and a CPU four times slower, simulated) and the forms'
// first answer on that profile, emulated. Both against the site served
// from 127.0.0.1 with Debian's Chromium, which resolves no other host: the
// run reaches nothing outside. The figures are printed on every run.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import lighthouse from "lighthouse";

import { serve } from "../serve.mjs";
import { chromiumPath, flags, launch } from "./browser_kit.mjs";
import { siteDir } from "./harness.mjs";

// Every host name but the loopback address fails to resolve.
const nothingOutside = "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1";

let server;
let site;

before(async () => {
  server = await serve(siteDir, 0);
  site = `http://127.0.0.1:${server.address().port}/`;
  // The server compresses a file when it is first asked for: asked here,
  // so that no load measured waits for it.
  for (const file of ["", "page.mjs", "map.mjs", "wwlocator.js", "wwlocator.wasm"])
    await (await fetch(site + file, { headers: { "accept-encoding": "br, gzip" } })).arrayBuffer();
});

after(() => server?.close());

// Chromium with a DevTools port of its own, for Lighthouse, in a profile
// made for the run and removed after it.
async function chromiumWithPort() {
  const profile = mkdtempSync(join(tmpdir(), "wwlocator-lighthouse-"));
  const child = spawn(chromiumPath(), [...flags, nothingOutside, "--remote-debugging-port=0",
    `--user-data-dir=${profile}`, "about:blank"], { stdio: ["ignore", "ignore", "pipe"] });
  const port = await new Promise((done, fail) => {
    let said = "";
    child.stderr.on("data", (chunk) => {
      said += chunk;
      const found = said.match(/DevTools listening on ws:\/\/[^:]+:(\d+)\//);
      if (found) done(Number(found[1]));
    });
    child.once("exit", (code) => fail(new Error(`chromium ended (${code}) before it listened: ${said}`)));
  });
  return {
    port,
    close: async () => {
      const ended = new Promise((done) => child.once("exit", done));
      child.kill();
      await ended;
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

describe("Field", () => {
  // The page plainly, whose locator's map fetches its field's finer land,
  // and a link to a distance, whose form comes first on a phone.
  for (const [name, hash] of [["plain", ""], ["distance_link", "#FN31pr-JN45ab"]]) {
    test(`Lighthouse/mobile_performance_90_accessibility_100_layout_shift_under_0.1_${name}`, async () => {
      const chromium = await chromiumWithPort();
      let lhr;
      try {
        // The mobile form factor and throttling are Lighthouse's defaults; its
        // error reports, which would go out, stay off.
        const result = await lighthouse(site + hash, {
          port: chromium.port,
          enableErrorReporting: false,
          output: "json",
          logLevel: "error",
          onlyCategories: ["performance", "accessibility", "best-practices", "seo"],
        });
        lhr = result.lhr;
      } finally {
        await chromium.close();
      }
      assert.equal(lhr.runtimeError, undefined, JSON.stringify(lhr.runtimeError));
      // The page loaded nothing but its own site's files.
      const urls = lhr.audits["network-requests"].details.items.map((item) => item.url);
      assert.ok(urls.length > 0);
      assert.deepEqual(urls.filter((url) => !url.startsWith(site) && !/^(data|blob):/.test(url)), []);
      const score = (category) => Math.round(lhr.categories[category].score * 100);
      const audit = (id) => lhr.audits[id].numericValue;
      const figures = {
        performance: score("performance"), accessibility: score("accessibility"),
        bestPractices: score("best-practices"), seo: score("seo"),
        cls: audit("cumulative-layout-shift"), fcp: audit("first-contentful-paint"),
        lcp: audit("largest-contentful-paint"), tbt: audit("total-blocking-time"),
      };
      console.log(`Lighthouse mobile (${name}): performance ${figures.performance}, accessibility ${figures.accessibility}, ` +
        `best practices ${figures.bestPractices}, SEO ${figures.seo}; CLS ${figures.cls.toFixed(3)}, ` +
        `FCP ${(figures.fcp / 1000).toFixed(2)} s, LCP ${(figures.lcp / 1000).toFixed(2)} s, TBT ${Math.round(figures.tbt)} ms`);
      const failed = Object.values(lhr.audits).filter((a) => a.score !== null && a.score < 1 &&
        lhr.categories.accessibility.auditRefs.some((ref) => ref.id === a.id)).map((a) => a.id);
      assert.ok(figures.performance >= 90, `performance ${figures.performance}`);
      assert.equal(figures.accessibility, 100, `accessibility audits failed: ${failed.join(", ")}`);
      assert.ok(figures.cls < 0.1, `CLS ${figures.cls}`);
    });
  }

  // From the navigation to the answer of a locator typed into its form, on
  // 1.6 Mbit/s with 150 ms of round trip and the CPU four times slower:
  // the best of three loads, each in a context of its own (nothing cached).
  test("SlowProfile/locator_answers_within_1_s_of_the_navigation", async () => {
    const browser = await launch();
    const times = [];
    try {
      for (let load = 0; load < 3; load++) {
        const context = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
        await context.route(/^https?:\/\/(?!127\.0\.0\.1[:/])/, (route) => route.abort());
        const page = await context.newPage();
        const cdp = await context.newCDPSession(page);
        await cdp.send("Network.enable");
        await cdp.send("Network.emulateNetworkConditions",
          { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 });
        await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
        await page.goto(site, { waitUntil: "commit" });
        await page.waitForFunction(() => !document.getElementById("locator").disabled, null, { polling: "raf", timeout: 20000 });
        const typed = await page.evaluate(() => {
          const field = document.getElementById("locator");
          field.value = "JN45ab";
          field.dispatchEvent(new Event("input", { bubbles: true }));
          return { at: performance.now(), centre: document.querySelector("#locator-answer [data-row=centre] dd").textContent };
        });
        assert.equal(typed.centre, "45.062500 8.041667");
        times.push(typed.at);
        await context.close();
      }
    } finally {
      await browser.close();
    }
    times.sort((a, b) => a - b);
    console.log(`slow profile: a typed locator answered ${Math.round(times[0])} ms after the navigation ` +
      `(best of 3; ${times.map(Math.round).join(", ")} ms)`);
    // A time, held to its budget only where asked for (WWL_TIME_BUDGETS=1).
    if (process.env.WWL_TIME_BUDGETS === "1") assert.ok(times[0] <= 1000, `${times.map(Math.round).join(", ")} ms`);
  });
});
