// What the web tests share: the program built for the browser and the
// native one, each drawing into a headless xterm.js terminal of 80x25 and
// typed into with the same keys; screens read back as text and colours.
import { spawn } from "node:child_process";
import { createRequire } from "node:module";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";

const require = createRequire(import.meta.url);
const { Terminal } = require("@xterm/headless");

export const root = resolve(dirname(fileURLToPath(import.meta.url)), "..", "..");
export const wasmDir = process.env.WWLOCATOR_WASM_DIR ?? join(root, "build", "wasm");
export const siteDir = process.env.WWLOCATOR_SITE_DIR ?? join(root, "build", "web");
export const nativeProgram = process.env.WWLOCATOR_BINARY ?? join(root, "build", "default", "wwlocator");

// Keys as xterm.js reports them.
export const keys = {
  enter: "\r", backspace: "\x7f", esc: "\x1b", ctrlC: "\x03", tab: "\t",
  left: "\x1b[D", right: "\x1b[C", home: "\x1b[H", end: "\x1b[F", del: "\x1b[3~", ins: "\x1b[2~",
};

// ANSI colour numbers back to the PC palette (PC 1 is blue, ANSI 1 red).
const pcOfAnsi = [0, 4, 2, 6, 1, 5, 3, 7];
function pcColour(cell, which) {
  const palette = which === "fg" ? cell.isFgPalette() : cell.isBgPalette();
  const isDefault = which === "fg" ? cell.isFgDefault() : cell.isBgDefault();
  if (isDefault) return which === "fg" ? 7 : 0;
  if (!palette) return -2;
  const n = which === "fg" ? cell.getFgColor() : cell.getBgColor();
  return n < 16 ? pcOfAnsi[n & 7] + (n & 8) : -2;
}

// The screen of a terminal that follows the xterm.js Terminal interface:
// rows of text, rows of colours (one "fb" pair of hex digits per cell: PC
// foreground, PC background) and the cursor.
export function screenOf(term) {
  const buffer = term.buffer.active;
  const text = [];
  const colours = [];
  const cell = buffer.getNullCell();
  for (let y = 0; y < term.rows; y++) {
    const line = buffer.getLine(buffer.viewportY + y);
    let chars = "";
    let pairs = "";
    for (let x = 0; x < term.cols; x++) {
      line.getCell(x, cell);
      chars += cell.getChars() || " ";
      const fg = pcColour(cell, "fg");
      const bg = pcColour(cell, "bg");
      pairs += (fg < 0 ? "?" : fg.toString(16)) + (bg < 0 ? "?" : bg.toString(16)) + " ";
    }
    text.push(chars);
    colours.push(pairs.trimEnd());
  }
  return { text, colours, cursor: [buffer.cursorY + 1, buffer.cursorX + 1] };
}

export const showScreen = (screen) => screen.text.map((row, i) => `${String(i + 1).padStart(2)}|${row}|`).join("\n");

// The first difference of two screens, in words; "" when they are the same.
export function difference(a, b) {
  for (let y = 0; y < a.text.length; y++) {
    if (a.text[y] !== b.text[y]) return `row ${y + 1} text:\n  ${a.text[y]}\n  ${b.text[y]}`;
    if (a.colours[y] !== b.colours[y]) return `row ${y + 1} colours:\n  ${a.colours[y]}\n  ${b.colours[y]}`;
  }
  if (a.cursor.join() !== b.cursor.join()) return `cursor ${a.cursor} and ${b.cursor}`;
  return "";
}

function headless() {
  return new Terminal({ cols: 80, rows: 25, scrollback: 0, allowProposedApi: true });
}

// Resolves once `done()` is true, polling it `every` milliseconds; rejects
// after `ms` with `what()`.
export function waitFor(done, what, ms = 5000, every = 5) {
  const until = Date.now() + ms;
  return new Promise((resolve, reject) => {
    const poll = () => {
      let value;
      try {
        value = done();
      } catch (error) {
        reject(error);
        return;
      }
      if (value) resolve(value);
      else if (Date.now() > until) reject(new Error(`timed out waiting for ${what()}`));
      else setTimeout(poll, every);
    };
    poll();
  });
}

// Writes to a headless terminal are parsed later: `idle()` is true when
// everything written so far is parsed.
function trackWrites(term) {
  let pending = 0;
  return {
    write(data) {
      pending++;
      term.write(data, () => pending--);
    },
    idle: () => pending === 0,
  };
}

// The WebAssembly program (the site's wwlocator.js) in this process.
export async function startWasm(file = join(wasmDir, "wwlocator.js")) {
  const create = require(file);
  const term = headless();
  const writes = trackWrites(term);
  let resolveExit;
  const exit = new Promise((done) => (resolveExit = done));
  const options = { wwlWrite: (bytes) => writes.write(bytes), wwlEnded: (status) => resolveExit(status) };
  const module = await create(options);
  return {
    term,
    module,
    type: (data) => options.wwlType(data),
    settled: writes.idle,
    exit,
    close() {},
  };
}

// The native program on a pseudo-terminal of 80x25 (made by script(1)).
export function startNative(program = nativeProgram) {
  const term = headless();
  const writes = trackWrites(term);
  // The 16 ANSI colours, as the page's terminal gets them (with the PC palette
  // as its theme).
  const env = { ...process.env, TERM: "xterm" };
  delete env.COLORTERM;
  const child = spawn("script", ["-qfec", `stty rows 25 cols 80 && exec '${program}'`, "/dev/null"], {
    env,
    stdio: ["pipe", "pipe", "inherit"],
  });
  child.stdin.on("error", () => {});  // keys typed after the end
  child.stdout.on("data", (bytes) => writes.write(new Uint8Array(bytes)));
  const exit = new Promise((done) => child.on("exit", (code) => done(code)));
  return {
    term,
    type: (data) => child.stdin.write(data),
    settled: writes.idle,
    exit,
    close() {
      child.stdin.end();
      if (child.exitCode === null) child.kill();
    },
  };
}
