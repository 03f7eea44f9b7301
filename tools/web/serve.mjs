// A static file server for the built page on 127.0.0.1 (the web test's and benchmark's, and
// `node tools/web/serve.mjs build/web/page [PORT]` to play it from this machine). Only files under
// the folder are served, as a production server should serve them:
//   - a file's .br (or .gz) copy beside it when the browser accepts that encoding, with
//     Content-Encoding and Vary: Accept-Encoding;
//   - the content-hashed files (name.0123456789.ext) cached for a year as immutable;
//   - everything else (index.html, sw.js, the manifest, icons) revalidated on each use: no-cache
//     with an ETag, answered 304 when unchanged.
// server.sent counts the bytes of the bodies sent and server.requests the requests answered (the
// benchmark's download figures).
import { createServer } from "node:http";
import { readFileSync, statSync } from "node:fs";
import { extname, join, normalize, resolve, sep } from "node:path";
import { pathToFileURL } from "node:url";

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json",
  ".webmanifest": "application/manifest+json",
};
const HASHED = /\.[0-9a-f]{10}\.[a-z]+$/;

function statFile(file) {
  try {
    const s = statSync(file);
    return s.isFile() ? s : null;
  } catch {
    return null;
  }
}

export function serve(folder, port = 0) {
  const root = resolve(folder);
  const server = createServer((req, res) => {
    ++server.requests;
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    } catch {
      res.writeHead(400).end("bad address");
      return;
    }
    if (path.endsWith("/")) path += "index.html";
    const file = normalize(join(root, path));
    const plain = file.startsWith(root + sep) ? statFile(file) : null;
    if (!plain || req.method !== "GET" && req.method !== "HEAD") {
      res.writeHead(plain ? 405 : 404).end(plain ? "only GET" : "not found");
      return;
    }
    const accepts = String(req.headers["accept-encoding"] || "");
    let body = file, encoding = null, size = plain.size, mtime = plain.mtimeMs;
    for (const [name, suffix] of [["br", ".br"], ["gzip", ".gz"]]) {
      const packed = new RegExp(`(^|[ ,])${name}($|[ ,;])`).test(accepts) && statFile(file + suffix);
      if (packed) {
        body = file + suffix, encoding = name, size = packed.size;
        break;
      }
    }
    const headers = { "Content-Type": TYPES[extname(file)] || "application/octet-stream", "Content-Length": size,
                      "Vary": "Accept-Encoding" };
    if (encoding) headers["Content-Encoding"] = encoding;
    if (HASHED.test(file)) {
      headers["Cache-Control"] = "public, max-age=31536000, immutable";
    } else {
      const etag = `"${plain.size.toString(16)}-${Math.floor(mtime).toString(16)}${encoding ? "-" + encoding : ""}"`;
      headers["Cache-Control"] = "no-cache";
      headers["ETag"] = etag;
      if (String(req.headers["if-none-match"] || "").split(/\s*,\s*/).includes(etag)) {
        res.writeHead(304, { "ETag": etag, "Cache-Control": "no-cache", "Vary": "Accept-Encoding" }).end();
        return;
      }
    }
    res.writeHead(200, headers);
    if (req.method === "HEAD") {
      res.end();
      return;
    }
    const bytes = readFileSync(body);
    server.sent += bytes.length;
    res.end(bytes);
  });
  server.sent = 0;
  server.requests = 0;
  return new Promise((ok) => server.listen(port, "127.0.0.1", () => ok(server)));
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
  const server = await serve(process.argv[2] || "build/web/page", Number(process.argv[3] || 8080));
  console.log(`Serving on http://127.0.0.1:${server.address().port}/`);
}
