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
const kFadeSeconds = 0.6;  // game seconds a scene change lasts, and a little more
const kFpsSeconds = 5;

const kTypes = { ".html": "text/html", ".js": "text/javascript", ".json": "application/json", ".wasm": "application/wasm", ".png": "image/png",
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
const blocked = [];  // addresses asked for outside the test server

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
  context = await browser.newContext({ viewport: kPhone, deviceScaleFactor: kPixelRatio, hasTouch: true, isMobile: true });
  page = await context.newPage();
  page.on("console", (m) => { if (m.type() === "error") console.log("page:", m.text()); });
  page.on("pageerror", (e) => console.log("page error:", e.message));
  page.on("response", async (r) => {
    try { downloaded.set(r.url(), (await r.body()).length); } catch { /* redirects have no body */ }
  });
  // Pages the game opens (its links) load nothing: only the test server answers.
  await context.route((url) => !url.href.startsWith(base), (route) => {
    blocked.push(route.request().url());
    return route.abort();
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

test("a tap on the start picture starts the game with sound on the whole screen", async () => {
  const loadStarted = Date.now();
  await page.goto(base + "index.html?events=1");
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
  const framesBefore = await page.evaluate(() => Module.trbFrames);
  await seconds(kFpsSeconds);
  measured.fps = ((await page.evaluate(() => Module.trbFrames)) - framesBefore) / kFpsSeconds;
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

test("a hidden tab silences the game, which comes back when the tab is shown", async () => {
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  const musicVolume = async () => (await events()).filter((e) => e.type === "music.volume").pop()?.value;
  await setHidden(true);
  assert.equal(await musicVolume(), 0, "hidden: the music is silenced");
  await setHidden(false);
  await gameSeconds(0.3);
  assert.ok((await musicVolume()) > 0.5, "shown: the music is back");
  assert.equal(await sceneName(), "MainScene");
});

test("a phone held upright shows the whole menu with bars above and below; turned back, it fills the screen", async () => {
  const upright = { width: kPhone.height, height: kPhone.width };
  await page.setViewportSize(upright);
  await gameSeconds(1);
  const [w, h] = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual([w, h], [upright.width * kPixelRatio, upright.height * kPixelRatio], "the canvas follows the screen");
  assert.equal(await sceneName(), "MainScene");
  const nodes = JSON.parse(await page.evaluate(() => Module.ccall("trb_dump_scene", "string", [], []))).nodes;
  for (const image of ["play.png", "for_parents.png", "button_sound.png"]) {
    const shown = nodes.filter((n) => n.image === image && n.visible);
    assert.ok(shown.length > 0, `${image} shown`);
    for (const n of shown)
      assert.ok(n.x >= -4 && n.x + n.w <= w + 4 && n.y >= 0 && n.y + n.h <= h, `${image} cut off: ${JSON.stringify(n)}`);
  }
  const png = await page.screenshot();
  fs.writeFileSync(path.join(shotsDir, "upright.png"), png);
  const shot = decodePNG(png);
  const band = (y0, y1) => pictureStats({ width: shot.width, height: y1 - y0,
                                          pixels: shot.pixels.subarray(y0 * shot.width * 3, y1 * shot.width * 3) });
  assert.ok(band(0, Math.floor(shot.height * 0.1)).colours <= 4, "a bar above the game");
  assert.ok(band(Math.floor(shot.height * 0.9), shot.height).colours <= 4, "a bar below the game");
  assertAPicture(band(Math.floor(shot.height * 0.4), Math.floor(shot.height * 0.6)), "the game between the bars");

  await page.setViewportSize(kPhone);
  await gameSeconds(1);
  assert.deepEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]),
                   [kPhone.width * kPixelRatio, kPhone.height * kPixelRatio]);
  assert.equal(await sceneName(), "MainScene");
  assertAPicture(await screenshot("turned-back.png"), "turned back");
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
  measured.download = [...downloaded.values()].reduce((a, b) => a + b, 0);
  measured.files = downloaded.size;

  await page.reload();
  await waitForStartPicture();
  const read = (file) => page.evaluate((f) => Module.FS.readFile(f, { encoding: "utf8" }), file);
  const stored = await read("/data/settings.xml");
  assert.match(stored, /<float key="isSoundOn" value="0"/, "the effects volume set before the reload is kept");
  assert.match(stored, /<float key="isMusicOn" value="0\.8/, "the music volume is untouched");
  assert.match(await read("/data/analytics.jsonl"), /"event":/, "the analytics log is kept");
});

test("once loaded, the game starts again without a network", async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await context.setOffline(true);
  try {
    await page.reload();
    const box = await waitForStartPicture();
    await tapToStart(box);
    await gameSeconds(1);
    assertAPicture(await screenshot("offline.png"), "offline start");
  } finally {
    await context.setOffline(false);
  }
});

test("the download fits in 15 MB", () => {
  assert.ok(measured.download > 0);
  assert.ok(measured.download <= kMaxDownloadBytes, `the download is ${measured.download} bytes`);
  console.log(`measured: download ${mib(measured.download)} MiB in ${measured.files} files; start picture ` +
              `${measured.readyMs} ms after the load began; first intro frame ${measured.firstFrameMs} ms after it ` +
              `(${measured.tapToFrameMs.toFixed(0)} ms after the tap); drive ${measured.fps.toFixed(1)} frames/s at ` +
              `${kPhone.width * kPixelRatio}x${kPhone.height * kPixelRatio} canvas pixels; memory: wasm ` +
              `${mib(measured.wasm)} MiB, the tab's process ${mib(measured.memory.tab)} MiB, the browser in all ` +
              `${mib(measured.memory.all)} MiB`);
});
