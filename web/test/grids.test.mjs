// The Grids tab's module in node against the native `wwlocator adif
// --grids --json`.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";

import { nativeProgram, root, wasmDir } from "./harness.mjs";

const fixture = join(root, "tests", "data", "logs", "grids.adi");
const scratch = mkdtempSync(join(tmpdir(), "wwlocator-grids-"));
after(() => rmSync(scratch, { recursive: true, force: true }));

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
