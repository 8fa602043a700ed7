#pragma once
// The name tests/game/host_test.cpp knows the tests' toolkit by, until it
// includes tests/shared/test_toolkit.h itself; nothing else includes this.

#include "tests/shared/test_toolkit.h"

namespace testing_support {

using ScriptedToolkit = TestToolkit;

} // namespace testing_support
