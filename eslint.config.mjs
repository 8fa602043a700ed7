// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The JavaScript's lint rules, for scripts/lint (eslint, installed by npm ci
// from package.json): ESLint's recommended rules on every script of ours, each
// with the globals of where it runs. The build's own output (build*/) and what
// npm installs are not ours.
import js from '@eslint/js';
import globals from 'globals';

// web/page/sw.js is the service worker's template: web/sw.cmake writes the
// site's files in place of @FILES@ (and the version in place of @VERSION@,
// inside a string). Linted with no files there, it is the worker as built.
const swTemplate = {
  preprocess: (text) => [text.replaceAll('@FILES@', '')],
  postprocess: (messages) => messages.flat(),
  supportsAutofix: false,
};

export default [
  { ignores: ['build*/', 'node_modules/'] },
  js.configs.recommended,
  // And what the scripts keep to already: const unless reassigned, no var, ===
  // (== null aside), no eval, no global made by accident.
  {
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      'prefer-const': 'error',
      'no-var': 'error',
      eqeqeq: ['error', 'always', { null: 'ignore' }],
      'no-eval': 'error',
      'no-implicit-globals': 'error',
    },
  },
  // The page's scripts: ES modules in the browser.
  {
    files: ['web/page/**/*.js'],
    languageOptions: { sourceType: 'module', globals: globals.browser },
  },
  // The service worker: a classic script in the worker's scope.
  {
    files: ['web/page/sw.js'],
    processor: swTemplate,
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  // The random player, a classic script that the test hands to the page.
  {
    files: ['tests/web/random_play.js'],
    languageOptions: { sourceType: 'script', globals: globals.browser },
  },
  // The tools run by Node: ES modules, and this file.
  {
    files: ['**/*.mjs'],
    languageOptions: { sourceType: 'module', globals: globals.node },
  },
];
