// The Grids tab: an ADIF log, chosen with the file picker or dropped on the
// tab, counted as `wwlocator adif --grids --json` counts it, by the
// program's own code in a module of its own (wwlocator_grids.js and its
// .wasm, loaded with this script when the tab is first opened); the table
// per band and a map of the squares, drawn from the counts' JSON. The log's
// bytes go from the file into the module's memory, and nowhere else.
//
// For tests: `window.wwlGrids` is { ready, counts, json, times }: whether
// the module is ready, how many counts have been shown, the last one's JSON,
// and its moments in milliseconds from the file chosen or the option
// changed (`read`: the bytes in the module; `counted`; `shown`: the table
// and the map drawn).
import { geoEquirectangular, geoPath } from "d3-geo";
import { feature } from "topojson-client";
import land110m from "world-atlas/land-110m.json";

import { fill, gridsWords } from "./words.mjs";

const $ = (id) => document.getElementById(id);
const ns = "http://www.w3.org/2000/svg";
const width = 640;
const height = 400;
const degree = Math.PI / 180;

function element(name, attributes, parent, text) {
  const node = document.createElement(name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
  if (text !== undefined) node.textContent = text;
  parent?.appendChild(node);
  return node;
}

function svgElement(name, attributes, parent) {
  const node = document.createElementNS(ns, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
  parent?.appendChild(node);
  return node;
}

// The style of the counts, the table and the map, added to the page's once.
const style = `
  #grids-result table { border-collapse: collapse; margin: 0.5rem 0 1rem; }
  #grids-result th, #grids-result td { padding: 0.2rem 0.6rem; border-bottom: 1px solid var(--line); text-align: right;
    white-space: nowrap; }
  #grids-result figure { margin: 0; max-width: 48rem; }
  #grids-result th:first-child, #grids-result :is(th, td):last-child { text-align: left; }
  #grids-result .table { overflow-x: auto; }
  #grids-map { width: 100%; height: auto; display: block; border: 1px solid var(--line); border-radius: 6px; }
  #grids-map .sea { fill: #dfeaf5; } #grids-map .land { fill: #f3efe0; stroke: #998; stroke-width: 0.5; }
  #grids-map .field-lines { fill: none; stroke: #335; stroke-width: 1.2; }
  #grids-map .square-lines { fill: none; stroke: #889; stroke-width: 0.4; }
  #grids .confirmed { fill: #0072b2; background: #0072b2; } #grids .worked { fill: #e69f00; background: #e69f00; }
  #grids .needed { fill: #cc79a7; fill-opacity: 0.15; background: rgba(204, 121, 167, 0.15); }
  #grids-map .confirmed, #grids-map .worked { fill-opacity: 0.8; stroke: #fff; stroke-width: 0.5; }
  #grids-map text { font-size: 11px; text-anchor: middle; dominant-baseline: central; fill: #111;
    paint-order: stroke; stroke: #fff; stroke-width: 3px; }
  .legend { display: flex; flex-wrap: wrap; gap: 0.25rem 1rem; list-style: none; padding: 0; margin: 0.5rem 0; }
  .legend span { display: inline-block; width: 1rem; height: 1rem; margin-right: 0.4rem; vertical-align: -0.15rem;
    border: 1px solid #555; }
`;

// The counts' module, its script added to the page once.
function loadCounter() {
  return new Promise((resolve, reject) => {
    const script = document.createElement("script");
    script.src = "wwlocator_grids.js";
    script.onload = () => resolve(window.createWwlocatorGrids());
    script.onerror = () => reject(new Error("wwlocator_grids.js"));
    document.head.appendChild(script);
  });
}

// A square's column (0 to 179, from 180 W, 2 degrees each) and row (0 to
// 179, from 90 S, 1 degree each), from its name ("FN31").
function placeOf(square) {
  const letter = (at) => square.charCodeAt(at) - 65;
  const digit = (at) => square.charCodeAt(at) - 48;
  return { column: letter(0) * 10 + digit(2), row: letter(1) * 10 + digit(3) };
}

// The columns the squares take, as a run round the globe: the one that
// leaves out the widest gap between them, so that a log on both sides of
// the antimeridian is shown across it. `last` may be past 179.
function columnRun(columns) {
  const sorted = [...new Set(columns)].sort((a, b) => a - b);
  let widest = -1;
  let after = 0;
  for (let i = 0; i < sorted.length; i++) {
    const next = i + 1 < sorted.length ? sorted[i + 1] : sorted[0] + 180;
    if (next - sorted[i] > widest) {
      widest = next - sorted[i];
      after = i + 1;
    }
  }
  const first = after < sorted.length ? sorted[after] : sorted[0];
  const last = sorted[after - 1] < first ? sorted[after - 1] + 180 : sorted[after - 1];
  return { first, last };
}

// The squares of the counts, the bands merged: a square's best state and
// its QSOs of every band.
function squaresOf(json) {
  const squares = new Map();
  for (const band of json.bands) {
    for (const { square, qsos, state } of band.squares) {
      const seen = squares.get(square);
      if (!seen) squares.set(square, { qsos, state });
      else {
        seen.qsos += qsos;
        if (state === "confirmed") seen.state = state;
      }
    }
  }
  return squares;
}

// The map of the squares: confirmed, worked, and, of the `needed` (the
// FFMA's squares not worked yet), those in the view; on a plate carrée
// zoomed to the squares with one square around them, where every square is
// a rectangle.
function drawMap(svg, squares, needed, title, tell) {
  svg.replaceChildren();
  svgElement("title", {}, svg).textContent = title;
  svgElement("rect", { class: "sea", x: 0, y: 0, width, height }, svg);
  const places = [...squares.keys()].map(placeOf);
  const { first, last } = columnRun(places.map((p) => p.column));
  const south = Math.max(0, Math.min(...places.map((p) => p.row)) - 1) - 90;
  const north = Math.min(179, Math.max(...places.map((p) => p.row)) + 1) - 89;
  // One column more each side, the whole globe at most.
  let [from, to] = [first - 1, last + 2];
  if (to - from > 180) [from, to] = [first, first + 180];
  const west = from * 2 - 180;
  const east = to * 2 - 180;
  const centre = (west + east) / 2;
  const half = Math.min((east - west) / 2, 180 - 1e-6);
  const projection = geoEquirectangular()
    .rotate([-centre, 0])
    .fitExtent([[8, 8], [width - 8, height - 8]],
      { type: "MultiPoint", coordinates: [[centre - half, south], [centre + half, north]] })
    .clipExtent([[0, 0], [width, height]])
    .precision(0);
  svgElement("path", { class: "land", d: geoPath(projection)(feature(land110m, land110m.objects.land)) ?? "" }, svg);

  // On this projection x and y are the longitude from the centre and the
  // latitude, scaled: each square is placed by its own corner, never cut
  // at the antimeridian.
  const k = projection.scale() * degree;
  const [tx, ty] = projection.translate();
  const xOf = (lon) => tx + k * ((((lon - centre) % 360) + 540) % 360 - 180);
  const yOf = (lat) => ty - k * lat;
  const fixed = (n) => Math.round(n * 100) / 100;
  const side = 2 * k;  // a square's width; its height is half of it

  // The needed squares in the view.
  const columns = [Math.floor((centre + (0 - tx) / k + 180) / 2), Math.ceil((centre + (width - tx) / k + 180) / 2)];
  const rows = [Math.max(0, Math.floor((ty - height) / k + 90)), Math.min(180, Math.ceil(ty / k + 90))];
  let neededPath = "";
  for (let column = columns[0]; column < Math.min(columns[1], columns[0] + 180); column++) {
    const x = fixed(xOf(column * 2 - 180));
    for (let row = rows[0]; row < rows[1]; row++) {
      const name = String.fromCharCode(65 + Math.floor((((column % 180) + 180) % 180) / 10), 65 + Math.floor(row / 10)) +
        String((((column % 180) + 180) % 180) % 10) + String(row % 10);
      if (needed.has(name) && !squares.has(name)) neededPath += `M${x},${fixed(yOf(row - 89))}h${fixed(side)}v${fixed(side / 2)}h${fixed(-side)}z`;
    }
  }
  svgElement("path", { class: "needed", d: neededPath }, svg);
  // Squares wide enough to name each a rectangle of its own, with its name
  // and its QSOs; smaller ones, as many as a log of every band has, one
  // path of each state.
  const labelled = side >= 28;
  const drawn = { confirmed: "", worked: "" };
  for (const [name, { qsos, state }] of squares) {
    const { column, row } = placeOf(name);
    const x = xOf(column * 2 - 180);
    const y = yOf(row - 89);
    if (!labelled) {
      drawn[state] += `M${fixed(x)},${fixed(y)}h${fixed(side)}v${fixed(side / 2)}h${fixed(-side)}z`;
      continue;
    }
    const rect = svgElement("rect", { class: state, "data-square": name, x: fixed(x), y: fixed(y),
      width: fixed(side), height: fixed(side / 2) }, svg);
    svgElement("title", {}, rect).textContent = tell("square", { square: name, qsos });
    svgElement("text", { x: fixed(x + side / 2), y: fixed(y + side / 4) }, svg).textContent = name;
  }
  for (const [state, d] of Object.entries(drawn)) if (d) svgElement("path", { class: state, d }, svg);

  // The lines of the fields and, where a square is wide enough to see, of
  // the squares.
  const lines = { field: "", square: "" };
  for (let column = columns[0]; column <= columns[1]; column++) {
    const kind = column % 10 === 0 ? "field" : "square";
    lines[kind] += `M${fixed(xOf(column * 2 - 180))},0V${height}`;
  }
  for (let row = rows[0]; row <= rows[1]; row++) {
    const kind = row % 10 === 0 ? "field" : "square";
    lines[kind] += `M0,${fixed(yOf(row - 90))}H${width}`;
  }
  if (side >= 6) svgElement("path", { class: "square-lines", d: lines.square }, svg);
  svgElement("path", { class: "field-lines", d: lines.field }, svg);
}

// `say(name)`: a word of the page's, in its language; `language()`: the
// language.
export function createGrids({ say, language }) {
  const tell = (name, values) => fill(gridsWords[language()][name], values);
  element("style", { id: "grids-css" }, document.head, style);
  const state = { ready: false, counts: 0, json: null, times: null };
  window.wwlGrids = state;
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();
  const counter = loadCounter().then((module) => {
    state.ready = true;
    return module;
  });
  counter.catch(() => showError(tell("noModule")));
  let log = null;  // { name, pointer, length }: the log, in the module's memory
  let bands = [];  // the log's bands, for the list
  let shown = null;  // the last count shown: { json, ms }

  function showError(message) {
    $("grids-error").textContent = message;
    $("grids-error").hidden = false;
    $("grids-result").hidden = true;
    $("grids-status").textContent = "";
  }

  async function open(file) {
    const started = performance.now();
    $("grids-status").textContent = tell("counting", { file: file.name });
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      showError(tell("unreadable", { file: file.name, message: error.message }));
      return;
    }
    const module = await counter;
    if (log) module._free(log.pointer);
    log = null;
    const pointer = module._malloc(Math.max(1, bytes.length));
    if (!pointer) {
      showError(tell("tooLarge", { file: file.name, mb: Math.round(bytes.length / 1e6) }));
      return;
    }
    log = { name: file.name, pointer, length: bytes.length };
    module.HEAPU8.set(bytes, log.pointer);
    bands = [];
    $("grids-band").value = "";
    count(module, started, performance.now());
  }

  // Counts the log held with the options of the form, and shows the counts.
  function count(module, started = performance.now(), read = started) {
    const band = $("grids-band").value;
    const values = encoder.encode(`${band}\0${$("grids-from").value.trim()}\0${$("grids-radius").value.trim()}\0`);
    const at = module._malloc(values.length);
    module.HEAPU8.set(values, at);
    const status = module._wwl_grids(log.pointer, log.length, at, values.length, $("grids-confirmed").checked ? 1 : 0);
    module._free(at);
    const answer = module._wwl_grids_answer();
    const text = decoder.decode(module.HEAPU8.subarray(answer, answer + module._wwl_grids_answer_length()));
    const counted = performance.now();
    if (status !== 0) {
      showError(text);
      return;
    }
    const json = JSON.parse(text);
    if (band === "") bands = json.bands.map((b) => b.band).filter((name) => name !== "");
    shown = { json, ms: 0 };
    show();
    const drawn = performance.now();
    shown.ms = drawn - started;
    showStatus();
    state.json = json;
    state.times = { read: read - started, counted: counted - started, shown: drawn - started };
    state.counts++;
  }

  function showStatus() {
    const { json, ms } = shown;
    let text = json.records === 0 ? tell("noRecord", { file: log.name })
      : tell("records", { file: log.name, records: json.records, without: json.without_square, ms: Math.round(ms) });
    if (json.from)
      text += ` ${tell("leftOut", { count: json.left_out, km: json.from.radius_km,
        from: json.from.locator ?? $("grids-from").value.trim() })}`;
    $("grids-status").textContent = text;
  }

  // The band list, the table and the map of the last count, in the
  // page's language.
  function show() {
    const { json } = shown;
    const list = $("grids-band");
    const chosen = list.value;
    list.replaceChildren(list.options[0], ...bands.map((name) => element("option", { value: name }, null, name)));
    list.value = bands.includes(chosen) ? chosen : "";
    $("grids-error").hidden = true;
    const result = $("grids-result");
    result.replaceChildren();
    result.hidden = false;
    if (json.bands.length === 0) {
      element("p", {}, result, tell("noSquares"));
      return;
    }
    const box = element("div", { class: "table" }, result);
    const table = element("table", { id: "grids-table" }, box);
    const head = element("tr", {}, element("thead", {}, table));
    for (const name of gridsWords[language()].heads) element("th", { scope: "col" }, head, name);
    const body = element("tbody", {}, table);
    const none = "-";
    for (const band of json.bands) {
      const row = element("tr", { "data-band": band.band }, body);
      element("th", { scope: "row" }, row, band.band === "" ? tell("noBand") : band.band);
      let apart = none;
      if (band.locations > 1) {
        const km = band.apart_km.toFixed(band.award && band.award.locations_km < 1 ? 3 : 1);
        apart = band.within_award === false ? tell("tooFar", { km, most: band.award.locations_km })
          : tell("apart", { km });
      }
      for (const cell of [band.qsos, band.worked, band.confirmed, band.award?.squares ?? none,
        band.needed ?? none, band.next ?? none, band.locations, apart])
        element("td", {}, row, cell);
    }
    if (json.ffma)
      element("p", { id: "grids-ffma" }, result, tell("ffma", { band: json.ffma.band, squares: json.ffma.squares,
        worked: json.ffma.worked, confirmed: json.ffma.confirmed, needed: json.ffma.needed }));
    const figure = element("figure", {}, result);
    const caption = tell("map", { band: list.value || say("gridsAllBands") });
    const svg = svgElement("svg", { id: "grids-map", viewBox: `0 0 ${width} ${height}`, role: "img",
      "aria-labelledby": "grids-map-caption" }, figure);
    drawMap(svg, squaresOf(json), new Set(json.ffma?.to_work ?? []), caption, tell);
    element("figcaption", { id: "grids-map-caption" }, figure, caption);
    const legend = element("ul", { class: "legend" }, figure);
    gridsWords[language()].legend.forEach((name, i) => {
      if (i === 2 && !json.ffma) return;  // nothing needed without the FFMA
      const item = element("li", {}, legend);
      element("span", { class: ["confirmed", "worked", "needed"][i] }, item);
      item.append(name);
    });
  }

  $("grids-file").addEventListener("change", (event) => {
    const [file] = event.target.files;
    if (file) open(file);
  });
  const panel = $("grids");
  const drop = $("grids-drop");
  const carriesFiles = (event) => [...(event.dataTransfer?.types ?? [])].includes("Files");
  panel.addEventListener("dragover", (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = "copy";
    drop.dataset.over = "true";
  });
  panel.addEventListener("dragleave", (event) => {
    if (!panel.contains(event.relatedTarget)) delete drop.dataset.over;
  });
  panel.addEventListener("drop", (event) => {
    const file = event.dataTransfer?.files?.[0];
    if (!file) return;
    event.preventDefault();
    delete drop.dataset.over;
    open(file);
  });
  const again = () => {
    if (log) counter.then((module) => count(module));
  };
  for (const id of ["grids-band", "grids-confirmed", "grids-from", "grids-radius"]) $(id).addEventListener("change", again);
  $("grids-form").addEventListener("submit", (event) => {
    event.preventDefault();
    again();
  });

  return {
    // The counts shown again in the page's language.
    showWords() {
      if (!shown || !$("grids-error").hidden) return;
      show();
      showStatus();
    },
  };
}
