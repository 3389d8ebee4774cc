// Serves a static folder on 127.0.0.1 only:
//   node serve.mjs DIR [PORT]      (PORT 8080 by default; 0 picks a free one)
// Prints the address once it listens. Also used by the browser tests.
// Text and WebAssembly go compressed to a browser that takes it (Brotli,
// else gzip), as a static host sends them, so that what a page load moves
// is what it would be there.
import { createReadStream, readFileSync, statSync } from "node:fs";
import { createServer } from "node:http";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".mjs": "text/javascript; charset=utf-8",
  ".css": "text/css; charset=utf-8",
  ".wasm": "application/wasm",
  ".webmanifest": "application/manifest+json",
  ".svg": "image/svg+xml",
  ".png": "image/png",
};

const compressed = new Set([".html", ".js", ".mjs", ".css", ".wasm", ".webmanifest", ".svg"]);

export function serve(dir, port = 0) {
  const root = resolve(dir);
  const encoders = {
    br: (bytes) => brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }),
    gzip: (bytes) => gzipSync(bytes, { level: 9 }),
  };
  const made = new Map();  // "encoding file" -> { mtime, bytes }
  const encoded = (encoding, file) => {
    const mtime = statSync(file).mtimeMs;
    let kept = made.get(`${encoding} ${file}`);
    if (!kept || kept.mtime !== mtime) {
      kept = { mtime, bytes: encoders[encoding](readFileSync(file)) };
      made.set(`${encoding} ${file}`, kept);
    }
    return kept.bytes;
  };
  const server = createServer((request, response) => {
    let path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    if (path.endsWith("/")) path += "index.html";
    const file = normalize(join(root, path));
    let size = -1;
    try {
      if (file.startsWith(root + sep)) size = statSync(file).isFile() ? statSync(file).size : -1;
    } catch {
      size = -1;
    }
    if (size < 0 || (request.method !== "GET" && request.method !== "HEAD")) {
      response.writeHead(404, { "content-type": "text/plain" }).end("not found\n");
      return;
    }
    const headers = {
      "content-type": types[extname(file)] ?? "application/octet-stream",
      "content-length": size,
      "cache-control": "no-cache",
    };
    if (compressed.has(extname(file))) {
      headers.vary = "accept-encoding";
      const accepted = (request.headers["accept-encoding"] ?? "").split(",").map((word) => word.trim().split(";")[0]);
      const encoding = Object.keys(encoders).find((name) => accepted.includes(name));
      if (encoding) {
        const bytes = encoded(encoding, file);
        response.writeHead(200, { ...headers, "content-encoding": encoding, "content-length": bytes.length });
        response.end(request.method === "HEAD" ? undefined : bytes);
        return;
      }
    }
    response.writeHead(200, headers);
    if (request.method === "HEAD") response.end();
    else createReadStream(file).pipe(response);
  });
  return new Promise((done, fail) => {
    server.once("error", fail);
    server.listen(port, "127.0.0.1", () => done(server));
  });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const [dir, port = "8080"] = process.argv.slice(2);
  if (!dir) {
    console.error("usage: node serve.mjs DIR [PORT]");
    process.exit(2);
  }
  const server = await serve(dir, Number(port));
  console.log(`Serving ${dir} at http://127.0.0.1:${server.address().port}/ (Ctrl+C to stop)`);
}
