// The page heard through a real screen reader, Orca, which run.sh starts on a display of its own:
// each dialogue is typed as X key events into the browser that shows the page, in Firefox ESR and
// in Chromium, three times each, and what Orca sends to speech (run.sh's record) must be, each
// time: the first question once as the focus comes to the line, then each turn of the program
// once, whole, in order (the menu with its question; a result with the run's end after it), and
// the first question again when a run starts anew. Orca's own words (its key echo, "Focus mode",
// a page loading) are not the page's, and are left out: they hold no Hangul.
// Environment: SITE, TEXTS, CHROMIUM, FIREFOX as for the browser test; WORLD (run.sh's folder),
// ORCA_SPEECH_RECORD (its record of what Orca sent to speech), SPEECH_HEARD (its record of what
// the synthesizer said).
import assert from 'node:assert/strict';
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { chromium_flags, start_server } from '../../../tools/server_and_chromium.mjs';

const { SITE, TEXTS, CHROMIUM, FIREFOX, WORLD, ORCA_SPEECH_RECORD, SPEECH_HEARD } = process.env;
const texts = JSON.parse(execFileSync(TEXTS, { encoding: 'utf8' }));
// As Orca sends a turn to speech: its lines one after the other, its white space one blank.
const said = (...parts) => parts.join(' ').split(/\s+/).join(' ').trim();
const run_again = 'Enter: 다시 실행 (run again)';
const ask = said(texts.ask_numbers);
const menu = said(texts.ask_operation_and_menu);
const ended = (status) => said(`[종료 상태 ${status} / exit status ${status}]`, run_again);
const field_name = 'intcalc 입력 (input)';
const log_name = 'intcalc 출력 (output)';

// What is typed, as X key events: text, or a key (xdotool's names); after each Enter the test
// waits for what the program says to it.
const enter = { key: 'Return' };
const rows = [
    {
        name: 'a division: the menu, the result, the end',
        keys: ['12 5', enter, '4', enter],
        heard: [menu, said(texts.quotient.replace('{q}', '2').replace('{r}', '2'), ended(0))],
    },
    {
        name: 'no integer: the error, then the end',
        keys: ['abc', enter],
        heard: [said(texts.not_integer, ended(1))],
    },
    {
        name: 'Ctrl+C: the interrupt once',
        keys: ['12 5', enter, '4', { key: 'ctrl+c' }],
        heard: [menu, said('[중단됨 130 / interrupted 130]', run_again)],
    },
    {
        name: 'run again: the first question',
        keys: ['1 2', enter, '9', enter, enter],
        heard: [menu, ended(0), ask],
    },
];

// Each engine started as a person's browser, with a profile of its own and no first-run pages.
const firefox_prefs = `user_pref("browser.shell.checkDefaultBrowser", false);
user_pref("browser.startup.homepage_override.mstone", "ignore");
user_pref("browser.aboutwelcome.enabled", false);
user_pref("datareporting.policy.dataSubmissionEnabled", false);
user_pref("toolkit.telemetry.reportingpolicy.firstRun", false);
`;
const browsers = {
    Firefox: (address, profile) => {
        writeFileSync(join(profile, 'user.js'), firefox_prefs);
        return spawn(FIREFOX, ['--no-remote', '--profile', profile, '--new-window', address], {
            detached: true,
        });
    },
    Chromium: (address, profile) =>
        spawn(
            CHROMIUM,
            [
                ...chromium_flags,
                '--force-renderer-accessibility',
                `--user-data-dir=${profile}`,
                '--window-position=0,0',
                '--window-size=1200,850',
                address,
            ],
            { detached: true },
        ),
};

let server;
before(async () => {
    server = await start_server(SITE);
});
after(() => server?.stop());

// What Orca has sent to speech since the record was emptied, a text each.
const record = () =>
    readFileSync(ORCA_SPEECH_RECORD, 'utf8')
        .split('\n')
        .filter(Boolean)
        .map((line) => line.split('\t')[2]);
// The page's own words among texts: each with Hangul, but the line's name (said as the focus
// comes to it), and without the log's name, which Orca says before a turn in some engines. As the
// page loads, Orca says the window's and the console's names too, which the test leaves be.
const page_words = (texts_said) =>
    texts_said
        .filter((text) => /[\uac00-\ud7a3]/u.test(text) && !text.startsWith(field_name))
        .map((text) => (text.startsWith(`${log_name} `) ? text.slice(log_name.length + 1) : text));

async function wait_for(predicate, seconds) {
    const deadline = Date.now() + seconds * 1000;
    while (!predicate()) {
        if (Date.now() > deadline) return false;
        await sleep(100);
    }
    return true;
}

const xdotool = (...words) => execFileSync('xdotool', words);

// Whether a process of the group pid leads is still there.
const running = (pid) => {
    try {
        process.kill(-pid, 0);
        return true;
    } catch {
        return false;
    }
};

// One dialogue in a browser started afresh: what Orca said at the focus, and after the first key.
async function listen(engine, row) {
    writeFileSync(ORCA_SPEECH_RECORD, '');
    writeFileSync(SPEECH_HEARD, '');
    const profile = mkdtempSync(join(WORLD, `${engine}-`));
    xdotool('mousemove', '600', '400'); // the keys go to the window under the pointer
    const browser = browsers[engine](server.url, profile);
    try {
        const focused = await wait_for(
            () => record().some((text) => text.startsWith(field_name)),
            60,
        );
        assert.ok(focused, `${engine} did not put the focus in the line: ${record().join(' | ')}`);
        await sleep(2000); // what the page says as it loads
        const at_load = record();
        let expected = 0;
        for (const key of row.keys) {
            if (typeof key === 'string') xdotool('type', '--delay', '60', key);
            else xdotool('key', key.key);
            if (key === enter || key.key === 'ctrl+c') {
                expected += 1;
                const count = Math.min(expected, row.heard.length);
                await wait_for(
                    () => page_words(record().slice(at_load.length)).length >= count,
                    10,
                );
                await sleep(500);
            }
        }
        await sleep(2000); // anything said twice or late
        return {
            at_load: page_words(at_load),
            heard: page_words(record().slice(at_load.length)),
            // For a failure's message: all that Orca sent, and what the synthesizer said.
            records: `Orca sent to speech:\n${readFileSync(ORCA_SPEECH_RECORD, 'utf8')}\nthe synthesizer said:\n${readFileSync(SPEECH_HEARD, { encoding: 'utf8', flag: 'a+' })}`,
        };
    } finally {
        // The browser with every process it started, a process group of its own.
        await new Promise((resolve) => {
            browser.once('exit', resolve);
            process.kill(-browser.pid);
        });
        await wait_for(() => !running(browser.pid), 10);
        rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
    }
}

for (const engine of Object.keys(browsers)) {
    for (const row of rows) {
        test(`${engine}: ${row.name}`, async () => {
            for (let time = 1; time <= 3; time++) {
                const { at_load, heard, records } = await listen(engine, row);
                const questions = at_load.filter((text) => text === ask).length;
                assert.equal(questions, 1, `the first question at load, time ${time}\n${records}`);
                assert.deepEqual(heard, row.heard, `time ${time}\n${records}`);
            }
        });
    }
}
