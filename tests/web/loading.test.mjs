// The page while it loads, in Chromium: keys typed before its script or its program has come,
// the folder's address without its slash, a browser without JavaScript, and the site's size and
// cold load.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { test } from 'node:test';
import { gzipSync } from 'node:zlib';
import { start_server } from '../../tools/server_and_chromium.mjs';
import {
    SITE,
    ask,
    chromium,
    key,
    lines,
    menu,
    open_page,
    quotient,
    read_screen,
    run_again,
    server,
    status,
    texts,
    type,
    use_browsers,
    wait_for_line,
} from './fixture.mjs';

use_browsers([chromium]);

// From the moment the field shows, what is typed reaches the program, Enter included, in order,
// as a terminal keeps typed-ahead input for its reader: here the page's script comes a second
// and a half late, as on a slow phone or network.
test('keys typed before the page is ready reach the program', async () => {
    const page = await open_page({ held_back: '**/main.*.js', commit: true, wait: false });
    await page.playwright.waitForFunction(() => document.activeElement?.id === 'line');
    assert.equal(await page.evaluate(() => typeof window.intcalc_typed_ahead), 'object');
    await page.act(type('12 5'));
    await page.act(key('Enter'));
    await page.act(type('4'));
    await page.act(key('Enter'));
    assert.equal(await page.evaluate(() => document.getElementById('stop').hidden), true);
    await wait_for_line(page, run_again);
    assert.deepEqual(await read_screen(page), [
        ...ask,
        '12 5',
        ...menu,
        '4',
        ...quotient('2', '2'),
        ...status(0),
    ]);
    await page.close();
});

// While the program itself is on its way (here late), the page's script runs
// and keeps what is typed for it, Ctrl+D included.
test('keys typed while the program is on its way reach it', async () => {
    const page = await open_page({ held_back: '**/intcalc.*.wasm', wait: false });
    await page.playwright.waitForFunction(() => window.intcalc_typed_ahead === null);
    await page.act(type('7 2'));
    await page.act(key('Control+D'));
    await page.act(key('Control+D'));
    assert.equal(await page.evaluate(() => document.getElementById('stop').hidden), true);
    await wait_for_line(page, run_again);
    assert.deepEqual(await read_screen(page), [
        ...ask,
        `7 2${menu[0]}`,
        menu[1],
        ...lines(texts.not_integer),
        ...status(1),
    ]);
    await page.close();
});

// A host that answers the folder's address without its slash with index.html: the page goes to
// the address with it, and runs.
test("the folder's address without its slash", async () => {
    const page = await open_page({ address: server.url.replace(/\/$/, '') });
    await wait_for_line(page, ask[0]);
    assert.equal(new URL(page.playwright.url()).pathname, new URL(server.url).pathname);
    assert.deepEqual(page.problems, []);
    await page.close();
});

test('without JavaScript only the line that says so shows', async () => {
    const page = await open_page({ javaScriptEnabled: false });
    const shown = await page.evaluate(() => document.querySelector('main').innerText);
    assert.match(shown, /intcalc은 JavaScript로 실행됩니다/);
    assert.doesNotMatch(shown, /불러오는 중|Loading/);
    assert.equal(await page.playwright.locator('#console').isVisible(), false);
    assert.equal(await page.playwright.locator('.controls').isVisible(), false);
    await page.close();
});

// The budget: the whole site, gzip'd as a host sends it, within 40 KB. The cold load to the first
// question, served compressed and not, is reported (node --test's diagnostics), not judged.
test('the site transfers within 40 KB, and loads', async (t) => {
    const sizes = readdirSync(SITE).map((name) => {
        const bytes = readFileSync(`${SITE}/${name}`);
        return { name, raw: bytes.length, gzip: gzipSync(bytes, { level: 9 }).length };
    });
    for (const { name, raw, gzip } of sizes) t.diagnostic(`${name}: ${raw} bytes, ${gzip} gzip'd`);
    const total = sizes.reduce((sum, size) => sum + size.gzip, 0);
    t.diagnostic(`the site: ${total} bytes gzip'd`);
    assert.ok(total <= 40 * 1024, `the site is ${total} bytes gzip'd`);

    const compressed = await start_server(SITE, '--gzip');
    try {
        for (const [how, address] of [
            ['uncompressed', server.url],
            ['gzip', compressed.url],
        ]) {
            const start = Date.now();
            // A context of its own: an empty cache, a cold load.
            const page = await chromium.open({ address });
            await wait_for_line(page, ask[0]);
            t.diagnostic(`${how}: the first question after ${Date.now() - start} ms`);
            await page.close();
        }
    } finally {
        await compressed.stop();
    }
});
