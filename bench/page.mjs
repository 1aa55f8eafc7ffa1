// The measurements of bench/page, which sets its environment: SITE (the site's folder), CHROMIUM
// (the browser), NODE_MODULES (Lighthouse's and playwright-core's).
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { chromium_flags, start_server } from '../tools/server_and_chromium.mjs';

const { SITE, CHROMIUM, NODE_MODULES } = process.env;
const node_modules = createRequire(`${NODE_MODULES}/`);
const { chromium } = node_modules('playwright-core');
const { default: lighthouse } = await import(node_modules.resolve('lighthouse'));
const { default: desktop } = await import(
    node_modules.resolve('lighthouse/core/config/desktop-config.js')
);
const launcher = await import(node_modules.resolve('chrome-launcher'));
const runs = 9;
const median = (values) => values.toSorted((a, b) => a - b)[Math.floor(values.length / 2)];

// Milliseconds from the start of a cold load (a context of its own, so an empty cache) to the
// frame that shows what shown() looks for, by the page's own clock, which starts with the
// navigation: the driver's round trips count in neither page's time.
async function load_time(browser, url, shown) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url, { waitUntil: 'commit' });
    const time = await (await page.waitForFunction(shown, null, { polling: 'raf' })).jsonValue();
    await context.close();
    return time;
}

// The two pages' loads in turn, after one of a blank page: the browser's own start is in neither.
async function load_times(browser, pages) {
    await load_time(browser, 'about:blank', () => performance.now());
    const times = pages.map(() => []);
    for (let i = 0; i < runs; i++) {
        for (const [j, [url, shown]] of pages.entries()) {
            times[j].push(await load_time(browser, url, shown));
        }
    }
    return times;
}

// The page's first question stands in its HTML (the build writes it there), so it shows with the
// page's first paint, as the paragraph does.
const first_row_shown = () =>
    (document.getElementById('first-screen')?.textContent.trim() ?? '') !== '' &&
    performance.getEntriesByType('paint').find((paint) => paint.name === 'first-contentful-paint')
        ?.startTime;
const paragraph_shown = () =>
    performance.getEntriesByType('paint').find((paint) => paint.name === 'first-contentful-paint')
        ?.startTime;

// A megabyte pasted at the first question: the time to the answer, and the longest time the page
// did not draw a frame meanwhile.
async function paste_megabyte(browser, url) {
    const context = await browser.newContext({
        permissions: ['clipboard-read', 'clipboard-write'],
    });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(first_row_shown, null, { polling: 'raf' });
    const text = `${'0'.repeat(1024 * 1024 - 7)}12 5\n4\n`;
    // The clipboard is filled first: the frames are watched from the paste on.
    await page.evaluate((pasted) => navigator.clipboard.writeText(pasted), text);
    await page.evaluate(() => {
        window.frames_seen = { last: performance.now(), longest: 0 };
        const frame = (now) => {
            window.frames_seen.longest = Math.max(
                window.frames_seen.longest,
                now - window.frames_seen.last,
            );
            window.frames_seen.last = now;
            requestAnimationFrame(frame);
        };
        requestAnimationFrame(frame);
    });
    const start = performance.now();
    await page.keyboard.press('Control+V');
    await page.waitForFunction(
        () =>
            [...document.querySelectorAll('#output .end')].some((entry) =>
                entry.textContent.startsWith('[종료 상태'),
            ),
        null,
        { timeout: 120000, polling: 100 },
    );
    const answered = performance.now() - start;
    const longest = await page.evaluate(() => window.frames_seen.longest);
    await context.close();
    return { answered, longest };
}

// Enter to the menu, from the key to the frame that shows the menu, at a page's first run and at
// its 300th, the page left open through the runs between ("1 2", then 9: off the menu, the run
// ends at once), so that what a long-open page keeps is seen in the time.
async function enter_to_menu(browser, url) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => !document.getElementById('stop').hidden);
    const measure = async () => {
        const measured = page.evaluate(
            () =>
                new Promise((resolve) => {
                    const field = document.getElementById('line');
                    let pressed;
                    const enter = (event) => {
                        if (event.key === 'Enter') pressed = event.timeStamp;
                    };
                    field.addEventListener('keydown', enter, { capture: true });
                    const look = (now) => {
                        // The log's last line is the question until the menu comes.
                        const shown = document.querySelectorAll('#output .line');
                        const last = shown[shown.length - 1];
                        if (pressed !== undefined && last?.textContent.startsWith('1 : ')) {
                            field.removeEventListener('keydown', enter, { capture: true });
                            resolve(now - pressed);
                        } else requestAnimationFrame(look);
                    };
                    requestAnimationFrame(look);
                }),
        );
        await page.keyboard.type('12 5');
        await page.keyboard.press('Enter');
        return measured;
    };
    // The run-again button shows once the run has ended (the log keeps too few lines to count).
    const end_run = async (answer) => {
        await page.keyboard.type(answer);
        await page.keyboard.press('Enter');
        await page.waitForFunction(() => !document.getElementById('again').hidden);
        await page.keyboard.press('Enter');
    };
    const first = await measure();
    await end_run('9');
    for (let run = 2; run < 300; run++) {
        await page.waitForFunction(() => !document.getElementById('stop').hidden);
        await end_run('1 2\n9');
    }
    await page.waitForFunction(() => !document.getElementById('stop').hidden);
    const three_hundredth = await measure();
    await context.close();
    return { first, three_hundredth };
}

// Lighthouse's four scores, on a phone (its default: a mid-range phone on a slow 4G network, as it
// simulates them) and on a desktop.
async function lighthouse_scores(url) {
    const chrome = await launcher.launch({
        chromePath: CHROMIUM,
        chromeFlags: ['--headless=new', ...chromium_flags],
    });
    try {
        const scores = {};
        for (const [form, config] of [
            ['mobile', undefined],
            ['desktop', desktop],
        ]) {
            const result = await lighthouse(
                url,
                {
                    port: chrome.port,
                    output: 'json',
                    logLevel: 'error',
                    onlyCategories: ['performance', 'accessibility', 'best-practices', 'seo'],
                },
                config,
            );
            scores[form] = Object.fromEntries(
                Object.values(result.lhr.categories).map((category) => [
                    category.id,
                    Math.round(category.score * 100),
                ]),
            );
            scores[form].tbt = Math.round(result.lhr.audits['total-blocking-time'].numericValue);
            scores[form].lcp = Math.round(
                result.lhr.audits['largest-contentful-paint'].numericValue,
            );
            // What cost a point, so that the table says why.
            for (const category of Object.values(result.lhr.categories)) {
                for (const { id } of category.auditRefs) {
                    const audit = result.lhr.audits[id];
                    if (
                        audit.score !== null &&
                        audit.score < 1 &&
                        audit.scoreDisplayMode !== 'informative' &&
                        audit.scoreDisplayMode !== 'manual' &&
                        audit.scoreDisplayMode !== 'notApplicable'
                    ) {
                        console.error(
                            `${form}: ${category.id}: ${id}: ${audit.score} ${audit.displayValue ?? ''}`,
                        );
                    }
                }
            }
        }
        return scores;
    } finally {
        await chrome.kill();
    }
}

const paragraph = mkdtempSync(join(tmpdir(), 'intcalc-paragraph-'));
writeFileSync(
    join(paragraph, 'index.html'),
    '<!doctype html>\n<html lang="ko"><meta charset="utf-8">' +
        '<meta name="viewport" content="width=device-width, initial-scale=1"><title>intcalc</title>' +
        '<p>두 정수를 입력받아 덧셈, 뺄셈, 곱셈, 나눗셈 중 하나를 계산해 주는 한국어 계산기입니다.</p>\n',
);
const site = await start_server(SITE, '--gzip');
const plain = await start_server(paragraph, '--gzip');
const browser = await chromium.launch({ executablePath: CHROMIUM, args: chromium_flags });
try {
    const [page_times, paragraph_times] = await load_times(browser, [
        [site.url, first_row_shown],
        [plain.url, paragraph_shown],
    ]);
    const paste = await paste_megabyte(browser, site.url);
    const enter = await enter_to_menu(browser, site.url);
    const scores = await lighthouse_scores(site.url);
    const ms = (value) => `${Math.round(value)} ms`;
    console.log(`| a cold load, served gzip'd (median of ${runs}) | time | ratio |`);
    console.log('|---|---:|---:|');
    console.log(
        `| intcalc's page, to its first question | ${ms(median(page_times))} | ` +
            `${(median(page_times) / median(paragraph_times)).toFixed(2)} |`,
    );
    console.log(
        `| a page of one paragraph, to its paragraph | ${ms(median(paragraph_times))} | 1.00 |`,
    );
    console.log('');
    console.log(
        `A megabyte pasted at the first question: answered after ${ms(paste.answered)}; ` +
            `the longest time without a frame meanwhile ${ms(paste.longest)}.`,
    );
    console.log('');
    console.log(
        `Enter to the menu: ${ms(enter.first)} at the first run, ` +
            `${ms(enter.three_hundredth)} at the 300th of a page left open.`,
    );
    console.log('');
    console.log(
        '| Lighthouse | performance | accessibility | best practices | SEO | total blocking time | largest contentful paint |',
    );
    console.log('|---|---:|---:|---:|---:|---:|---:|');
    for (const [form, score] of Object.entries(scores)) {
        console.log(
            `| ${form} | ${score.performance} | ${score.accessibility} | ${score['best-practices']} | ` +
                `${score.seo} | ${ms(score.tbt)} | ${ms(score.lcp)} |`,
        );
    }
} finally {
    await browser.close();
    await site.stop();
    await plain.stop();
    rmSync(paragraph, { recursive: true });
}
