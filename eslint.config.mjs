// ESLint for the project's JavaScript: the web page (a browser's modules, and its service worker)
// and the scripts that test and measure it (node's modules). The rules are named one by one, so
// that the file needs no package beside ESLint; formatting is Prettier's (.prettierrc.json).
const browser = [
    'window',
    'document',
    'navigator',
    'console',
    'fetch',
    'performance',
    'caches',
    'getComputedStyle',
    'getSelection',
    'InputEvent',
    'requestAnimationFrame',
    'TextDecoder',
    'TextEncoder',
    'URL',
    'WebAssembly',
    'setTimeout',
];
const node = [
    'process',
    'console',
    'performance',
    'URL',
    'TextDecoder',
    'TextEncoder',
    'setTimeout',
    'WebAssembly',
];
const readonly = (names) => Object.fromEntries(names.map((name) => [name, 'readonly']));

const rules = {
    'array-callback-return': 'error',
    'consistent-return': 'error',
    curly: ['error', 'multi-line'],
    eqeqeq: 'error',
    'no-constant-condition': ['error', { checkLoops: false }],
    'no-dupe-keys': 'error',
    'no-duplicate-case': 'error',
    'no-empty': 'error',
    'no-fallthrough': 'error',
    'no-implicit-globals': 'error',
    'no-new-wrappers': 'error',
    'no-promise-executor-return': 'error',
    'no-redeclare': 'error',
    'no-self-compare': 'error',
    'no-shadow': 'error',
    'no-throw-literal': 'error',
    'no-undef': 'error',
    'no-unreachable': 'error',
    'no-unsafe-finally': 'error',
    'no-unused-expressions': 'error',
    'no-unused-vars': 'error',
    // A closure may name what its function declares further down, as long as it runs later.
    'no-use-before-define': ['error', { functions: false, variables: false }],
    'no-useless-catch': 'error',
    'no-var': 'error',
    'prefer-const': 'error',
    'use-isnan': 'error',
    'valid-typeof': 'error',
};

export default [
    {
        files: ['web/**/*.js'],
        languageOptions: { sourceType: 'module', globals: readonly(browser) },
        rules,
    },
    {
        // The service worker, a template the build completes with the version and the file list.
        files: ['web/sw.js.in'],
        rules,
        languageOptions: {
            sourceType: 'script',
            globals: readonly(['self', 'caches', 'fetch', 'Request', 'URL']),
        },
    },
    {
        // The tests, the tools they share with the benchmark, and the benchmark: what they hand to
        // page.evaluate() runs in the browser.
        files: [
            'tests/web/**/*.mjs',
            'tools/**/*.mjs',
            'bench/**/*.mjs',
            'web/make-page.mjs',
            'eslint.config.mjs',
        ],
        languageOptions: { sourceType: 'module', globals: readonly([...node, ...browser]) },
        rules,
    },
];
