// The browser build played in Debian's Chromium (headless, software WebGL) through its DevTools
// protocol, on a phone-sized touch screen: a first visit on a throttled network fetches each
// file once, a tap starts it with sound, the intro plays, the menu's play sign opens the drive,
// the engine starts, one finger holds the gas while a second taps the horn, the pictures show
// the game, the sound survives an interruption and a hidden tab, an upright phone is asked to
// turn, a volume set in the settings is still there after a reload, a cached game starts
// at once on a weak network or none, and a language a parent chose is still spoken offline. Devices without WebGL, WebAssembly or storage are told so.
// Prints the measurements (transfer, start-up, frame rate, memory).
//
// Needs build-web/site/ (tools/web/build.sh). TRB_WEB_DIR names another folder, TRB_CHROMIUM
// another browser; TRB_WEB_SHOTS a folder to keep the screenshots in.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import os from "node:os";
import zlib from "node:zlib";
import { execFileSync } from "node:child_process";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { decodePNG, pictureStats } from "./png.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = process.env.TRB_WEB_DIR || path.resolve(here, "../../build-web/site");
const shotsDir = process.env.TRB_WEB_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), "trb-web-"));
fs.mkdirSync(shotsDir, { recursive: true });
const kMaxFirstVisitBytes = 7e6;  // 7 MB
const kMaxCachedStartMs = 2000;
// A first visit on a good phone network, a cached start on a very weak one (bytes a second).
const kPhoneNetwork = { offline: false, latency: 60, downloadThroughput: 1.25e6, uploadThroughput: 250e3 };
const kWeakNetwork = { offline: false, latency: 800, downloadThroughput: 20e3, uploadThroughput: 20e3 };
const kPhone = { width: 844, height: 390 };  // CSS pixels of a phone held sideways
const kPixelRatio = 2;
const kFadeSeconds = 0.6;  // game seconds a scene change lasts, and a little more
const kFpsSeconds = 5;

const kTypes = { ".html": "text/html", ".js": "text/javascript", ".json": "application/json", ".wasm": "application/wasm", ".png": "image/png",
                 ".data": "application/octet-stream", ".webmanifest": "application/manifest+json" };

// What the server sent: requests and body bytes by file name (the address without its query).
const served = { requests: new Map(), bytes: 0 };
const resetServed = () => { served.requests.clear(); served.bytes = 0; };

// The types a static host compresses for a browser that accepts it (pictures, sounds and the
// packed data are compressed already).
const kCompressed = new Set([".html", ".js", ".json", ".wasm", ".webmanifest"]);
const gzipped = new Map();  // file -> its gzip, made once

// The static server: files of webDir only, nothing outside it. It says when a file last changed,
// as any static server does, so the browser keeps its files in its HTTP cache, and compresses
// as the common hosts do. The bytes counted are those sent.
function serve(root) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(root, path.normalize(name === "/" ? "/index.html" : name));
    served.requests.set(name, (served.requests.get(name) || 0) + 1);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    const stat = fs.statSync(file);
    const headers = { "Content-Type": kTypes[path.extname(file)] || "application/octet-stream",
                      "Last-Modified": stat.mtime.toUTCString() };
    let body = fs.readFileSync(file);
    if (kCompressed.has(path.extname(file)) && /\bgzip\b/.test(req.headers["accept-encoding"] || "")) {
      const key = `${file} ${stat.mtimeMs} ${stat.size}`;
      if (!gzipped.has(key)) gzipped.set(key, zlib.gzipSync(body, { level: 9 }));
      body = gzipped.get(key);
      headers["Content-Encoding"] = "gzip";
      headers["Vary"] = "Accept-Encoding";
    }
    headers["Content-Length"] = body.length;
    res.writeHead(200, headers);
    served.bytes += body.length;
    res.end(body);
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
const blocked = [];  // addresses asked for outside the test server

// A fresh phone: its own storage, caches and service workers. init runs in the page before its
// own scripts (to take something away from the browser).
async function newPhone(init) {
  const phone = await browser.newContext({ viewport: kPhone, deviceScaleFactor: kPixelRatio, hasTouch: true, isMobile: true });
  if (init) await phone.addInitScript(init);
  const tab = await phone.newPage();
  tab.on("console", (m) => { if (m.type() === "error") console.log("page:", m.text()); });
  tab.on("pageerror", (e) => console.log("page error:", e.message));
  // Pages the game opens (its links) load nothing: every other host fails to resolve.
  phone.on("request", (r) => { if (!r.url().startsWith(base)) blocked.push(r.url()); });
  return { phone, tab, cdp: await phone.newCDPSession(tab) };
}

before(async () => {
  assert.ok(fs.existsSync(path.join(webDir, "index.html")), `no browser build in ${webDir} (run tools/web/build.sh)`);
  server = await serve(webDir);
  base = `http://127.0.0.1:${server.address().port}/`;
  browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
           "--disable-background-networking", "--disable-component-update", "--disable-sync",
           "--enable-precise-memory-info",
           // Nothing leaves this machine: every host name but the test server's fails to resolve.
           "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"],
  });
  // The wake lock as the page sees it: each request and release counted.
  ({ phone: context, tab: page, cdp } = await newPhone(() => {
    window.trbWake = { requests: 0, releases: 0, held: 0 };
    Object.defineProperty(Navigator.prototype, "wakeLock", { configurable: true, get: () => ({
      request: async () => {
        trbWake.requests++;
        trbWake.held++;
        const lock = new EventTarget();
        lock.release = async () => { trbWake.releases++; trbWake.held--; lock.dispatchEvent(new Event("release")); };
        return lock;
      },
    }) });
  }));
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
// Waits for s seconds of game time (at most twenty times as long on the clock).
async function gameSeconds(s) {
  const now = () => page.evaluate(() => Module._trb_game_seconds());
  const until = (await now()) + s;
  for (const end = Date.now() + s * 20000 + 1000; Date.now() < end; await seconds(0.05))
    if ((await now()) >= until) return;
  assert.fail(`the game did not run ${s} s`);
}
// Game time runs behind the clock on a slow machine: scenes are waited for, not timed.
// Once it is there, waits out the fade into it, whose lock would swallow a touch.
async function waitForScene(name, timeoutSeconds = 30) {
  let shown = "";
  for (const end = Date.now() + timeoutSeconds * 1000; Date.now() < end; await seconds(0.2)) {
    shown = await sceneName();
    if (shown === name) return gameSeconds(kFadeSeconds);
  }
  assert.equal(shown, name, `waited ${timeoutSeconds} s for ${name}`);
}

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

// The resident memory of the browser and its child processes (this test started them), from
// /proc (Linux): all and
// the largest renderer (the game's tab), in bytes. Shared pages count once in each process.
function browserMemory() {
  const parent = new Map(), rss = new Map(), renderer = new Set();
  for (const pid of fs.readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, "utf8");
      parent.set(pid, stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
      const m = /VmRSS:\s+(\d+) kB/.exec(fs.readFileSync(`/proc/${pid}/status`, "utf8"));
      rss.set(pid, m ? Number(m[1]) * 1024 : 0);
      if (fs.readFileSync(`/proc/${pid}/cmdline`, "utf8").includes("--type=renderer")) renderer.add(pid);
    } catch { /* gone meanwhile */ }
  }
  const root = String(process.pid);  // the browser runs as a child of this test
  const inBrowser = (pid) => {
    for (let p = parent.get(pid); p && p !== "0"; p = parent.get(p)) if (p === root) return true;
    return false;
  };
  let all = 0, tab = 0;
  for (const [pid, bytes] of rss) {
    if (!inBrowser(pid)) continue;
    all += bytes;
    if (renderer.has(pid)) tab = Math.max(tab, bytes);
  }
  return { all, tab };
}

const measured = {};
const mib = (bytes) => (bytes / 1048576).toFixed(1);
const mb = (bytes) => (bytes / 1e6).toFixed(2);
const siteFiles = () => fs.readdirSync(webDir).filter((f) => fs.statSync(path.join(webDir, f)).isFile());

async function framesPerSecond() {
  const framesBefore = await page.evaluate(() => Module.trbFrames);
  await seconds(kFpsSeconds);
  return ((await page.evaluate(() => Module.trbFrames)) - framesBefore) / kFpsSeconds;
}

// Waits until check(arg), run in the page (it may be async), holds.
async function inPageUntil(check, arg, what, timeoutSeconds = 60) {
  for (const end = Date.now() + timeoutSeconds * 1000; Date.now() < end; await seconds(0.2))
    if (await page.evaluate(check, arg)) return;
  assert.fail(`waited ${timeoutSeconds} s for ${what}`);
}

// The service worker of this build holds every file of the site (but itself: the browser keeps
// the worker's script on its own).
async function waitForCachedSite() {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await inPageUntil(async (n) => {
    const names = (await caches.keys()).filter((k) => k.startsWith("tiny-road-buddy-"));
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length === n;
  }, siteFiles().filter((f) => f !== "sw.js").length, "the site in one cache");
}

test("a first visit on a phone network fetches each file once, at most 7 MB, with the progress in MB", async () => {
  resetServed();
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", kPhoneNetwork);
  const labels = new Set();
  const watch = setInterval(() => page.locator("#message").textContent().then((t) => labels.add(t)).catch(() => {}), 100);
  try {
    const loadStarted = Date.now();
    await page.goto(base + "index.html?events=1");
    await waitForStartPicture();
    measured.coldReadyMs = Date.now() - loadStarted;
  } finally {
    clearInterval(watch);
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }
  const total = fs.statSync(path.join(webDir, "tiny-road-buddy.data")).size;
  assert.ok([...labels].some((t) => new RegExp(`^Loading… \\d+\\.\\d of ${(total / 1e6).toFixed(1)} MB$`).test(t)),
            `the progress in MB of ${total} bytes: ${[...labels]}`);
  // The service worker takes its copy of the site from what the page loaded.
  await waitForCachedSite();
  measured.firstVisitBytes = served.bytes;
  measured.firstVisitFiles = served.requests.size;
  const twice = [...served.requests].filter(([, n]) => n > 1);
  assert.deepEqual(twice, [], "each file is fetched once");
  for (const f of siteFiles()) assert.ok(served.requests.has("/" + f) || (f === "index.html" && served.requests.has("/")), `${f} was fetched`);
  assert.ok(served.bytes <= kMaxFirstVisitBytes, `the first visit transferred ${served.bytes} bytes`);
});

test("a tap on the start picture starts the game with sound on the whole screen", async () => {
  const loadStarted = Date.now();
  await page.reload();
  const box = await waitForStartPicture();
  measured.readyMs = Date.now() - loadStarted;
  await tapToStart(box);
  measured.firstFrameMs = Date.now() - loadStarted;
  measured.tapToFrameMs = await page.evaluate(() => Module.trbFirstFrameAt - window.trbStartedAt);

  const audio = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  assert.equal(audio, "running", "the audio context runs after the tap");
  assert.ok(await page.evaluate(() => !!document.fullscreenElement), "the tap asked for the whole screen");
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(canvas, [kPhone.width * kPixelRatio, kPhone.height * kPixelRatio], "the canvas fills the screen");
  assert.ok(await page.locator("#cover").evaluate((e) => getComputedStyle(e).display === "none"));
});

test("the intro plays with its sounds and leads to the menu with its music", async () => {
  await gameSeconds(2);
  assertAPicture(await screenshot("intro.png"), "intro");
  await waitForScene("MainScene");
  assertAPicture(await screenshot("menu.png"), "menu");
  const log = await events();
  const played = log.filter((e) => e.type === "effect.play" && e.id > 0).map((e) => e.file);
  assert.ok(played.includes("dorovix_czolowka.mp3"), `the intro's jingle played through the mixer: ${played}`);
  assert.ok(log.some((e) => e.type === "music.play" && e.loop === true), "the menu music loops");
});
test("every sound of the game decodes in the browser's mixer", async () => {
  const [counts, ...failed] = (await page.evaluate(() => Module.ccall("trb_probe_sounds", "string", [], []))).split("\n");
  const [ok, total] = counts.split(" ").map(Number);
  const shipped = fs.readdirSync(path.resolve(here, "../../assets")).filter((f) => f.endsWith(".mp3")).length;
  assert.equal(total, shipped, "every sound file is in the download");
  assert.equal(ok, total, `sounds that do not decode: ${failed.join(", ")}`);
});
test("sound interrupted (as by a phone call) comes back with the next touch", async () => {
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), "suspended");
  await gameSeconds(0.5);
  assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), "suspended", "it stays off until a touch");
  await tapAt(20, kPhone.height * kPixelRatio - 20);  // a corner of the menu with nothing on it
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, { timeout: 5000 });
  assert.equal(await sceneName(), "MainScene");
});

test("the drive with two fingers: gas held while the horn is tapped", async () => {
  const [px, py] = await centreOf("play.png");
  await tapAt(px, py);
  await waitForScene("TestDriveScene");
  const [sx, sy] = await centreOf("przycisk_start1.png");
  await tapAt(sx, sy);
  await gameSeconds(1);

  const [gx, gy] = await centreOf("pedalg1.png");
  const [hx, hy] = await centreOf("kierownica_klakson1.png");
  const before = (await events()).length;
  await touch("touchStart", [[gx, gy, 1]]);
  await gameSeconds(0.5);
  await touch("touchStart", [[gx, gy, 1], [hx, hy, 2]]);
  await gameSeconds(0.1);
  await touch("touchEnd", [[gx, gy, 1]]);
  measured.fps = await framesPerSecond();
  // As a slow phone would: the CPU four times slower.
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  try {
    measured.fpsSlowCpu = await framesPerSecond();
  } finally {
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  }
  measured.memory = browserMemory();
  measured.wasm = await page.evaluate(() => Module.HEAP8.length);
  const drive = await screenshot("drive.png");
  await touch("touchEnd", []);
  const plays = (await events()).slice(before).filter((e) => e.type === "effect.play" && e.id > 0).map((e) => e.file);
  assert.ok(plays.some((f) => /accelerator/.test(f)), `the gas sounds: ${plays}`);
  assert.ok(plays.some((f) => /car_horn/.test(f)), `the horn sounds while the gas is held: ${plays}`);
  assertAPicture(drive, "drive");
  assert.ok(drive.lowerColours >= 40, "the cockpit fills the lower part");

  // The keyboard's Escape is the back key.
  await page.keyboard.press("Escape");
  await waitForScene("MainScene");
});
test("a parents' link opens in a new tab, and the phone's back key steps back in the game", async () => {
  const [fx, fy] = await centreOf("for_parents.png");
  await touch("touchStart", [[fx, fy, 4]]);  // the grown-ups' gate: held for two seconds
  await gameSeconds(2.5);
  await touch("touchEnd", []);
  await waitForScene("ForParentsScene");
  const [ax, ay] = await centreOf("parents1.png");  // the page with the social links
  await tapAt(ax, ay);
  await gameSeconds(0.5);
  const [lx, ly] = await centreOf("parents_fb.png");
  const opened = context.waitForEvent("page", { timeout: 5000 });
  await tapAt(lx, ly);
  const tab = await opened;
  const config = fs.readFileSync(path.resolve(here, "../../assets/config.xml"), "utf8");
  const facebook = /<page name="facebook" url="([^"]*)"/.exec(config)[1];
  for (let i = 0; i < 50 && !blocked.includes(facebook); i++) await seconds(0.1);
  assert.ok(blocked.includes(facebook), `the new tab asked for ${facebook}: ${blocked}`);
  assert.notEqual(tab, page);
  assert.ok((await events()).some((e) => e.type === "url.open" && e.url === facebook && e.accepted));
  await tab.close();

  // The phone's back key is a step back in the tab's history; the game stays on the page.
  await page.goBack({ waitUntil: "commit" }).catch(() => {});
  await waitForScene("MainScene");
  assert.ok(page.url().startsWith(base + "index.html"), page.url());
});
test("a hidden tab silences the game and lets the screen dim; shown again, both come back", async () => {
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  const musicVolume = async () => (await events()).filter((e) => e.type === "music.volume").pop()?.value;
  assert.equal(await page.evaluate(() => trbWake.held), 1, "the screen is kept on while playing");
  await setHidden(true);
  assert.equal(await musicVolume(), 0, "hidden: the music is silenced");
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "suspended", null, { timeout: 5000 });
  assert.equal(await page.evaluate(() => trbWake.held), 0, "hidden: the screen may dim");
  await setHidden(false);
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, { timeout: 5000 });
  await gameSeconds(0.3);
  assert.ok((await musicVolume()) > 0.5, "shown: the music is back");
  assert.equal(await page.evaluate(() => trbWake.held), 1, "shown: the screen is kept on again");
  assert.equal(await sceneName(), "MainScene");
});
test("a phone held upright is asked to turn; turned back, the game fills the screen", async () => {
  const upright = { width: kPhone.height, height: kPhone.width };
  await page.setViewportSize(upright);
  await page.waitForFunction(() => document.body.classList.contains("upright"), null, { timeout: 5000 });
  const box = await page.locator("#turn").boundingBox();
  assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, upright.width, upright.height], "the picture covers the screen");
  const picture = await page.locator("#turn svg").boundingBox();
  assert.ok(picture.width >= upright.width * 0.6, "the picture is big");
  // A touch lands on the picture, not on the game behind it.
  const [px, py] = await centreOf("play.png");
  await tapAt(px * upright.width / kPhone.width, py * upright.height / kPhone.height);
  await gameSeconds(1);
  assert.equal(await sceneName(), "MainScene");
  const png = await page.screenshot();
  fs.writeFileSync(path.join(shotsDir, "upright.png"), png);
  assertAPicture(pictureStats(decodePNG(png)), "the picture asking to turn");

  await page.setViewportSize(kPhone);
  await page.waitForFunction(() => !document.body.classList.contains("upright"), null, { timeout: 5000 });
  await gameSeconds(1);
  assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]),
                   [kPhone.width * kPixelRatio, kPhone.height * kPixelRatio]);
  assert.equal(await sceneName(), "MainScene");
  assertAPicture(await screenshot("turned-back.png"), "turned back");
});

test("a turn mid-drive and mid-wash keeps the scene as it was", async () => {
  const upright = { width: kPhone.height, height: kPhone.width };
  const sceneLines = async () => (await events()).filter((e) => e.type === "scene").length;
  const dump = () => page.evaluate(() => Module.ccall("trb_dump_scene", "string", [], []));
  const opaque = async () => [...(await dump()).matchAll(/"opaque":(\d+)/g)].map((m) => Number(m[1]));
  async function turn() {
    await page.setViewportSize(upright);
    await page.waitForFunction(() => document.body.classList.contains("upright"), null, { timeout: 5000 });
    await gameSeconds(0.3);
    await page.setViewportSize(kPhone);
    await page.waitForFunction(() => !document.body.classList.contains("upright"), null, { timeout: 5000 });
    await gameSeconds(0.3);
  }

  // The drive: the engine started before the turn is still running after it.
  const [px, py] = await centreOf("play.png");
  await tapAt(px, py);
  await waitForScene("TestDriveScene");
  const [sx, sy] = await centreOf("przycisk_start1.png");
  await tapAt(sx, sy);
  await gameSeconds(2.5);
  await centreOf("przycisk_start2.png");
  let before = await sceneLines();
  await turn();
  assert.equal(await sceneLines(), before, "the drive is laid out again, not built again");
  await centreOf("przycisk_start2.png");  // the engine is still on
  await page.keyboard.press("Escape");
  await waitForScene("MainScene");

  // The car wash: the car that came in, with its dirt, is the one still there after the turn (a
  // car wash built again would bring a new car in).
  const [wx, wy] = await centreOf("play.png", 3);
  await tapAt(wx, wy);
  await waitForScene("CarWashScene");
  await gameSeconds(3);
  const dirt = await opaque();
  assert.ok(dirt.some((n) => n > 0), `the car came in dirty: ${dirt}`);
  before = await sceneLines();
  await turn();
  assert.equal(await sceneLines(), before, "the car wash is laid out again, not built again");
  assert.deepEqual(await opaque(), dirt, "the dirt is the same after the turn");
  await page.keyboard.press("Escape");
  await waitForScene("MainScene");
});

test("a volume set in the settings is still there after a reload, with the analytics log", async () => {
  // The mouse works as a finger does.
  const [bx, by] = await centreOf("button_sound.png");
  await page.mouse.click(bx / kPixelRatio, by / kPixelRatio);
  await waitForScene("SettingScene");
  const [kx, ky] = await centreOf("galka_glosnosci.png", 1);
  const persisted = await page.evaluate(() => Module.trbPersistedCount || 0);
  await touch("touchStart", [[kx, ky, 3]]);
  for (let x = kx; x > 0; x -= 40) await touch("touchMove", [[x, ky, 3]]);
  await touch("touchMove", [[0, ky, 3]]);
  await touch("touchEnd", []);
  await page.waitForFunction((n) => Module.trbPersistedCount > n, persisted, { timeout: 10000 });
  const volumes = (await events()).filter((e) => e.type === "effects.volume").map((e) => e.value);
  assert.ok(volumes.length > 0 && volumes[volumes.length - 1] <= 0.001, `the mixer's effects volume: ${volumes}`);

  await page.reload();
  await waitForStartPicture();
  const read = (file) => page.evaluate((f) => Module.FS.readFile(f, { encoding: "utf8" }), file);
  const stored = await read("/data/settings.xml");
  assert.match(stored, /<float key="isSoundOn" value="0"/, "the effects volume set before the reload is kept");
  assert.match(stored, /<float key="isMusicOn" value="0\.8/, "the music volume is untouched");
  assert.match(await read("/data/analytics.jsonl"), /"event":/, "the analytics log is kept");
});
test("a cached game starts at once on a very weak network, and with none", async () => {
  await waitForCachedSite();
  resetServed();
  await cdp.send("Network.emulateNetworkConditions", kWeakNetwork);
  try {
    const loadStarted = Date.now();
    await page.reload();
    await waitForStartPicture();
    measured.cachedReadyMs = Date.now() - loadStarted;
  } finally {
    await cdp.send("Network.emulateNetworkConditions", { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }
  assert.ok(measured.cachedReadyMs < kMaxCachedStartMs, `the start picture came after ${measured.cachedReadyMs} ms`);
  const fetched = [...served.requests.keys()].filter((f) => f !== "/sw.js");  // the browser's look for a new build
  assert.deepEqual(fetched, [], "nothing but the worker's update check went to the network");

  await context.setOffline(true);
  try {
    const loadStarted = Date.now();
    await page.reload();
    const box = await waitForStartPicture();
    measured.offlineReadyMs = Date.now() - loadStarted;
    await tapToStart(box);
    await gameSeconds(1);
    assertAPicture(await screenshot("offline.png"), "offline start");
  } finally {
    await context.setOffline(false);
  }
});

// From the menu to the settings, where a parent holds a language's name through the gate.
async function chooseLanguage(label) {
  await waitForScene("MainScene", 60);
  const [bx, by] = await centreOf("button_sound.png");
  await tapAt(bx, by);
  await waitForScene("SettingScene");
  const nodes = JSON.parse(await page.evaluate(() => Module.ccall("trb_dump_scene", "string", [], []))).nodes;
  const entry = nodes.find((n) => n.label === label && n.visible);
  assert.ok(entry, `no ${label} on the settings page`);
  const spoken = (await events()).filter((e) => e.type === "name.spoken").length;
  await touch("touchStart", [[entry.x + entry.w / 2, entry.y + entry.h / 2, 5]]);
  await gameSeconds(2.5);
  await touch("touchEnd", []);
  let said = [];
  for (const end = Date.now() + 10000; Date.now() < end && !said.length; await seconds(0.2))
    said = (await events()).filter((e) => e.type === "name.spoken").slice(spoken);
  assert.ok(said.length > 0, `holding ${label} says a name`);
  return said[said.length - 1];
}

test("a language chosen online is still spoken after an offline reload", async () => {
  const clip = "voices/czech/seering wheel-Gain_207-04.mp3";
  resetServed();
  await page.reload();
  await tapToStart(await waitForStartPicture());
  const online = await chooseLanguage("Čeština");
  assert.equal(online.language, "czech");
  // The worker keeps the language's clips once the game has fetched them, and only those.
  const files = fs.readFileSync(path.join(webDir, "voices/czech/files.txt"), "utf8").split("\n").filter(Boolean);
  await inPageUntil(async (n) => {
    const names = (await caches.keys()).filter((k) => k.startsWith("voices-tiny-road-buddy-"));
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length === n;
  }, files.length + 1, "the Czech clips and their list in the worker's voices cache");
  assert.ok([...served.requests.keys()].every((f) => !/^\/voices\/(?!czech\/)/.test(f)), "no other language was fetched");

  await context.setOffline(true);
  try {
    await page.reload();
    await tapToStart(await waitForStartPicture());
    await inPageUntil((f) => Module.FS.analyzePath("/assets/" + f).exists, clip, "the Czech clip fetched offline");
    const offline = await chooseLanguage("Čeština");
    assert.equal(offline.clip, clip, "the name is said in Czech, not in English");
  } finally {
    await context.setOffline(false);
  }
});

test("a new build is taken in the background and serves the next visit", async () => {
  // The build's version is in the page and the worker; a changed worker is a new build.
  const sw = path.join(webDir, "sw.js");
  const original = fs.readFileSync(sw, "utf8");
  const version = /const kVersion = "([^"]+)"/.exec(original)[1];
  // New voices too: the language chosen before (Czech) is fetched into the new voices cache.
  const voices = /const kVoices = kVoicesPrefix \+ "([^"]+)"/.exec(original)[1];
  const next = original.replaceAll(version, version + "n").replace(`kVoicesPrefix + "${voices}"`, `kVoicesPrefix + "${voices}n"`);
  const czech = fs.readFileSync(path.join(webDir, "voices/czech/files.txt"), "utf8").split("\n").filter(Boolean).length;
  const index = path.join(webDir, "index.html");
  const page0 = fs.readFileSync(index, "utf8");
  try {
    fs.writeFileSync(sw, next);
    fs.writeFileSync(index, page0.replaceAll(version, version + "n"));
    for (const f of siteFiles()) if (!["sw.js", "index.html"].includes(f)) served.requests.delete("/" + f);
    await page.reload();
    await waitForStartPicture();  // from the old cache, at once
    await inPageUntil(async (v) => (await caches.keys()).includes("tiny-road-buddy-" + v), version + "n", "the new cache");
    await inPageUntil(async (v) => !(await caches.keys()).includes("tiny-road-buddy-" + v), version, "the old cache gone");
    assert.deepEqual((await page.evaluate(() => caches.keys())).filter((k) => k.startsWith("voices-")),
                     ["voices-tiny-road-buddy-" + voices + "n"], "one voices cache, the new build's");
    assert.equal(await page.evaluate(async (name) => (await (await caches.open(name)).keys()).length,
                                     "voices-tiny-road-buddy-" + voices + "n"), czech + 1, "the Czech clips and list carried over");
    await page.reload();
    await waitForStartPicture();
    assert.ok(await page.evaluate((v) => document.documentElement.outerHTML.includes(v), version + "n"), "the new page");
  } finally {
    fs.writeFileSync(sw, original);
    fs.writeFileSync(index, page0);
  }
});

test("the site's icons: 192 and 512 px, a maskable one, an apple-touch-icon", () => {
  const size = (f) => { const b = fs.readFileSync(path.join(webDir, f)); return [b.readUInt32BE(16), b.readUInt32BE(20)]; };
  const manifest = JSON.parse(fs.readFileSync(path.join(webDir, "manifest.webmanifest"), "utf8"));
  const icon = (purpose, sizes) => manifest.icons.find((i) => (i.purpose || "any").split(" ").includes(purpose) && i.sizes === sizes);
  for (const [purpose, sizes] of [["any", "192x192"], ["any", "512x512"], ["maskable", "512x512"]]) {
    const entry = icon(purpose, sizes);
    assert.ok(entry, `a ${purpose} icon of ${sizes}`);
    assert.equal(size(entry.src.split("?")[0]).join("x"), sizes, entry.src);
  }
  const page0 = fs.readFileSync(path.join(webDir, "index.html"), "utf8");
  const touchIcon = /<link rel="apple-touch-icon" href="([^"?]+)/.exec(page0);
  assert.ok(touchIcon, "the page names an apple-touch-icon");
  assert.deepEqual(size(touchIcon[1]), [180, 180]);
});

// A phone without something the game needs. init takes it away before the page's scripts run.
async function onPhoneWithout(init, check) {
  const saved = { context, page, cdp };
  ({ phone: context, tab: page, cdp } = await newPhone(init));
  try {
    await check();
  } finally {
    await context.close();
    ({ context, page, cdp } = saved);
  }
}

test("without WebGL or WebAssembly the page says plainly that the game cannot run here", async () => {
  const cases = [
    ["no WebGL", () => {
      const get = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
        return /webgl/.test(kind) ? null : get.call(this, kind, ...rest);
      };
    }, /cannot draw the game/],
    ["no WebAssembly", () => { delete window.WebAssembly; }, /cannot run the game/],
  ];
  for (const [what, init, text] of cases) {
    await onPhoneWithout(init, async () => {
      resetServed();
      await page.goto(base + "index.html");
      await page.waitForFunction(() => window.trbFailed !== undefined, null, { timeout: 30000 });
      assert.match(await page.locator("#message").textContent(), text, what);
      assert.ok(await page.locator("#bar").evaluate((e) => getComputedStyle(e).display === "none"), `${what}: no progress bar`);
      assert.ok(!(await page.locator("#start").isVisible()), `${what}: no start picture`);
      await seconds(1);
      const heavy = [...served.requests.keys()].filter((f) => f.startsWith("/tiny-road-buddy."));
      assert.deepEqual(heavy, [], `${what}: the game is not downloaded`);
    });
  }
});

test("with the browser's storage refused the game plays and says once that settings are not kept", async () => {
  await onPhoneWithout(() => {
    IDBFactory.prototype.open = function () { throw new DOMException("storage is blocked", "SecurityError"); };
  }, async () => {
    const warnings = [];
    page.on("console", (m) => { if (/does not keep the settings/.test(m.text())) warnings.push(m.text()); });
    await page.goto(base + "index.html?events=1");
    await tapToStart(await waitForStartPicture());
    await page.waitForFunction(() => document.getElementById("note").classList.contains("shown"), null, { timeout: 10000 });
    assert.match(await page.locator("#note").textContent(), /does not keep the game's settings/);
    await waitForScene("MainScene");
    // A setting changed: kept in memory, not said again.
    const [bx, by] = await centreOf("button_sound.png");
    await tapAt(bx, by);
    await waitForScene("SettingScene");
    const [kx, ky] = await centreOf("galka_glosnosci.png", 1);
    await touch("touchStart", [[kx, ky, 3]]);
    for (let x = kx; x > 0; x -= 60) await touch("touchMove", [[x, ky, 3]]);
    await touch("touchEnd", []);
    await gameSeconds(1);
    await page.keyboard.press("Escape");
    await waitForScene("MainScene");
    assert.match(await page.evaluate(() => Module.FS.readFile("/data/settings.xml", { encoding: "utf8" })),
                 /<float key="isSoundOn" value="0"/, "the setting holds for this visit");
    assert.equal(warnings.length, 1, `said once: ${warnings}`);
  });
});

test("the measurements", () => {
  assert.ok(measured.firstVisitBytes > 0);
  console.log(`measured: first visit ${mb(measured.firstVisitBytes)} MB (${mib(measured.firstVisitBytes)} MiB) in ` +
              `${measured.firstVisitFiles} files, start picture after ${measured.coldReadyMs} ms at ` +
              `${kPhoneNetwork.downloadThroughput * 8 / 1e6} Mbit/s; cached start picture after ${measured.readyMs} ms, ` +
              `${measured.cachedReadyMs} ms at ${kWeakNetwork.downloadThroughput / 1e3} kB/s, ${measured.offlineReadyMs} ms ` +
              `offline; first intro frame ${measured.firstFrameMs} ms after the load began ` +
              `(${measured.tapToFrameMs.toFixed(0)} ms after the tap); drive ${measured.fps.toFixed(1)} frames/s, ` +
              `${measured.fpsSlowCpu.toFixed(1)} frames/s with the CPU 4x slower, at ${kPhone.width}x${kPhone.height} CSS ` +
              `pixels (${kPhone.width * kPixelRatio}x${kPhone.height * kPixelRatio} canvas pixels); memory: wasm ` +
              `${mib(measured.wasm)} MiB, the tab's process ${mib(measured.memory.tab)} MiB, the browser in all ` +
              `${mib(measured.memory.all)} MiB`);
});
