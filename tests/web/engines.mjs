// The browser tests' three engines, each behind one small interface, so that a test runs in all
// of them: Chromium (Debian's, by playwright-core), Firefox ESR (Debian's, by puppeteer-core
// over WebDriver BiDi) and WebKitGTK (Debian's WebKitWebDriver and MiniBrowser, the engine of
// Safari, by selenium-webdriver; it needs a display, which Xvfb gives).
//
// An engine: { name, start(), stop(), cannot(action), open({ address, profile, options }),
// visit(address) }. open() resolves to a page: { evaluate(fn, arg), act(action), heard(),
// problems, close() } (Chromium's also { playwright }, its Playwright page), and visit() to a
// first visit of a person's browser: { close() }. heard() resolves to the log's entries as a
// screen reader gets them: from Chromium's accessibility tree; from the page's markup in the
// others, whose drivers give no tree (null then).
//
// An action is an object whose first property names its kind ({ key: 'Enter' }, { paste: text,
// keys }; fixture.mjs makes them). Each engine has one table from a kind to what its driver does
// for it, and one of the kinds its driver cannot do, with the reason: cannot(action) gives that
// reason, or '' for a kind its table has.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { chromium_flags } from '../../tools/server_and_chromium.mjs';

// The test's devices: a desktop, and phones at 390 and 320 pixels with touch.
const profiles = {
    desktop: { viewport: { width: 1280, height: 720 } },
    phone: {
        viewport: { width: 390, height: 844 },
        isMobile: true,
        hasTouch: true,
        deviceScaleFactor: 3,
    },
    narrow: {
        viewport: { width: 320, height: 640 },
        isMobile: true,
        hasTouch: true,
        deviceScaleFactor: 2,
    },
};

// Points of the console where a person clicks or taps, in the viewport, run in the page: on the
// text of its output's line (the first, or the index-th), at that text's two ends (for a drag),
// beside it, and in the console's empty lower part.
export function console_spot([name, index]) {
    const box = document.getElementById('console').getBoundingClientRect();
    const range = document.createRange();
    range.selectNodeContents(document.querySelectorAll('#console .line')[index ?? 0]);
    const text = range.getBoundingClientRect();
    const y = text.top + text.height / 2;
    const spots = {
        text: [text.left + text.width / 2, y],
        start: [text.left + 1, y],
        end: [text.right - 1, y],
        beside: [Math.min(text.right + 40, box.right - 10), y],
        below: [box.left + box.width / 2, box.bottom - 12],
    };
    return spots[name].map(Math.round);
}

// A drag from one spot of the console to another, the way Playwright's and Puppeteer's mice both
// move.
async function drag_mouse(page, [from, to]) {
    await page.mouse.move(...(await page.evaluate(console_spot, from)));
    await page.mouse.down();
    await page.mouse.move(...(await page.evaluate(console_spot, to)), { steps: 5 });
    await page.mouse.up();
}

// Collects errors a page throws and requests to another host than the test's own.
function watch(page, problems) {
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('request', (request) => {
        const url = typeof request.url === 'function' ? request.url() : request.url;
        if (!url.startsWith('http://127.0.0.1:')) problems.push(`request: ${url}`);
    });
}

// The kind of an action: the name of its first property.
const kind_of = (action) => Object.keys(action)[0];

// An engine's cannot(action) and act(page, action) from its two tables.
function by_kind(name, actions, lacks) {
    const cannot = (action) => {
        const kind = kind_of(action);
        if (kind in lacks) return lacks[kind];
        if (kind in actions) return '';
        throw new Error(`${name} knows no action of the kind ${kind}`);
    };
    const act = (page, action) => {
        const why = cannot(action);
        if (why !== '') throw new Error(`${name} cannot ${kind_of(action)}: ${why}`);
        return actions[kind_of(action)](page, action);
    };
    return { cannot, act };
}

// What WebDriver's engines lack beside their clipboard and text insertion, which each says.
const webdriver_lacks = {
    compose: "an IME's composition is driven only through Chromium's DevTools Protocol",
    tap: 'touch is emulated only in Chromium here',
    tap_twice: 'touch is emulated only in Chromium here',
};

// Chromium's actions, on a Playwright page.
const chromium_actions = {
    key: (page, { key }) => page.keyboard.press(key),
    type: (page, { type }) => page.keyboard.type(type),
    insert: (page, { insert }) => page.keyboard.insertText(insert),
    click: (page, { click }) => page.click(click),
    pause: (page, { pause }) => page.waitForTimeout(pause),
    focus: (page, { focus }) => page.focus(focus),
    paragraph: (page) => page.evaluate(insert_paragraph),
    back: (page) => page.goBack(),
    async press_at(page, { press_at, spot }) {
        const [x, y] = await page.evaluate(console_spot, spot);
        await page.mouse.click(x, y, { button: press_at });
    },
    async tap(page, { tap }) {
        const [x, y] = await page.evaluate(console_spot, tap);
        await page.touchscreen.tap(x, y);
    },
    drag: (page, { drag }) => drag_mouse(page, drag),
    // The IME's stages as it shows them, then the text it commits.
    async compose(page, { compose }) {
        const cdp = await page.context().newCDPSession(page);
        for (const stage of compose) {
            await cdp.send('Input.imeSetComposition', {
                text: stage,
                selectionStart: stage.length,
                selectionEnd: stage.length,
            });
        }
        await cdp.send('Input.insertText', { text: compose.at(-1) });
        await cdp.detach();
    },
    async paste(page, { paste, keys }) {
        await page.evaluate((text) => navigator.clipboard.writeText(text), paste);
        await page.keyboard.press(keys);
    },
    async press_twice(page, { press_twice, gap }) {
        const [x, y] = await middle_in_playwright(page, press_twice);
        if (gap === 0) await page.mouse.dblclick(x, y);
        else {
            await page.mouse.click(x, y);
            await page.waitForTimeout(gap);
            await page.mouse.click(x, y);
        }
    },
    async tap_twice(page, { tap_twice, gap }) {
        const [x, y] = await middle_in_playwright(page, tap_twice);
        await page.touchscreen.tap(x, y);
        await page.waitForTimeout(gap);
        await page.touchscreen.tap(x, y);
    },
};

async function middle_in_playwright(page, selector) {
    const { x, y, width, height } = await page.locator(selector).boundingBox();
    return [x + width / 2, y + height / 2];
}

export function chromium_engine(node_modules, executable) {
    const { chromium } = node_modules('playwright-core');
    const { cannot, act } = by_kind('Chromium', chromium_actions, {});
    let browser;
    return {
        name: 'Chromium',
        async start() {
            browser = await chromium.launch({ executablePath: executable, args: chromium_flags });
        },
        stop: () => browser?.close(),
        cannot,
        visit(address) {
            return this.open({ address });
        },
        // options: a context's; held_back, missing and unreachable, each a pattern of addresses
        // whose files come a second and a half late (a slow phone or network), are answered 404,
        // or get no answer (no network); and commit (goto() waits only for the page's answer,
        // not for it to load).
        async open({ address, profile = 'desktop', options = {} }) {
            const { held_back, missing, unreachable, commit, ...context_options } = options;
            const context = await browser.newContext({ ...profiles[profile], ...context_options });
            const page = await context.newPage();
            const problems = [];
            watch(page, problems);
            if (held_back) {
                await page.route(held_back, async (route) => {
                    await sleep(1500);
                    await route.continue();
                });
            }
            if (missing) await page.route(missing, (route) => route.fulfill({ status: 404 }));
            if (unreachable) {
                await page.route(unreachable, (route) => route.abort('internetdisconnected'));
            }
            await page.goto(address, commit ? { waitUntil: 'commit' } : {});
            return {
                problems,
                playwright: page,
                evaluate: (fn, arg) => page.evaluate(fn, arg),
                heard: () => heard_in_chromium(page),
                act: (action) => act(page, action),
                close: () => context.close(),
            };
        },
    };
}

// The log's entries in Chromium's accessibility tree, as a screen reader gets them: each child of
// the log's node, a turn (main.js), read as the text it holds that is not hidden from screen
// readers, its lines one after the other.
async function heard_in_chromium(page) {
    const cdp = await page.context().newCDPSession(page);
    try {
        const { nodes } = await cdp.send('Accessibility.getFullAXTree');
        const by_id = new Map(nodes.map((node) => [node.nodeId, node]));
        const children = (node) => (node.childIds ?? []).map((id) => by_id.get(id)).filter(Boolean);
        // A line break reads as a blank, as a screen reader pauses there.
        const text = (node) => {
            if (node.role?.value === 'StaticText') return node.ignored ? '' : node.name.value;
            if (node.role?.value === 'LineBreak') return node.ignored ? '' : ' ';
            return children(node).map(text).join('');
        };
        return children(nodes.find((node) => node.role?.value === 'log')).map((turn) =>
            text(turn).trim(),
        );
    } finally {
        await cdp.detach();
    }
}

// A phone keyboard's Enter as some send it: a paragraph inserted into the field, with no key.
function insert_paragraph() {
    const event = new InputEvent('beforeinput', {
        inputType: 'insertParagraph',
        bubbles: true,
        cancelable: true,
    });
    document.activeElement.dispatchEvent(event);
}

// Firefox's actions, on a Puppeteer page.
const firefox_actions = {
    key: (page, { key }) => press_in_puppeteer(page.keyboard, key),
    type: (page, { type }) => page.keyboard.type(type),
    click: (page, { click }) => page.click(click),
    pause: (page, { pause }) => sleep(pause),
    focus: (page, { focus }) => page.focus(focus),
    paragraph: (page) => page.evaluate(insert_paragraph),
    // A page shown again from the back/forward cache fires no load, which goBack() waits for.
    back: (page) => page.goBack({ timeout: 3000 }).catch(() => {}),
    async press_at(page, { press_at, spot }) {
        const [x, y] = await page.evaluate(console_spot, spot);
        await page.mouse.click(x, y, { button: press_at });
    },
    drag: (page, { drag }) => drag_mouse(page, drag),
    async press_twice(page, { press_twice, gap }) {
        const box = await (await page.$(press_twice)).boundingBox();
        const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
        if (gap === 0) await page.mouse.click(x, y, { count: 2 });
        else {
            await page.mouse.click(x, y);
            await sleep(gap);
            await page.mouse.click(x, y);
        }
    },
};
const firefox_lacks = {
    ...webdriver_lacks,
    paste: 'WebDriver BiDi gives no clipboard to paste from',
    insert: 'WebDriver BiDi inserts text only as key presses',
};

export function firefox_engine(node_modules, executable) {
    const puppeteer = node_modules('puppeteer-core');
    const { cannot, act } = by_kind('Firefox', firefox_actions, firefox_lacks);
    let browser;
    return {
        name: 'Firefox',
        async start() {
            browser = await puppeteer.launch({
                browser: 'firefox',
                executablePath: executable,
                protocol: 'webDriverBiDi',
                headless: true,
            });
        },
        stop: () => browser?.close(),
        cannot,
        visit(address) {
            return this.open({ address });
        },
        async open({ address, profile = 'desktop' }) {
            const context = await browser.createBrowserContext();
            const page = await context.newPage();
            const { width, height } = profiles[profile].viewport;
            await page.setViewport({ width, height });
            const problems = [];
            watch(page, problems);
            await page.goto(address);
            return {
                problems,
                evaluate: (fn, arg) => page.evaluate(fn, arg),
                heard: () => null,
                act: (action) => act(page, action),
                close: () => context.close(),
            };
        },
    };
}

// "Control+D" as puppeteer presses it: the modifiers held around the key.
async function press_in_puppeteer(keyboard, combination) {
    const keys = combination.split('+');
    const key = keys.pop();
    for (const modifier of keys) await keyboard.down(modifier);
    await keyboard.press(key.length === 1 ? `Key${key.toUpperCase()}` : key);
    for (const modifier of keys.reverse()) await keyboard.up(modifier);
}

// A free port on 127.0.0.1, for WebKitWebDriver.
function free_port() {
    return new Promise((resolve, reject) => {
        const server = createServer();
        server.once('error', reject);
        server.listen(0, '127.0.0.1', () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
    });
}

// WebKitGTK's actions, on a { session, press } of selenium-webdriver's, whose Button it is given.
function webkit_actions(Button) {
    const at_spot = async ({ session }, spot) => session.executeScript(console_spot, spot);
    const moved_to = (session, x, y) => session.actions().move({ x, y, origin: 'viewport' });
    return {
        key: ({ press }, { key }) => press(key),
        type: ({ session }, { type }) => session.actions().sendKeys(type).perform(),
        click: ({ session, By }, { click }) => session.findElement(By.css(click)).click(),
        pause: (page, { pause }) => sleep(pause),
        focus: ({ session }, { focus }) =>
            session.executeScript((selector) => document.querySelector(selector).focus(), focus),
        paragraph: ({ session }) => session.executeScript(insert_paragraph),
        back: ({ session }) => session.navigate().back(),
        async press_at(page, { press_at, spot }) {
            const [x, y] = await at_spot(page, spot);
            const button = { left: Button.LEFT, middle: Button.MIDDLE, right: Button.RIGHT }[
                press_at
            ];
            await moved_to(page.session, x, y).press(button).release(button).perform();
        },
        async drag(page, { drag: [from, to] }) {
            const [x, y] = await at_spot(page, from);
            const [to_x, to_y] = await at_spot(page, to);
            await moved_to(page.session, x, y)
                .press()
                .move({ x: to_x, y: to_y, origin: 'viewport', duration: 100 })
                .release()
                .perform();
        },
        async press_twice({ session }, { press_twice, gap }) {
            // The spot, in the viewport, where the element is before the first press.
            const [x, y] = await session.executeScript((selector) => {
                const box = document.querySelector(selector).getBoundingClientRect();
                return [Math.round(box.x + box.width / 2), Math.round(box.y + box.height / 2)];
            }, press_twice);
            if (gap === 0) await moved_to(session, x, y).doubleClick().perform();
            else {
                await moved_to(session, x, y).click().perform();
                await sleep(gap);
                await moved_to(session, x, y).click().perform();
            }
        },
    };
}
const webkit_lacks = {
    ...webdriver_lacks,
    paste: "WebDriver's Shift+Insert pastes nothing in WebKitGTK, even into a plain textarea",
    insert: 'WebDriver inserts no text without keys',
};

export function webkit_engine(node_modules, { driver, browser_binary }) {
    const { Builder, Key, By, Button } = node_modules('selenium-webdriver');
    const { cannot, act } = by_kind('WebKitGTK', webkit_actions(Button), webkit_lacks);
    let service;
    let url;
    const keys = {
        Enter: Key.ENTER,
        Backspace: Key.BACK_SPACE,
        Tab: Key.TAB,
        ArrowLeft: Key.ARROW_LEFT,
        ArrowUp: Key.ARROW_UP,
        ArrowDown: Key.ARROW_DOWN,
        End: Key.END,
        F1: Key.F1,
        Control: Key.CONTROL,
        Shift: Key.SHIFT,
    };
    return {
        name: 'WebKitGTK',
        async start() {
            const port = await free_port();
            service = spawn(driver, [`--port=${port}`], { stdio: 'ignore' });
            url = `http://127.0.0.1:${port}`;
            await sleep(300);
        },
        stop: () => service?.kill(),
        cannot,
        // WebDriver's session keeps no HTTP cache: a person's visit is MiniBrowser's own, with a
        // profile of its own.
        visit(address) {
            const home = mkdtempSync(join(tmpdir(), 'intcalc-minibrowser-'));
            const env = { ...process.env, HOME: home };
            for (const name of ['XDG_DATA_HOME', 'XDG_CACHE_HOME', 'XDG_CONFIG_HOME']) {
                delete env[name];
            }
            const minibrowser = spawn(browser_binary, [address], { stdio: 'ignore', env });
            const close = async () => {
                if (minibrowser.exitCode === null) {
                    await new Promise((resolve) => {
                        minibrowser.once('exit', resolve);
                        minibrowser.kill();
                    });
                }
                rmSync(home, { recursive: true, force: true });
            };
            return Promise.resolve({ close });
        },
        async open({ address, profile = 'desktop' }) {
            const session = await new Builder()
                .usingServer(url)
                .withCapabilities({
                    browserName: 'MiniBrowser',
                    'webkitgtk:browserOptions': { binary: browser_binary, args: ['--automation'] },
                })
                .build();
            const { width, height } = profiles[profile].viewport;
            await session.manage().window().setRect({ width, height });
            await session.get(address);
            const press = async (combination) => {
                const parts = combination.split('+');
                const key = parts.pop();
                let actions = session.actions();
                for (const modifier of parts) actions = actions.keyDown(keys[modifier]);
                actions = actions.sendKeys(keys[key] ?? key.toLowerCase());
                for (const modifier of parts.reverse()) actions = actions.keyUp(keys[modifier]);
                await actions.perform();
            };
            const driven = { session, press, By };
            return {
                problems: [], // WebDriver classic tells of no page errors or requests
                evaluate: (fn, arg) => session.executeScript(fn, arg),
                heard: () => null,
                act: (action) => act(driven, action),
                close: () => session.quit(),
            };
        },
    };
}
