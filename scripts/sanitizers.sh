# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Bramlo developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by ./test before it builds and runs the sanitizer build (build-asan):
# the first error of AddressSanitizer or UndefinedBehaviorSanitizer stops the
# program with its stack, and LeakSanitizer forgives only tests/lsan.supp.
sanitizer_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$sanitizer_root/tests/lsan.supp
unset sanitizer_root
