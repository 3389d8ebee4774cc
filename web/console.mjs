// The classic console: an 80x25 xterm.js terminal with the PC palette and
// the program drawing into it, started again after it ends. Loaded by the
// page when the console is first opened, with xterm.js and its style.
//
// `window.term` is the terminal, `window.wwlExit` the exit status once the
// program has ended; `window.wwlTimes` gets `programStart` and
// `firstScreen` (see page.mjs).
import { Terminal } from "@xterm/xterm";

const $ = (id) => document.getElementById(id);

// The PC text palette, in the order of the ANSI colours the program sends.
const theme = {
  background: "#000000", foreground: "#aaaaaa", cursor: "#aaaaaa", cursorAccent: "#000000",
  black: "#000000", red: "#aa0000", green: "#00aa00", yellow: "#aa5500",
  blue: "#0000aa", magenta: "#aa00aa", cyan: "#00aaaa", white: "#aaaaaa",
  brightBlack: "#555555", brightRed: "#ff5555", brightGreen: "#55ff55", brightYellow: "#ffff55",
  brightBlue: "#5555ff", brightMagenta: "#ff55ff", brightCyan: "#55ffff", brightWhite: "#ffffff",
};

// xterm.js's style, once: inline in the single file, a file of the site.
function styleLoaded() {
  if ($("xterm-css")) return Promise.resolve();
  const link = document.createElement("link");
  link.id = "xterm-css";
  link.rel = "stylesheet";
  link.href = "xterm/xterm.css";
  const loaded = new Promise((done) => {
    link.onload = done;
    link.onerror = done;
  });
  document.head.append(link);
  return loaded;
}

// `run(options)` starts the program with its Module options;
// `firstScreenShown()` is called once the first screen is drawn.
export async function createConsole({ run: runProgram, firstScreenShown }) {
  await styleLoaded();
  const term = new Terminal({
    cols: 80, rows: 25, scrollback: 0, theme, cursorBlink: true,
    fontFamily: "'DejaVu Sans Mono', 'Liberation Mono', Consolas, monospace", fontSize: 16,
    lineHeight: 1,
  });
  window.term = term;
  const keybar = $("keybar");
  const onPhone = () => keybar.offsetHeight > 0;

  // The terminal is drawn at a whole font size that fits the window, so that
  // its cells fall on whole pixels and the backgrounds of neighbouring rows
  // and runs meet; never narrower than readable (a narrower window scrolls
  // it sideways). With the key bar (a phone), the terminal is as tall as the
  // window less the bar, smaller if it must, and scrolled to the top.
  const minimumFont = 14;
  function fit() {
    const element = term.element;
    const size = term.options.fontSize;
    const width = element.offsetWidth;
    const height = element.offsetHeight;
    if (!width || !height) return;
    const roomWidth = $("console").clientWidth;
    const roomHeight = onPhone()
      ? window.innerHeight - keybar.offsetHeight - 24
      // The help below may be scrolled to; the keys and the line after a run stay in view.
      : window.innerHeight - $("top").offsetHeight - $("tabs").offsetHeight - $("line").offsetHeight - 32;
    const byWidth = Math.floor((roomWidth / width) * size);
    const byHeight = Math.floor((roomHeight / height) * size);
    const next = byHeight < minimumFont ? Math.max(8, byHeight) : Math.min(32, Math.max(minimumFont, byWidth), byHeight);
    if (next !== size) term.options.fontSize = next;
    $("turn-phone").hidden = element.offsetWidth <= roomWidth;
  }

  // On a phone the row of the cursor stays above the key bar.
  function keepCursorAbove() {
    if (!onPhone() || $("console").hidden) return;
    const box = term.element.getBoundingClientRect();
    const rowHeight = box.height / term.rows;
    const cursorBottom = box.top + (term.buffer.active.cursorY + 1) * rowHeight;
    const barTop = keybar.getBoundingClientRect().top;
    if (cursorBottom > barTop) window.scrollBy(0, cursorBottom - barTop + 4);
    else if (box.top < 0 && box.bottom < barTop) window.scrollBy(0, Math.max(box.top, box.bottom - barTop));
  }

  function fitAndShow() {
    fit();
    if (onPhone() && !$("console").hidden) {
      // After the terminal is drawn at its new size.
      requestAnimationFrame(() => {
        window.scrollTo(0, window.scrollY + $("screen").getBoundingClientRect().top - 4);
        keepCursorAbove();
      });
    }
  }
  window.addEventListener("resize", fitAndShow);
  term.onCursorMove(keepCursorAbove);

  const ended = $("ended");
  let run = null;  // the options of the running program: its side of the calls

  function start() {
    window.wwlExit = undefined;
    ended.hidden = true;
    term.reset();
    const options = {
      wwlWrite(bytes) {
        term.write(bytes, () => {
          if (window.wwlTimes.firstScreen === undefined) {
            window.wwlTimes.firstScreen = performance.now();
            firstScreenShown();
          }
        });
      },
      wwlEnded(status) {
        // After the last screen is in the terminal.
        term.write("", () => {
          run = null;
          window.wwlExit = status;
          ended.hidden = false;
          fit();
          keepCursorAbove();
        });
      },
    };
    run = options;
    if (window.wwlTimes.programStart === undefined) window.wwlTimes.programStart = performance.now();
    runProgram(options);
    term.focus();
  }

  term.onData((data) => {
    if (run && run.wwlType) run.wwlType(data);
    else if (window.wwlExit !== undefined) start();
  });
  $("again").addEventListener("click", start);

  // Ctrl+] leaves the terminal, whose keys are all the program's (Tab and
  // Esc among them), for the rest of the page; so does the button.
  function leave() {
    term.blur();
    $("tab-console").focus();
  }
  term.attachCustomKeyEventHandler((event) => {
    if (event.ctrlKey && !event.altKey && (event.code === "BracketRight" || event.key === "]")) {
      if (event.type === "keydown") {
        event.preventDefault();
        leave();
      }
      return false;
    }
    return true;
  });
  $("leave").addEventListener("click", leave);

  // The key bar: what a phone's keyboard lacks, typed into the terminal as
  // its own keys would be. The buttons never take the focus from it.
  for (const button of keybar.querySelectorAll("button[data-key]")) {
    button.addEventListener("pointerdown", (event) => event.preventDefault());
    button.addEventListener("click", () => {
      term.input(JSON.parse(`"${button.dataset.key}"`), true);
      term.focus();
    });
  }

  term.open($("terminal"));
  fitAndShow();
  start();
  return {
    focus() {
      term.focus();
      fitAndShow();
    },
  };
}
