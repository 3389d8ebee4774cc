// Assembles the static site from the WebAssembly build:
//   node build_site.mjs WASM_DIR SITE_DIR
// SITE_DIR gets index.html; page.mjs, the page's scripts with xterm.js,
// d3-geo, topojson-client and the land of world-atlas in one module
// (esbuild); wwlocator.js and .wasm; xterm/xterm.css; the web app's
// manifest, icon and service worker (sw.js, which keeps every file of the
// site); and wwlocator.html: the same page as one file, the program's
// .wasm inside its .js and every script and style inline.
import { createHash } from "node:crypto";
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { build } from "esbuild";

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

const bundled = await build({
  entryPoints: [join(here, "page.mjs")],
  bundle: true,
  format: "esm",
  minify: true,
  legalComments: "none",
  target: "es2022",
  write: false,
  logLevel: "warning",
});
const page = bundled.outputFiles[0].text;

// The site is made afresh: nothing of an older build stays in it.
rmSync(siteDir, { recursive: true, force: true });
mkdirSync(join(siteDir, "xterm"), { recursive: true });
const css = read(join(xtermDir, "css", "xterm.css"));
const html = read(join(here, "index.html"));

writeFileSync(join(siteDir, "xterm", "xterm.css"), css);
writeFileSync(join(siteDir, "page.mjs"), page);
writeFileSync(join(siteDir, "index.html"), html);
for (const file of ["manifest.webmanifest", "icon.svg"]) copyFileSync(join(here, file), join(siteDir, file));
for (const file of ["wwlocator.js", "wwlocator.wasm"])
  copyFileSync(join(wasmDir, file), join(siteDir, file));

// What the service worker keeps: every file the page loads, under a name
// that changes with any of them.
const kept = ["index.html", "page.mjs", "wwlocator.js", "wwlocator.wasm", "xterm/xterm.css",
  "manifest.webmanifest", "icon.svg"];
const digest = createHash("sha256");
for (const file of kept) digest.update(readFileSync(join(siteDir, file)));
let worker = read(join(here, "sw.js"));
worker = replaceOnce(worker, "%DIGEST%", digest.digest("hex").slice(0, 16));
worker = replaceOnce(worker, "%FILES%", JSON.stringify(["./", ...kept]));
writeFileSync(join(siteDir, "sw.js"), worker);

// The single file: no manifest (it is opened from disk, where a service
// worker has no place either) and everything inline.
let single = html;
single = replaceOnce(single, '<link rel="manifest" href="manifest.webmanifest">\n', "");
single = replaceOnce(single, '<link rel="preload" href="wwlocator.wasm" as="fetch" type="application/wasm" crossorigin>\n', "");
single = replaceOnce(single, '<link rel="stylesheet" href="xterm/xterm.css">', `<style>\n${css}</style>`);
single = replaceOnce(single, '<script src="wwlocator.js"></script>',
                     `<script>\n${inlineScript(read(join(wasmDir, "wwlocator_single.js")))}\n</script>`);
single = replaceOnce(single, '<script type="module" src="page.mjs"></script>',
                     `<script type="module">\n${inlineScript(page)}\n</script>`);
writeFileSync(join(siteDir, "wwlocator.html"), single);
