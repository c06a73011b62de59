#pragma once
// A received body handed to a protocol object's dispatcher, as the shell's
// connection hands on each frame: through the guard, so a fault in its handling
// is logged and reported, never thrown into the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "net/protocol.h"
#include "testkit/bytes.h"

namespace testkit {

// Success when the body was handled without a fault; a failure names the
// body's group and sub-code.
inline ::testing::AssertionResult Receive(net::TFConnect& connect, std::string_view body) {
  if (connect.DispatchMsg(body)) return ::testing::AssertionSuccess();
  ::testing::AssertionResult failed = ::testing::AssertionFailure() << "the body ";
  if (!body.empty()) failed << int(uint8_t(body[0]));
  if (body.size() > 1) failed << "/" << int(uint8_t(body[1]));
  return failed << " faulted or was empty";
}
// The body of these bytes.
inline ::testing::AssertionResult Receive(net::TFConnect& connect, std::initializer_list<int> bytes) {
  return Receive(connect, Bytes(bytes));
}

}  // namespace testkit
