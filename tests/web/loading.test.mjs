// The page while it loads, in Chromium: keys typed before its script or its program has come,
// what it says where its scripts or its program cannot be had, the folder's address without its
// slash, a browser without JavaScript, and the site's size and cold load.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { test } from 'node:test';
import { gzipSync } from 'node:zlib';
import { start_server } from '../../tools/server_and_chromium.mjs';
import {
    SITE,
    ask,
    checked,
    chromium,
    key,
    lines,
    menu,
    open_page,
    quotient,
    read_log,
    read_screen,
    run_again,
    server,
    status,
    texts,
    type,
    use_browsers,
    wait_for_line,
    wait_until,
} from './fixture.mjs';

use_browsers([chromium]);

// What the line below the console says of the lines that wait, or '' where it is hidden.
const waiting = (page) => page.evaluate(checked.waiting);

// From the moment the field shows, what is typed reaches the program, Enter included, in order,
// as a terminal keeps typed-ahead input for its reader: here the page's script comes a second
// and a half late, as on a slow phone or network.
test('keys typed before the page is ready reach the program', async () => {
    const page = await open_page({ held_back: '**/main.*.js', commit: true, wait: false });
    await page.playwright.waitForFunction(() => document.activeElement?.id === 'line');
    assert.equal(await page.evaluate(() => typeof window.intcalc_typed_ahead), 'object');
    // Each line taken is counted below the line, so that nobody types it again.
    await page.act(type('12 5'));
    await page.act(key('Enter'));
    assert.equal(await waiting(page), '1줄 대기 중 (1 line waiting)');
    await page.act(type('4'));
    await page.act(key('Enter'));
    assert.equal(await waiting(page), '2줄 대기 중 (2 lines waiting)');
    assert.equal(await page.evaluate(() => document.getElementById('stop').hidden), true);
    await wait_for_line(page, run_again);
    assert.equal(await waiting(page), '');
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

// Where the page's scripts cannot be had, the console says why, and not that the person opened
// it wrongly: a script missing on the host (as while a release is being published: its new page
// comes before its scripts, or the old scripts are deleted first) or no network before the page
// was ever kept. Its line then takes nothing.
for (const [why, options, said] of [
    ['a script missing on the host', { missing: '**/keyboard.*.js' }, 'reload in a moment'],
    ['no network for its scripts', { unreachable: '**/*.js' }, 'connect, then reload'],
]) {
    test(`the page cannot start, and says why: ${why}`, async () => {
        const page = await open_page({ ...options, wait: false });
        await wait_until(
            page,
            () =>
                !document.getElementById('publishing').hidden ||
                !document.getElementById('offline').hidden,
        );
        const shown = await page.evaluate(() =>
            ['publishing', 'offline', 'no-server', 'status']
                .map((id) => document.getElementById(id))
                .filter((element) => !element.hidden)
                .map((element) => element.innerText),
        );
        assert.equal(shown.length, 1, shown.join(' | '));
        assert.ok(shown[0].includes(said), shown[0]);
        assert.equal(await page.evaluate(() => document.getElementById('line').readOnly), true);
        await page.close();
    });
}

// The program itself not found: the reason stands in the console's log, which a screen reader
// says, not only in the paragraph below it.
test('the program not found: the reason is in the log', async () => {
    const page = await open_page({ missing: '**/intcalc.*.wasm', wait: false });
    const entry = 'intcalc을 실행할 수 없습니다 (cannot run intcalc)';
    await wait_until(
        page,
        (text) => document.getElementById('output').textContent.includes(text),
        entry,
    );
    const log = await read_log(page);
    assert.equal(log.length, 1, log.join(' | '));
    assert.ok(log[0].startsWith(entry), log[0]);
    await page.close();
});
