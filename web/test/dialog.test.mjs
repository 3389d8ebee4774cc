// The WebAssembly program against the native one: the same keys typed into
// both, each drawing into a headless xterm.js terminal; after every step
// both show the same screen, text, colours and cursor.
import assert from "node:assert/strict";
import { existsSync } from "node:fs";
import { after, before, describe, test } from "node:test";

import {
  difference, keys, nativeProgram, screenOf, showScreen, startNative, startWasm, waitFor,
} from "./harness.mjs";

const { enter, esc, backspace, left, right, home, end, del, ins, ctrlC, tab } = keys;
const shows = (text) => (screen) => screen.text.some((row) => row.includes(text));
const lacks = (text) => (screen) => !screen.text.some((row) => row.includes(text));

// Each step: the keys, then what its screen shows.
const wholeDialog = [
  { keys: "", until: shows("Coordenadas --> WW Locator    (S) ?") },
  { keys: "S" + enter, until: shows("Latitud    GRADOS") },
  // A mistake taken back; a refusal and its redo.
  { keys: "4x" + backspace + "1" + enter, until: shows("Sur) ? 41") },
  { keys: "abc" + enter, until: shows("Ricominciare da capo") },
  { keys: "42" + enter, until: shows("Sur) ? 42") },
  { keys: "50" + enter, until: shows("Longitud   GRADOS") },
  // Esc alone clears the line once the short wait has passed.
  { keys: "99", until: shows("Este) ? 99") },
  { keys: esc, until: lacks("Este) ? 99") },
  { keys: "22" + home + "7" + end + enter, until: shows("Este) ? 72") },
  { keys: "4x" + left + "39" + left + del + enter, until: shows("Este) ? 43") },
  { keys: ins + "9" + home + "3" + ins + enter, until: shows("Otro calculo") },
  { keys: "N" + enter, until: shows("WW Locator --> Coordenadas") },
  { keys: "S" + enter, until: shows("Escribir el  WW Locator") },
  { keys: "KN05AX" + backspace + "A" + tab + backspace + enter, until: shows("Sexagesimales") },
  { keys: "N" + enter, until: shows("Ciao e buoni DX") },
];

const breakAtMenu = [
  { keys: "", until: shows("Coordenadas --> WW Locator    (S) ?") },
  { keys: "S" + enter, until: shows("Latitud    GRADOS") },
  { keys: "12" + ctrlC, until: shows("Premere un tasto per tornare al sistema") },
  // Keys typed during the short pause before the key that ends the run are
  // dropped: this one is typed again until the program has ended.
  { keys: "x", untilEnd: true },
];

async function runBoth(steps) {
  const wasm = await startWasm();
  const native = startNative();
  try {
    for (const [i, step] of steps.entries()) {
      if (step.untilEnd) {
        for (const program of [wasm, native]) {
          let ended = false;
          program.exit.then(() => (ended = true));
          await waitFor(() => ended || (program.type(step.keys), false), () => "the end", 5000, 50);
        }
        await waitFor(() => wasm.settled() && native.settled(), () => "the last screens");
        assert.equal(difference(screenOf(wasm.term), screenOf(native.term)), "");
        continue;
      }
      if (step.keys) {
        wasm.type(step.keys);
        native.type(step.keys);
      }
      let last = "";
      await waitFor(
        () => {
          if (!wasm.settled() || !native.settled()) return false;
          const a = screenOf(wasm.term);
          const b = screenOf(native.term);
          last = difference(a, b);
          return step.until(a) && step.until(b) && last === "";
        },
        () =>
          `step ${i + 1} (${JSON.stringify(step.keys)}): ${last || "its screen"}\n` +
          `browser build:\n${showScreen(screenOf(wasm.term))}\nnative:\n${showScreen(screenOf(native.term))}`,
      );
    }
    return [await wasm.exit, await native.exit];
  } finally {
    wasm.close();
    native.close();
  }
}

describe("Dialog", { skip: !existsSync(nativeProgram) && `no native program at ${nativeProgram}` }, () => {
  test("whole_dialog_same_screens_as_native", async () => {
    assert.deepEqual(await runBoth(wholeDialog), [0, 0]);
  });

  test("break_same_screens_as_native_exit_130", async () => {
    assert.deepEqual(await runBoth(breakAtMenu), [130, 130]);
  });
});

describe("Keys", () => {
  // xterm.js reports Esc alone and the keys after it as chunks of their own:
  // the Esc clears the line at once, and the digits typed right after it
  // are digits, not Alt with a digit.
  test("lone_esc_chunk_is_esc_at_once", async () => {
    const wasm = await startWasm();
    const waitShows = (text) =>
      waitFor(() => wasm.settled() && shows(text)(screenOf(wasm.term)), () =>
        `${text} on\n${showScreen(screenOf(wasm.term))}`);
    await waitShows("(S) ?");
    wasm.type("S" + enter);
    await waitShows("Latitud    GRADOS");
    wasm.type("99");
    await waitShows("Sur) ? 99");
    wasm.type(esc);
    wasm.type("41");
    await waitShows("Sur) ? 41");
    wasm.type(ctrlC);
    let ended = false;
    wasm.exit.then(() => (ended = true));
    await waitFor(() => ended || (wasm.type("x"), false), () => "the end", 5000, 50);
    assert.equal(await wasm.exit, 130);
  });
});

describe("Memory", () => {
  // Many conversions in one run: the heap in use stays flat.
  test("flat_over_a_long_session", async () => {
    const wasm = await startWasm();
    const typeAndWait = async (text, until) => {
      wasm.type(text);
      await waitFor(() => wasm.settled() && shows(until)(screenOf(wasm.term)), () => until);
    };
    await waitFor(() => shows("(S) ?")(screenOf(wasm.term)), () => "the first menu");
    await typeAndWait("S" + enter, "Latitud    GRADOS");
    const rounds = 200;
    const inUse = [];
    for (let round = 1; round <= rounds; round++) {
      for (const line of ["41", "42", "50", "72", "43", "39"]) wasm.type(line + enter);
      await typeAndWait("", "Otro calculo");
      inUse.push(wasm.module._wwl_heap_in_use());
      // Another conversion: the screen is cleared and the entry starts again.
      wasm.type("S" + enter);
      await waitFor(() => {
        const screen = screenOf(wasm.term);
        return wasm.settled() && lacks("Otro calculo")(screen) && shows("Latitud    GRADOS")(screen);
      }, () => `round ${round}: the entry again`);
    }
    // Blocks of the program's containers may settle in the first rounds; a
    // leak would go on growing.
    const settled = Math.max(...inUse.slice(0, rounds / 2));
    for (const [i, bytes] of inUse.entries())
      assert.ok(bytes <= settled, `round ${i + 1}: ${bytes} bytes in use, at most ${settled} before`);
    assert.equal(wasm.module.HEAP8.length, 1 << 20, "the memory never grows");
    wasm.type(ctrlC);
    let ended = false;
    wasm.exit.then(() => (ended = true));
    await waitFor(() => ended || (wasm.type("x"), false), () => "the end", 5000, 50);
    assert.equal(await wasm.exit, 130);
  });
});
