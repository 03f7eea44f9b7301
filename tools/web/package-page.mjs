// Makes the web page's folder from what Emscripten wrote (the CMake build runs it after linking):
//   node tools/web/package-page.mjs OUT_DIR PAGE_DIR INDEX_HTML ICON_512_PNG
// - quorvane.js, .wasm and .data get a content hash in their names (quorvane.1a2b3c4d5e.wasm):
//   a name never changes its bytes, so browsers may keep them for good, and a new build is new
//   names that no cache mixes up with the old;
// - index.html gets their names and sizes (for the loading bar), sw.js the list of files to keep
//   offline and a version that changes with them;
// - the installed app's icons (192 and 512, a maskable one with room around the art, Apple's
//   180-pixel one on an opaque ground) from the 512-pixel icon, and its manifest;
// - every file but the pictures also as .br and .gz beside it (serve.mjs sends them with
//   Content-Encoding, and so can any server set up as the README says).
// The page must hold no path of this machine: a build that would is refused.
import { createHash } from "node:crypto";
import { mkdirSync, readFileSync, readdirSync, rmSync, writeFileSync } from "node:fs";
import { dirname, join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { brotliCompressSync, constants, gzipSync } from "node:zlib";
import { decodePng, encodePng } from "./png.mjs";

const [outDir, pageDir, indexHtml, iconPng] = process.argv.slice(2).map((p) => resolve(p));
if (!iconPng) {
  console.error("usage: package-page.mjs OUT_DIR PAGE_DIR INDEX_HTML ICON_512_PNG");
  process.exit(2);
}
const here = dirname(fileURLToPath(import.meta.url));
const sourceRoot = resolve(here, "..", "..");
const THEME = "#1b6fa8";

function fail(message) {
  console.error("package-page: " + message);
  process.exit(1);
}

// ---- the page's folder, the last build's page files taken out (nothing else is touched) ----------
const OURS = /^(index\.html|sw\.js|manifest\.webmanifest|quorvane\.[0-9a-f]{10}\.(js|wasm|data)|icon-[a-z0-9-]+\.png|apple-touch-icon\.png)(\.br|\.gz)?$/;
mkdirSync(pageDir, { recursive: true });
for (const name of readdirSync(pageDir)) if (OURS.test(name)) rmSync(join(pageDir, name));
const written = [];  // every file of the page, for the compressed copies
function put(name, bytes) {
  writeFileSync(join(pageDir, name), bytes);
  written.push(name);
}

const hashed = {};
for (const part of ["js", "wasm", "data"]) {
  let bytes = readFileSync(join(outDir, "quorvane." + part));
  if (part === "js") {
    // The file packager names the resources after the path it wrote them to in the build tree
    // ("app/web/out/quorvane.data"): only a name inside the page, which is its file's own name.
    bytes = Buffer.from(bytes.toString("utf8").replace(/[\w./-]*\/(quorvane\.data)\b/g, "$1"));
    for (const path of [sourceRoot, outDir, "app/web/out"])
      if (bytes.includes(Buffer.from(path))) fail(`quorvane.js names the build's folder ${path}; the page must not`);
  }
  const hash = createHash("sha256").update(bytes).digest("hex").slice(0, 10);
  const name = `quorvane.${hash}.${part}`;
  put(name, bytes);
  const packed = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11,
                                                       [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } });
  hashed[part] = { name, size: bytes.length, packed: packed.length, brotli: packed };
}

// ---- icons -------------------------------------------------------------------------------------
const icon = decodePng(readFileSync(iconPng));
if (icon.width !== 512 || icon.height !== 512) fail(`${iconPng} is ${icon.width}x${icon.height}, not 512x512`);
// The icon's own water colour, from the middle of its top edge, fills the ground of the opaque ones.
const at = (img, x, y) => Array.from(img.pixels.subarray((y * img.width + x) * 4, (y * img.width + x) * 4 + 4));
const ground = at(icon, 256, 24);
if (ground[3] !== 255) fail("the icon's top edge is not opaque where its ground colour is taken");
// The art at size `art` in the middle of a square of `size`, over `fill` (RGBA) or transparent.
function iconAt(size, art, fill) {
  const scaled = resize(icon, art);
  const out = { width: size, height: size, pixels: new Uint8Array(size * size * 4) };
  const off = (size - art) >> 1;
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      const o = (y * size + x) * 4;
      const inside = x >= off && y >= off && x < off + art && y < off + art;
      const s = inside ? ((y - off) * art + (x - off)) * 4 : -1;
      const a = s >= 0 ? scaled.pixels[s + 3] / 255 : 0;
      for (let k = 0; k < 3; k++) {
        const top = s >= 0 ? scaled.pixels[s + k] : 0;
        out.pixels[o + k] = fill ? Math.round(top * a + fill[k] * (1 - a)) : top;
      }
      out.pixels[o + 3] = fill ? 255 : Math.round(a * 255);
    }
  }
  return out;
}
// Area-averaged down-scaling with premultiplied alpha (no dark fringes at transparent edges).
function resize(img, size) {
  if (size === img.width) return img;
  const out = { width: size, height: size, pixels: new Uint8Array(size * size * 4) };
  const scale = img.width / size;
  for (let y = 0; y < size; y++) {
    const y0 = y * scale, y1 = (y + 1) * scale;
    for (let x = 0; x < size; x++) {
      const x0 = x * scale, x1 = (x + 1) * scale;
      const sum = [0, 0, 0, 0];
      let weight = 0;
      for (let sy = Math.floor(y0); sy < Math.ceil(y1); sy++) {
        const wy = Math.min(sy + 1, y1) - Math.max(sy, y0);
        for (let sx = Math.floor(x0); sx < Math.ceil(x1); sx++) {
          const w = wy * (Math.min(sx + 1, x1) - Math.max(sx, x0));
          const p = at(img, sx, sy), a = p[3] / 255;
          sum[0] += p[0] * a * w, sum[1] += p[1] * a * w, sum[2] += p[2] * a * w, sum[3] += a * w;
          weight += w;
        }
      }
      const o = (y * size + x) * 4, alpha = sum[3] / weight;
      for (let k = 0; k < 3; k++) out.pixels[o + k] = alpha > 0 ? Math.round(sum[k] / sum[3]) : 0;
      out.pixels[o + 3] = Math.round(alpha * 255);
    }
  }
  return out;
}
const icons = {
  "icon-192.png": iconAt(192, 192, null),
  "icon-512.png": icon,
  // A maskable icon is cut to any shape inside its middle 80 %: the art sits in that circle.
  "icon-maskable-512.png": iconAt(512, 360, ground),
  // Apple's home screen rounds the corners itself and shows transparency as black.
  "apple-touch-icon.png": iconAt(180, 180, ground),
};
for (const [name, img] of Object.entries(icons)) put(name, encodePng(img));

// ---- the manifest, the page and the service worker ---------------------------------------------
const manifest = {
  name: "Quorvane",
  short_name: "Quorvane",
  description: "Paddle down the river in a float ring and race the rival to the goal.",
  start_url: "./index.html",
  scope: "./",
  id: "./index.html",
  display: "standalone",
  orientation: "portrait",
  theme_color: THEME,
  background_color: THEME,
  icons: [
    { src: "icon-192.png", sizes: "192x192", type: "image/png", purpose: "any" },
    { src: "icon-512.png", sizes: "512x512", type: "image/png", purpose: "any" },
    { src: "icon-maskable-512.png", sizes: "512x512", type: "image/png", purpose: "maskable" },
  ],
};
put("manifest.webmanifest", JSON.stringify(manifest, null, 2) + "\n");

const files = {};
for (const [part, f] of Object.entries(hashed)) files[part] = { name: f.name, size: f.size, packed: f.packed };
let html = readFileSync(indexHtml, "utf8");
if (!html.includes("/*@FILES@*/null")) fail(`${indexHtml} has no /*@FILES@*/null to fill in`);
html = html.replace("/*@FILES@*/null", JSON.stringify(files));
put("index.html", html);

// Everything the page needs to start offline; the version changes whenever one of them does.
const keep = ["./", "index.html", "manifest.webmanifest", ...Object.keys(icons), ...Object.values(hashed).map((f) => f.name)];
const version = createHash("sha256").update(keep.join("\n") + html).digest("hex").slice(0, 10);
let worker = readFileSync(join(here, "sw.js"), "utf8");
worker = worker.replace("/*@VERSION@*/\"\"", JSON.stringify(version)).replace("/*@FILES@*/[]", JSON.stringify(keep));
put("sw.js", worker);

// ---- compressed copies -------------------------------------------------------------------------
for (const name of written) {
  if (name.endsWith(".png")) continue;  // already compressed
  const bytes = readFileSync(join(pageDir, name));
  const part = Object.values(hashed).find((f) => f.name === name);
  writeFileSync(join(pageDir, name + ".br"), part ? part.brotli : brotliCompressSync(bytes));
  writeFileSync(join(pageDir, name + ".gz"), gzipSync(bytes, { level: 9 }));
}
const listing = readdirSync(pageDir).sort();
const first = Object.values(hashed).reduce((n, f) => n + f.packed, 0);
console.log(`package-page: ${pageDir}: ${listing.length} files; the game's three files ${(first / 1e6).toFixed(2)} MB with brotli`);
