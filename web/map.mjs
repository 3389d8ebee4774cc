// The map beside the forms, drawn as SVG with d3-geo from Natural Earth
// (world-atlas): the countries at 1:110 million in this module, for a
// field's view, the distance's and the overview; for a square and smaller
// the land and borders at 1:50 million of the fields in view, one file a
// field (map/JN.bin, made by map_tiles.mjs), fetched when first needed and
// kept by the service worker. Two views: a cell on a plate carrée, where
// every cell is a rectangle, with the field and square lines, a small
// overview of the world with a mark where the view is, and the neighbours
// named where they are large enough to be; and a distance on an azimuthal
// equidistant map centred on FROM, where every great circle from the
// station is a straight line, with rings every 1,000 km.
//
// The drawing is in CSS pixels: the SVG's units are its width on the page,
// so that its labels are the size its style says at any width; it is drawn
// again when that width changes. Every label is kept whole inside it.
// While a view waits for its finer land the SVG has `data-pending`.
import {
  geoAzimuthalEquidistant, geoCircle, geoEquirectangular, geoGraticule, geoPath, geoTransform,
} from "d3-geo";
import { feature, mesh } from "topojson-client";
import countries110m from "world-atlas/countries-110m.json";

// The fields that have a file of the finer land, as one string of their
// names ("AB" "AC" ...); the site's build puts it in.
const fineFields = new Set((typeof WWL_MAP_FIELDS === "string" ? WWL_MAP_FIELDS : "").match(/../g) ?? []);
const fineUnit = 200;  // the files' steps a degree

const aspect = 5 / 8;  // height / width, as the page's style gives it
const ns = "http://www.w3.org/2000/svg";
const kmPerDegree = (6371.0088 * Math.PI) / 180;  // on the mean sphere, for the rings only
// A cell smaller than this is shown in this much of the land around it
// (degrees of longitude, latitude): enough to hold a coast or a border.
const leastView = [3, 1.5];
const leastLineGap = 12;  // pixels between the lines of a grid drawn

function element(name, attributes, parent) {
  const node = document.createElementNS(ns, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, String(value));
  parent?.appendChild(node);
  return node;
}

// A rectangle of longitudes and latitudes, its edges along the parallels
// and meridians (sampled, as d3 draws great circles between points); its
// ring clockwise, as d3 takes the inside of a spherical polygon.
function rectangle({ west, south, east, north }) {
  const ring = [];
  const steps = 16;
  const at = (from, to, i) => from + ((to - from) * i) / steps;
  for (let i = 0; i < steps; i++) ring.push([west, at(south, north, i)]);
  for (let i = 0; i < steps; i++) ring.push([at(west, east, i), north]);
  for (let i = 0; i < steps; i++) ring.push([east, at(north, south, i)]);
  for (let i = 0; i <= steps; i++) ring.push([at(east, west, i), south]);
  return { type: "Polygon", coordinates: [ring] };
}

const antipode = ([lon, lat]) => [lon > 0 ? lon - 180 : lon + 180, -lat];
const fixed = (n) => Math.round(n * 100) / 100;
// The sizes of the grid's cells, a field's first, down to `smallest` (its
// width in degrees of longitude).
function gridSizes(smallest) {
  const sizes = [[20, 10]];
  for (let n = 2; sizes.at(-1)[0] > smallest * 1.0001; n += 2) {
    const split = n % 4 === 0 ? 24 : 10;
    sizes.push([sizes.at(-1)[0] / split, sizes.at(-1)[1] / split]);
  }
  return sizes;
}

// One field's file (see map_tiles.mjs) as rings of [lon, lat] for the
// fill, the coast (the rings' edges but those along the field's edges,
// where the fill was cut) and the borders as lines.
function readField(name, bytes) {
  const west = (name.charCodeAt(0) - 65) * 20 - 180;
  const south = (name.charCodeAt(1) - 65) * 10 - 90;
  let at = 0;
  const number = () => {
    let n = 0;
    for (let scale = 1; ; scale *= 128) {
      const byte = bytes[at++];
      n += (byte & 127) * scale;
      if (byte < 128) return n;
    }
  };
  const signed = () => {
    const n = number();
    return n % 2 ? -(n + 1) / 2 : n / 2;
  };
  const points = () => {
    const out = [];
    let x = 0;
    let y = 0;
    for (let k = number(); k > 0; k--) {
      x += signed();
      y += signed();
      out.push([x, y]);
    }
    return out;
  };
  const toDegrees = ([x, y]) => [west + x / fineUnit, south + y / fineUnit];
  const onEdge = (p, q) => (p[0] === q[0] && (p[0] === 0 || p[0] === 20 * fineUnit))
    || (p[1] === q[1] && (p[1] === 0 || p[1] === 10 * fineUnit));
  const rings = [];
  const coast = [];
  for (let count = number(); count > 0; count--) {
    const ring = points();
    rings.push([...ring, ring[0]].map(toDegrees));
    let line = [];
    for (let k = 0; k < ring.length; k++) {
      const p = ring[k];
      const q = ring[(k + 1) % ring.length];
      if (onEdge(p, q)) {
        if (line.length > 1) coast.push(line.map(toDegrees));
        line = [];
        continue;
      }
      if (!line.length) line.push(p);
      line.push(q);
    }
    if (line.length > 1) coast.push(line.map(toDegrees));
  }
  const borders = [];
  for (let lines = number(); lines > 0; lines--) borders.push(points().map(toDegrees));
  return { rings, coast, borders };
}

export function createMap(svg) {
  const land = feature(countries110m, countries110m.objects.land);
  const borders = mesh(countries110m, countries110m.objects.countries, (a, b) => a !== b);
  svg.setAttribute("role", "img");
  // The finer land is fetched where the page comes from a server.
  const fine = new Map();  // field's name -> its drawing, or a promise of it
  const isRead = (name) => fine.has(name) && !(fine.get(name) instanceof Promise);
  const canFetch = location.protocol !== "file:";

  let last = null;  // the last view drawn, to draw again at another width
  let drawn = 0;    // how many views were drawn, to drop the finer land of an older one
  let pending = null;  // the finer land being fetched
  let drawnWidth = 0;
  const fromDrawn = { key: "", paths: [] };
  const overviewDrawn = { width: 0, d: "" };

  // The map's size in CSS pixels; where it is not laid out (its tab is
  // hidden) a size of its own, drawn again once it is.
  function size() {
    const width = Math.round(svg.getBoundingClientRect().width);
    drawnWidth = width;
    return width > 0 ? [width, Math.round(width * aspect)] : [640, 400];
  }

  function clear(title, width, height) {
    drawn++;
    delete svg.dataset.pending;
    svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
    svg.replaceChildren();
    element("title", {}, svg).textContent = title;
    element("rect", { class: "sea", x: 0, y: 0, width, height }, svg);
  }

  // A label moved as little as it takes to lie whole inside the map.
  function keepInside(label, width, height) {
    const box = label.getBBox();
    if (!box.width) return;
    const margin = 3;
    const dx = Math.max(margin - box.x, 0) + Math.min(width - margin - (box.x + box.width), 0);
    const dy = Math.max(margin - box.y, 0) + Math.min(height - margin - (box.y + box.height), 0);
    if (dx) label.setAttribute("x", fixed(+label.getAttribute("x") + dx));
    if (dy) label.setAttribute("y", fixed(+label.getAttribute("y") + dy));
  }

  function label(className, x, y, text, width, height) {
    const node = element("text", { class: className, x: fixed(x), y: fixed(y) }, svg);
    node.textContent = text;
    keepInside(node, width, height);
    return node;
  }

  // The finer land of these fields, fetched once each; a field that could
  // not be had is asked for again next time.
  function fetchFields(names) {
    return Promise.all(names.map((name) => {
      if (!fine.has(name)) {
        fine.set(name, fetch(`map/${name}.bin`)
          .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(response.status))))
          .then((buffer) => {
            const read = readField(name, new Uint8Array(buffer));
            fine.set(name, read);
            return read;
          })
          .catch(() => fine.delete(name)));
      }
      return fine.get(name);
    }));
  }

  // The land of a cell's view: the finer land where it is had, else this
  // module's, and the finer land asked for, to draw the view again with.
  function drawLand(projection, path, view, small) {
    const layer = element("g", { class: "land-layer" }, svg);
    const names = [];
    if (small && canFetch) {
      const column = (lon) => Math.floor((lon + 180) / 20);
      const row = (lat) => Math.min(17, Math.floor((lat + 90) / 10));
      for (let i = column(view.west); i <= column(view.east); i++) {
        for (let j = row(view.south); j <= row(view.north); j++) {
          const name = String.fromCharCode(65 + ((i % 18) + 18) % 18, 65 + j);
          if (fineFields.has(name)) names.push(name);
        }
      }
    }
    if (names.length && names.every(isRead)) {
      const had = names.map((name) => fine.get(name));
      const planar = geoPath(geoTransform({
        point(x, y) {
          const [px, py] = projection([x, y]);
          this.stream.point(px, py);
        },
      }));
      const lines = (which) => planar({ type: "MultiLineString", coordinates: had.flatMap((field) => field[which]) }) ?? "";
      const fill = { type: "MultiPolygon", coordinates: had.flatMap((field) => field.rings.map((ring) => [ring])) };
      element("path", { class: "land-fine", d: planar(fill) ?? "" }, layer);
      element("path", { class: "coast", d: lines("coast") }, layer);
      element("path", { class: "border", d: lines("borders") }, layer);
      return;
    }
    element("path", { class: "land", d: path(land) ?? "" }, layer);
    element("path", { class: "border", d: path(borders) ?? "" }, layer);
    if (!names.length) return;
    const asked = drawn;
    svg.dataset.pending = "true";
    pending = fetchFields(names).then(() => {
      if (asked !== drawn) return;
      if (names.every(isRead)) last();
      else delete svg.dataset.pending;
    });
  }

  // The world, small, in a corner clear of the labels, with the view
  // marked on it.
  function drawOverview(view, centre, width, height) {
    const w = Math.round(Math.min(180, Math.max(72, width * 0.22)));
    const h = w / 2;
    const projection = geoEquirectangular().fitSize([w, h], { type: "Sphere" }).precision(0);
    if (overviewDrawn.width !== w) {
      overviewDrawn.width = w;
      overviewDrawn.d = geoPath(projection)(land) ?? "";
    }
    const gap = 6;
    const labels = [...svg.querySelectorAll("text")].map((node) => node.getBBox());
    const corners = [[gap, height - gap - h], [width - gap - w, height - gap - h], [gap, gap], [width - gap - w, gap]];
    const free = ([x, y]) => labels.every((b) => b.x > x + w || b.x + b.width < x || b.y > y + h || b.y + b.height < y);
    const [x, y] = corners.find(free) ?? corners[0];
    const group = element("g", { class: "overview", transform: `translate(${fixed(x)} ${fixed(y)})` }, svg);
    element("rect", { class: "overview-sea", x: 0, y: 0, width: w, height: h }, group);
    element("path", { class: "overview-land", d: overviewDrawn.d }, group);
    // Round the cell's centre, as wide and high as the view, and no
    // smaller than can be seen; kept on the world where the view crosses
    // its edge.
    const k = w / 360;
    const least = 6;
    const mw = Math.max(least, (view.east - view.west) * k);
    const mh = Math.max(least, (view.north - view.south) * k);
    const [mx, my] = projection(centre);
    element("rect", { class: "overview-mark", x: fixed(Math.min(w - mw, Math.max(0, mx - mw / 2))),
      y: fixed(Math.min(h - mh, Math.max(0, my - mh / 2))), width: fixed(mw), height: fixed(mh) }, group);
  }

  // `cell`: { locator, centre: [lon, lat], bounds: { west, south, east,
  // north }, neighbours: [{ locator, centre }] }.
  function showCell(cell, title) {
    last = () => showCell(cell, title);
    const [width, height] = size();
    clear(title, width, height);
    const { west, south, east, north } = cell.bounds;
    const dx = east - west;
    const dy = north - south;
    const spanX = Math.max(3 * dx, leastView[0]);
    const spanY = Math.max(3 * dy, leastView[1]);
    const [lon, lat] = [(west + east) / 2, (south + north) / 2];
    // Centred on the cell's meridian, the view goes on across the
    // antimeridian; not past a pole.
    const around = {
      west: lon - spanX / 2, east: lon + spanX / 2,
      south: Math.max(-90, lat - spanY / 2), north: Math.min(90, lat + spanY / 2),
    };
    const margin = 8;
    const projection = geoEquirectangular()
      .rotate([-lon, 0])
      .fitExtent([[margin, margin], [width - margin, height - margin]], {
        type: "MultiPoint", coordinates: [[around.west, around.south], [around.east, around.north]],
      })
      .clipExtent([[0, 0], [width, height]])
      // Natural Earth's edges are straight on this projection: drawn as they
      // are, not bent as great circles.
      .precision(0);
    const path = geoPath(projection);
    // What the map shows, from the centre out: its longitudes go on past
    // 180 or -180 where it crosses the antimeridian.
    const pxPerDegree = projection.scale() * Math.PI / 180;
    const [cx, cy] = projection(cell.centre);
    const view = {
      west: cell.centre[0] - cx / pxPerDegree, east: cell.centre[0] + (width - cx) / pxPerDegree,
      south: Math.max(-90, cell.centre[1] - (height - cy) / pxPerDegree), north: Math.min(90, cell.centre[1] + cy / pxPerDegree),
    };
    drawLand(projection, path, view, dx < 20);
    // The lines of the fields, the squares and the smaller cells down to
    // this one's size, each where its lines are far enough apart to tell.
    gridSizes(dx).forEach(([stepX, stepY], level) => {
      if (stepX * pxPerDegree < leastLineGap) return;
      const x0 = Math.floor((view.west + 180) / stepX) * stepX - 180;
      const y0 = Math.floor((view.south + 90) / stepY) * stepY - 90;
      const graticule = geoGraticule()
        .extent([[x0, y0], [view.east + stepX * 1e-9, view.north + stepY * 1e-9]])
        .step([stepX, stepY]).precision(180);  // straight on this projection: each line its two ends
      const name = ["field-lines", "square-lines"][level] ?? "cell-lines";
      element("path", { class: name, d: path(graticule()) ?? "" }, svg);
    });
    element("path", { class: "cell", d: path(rectangle(cell.bounds)) ?? "" }, svg);
    element("circle", { class: "centre", cx: fixed(cx), cy: fixed(cy), r: 4 }, svg);
    // The neighbours are named where the view is theirs.
    if (spanX === 3 * dx) {
      for (const neighbour of cell.neighbours) {
        const [x, y] = projection(neighbour.centre);
        label("neighbour-label", x, y, neighbour.locator, width, height);
      }
    }
    label("cell-label", cx, cy - 10, cell.locator, width, height);
    drawOverview(view, cell.centre, width, height);
    return projection;
  }

  // `distance`: { from: [lon, lat], to: [lon, lat], fromName, toName,
  // path: a GeoJSON geometry of the program's geodesic, or null }.
  function showDistance(distance, title) {
    last = () => showDistance(distance, title);
    const [width, height] = size();
    clear(title, width, height);
    const projection = geoAzimuthalEquidistant()
      .rotate([-distance.from[0], -distance.from[1]])
      .clipAngle(179.9)
      .precision(1)
      .fitExtent([[8, 8], [width - 8, height - 8]], { type: "Sphere" });
    const path = geoPath(projection);
    // What depends on FROM only is drawn once for it, as TO is typed.
    const key = `${distance.from.join()} ${width}`;
    if (fromDrawn.key !== key) {
      fromDrawn.key = key;
      fromDrawn.paths = [
        ["globe", path({ type: "Sphere" })],
        ["land", path(land)],
        ["graticule", path(geoGraticule().step([30, 30])())],
      ];
      for (let km = 1000; km < 20000; km += 1000) {
        const ring = geoCircle().center(distance.from).radius(km / kmPerDegree).precision(2)();
        fromDrawn.paths.push([km % 5000 ? "ring" : "ring ring-major", path(ring)]);
      }
    }
    for (const [name, d] of fromDrawn.paths) element("path", { class: name, d: d ?? "" }, svg);
    const short = distance.path ?? { type: "LineString", coordinates: [distance.from, distance.to] };
    const long = {
      type: "LineString",
      coordinates: [distance.from, antipode(distance.to), antipode(distance.from), distance.to],
    };
    element("path", { class: "long-path", d: path(long) ?? "" }, svg);
    element("path", { class: "short-path", d: path(short) ?? "" }, svg);
    for (const [point, name, kind] of [[distance.from, distance.fromName, "from"], [distance.to, distance.toName, "to"]]) {
      const [x, y] = projection(point);
      element("circle", { class: `station ${kind}`, cx: fixed(x), cy: fixed(y), r: 4 }, svg);
      label("station-label", x + 6, y - 6, name, width, height);
    }
    return projection;
  }

  // Drawn again when the map's width on the page changes.
  new ResizeObserver(() => {
    if (last && Math.round(svg.getBoundingClientRect().width) !== drawnWidth) last();
  }).observe(svg);

  // The finer land asked for by the last view, once it is had (or not).
  const settled = async () => {
    while (pending) {
      const waiting = pending;
      await waiting;
      if (pending === waiting) pending = null;
    }
  };

  return { showCell, showDistance, settled };
}
