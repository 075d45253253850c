// Frame cost of the browser build, driven by scripts/bench web:
//   node web-bench.mjs PLAYWRIGHT_CORE_DIR BASE_URL
// For each scene and CPU throttle (Chromium's emulation of a slower phone),
// 15 s of the game's own work per frame (input, step and drawing, as the page
// notes it) on a 1280 x 720 page; one line each:
//   web frame scene=NAME units=N cpu_throttle=T ms_median=X ms_p95=Y missed=M
// M counts frames whose work alone overran a 60 Hz frame (16.7 ms): those
// cannot be shown on time whatever the browser does. The first 2 s after the
// page starts its scene (and after the throttle is set) are not counted; each
// run gets a fresh browser. The machine's load is printed first (stderr): on a
// busy machine the figures are worse than the page's own cost.
import os from "node:os";
import path from "node:path";

const [playwrightDir, baseUrl] = process.argv.slice(2);
const { chromium } = await import(path.join(playwrightDir, "index.mjs"));
const executablePath = process.env.STICKCROWNS_CHROMIUM || "/usr/bin/chromium";
const launchArgs = ["--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--disable-background-networking",
                    "--disable-component-update", "--disable-sync", "--no-first-run"];
if (process.getuid && process.getuid() === 0) launchArgs.push("--no-sandbox");

const kSeconds = 15;
const kWarmUpMs = 2000;
const kMinFrames = 300;  // fewer and the p95 says little: the run is reported as failed
const kBudgetMs = 1000 / 60;
// The arena staged with 100 a side is the battle of 200 units; with 16 a side, the everyday arena.
const scenes = [
  { name: "Arena", units: 200, query: "scene=Arena&per-side=100" },
  { name: "Arena", units: 32, query: "scene=Arena&per-side=16" },
];

function percentile(sorted, p) {
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];
}

console.error(`web-bench: load average ${os.loadavg().map((l) => l.toFixed(1)).join(" ")} on ${os.cpus().length} cores`);
let failed = false;
for (const scene of scenes) {
  for (const throttle of [1, 4]) {
    const browser = await chromium.launch({ executablePath, args: launchArgs });
    try {
      const page = await (await browser.newContext({ viewport: { width: 1280, height: 720 } })).newPage();
      const started = new Promise((resolve) => page.on("console", (m) => {
        if (/Stick Crowns: first scene/.test(m.text())) resolve();
      }));
      await page.goto(`${baseUrl}/index.html?${scene.query}`);
      await Promise.race([started, new Promise((_, reject) => setTimeout(() => reject(new Error("no start")), 60000))]);
      const cdp = await page.context().newCDPSession(page);
      await cdp.send("Emulation.setCPUThrottlingRate", { rate: throttle });
      await page.waitForTimeout(kWarmUpMs);
      await page.evaluate(() => { window.stickcrowns_frames = []; });
      await page.waitForTimeout(kSeconds * 1000);
      const frames = await page.evaluate(() => window.stickcrowns_frames.slice());
      if (frames.length < kMinFrames) throw new Error(`only ${frames.length} frames in ${kSeconds} s`);
      const sorted = frames.slice().sort((a, b) => a - b);
      const missed = frames.filter((ms) => ms > kBudgetMs).length;
      console.log(`web frame scene=${scene.name} units=${scene.units} cpu_throttle=${throttle} ` +
                  `ms_median=${percentile(sorted, 0.5).toFixed(2)} ms_p95=${percentile(sorted, 0.95).toFixed(2)} ` +
                  `missed=${missed}`);
    } catch (e) {
      console.error(`web-bench: ${scene.name} at ${throttle}x: ${e.message}`);
      failed = true;
    } finally {
      await browser.close();
    }
  }
}
process.exit(failed ? 1 : 0);
