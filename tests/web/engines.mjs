// The browser test's three engines, each behind one small interface, so that its table runs in
// all of them: Chromium (Debian's, by playwright-core), Firefox ESR (Debian's, by puppeteer-core
// over WebDriver BiDi) and WebKitGTK (Debian's WebKitWebDriver and MiniBrowser, the engine of
// Safari, by selenium-webdriver; it needs a display, which Xvfb gives). Each says which of the
// test's actions its driver cannot express, and why.
//
// An engine: { name, start(), stop(), cannot(action, profile), open({ address, profile, options }),
// visit(address) } where open() resolves to a page: { evaluate(fn, arg), act(action), heard(),
// problems, close() }, and visit() to a first visit of a person's browser: { close() }. heard()
// resolves to the log's entries as a screen reader gets them: from Chromium's accessibility tree;
// from the page's markup in the others, whose drivers give no tree (null then).
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { chromium_flags } from '../../tools/server_and_chromium.mjs';

// The test's devices: a desktop, and phones at 390 and 320 pixels with touch.
export const profiles = {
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

export function chromium_engine(node_modules, executable) {
    const { chromium } = node_modules('playwright-core');
    let browser;
    return {
        name: 'Chromium',
        get browser() {
            return browser;
        },
        act_on: act_in_chromium,
        async start() {
            browser = await chromium.launch({ executablePath: executable, args: chromium_flags });
        },
        stop: () => browser?.close(),
        cannot: () => '',
        visit(address) {
            return this.open({ address });
        },
        // options: a context's, and held_back (the files whose address matches it come a second
        // and a half late, as on a slow phone or network) and commit (goto() waits only for the
        // page's answer, not for it to load).
        async open({ address, profile = 'desktop', options = {} }) {
            const { held_back, commit, ...context_options } = options;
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
            await page.goto(address, commit ? { waitUntil: 'commit' } : {});
            return {
                problems,
                playwright: page,
                evaluate: (fn, arg) => page.evaluate(fn, arg),
                heard: () => heard_in_chromium(page),
                act: (action) => act_in_chromium(page, action),
                close: () => context.close(),
            };
        },
    };
}

// The log's entries in Chromium's accessibility tree, as a screen reader gets them: each child of
// the log's node, a turn (main.js), read as the text it holds that is not hidden from screen
// readers, its lines one after the other.
export async function heard_in_chromium(page) {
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

async function act_in_chromium(page, action) {
    if (action.key) await page.keyboard.press(action.key);
    else if (action.type) await page.keyboard.type(action.type);
    else if (action.insert) await page.keyboard.insertText(action.insert);
    else if (action.click) await page.click(action.click);
    else if (action.pause) await page.waitForTimeout(action.pause);
    else if (action.focus) await page.focus(action.focus);
    else if (action.paragraph) await page.evaluate(insert_paragraph);
    else if (action.back) await page.goBack();
    else if (action.reload) await page.reload();
    else if (action.press_at) {
        const [x, y] = await page.evaluate(console_spot, action.spot);
        if (action.press_at === 'tap') await page.touchscreen.tap(x, y);
        else await page.mouse.click(x, y, { button: action.press_at });
    } else if (action.drag) await drag_mouse(page, action.drag);
    else if (action.compose) {
        // The IME's stages as it shows them, then the text it commits.
        const cdp = await page.context().newCDPSession(page);
        for (const stage of action.compose) {
            await cdp.send('Input.imeSetComposition', {
                text: stage,
                selectionStart: stage.length,
                selectionEnd: stage.length,
            });
        }
        await cdp.send('Input.insertText', { text: action.compose.at(-1) });
        await cdp.detach();
    } else if (action.paste !== undefined) {
        await page.evaluate((text) => navigator.clipboard.writeText(text), action.paste);
        await page.keyboard.press(action.keys);
    } else if (action.press_twice) {
        const { x, y, width, height } = await page.locator(action.press_twice).boundingBox();
        const [at_x, at_y] = [x + width / 2, y + height / 2];
        if (action.by === 'touch') {
            await page.touchscreen.tap(at_x, at_y);
            await page.waitForTimeout(action.gap);
            await page.touchscreen.tap(at_x, at_y);
        } else if (action.gap === 0) await page.mouse.dblclick(at_x, at_y);
        else {
            await page.mouse.click(at_x, at_y);
            await page.waitForTimeout(action.gap);
            await page.mouse.click(at_x, at_y);
        }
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

// cannot(action) for a WebDriver engine: an IME and touch are Chromium's alone here, and a paste
// and inserted text are what its driver says, given as why.
const cannot_by_webdriver = (why) => (action) => {
    if (action.compose) {
        return "an IME's composition is driven only through Chromium's DevTools Protocol";
    }
    if (action.by === 'touch' || action.press_at === 'tap') {
        return 'touch is emulated only in Chromium here';
    }
    if (action.paste !== undefined) return why.paste;
    if (action.insert) return why.insert;
    return '';
};

export function firefox_engine(node_modules, executable) {
    const puppeteer = node_modules('puppeteer-core');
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
        cannot: cannot_by_webdriver({
            paste: 'WebDriver BiDi gives no clipboard to paste from',
            insert: 'WebDriver BiDi inserts text only as key presses',
        }),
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
                act: (action) => act_in_firefox(page, action),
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

async function act_in_firefox(page, action) {
    if (action.key) await press_in_puppeteer(page.keyboard, action.key);
    else if (action.type) await page.keyboard.type(action.type);
    else if (action.click) await page.click(action.click);
    else if (action.pause) await sleep(action.pause);
    else if (action.focus) await page.focus(action.focus);
    else if (action.paragraph) await page.evaluate(insert_paragraph);
    // A page shown again from the back/forward cache fires no load, which goBack() waits for.
    else if (action.back) await page.goBack({ timeout: 3000 }).catch(() => {});
    else if (action.reload) await page.reload();
    else if (action.press_at) {
        const [x, y] = await page.evaluate(console_spot, action.spot);
        await page.mouse.click(x, y, { button: action.press_at });
    } else if (action.drag) await drag_mouse(page, action.drag);
    else if (action.press_twice) {
        const box = await (await page.$(action.press_twice)).boundingBox();
        const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
        if (action.gap === 0) await page.mouse.click(x, y, { count: 2 });
        else {
            await page.mouse.click(x, y);
            await sleep(action.gap);
            await page.mouse.click(x, y);
        }
    }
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

export function webkit_engine(node_modules, { driver, browser_binary }) {
    const { Builder, Key, By, Button } = node_modules('selenium-webdriver');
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
        cannot: cannot_by_webdriver({
            paste: "WebDriver's Shift+Insert pastes nothing in WebKitGTK, even into a plain textarea",
            insert: 'WebDriver inserts no text without keys',
        }),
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
            return {
                problems: [], // WebDriver classic tells of no page errors or requests
                evaluate: (fn, arg) => session.executeScript(fn, arg),
                heard: () => null,
                async act(action) {
                    if (action.key) await press(action.key);
                    else if (action.type) await session.actions().sendKeys(action.type).perform();
                    else if (action.click) await session.findElement(By.css(action.click)).click();
                    else if (action.pause) await sleep(action.pause);
                    else if (action.focus) {
                        await session.executeScript(
                            (selector) => document.querySelector(selector).focus(),
                            action.focus,
                        );
                    } else if (action.paragraph) await session.executeScript(insert_paragraph);
                    else if (action.back) await session.navigate().back();
                    else if (action.reload) await session.navigate().refresh();
                    else if (action.press_at) {
                        const [x, y] = await session.executeScript(console_spot, action.spot);
                        const button = { left: Button.LEFT, middle: Button.MIDDLE }[
                            action.press_at
                        ];
                        await session
                            .actions()
                            .move({ x, y, origin: 'viewport' })
                            .press(button)
                            .release(button)
                            .perform();
                    } else if (action.drag) {
                        const [from, to] = action.drag;
                        const [x, y] = await session.executeScript(console_spot, from);
                        const [to_x, to_y] = await session.executeScript(console_spot, to);
                        await session
                            .actions()
                            .move({ x, y, origin: 'viewport' })
                            .press()
                            .move({ x: to_x, y: to_y, origin: 'viewport', duration: 100 })
                            .release()
                            .perform();
                    } else if (action.press_twice) {
                        // The spot, in the viewport, where the element is before the first press.
                        const [x, y] = await session.executeScript((selector) => {
                            const box = document.querySelector(selector).getBoundingClientRect();
                            return [
                                Math.round(box.x + box.width / 2),
                                Math.round(box.y + box.height / 2),
                            ];
                        }, action.press_twice);
                        const at = () => session.actions().move({ x, y, origin: 'viewport' });
                        if (action.gap === 0) await at().doubleClick().perform();
                        else {
                            await at().click().perform();
                            await sleep(action.gap);
                            await at().click().perform();
                        }
                    }
                },
                close: () => session.quit(),
            };
        },
    };
}
