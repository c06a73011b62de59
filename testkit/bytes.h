#pragma once
// A message body or file fragment written as its byte values.
#include <initializer_list>
#include <string>

namespace testkit {

inline std::string Bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

}  // namespace testkit
