// The map beside the forms: Natural Earth's land (world-atlas, 1:110 million)
// drawn as SVG with d3-geo, nothing fetched. Two views: a cell with its
// neighbours and the field and square lines around it, on a plate carrée
// where every cell is a rectangle; and a distance on an azimuthal
// equidistant map centred on FROM, where every great circle from the
// station is a straight line, with rings every 1,000 km.
import {
  geoAzimuthalEquidistant, geoCircle, geoEquirectangular, geoGraticule, geoPath,
} from "d3-geo";
import { feature } from "topojson-client";
import land110m from "world-atlas/land-110m.json";

export const width = 640;
export const height = 400;
const ns = "http://www.w3.org/2000/svg";
const kmPerDegree = (6371.0088 * Math.PI) / 180;  // on the mean sphere, for the rings only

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

export function createMap(svg) {
  const land = feature(land110m, land110m.objects.land);
  svg.setAttribute("viewBox", `0 0 ${width} ${height}`);
  svg.setAttribute("role", "img");

  const fromDrawn = { key: "", paths: [] };

  function clear(title) {
    svg.replaceChildren();
    element("title", {}, svg).textContent = title;
    element("rect", { class: "sea", x: 0, y: 0, width, height }, svg);
  }

  // `cell`: { locator, centre: [lon, lat], bounds: { west, south, east,
  // north }, neighbours: [{ locator, centre }] }.
  function showCell(cell, title) {
    clear(title);
    const { west, south, east, north } = cell.bounds;
    const dx = east - west;
    const dy = north - south;
    const around = {
      west: Math.max(-180, west - dx), east: Math.min(180, east + dx),
      south: Math.max(-90, south - dy), north: Math.min(90, north + dy),
    };
    const projection = geoEquirectangular()
      .fitExtent([[8, 8], [width - 8, height - 8]], {
        type: "MultiPoint", coordinates: [[around.west, around.south], [around.east, around.north]],
      })
      .clipExtent([[0, 0], [width, height]])
      // Natural Earth's edges are straight on this projection: drawn as they
      // are, not bent as great circles.
      .precision(0);
    const path = geoPath(projection);
    element("path", { class: "land", d: path(land) ?? "" }, svg);
    // The lines of the fields and squares, and of the cells of this size.
    const lines = [[20, 10, "field-lines"], [2, 1, "square-lines"]];
    if (dx < 2) lines.push([dx, dy, "cell-lines"]);
    for (const [stepX, stepY, name] of lines) {
      const x0 = Math.floor((around.west + 180) / stepX) * stepX - 180;
      const y0 = Math.floor((around.south + 90) / stepY) * stepY - 90;
      const graticule = geoGraticule()
        .extent([[x0, y0], [around.east + stepX * 1e-9, around.north + stepY * 1e-9]])
        .step([stepX, stepY]).precision(Math.min(stepX, stepY) / 4);
      element("path", { class: name, d: path(graticule()) ?? "" }, svg);
    }
    element("path", { class: "cell", d: path(rectangle(cell.bounds)) ?? "" }, svg);
    const [cx, cy] = projection(cell.centre);
    element("circle", { class: "centre", cx: fixed(cx), cy: fixed(cy), r: 4 }, svg);
    element("text", { class: "cell-label", x: fixed(cx), y: fixed(cy - 10) }, svg).textContent = cell.locator;
    for (const neighbour of cell.neighbours) {
      const [x, y] = projection(neighbour.centre);
      element("text", { class: "neighbour-label", x: fixed(x), y: fixed(y) }, svg).textContent = neighbour.locator;
    }
    return projection;
  }

  // `distance`: { from: [lon, lat], to: [lon, lat], fromName, toName,
  // path: a GeoJSON geometry of the program's geodesic, or null }.
  function showDistance(distance, title) {
    clear(title);
    const projection = geoAzimuthalEquidistant()
      .rotate([-distance.from[0], -distance.from[1]])
      .clipAngle(179.9)
      .precision(1)
      .fitExtent([[8, 8], [width - 8, height - 8]], { type: "Sphere" });
    const path = geoPath(projection);
    // What depends on FROM only is drawn once for it, as TO is typed.
    const key = distance.from.join();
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
      element("text", { class: "station-label", x: fixed(x + 6), y: fixed(y - 6) }, svg).textContent = name;
    }
    return projection;
  }

  return { showCell, showDistance };
}
