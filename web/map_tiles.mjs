// The map's finer land, for the views of a square and smaller: Natural
// Earth's 1:50 million land and countries (world-atlas) cut into one file a
// field, map/JN.json and so on, each fetched when a view first needs it.
// A file holds its land as rings clipped to the field and the borders
// between countries as lines, simplified to the tolerance below, every
// point in steps of 1/unit degree from the field's south-west corner and
// each after the first as the step from the one before. The file is a run
// of unsigned LEB128 numbers, the signed ones zigzagged (0, -1, 1, -2 as
// 0, 1, 2, 3):
//   file:       rings, ring..., lines, line...
//   ring, line: points, x0, y0, dx1, dy1, ...
// A ring's first point is not repeated at its end; the rings of land go
// round one way and those of lakes the other, so that they fill as they
// are, as one SVG path.
// A ring's edges along the field's own edges are the cut, not a coast: the
// map draws them filled and leaves them unstroked (see map.mjs).
import { geoEquirectangular, geoPath } from "d3-geo";
import { feature, mesh } from "topojson-client";

export const unit = 200;  // the points' steps a degree: 0.005 degrees, about 550 m
const tolerance = 0.01;    // degrees, about 1 km, near what the 1:50 million scale tells apart

const fieldName = (i, j) => String.fromCharCode(65 + i) + String.fromCharCode(65 + j);

// Sutherland-Hodgman, one edge of the field at a time: the part of a ring
// inside. `inside(p)` and `cut(p, q)` say which side and where an edge
// crosses.
function clipRing(ring, inside, cut) {
  const out = [];
  for (let k = 0; k < ring.length; k++) {
    const p = ring[k];
    const q = ring[(k + 1) % ring.length];
    const pIn = inside(p);
    const qIn = inside(q);
    if (pIn) out.push(p);
    if (pIn !== qIn) out.push(cut(p, q));
  }
  return out;
}

// The four edges of a box as (inside, cut) pairs.
function edges({ west, south, east, north }) {
  const atX = (x) => (p, q) => [x, p[1] + ((q[1] - p[1]) * (x - p[0])) / (q[0] - p[0])];
  const atY = (y) => (p, q) => [p[0] + ((q[0] - p[0]) * (y - p[1])) / (q[1] - p[1]), y];
  return [
    [(p) => p[0] >= west, atX(west)], [(p) => p[0] <= east, atX(east)],
    [(p) => p[1] >= south, atY(south)], [(p) => p[1] <= north, atY(north)],
  ];
}

function clipPolygonRing(ring, box) {
  let out = ring;
  for (const [inside, cut] of edges(box)) {
    if (out.length === 0) break;
    out = clipRing(out, inside, cut);
  }
  return out;
}

// A line's parts inside the box (each segment clipped on its own, parts
// joined where they go on).
function clipLine(line, box) {
  const parts = [];
  let part = null;
  for (let k = 0; k + 1 < line.length; k++) {
    let segment = [line[k], line[k + 1]];
    for (const [inside, cut] of edges(box)) {
      const [p, q] = segment;
      const pIn = inside(p);
      const qIn = inside(q);
      if (!pIn && !qIn) {
        segment = null;
        break;
      }
      if (!pIn) segment = [cut(p, q), q];
      else if (!qIn) segment = [p, cut(p, q)];
    }
    if (!segment) {
      part = null;
      continue;
    }
    if (!part || part.at(-1)[0] !== segment[0][0] || part.at(-1)[1] !== segment[0][1]) {
      part = [segment[0]];
      parts.push(part);
    }
    part.push(segment[1]);
  }
  return parts;
}

// Douglas-Peucker on the points between two kept ones; the points on the
// field's edges are all kept, so that the cut along them stays where it is
// and meets the next field's.
function simplify(points, closed, box) {
  if (points.length <= (closed ? 4 : 2)) return points;
  const keep = new Uint8Array(points.length);
  keep[0] = keep[points.length - 1] = 1;
  points.forEach(([x, y], k) => {
    if (x === box.west || x === box.east || y === box.south || y === box.north) keep[k] = 1;
  });
  // A ring from its first point and the one farthest from it.
  let far = 0;
  if (closed) {
    let best = -1;
    for (let k = 1; k < points.length; k++) {
      const d = (points[k][0] - points[0][0]) ** 2 + (points[k][1] - points[0][1]) ** 2;
      if (d > best) [best, far] = [d, k];
    }
    keep[far] = 1;
  }
  const stack = closed ? [[0, far], [far, points.length - 1]] : [[0, points.length - 1]];
  while (stack.length) {
    const [a, b] = stack.pop();
    const [ax, ay] = points[a];
    const [bx, by] = points[b];
    const length = Math.hypot(bx - ax, by - ay);
    let worst = -1;
    let at = -1;
    for (let k = a + 1; k < b; k++) {
      const [px, py] = points[k];
      const d = length === 0 ? Math.hypot(px - ax, py - ay)
        : Math.abs((bx - ax) * (ay - py) - (ax - px) * (by - ay)) / length;
      if (d > worst) [worst, at] = [d, k];
    }
    if (worst > tolerance) {
      keep[at] = 1;
      stack.push([a, at], [at, b]);
    }
  }
  return points.filter((_, k) => keep[k]);
}

// Points to the file's integers: from the corner, each after the first as
// a step, repeated points dropped.
function encode(points, west, south) {
  const out = [];
  let [x0, y0] = [0, 0];
  for (const [lon, lat] of points) {
    const x = Math.round((lon - west) * unit);
    const y = Math.round((lat - south) * unit);
    if (out.length && x === x0 && y === y0) continue;
    out.push(x - x0, y - y0);
    [x0, y0] = [x, y];
  }
  return out;
}

function numbers() {
  const bytes = [];
  const add = (n) => {
    for (; n >= 128; n = Math.floor(n / 128)) bytes.push((n % 128) | 128);
    bytes.push(n);
  };
  return { bytes, add, addSigned: (n) => add(n < 0 ? -2 * n - 1 : 2 * n) };
}

// GeoJSON on the sphere to rings and lines of [lon, lat] on the plane,
// through d3-geo's plate carrée in degrees: cut at the antimeridian, and
// Antarctica closed along the pole's edge, as the map draws them.
const plane = geoEquirectangular().scale(180 / Math.PI).translate([0, 0]).precision(0);
function onThePlane(geometry) {
  const parts = [];
  let part = null;
  geoPath(plane, {
    moveTo(x, y) {
      part = [[x, -y]];
      parts.push(part);
    },
    lineTo(x, y) {
      part.push([x, -y]);
    },
    closePath() {},
    arc() {},
  })(geometry);
  return parts;
}

// { name: bytes of its file } for every field with land in it.
export function fieldFiles(countries50m) {
  const rings = onThePlane(feature(countries50m, countries50m.objects.land));
  const borders = onThePlane(mesh(countries50m, countries50m.objects.countries, (a, b) => a !== b));
  const files = {};
  for (let i = 0; i < 18; i++) {
    for (let j = 0; j < 18; j++) {
      const box = { west: i * 20 - 180, east: i * 20 - 160, south: j * 10 - 90, north: j * 10 - 80 };
      const kept = [];
      for (const ring of rings) {
        const clipped = clipPolygonRing(ring, box);
        const encoded = clipped.length < 3 ? []
          : encode(simplify([...clipped, clipped[0]], true, box).slice(0, -1), box.west, box.south);
        if (encoded.length >= 6) kept.push(encoded);
      }
      const lines = [];
      for (const line of borders) {
        for (const part of clipLine(line, box)) {
          const encoded = encode(simplify(part, false, box), box.west, box.south);
          if (encoded.length >= 4) lines.push(encoded);
        }
      }
      if (!kept.length) continue;
      const file = numbers();
      file.add(kept.length);
      for (const ring of kept) {
        file.add(ring.length / 2);
        ring.forEach(file.addSigned);
      }
      file.add(lines.length);
      for (const line of lines) {
        file.add(line.length / 2);
        line.forEach(file.addSigned);
      }
      files[fieldName(i, j)] = Uint8Array.from(file.bytes);
    }
  }
  return files;
}
