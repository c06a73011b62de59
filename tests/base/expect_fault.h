#pragma once
// Asserts that an action raises RangeFault with exactly the given text.
#include <gtest/gtest.h>

#include "base/fault.h"

template <class F>
void ExpectFault(F&& action, const char* message) {
  try {
    action();
    ADD_FAILURE() << "no fault, expected: " << message;
  } catch (const RangeFault& e) {
    EXPECT_STREQ(e.what(), message);
  }
}
