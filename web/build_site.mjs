// Assembles the static site from the WebAssembly build:
//   node build_site.mjs WASM_DIR SITE_DIR
// SITE_DIR gets index.html, with its words and the forms' first answers in
// it; page.mjs, the page's script, and the modules it loads when they are
// first needed: console.mjs (xterm.js) and map.mjs (d3-geo, topojson-client
// and the countries of world-atlas), made by esbuild; map/*.bin, the map's
// finer land a field (map_tiles.mjs); grids.mjs (the Grids tab, with its
// own d3-geo and land) with the counts' module, wwlocator_grids.js and
// .wasm; wwlocator.js and .wasm;
// xterm/xterm.css; the web app's manifest, icon and service worker (sw.js,
// which keeps every file of the site); and wwlocator.html: the same page as
// one file, the program's .wasm inside its .js and every script and style
// inline, without the Grids tab.
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { dirname, join, relative, resolve } from "node:path";
import { fileURLToPath } from "node:url";

import { build } from "esbuild";

import { centreText, distanceRows, locatorRows, startAnswers } from "./answers.mjs";
import { fieldFiles } from "./map_tiles.mjs";
import { cellCaption, words } from "./words.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const [wasmDir, siteDir] = process.argv.slice(2);
if (!wasmDir || !siteDir) {
  console.error("usage: node build_site.mjs WASM_DIR SITE_DIR");
  process.exit(2);
}
const xtermDir = join(here, "node_modules", "@xterm", "xterm");
const read = (path) => readFileSync(path, "utf8");
function replaceOnce(text, what, by) {
  const at = text.indexOf(what);
  if (at < 0) throw new Error(`build_site: '${what}' not found`);
  return text.slice(0, at) + by + text.slice(at + what.length);
}
// Inline, a script ends at the first "</script" in it.
const inlineScript = (code) => code.replace(/<\/script/gi, "<\\/script");

// The map's finer land, a file a field (map/JN.bin), and the names of the
// fields that have one, for map.mjs.
const fields = fieldFiles(JSON.parse(read(join(here, "node_modules", "world-atlas", "countries-50m.json"))));

// The site's scripts: page.mjs, with console.mjs (xterm.js) and map.mjs
// (d3-geo and the land) split off, loaded when they are first needed; the
// single file's, one script with everything.
const options = {
  bundle: true,
  format: "esm",
  minify: true,
  legalComments: "none",
  target: "es2022",
  write: false,
  logLevel: "warning",
  define: { WWL_MAP_FIELDS: JSON.stringify(Object.keys(fields).join("")) },
};
const split = await build({
  ...options,
  entryPoints: ["page.mjs", "console.mjs", "map.mjs"].map((file) => join(here, file)),
  external: ["./grids.mjs"],
  splitting: true,
  outdir: siteDir,
  entryNames: "[name]",
  chunkNames: "[name]-[hash]",
  outExtension: { ".js": ".mjs" },
});
const scripts = split.outputFiles.map((file) => [relative(siteDir, file.path), file.text]);
// The Grids tab's script on its own, with its own d3-geo and land: one
// file, that shares no chunk with the calculator's map.
const grids = await build({ ...options, entryPoints: [join(here, "grids.mjs")] });
scripts.push(["grids.mjs", grids.outputFiles[0].text]);
const page = (await build({ ...options, entryPoints: [join(here, "page.mjs")], external: ["./grids.mjs"] }))
  .outputFiles[0].text;

// The site is made afresh: nothing of an older build stays in it.
rmSync(siteDir, { recursive: true, force: true });
mkdirSync(join(siteDir, "xterm"), { recursive: true });
mkdirSync(join(siteDir, "map"));
const css = read(join(xtermDir, "css", "xterm.css"));
const html = await servedPage(read(join(here, "index.html")));

writeFileSync(join(siteDir, "xterm", "xterm.css"), css);
for (const [file, text] of scripts) writeFileSync(join(siteDir, file), text);
for (const [name, bytes] of Object.entries(fields)) writeFileSync(join(siteDir, "map", `${name}.bin`), bytes);
writeFileSync(join(siteDir, "index.html"), html);
for (const file of ["manifest.webmanifest", "icon.svg"]) copyFileSync(join(here, file), join(siteDir, file));
const programs = ["wwlocator.js", "wwlocator.wasm", "wwlocator_grids.js", "wwlocator_grids.wasm"];
for (const file of programs) copyFileSync(join(wasmDir, file), join(siteDir, file));

// The single file: no manifest (it is opened from disk, where a service
// worker has no place either) and everything inline.
let single = html;
single = replaceOnce(single, '<link rel="manifest" href="manifest.webmanifest">\n', "");
single = replaceOnce(single, '<link rel="preload" href="wwlocator.wasm" as="fetch" type="application/wasm" crossorigin>\n', "");
// No Grids tab: its counts' module inside would take the file past its size.
single = replaceOnce(single, single.match(/ *<button [^>]*id="tab-grids"[^>]*>[^<]*<\/button>\n/)[0], "");
single = replaceOnce(single, single.match(/<section id="grids"[^]*?<\/section>\n/)[0], "");
single = replaceOnce(single, "</head>", `<style id="xterm-css">\n${css}</style>\n</head>`);
single = replaceOnce(single, '<script src="wwlocator.js" defer></script>',
                     `<script>\n${inlineScript(read(join(wasmDir, "wwlocator_single.js")))}\n</script>`);
single = replaceOnce(single, '<script type="module" src="page.mjs"></script>',
                     `<script type="module">\n${inlineScript(page)}\n</script>`);
writeFileSync(join(siteDir, "wwlocator.html"), single);

// What the service worker keeps: every file the page loads (the page as
// ./ only) and the single file, under a name that changes with any of them.
const kept = ["index.html", ...scripts.map(([file]) => file), ...programs, "xterm/xterm.css",
  "manifest.webmanifest", "icon.svg", "wwlocator.html"];
kept.push(...Object.keys(fields).map((name) => `map/${name}.bin`));
const digest = createHash("sha256");
for (const file of kept) digest.update(readFileSync(join(siteDir, file)));
let worker = read(join(here, "sw.js"));
worker = replaceOnce(worker, "%DIGEST%", digest.digest("hex").slice(0, 16));
worker = replaceOnce(worker, "%FILES%", JSON.stringify(["./", ...kept.filter((file) => file !== "index.html")]));
writeFileSync(join(siteDir, "sw.js"), worker);

// The page as served: its words in English, in place, and the forms'
// first answers, the program's (run here in node), so that the first paint
// is the finished page; a small script before the page's module puts the
// Spanish words in before that paint where the browser asks for Spanish or
// the user chose it.
async function servedPage(source) {
  const escape = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/"/g, "&quot;");
  const en = words.en;
  let html = source.replace(/(<(\w+)[^>]*\sdata-w="(\w+)"[^>]*>)[^<]*(<\/\2>)/g,
    (_, open, tag, name, close) => `${open}${escape(en[name])}${close}`);
  html = html.replace(/data-w-label="(\w+)"/g, (_, name) => `data-w-label="${name}" aria-label="${escape(en[name])}"`);
  html = replaceOnce(html, '<ul id="help-list"></ul>',
    `<ul id="help-list">${en.help.map((line) => `<li>${escape(line)}</li>`).join("")}</ul>`);

  const value = (id) => html.match(new RegExp(`id="${id}" value="([^"]*)"`))[1];
  const program = createRequire(import.meta.url)(resolve(wasmDir, "wwlocator.js"));
  const wasmBinary = readFileSync(join(wasmDir, "wwlocator.wasm"));
  const answers = await startAnswers((options) => program({ ...options, wasmBinary }));
  const bounds = answers.options.bounds ? ["--bounds"] : [];
  const say = (name) => en[name];
  const locator = value("locator");
  const located = answers.askJson(["--precision", "6", ...value("position").split(" ")]).json;
  const rows = {
    position: { locator: located.locator, centre: centreText(answers.askJson([...bounds, located.locator]).json) },
    locator: locatorRows(answers, locator, answers.askJson([...bounds, locator]).json),
    distance: distanceRows(answers, value("from"), value("to"), answers.askJson([value("from"), value("to")]).json ?? {}, say),
  };
  for (const [form, shown] of Object.entries(rows)) {
    const start = html.indexOf(`<div id="${form}-answer"`);
    const end = html.indexOf("</dl>", start);
    const block = html.slice(start, end).replace(/<div data-row="(\w+)">(<dt[^>]*>[^<]*<\/dt>)<dd><\/dd><\/div>/g,
      (_, row, dt) => (shown[row] === undefined ? `<div data-row="${row}" hidden>${dt}<dd></dd></div>`
        : `<div data-row="${row}">${dt}<dd>${escape(shown[row])}</dd></div>`));
    html = html.slice(0, start) + block + html.slice(end);
  }
  html = replaceOnce(html, '<figcaption id="map-caption"></figcaption>',
    `<figcaption id="map-caption">${escape(en[cellCaption(locator)].replace("{locator}", locator))}</figcaption>`);
  html = replaceOnce(html, '<a id="link" href="#"', `<a id="link" href="#${locator}"`);

  const spanish = {};
  for (const name of new Set([...html.matchAll(/data-w(?:-label)?="(\w+)"/g)].map((m) => m[1]))) spanish[name] = words.es[name];
  spanish.help = words.es.help;
  spanish.mapCaption = words.es[cellCaption(locator)].replace("{locator}", locator);
  const script = `(() => {
  let chosen = null;
  try { chosen = localStorage.getItem("wwlocator-language"); } catch {}
  const asked = chosen ?? [...(navigator.languages ?? [navigator.language ?? ""])].map((t) => String(t).toLowerCase().split("-")[0]).find((t) => t === "en" || t === "es");
  if (asked !== "es") return;
  const w = ${JSON.stringify(spanish)};
  document.documentElement.lang = "es";
  for (const n of document.querySelectorAll("[data-w]")) n.textContent = w[n.dataset.w];
  for (const n of document.querySelectorAll("[data-w-label]")) n.setAttribute("aria-label", w[n.dataset.wLabel]);
  document.getElementById("help-list").replaceChildren(...w.help.map((t) => Object.assign(document.createElement("li"), { textContent: t })));
  document.getElementById("map-caption").textContent = w.mapCaption;
  document.getElementById("language").value = "es";
})();`;
  return replaceOnce(html, '<script src="wwlocator.js" defer></script>', `<script>\n${inlineScript(script)}\n</script>\n<script src="wwlocator.js" defer></script>`);
}
