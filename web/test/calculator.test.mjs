// The calculator of the page in headless Chromium: its forms against the
// native `wwlocator --json`, links in the address, the browser's position
// (given, refused, followed across a cell), the map's SVG, phone sizes and
// the console's key bar, the console's colours and seams, offline after a
// first load, labels, and no message in the browser's console.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { readFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { after, before, describe, test } from "node:test";

import { serve } from "../serve.mjs";
import { launch, openPage } from "./browser_kit.mjs";
import { nativeProgram, siteDir } from "./harness.mjs";

let browser;
let server;
let site;

before(async () => {
  browser = await launch();
  server = await serve(siteDir, 0);
  site = `http://127.0.0.1:${server.address().port}/`;
});

after(async () => {
  await browser?.close();
  server?.close();
});

const open = (address, contextOptions) => openPage(browser, address, contextOptions);

const ready = (page) => page.waitForSelector("body[data-ready=true]", { state: "attached", timeout: 10000 });
const poll = { timeout: 5000, polling: 10 };

function native(words) {
  const run = spawnSync(nativeProgram, ["--json", ...words], { encoding: "utf8" });
  return { status: run.status, out: run.stdout.trim(), err: run.stderr.trim().replace(/^wwlocator: /, "") };
}

// Fills a field as one types it (an input event) and gives the rows of its
// form's answer and its error, as shown.
async function typeInto(page, field, value) {
  await page.fill(`#${field}`, value);
  return page.evaluate((id) => {
    const form = document.getElementById(id).closest("form");
    const rows = {};
    for (const row of form.querySelectorAll("[data-row]"))
      if (!row.hidden) rows[row.dataset.row] = row.querySelector("dd").textContent;
    const error = form.querySelector(".error");
    return { rows, error: error.hidden ? "" : error.textContent };
  }, field);
}

describe("Calculator", () => {
  let page;
  let context;
  let messages;
  before(async () => {
    ({ page, context, messages } = await open(site));
    await ready(page);
  });
  after(async () => {
    await context?.close();
  });

  // Each query through the page's form, and the same words through the
  // page's module and the native program: the same JSON, the same refusal.
  const positions = [
    ["decimal_signed", "41.7292 -72.7083", "6"],
    ["one_word_with_comma", "-33.87,151.21", "4"],
    ["degrees_minutes_seconds", "41:43:45N 72:42:30W", "8"],
    ["hemisphere_letters", "41.7292N 72.7083W", "10"],
    ["north_east_corner", "89.999999 179.999999", "6"],
    ["origin", "0 0", "6"],
    ["latitude_out_of_range", "91 0", "6"],
    ["not_a_longitude", "41 foo", "6"],
    // As maps and position pages print them, pasted whole: FN31pr.
    ["pasted_marks_blanks_and_comma", "41\u00B0 43.75\u2032 N, 72\u00B0 42.5\u2032 W", "6", "FN31pr"],
    ["pasted_blanks_and_comma", "41 43 45 N, 72 42 30 W", "6", "FN31pr"],
  ];
  for (const [name, text, precision, locator] of positions) {
    test(`Position/${name}`, async () => {
      await page.selectOption("#precision", precision);
      const shown = await typeInto(page, "position", text);
      const expected = native(["--precision", precision, ...text.split(" ")]);
      const module = await page.evaluate(([p, words]) =>
        window.wwlAnswers.ask(["--json", "--precision", p, ...words]), [precision, text.split(" ")]);
      assert.equal(module.out, expected.out);
      assert.equal(module.status, expected.status);
      if (locator) assert.equal(shown.rows.locator, locator);
      if (expected.status === 0) {
        assert.equal(shown.rows.locator, JSON.parse(expected.out).locator);
        assert.equal(shown.error, "");
      } else {
        assert.equal(shown.error, expected.err);
        assert.deepEqual(shown.rows, {});
      }
    });
  }

  const locators = [
    ["six_characters", "FN31pr"],
    ["lower_case", "jn45ab"],
    ["square", "KN05"],
    ["field", "RR"],
    ["last_cell", "RR99xx"],
    ["ten_characters", "FN31pr45ab"],
    ["odd_length", "FN3"],
    ["letter_out_of_range", "SN31pr"],
  ];
  for (const [name, text] of locators) {
    test(`Locator/${name}`, async () => {
      const shown = await typeInto(page, "locator", text);
      const expected = native([text]);
      if (expected.status === 0) {
        const json = JSON.parse(expected.out);
        assert.equal(shown.rows.centre, `${json.latitude.toFixed(6)} ${json.longitude.toFixed(6)}`);
        const plain = spawnSync(nativeProgram, [text], { encoding: "utf8" }).stdout.split("\n")[1];
        assert.equal(shown.rows.dms, plain);
        assert.equal(shown.error, "");
      } else {
        assert.equal(shown.error, expected.err);
      }
    });
  }

  const distances = [
    ["locators", "FN31pr", "JN45ab"],
    ["positions", "41.7292,-72.7083", "-33.87,151.21"],
    ["same_locator", "JN45ab", "JN45ab"],
    ["bad_locator", "FN31pr", "ZZ99"],
  ];
  for (const [name, from, to] of distances) {
    test(`Distance/${name}`, async (t) => {
      await page.fill("#from", from);
      const shown = await typeInto(page, "to", to);
      const expected = native([from, to]);
      const module = await page.evaluate((words) => window.wwlAnswers.ask(["--json", ...words]), [from, to]);
      if (module.status !== 0 && /GeographicLib/.test(module.err)) {
        // The WebAssembly build has no geodesic of its own to answer with.
        assert.equal(shown.error, module.err.replace(/^wwlocator: /, ""));
        t.skip("the WebAssembly build has no GeographicLib");
        return;
      }
      assert.equal(module.out, expected.out);
      if (expected.status === 0) assert.match(shown.rows.distance, /^\d+\.\d{3} km/);
      else assert.equal(shown.error, expected.err);
    });
  }

  // The map's drawing, read back from its SVG once the finer land it asked
  // for is in.
  const mapDrawn = (page) => page.waitForFunction(() => !document.getElementById("map").dataset.pending, null, poll);
  const viewBox = (page) => page.evaluate(() => {
    const { width, height } = document.getElementById("map").viewBox.baseVal;
    return { width, height };
  });

  test("Map/square_path_holds_the_centre_and_not_its_neighbours", async () => {
    await typeInto(page, "locator", "JN45");
    await mapDrawn(page);
    const { width, height } = await viewBox(page);
    const seen = await page.evaluate(() => {
      const svg = document.getElementById("map");
      const cell = svg.querySelector("path.cell");
      const centre = svg.querySelector("circle.centre");
      const point = new DOMPoint(+centre.getAttribute("cx"), +centre.getAttribute("cy"));
      const neighbours = [...svg.querySelectorAll("text.neighbour-label")];
      const box = cell.getBBox();
      return {
        inside: cell.isPointInFill(point),
        neighboursOutside: neighbours.every((label) =>
          !cell.isPointInFill(new DOMPoint(+label.getAttribute("x"), +label.getAttribute("y")))),
        labels: neighbours.map((label) => label.textContent).sort(),
        cellLabel: svg.querySelector("text.cell-label").textContent,
        area: box.width * box.height,
        land: svg.querySelector("path.land-fine").getAttribute("d").length,
        lines: ["field-lines", "square-lines"].map((c) => !!svg.querySelector(`path.${c}`)),
      };
    });
    assert.ok(seen.inside);
    assert.ok(seen.neighboursOutside);
    assert.equal(seen.cellLabel, "JN45");
    // The neighbours as the native program names the squares around the centre.
    const expected = [];
    for (const j of [-1, 0, 1]) {
      for (const i of [-1, 0, 1]) {
        if (i !== 0 || j !== 0) expected.push(JSON.parse(native(["--precision", "4", String(45.5 + j), String(9 + 2 * i)]).out).locator);
      }
    }
    assert.deepEqual(seen.labels, expected.sort());
    // Zoomed to the square with its neighbours around it: about a ninth.
    const share = seen.area / (width * height);
    assert.ok(share > 0.05 && share < 0.2, `${share}`);
    assert.ok(seen.land > 0);
    assert.deepEqual(seen.lines, [true, true]);
  });

  // A six-character cell is shown in the land around it, from the finer
  // land: a coast or a border crosses the view, and the lines of the cells
  // of its size where they are far enough apart.
  for (const locator of ["JN45ab", "FN31pr"]) {
    test(`Map/six_character_cell_${locator}_shows_a_coast_or_border`, async () => {
      await typeInto(page, "locator", locator);
      await mapDrawn(page);
      const seen = await page.evaluate(() => {
        const svg = document.getElementById("map");
        const { width, height } = svg.viewBox.baseVal;
        // Points along each line, counted where they fall in the view.
        const inView = (path) => {
          let inside = 0;
          const length = path.getTotalLength();
          for (let k = 0; k <= 200; k++) {
            const p = path.getPointAtLength((length * k) / 200);
            if (p.x > 0 && p.x < width && p.y > 0 && p.y < height) inside++;
          }
          return inside;
        };
        return {
          lines: [...svg.querySelectorAll("path.coast, path.border")].map(inView).reduce((a, b) => a + b, 0),
          fine: !!svg.querySelector("path.land-fine") && !svg.querySelector("path.land"),
          cellLines: !!svg.querySelector("path.cell-lines"),
          overview: !!svg.querySelector(".overview .overview-mark"),
        };
      });
      assert.ok(seen.lines > 0, "no coast or border in the view");
      assert.deepEqual({ ...seen, lines: true }, { lines: true, fine: true, cellLines: true, overview: true });
    });
  }

  // The finer land comes a field a file, each filled up to its field's
  // edges: those cuts are not coasts. KN09's west and north edges are the
  // fields' (20 E, 50 N), on land in the middle of its view.
  test("Map/cut_between_two_fields_is_not_drawn_as_a_coast", async () => {
    await typeInto(page, "locator", "KN09");
    await mapDrawn(page);
    const along = await page.evaluate(() => {
      const svg = document.getElementById("map");
      const cell = svg.querySelector("path.cell").getBBox();
      const [x20, y50] = [cell.x, cell.y];
      const found = [];
      for (const part of svg.querySelector("path.coast").getAttribute("d").split("M").slice(1)) {
        const points = [...part.matchAll(/(-?[\d.]+(?:e-?\d+)?),(-?[\d.]+(?:e-?\d+)?)/g)].map((m) => [+m[1], +m[2]]);
        for (let k = 1; k < points.length; k++) {
          const [[ax, ay], [bx, by]] = [points[k - 1], points[k]];
          const onX = Math.abs(ax - x20) < 0.05 && Math.abs(bx - x20) < 0.05 && Math.abs(ay - by) > 0.5;
          const onY = Math.abs(ay - y50) < 0.05 && Math.abs(by - y50) < 0.05 && Math.abs(ax - bx) > 0.5;
          if (onX || onY) found.push(`${ax},${ay} ${bx},${by}`);
        }
      }
      return { found, fields: !!svg.querySelector("path.land-fine") };
    });
    assert.deepEqual(along, { found: [], fields: true });
  });

  // The finer land from the sphere to the plane: Antarctica round the
  // pole, and Eurasia, which crosses the antimeridian, not drawn across the
  // world at Chukotka's latitudes and Wrangel Island's (the Norwegian Sea
  // in IP62, Baffin Bay in GP07, the East Siberian Sea in RQ01 are sea).
  for (const [locator, land] of [["AA00aa", true], ["JN45ab", true], ["IP62", false], ["GP07", false], ["RQ01", false]]) {
    test(`Map/finer_land_at_the_centre_of_${locator}_is_${land ? "land" : "sea"}`, async () => {
      await typeInto(page, "locator", locator);
      await mapDrawn(page);
      const seen = await page.evaluate(() => {
        const fill = document.querySelector("#map path.land-fine");
        const centre = document.querySelector("#map circle.centre");
        return fill && fill.isPointInFill(new DOMPoint(+centre.getAttribute("cx"), +centre.getAttribute("cy")));
      });
      assert.equal(seen, land);
    });
  }

  // A square on the antimeridian (Fiji's RH93): its neighbours beyond it
  // named, the Lau Islands' coasts drawn beyond it from the next field.
  test("Map/view_goes_on_across_the_antimeridian", async () => {
    await typeInto(page, "locator", "RH93");
    await mapDrawn(page);
    const seen = await page.evaluate(() => {
      const svg = document.getElementById("map");
      const { width, height } = svg.viewBox.baseVal;
      const box = svg.querySelector("path.cell").getBBox();
      const x180 = box.x + box.width;
      const coast = svg.querySelector("path.coast");
      let beyond = 0;
      for (let k = 0, length = coast.getTotalLength(); k <= 400; k++) {
        const p = coast.getPointAtLength((length * k) / 400);
        if (p.x > x180 + 5 && p.x < width && p.y > 0 && p.y < height) beyond++;
      }
      return { beyond, labels: [...svg.querySelectorAll("text.neighbour-label")].map((t) => t.textContent).sort() };
    });
    assert.deepEqual(seen.labels, ["AH02", "AH03", "AH04", "RH82", "RH83", "RH84", "RH92", "RH94"]);
    assert.ok(seen.beyond > 0, "no coast east of 180");
  });

  // The map is centred on the cell it shows, whatever the cell's size.
  for (const locator of ["JN45ab", "FN31", "KP20le12"]) {
    test(`Map/centres_the_cell_${locator}`, async () => {
      await typeInto(page, "locator", locator);
      const { width, height } = await viewBox(page);
      const centre = await page.evaluate(() => {
        const circle = document.querySelector("#map circle.centre");
        return [+circle.getAttribute("cx"), +circle.getAttribute("cy")];
      });
      assert.ok(Math.abs(centre[0] - width / 2) < 0.5 && Math.abs(centre[1] - height / 2) < 0.5, `${centre}`);
    });
  }

  // A square's neighbours are squares, each labelled with its own name.
  test("Map/neighbours_of_a_square_are_labelled_with_their_names", async () => {
    await typeInto(page, "locator", "FN31");
    const labels = await page.evaluate(() =>
      [...document.querySelectorAll("#map text.neighbour-label")].map((label) => label.textContent).sort());
    assert.deepEqual(labels, ["FN20", "FN21", "FN22", "FN30", "FN32", "FN40", "FN41", "FN42"]);
  });

  test("Map/distance_path_starts_at_the_centre_of_the_projection", async () => {
    await page.fill("#from", "FN31pr");
    await typeInto(page, "to", "PM95vr");
    const { width, height } = await viewBox(page);
    const seen = await page.evaluate(() => {
      const svg = document.getElementById("map");
      const start = (selector) => svg.querySelector(selector).getAttribute("d").match(/^M([-\d.e]+),([-\d.e]+)/).slice(1).map(Number);
      return {
        short: start("path.short-path"),
        long: start("path.long-path"),
        rings: svg.querySelectorAll("path.ring").length,
        from: svg.querySelector("circle.from") && [+svg.querySelector("circle.from").getAttribute("cx"), +svg.querySelector("circle.from").getAttribute("cy")],
        labels: [...svg.querySelectorAll("text.station-label")].map((t) => t.textContent),
      };
    });
    for (const point of [seen.short, seen.long, seen.from]) {
      assert.ok(Math.abs(point[0] - width / 2) < 0.5 && Math.abs(point[1] - height / 2) < 0.5, `${point}`);
    }
    assert.equal(seen.rings, 19);
    assert.deepEqual(seen.labels, ["FN31pr", "PM95vr"]);
  });

  test("Budget/answer_within_16_ms_of_a_key", async () => {
    await page.click("#locator");
    await page.fill("#locator", "");
    await page.evaluate(() => {
      window.keyTimes = [];
      let down = 0;
      document.addEventListener("keydown", () => (down = performance.now()), true);
      // After the page's own handler, on the way up.
      document.addEventListener("input", () => window.keyTimes.push(performance.now() - down));
    });
    for (const key of "JN45ab") await page.keyboard.type(key);
    for (let i = 0; i < 5; i++) {
      await page.keyboard.press("Backspace");
      await page.keyboard.type("b");
    }
    const times = (await page.evaluate(() => window.keyTimes)).sort((a, b) => a - b);
    console.log(`form answers: ${times.at(-1).toFixed(2)} ms at most after a key ` +
      `(median ${times[Math.floor(times.length / 2)].toFixed(2)}, ${times.length} keys)`);
    if (process.env.WWL_TIME_BUDGETS === "1") assert.ok(times.at(-1) <= 16, `${times.join(", ")}`);
    assert.equal((await typeInto(page, "locator", "JN45ab")).rows.centre, "45.062500 8.041667");
  });

  test("Labels/every_control_is_labelled", async () => {
    const unlabelled = await page.evaluate(() =>
      [...document.querySelectorAll("input, select, button")].filter((control) => {
        if (control.tagName === "BUTTON") return !(control.getAttribute("aria-label") || control.textContent.trim());
        return !control.labels?.length || ![...control.labels].some((l) => l.textContent.trim());
      }).map((control) => control.outerHTML));
    assert.deepEqual(unlabelled, []);
  });

  test("Words/switch_to_spanish_and_back", async () => {
    await page.selectOption("#language", "es");
    assert.equal(await page.textContent("#tab-calculator"), "Calculadora");
    assert.equal(await page.getAttribute("html", "lang"), "es");
    assert.match(await page.textContent("#locator-form legend"), /^Locator → posición$/);
    await page.selectOption("#language", "en");
    assert.equal(await page.textContent("#tab-calculator"), "Calculator");
    assert.deepEqual(messages, []);
  });
});

describe("Page", () => {
  test("Words/spanish_from_the_browser_language", async () => {
    const { context, page, messages } = await open(site, { locale: "es-ES" });
    try {
      await ready(page);
      assert.equal(await page.textContent("#tab-calculator"), "Calculadora");
      assert.equal(await page.textContent("#where"), "Dónde estoy");
      assert.equal(await page.getAttribute("html", "lang"), "es");
      assert.deepEqual(messages, []);
    } finally {
      await context.close();
    }
  });

  test("Print/the_forms_and_the_map_without_the_page_around_them", async () => {
    const { context, page } = await open(site);
    try {
      await ready(page);
      await page.emulateMedia({ media: "print" });
      const shown = await page.evaluate(() => Object.fromEntries(
        ["top", "tab-console", "where", "map", "locator-form"].map((id) =>
          [id, document.getElementById(id).getClientRects().length > 0])));
      assert.deepEqual(shown, { top: false, "tab-console": false, where: false, map: true, "locator-form": true });
    } finally {
      await context.close();
    }
  });
});

describe("Address", () => {
  const cases = [
    ["locator", "#JN45ab", "locator", "JN45ab", "path.cell"],
    ["position", "#41.7292,-72.7083", "position", "41.7292 -72.7083", "path.cell"],
    ["distance", "#FN31pr-JN45ab", "to", "JN45ab", "path.short-path"],
    ["distance_of_positions", "#41.7292,-72.7083--33.87,151.21", "to", "-33.87,151.21", "path.short-path"],
  ];
  for (const [name, hash, field, value, drawn] of cases) {
    test(`Address/opens_${name}`, async () => {
      const { context, page, messages } = await open(site + hash);
      try {
        await ready(page);
        assert.equal(await page.inputValue(`#${field}`), value);
        assert.ok(await page.$(`#map ${drawn}`));
        if (name === "position") assert.equal(await page.textContent("[data-row=locator] dd"), "FN31pr");
        if (name === "distance") assert.equal(await page.inputValue("#from"), "FN31pr");
        if (name === "distance_of_positions") assert.equal(await page.inputValue("#from"), "41.7292,-72.7083");
        assert.deepEqual(messages, []);
      } finally {
        await context.close();
      }
    });
  }

  test("Address/follows_the_form", async () => {
    const { context, page } = await open(site);
    try {
      await ready(page);
      const hash = () => page.evaluate(() => location.hash);
      assert.equal(await hash(), "");
      await page.fill("#locator", "KN05aa");
      assert.equal(await hash(), "#KN05aa");
      assert.equal(await page.getAttribute("#link", "href"), "#KN05aa");
    } finally {
      await context.close();
    }
  });
});

describe("Geolocation", () => {
  const here = { latitude: 41.7292, longitude: -72.7083, accuracy: 12 };

  test("Geolocation/where_am_i_gives_the_locator_and_accuracy", async () => {
    const { context, page, messages } = await open(site, { permissions: ["geolocation"], geolocation: here });
    try {
      await ready(page);
      await page.click("#where");
      await page.waitForFunction(() => document.getElementById("geo-status").textContent.includes("FN31pr"), null, poll);
      assert.equal(await page.textContent("#geo-status"), "You are in FN31pr, within 12 m");
      assert.equal(await page.inputValue("#position"), "41.729200 -72.708300");
      assert.deepEqual(messages, []);
    } finally {
      await context.close();
    }
  });

  test("Geolocation/refused_says_so", async () => {
    const { context, page } = await open(site, { geolocation: here });
    try {
      await ready(page);
      await page.click("#where");
      await page.waitForFunction(() => /refused/.test(document.getElementById("geo-status").textContent), null, poll);
      assert.match(await page.textContent("#geo-status"), /^The position was refused: allow this page/);
    } finally {
      await context.close();
    }
  });

  test("Geolocation/following_shows_the_crossing_and_vibrates", async () => {
    const { context, page, messages } = await open(site, { permissions: ["geolocation"], geolocation: here });
    try {
      await page.evaluate(() => {
        window.vibrations = [];
        navigator.vibrate = (pattern) => window.vibrations.push(pattern) > 0;
      });
      await ready(page);
      await page.click("#follow");
      assert.equal(await page.getAttribute("#follow", "aria-pressed"), "true");
      await page.waitForFunction(() => document.getElementById("geo-status").textContent.includes("FN31pr"), null, poll);
      // North across the cell's edge at 41.75.
      await context.setGeolocation({ latitude: 41.7521, longitude: -72.7083, accuracy: 8 });
      await page.waitForFunction(() => document.querySelectorAll("#crossings li").length === 1, null, poll);
      assert.match(await page.textContent("#crossings li"), /Crossed from FN31pr into FN31ps$/);
      assert.equal(await page.evaluate(() => window.vibrations.length), 1);
      // Within the same cell: no crossing.
      await context.setGeolocation({ latitude: 41.76, longitude: -72.71, accuracy: 8 });
      await page.waitForFunction(() => document.getElementById("position").value === "41.760000 -72.710000", null, poll);
      assert.equal(await page.evaluate(() => document.querySelectorAll("#crossings li").length), 1);
      await page.click("#follow");
      assert.equal(await page.getAttribute("#follow", "aria-pressed"), "false");
      assert.deepEqual(messages, []);
    } finally {
      await context.close();
    }
  });
});

describe("Phone", () => {
  for (const [name, width, height] of [["portrait", 390, 844], ["landscape", 844, 390]]) {
    test(`Phone/${name}_readable_and_no_sideways_scroll`, async () => {
      const { context, page, messages } = await open(site,
        { viewport: { width, height }, isMobile: true, hasTouch: true, deviceScaleFactor: 1 });
      try {
        await ready(page);
        const seen = await page.evaluate(() => {
          const wide = [];
          const small = [];
          const tiny = [];
          for (const node of document.querySelectorAll("#calculator *, header *, #tabs *")) {
            if (node.closest("svg") || !node.getClientRects().length) continue;
            const box = node.getBoundingClientRect();
            if (box.right > window.innerWidth + 0.5 || box.left < -0.5) wide.push(node.outerHTML.slice(0, 80));
            const hasText = [...node.childNodes].some((c) => c.nodeType === 3 && c.textContent.trim());
            if (hasText && parseFloat(getComputedStyle(node).fontSize) < 16) small.push(node.outerHTML.slice(0, 80));
            if (node.matches("input, select, button") && (box.height < 44 || box.width < 44))
              tiny.push(node.outerHTML.slice(0, 80));
          }
          return { wide, small, tiny, scroll: document.documentElement.scrollWidth - window.innerWidth };
        });
        assert.deepEqual(seen, { wide: [], small: [], tiny: [], scroll: 0 });
        assert.deepEqual(messages, []);
      } finally {
        await context.close();
      }
    });
  }

  // After a link to a distance, its answer and the whole map are in the
  // window, as the page has scrolled it.
  for (const [width, height] of [[390, 844], [844, 390], [360, 640], [768, 1024], [1366, 768]]) {
    test(`Phone/distance_link_shows_answer_and_map_${width}x${height}`, async () => {
      const small = width < 900;
      const { context, page } = await open(`${site}#FN31pr-JN45ab`,
        { viewport: { width, height }, isMobile: small, hasTouch: small });
      try {
        await ready(page);
        const seen = await page.evaluate(() => {
          const inView = (node) => {
            const box = node.getBoundingClientRect();
            return box.top >= 0 && box.bottom <= window.innerHeight;
          };
          return { answer: inView(document.querySelector("#distance-answer [data-row=distance] dd")),
            map: inView(document.getElementById("map")) };
        });
        assert.deepEqual(seen, { answer: true, map: true });
      } finally {
        await context.close();
      }
    });
  }

  // The console on a phone: the terminal above the key bar, the cursor's
  // row too after the program has ended; Ctrl+] leaves the terminal.
  for (const [width, height] of [[844, 390], [360, 640], [390, 844]]) {
    test(`Phone/console_above_the_key_bar_${width}x${height}`, async () => {
      const { context, page } = await open(`${site}#console`,
        { viewport: { width, height }, isMobile: true, hasTouch: true });
      const bar = () => page.evaluate(() => {
        const bar = document.getElementById("keybar").getBoundingClientRect();
        const term = window.term.element.getBoundingClientRect();
        const row = term.height / window.term.rows;
        return { terminal: term.bottom <= bar.top + 0.5,
          cursor: term.top + (window.term.buffer.active.cursorY + 1) * row <= bar.top + 0.5 };
      });
      try {
        await page.waitForFunction(() => window.wwlTimes.firstScreen !== undefined, null, poll);
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        assert.deepEqual(await bar(), { terminal: true, cursor: true });
        await page.keyboard.type("N");
        await page.keyboard.press("Enter");
        await page.keyboard.type("N");
        await page.keyboard.press("Enter");
        await page.waitForFunction(() => window.wwlExit !== undefined, null, poll);
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        assert.equal((await bar()).cursor, true);
        await page.keyboard.press("Control+BracketRight");
        assert.equal(await page.evaluate(() => document.activeElement.id), "tab-console");
        await page.keyboard.press("Shift+Tab");
        assert.equal(await page.evaluate(() => document.activeElement.id), "tab-calculator");
      } finally {
        await context.close();
      }
    });
  }

  test("Phone/leave_button_leaves_the_terminal", async () => {
    const { context, page } = await open(`${site}#console`);
    try {
      await page.waitForFunction(() => window.wwlTimes.firstScreen !== undefined, null, poll);
      assert.ok(await page.evaluate(() => document.activeElement === window.term.textarea));
      await page.click("#leave");
      assert.equal(await page.evaluate(() => document.activeElement.id), "tab-console");
    } finally {
      await context.close();
    }
  });

  test("Phone/key_bar_sends_its_keys_to_the_console", async () => {
    const { context, page, messages } = await open(`${site}#console`,
      { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
    const shows = (text) => page.waitForFunction((w) => {
      if (!window.term) return false;
      const b = window.term.buffer.active;
      for (let y = 0; y < window.term.rows; y++)
        if (b.getLine(b.viewportY + y).translateToString().includes(w)) return true;
      return false;
    }, text, poll);
    try {
      await shows("Coordenadas --> WW Locator    (S) ?");
      const seen = await page.evaluate(() => ({
        font: window.term.options.fontSize,
        page: document.documentElement.scrollWidth - window.innerWidth,
        keys: [...document.querySelectorAll("#keybar button")].map((b) => b.getBoundingClientRect().height),
      }));
      assert.ok(seen.font >= 14, `${seen.font}`);
      assert.equal(seen.page, 0);
      assert.ok(seen.keys.every((h) => h >= 44), `${seen.keys}`);
      await page.keyboard.type("S");
      await page.click("#keybar button:text-is('Enter')");
      await shows("Latitud    GRADOS");
      await page.keyboard.type("4x");
      await page.click("#keybar button[aria-label=Left]");
      await page.click("#keybar button:text-is('Del')");
      await page.click("#keybar button:text-is('Enter')");
      await shows("Sur) ? 4");
      await page.keyboard.type("12");
      await page.click("#keybar button:text-is('Ctrl+C')");
      await shows("Premere un tasto per tornare al sistema");
      assert.deepEqual(messages, []);
    } finally {
      await context.close();
    }
  });
});

describe("MapLabels", () => {
  // Every label of the map at least 12 CSS pixels high and whole inside
  // the map, on a small phone and on a laptop: a square with its
  // neighbours, a cell at the world's corners, and distances, one to the
  // antipode, whose far end is on the map's rim.
  const views = ["#JN45", "#JN45ab", "#RR99xx", "#AA00aa", "#RR", "#JN45ab-AE44aw", "#FN31pr-JN45ab"];
  for (const width of [360, 1366]) {
    test(`MapLabels/at_least_12_px_and_inside_the_map_${width}px`, async () => {
      const small = width < 900;
      const { context, page } = await open(site,
        { viewport: { width, height: small ? 640 : 768 }, isMobile: small, hasTouch: small });
      try {
        const faults = [];
        for (const hash of views) {
          await page.goto(site + hash);
          await ready(page);
          await page.waitForFunction(() => !document.getElementById("map").dataset.pending, null, poll);
          const seen = await page.evaluate(() => {
            const svg = document.getElementById("map");
            const frame = svg.getBoundingClientRect();
            const scale = frame.width / svg.viewBox.baseVal.width;
            return [...svg.querySelectorAll("text")].map((text) => {
              const box = text.getBoundingClientRect();
              return { text: text.textContent, px: parseFloat(getComputedStyle(text).fontSize) * scale,
                inside: box.left >= frame.left && box.right <= frame.right && box.top >= frame.top && box.bottom <= frame.bottom };
            });
          });
          if (!seen.length) faults.push(`${hash}: no label`);
          for (const label of seen) {
            if (label.px < 12) faults.push(`${hash} ${label.text}: ${label.px.toFixed(1)} px`);
            if (!label.inside) faults.push(`${hash} ${label.text}: cut off`);
          }
        }
        assert.deepEqual(faults, []);
      } finally {
        await context.close();
      }
    });
  }
});

describe("Console", () => {
  // The PC palette, and the backgrounds of two blue rows meeting with no
  // seam between them: every pixel across their edge is #0000aa.
  for (const [name, width, height, scale] of [["desktop", 1280, 800, 1], ["small_window", 1000, 700, 1], ["zoomed", 1100, 760, 1.25]]) {
    test(`Console/blue_rows_meet_without_a_seam_${name}`, async () => {
      const { context, page } = await open(`${site}#console`, { viewport: { width, height }, deviceScaleFactor: scale });
      try {
        await page.waitForFunction(() => window.wwlTimes.firstScreen !== undefined, null, poll);
        const theme = await page.evaluate(() => window.term.options.theme);
        assert.equal(theme.blue, "#0000aa");
        assert.equal(theme.brightWhite, "#ffffff");
        assert.equal(theme.background, "#000000");
        const rows = await page.evaluate(() =>
          [...document.querySelectorAll(".xterm-rows > div")].slice(1, 3).map((r) => {
            const box = r.getBoundingClientRect();
            return { left: box.left, right: box.right, top: box.top, bottom: box.bottom };
          }));
        const clip = { x: Math.ceil(rows[0].left), y: Math.floor(rows[0].top + 2),
          width: Math.floor(rows[0].right - rows[0].left) - 2, height: Math.floor(rows[1].bottom - rows[0].top) - 4 };
        const png = (await page.screenshot({ clip })).toString("base64");
        const seen = await page.evaluate(async (data) => {
          const image = new Image();
          image.src = `data:image/png;base64,${data}`;
          await image.decode();
          const canvas = new OffscreenCanvas(image.width, image.height);
          const context2d = canvas.getContext("2d");
          context2d.drawImage(image, 0, 0);
          const pixels = context2d.getImageData(0, 0, image.width, image.height).data;
          // Each line of pixels: how many are not the blue background nor
          // the white of a character. A seam is a whole line of them.
          const lines = [];
          let blues = 0;
          for (let y = 0; y < image.height; y++) {
            let other = 0;
            for (let x = 0; x < image.width; x++) {
              const at = (y * image.width + x) * 4;
              const [r, g, b] = [pixels[at], pixels[at + 1], pixels[at + 2]];
              const blue = r === 0 && g === 0 && b === 0xaa;
              if (blue) blues++;
              else if (!(r > 0 && r === g && g >= b)) other++;
            }
            lines.push(other);
          }
          return { lines, blues, width: image.width };
        }, png);
        // Antialiased letters bring blends of white and blue; a seam is a
        // line of dark blue right across.
        assert.ok(seen.blues > (seen.width * seen.lines.length) / 2, `${seen.blues} pixels of #0000aa`);
        const worst = Math.max(...seen.lines);
        assert.ok(worst < seen.width / 2, `lines of other colours: ${seen.lines.join(" ")}`);
      } finally {
        await context.close();
      }
    });
  }
});

describe("Offline", () => {
  test("Offline/reload_with_no_network_shows_the_page_and_answers", async () => {
    const { context, page, messages } = await open(site);
    try {
      await ready(page);
      await page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        if (!navigator.serviceWorker.controller)
          await new Promise((done) => navigator.serviceWorker.addEventListener("controllerchange", done, { once: true }));
      });
      await context.setOffline(true);
      await page.reload();
      await ready(page);
      assert.equal((await typeInto(page, "locator", "KN05aa")).rows.centre, "45.020833 20.041667");
      await page.click("#tab-console");
      await page.waitForFunction(() => window.wwlTimes.firstScreen !== undefined, null, poll);
      assert.deepEqual(messages, []);
    } finally {
      await context.close();
    }
  });

  // The server counts what it sends. No route here: a routed context has no
  // HTTP cache, which the first visit's worker takes the page's files from.
  test("Offline/first_visit_fetches_each_file_once_then_a_deep_link_opens_offline", async () => {
    const sent = {};
    const count = (request) => {
      const path = new URL(request.url, site).pathname;
      sent[path] = (sent[path] ?? 0) + 1;
    };
    server.on("request", count);
    const context = await browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(site);
      await ready(page);
      await page.waitForSelector("#offline:not([hidden])", { timeout: 10000 });
      assert.equal(await page.textContent("#offline"), "Ready to work offline.");
      const twice = Object.entries(sent).filter(([, n]) => n > 1);
      assert.deepEqual(twice, []);
      assert.equal(sent["/index.html"], undefined);
      assert.equal(sent["/wwlocator.html"], 1);
      assert.equal(sent["/console.mjs"], 1);
      await context.setOffline(true);
      const other = await context.newPage();
      await other.goto(`${site}#FN31pr-JN45ab`);
      await ready(other);
      assert.equal(await other.inputValue("#to"), "JN45ab");
      assert.ok(await other.$("#map path.short-path"));
      // The finer land of a field this visit never showed, from the worker.
      await other.evaluate(() => (location.hash = "#PM95vr"));
      await other.waitForFunction(() => document.querySelector("#map path.cell") && !document.getElementById("map").dataset.pending, null, poll);
      assert.ok(await other.$("#map path.land-fine"));
      assert.equal(sent["/map/PM.bin"], 1);
      await other.reload();
      await ready(other);
      // The message once: not on a later visit.
      await other.waitForTimeout(300);
      assert.equal(await other.isHidden("#offline"), true);
      const single = await context.newPage();
      await single.goto(`${site}wwlocator.html#KN05aa`);
      await ready(single);
      assert.equal(await single.textContent("#locator-answer [data-row=centre] dd"), "45.020833 20.041667");
    } finally {
      server.off("request", count);
      await context.close();
    }
  });

  // A link as other pages write it, with a query string before the locator,
  // opens from the worker's cache as the plain one does.
  test("Offline/deep_link_with_a_query_string_answers", async () => {
    const context = await browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(site);
      await ready(page);
      await page.waitForSelector("#offline:not([hidden])", { timeout: 10000 });
      await context.setOffline(true);
      const other = await context.newPage();
      await other.goto(`${site}index.html?from=link#FN31pr`);
      await ready(other);
      assert.equal(await other.inputValue("#locator"), "FN31pr");
      assert.equal(await other.textContent("#locator-answer [data-row=centre] dd"), "41.729167 -72.708333");
    } finally {
      await context.close();
    }
  });

  test("Offline/single_file_answers_from_disk", async () => {
    const { context, page, messages } = await open(pathToFileURL(join(siteDir, "wwlocator.html")).href);
    try {
      await ready(page);
      assert.equal((await typeInto(page, "locator", "FN31pr")).rows.centre, "41.729167 -72.708333");
      assert.deepEqual(messages, []);
    } finally {
      await context.close();
    }
  });
});

describe("Faults", () => {
  // A build whose command line has no 12 characters: its page.mjs served as
  // that build's would answer, the precision list without 12.
  test("Faults/precision_list_without_12_where_the_build_has_not_it", async () => {
    const context = await browser.newContext({ serviceWorkers: "block" });
    await context.route(/^https?:\/\/(?!127\.0\.0\.1[:/])/, (route) => route.abort());
    await context.route(/\/page\.mjs$/, async (route) => {
      const response = await route.fetch();
      const body = (await response.text()).replace(/twelve:\s*\w+\(\[\s*"--precision",\s*"12",\s*"0",\s*"0"\s*\]\)/, "twelve: false");
      assert.notEqual(body, await response.text(), "the test finds where the page asks for 12");
      await route.fulfill({ response, body });
    });
    try {
      const page = await context.newPage();
      await page.goto(site);
      await page.waitForSelector("body[data-answers=true]", { state: "attached", timeout: 10000 });
      const offered = await page.evaluate(() => [...document.getElementById("precision").options].map((o) => o.value));
      assert.deepEqual(offered, ["4", "6", "8", "10"]);
    } finally {
      await context.close();
    }
  });

  // A "-" of its own is a word the command line would read the standard
  // input for: refused, as any other word that is not a position.
  for (const [name, text] of [["trailing_minus", "41.729167, -"], ["lone_minus", "-"]]) {
    test(`Faults/position_${name}_is_refused`, async () => {
      const { context, page, messages } = await open(site);
      try {
        await ready(page);
        const shown = await typeInto(page, "position", text);
        assert.deepEqual(shown.rows, {});
        assert.notEqual(shown.error, "");
        assert.deepEqual(messages, []);
      } finally {
        await context.close();
      }
    });
  }

  // The finer land refused (a server without it): the map keeps the
  // coarser land and waits no more, and asks again for the next view.
  test("Faults/finer_land_refused_keeps_the_coarser_land_then_asks_again", async () => {
    const context = await browser.newContext({ serviceWorkers: "block" });
    await context.route(/^https?:\/\/(?!127\.0\.0\.1[:/])/, (route) => route.abort());
    await context.route(/\/map\/[A-R]{2}\.bin$/, (route) => route.fulfill({ status: 404, body: "" }));
    const errors = [];
    try {
      const page = await context.newPage();
      page.on("pageerror", (error) => errors.push(error.message));
      await page.goto(`${site}#JN45ab`);
      await ready(page);
      const land = () => page.evaluate(() => {
        const svg = document.getElementById("map");
        return { coarse: !!svg.querySelector("path.land"), fine: !!svg.querySelector("path.land-fine"), pending: "pending" in svg.dataset };
      });
      assert.deepEqual(await land(), { coarse: true, fine: false, pending: false });
      await context.unroute(/\/map\/[A-R]{2}\.bin$/);
      await page.fill("#locator", "JN45ac");
      await page.waitForFunction(() => !!document.querySelector("#map path.land-fine"), null, poll);
      assert.deepEqual(await land(), { coarse: false, fine: true, pending: false });
      assert.deepEqual(errors, []);
    } finally {
      await context.close();
    }
  });

  test("Faults/refused_locator_marks_the_map_caption_and_link", async () => {
    const { context, page } = await open(site);
    try {
      await ready(page);
      const mapState = () => page.evaluate(() => ({
        stale: document.getElementById("map-box").dataset.stale === "true",
        caption: document.getElementById("map-caption").textContent,
        link: !document.getElementById("link").closest("p").hidden,
      }));
      await typeInto(page, "locator", "KN05aa");
      assert.deepEqual(await mapState(), { stale: false, caption: "Map of KN05aa and the land around it", link: true });
      assert.equal((await typeInto(page, "locator", "rubbish")).rows.centre, undefined);
      const refused = await mapState();
      assert.equal(refused.stale, true);
      assert.equal(refused.link, false);
      assert.match(refused.caption, /not the answer/);
      await typeInto(page, "locator", "KN05ab");
      assert.deepEqual(await mapState(), { stale: false, caption: "Map of KN05ab and the land around it", link: true });
    } finally {
      await context.close();
    }
  });

  test("Faults/refused_address_is_kept", async () => {
    const { context, page } = await open(`${site}#garbage`);
    try {
      await ready(page);
      assert.notEqual(await page.textContent("#locator-error"), "");
      assert.equal(await page.evaluate(() => location.hash), "#garbage");
    } finally {
      await context.close();
    }
  });

  test("Faults/language_chosen_is_remembered", async () => {
    const { context, page } = await open(site);
    try {
      await ready(page);
      await page.selectOption("#language", "es");
      await page.reload();
      await ready(page);
      assert.equal(await page.textContent("#tab-calculator"), "Calculadora");
      assert.equal(await page.inputValue("#language"), "es");
    } finally {
      await context.close();
    }
  });

  test("Faults/tab_list_inside_a_landmark", async () => {
    const { context, page } = await open(site);
    try {
      const outside = await page.evaluate(() =>
        !document.querySelector("[role=tablist]").parentElement.closest("main, header, footer, aside, [role=region][aria-label]"));
      assert.equal(outside, false);
    } finally {
      await context.close();
    }
  });
});

describe("Served", () => {
  // The page's module held back: what the HTML as served shows by itself.
  for (const [name, locale, tab, where] of [["english", "en-GB", "Calculator", "Where am I"], ["spanish", "es-ES", "Calculadora", "Dónde estoy"]]) {
    test(`Served/words_before_the_module_${name}`, async () => {
      const context = await browser.newContext({ locale });
      try {
        await context.route(/\/page\.mjs$/, (route) => route.abort());
        const page = await context.newPage();
        await page.goto(site);
        assert.equal(await page.textContent("#tab-calculator"), tab);
        assert.equal(await page.textContent("#where"), where);
        assert.equal(await page.textContent("#position-answer [data-row=locator] dd"), "FN31pr");
        assert.equal(await page.textContent("#locator-answer [data-row=dms] dd"), "41:43:45N 72:42:30W");
        assert.notEqual(await page.textContent("#help-list"), "");
      } finally {
        await context.close();
      }
    });
  }

  // Plainly and from a link to a distance, whose form comes first on a
  // phone: in place from the first paint.
  for (const [name, hash] of [["plain", ""], ["distance_link", "#FN31pr-JN45ab"]]) {
    test(`Served/nothing_moves_when_the_module_runs_${name}`, async () => {
      const context = await browser.newContext({ viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true });
      try {
        await context.addInitScript(() => {
          window.shifts = 0;
          new PerformanceObserver((list) => {
            for (const entry of list.getEntries()) window.shifts += entry.value;
          }).observe({ type: "layout-shift", buffered: true });
        });
        const page = await context.newPage();
        await page.goto(site + hash);
        await ready(page);
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => setTimeout(done, 100))));
        const shifts = await page.evaluate(() => window.shifts);
        assert.ok(shifts < 0.01, `layout shifts ${shifts}`);
      } finally {
        await context.close();
      }
    });
  }

  test("Served/console_loaded_only_when_opened", async () => {
    const { context, page } = await open(site);
    const requests = [];
    page.on("request", (request) => requests.push(new URL(request.url()).pathname));
    try {
      await ready(page);
      await page.reload();
      await ready(page);
      assert.deepEqual(requests.filter((path) => /console|xterm/.test(path)), []);
      await page.click("#tab-console");
      await page.waitForFunction(() => window.wwlTimes.firstScreen !== undefined, null, poll);
      assert.ok(requests.includes("/console.mjs"), requests.join(" "));
    } finally {
      await context.close();
    }
  });
});

describe("Accessibility", () => {
  const axe = readFileSync(join(dirname(fileURLToPath(import.meta.url)), "..", "node_modules", "axe-core", "axe.min.js"), "utf8");
  for (const [name, hash] of [["calculator", "#FN31pr-JN45ab"], ["console", "#console"]]) {
    test(`Accessibility/axe_finds_no_violation_${name}`, async () => {
      const { context, page } = await open(site + hash);
      try {
        if (name === "console") await page.waitForFunction(() => window.wwlTimes.firstScreen !== undefined, null, poll);
        await ready(page);
        await page.addScriptTag({ content: axe });
        const violations = await page.evaluate(async () =>
          (await window.axe.run()).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`));
        assert.deepEqual(violations, []);
      } finally {
        await context.close();
      }
    });
  }
});
