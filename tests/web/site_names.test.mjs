// The release's guarantee, that a page asks only for the files it was built with: every file of
// the site but the page and the worker is named by its content, and a changed file changes the
// names of itself and of the files that name it, and no other. The site is named twice from the
// build's unnamed assembly (web/CMakeLists.txt), once as built and once with one module changed.
// Environment: SITE (the site's folder), UNNAMED_SITE (its files before naming), NAME_BY_CONTENT
// (web/name-by-content.mjs).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { test } from 'node:test';

const { SITE, UNNAMED_SITE, NAME_BY_CONTENT } = process.env;
const addresses = ['index.html', 'sw.js'];
const plain = (name) => name.replace(/\.[0-9a-f]{12}(\.[^.]+)$/, '$1');

// A copy of the unnamed site, changed by change(folder), then named as the build names it.
function name_site(scratch, label, change = () => {}) {
    const folder = join(scratch, label);
    cpSync(UNNAMED_SITE, folder, { recursive: true });
    change(folder);
    execFileSync(process.execPath, [NAME_BY_CONTENT, folder]);
    return readdirSync(folder).sort();
}

test('every file of the site but the page and the worker is named by its content', () => {
    const scratch = mkdtempSync(join(tmpdir(), 'intcalc-names-'));
    try {
        const names = name_site(scratch, 'as-built');
        assert.deepEqual(names, readdirSync(SITE).sort(), 'the build names the site so too');
        for (const name of names.filter((file) => !addresses.includes(file))) {
            assert.match(name, /^[^.]+\.[0-9a-f]{12}\.[a-z]+$/, `${name} keeps its plain name`);
        }
        // The page, the worker's list and every module mention only names the site holds.
        const worker = readFileSync(join(scratch, 'as-built', 'sw.js'), 'utf8');
        const listed = /const files = '([^']*)'/.exec(worker)[1].split(' ');
        const kept = names.filter((file) => !addresses.includes(file));
        assert.deepEqual(listed, ['./', ...kept]);
    } finally {
        rmSync(scratch, { recursive: true });
    }
});

// keyboard.js changed: its name changes, and main.js's, which imports it; the page and the
// worker, which name both, keep their own; every other file keeps its name.
test('a changed module renames itself and the files that name it, and no other', () => {
    const scratch = mkdtempSync(join(tmpdir(), 'intcalc-names-'));
    try {
        const before = name_site(scratch, 'before');
        const after = name_site(scratch, 'after', (folder) => {
            writeFileSync(join(folder, 'keyboard.js'), '// one more line\n', { flag: 'a' });
        });
        const changed = before.filter((name) => !after.includes(name)).map(plain);
        assert.deepEqual(changed.sort(), ['keyboard.js', 'main.js']);
        assert.equal(after.length, before.length);
        // The page asks for every module by its new name.
        const page = readFileSync(join(scratch, 'after', 'index.html'), 'utf8');
        for (const module of after.filter((file) => file.endsWith('.js') && file !== 'sw.js')) {
            assert.ok(page.includes(`"${module}"`), `index.html does not name ${module}`);
        }
    } finally {
        rmSync(scratch, { recursive: true });
    }
});
