// The browser build played in Debian's Chromium (headless, software WebGL) through its DevTools
// protocol, on a phone-sized touch screen: a tap starts it with sound, the intro plays, the
// menu's play sign opens the drive, the engine starts, one finger holds the gas while a
// second taps the horn, the pictures show the game, and a volume set in the settings is still
// there after a reload. Prints the measurements (download, start-up, frame rate, memory).
//
// Needs build-web/ (tools/web/build.sh). TRB_WEB_DIR names another folder, TRB_CHROMIUM
// another browser; TRB_WEB_SHOTS a folder to keep the screenshots in.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import os from "node:os";
import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { decodePNG, pictureStats } from "./png.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = process.env.TRB_WEB_DIR || path.resolve(here, "../../build-web");
const shotsDir = process.env.TRB_WEB_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), "trb-web-"));
const kMaxDownloadBytes = 15 * 1024 * 1024;
const kPhone = { width: 844, height: 390 };  // CSS pixels of a phone held sideways
const kPixelRatio = 2;
const kIntroSeconds = 7;
const kFpsSeconds = 5;

const kTypes = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png",
                 ".data": "application/octet-stream", ".webmanifest": "application/manifest+json" };

// The static server: files of webDir only, nothing outside it.
function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(root, path.normalize(name === "/" ? "/index.html" : name));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function findChromium() {
  if (process.env.TRB_CHROMIUM) return process.env.TRB_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`]).toString().trim();
    } catch { /* next */ }
  }
  throw new Error("no chromium on PATH (set TRB_CHROMIUM)");
}

let server, browser, context, page, cdp, base;
const downloaded = new Map();  // address -> bytes

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, "index.html")), `no browser build in ${webDir} (run tools/web/build.sh)`);
  server = await serve(webDir);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--enable-precise-memory-info"],
  });
  context = await browser.newContext({ viewport: kPhone, deviceScaleFactor: kPixelRatio, hasTouch: true, isMobile: true });
  page = await context.newPage();
  page.on("console", (m) => { if (m.type() === "error") console.log("page:", m.text()); });
  page.on("pageerror", (e) => console.log("page error:", e.message));
  page.on("response", async (r) => {
    try { downloaded.set(r.url(), (await r.body()).length); } catch { /* redirects have no body */ }
  });
  cdp = await context.newCDPSession(page);
});

after(async () => {
  await browser?.close();
  server?.close();
  console.log(`screenshots in ${shotsDir}`);
});

// Touches go in as the phone sends them: each point is [x, y, id] in canvas pixels.
async function touch(type, points) {
  await cdp.send("Input.dispatchTouchEvent", {
    type,
    touchPoints: points.map(([x, y, id]) => ({ x: x / kPixelRatio, y: y / kPixelRatio, id, radiusX: 8, radiusY: 8, force: 1 })),
  });
}
async function tapAt(x, y, id = 1) {
  await touch("touchStart", [[x, y, id]]);
  await page.waitForTimeout(80);
  await touch("touchEnd", []);
}

async function centreOf(image, index = 1) {
  const at = await page.evaluate(([i, n]) => Module.ccall("trb_find_image", "string", ["string", "number"], [i, n]),
                                 [image, index]);
  assert.ok(at, `no visible ${image} (#${index})`);
  return at.split(" ").map(Number);
}
const sceneName = async () =>
  JSON.parse(await page.evaluate(() => Module.ccall("trb_dump_scene", "string", [], []))).scene;
const events = async () =>
  (await page.evaluate(() => Module.FS.readFile("/tmp/events.jsonl", { encoding: "utf8" })))
    .split("\n").filter((l) => l).map((l) => JSON.parse(l));
const seconds = (s) => page.waitForTimeout(s * 1000);

async function waitForStartPicture() {
  await page.waitForFunction(() => window.trbReadyAt !== undefined, null, { timeout: 120000 });
  const box = await page.locator("#start").boundingBox();
  assert.ok(box && box.width >= 150 && box.height >= 150, "the start picture is big");
  return box;
}
async function tapToStart(box) {
  await tapAt((box.x + box.width / 2) * kPixelRatio, (box.y + box.height / 2) * kPixelRatio);
  await page.waitForFunction(() => Module.trbFrames > 0, null, { timeout: 30000 });
}

async function screenshot(name) {
  const png = await page.screenshot();
  fs.writeFileSync(path.join(shotsDir, name), png);
  return pictureStats(decodePNG(png));
}
function assertAPicture(stats, what) {
  assert.ok(stats.colours >= 40, `${what}: only ${stats.colours} colours`);
  assert.ok(stats.dark < 0.5, `${what}: ${Math.round(stats.dark * 100)}% black`);
}

test("the game in a phone's browser: tap, intro, menu, drive with two fingers, sound, stored volume", async () => {
  const loadStarted = Date.now();
  await page.goto(base + "index.html?events=1");
  const box = await waitForStartPicture();
  const readyMs = Date.now() - loadStarted;
  await tapToStart(box);
  const firstFrameMs = Date.now() - loadStarted;
  const tapToFrameMs = await page.evaluate(() => Module.trbFirstFrameAt - window.trbStartedAt);

  // The tap let the sound start, and the canvas took the whole screen.
  const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  assert.equal(audio, "running", "the audio context runs after the tap");
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(canvas, [kPhone.width * kPixelRatio, kPhone.height * kPixelRatio]);
  assert.ok(await page.locator("#cover").evaluate((e) => getComputedStyle(e).display === "none"));

  await seconds(2);
  assertAPicture(await screenshot("intro.png"), "intro");
  await seconds(kIntroSeconds - 2);
  assert.equal(await sceneName(), "MainScene");
  assertAPicture(await screenshot("menu.png"), "menu");
  let log = await events();
  const played = log.filter((e) => e.type === "effect.play" && e.id > 0).map((e) => e.file);
  const music = log.filter((e) => e.type === "music.play").map((e) => e.file);
  assert.ok(played.length > 0, "the intro started sounds through the mixer");
  assert.ok(music.length > 0, "the menu music started");

  // The drive's play sign, tapped with a finger.
  const [px, py] = await centreOf("play.png");
  await tapAt(px, py);
  await seconds(1.5);
  assert.equal(await sceneName(), "TestDriveScene");

  const [sx, sy] = await centreOf("przycisk_start1.png");
  await tapAt(sx, sy);
  await seconds(1);

  // One finger holds the gas; a second taps the horn meanwhile.
  const [gx, gy] = await centreOf("pedalg1.png");
  const [hx, hy] = await centreOf("kierownica_klakson1.png");
  const before = (await events()).length;
  await touch("touchStart", [[gx, gy, 1]]);
  await seconds(0.5);
  await touch("touchStart", [[gx, gy, 1], [hx, hy, 2]]);
  await seconds(0.1);
  await touch("touchEnd", [[gx, gy, 1]]);
  const framesBefore = await page.evaluate(() => Module.trbFrames);
  await seconds(kFpsSeconds);
  const fps = ((await page.evaluate(() => Module.trbFrames)) - framesBefore) / kFpsSeconds;
  const drive = await screenshot("drive.png");
  await touch("touchEnd", []);
  log = (await events()).slice(before);
  const drivePlays = log.filter((e) => e.type === "effect.play" && e.id > 0).map((e) => e.file);
  assert.ok(drivePlays.some((f) => /accelerator/.test(f)), `the gas sounds: ${drivePlays}`);
  assert.ok(drivePlays.some((f) => /horn|klakson/i.test(f)), `the horn sounds while the gas is held: ${drivePlays}`);
  assertAPicture(drive, "drive");
  assert.ok(drive.lowerColours >= 40, "the cockpit fills the lower part");

  // The effects knob dragged to the left end in the settings, then the page reloaded.
  await page.evaluate(() => Module._trb_back());
  await seconds(1.5);
  assert.equal(await sceneName(), "MainScene");
  const [bx, by] = await centreOf("button_sound.png");
  await tapAt(bx, by);
  await seconds(1);
  const [kx, ky] = await centreOf("galka_glosnosci.png", 1);
  await touch("touchStart", [[kx, ky, 3]]);
  for (let x = kx; x > 0; x -= 40) await touch("touchMove", [[x, ky, 3]]);
  await touch("touchMove", [[0, ky, 3]]);
  await touch("touchEnd", []);
  await page.waitForFunction(() => Module.trbPersistedCount > 0, null, { timeout: 10000 });
  await seconds(0.5);
  const memory = await page.evaluate(() => ({
    heap: Module.HEAP8 ? Module.HEAP8.length : 0,
    js: performance.memory ? performance.memory.usedJSHeapSize : 0,
  }));
  const sizes = [...downloaded.values()].reduce((a, b) => a + b, 0);

  await page.reload();
  await waitForStartPicture();
  const stored = await page.evaluate(() => Module.FS.readFile("/data/settings.xml", { encoding: "utf8" }));
  assert.match(stored, /<float key="isSoundOn" value="0"/, "the effects volume set before the reload is kept");
  assert.match(stored, /<float key="isMusicOn" value="0\.8/, "the music volume is untouched");

  assert.ok(sizes <= kMaxDownloadBytes, `the download is ${sizes} bytes`);
  console.log(`measured: download ${(sizes / 1048576).toFixed(2)} MiB in ${downloaded.size} files; ` +
              `start picture after ${readyMs} ms; first intro frame ${firstFrameMs} ms after load began ` +
              `(${tapToFrameMs.toFixed(0)} ms after the tap); drive ${fps.toFixed(1)} frames/s at ` +
              `${kPhone.width * kPixelRatio}x${kPhone.height * kPixelRatio}; wasm memory ${(memory.heap / 1048576).toFixed(0)} MiB, ` +
              `JS heap ${(memory.js / 1048576).toFixed(1)} MiB`);
});
