// Offline use and releases: what a first visit asks of the host (in every engine), the service
// worker's cache, a reload after a release published in place, a host's other pages, and the
// release's web zip opened as a file (in every engine). The rest in Chromium.
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { start_server } from '../../tools/server_and_chromium.mjs';
import {
    SITE,
    ask,
    copy_site,
    engines,
    key,
    menu,
    named,
    open_page,
    page_lines,
    publish_release,
    quotient,
    read_log,
    status,
    turn,
    type,
    use_browsers,
    version_of,
    wait_for_line,
    wait_for_log,
    wait_for_run,
    wait_until,
} from './fixture.mjs';

use_browsers(engines);

// A first visit asks the host for each file of the site once: the page for what it shows and runs,
// the service worker's first install for the others (what the page loaded it takes from the
// browser's cache). The folder's address stands for index.html.
for (const engine of engines) {
    test(`${engine.name}: a first visit asks the host for each file once`, async () => {
        const folder = mkdtempSync(join(tmpdir(), 'intcalc-requests-'));
        const log = join(folder, 'requests');
        writeFileSync(log, '');
        const site = await start_server(SITE, '--log', log);
        const path = new URL(site.url).pathname;
        const wanted = readdirSync(SITE)
            .map((name) => `${path}${name === 'index.html' ? '' : name} 200`)
            .sort();
        const asked = () => readFileSync(log, 'utf8').split('\n').filter(Boolean).sort();
        const visit = await engine.visit(site.url);
        try {
            const deadline = Date.now() + 20000;
            while (asked().length < wanted.length && Date.now() < deadline) await sleep(100);
            await sleep(1000); // for a file asked for again
            assert.deepEqual(asked(), wanted);
        } finally {
            await visit.close();
            await site.stop();
            rmSync(folder, { recursive: true });
        }
    });
}

// Reload, after a new release is published in place, from a host that sends Last-Modified alone:
// the page and its scripts come from one release, never the new page with the old scripts that
// the browser's cache still takes for fresh. Here without the service worker, as before it has
// installed (a first visit) or where a browser has none: the reload asks the browser's cache.
test('a reload after a release published in place runs the new release', async () => {
    const folder = copy_site();
    const site = await start_server(folder);
    try {
        const page = await open_page({ address: site.url, serviceWorkers: 'block' });
        publish_release(folder, '99.0.0');
        await page.playwright.reload();
        await wait_for_run(page);
        assert.match(await page.playwright.locator('footer').innerText(), /intcalc 99\.0\.0/);
        assert.equal(await page.evaluate(() => window.intcalc_release ?? null), '99.0.0');
        await page.close();
    } finally {
        await site.stop();
        rmSync(folder, { recursive: true });
    }
});

// The release's web zip unpacked, and its index.html opened as a file, as a downloaded zip's
// page is: where the browser refuses the page's modules from a file, the console says before
// any key that it needs a web server, with the command for its folder, and its line takes
// nothing; where it runs them (Firefox), the page runs.
for (const engine of engines) {
    test(`${engine.name}: the web zip unpacked and opened as a file`, async () => {
        const downloads = mkdtempSync(join(tmpdir(), 'my downloads '));
        const folder = join(downloads, `intcalc-${version_of(SITE)}-web`);
        cpSync(SITE, folder, { recursive: true });
        const page = await engine.open({ address: pathToFileURL(join(folder, 'index.html')).href });
        try {
            await wait_until(
                page,
                () =>
                    !document.getElementById('no-server').hidden ||
                    !document.getElementById('stop').hidden,
            );
            const refused = await page.evaluate(() => !document.getElementById('no-server').hidden);
            assert.equal(refused, engine.name !== 'Firefox');
            await page.act(type('12 5'));
            await page.act(key('Enter'));
            if (!refused) {
                await wait_for_line(page, menu[1]);
                return;
            }
            const said = await page.evaluate(() => document.getElementById('no-server').innerText);
            assert.match(said, /웹 서버로 여세요/);
            assert.ok(said.includes(`python3 -m http.server -d "${folder}"`), said);
            await sleep(500);
            assert.deepEqual(await page.evaluate(page_lines, 'screen'), ask);
            assert.equal(await page.evaluate(() => document.getElementById('line').value), '');
        } finally {
            await page.close();
            rmSync(downloads, { recursive: true });
        }
    });
}

// Published at the top of a host, the worker answers and keeps only the site's own files and
// its page (whatever its query, as one page); the host's other pages pass by, never kept. A
// second copy of the site in another folder of the host keeps its own files beside.
test("at a host's top, the worker keeps to the site's own files", async () => {
    const folder = mkdtempSync(join(tmpdir(), 'intcalc-host-'));
    cpSync(SITE, folder, { recursive: true });
    cpSync(SITE, join(folder, 'copy'), { recursive: true });
    writeFileSync(join(folder, 'other.html'), '<!doctype html><title>other</title><p>another page');
    const site = await start_server(folder, '--top');
    try {
        const page = await open_page({ address: site.url });
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        await page.playwright.reload();
        await wait_for_run(page);
        for (const address of [
            'other.html',
            'other.html?utm_source=x',
            '?fbclid=1',
            'index.html?a=b',
        ]) {
            await page.playwright.goto(`${site.url}${address}`);
        }
        await page.playwright.goto(`${site.url}copy/`);
        await wait_for_run(page);
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        const kept = await page.evaluate(async () => {
            const all = {};
            for (const name of await caches.keys()) {
                const cache = await caches.open(name);
                all[name.split(' ')[1]] = (await cache.keys()).map((request) => request.url).sort();
            }
            return all;
        });
        const files = (path) =>
            readdirSync(SITE)
                .filter((name) => name !== 'sw.js' && name !== 'index.html')
                .map((name) => `${site.url}${path}${name}`)
                .concat(`${site.url}${path}`)
                .sort();
        assert.deepEqual(kept, { [site.url]: files(''), [`${site.url}copy/`]: files('copy/') });
        await page.close();
    } finally {
        await site.stop();
        rmSync(folder, { recursive: true });
    }
});

// A file of its release that the host fails to give online (a 404: a release being published
// in place deletes the old files, or the host lost one) is answered from what the worker kept,
// and never kept in its place: the page reloads and runs whole.
test('a file the host fails to give is answered from what was kept', async () => {
    const folder = copy_site();
    const site = await start_server(folder);
    try {
        const page = await open_page({ address: site.url });
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        await page.playwright.reload();
        await wait_for_run(page);
        const licence = named(folder, 'LICENSE.txt');
        rmSync(join(folder, licence));
        rmSync(join(folder, named(folder, 'keyboard.js')));
        const answer = await page.evaluate(
            (name) =>
                fetch(name).then(async (got) => [got.status, (await got.text()).startsWith('MIT')]),
            licence,
        );
        assert.deepEqual(answer, [200, true]);
        await sleep(300);
        const kept = await page.evaluate(async (name) => {
            const kept_answer = await caches.match(name);
            return [kept_answer?.status, (await kept_answer?.text())?.startsWith('MIT')];
        }, licence);
        assert.deepEqual(kept, [200, true]);
        await page.playwright.reload();
        await wait_for_run(page);
        await page.act(type('12 5'));
        await page.act(key('Enter'));
        await wait_for_line(page, menu[1]);
        assert.deepEqual(page.problems, []);
        await page.close();
    } finally {
        await site.stop();
        rmSync(folder, { recursive: true });
    }
});

// An update that did not finish: the next release is published while its worker cannot be had
// (here its sw.js is not on the host yet), and the page is reloaded online, which shows the new
// release; then, offline, a reload runs the old release whole, page and scripts, as its worker
// kept them: it keeps no page but its own release's.
test('offline after an update that did not finish, the release kept runs whole', async () => {
    const folder = copy_site();
    const version = version_of(folder);
    const site = await start_server(folder);
    try {
        const page = await open_page({ address: site.url });
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        publish_release(folder, '99.0.0');
        rmSync(join(folder, 'sw.js'));
        await page.playwright.reload();
        await wait_for_run(page);
        assert.equal(await page.evaluate(() => window.intcalc_release ?? null), '99.0.0');
        await site.stop();
        await page.playwright.reload();
        await wait_for_run(page);
        const footer = await page.evaluate(() => document.querySelector('footer').textContent);
        assert.match(footer, new RegExp(`intcalc ${version.replace(/\./g, '\\.')} `));
        await page.act(type('12 5'));
        await page.act(key('Enter'));
        await wait_for_line(page, menu[1]);
        await page.close();
    } finally {
        await site.stop();
        rmSync(folder, { recursive: true });
    }
});

// The service worker keeps the site: with the server gone, a reload runs intcalc, and the page's
// address with index.html opens it. A new release
// (here the same files under another version) shows on the next visit online, in a new tab, from
// a host that sends Last-Modified and no Cache-Control, whose old files are a month old (the
// browser's cache may take such a file for fresh for days); the new release's worker keeps its
// own files, the changed ones as the host sends them, and drops the old release's.
test('offline: a reload with no server runs intcalc, and a new release replaces the old', async () => {
    const folder = copy_site();
    let site = await start_server(folder);
    const port = new URL(site.url).port;
    try {
        const page = await open_page({ address: site.url });
        await wait_for_line(page, ask[0]);
        // Ready once its install has kept every file.
        await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
        await site.stop();
        await page.playwright.reload();
        await wait_for_line(page, ask[0]);
        await page.act(type('9 3'));
        await page.act(key('Enter'));
        await wait_for_line(page, menu[1]);
        await page.act(type('4'));
        await page.act(key('Enter'));
        await wait_for_log(page, turn(...quotient('3', '0'), ...status(0)));
        assert.deepEqual(await read_log(page), [
            turn(...menu),
            turn(...quotient('3', '0'), ...status(0)),
        ]);
        // The page under its own name is the same file, kept once.
        await page.playwright.goto(`${site.url}index.html`);
        await wait_for_run(page);
        // And a shared link's address, with a query.
        await page.playwright.goto(`${site.url}?utm_source=chat`);
        await wait_for_run(page);

        const version = version_of(folder);
        for (const name of ['index.html', 'sw.js']) {
            const file = join(folder, name);
            writeFileSync(file, readFileSync(file, 'utf8').replaceAll(version, '99.0.0'));
        }
        // A file that the page never loads, which the browser's cache still holds as it was.
        const licence = named(folder, 'LICENSE.txt');
        writeFileSync(join(folder, licence), 'intcalc 99.0.0\n', { flag: 'a' });
        site = await start_server(folder, '--port', port);
        const tab = await page.playwright.context().newPage();
        await tab.goto(site.url);
        await tab.waitForFunction(() =>
            document.querySelector('footer').textContent.includes('intcalc 99.0.0'),
        );
        const scope = await tab.evaluate(() =>
            navigator.serviceWorker.ready.then((registration) => registration.scope),
        );
        const kept = `intcalc ${scope} 99.0.0`;
        await wait_until(
            tab,
            async ([name, licence_name]) => {
                const names = await caches.keys();
                if (names.length !== 1 || names[0] !== name) return false;
                for (const file of ['./', licence_name]) {
                    const kept_file = await caches.match(file, { cacheName: name });
                    if (!(await kept_file?.text())?.includes('intcalc 99.0.0')) return false;
                }
                return true;
            },
            [kept, licence],
        );
        // Online too, the page under its own name is kept under the folder's address alone.
        await tab.goto(`${site.url}index.html`);
        await wait_for_run(tab);
        const kept_files = await tab.evaluate(async (name) => {
            const cache = await caches.open(name);
            return (await cache.keys()).map((request) => request.url);
        }, kept);
        // Each file of the site but the worker's own, index.html as the folder.
        const site_files = readdirSync(folder).filter((name) => name !== 'sw.js');
        assert.equal(kept_files.length, site_files.length, kept_files.join(' '));
        assert.deepEqual(page.problems, []);
        await page.close();
    } finally {
        await site.stop();
        rmSync(folder, { recursive: true });
    }
});
