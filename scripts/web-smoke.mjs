// Browser smoke test of build-web/, driven by scripts/test-web:
//   node web-smoke.mjs PLAYWRIGHT_CORE_DIR BASE_URL OUT_DIR
// 1. On a phone-sized landscape touch screen the "Arena" battle and a battle
//    map render: the field's green, red and blue sides, and the picture moves
//    between frames. The main menu's top bar has the desktop's colour.
//    By touch, the menu switches pages and Play spins the roulette into a battle.
//    A finger dragged across a battle map moves the field the same way.
//    A card dragged by a finger from the card bar onto the player's spawn zone summons its unit.
//    The mine card dragged by a finger onto one of the player's ore deposits builds a mine.
//    The keyboard reaches the game: Escape in a battle dims it under the leave question (the card bar too),
//    and again lifts it; WASD walks the hero and Space swings its weapon.
// 2. A value saved to the preference store survives the page reloading itself.
// 3. It also survives the browser closing right after the flush.
// 4. On the phone, a touch drag pulls a card out of the Army page's strip onto
//    the field, which places a unit; Play then starts a battle with it.
// No console error on any page. Exits non-zero with the reasons on failure.
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

const [playwrightDir, baseUrl, outDir] = process.argv.slice(2);
const { chromium } = await import(path.join(playwrightDir, "index.mjs"));
const executablePath = process.env.STICKCROWNS_CHROMIUM || "/usr/bin/chromium";
const launchArgs = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-background-networking",
                    "--disable-component-update", "--disable-sync", "--no-first-run"];
if (process.getuid && process.getuid() === 0) launchArgs.push("--no-sandbox");  // Chromium refuses root otherwise

const failures = [];
const check = (ok, what) => {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures.push(what);
};

// Console lines of every page, and a way to wait for one.
function watchConsole(page, label, log) {
  const waiters = [];
  const onLine = (type, text) => {
    log.push({ label, type, text });
    for (const w of waiters.slice()) {
      if (w.pattern.test(text)) {
        waiters.splice(waiters.indexOf(w), 1);
        w.resolve(text);
      }
    }
  };
  page.on("console", (m) => onLine(m.type(), m.text()));
  page.on("pageerror", (e) => onLine("error", `page error: ${e.message}`));
  page.on("crash", () => onLine("error", "page crashed"));
  return (pattern, ms) =>
    new Promise((resolve, reject) => {
      const hit = log.find((l) => l.label === label && pattern.test(l.text));
      if (hit) return resolve(hit.text);
      const w = { pattern, resolve };
      waiters.push(w);
      setTimeout(() => reject(new Error(`${label}: no console line matching ${pattern} within ${ms} ms`)), ms);
    });
}

const isError = (l) => l.type === "error" || /\[(error|critical)\]|Aborted|RuntimeError|Stick Crowns stopped/.test(l.text);

// Decodes an 8-bit RGB or RGBA, non-interlaced PNG (what the browser's screenshots are).
function decodePng(buffer) {
  let pos = 8;
  let width = 0, height = 0, channels = 0;
  const data = [];
  while (pos < buffer.length) {
    const length = buffer.readUInt32BE(pos);
    const type = buffer.toString("ascii", pos + 4, pos + 8);
    const body = buffer.subarray(pos + 8, pos + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0 || (body[9] !== 2 && body[9] !== 6)) throw new Error("unexpected PNG format");
      channels = body[9] === 6 ? 4 : 3;
    } else if (type === "IDAT") {
      data.push(body);
    }
    pos += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 255;
    }
  }
  return { width, height, channels, pixels };
}

function colourShares(png) {
  const n = png.width * png.height;
  let green = 0, red = 0, blue = 0;
  for (let i = 0; i < n; ++i) {
    const r = png.pixels[i * png.channels], g = png.pixels[i * png.channels + 1], b = png.pixels[i * png.channels + 2];
    if (g > r + 25 && g > b + 25) ++green;                        // the field
    else if (r > 160 && r > g + 100 && r > b + 100) ++red;  // the red army
    else if (b > 220 && b > g + 90 && b > r + 150) ++blue;  // the blue army (the sky is duller)
  }
  return { green: green / n, red: red / n, blue: blue / n };
}

function changedShare(a, b) {
  if (a.width !== b.width || a.height !== b.height) return 1;
  let changed = 0;
  const n = a.width * a.height;
  for (let i = 0; i < n; ++i) {
    for (let k = 0; k < 3; ++k) {
      if (Math.abs(a.pixels[i * a.channels + k] - b.pixels[i * b.channels + k]) > 24) {
        ++changed;
        break;
      }
    }
  }
  return changed / n;
}

const log = [];
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// A battle on a phone screen: `scene` is the Arena (two armies staged) or a
// battle map (the kings, the bot's army, the player's card bar).
async function battleOn(scene, label, seconds) {
  const browser = await chromium.launch({ executablePath, args: launchArgs });
  try {
    const page = await (await browser.newContext(phone)).newPage();
    const waitFor = watchConsole(page, label, log);
    await page.goto(`${baseUrl}/index.html?scene=${encodeURIComponent(scene)}`);
    await waitFor(/Stick Crowns: first scene/, 60000);
    await page.waitForTimeout(seconds * 1000);
    const first = path.join(outDir, `${label}.png`);
    const second = path.join(outDir, `${label}-later.png`);
    await page.screenshot({ path: first });
    await page.waitForTimeout(1000);
    await page.screenshot({ path: second });
    const a = decodePng(fs.readFileSync(first));
    const b = decodePng(fs.readFileSync(second));
    const shares = colourShares(a);
    const pct = (x) => `${(100 * x).toFixed(2)} %`;
    const what = `${scene}:`;
    check(a.width === 844 * 2 && a.height === 390 * 2, `${what} the canvas fills the phone's screen (${a.width}x${a.height})`);
    check(shares.green > 0.3, `${what} the battlefield is drawn (${pct(shares.green)} field green)`);
    check(shares.red > 0.0002, `${what} the red side is drawn (${pct(shares.red)} red)`);
    check(shares.blue > 0.0002, `${what} the blue side is drawn (${pct(shares.blue)} blue)`);
    const moved = changedShare(a, b);
    check(moved > 0.002, `${what} the battle moves between frames (${pct(moved)} of pixels changed in 1 s)`);
  } finally {
    await browser.close();
  }
}

// The horizontal shift of `b` against `a` over a band of rows: the offset (in
// pixels, positive to the right) at which b's pixels best match a's.
function horizontalShift(a, b, maxShift) {
  const y0 = Math.floor(a.height * 0.3), y1 = Math.floor(a.height * 0.6);
  let best = 0, bestScore = Infinity;
  for (let s = -maxShift; s <= maxShift; s += 2) {
    let score = 0, n = 0;
    for (let y = y0; y < y1; y += 3) {
      for (let x = Math.max(0, s); x < Math.min(a.width, a.width + s); x += 3) {
        const i = (y * a.width + (x - s)) * a.channels, j = (y * b.width + x) * b.channels;
        score += Math.abs(a.pixels[i] - b.pixels[j]) + Math.abs(a.pixels[i + 1] - b.pixels[j + 1]) +
                 Math.abs(a.pixels[i + 2] - b.pixels[j + 2]);
        ++n;
      }
    }
    score /= Math.max(n, 1);
    if (score < bestScore) {
      bestScore = score;
      best = s;
    }
  }
  return best;
}

// A finger drags right across a battle map once the opening glide is over:
// the field follows it to the right, by about as far as the finger went.
async function dragFollowsTheFinger() {
  const browser = await chromium.launch({ executablePath, args: launchArgs });
  try {
    const context = await browser.newContext(phone);
    const page = await context.newPage();
    const waitFor = watchConsole(page, "drag", log);
    await page.goto(`${baseUrl}/index.html?scene=${encodeURIComponent("Battle Map 1")}`);
    await waitFor(/Stick Crowns: first scene/, 60000);
    await page.waitForTimeout(8000);
    const cdp = await context.newCDPSession(page);
    const touch = (type, x) =>
      cdp.send("Input.dispatchTouchEvent", { type, touchPoints: type === "touchEnd" ? [] : [{ x, y: 170 }] });
    const before = path.join(outDir, "drag-before.png");
    const after = path.join(outDir, "drag-after.png");
    await page.screenshot({ path: before });
    await touch("touchStart", 300);
    for (let x = 310; x <= 460; x += 10) {
      await touch("touchMove", x);
      await page.waitForTimeout(16);
    }
    await touch("touchEnd", 460);
    await page.waitForTimeout(100);
    await page.screenshot({ path: after });
    const shift = horizontalShift(decodePng(fs.readFileSync(before)), decodePng(fs.readFileSync(after)), 400) / 2;
    check(shift > 60, `a drag 160 px to the right moves the field to the right (by ${shift} px)`);
  } finally {
    await browser.close();
  }
}

// One finger drags from a card of the bar (on a 844 x 390 screen) to `to`, in small steps.
async function cardDrag(cdp, page, from, to) {
  const point = (p) => [{ x: p.x, y: p.y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  for (let i = 1; i <= 6; ++i) {
    const p = { x: from.x + ((to.x - from.x) * i) / 6, y: from.y + ((to.y - from.y) * i) / 6 };
    await page.waitForTimeout(40);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(p) });
  }
  await page.waitForTimeout(80);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Drag-to-summon by touch: the card goes onto the field until a release lands in
// the player's spawn zone (where the camera frames it is the battle's business).
async function dragSummon() {
  const browser = await chromium.launch({ executablePath, args: launchArgs });
  try {
    const page = await (await browser.newContext(phone)).newPage();
    const waitFor = watchConsole(page, "drag", log);
    await page.goto(`${baseUrl}/index.html?scene=${encodeURIComponent("Battle Map 1")}`);
    await waitFor(/Stick Crowns: first scene/, 60000);
    await page.waitForTimeout(8000);  // the opening glide; the cards unblock when the battle starts
    const cdp = await page.context().newCDPSession(page);
    // The bar is centred: a card stands at the middle for an odd count, half a card step aside for an even one.
    let summoned = null;
    for (const card of [{ x: 422, y: 345 }, { x: 389, y: 345 }]) {
      for (const y of [230, 190, 270, 150]) {
        for (let x = 80; x <= 420 && !summoned; x += 40) {
          await cardDrag(cdp, page, card, { x, y });
          summoned = await waitFor(/Summon by drag:/, 400).catch(() => null);
        }
        if (summoned) break;
      }
      if (summoned) break;
    }
    await page.screenshot({ path: path.join(outDir, "drag-summon.png") });
    check(summoned !== null, `a card dragged onto the spawn zone by touch summons its unit (${summoned || "no summon"})`);
  } finally {
    await browser.close();
  }
}

// A mine by touch: the mine card (bottom left, above the gold) dragged onto one
// of the player's ore deposits builds a mine there; the near deposit first, then a search.
async function mineByTouchDrag() {
  const browser = await chromium.launch({ executablePath, args: launchArgs });
  try {
    const page = await (await browser.newContext(phone)).newPage();
    const waitFor = watchConsole(page, "mine", log);
    await page.goto(`${baseUrl}/index.html?scene=${encodeURIComponent("Battle Map 1")}`);
    await waitFor(/Stick Crowns: first scene/, 60000);
    await page.waitForTimeout(8000);  // the opening glide; the cards unblock when the battle starts
    const cdp = await page.context().newCDPSession(page);
    const mineCard = { x: 42, y: 297 };
    const targets = [{ x: 345, y: 280 }, { x: 345, y: 265 }, { x: 330, y: 150 }];
    for (const y of [280, 240, 200, 160]) for (let x = 200; x <= 640; x += 40) targets.push({ x, y });
    let built = null;
    for (const to of targets) {
      await cardDrag(cdp, page, mineCard, to);
      built = await waitFor(/Mine building by drag at/, 400).catch(() => null);
      if (built) break;
    }
    await page.waitForTimeout(1000);
    await page.screenshot({ path: path.join(outDir, "mine-build.png") });
    check(built !== null, `the mine card dragged onto a deposit by touch builds a mine (${built || "no mine"})`);
  } finally {
    await browser.close();
  }
}

// Keys reach the game through the page: Escape asks before leaving the battle
// (the whole field dims under the question, the card bar too) and Escape again
// closes the question.
async function escapeKeyInBattle() {
  const browser = await chromium.launch({ executablePath, args: launchArgs });
  try {
    const page = await (await browser.newContext(phone)).newPage();
    const waitFor = watchConsole(page, "keys", log);
    await page.goto(`${baseUrl}/index.html?scene=${encodeURIComponent("Battle Map 1")}`);
    await waitFor(/Stick Crowns: first scene/, 60000);
    await page.waitForTimeout(8000);
    const shot = async (name) => {
      const file = path.join(outDir, `${name}.png`);
      await page.screenshot({ path: file });
      return decodePng(fs.readFileSync(file));
    };
    const before = await shot("escape-before");
    await page.keyboard.press("Escape");
    await page.waitForTimeout(300);
    const asked = await shot("escape-asked");
    await page.keyboard.press("Escape");
    await page.waitForTimeout(300);
    const closed = await shot("escape-closed");
    const pct = (x) => `${(100 * x).toFixed(1)} %`;
    const dimmed = changedShare(before, asked);
    check(dimmed > 0.4, `Escape in a battle brings up the leave question (${pct(dimmed)} of pixels changed)`);
    const bar = barPixelsKeptLit(before, asked);
    check(bar.bright > 1000 && bar.share < 0.03,
          `the card bar dims under the leave question (${pct(bar.share)} of ${bar.bright} bright pixels kept their light)`);
    const lifted = changedShare(asked, closed);
    check(lifted > 0.4, `Escape again closes it (${pct(lifted)} of pixels changed back)`);
  } finally {
    await browser.close();
  }
}

// Of the bright pixels of the bottom band (the cards, the mine card, the gold)
// before the leave question, how many keep their light under it, and how many
// there were.
function barPixelsKeptLit(before, asked) {
  let bright = 0, lit = 0;
  const scale = before.width / phone.viewport.width;
  for (let y = Math.round(300 * scale); y < Math.round(385 * scale); y += 2) {
    for (let x = 0; x < before.width; x += 2) {
      const i = (y * before.width + x) * before.channels;
      const was = before.pixels[i] + before.pixels[i + 1] + before.pixels[i + 2];
      if (was < 150) continue;
      ++bright;
      const now = asked.pixels[i] + asked.pixels[i + 1] + asked.pixels[i + 2];
      if (now > 0.8 * was) ++lit;
    }
  }
  return { bright, share: bright ? lit / bright : 1 };
}

// The hero by keyboard in the browser: a tap on the hero card summons it, W
// and then A held walk it across the field, and Space swings its weapon.
async function heroByKeys() {
  const browser = await chromium.launch({ executablePath, args: launchArgs });
  try {
    const page = await (await browser.newContext(phone)).newPage();
    const waitFor = watchConsole(page, "hero", log);
    await page.goto(`${baseUrl}/index.html?scene=${encodeURIComponent("Battle Map 1")}`);
    await waitFor(/Stick Crowns: first scene/, 60000);
    await page.waitForTimeout(8000);  // the opening glide, and gold for the hero
    const cdp = await page.context().newCDPSession(page);
    // The hero card: bottom right, its centre 110 x 113 reference units in from the corner.
    const s = Math.sqrt((phone.viewport.width / 1920) * (phone.viewport.height / 1080));
    await touchTap(cdp, phone.viewport.width - 110 * s, phone.viewport.height - 113 * s);
    await page.waitForTimeout(1500);  // the hero's summon
    const walk = async (key) => {
      const seen = log.filter((l) => l.label === "hero" && /Hero walked/.test(l.text)).length;
      await page.keyboard.down(key);
      await page.waitForTimeout(700);
      await page.keyboard.up(key);
      for (let t = 0; t < 20; ++t) {
        const lines = log.filter((l) => l.label === "hero" && /Hero walked/.test(l.text));
        if (lines.length > seen) return lines[lines.length - 1].text;
        await page.waitForTimeout(100);
      }
      return null;
    };
    const distance = (line) => {
      const n = (line || "").match(/from \((-?[\d.]+), (-?[\d.]+)\) to \((-?[\d.]+), (-?[\d.]+)\)/);
      return n ? Math.hypot(n[3] - n[1], n[4] - n[2]) : 0;
    };
    for (const key of ["w", "a"]) {
      const line = await walk(key);
      check(distance(line) > 1, `holding ${key.toUpperCase()} walks the hero (${line || "no walk logged"})`);
    }
    await page.keyboard.press("Space");
    const swing = await waitFor(/Hero swings/, 2000).catch(() => null);
    check(swing !== null, `Space swings the hero's weapon (${swing || "no swing logged"})`);
    await page.screenshot({ path: path.join(outDir, "hero-keys.png") });
  } finally {
    await browser.close();
  }
}

// The main menu's top bar has exactly the colour the desktop draws (a
// miscompiled call passing a colour by value once turned a screen yellow).
async function titleScreen() {
  const browser = await chromium.launch({ executablePath, args: launchArgs });
  try {
    const page = await (await browser.newContext({ viewport: { width: 1280, height: 720 } })).newPage();
    const waitFor = watchConsole(page, "title", log);
    await page.goto(`${baseUrl}/index.html?scene=MainMenu`);
    await waitFor(/Stick Crowns: first scene/, 60000);
    await page.waitForTimeout(1500);
    const shot = path.join(outDir, "title.png");
    await page.screenshot({ path: shot });
    const png = decodePng(fs.readFileSync(shot));
    const corner = [...png.pixels.subarray(0, 3)];
    check(corner.join(",") === "26,31,46", `the main menu's top bar has the desktop's colour (corner ${corner.join(",")})`);
  } finally {
    await browser.close();
  }
}

// A finger down, held for a few frames, and up: the game sees a tap.
async function touchTap(cdp, x, y) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
  await new Promise((r) => setTimeout(r, 120));
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await new Promise((r) => setTimeout(r, 250));
}

// Where a point of the menu's 1920 x 1080 reference canvas lands on a screen
// of w x h CSS pixels: the canvas scales by the mean (in log) of both ratios.
// `ax`, `ay` anchor it to a fraction of the screen, (dx, dy) in reference units, y up.
function menuPoint(w, h, ax, ay, dx, dy) {
  const s = Math.sqrt((w / 1920) * (h / 1080));
  return { x: w * ax + dx * s, y: h - (h * ay + dy * s) };
}

function pixel(png, at) {
  const scale = png.width / phone.viewport.width;
  const i = (Math.round(at.y * scale) * png.width + Math.round(at.x * scale)) * png.channels;
  return [...png.pixels.subarray(i, i + 3)];
}

const isPlayGreen = ([r, g, b]) => g > 160 && r < 120 && b < 120;

function darkShare(png) {
  let dark = 0;
  const n = png.width * png.height;
  for (let i = 0; i < n; ++i) {
    const p = i * png.channels;
    if (png.pixels[p] < 70 && png.pixels[p + 1] < 70 && png.pixels[p + 2] < 70) ++dark;
  }
  return dark / n;
}

// On a phone, by touch only: the menu's bottom bar switches to the Army page
// and back, and Play spins the level roulette into a battle.
async function menuToBattle() {
  const browser = await chromium.launch({ executablePath, args: launchArgs });
  try {
    const context = await browser.newContext(phone);
    // A first battle on a fresh profile saves that battle's formation (there is
    // no deck screen to place one yet); the menu then has units to play with.
    const first = await context.newPage();
    const waitForFirst = watchConsole(first, "first-battle", log);
    await first.goto(`${baseUrl}/index.html?scene=${encodeURIComponent("Battle Map 1")}`);
    await waitForFirst(/Stick Crowns: first scene/, 60000);
    await first.waitForTimeout(2000);
    await first.close();
    const page = await context.newPage();
    const waitFor = watchConsole(page, "menu", log);
    await page.goto(`${baseUrl}/index.html?scene=MainMenu`);
    await waitFor(/Stick Crowns: first scene/, 60000);
    await page.waitForTimeout(1500);
    const cdp = await context.newCDPSession(page);
    const { width: w, height: h } = phone.viewport;
    const shot = async (name) => {
      const file = path.join(outDir, `${name}.png`);
      await page.screenshot({ path: file });
      return decodePng(fs.readFileSync(file));
    };
    const tapAt = (p) => touchTap(cdp, p.x, p.y);
    const playFace = menuPoint(w, h, 1, 0, -260 + 160, 150 + 105);  // right of the caption
    const home = pixel(await shot("menu-home"), playFace);
    check(isPlayGreen(home), `the menu opens on its home page with Play usable (${home})`);
    await tapAt(menuPoint(w, h, 0.5, 0, 184, 75));
    const army = pixel(await shot("menu-army"), playFace);
    check(!isPlayGreen(army), `a tap on Army shows the Army page, without Play (${army})`);
    await tapAt(menuPoint(w, h, 0.5, 0, -184, 75));
    check(isPlayGreen(pixel(await shot("menu-home-again"), playFace)), "a tap on Battle brings the home page back");
    await tapAt(menuPoint(w, h, 1, 0, -260, 150 + 105));
    await page.waitForTimeout(2000);
    const spinning = darkShare(await shot("menu-roulette"));
    check(spinning > 0.4, `Play opens the roulette over the menu (${(100 * spinning).toFixed(1)} % dimmed)`);
    await page.waitForTimeout(9000);
    const battle = await shot("menu-battle");
    const shares = colourShares(battle);
    // The bot's side is red; nothing in the menu is (its one red, a message's rim, shows only without units).
    check(shares.red > 0.0002 && shares.blue > 0.0002, `the roulette loads a battle (${(100 * shares.red).toFixed(3)} % red, ${(100 * shares.blue).toFixed(3)} % blue)`);
    check(pixel(battle, { x: 1, y: 1 }).join(",") !== "26,31,46", "the menu's bars are gone");
  } finally {
    await browser.close();
  }
}

// A finger on the touch screen, through the browser's own touch events.
async function touchDrag(page, points, stepMs) {
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, p) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: p ? [{ x: p[0], y: p[1] }] : [] });
  await touch("touchStart", points[0]);
  await page.waitForTimeout(stepMs);
  for (const p of points.slice(1)) {
    await touch("touchMove", p);
    await page.waitForTimeout(stepMs);
  }
  await touch("touchEnd", null);
}

// On the phone's Army page, by touch: a card pulled up out of the strip onto a
// free spot of the player's half places a unit; Back, then Play, brings a
// battle with both formations. Points are the page's layout in interface units.
async function placeUnitAndPlay() {
  const browser = await chromium.launch({ executablePath, args: launchArgs });
  try {
    const page = await (await browser.newContext(phone)).newPage();
    const waitFor = watchConsole(page, "army", log);
    await page.goto(`${baseUrl}/index.html?scene=MainMenu`);
    await waitFor(/Stick Crowns: first scene/, 60000);
    await page.waitForTimeout(1500);
    const cdp = await page.context().newCDPSession(page);
    const { width: w, height: h } = phone.viewport;
    await touchTap(cdp, ...Object.values(menuPoint(w, h, 0.5, 0, 184, 75)));  // the Army page button
    await page.screenshot({ path: path.join(outDir, "army.png") });
    const card = menuPoint(w, h, 0, 0, 125, 150 + 12 + 131);  // the strip's first card: a Bladeling
    const spot = { x: 285, y: 175 };  // the player's half, clear of the starter army
    const path_ = [[card.x, card.y], [card.x, card.y - 15], [card.x, card.y - 40], [card.x + 10, card.y - 65]];
    for (const t of [0.33, 0.66, 1, 1]) {
      path_.push([card.x + 10 + (spot.x - card.x - 10) * t, card.y - 65 + (spot.y - card.y + 65) * t]);
    }
    await touchDrag(page, path_, 80);
    // A timeout's message quotes the pattern, so only a line that came counts.
    const placed = await waitFor(/Formation: placed a Swordsman/, 5000).catch(() => null);
    check(placed !== null, `a touch drag from the strip places a unit on the field (${placed ?? "no placement logged"})`);
    await page.screenshot({ path: path.join(outDir, "army-placed.png") });
    await touchTap(cdp, ...Object.values(menuPoint(w, h, 1, 1, -154, -110 - 79)));  // Back
    await touchTap(cdp, ...Object.values(menuPoint(w, h, 1, 0, -260, 150 + 105)));  // Play
    const battle = await waitFor(/Battle formations: the player's costs \d+/, 30000).catch((e) => e.message);
    // A fresh profile is still at the first tutorial stage, whose battle brings its own formation.
    check(/the player's costs [1-9]\d*, the bot's [1-9]/.test(battle), `Play starts a battle with both formations (${battle})`);
    await page.waitForTimeout(1500);
    await page.screenshot({ path: path.join(outDir, "army-battle.png") });
  } finally {
    await browser.close();
  }
}

// The result window of a won battle on a phone: the battle-over title, then the
// board with its rewards (a staged profile, so the XP bar crosses a level).
async function resultWindow() {
  const browser = await chromium.launch({ executablePath, args: launchArgs });
  try {
    const page = await (await browser.newContext(phone)).newPage();
    const waitFor = watchConsole(page, "result", log);
    await page.goto(`${baseUrl}/index.html?scene=BattleResultPreview`);
    await waitFor(/Stick Crowns: first scene/, 60000);
    const shown = await waitFor(/Battle result: victory, 3 rewards saved/, 60000).then(() => true, () => false);
    check(shown, "the result window shows a victory's three rewards");
    await page.waitForTimeout(1000);
    const shot = path.join(outDir, "result-window.png");
    await page.screenshot({ path: shot });
    const png = decodePng(fs.readFileSync(shot));
    let board = 0;
    for (let i = 0; i < png.pixels.length; i += png.channels) {
      const [r, g, b] = [png.pixels[i], png.pixels[i + 1], png.pixels[i + 2]];
      if (Math.abs(r - 33) < 6 && Math.abs(g - 41) < 6 && Math.abs(b - 66) < 8) ++board;
    }
    const share = board / (png.pixels.length / png.channels);
    check(share > 0.2, `the result board fills the middle of the screen (${(100 * share).toFixed(1)} % of pixels)`);
  } finally {
    await browser.close();
  }
}

async function reloadKeepsPreferences() {
  const browser = await chromium.launch({ executablePath, args: launchArgs });
  try {
    const page = await (await browser.newContext()).newPage();
    const waitFor = watchConsole(page, "reload", log);
    const token = `reload-${process.pid}`;
    await page.goto(`${baseUrl}/index.html?probe=reload:${token}`);
    await waitFor(new RegExp(`Probe: saved ${token}`), 60000);
    const read = await waitFor(new RegExp(`Probe: read ${token}|Probe: read .* where`), 60000).catch((e) => e.message);
    check(read === `Probe: read ${token}`, `a value saved before a reload is read after it (${read})`);
  } finally {
    await browser.close();
  }
}

async function closeKeepsPreferences() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "stickcrowns-web-profile-"));
  const token = `close-${process.pid}`;
  try {
    let context = await chromium.launchPersistentContext(profile, { executablePath, args: launchArgs });
    let page = context.pages()[0] || (await context.newPage());
    let waitFor = watchConsole(page, "close", log);
    await page.goto(`${baseUrl}/index.html?probe=save:${token}`);
    await waitFor(new RegExp(`Probe: saved ${token}`), 60000);
    await context.close();  // at once: nothing gets time to finish in the background

    context = await chromium.launchPersistentContext(profile, { executablePath, args: launchArgs });
    page = context.pages()[0] || (await context.newPage());
    waitFor = watchConsole(page, "reopen", log);
    await page.goto(`${baseUrl}/index.html?probe=read:${token}`);
    const read = await waitFor(new RegExp(`Probe: read ${token}|Probe: read .* where`), 60000).catch((e) => e.message);
    check(read === `Probe: read ${token}`, `a value flushed just before the browser closed is read after (${read})`);
    await context.close();
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}
// The result window's Claim, by touch on the phone: back to the menu, where the
// cards won fly into the bonus chest, and the top bar's player panel.
async function claimIntoTheChest() {
  const browser = await chromium.launch({ executablePath, args: launchArgs });
  try {
    const page = await (await browser.newContext(phone)).newPage();
    const waitFor = watchConsole(page, "claim", log);
    await page.goto(`${baseUrl}/index.html?scene=BattleResultPreview`);
    await waitFor(/Stick Crowns: first scene/, 60000);
    await waitFor(/Battle result: victory, 3 rewards saved/, 60000);
    await page.waitForTimeout(1500);  // the tiles count up
    const cdp = await page.context().newCDPSession(page);
    const { width: w, height: h } = phone.viewport;
    // Claim sits 100 units above the bottom of the 1000 x 800 board in the middle.
    await touchTap(cdp, ...Object.values(menuPoint(w, h, 0.5, 0.5, 0, -300)));
    const flown = await waitFor(/Bonus chest: \d+ cards flew in/, 30000).catch(() => null);
    check(flown !== null && !/: 0 cards/.test(flown),
          `Claim goes to the menu and the cards won fly into the chest (${flown ?? "no flight logged"})`);
    const shot = path.join(outDir, "claimed-menu.png");
    await page.screenshot({ path: shot });
    const png = decodePng(fs.readFileSync(shot));
    check(pixel(png, { x: 1, y: 1 }).join(",") === "26,31,46", "the menu's top bar is shown after the claim");
  } finally {
    await browser.close();
  }
}

const arena = () => battleOn("Arena", "battle", 5);  // the armies meet in the middle after a few seconds
const map = () => battleOn("Battle Map 1", "battle-map", 9);  // the opening glide, then the bot's first units
for (const step of [arena, map, dragFollowsTheFinger, dragSummon, mineByTouchDrag, escapeKeyInBattle,
                    heroByKeys, titleScreen, menuToBattle,
                    placeUnitAndPlay, resultWindow, claimIntoTheChest, reloadKeepsPreferences, closeKeepsPreferences]) {
  try {
    await step();
  } catch (e) {
    check(false, `${step.name}: ${e.message}`);
  }
}
fs.writeFileSync(path.join(outDir, "console.log"), log.map((l) => `[${l.label}] ${l.type}: ${l.text}`).join("\n") + "\n");
const errors = log.filter(isError);
for (const e of errors.slice(0, 20)) console.log(`  console ${e.label}: ${e.text}`);
check(errors.length === 0, `no error in the console (${errors.length} found; all lines in ${outDir}/console.log)`);
process.exit(failures.length ? 1 : 0);
