// Assembles the static site from the WebAssembly build:
//   node build_site.mjs WASM_DIR SITE_DIR
// SITE_DIR gets index.html, page.mjs, wwlocator.js and .wasm, xterm/ (the
// terminal and its CSS), and wwlocator.html: the same page as one file, the
// program's .wasm inside its .js and every script and style inline.
import { copyFileSync, mkdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

const here = dirname(fileURLToPath(import.meta.url));
const [wasmDir, siteDir] = process.argv.slice(2);
if (!wasmDir || !siteDir) {
  console.error("usage: node build_site.mjs WASM_DIR SITE_DIR");
  process.exit(2);
}
const xtermDir = join(here, "node_modules", "@xterm", "xterm");
const read = (path) => readFileSync(path, "utf8");
const withoutSourceMap = (code) => code.replace(/\n\/\/# sourceMappingURL=\S+\s*$/, "\n");
function replaceOnce(text, what, by) {
  const at = text.indexOf(what);
  if (at < 0) throw new Error(`build_site: '${what}' not found`);
  return text.slice(0, at) + by + text.slice(at + what.length);
}
// Inline, a script ends at the first "</script" in it.
const inlineScript = (code) => code.replace(/<\/script/gi, "<\\/script");

// The site is made afresh: nothing of an older build stays in it.
rmSync(siteDir, { recursive: true, force: true });
mkdirSync(join(siteDir, "xterm"), { recursive: true });
const xterm = withoutSourceMap(read(join(xtermDir, "lib", "xterm.mjs")));
const css = read(join(xtermDir, "css", "xterm.css"));
const page = read(join(here, "page.mjs"));
const html = read(join(here, "index.html"));

writeFileSync(join(siteDir, "xterm", "xterm.mjs"), xterm);
writeFileSync(join(siteDir, "xterm", "xterm.css"), css);
writeFileSync(join(siteDir, "page.mjs"), page);
writeFileSync(join(siteDir, "index.html"), html);
for (const file of ["wwlocator.js", "wwlocator.wasm"])
  copyFileSync(join(wasmDir, file), join(siteDir, file));

// One module script: xterm.js with its export turned into a binding, then
// the page without its import.
const exported = /export\s*\{\s*([\w$]+)\s+as\s+Terminal\s*\};?/;
if (!exported.test(xterm)) throw new Error("build_site: xterm.mjs exports no Terminal");
const importLine = 'import { Terminal } from "./xterm/xterm.mjs";\n';
const moduleCode =
  xterm.replace(exported, "const Terminal = $1;") + "\n" + replaceOnce(page, importLine, "");
let single = html;
single = replaceOnce(single, '<link rel="preload" href="wwlocator.wasm" as="fetch" type="application/wasm" crossorigin>\n', "");
single = replaceOnce(single, '<link rel="stylesheet" href="xterm/xterm.css">', `<style>\n${css}</style>`);
single = replaceOnce(single, '<script src="wwlocator.js"></script>',
                     `<script>\n${inlineScript(read(join(wasmDir, "wwlocator_single.js")))}\n</script>`);
single = replaceOnce(single, '<script type="module" src="page.mjs"></script>',
                     `<script type="module">\n${inlineScript(moduleCode)}\n</script>`);
writeFileSync(join(siteDir, "wwlocator.html"), single);
