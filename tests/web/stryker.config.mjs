// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// StrykerJS on the page's scripts, run by tests/game/mutate --edition page (which
// names the lines to mutate, the build folder and the workers): each mutant is
// judged by the page's tests in Chromium (tests/web/stryker_command.py), in a
// sandbox that holds the page's scripts alone.
import { dirname, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = resolve(dirname(fileURLToPath(import.meta.url)), '../..');

export default {
  testRunner: 'command',
  commandRunner: { command: `/usr/bin/python3 ${root}/tests/web/stryker_command.py` },
  coverageAnalysis: 'off',
  // The page's own scripts; the test build's hooks are the tests' side, and
  // the service worker and its registration are played by the offline test only.
  mutate: ['web/page/*.js', '!web/page/test_*.js', '!web/page/sw.js', '!web/page/offline.js'],
  ignorePatterns: ['/*', '!/web', '/web/*', '!/web/page'],
  // A mutant that hangs the page: the tests' own patience ends it first.
  timeoutMS: 240000,
  timeoutFactor: 1.5,
  reporters: ['clear-text', 'progress', 'json'],
  cleanTempDir: true,
};
