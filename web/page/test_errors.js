// SPDX-FileCopyrightText: 2026 The Bramlo developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every error the page meets, for the tests to read in any browser (not every driver keeps a console log);
// the test build's hooks import it first, so it listens before the page runs.
export const errors = [];

addEventListener('error', (e) => {
  errors.push(e.message || `failed to load ${e.target.src || e.target.href || e.target.nodeName}`);
}, true);
addEventListener('unhandledrejection', (e) => errors.push(`unhandled rejection: ${e.reason}`));
const consoleError = console.error;
console.error = (...args) => {
  errors.push(args.join(' '));
  consoleError.apply(console, args);
};
