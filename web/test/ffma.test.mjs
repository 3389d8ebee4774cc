// The squares of the Fred Fish Memorial Award, src/logs/ffma_squares.txt
// (the table the program counts 6 m by), held to the outline of the 48
// contiguous states and DC in us-atlas (its states at the 10m scale): the
// list holds 488 squares, each a valid square once, each touched by the
// outline, and the outline touches no other square but the few named below.
// A square touches the outline when the outline's polygons, clipped to the
// square's 2 x 1 degrees, keep an area: both in longitude and latitude as
// plane coordinates, edges straight between the data's points, as the
// census draws them.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { test } from "node:test";

import { geoEquirectangular, geoPath } from "d3-geo";
import { merge } from "topojson-client";

const require = createRequire(import.meta.url);
const listFile = new URL("../../src/logs/ffma_squares.txt", import.meta.url);
const states = JSON.parse(readFileSync(require.resolve("us-atlas/states-10m.json"), "utf8"));

// Everything but the comments, from # to the end of the line.
const words = readFileSync(listFile, "utf8")
  .split("\n")
  .map((line) => line.replace(/#.*/, ""))
  .join(" ")
  .split(/\s+/)
  .filter((word) => word !== "");

// The states' FIPS codes of what is not contiguous: Alaska, Hawaii, and
// American Samoa, Guam, the Northern Mariana Islands, Puerto Rico and the
// Virgin Islands.
const notContiguous = new Set(["02", "15", "60", "66", "69", "72", "78"]);
const contiguous = states.objects.states.geometries.filter((g) => !notContiguous.has(g.id));
const outline = merge(states, contiguous);

// Squares the outline touches that the award leaves out, and why: on the
// 49th parallel the border's line at this scale runs a few hundred metres
// north of it here and there, a sliver in the squares above (the award
// counts the row south of the parallel, and EN29 for the Northwest Angle,
// which is well north of it).
const slivers = ["CN89", "CN99", "DN09", "DN19", "DN29", "EN09", "EN19"];
const sliverArea = 0.01; // square degrees, a 200th of a square

function squareName(lonField, latField, lonSquare, latSquare) {
  return String.fromCharCode(65 + lonField, 65 + latField) + lonSquare + latSquare;
}

// The outline's area in a square of fields C to F and L to O, in square
// degrees, by the clip of an equirectangular projection that is the
// identity in degrees (y to the south), without resampling.
function areaIn(name) {
  const west = (name.charCodeAt(0) - 65) * 20 - 180 + Number(name[2]) * 2;
  const south = (name.charCodeAt(1) - 65) * 10 - 90 + Number(name[3]);
  const plane = geoEquirectangular()
    .scale(180 / Math.PI)
    .translate([0, 0])
    .precision(0)
    .clipExtent([
      [west, -(south + 1)],
      [west + 2, -south],
    ]);
  return geoPath(plane).area(outline);
}

test("the list holds 488 squares, each a valid square once", () => {
  assert.equal(words.length, 488);
  for (const word of words) assert.match(word, /^[A-R]{2}[0-9]{2}$/);
  assert.equal(new Set(words).size, 488);
  assert.equal(contiguous.length, 49); // 48 states and DC
});

test("the outline touches each square of the list, and no other but the slivers", () => {
  const listed = new Set(words);
  const touched = new Map();
  // Fields C to F (180 W to 60 W), L to O (20 N to 60 N) hold the outline.
  for (let lonField = 2; lonField <= 5; ++lonField)
    for (let latField = 11; latField <= 14; ++latField)
      for (let lonSquare = 0; lonSquare < 10; ++lonSquare)
        for (let latSquare = 0; latSquare < 10; ++latSquare) {
          const name = squareName(lonField, latField, lonSquare, latSquare);
          const area = areaIn(name);
          if (area > 0) touched.set(name, area);
        }
  assert.deepEqual(
    words.filter((name) => !touched.has(name)),
    [],
    "squares of the list the outline does not touch",
  );
  const others = [...touched.keys()].filter((name) => !listed.has(name)).sort();
  assert.deepEqual(others, [...slivers].sort(), "squares the outline touches off the list");
  for (const name of slivers)
    assert.ok(touched.get(name) < sliverArea, `${name}: ${touched.get(name)} square degrees`);
});
