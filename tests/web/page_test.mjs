// Plays the browser build in Chromium, as a player on a phone would: scripts/test --web runs it
// after building the page into build-web/site/.
//
//   node page_test.mjs SITE_FOLDER SCREENSHOT_FOLDER
//
// from the top of the source tree (it serves the page with web/serve.mjs). scripts/test --web
// runs a copy of it next to its installed playwright-core, in build-web/test/.
// It serves the folder on 127.0.0.1, opens the page in a phone-sized touch screen, and checks
// in turn that the game draws frames, that its sound waits for the first tap and then plays,
// that the language setting turns the texts into Portuguese, that a tap on Play starts the
// match and a swipe kicks the ball, that a match won by the scripted player ("?autoplay") stores
// its prize and the next place on the ladder, and that both and the language are there again
// after a reload; last, that a browser that keeps nothing for the page still plays it, with a
// notice, in the browser's own language (Spanish there). A page error, a WebGL error, an error
// of the game's log or a failed step fails the run. The screenshots show each stage, and
// console.txt holds what the page wrote.
import {spawn, execFileSync} from 'node:child_process';
import {appendFileSync, mkdirSync, readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {chromium} from 'playwright-core';

const [site, shots] = process.argv.slice(2);
if (!site || !shots) {
  console.error('usage: node page_test.mjs SITE_FOLDER SCREENSHOT_FOLDER');
  process.exit(2);
}
mkdirSync(shots, {recursive: true});
const root = process.cwd();

// A phone in portrait.
const phone = {viewport: {width: 390, height: 844}, deviceScaleFactor: 1, isMobile: true,
               hasTouch: true, locale: 'en-US'};
const FRAMES_FIRST = 120;
// A match of the scripted player takes about a minute and a half of real time; a lost one is
// played again.
const MATCH_TIME = 420_000;

let passed = 0;
let failed = 0;
const problems = [];

async function step(name, run) {
  const started = Date.now();
  try {
    await run();
    if (problems.length) throw new Error(problems.join('; '));
    passed++;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
    return true;
  } catch (error) {
    failed++;
    console.log(`FAIL ${name}: ${error.message.split('\n')[0]}`);
    return false;
  }
}

// The server of scripts/web, on a free port.
function serve() {
  const server = spawn(process.execPath, [join(root, 'web', 'serve.mjs'), site, '127.0.0.1', '0'],
                       {stdio: ['ignore', 'pipe', 'inherit']});
  return new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const found = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (found) resolve({server, url: found[0]});
    });
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
  });
}

function chromiumOnPath() {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  } catch {
    throw new Error('chromium is not on PATH (scripts/test --web installs Debian\'s)');
  }
}

// Watches the page for what fails a run whatever the step: errors of the page's scripts and
// of WebGL.
// of WebGL, and the game's own errors (a font or a catalog it could not read among them).
const consoleFile = join(shots, 'console.txt');
writeFileSync(consoleFile, '');
function watch(page, name) {
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('console', (message) => {
    const text = message.text();
    appendFileSync(consoleFile, `${name}: ${text}\n`);
    if (/WebGL: |GL_INVALID|GL ERROR/i.test(text)) problems.push(`WebGL: ${text}`);
    if (/^\[(error|assert)\]|No readable message catalog/.test(text)) {
      problems.push(`the game's log: ${text}`);
    }
  });
}

const game = (page, what, ...args) =>
  page.evaluate(([name, values]) => window.kickrally[name](...values), [what, args]);

async function framesAtLeast(page, count, timeout = 120_000) {
  try {
    await page.waitForFunction((n) => window.kickrally.frames() >= n, count, {timeout});
  } catch (error) {
    // What the page shows instead: its loading line, or what stopped the game.
    const shown = await page.evaluate(() => [window.kickrally?.frames(), window.kickrally?.problem(),
                                             document.getElementById('status')?.textContent])
      .catch(() => []);
    throw new Error(`${shown[0] ?? 0} frames drawn (the page says "${shown[1] || shown[2] || ''}"): ` +
                    error.message.split('\n')[0]);
  }
}

// A finger drawn across the screen, as the game's swipe.
async function swipe(page, from, to, milliseconds = 200) {
  const session = await page.context().newCDPSession(page);
  const point = (t) => [{x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t}];
  await session.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: point(0)});
  const moves = 8;
  for (let i = 1; i <= moves; i++) {
    await page.waitForTimeout(milliseconds / moves);
    await session.send('Input.dispatchTouchEvent', {type: 'touchMove', touchPoints: point(i / moves)});
  }
  await session.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
  await session.detach();
}

// Where on the page a point of the canvas is, given as fractions of its width and height.
async function onCanvas(page, fx, fy) {
  const box = await page.locator('#canvas').boundingBox();
  return {x: box.x + box.width * fx, y: box.y + box.height * fy};
}

// Taps the shown button with this label (the text's key, in any language) until `done` holds.
async function tapUntil(page, label, done, what) {
  for (let tries = 0; tries < 20; tries++) {
    if (await done()) return;
    const at = await game(page, 'button', label);
    if (at) {
      const point = await onCanvas(page, at.x, at.y);
      await page.touchscreen.tap(point.x, point.y);
    }
    await page.waitForTimeout(700);
  }
  if (!(await done())) throw new Error(what);
}

// The stored progress, once the saves to the browser's storage have settled.
async function settledProgress(page) {
  const read = () => page.evaluate(() => ({
    coins: kickrally.stored('coins'), tournamentId: kickrally.stored('tournamentId'),
    matchId: kickrally.stored('matchId'), saves: kickrally.saves(),
  }));
  let last = await read();
  for (let tries = 0; tries < 30; tries++) {
    await page.waitForTimeout(1000);
    const now = await read();
    if (JSON.stringify(now) === JSON.stringify(last)) return now;
    last = now;
  }
  throw new Error('the stored progress kept changing');
}

const {server, url} = await serve();
const isRoot = process.getuid?.() === 0;
const browser = await chromium.launch({
  executablePath: chromiumOnPath(),
  headless: true,
  // Chromium's own sandbox, except as root, where it cannot start with it.
  chromiumSandbox: !isRoot,
  args: ['--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--ignore-gpu-blocklist',
         '--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--no-first-run', '--disable-quic'],
});
const context = await browser.newContext(phone);
// A phone's browser lets a page's sound play only after a tap or a key, which headless Chromium
// does not: here every sound context the page makes begins suspended, and only a resume()
// after the player's first tap lets it run.
await context.addInitScript(() => {
  const Browsers = window.AudioContext;
  window.AudioContext = window.webkitAudioContext = class extends Browsers {
    constructor(...options) {
      super(...options);
      this.suspend();
    }
  };
});
const page = await context.newPage();
watch(page, 'phone');
let progress;
try {
  const loaded = await step('the page loads and draws 120 frames', async () => {
    await page.goto(url);
    await framesAtLeast(page, FRAMES_FIRST);
    await page.screenshot({path: join(shots, 'web-start.png')});
  });

  const spoken = loaded && await step('sound starts on the first tap, and the language setting turns the texts into Portuguese', async () => {
    await page.waitForFunction(() => kickrally.button('Settings') !== null, null, {timeout: 60_000});
    const language = await game(page, 'language');
    if (language !== 'en') throw new Error(`the texts are in "${language}" in an English browser`);
    const sound = await game(page, 'sound');
    if (sound !== 'suspended') throw new Error(`the sound is "${sound}" before any tap`);
    // The first tap opens the settings, and lets the sound play.
    await tapUntil(page, 'Settings', () => game(page, 'button', 'Automatic').then((at) => at !== null),
                   'the settings did not open');
    await page.waitForFunction(() => kickrally.sound() === 'running', null, {timeout: 10_000})
      .catch(() => { throw new Error('the sound did not start with the first tap'); });
    // The language goes from the browser's through English to Portuguese.
    await tapUntil(page, 'Automatic', () => game(page, 'button', 'English').then((at) => at !== null),
                   'the language did not move on to English');
    await tapUntil(page, 'English', () => game(page, 'language').then((now) => now === 'pt_BR'),
                   'the language did not move on to Portuguese');
    for (const [text, shown] of [['Play', 'Jogar'], ['Settings', 'Configurações']]) {
      const now = await game(page, 'translate', text);
      if (now !== shown) throw new Error(`"${text}" reads "${now}" in Portuguese`);
    }
    await page.waitForTimeout(500);
    await page.screenshot({path: join(shots, 'web-portuguese.png')});
    await tapUntil(page, 'Back', () => game(page, 'button', 'Back').then((at) => at === null),
                   'the settings did not close');
  });

  const kicked = spoken && await step('a tap on Play starts the match and a swipe kicks the ball', async () => {
    // The start screen follows the splash, and the upgrade screen comes before the match: the
    // page says where a Play button is while one shows, which is tapped (again while a screen
    // still slides in), and then a swipe from the character's feet to the far half serves.
    await page.waitForFunction(() => kickrally.button('Play') !== null, null, {timeout: 60_000});
    const feet = await onCanvas(page, 0.54, 0.77);
    const over = await onCanvas(page, 0.51, 0.5);
    let taps = 0;
    for (let tries = 0; tries < 30 && (await game(page, 'kicks')) === 0; tries++) {
      const at = await game(page, 'button', 'Play');
      if (at) {
        const play = await onCanvas(page, at.x, at.y);
        await page.touchscreen.tap(play.x, play.y);
        taps++;
        await page.waitForTimeout(1000);
      } else {
        await page.waitForTimeout(1500);
        await swipe(page, feet, over);
        await page.waitForTimeout(1500);
      }
    }
    if (taps === 0) throw new Error('no Play button to tap');
    if ((await game(page, 'kicks')) === 0) throw new Error('no kick of the player registered');
    await page.screenshot({path: join(shots, 'web-kick.png')});
  });

  const won = kicked && await step('a match won stores its prize and the next place on the ladder', async () => {
    const before = await settledProgress(page);
    await page.goto(url + '?autoplay');
    await page.waitForFunction((start) => kickrally.stored('coins') > start.coins &&
                                   kickrally.stored('matchId') !== start.matchId,
                               before, {timeout: MATCH_TIME, polling: 1000});
    progress = await settledProgress(page);
    await page.screenshot({path: join(shots, 'web-won.png')});
  });

  won && await step('the coins and the place on the ladder are there after a reload', async () => {
    await page.goto(url);
    await framesAtLeast(page, FRAMES_FIRST);
    const after = await settledProgress(page);
    for (const key of ['coins', 'tournamentId', 'matchId']) {
      if (after[key] !== progress[key]) {
        throw new Error(`${key} is ${after[key]} after the reload, ${progress[key]} before`);
      }
    }
    const notice = await game(page, 'notice');
    if (notice) throw new Error(`the page says: ${notice}`);
    const language = await game(page, 'language');
    if (language !== 'pt_BR') throw new Error(`the texts are in "${language}" after the reload`);
    // The start screen, with the coins, once the splash is over.
    await page.waitForTimeout(5000);
    await page.screenshot({path: join(shots, 'web-reloaded.png')});
  });

  await step('a browser that keeps nothing for the page plays on, says so, and speaks its language', async () => {
    const closed = await browser.newContext({...phone, locale: 'es-ES'});
    try {
      // As in a browser whose storage is turned off for the page.
      await closed.addInitScript(() => {
        Object.defineProperty(window, 'indexedDB', {get: () => undefined});
      });
      const other = await closed.newPage();
      watch(other, 'no storage');
      await other.goto(url);
      await framesAtLeast(other, FRAMES_FIRST);
      const notice = await game(other, 'notice');
      if (!/does not keep your progress/.test(notice)) {
        throw new Error(`the page's notice is "${notice}"`);
      }
      const play = await game(other, 'translate', 'Play');
      if (play !== 'Jugar') throw new Error(`"Play" reads "${play}" in a Spanish browser`);
      await other.waitForTimeout(5000);
      await other.screenshot({path: join(shots, 'web-no-storage.png')});
    } finally {
      await closed.close();
    }
  });
} finally {
  await browser.close();
  server.kill();
}
if (failed) {
  // What the page wrote last, for a run whose screenshots nobody can open (CI's).
  const lines = readFileSync(consoleFile, 'utf8').trimEnd().split('\n').slice(-25);
  console.log(`The page's last lines (all in ${consoleFile}):\n  ${lines.join('\n  ')}`);
}
console.log(`web: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
