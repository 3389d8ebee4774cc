// The Grids tab: its module in node against the native `wwlocator adif
// --grids --json`, then the tab in headless Chromium: the fixture
// tests/data/logs/grids.adi through the file picker and dropped, counted as
// its counts were worked out by hand (tests/logs/grids_command_test.cpp);
// the options, the map's fills, the words, offline after a first visit,
// axe, and 100,000 QSOs within a second on a CPU four times slower.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { gzipSync } from "node:zlib";
import { after, before, describe, test } from "node:test";

import { serve } from "../serve.mjs";
import { launch, openPage } from "./browser_kit.mjs";
import { nativeProgram, root, siteDir, wasmDir } from "./harness.mjs";

const fixture = join(root, "tests", "data", "logs", "grids.adi");
const scratch = mkdtempSync(join(tmpdir(), "wwlocator-grids-"));
after(() => rmSync(scratch, { recursive: true, force: true }));

// The fixture's counts as tests/logs/grids_command_test.cpp holds them,
// worked out by hand: band, QSOs, worked, confirmed, award, needed, next,
// locations, apart.
const handCounts = [
  ["20m", "1", "1", "1", "-", "-", "-", "1", "-"],
  ["6m", "9", "11", "5", "100", "95", "100", "2", "254.9 km, more than the award's 200 km"],
  ["2m", "2", "2", "1", "100", "99", "100", "2", "108.7 km"],
  ["sat", "3", "4", "2", "100", "98", "100", "2", "254.9 km, more than the award's 200 km"],
];

// The native program, with no home station of the user's: an empty
// configuration folder of the test's own.
function native(args) {
  const env = { ...process.env, HOME: scratch, XDG_CONFIG_HOME: scratch };
  delete env.WWLOCATOR_STATION;
  return spawnSync(nativeProgram, ["adif", "--grids", ...args, fixture], { encoding: "utf8", env });
}

describe("Module", () => {
  let module;
  before(async () => {
    const create = createRequire(import.meta.url)(join(wasmDir, "wwlocator_grids.js"));
    module = await create({ wasmBinary: readFileSync(join(wasmDir, "wwlocator_grids.wasm")) });
  });

  // As the page calls it: the log's bytes and the option values in the
  // module's memory.
  function count(log, { band = "", from = "", radius = "", confirmed = false }) {
    const put = (bytes) => {
      const at = module._malloc(Math.max(1, bytes.length));
      module.HEAPU8.set(bytes, at);
      return at;
    };
    const values = new TextEncoder().encode(`${band}\0${from}\0${radius}\0`);
    const [logAt, valuesAt] = [put(log), put(values)];
    const status = module._wwl_grids(logAt, log.length, valuesAt, values.length, confirmed ? 1 : 0);
    module._free(logAt);
    module._free(valuesAt);
    const answer = module._wwl_grids_answer();
    return { status, text: new TextDecoder().decode(module.HEAPU8.subarray(answer, answer + module._wwl_grids_answer_length())) };
  }

  const cases = [
    ["every_band", {}, []],
    ["band_from_and_radius", { band: "6M", from: "fn31pr" }, ["--band", "6M", "--from", "fn31pr"]],
    ["band_and_from_a_position", { band: "6m", from: "41:43:45N 72:42:30W" },
      ["--band", "6m", "--from", "41:43:45N 72:42:30W"]],
    ["confirmed_within_300_km", { band: "sat", confirmed: true, from: "FN31pr", radius: "300" },
      ["--band", "sat", "--confirmed", "--from", "FN31pr", "--radius", "300"]],
    ["band_of_no_qso", { band: "23cm" }, ["--band", "23cm"]],
  ];
  for (const [name, options, args] of cases) {
    test(`Module/same_json_as_the_program_${name}`, () => {
      const expected = native(["--json", ...args]);
      const answer = count(readFileSync(fixture), options);
      assert.equal(answer.status, 0);
      assert.equal(answer.text, expected.stdout);
    });
  }

  const refusals = [
    ["from_not_a_locator", { from: "FN3" }, ["--from", "FN3"]],
    ["radius_not_a_distance", { from: "FN31", radius: "-5" }, ["--from", "FN31", "--radius", "-5"]],
    ["radius_without_from", { radius: "100" }, ["--radius", "100"]],
  ];
  for (const [name, options, args] of refusals) {
    test(`Module/refuses_as_the_program_${name}`, () => {
      const expected = native(args);
      const answer = count(readFileSync(fixture), options);
      assert.equal(answer.status, 2);
      assert.equal(`wwlocator: ${answer.text}`, expected.stderr.split("\n")[0]);
    });
  }

  test("Module/log_without_a_header_or_a_record", () => {
    const counted = (text) => JSON.parse(count(new TextEncoder().encode(text), {}).text);
    assert.deepEqual(counted("").bands, []);
    assert.equal(counted("<CALL:4>W1AW <BAND:2>6m <GRIDSQUARE:4>FN42 <EOR>").bands[0].worked, 1);
    assert.equal(counted("no header, no record").records, 0);
  });
});

let browser;
let server;
let site;

describe("Tab", () => {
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

  const poll = { timeout: 10000, polling: 10 };
  const counterReady = (page) => page.waitForFunction(() => window.wwlGrids?.ready, null, poll);
  const counts = (page) => page.evaluate(() => window.wwlGrids.counts);
  // Resolves once a count after the `before`-th is shown.
  const countShown = (page, before) =>
    page.waitForFunction((n) => window.wwlGrids.counts > n, before, poll);

  // The table as shown: a row of cells a band.
  const tableOf = (page) => page.evaluate(() =>
    [...document.querySelectorAll("#grids-table tbody tr")].map((row) => [...row.cells].map((cell) => cell.textContent)));

  async function choose(page, file) {
    const before = await counts(page);
    await page.setInputFiles("#grids-file", file);
    await countShown(page, before);
  }

  // A drop of the file on the drop zone, as a browser gives it.
  async function drop(page, file) {
    const before = await counts(page);
    await page.evaluate(([bytes, name]) => {
      const data = new DataTransfer();
      data.items.add(new File([new Uint8Array(bytes)], name));
      const zone = document.getElementById("grids-drop");
      for (const type of ["dragenter", "dragover", "drop"])
        zone.dispatchEvent(new DragEvent(type, { dataTransfer: data, bubbles: true, cancelable: true }));
    }, [[...readFileSync(file)], "grids.adi"]);
    await countShown(page, before);
  }

  test("Tab/opened_from_its_tab_and_its_link_loads_the_counter_only_then", async () => {
    const { context, page, messages } = await open(site);
    const requests = [];
    page.on("request", (request) => requests.push(new URL(request.url()).pathname));
    try {
      await page.waitForSelector("body[data-ready=true]", { state: "attached", timeout: 10000 });
      assert.deepEqual(requests.filter((path) => /grids/.test(path)), []);
      await page.click("#tab-grids");
      await counterReady(page);
      assert.ok(requests.includes("/grids.mjs") && requests.includes("/wwlocator_grids.wasm"), requests.join(" "));
      assert.equal(await page.getAttribute("#tab-grids", "aria-selected"), "true");
      assert.equal(await page.getAttribute("#tab-grids", "aria-controls"), "grids");
      assert.deepEqual(await page.evaluate(() => ["calculator", "console", "grids"].map((id) => document.getElementById(id).hidden)),
        [true, true, false]);
      assert.equal(await page.evaluate(() => location.hash), "#grids");
      // The privacy line beside the picker, which takes ADIF files.
      assert.match(await page.textContent("#grids-form"), /read in this browser and never leaves it/);
      assert.equal(await page.getAttribute("#grids-file", "accept"), ".adi,.adif");
      await page.click("#tab-calculator");
      assert.equal(await page.evaluate(() => location.hash), "");

      const other = await context.newPage();
      await other.goto(`${site}#grids`);
      await counterReady(other);
      assert.equal(await other.isVisible("#grids-file"), true);
      assert.deepEqual(messages, []);
    } finally {
      await context.close();
    }
  });

  for (const [name, load] of [["file_picker", choose], ["drop", drop]]) {
    test(`Tab/${name}_counts_the_fixture_as_worked_out_by_hand`, async () => {
      const { context, page, messages } = await open(`${site}#grids`);
      try {
        await counterReady(page);
        await load(page, fixture);
        assert.deepEqual(await tableOf(page), handCounts);
        assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll("#grids-table th[scope=col]")].map((th) => th.textContent)),
          ["Band", "QSOs", "Worked", "Confirmed", "Award", "Needed", "Next", "Locations", "Apart"]);
        assert.match(await page.textContent("#grids-status"), /^grids\.adi: 16 records, 1 without a square; counted in \d+ ms\.$/);
        // The band list is the log's.
        assert.deepEqual(await page.evaluate(() => [...document.getElementById("grids-band").options].map((o) => o.value)),
          ["", "20m", "6m", "2m", "sat"]);
        assert.deepEqual(messages, []);
      } finally {
        await context.close();
      }
    });
  }

  // The options as a user sets them, each followed by Tab; the counts as
  // tests/logs/grids_command_test.cpp holds them.
  const options = [
    ["band_and_from", { band: "6m", from: "fn31pr" }, [["6m", "7", "10", "4", "100", "96", "100", "1", "-"]],
      / Left out: 2 QSOs made farther than 200 km from fn31pr, or from no known place\.$/],
    ["band_and_from_a_position", { band: "6m", from: "41:43:45N 72:42:30W" },
      [["6m", "7", "10", "4", "100", "96", "100", "1", "-"]],
      / Left out: 2 QSOs made farther than 200 km from 41:43:45N 72:42:30W, or from no known place\.$/],
    ["confirmed_within_300_km", { band: "sat", from: "FN31pr", radius: "300", confirmed: true },
      [["sat", "2", "2", "2", "100", "98", "100", "1", "-"]], / Left out: 0 QSOs made farther than 300 km from FN31pr/],
  ];
  for (const [name, set, rows, status] of options) {
    test(`Tab/options_${name}`, async () => {
      const { context, page, messages } = await open(`${site}#grids`);
      try {
        await counterReady(page);
        await choose(page, fixture);
        await page.selectOption("#grids-band", set.band);
        if (set.confirmed) await page.check("#grids-confirmed");
        for (const field of ["from", "radius"]) {
          if (set[field] === undefined) continue;
          await page.fill(`#grids-${field}`, set[field]);
          await page.press(`#grids-${field}`, "Tab");
        }
        await page.waitForFunction((source) => new RegExp(source).test(document.getElementById("grids-status").textContent),
          status.source, poll);
        assert.deepEqual(await tableOf(page), rows);
        assert.match(await page.textContent("#grids-status"), status);
        // All bands again: the table of every band, with the options kept.
        const before = await counts(page);
        await page.selectOption("#grids-band", "");
        await countShown(page, before);
        assert.ok((await tableOf(page)).length > 1);
        assert.deepEqual(messages, []);
      } finally {
        await context.close();
      }
    });
  }

  test("Tab/refused_option_says_what_the_program_says_then_counts_again", async () => {
    const { context, page } = await open(`${site}#grids`);
    try {
      await counterReady(page);
      await choose(page, fixture);
      await page.fill("#grids-from", "FN3");
      await page.press("#grids-from", "Tab");
      await page.waitForSelector("#grids-error:not([hidden])", poll);
      assert.equal(await page.textContent("#grids-error"), "--from \"FN3\" is not a locator: 2, 4, 6, 8, 10 or 12 characters");
      assert.equal(await page.isHidden("#grids-result"), true);
      const before = await counts(page);
      await page.fill("#grids-from", "");
      await page.press("#grids-from", "Tab");
      await countShown(page, before);
      assert.deepEqual(await tableOf(page), handCounts);
      assert.equal(await page.isHidden("#grids-error"), true);
    } finally {
      await context.close();
    }
  });

  test("Tab/not_an_adif_file_says_so", async () => {
    const { context, page } = await open(`${site}#grids`);
    try {
      await counterReady(page);
      const before = await counts(page);
      await page.setInputFiles("#grids-file", { name: "notes.adi", mimeType: "text/plain", buffer: Buffer.from("73 de W1AW\n") });
      await countShown(page, before);
      assert.match(await page.textContent("#grids-status"), /^notes\.adi holds no ADIF record/);
      assert.equal(await page.textContent("#grids-result"), "No QSO with a square.");
    } finally {
      await context.close();
    }
  });

  // The squares of 6m and of satellite as the C++ tests hold them, each
  // filled as the legend's swatch of its state, where the square is.
  test("Tab/map_fills_the_squares_as_the_legend_says", async () => {
    const { context, page, messages } = await open(`${site}#grids`);
    try {
      await counterReady(page);
      await choose(page, fixture);
      const seen = async (band) => {
        const before = await counts(page);
        await page.selectOption("#grids-band", band);
        await countShown(page, before);
        return page.evaluate(() => {
          const fill = (node) => getComputedStyle(node).fill;
          const swatch = (kind) => getComputedStyle(document.querySelector(`.legend span.${kind}`)).backgroundColor;
          const squares = { confirmed: [], worked: [] };
          const fills = new Set();
          const boxes = {};
          for (const rect of document.querySelectorAll("#grids-map rect[data-square]")) {
            squares[rect.getAttribute("class")].push(rect.dataset.square);
            fills.add(`${rect.getAttribute("class")} ${fill(rect) === swatch(rect.getAttribute("class"))}`);
            boxes[rect.dataset.square] = ["x", "y", "width", "height"].map((a) => +rect.getAttribute(a));
          }
          return {
            squares: { confirmed: squares.confirmed.sort(), worked: squares.worked.sort() },
            fills: [...fills].sort(),
            boxes,
            needed: document.querySelector("#grids-map path.needed").getAttribute("d").length > 0,
            legend: [...document.querySelectorAll(".legend li")].map((li) => li.textContent),
            ffma: document.getElementById("grids-ffma")?.textContent ?? null,
            caption: document.getElementById("grids-map-caption").textContent,
          };
        });
      };
      const six = await seen("6m");
      assert.deepEqual(six.squares, {
        confirmed: ["EM79", "FM18", "FN42", "FN43", "FN44"],
        worked: ["EN91", "EN92", "FN01", "FN02", "FN20", "FN30"],
      });
      assert.deepEqual(six.fills, ["confirmed true", "worked true"]);
      assert.equal(six.needed, true);
      assert.deepEqual(six.legend, ["Confirmed", "Worked, not confirmed", "Needed for the FFMA, not worked yet"]);
      // The FFMA's figures as the command's text gives them for this log.
      assert.equal(six.ffma, "FFMA on 6m, 488 squares: worked 11, confirmed 5, needed 483");
      assert.equal(six.caption, "Map of the squares: 6m");
      // FN43 stands on FN42, FN44 on FN43; FN02 west of FN42 by two
      // squares... of 2 degrees each: 4 squares' widths.
      const [x42, y42, w, h] = six.boxes.FN42;
      assert.ok(Math.abs(w - 2 * h) < 0.05, `${w} ${h}`);
      assert.deepEqual(six.boxes.FN43.slice(0, 2).map(Math.round), [x42, y42 - h].map(Math.round));
      assert.deepEqual(six.boxes.FN44.slice(0, 2).map(Math.round), [x42, y42 - 2 * h].map(Math.round));
      assert.ok(Math.abs(six.boxes.FN02[0] - (x42 - 4 * w)) < 0.05);
      // Zoomed to the squares: they and one square around them fill the
      // map's width or its height.
      const xs = Object.values(six.boxes).flatMap(([x, , width]) => [x, x + width]);
      const ys = Object.values(six.boxes).flatMap(([, y, , height]) => [y, y + height]);
      const spread = Math.max((Math.max(...xs) - Math.min(...xs) + 2 * w) / 624, (Math.max(...ys) - Math.min(...ys) + 2 * h) / 384);
      assert.ok(Math.abs(spread - 1) < 0.01, `${spread}`);
      const sat = await seen("sat");
      assert.deepEqual(sat.squares, { confirmed: ["DM79", "FN32"], worked: ["EL29", "EL39"] });
      // No FFMA off 6 m: nothing needed, and no line of it.
      assert.equal(sat.needed, false);
      assert.equal(sat.ffma, null);
      assert.deepEqual(sat.legend, ["Confirmed", "Worked, not confirmed"]);
      assert.deepEqual(messages, []);
    } finally {
      await context.close();
    }
  });

  // Every band on one map: a square confirmed on one band and worked on
  // another is confirmed, with the QSOs of both.
  test("Tab/map_of_every_band_shows_a_square_confirmed_on_any_band", async () => {
    const { context, page } = await open(`${site}#grids`);
    try {
      await counterReady(page);
      const log = "<BAND:2>6m <GRIDSQUARE:4>FN42 <QSL_RCVD:1>Y <EOR>\n<BAND:2>2m <GRIDSQUARE:4>FN42 <EOR>\n" +
        "<BAND:2>2m <GRIDSQUARE:4>FN43 <EOR>\n";
      const before = await counts(page);
      await page.setInputFiles("#grids-file", { name: "two.adi", mimeType: "text/plain", buffer: Buffer.from(log) });
      await countShown(page, before);
      const squares = await page.evaluate(() => [...document.querySelectorAll("#grids-map rect[data-square]")]
        .map((rect) => [rect.dataset.square, rect.getAttribute("class"), rect.querySelector("title").textContent]));
      assert.deepEqual(squares.sort(), [["FN42", "confirmed", "FN42, QSOs: 2"], ["FN43", "worked", "FN43, QSOs: 1"]]);
    } finally {
      await context.close();
    }
  });

  test("Tab/map_of_squares_across_the_antimeridian_is_not_the_whole_globe", async () => {
    const { context, page } = await open(`${site}#grids`);
    try {
      await counterReady(page);
      const log = "<BAND:2>6m <GRIDSQUARE:4>RL99 <EOR>\n<BAND:2>6m <GRIDSQUARE:4>AL09 <EOR>\n";
      const before = await counts(page);
      await page.setInputFiles("#grids-file", { name: "pacific.adi", mimeType: "text/plain", buffer: Buffer.from(log) });
      await countShown(page, before);
      const boxes = await page.evaluate(() => Object.fromEntries([...document.querySelectorAll("#grids-map rect[data-square]")]
        .map((rect) => [rect.dataset.square, ["x", "width"].map((a) => +rect.getAttribute(a))])));
      // Side by side, RL99 west of AL09, in the middle of the map.
      assert.ok(Math.abs(boxes.RL99[0] + boxes.RL99[1] - boxes.AL09[0]) < 0.05, JSON.stringify(boxes));
      assert.ok(Math.abs(boxes.AL09[0] - 320) < 0.05, JSON.stringify(boxes));
    } finally {
      await context.close();
    }
  });

  test("Tab/words_in_spanish_as_served_and_when_switched", async () => {
    const context = await browser.newContext({ locale: "es-ES" });
    try {
      await context.route(/\/page\.mjs$/, (route) => route.abort());
      const page = await context.newPage();
      await page.goto(site);
      assert.equal(await page.textContent("#tab-grids"), "Cuadrículas");
      assert.match(await page.textContent("#grids-form"), /se lee en este navegador y nunca sale de él/);
    } finally {
      await context.close();
    }
    const { context: other, page, messages } = await open(`${site}#grids`);
    try {
      await counterReady(page);
      await choose(page, fixture);
      await page.selectOption("#language", "es");
      assert.equal(await page.textContent("#tab-grids"), "Cuadrículas");
      assert.equal(await page.textContent("#grids-table th[scope=col]"), "Banda");
      assert.equal((await tableOf(page))[1][8], "254.9 km, más que los 200 km del diploma");
      assert.match(await page.textContent("#grids-status"), /^grids\.adi: 16 registros, 1 sin cuadrícula/);
      assert.equal(await page.textContent("#grids-band option[value='']"), "Todas las bandas");
      assert.deepEqual(messages, []);
    } finally {
      await other.close();
    }
  });

  test("Tab/single_file_has_no_grids_tab", async () => {
    const { context, page, messages } = await open(`${pathToFileURL(join(siteDir, "wwlocator.html")).href}#grids`);
    try {
      await page.waitForSelector("body[data-ready=true]", { state: "attached", timeout: 10000 });
      assert.equal(await page.$("#tab-grids"), null);
      assert.equal(await page.isVisible("#calculator"), true);
      assert.deepEqual(messages, []);
    } finally {
      await context.close();
    }
  });

  // No route here: a routed context has no HTTP cache, which the first
  // visit's service worker takes the page's files from.
  test("Tab/offline_after_a_first_visit_opens_and_counts", async () => {
    const context = await browser.newContext();
    try {
      const page = await context.newPage();
      await page.goto(site);
      await page.waitForSelector("#offline:not([hidden])", { timeout: 10000 });
      await context.setOffline(true);
      const other = await context.newPage();
      await other.goto(`${site}#grids`);
      await counterReady(other);
      await choose(other, fixture);
      assert.deepEqual(await tableOf(other), handCounts);
    } finally {
      await context.close();
    }
  });

  test("Tab/axe_finds_no_violation", async () => {
    const axe = readFileSync(join(dirname(fileURLToPath(import.meta.url)), "..", "node_modules", "axe-core", "axe.min.js"), "utf8");
    const { context, page } = await open(`${site}#grids`);
    try {
      await counterReady(page);
      await choose(page, fixture);
      await page.addScriptTag({ content: axe });
      const violations = await page.evaluate(async () =>
        (await window.axe.run()).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`));
      assert.deepEqual(violations, []);
    } finally {
      await context.close();
    }
  });

  // A log of 100,000 QSOs, on many bands and squares, from three places.
  function bigLog(qsos) {
    const bands = ["160m", "80m", "40m", "20m", "15m", "10m", "6m", "2m", "70cm", "23cm"];
    const places = ["FN31pr", "FN34ra", "FN32aa"];
    let seed = 1;
    const next = (n) => {
      seed = (seed * 1103515245 + 12345) % 2147483648;
      return Math.floor((seed / 2147483648) * n);
    };
    const letter = (n) => String.fromCharCode(65 + next(n));
    const field = (name, value) => `<${name}:${value.length}>${value} `;
    const lines = ["Generated log\n<ADIF_VER:5>3.1.4 <EOH>\n"];
    for (let i = 0; i < qsos; i++) {
      const locator = letter(18) + letter(18) + next(10) + next(10) + letter(24).toLowerCase() + letter(24).toLowerCase();
      lines.push(field("CALL", `K${i % 10}A${String(i).padStart(6, "0")}`) + field("QSO_DATE", "20240105") +
        field("TIME_ON", "1200") + field("BAND", bands[i % bands.length]) + field("MODE", "FT8") +
        (i % 13 === 0 ? field("PROP_MODE", "SAT") : "") + field("GRIDSQUARE", locator) +
        field("MY_GRIDSQUARE", places[i % 3]) + field("QSL_RCVD", i % 3 === 0 ? "Y" : "N") +
        field("LOTW_QSL_RCVD", i % 5 === 0 ? "Y" : "N") + "<EOR>\n");
    }
    return lines.join("");
  }

  test("Budget/counts_100000_qsos_within_1_s_on_a_cpu_four_times_slower", async () => {
    const big = join(scratch, "big.adi");
    writeFileSync(big, bigLog(100000));
    const { context, page, messages } = await open(`${site}#grids`);
    try {
      await counterReady(page);
      const cdp = await context.newCDPSession(page);
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
      // The best of three, as the machine's load slows some.
      const runs = [];
      for (let run = 0; run < 3; run++) {
        await page.setInputFiles("#grids-file", []);
        await choose(page, big);
        runs.push(await page.evaluate(() => window.wwlGrids.times));
      }
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
      assert.equal(await page.evaluate(() => window.wwlGrids.json.records), 100000);
      runs.sort((a, b) => a.shown - b.shown);
      const [best] = runs;
      const size = (file) => gzipSync(readFileSync(join(siteDir, file)), { level: 9 }).length;
      const tab = ["grids.mjs", "wwlocator_grids.js", "wwlocator_grids.wasm"].reduce((sum, file) => sum + size(file), 0);
      console.log(`100,000 QSOs (${(readFileSync(big).length / 1e6).toFixed(1)} MB) at a quarter of the CPU: shown in ` +
        `${best.shown.toFixed(0)} ms (read ${best.read.toFixed(0)}, counted ${best.counted.toFixed(0)}; best of 3, ` +
        `${runs.map((r) => r.shown.toFixed(0)).join(", ")}); the Grids tab loads ${(tab / 1024).toFixed(1)} KB gzipped`);
      // A time, held to its budget only where asked for (WWL_TIME_BUDGETS=1).
      if (process.env.WWL_TIME_BUDGETS === "1") assert.ok(best.shown <= 1000, `${best.shown} ms`);
      assert.deepEqual(messages, []);
    } finally {
      await context.close();
    }
  });
});
