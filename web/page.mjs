// The page: an 80x25 xterm.js terminal with the PC palette, the program
// (wwlocator.js, loaded before this script as `createWwlocator`) drawing
// into it, and a new run after the program ends, on any key or the button.
//
// For tests and embedding: `window.term` is the xterm.js Terminal,
// `window.wwlExit` the exit status once the program has ended, and
// `window.wwlTimes` the page's moments in milliseconds: `scriptStart`, this
// script's start; `programStart`, when the program's script is started;
// `firstScreen`, when the first screen is in the terminal.
import { Terminal } from "./xterm/xterm.mjs";

const scriptStart = performance.now();
window.wwlTimes = { scriptStart, programStart: undefined, firstScreen: undefined };

// The PC text palette, in the order of the ANSI colours the program sends.
const theme = {
  background: "#000000", foreground: "#aaaaaa", cursor: "#aaaaaa", cursorAccent: "#000000",
  black: "#000000", red: "#aa0000", green: "#00aa00", yellow: "#aa5500",
  blue: "#0000aa", magenta: "#aa00aa", cyan: "#00aaaa", white: "#aaaaaa",
  brightBlack: "#555555", brightRed: "#ff5555", brightGreen: "#55ff55", brightYellow: "#ffff55",
  brightBlue: "#5555ff", brightMagenta: "#ff55ff", brightCyan: "#55ffff", brightWhite: "#ffffff",
};

const term = new Terminal({
  cols: 80, rows: 25, scrollback: 0, theme, cursorBlink: true,
  fontFamily: "'DejaVu Sans Mono', 'Liberation Mono', Consolas, monospace", fontSize: 16,
});
window.term = term;

// Scaled to fit the window, the line below included: the terminal keeps
// its own size and is drawn scaled into a box of the scaled size.
const screen = document.getElementById("screen");
const terminal = document.getElementById("terminal");
const line = document.getElementById("line");
function fit() {
  const width = term.element.offsetWidth;
  const height = term.element.offsetHeight;
  if (!width || !height) return;
  const room = window.innerHeight - line.offsetHeight - 16;
  const scale = Math.max(0.1, Math.min(window.innerWidth / width, room / height));
  terminal.style.transform = `scale(${scale})`;
  screen.style.width = `${width * scale}px`;
  screen.style.height = `${height * scale}px`;
}
window.addEventListener("resize", fit);

const ended = document.getElementById("ended");
let run = null;  // the options of the running program: its side of the calls

function start() {
  window.wwlExit = undefined;
  ended.hidden = true;
  term.reset();
  const options = {
    wwlWrite(bytes) {
      term.write(bytes, () => {
        if (window.wwlTimes.firstScreen === undefined)
          window.wwlTimes.firstScreen = performance.now();
      });
    },
    wwlEnded(status) {
      // After the last screen is in the terminal.
      term.write("", () => {
        run = null;
        window.wwlExit = status;
        ended.hidden = false;
        fit();
      });
    },
  };
  run = options;
  if (window.wwlTimes.programStart === undefined) window.wwlTimes.programStart = performance.now();
  createWwlocator(options);
  term.focus();
}

term.onData((data) => {
  if (run && run.wwlType) run.wwlType(data);
  else if (window.wwlExit !== undefined) start();
});
document.getElementById("again").addEventListener("click", start);

term.open(document.getElementById("terminal"));
fit();
start();
