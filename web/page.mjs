// The page: a calculator of three forms that answer as one types, with a
// map, and the classic console one tab away (console.mjs, loaded when it is
// opened), and the Grids tab, an ADIF log's squares (grids.mjs, loaded when
// it is opened). The program is wwlocator.js, loaded before this script as
// `createWwlocator`. Every answer is the program's: its command line, in a
// module of its own. The page's words are in the HTML as served, in the
// language of the browser or the one chosen before; the map (map.mjs, with
// its land) is loaded once the forms answer.
//
// For tests and embedding: `window.term` is the console's xterm.js Terminal,
// `window.wwlExit` the exit status once the program has ended,
// `window.wwlTimes` the page's moments in milliseconds (`scriptStart`, this
// script's start; `programStart`, when the program's script is started;
// `firstScreen`, when the first screen is in the terminal) and
// `window.wwlAnswers` the forms' module once it is ready (`window.wwlGrids`:
// see grids.mjs).
import { askField, centreText, distanceRows, locatorRows, startAnswers, wordsOf } from "./answers.mjs";
import { cellCaption, fill, pickLanguage, words } from "./words.mjs";

const scriptStart = performance.now();
window.wwlTimes = { scriptStart, programStart: undefined, firstScreen: undefined };
const $ = (id) => document.getElementById(id);

// The program's WebAssembly, compiled once from the start of this script
// for every run of the console and for the forms. The single file (which
// has no link to the .wasm) has it inside its script, compiled there.
const compiled = document.querySelector("link[href='wwlocator.wasm']") && WebAssembly.compileStreaming
  ? WebAssembly.compileStreaming(fetch("wwlocator.wasm"))
  : null;
// The module's options are its Module object, which the program's script
// adds to (the console's `wwlType`): given on, not copied.
function withProgram(options) {
  if (compiled) {
    options.instantiateWasm = (imports, receive) => {
      compiled.then((module) => WebAssembly.instantiate(module, imports)).then((instance) => receive(instance));
      return {};
    };
  }
  return options;
}

// ---- The page's words --------------------------------------------------------------

let language = pickLanguage(navigator.languages ?? [navigator.language ?? "en"], remembered());
function remembered() {
  try {
    return localStorage.getItem("wwlocator-language");
  } catch {
    return null;
  }
}
const say = (name, values) => fill(words[language][name], values);

function showWords() {
  document.documentElement.lang = language;
  for (const node of document.querySelectorAll("[data-w]")) node.textContent = say(node.dataset.w);
  for (const node of document.querySelectorAll("[data-w-placeholder]"))
    node.placeholder = say(node.dataset.wPlaceholder);
  for (const node of document.querySelectorAll("[data-w-label]"))
    node.setAttribute("aria-label", say(node.dataset.wLabel));
  const help = $("help-list");
  help.replaceChildren(...words[language].help.map((text) => {
    const item = document.createElement("li");
    item.textContent = text;
    return item;
  }));
  $("language").value = language;
  followButton.textContent = say(following === null ? "follow" : "stopFollowing");
}

// ---- The console -------------------------------------------------------------------

// Its module, with xterm.js, once the console is first opened.
let console_ = null;
function openConsole() {
  if (console_) {
    console_.then((opened) => opened.focus());
    return;
  }
  console_ = import("./console.mjs").then(({ createConsole }) =>
    createConsole({ run: (options) => createWwlocator(withProgram(options)), firstScreenShown: () => firstScreenShown() }));
}

// ---- The Grids tab -----------------------------------------------------------------

// Its module (grids.mjs, with the counts' own WebAssembly and its map's
// land), once the tab is first opened.
let grids = null;
function openGrids() {
  grids ??= import("./grids.mjs").then(({ createGrids }) => createGrids({ say, language: () => language }));
}

// ---- The calculator ----------------------------------------------------------------

let answers = null;
// The map once its module is loaded; until then the last drawing asked for.
let map = null;
let mapWaits = null;
function drawMap(draw) {
  if (map) draw(map);
  else mapWaits = draw;
}
const shown = { form: "locator" };  // the form the map and the address follow

function setText(id, text) {
  $(id).textContent = text;
}

function showRefusal(prefix, message) {
  for (const row of document.querySelectorAll(`#${prefix}-answer [data-row]`)) row.hidden = true;
  const error = $(`${prefix}-error`);
  error.textContent = message ?? "";
  error.hidden = !message;
}

function showRows(prefix, rows) {
  $(`${prefix}-error`).hidden = true;
  for (const row of document.querySelectorAll(`#${prefix}-answer [data-row]`)) {
    const value = rows[row.dataset.row];
    row.hidden = value === undefined;
    if (value !== undefined) row.querySelector("dd").textContent = value;
  }
}

const degrees = (n) => n.toFixed(6).replace(/\.?0+$/, "");

// The sizes of a cell in degrees of longitude and latitude, by the length
// of its locator, for its corners when this build's command line does not
// give them (--bounds).
function cellSize(length) {
  let dx = 20;
  let dy = 10;
  for (let n = 2; n < length; n += 2) {
    const split = n % 4 === 0 ? 24 : 10;
    dx /= split;
    dy /= split;
  }
  return [dx, dy];
}

// What the map needs of a locator: its centre and corners, and the
// locators of its neighbours, all from the command line.
function cellOf(locator) {
  const leading = answers.options.bounds ? ["--bounds"] : [];
  const { json, error } = answers.askJson([...leading, locator]);
  if (error) return { error };
  const [dx, dy] = cellSize(locator.length);
  const bounds = "south" in json
    ? { west: json.west, south: json.south, east: json.east, north: json.north }
    : { west: json.longitude - dx / 2, south: json.latitude - dy / 2,
        east: json.longitude + dx / 2, north: json.latitude + dy / 2 };
  const neighbours = [];
  for (const [i, j] of [[-1, -1], [0, -1], [1, -1], [-1, 0], [1, 0], [-1, 1], [0, 1], [1, 1]]) {
    const lat = json.latitude + j * dy;
    // Across the antimeridian the neighbour is on the other side of it.
    const lon = ((json.longitude + i * dx + 540) % 360) - 180;
    if (Math.abs(lat) >= 90) continue;
    const next = answers.askJson(["--precision", String(locator.length), degrees(lat), degrees(lon)]);
    if (next.json) neighbours.push({ locator: next.json.locator, centre: [lon, lat] });
  }
  return { json, cell: { locator: json.locator, centre: [json.longitude, json.latitude], bounds, neighbours } };
}

function showCellMap(cell) {
  const caption = say(cellCaption(cell.locator), { locator: cell.locator });
  drawMap((m) => m.showCell(cell, caption));
  mapIsFresh(caption);
}

// The form the map follows is the one in use: on a phone, the first, its
// answer large at its top, the map after it.
function showInUse() {
  for (const form of ["position", "locator", "distance"])
    $(`${form}-form`).toggleAttribute("data-in-use", form === shown.form);
}

// The map, its caption and the link are of the last answer: a form's
// refusal marks them as not its answer, the next answer clears the mark.
function mapIsFresh(caption) {
  showInUse();
  setText("map-caption", caption);
  delete $("map-box").dataset.stale;
  $("link").parentElement.hidden = false;
}

function staleMap(form) {
  shown.form = form;
  showInUse();
  $("map-box").dataset.stale = "true";
  setText("map-caption", say("mapStale"));
  $("link").parentElement.hidden = true;
}

// The address follows the forms once one has been used or opened from a
// link: a page opened plainly keeps its plain address.
let addressFollows = false;
function setAddress(query) {
  $("link").href = `#${encodeURI(query)}`;
  if (addressFollows && decodeURIComponent(location.hash) !== `#${query}`)
    history.replaceState(null, "", `#${encodeURI(query)}`);
}

function answerPosition(toMap = true) {
  const text = $("position").value;
  const precision = $("precision").value;
  const answer = askField(answers, ["--precision", precision], text);
  if (!answer || !answer.json) {
    if (toMap) staleMap("position");
    return showRefusal("position", answer && (answer.error || say("notAPosition", { text: text.trim() })));
  }
  const locator = answer.json.locator;
  const { json, cell } = cellOf(locator);
  showRows("position", { locator, centre: json ? centreText(json) : undefined });
  if (toMap) {
    shown.form = "position";
    if (cell) showCellMap(cell);
    const words = wordsOf(text);
    setAddress(words.length === 2 ? `${words[0].replace(/,$/, "")},${words[1]}` : words.join(" "));
  }
  return locator;
}

function answerLocator(toMap = true) {
  const text = $("locator").value.trim();
  const { json, cell, error } = text ? cellOf(text) : {};
  if (!json) {
    if (toMap) staleMap("locator");
    return showRefusal("locator", error);
  }
  showRows("locator", locatorRows(answers, text, json));
  if (toMap) {
    shown.form = "locator";
    showCellMap(cell);
    setAddress(json.locator);
  }
}

// A place of the distance form: a locator's centre or the position given.
function placeOf(text) {
  const { json } = answers.askJson([text]);
  return json ? { point: [json.longitude, json.latitude], name: json.locator ?? text } : null;
}

function answerDistance(toMap = true) {
  const from = $("from").value.trim();
  const to = $("to").value.trim();
  if (!from || !to) {
    if (toMap) staleMap("distance");
    return showRefusal("distance");
  }
  const { json, error } = answers.askJson([from, to]);
  const start = placeOf(from);
  const end = placeOf(to);
  if (error) showRefusal("distance", error);
  else showRows("distance", distanceRows(answers, from, to, json, say));
  if (toMap && !(start && end)) staleMap("distance");
  if (toMap && start && end) {
    shown.form = "distance";
    let path = null;
    if (answers.options.geojson && !error) {
      const geo = answers.ask(["--geojson", from, to]);
      if (geo.status === 0) {
        try {
          path = JSON.parse(geo.out).geometry ?? null;
        } catch {
          path = null;
        }
      }
    }
    const title = say("mapOfDistance", { from: start.name, to: end.name });
    const distance = { from: start.point, to: end.point, fromName: start.name, toName: end.name, path };
    drawMap((m) => m.showDistance(distance, title));
    mapIsFresh(title);
    setAddress(`${from}-${to}`);
  }
}

const answerers = { position: answerPosition, locator: answerLocator, distance: answerDistance };

// An address such as #FN31pr, #FN31pr-JN45ab or #41.7292,-72.7083: two
// places are split at the first "-" where the program takes both sides
// as places (a "-" after a comma or a blank is a sign).
function readAddress() {
  const query = decodeURIComponent(location.hash.slice(1)).trim();
  if (query === "console" || query === "grids") {
    showTab(query);
    return;
  }
  if (!query || !answers) return;
  addressFollows = true;
  showTab("calculator", false);
  const isPlace = (text) => text !== "" && !answers.askJson([text]).error;
  for (let i = 1; i < query.length - 1; i++) {
    if (query[i] !== "-" || /[, ]/.test(query[i - 1])) continue;
    const from = query.slice(0, i);
    const to = query.slice(i + 1);
    if (isPlace(from) && isPlace(to)) {
      $("from").value = from;
      $("to").value = to;
      answerDistance();
      $("distance-form").scrollIntoView({ block: "nearest" });
      return;
    }
  }
  if (/^[A-Za-z]{2}/.test(query)) {
    $("locator").value = query;
    answerLocator();
  } else {
    $("position").value = query.includes(" ") ? query : query.replace(",", " ");
    answerPosition();
  }
}

// ---- Where am I --------------------------------------------------------------------

let following = null;  // the watch, while following
let lastCell = "";
const followButton = $("follow");

function geoStatus(text) {
  setText("geo-status", text);
}

function located(position) {
  const { latitude, longitude, accuracy } = position.coords;
  $("position").value = `${latitude.toFixed(6)} ${longitude.toFixed(6)}`;
  const locator = answerPosition();
  // The locator large, with its accuracy.
  const [before, after] = say("located", { locator: "\0" }).split("\0");
  const big = document.createElement("strong");
  big.textContent = locator ?? "";
  $("geo-status").replaceChildren(before, big, `${after}, ${say("accuracy", { m: Math.round(accuracy) })}`);
  const six = answers.askJson(["--precision", "6", latitude.toFixed(6), longitude.toFixed(6)]).json?.locator;
  if (following !== null && six && lastCell && six !== lastCell) {
    const item = document.createElement("li");
    item.textContent = `${new Date().toLocaleTimeString(language)}: ${say("crossed", { from: lastCell, to: six })}`;
    $("crossings").prepend(item);
    if (navigator.vibrate && navigator.userActivation?.hasBeenActive) navigator.vibrate([200, 100, 200]);
  }
  if (six) lastCell = six;
}

// Refused, it is over; a position that did not come (yet) leaves a watch
// going, as the next one may.
function notLocated(error) {
  const refused = error.code === error.PERMISSION_DENIED;
  geoStatus(refused ? say("geolocationRefused") : say("geolocationFailed", { message: error.message || error.code }));
  if (refused) stopFollowing();
}

function stopFollowing() {
  if (following !== null) navigator.geolocation.clearWatch(following);
  following = null;
  followButton.textContent = say("follow");
  followButton.setAttribute("aria-pressed", "false");
}

const geoOptions = { enableHighAccuracy: true, maximumAge: 0, timeout: 60000 };
$("where").addEventListener("click", () => {
  if (!navigator.geolocation) return geoStatus(say("noGeolocation"));
  geoStatus(say("asking"));
  navigator.geolocation.getCurrentPosition(located, notLocated, geoOptions);
});
followButton.addEventListener("click", () => {
  if (!navigator.geolocation) return geoStatus(say("noGeolocation"));
  if (following !== null) return stopFollowing();
  geoStatus(say("asking"));
  lastCell = "";
  following = navigator.geolocation.watchPosition(located, notLocated, geoOptions);
  followButton.textContent = say("stopFollowing");
  followButton.setAttribute("aria-pressed", "true");
});

// ---- Tabs, language, start ---------------------------------------------------------

// `answer`: whether the calculator's form in use answers again (not when
// an address is about to fill it).
function showTab(name, answer = true) {
  if (!$(`tab-${name}`)) name = "calculator";  // the single file has no Grids tab
  for (const tab of document.querySelectorAll("[role=tab]")) {
    const selected = tab.dataset.tab === name;
    tab.setAttribute("aria-selected", String(selected));
    $(tab.getAttribute("aria-controls")).hidden = !selected;
  }
  if (name !== "calculator") {
    if (name === "console") openConsole();
    else openGrids();
    if (location.hash !== `#${name}`) history.replaceState(null, "", `#${name}`);
  } else {
    if ((location.hash === "#console" || location.hash === "#grids") && !addressFollows)
      history.replaceState(null, "", location.pathname + location.search);
    if (answers && answer) answerers[shown.form]();
  }
}
for (const tab of document.querySelectorAll("[role=tab]"))
  tab.addEventListener("click", () => showTab(tab.dataset.tab));

$("language").addEventListener("change", (event) => {
  language = event.target.value;
  try {
    localStorage.setItem("wwlocator-language", language);
  } catch {
    // storage refused (a private window): chosen for this visit only
  }
  showWords();
  grids?.then((tab) => tab.showWords());
  if (answers && !$("calculator").hidden) answerers[shown.form]();
});

for (const [form, fields] of [["position", ["position", "precision"]], ["locator", ["locator"]], ["distance", ["from", "to"]]]) {
  for (const field of fields) {
    $(field).addEventListener("input", () => {
      addressFollows = true;
      answerers[form]();
    });
  }
  $(`${form}-form`).addEventListener("submit", (event) => event.preventDefault());
}
window.addEventListener("hashchange", readAddress);

async function startCalculator() {
  if (answers) return;
  answers = await startAnswers((options) => createWwlocator(withProgram(options)));
  window.wwlAnswers = answers;
  if (!answers.options.twelve) [...$("precision").options].find((option) => option.value === "12")?.remove();
  for (const field of document.querySelectorAll("#calculator input, #calculator select")) field.disabled = false;
  answerPosition(false);
  answerDistance(false);
  answerLocator();
  if (location.hash) readAddress();
  document.body.dataset.answers = "true";
  const { createMap } = await import("./map.mjs");
  map = createMap($("map"));
  mapWaits?.(map);
  mapWaits = null;
  await map.settled();
  document.body.dataset.ready = "true";
  keepForOffline();
}

let firstScreenShown = () => {};
showWords();
if (decodeURIComponent(location.hash) === "#console") {
  // The calculator's module after the console's first screen.
  firstScreenShown = () => startCalculator();
  showTab("console");
} else {
  showTab(decodeURIComponent(location.hash) === "#grids" ? "grids" : "calculator");
  startCalculator();
}

// Offline after the first load, where the page comes from a server: the
// service worker keeps the whole site once the page is working, and the
// page says so once, when the first worker is ready.
function keepForOffline() {
  if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
  const first = !navigator.serviceWorker.controller;
  navigator.serviceWorker.register("sw.js").then((registration) => {
    const worker = registration.installing;
    if (!first || !worker) return;
    worker.addEventListener("statechange", () => {
      if (worker.state !== "activated") return;
      const note = $("offline");
      note.hidden = false;
      setTimeout(() => (note.hidden = true), 8000);
    });
  }).catch(() => {});
}
