#pragma once
// Item-pack bodies from the server (group 68): the 68/4 list of 27-byte
// records (cell, item id, count, then the attributes with damage 9) with an
// optional short tail of 0x01 bytes that makes no whole record.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <tuple>

namespace testkit {

inline std::string PackListBody(std::initializer_list<std::tuple<uint8_t, uint16_t, uint8_t>> records,
                                size_t tail = 0) {
  std::string body{char(68), char(4)};
  for (const auto& [cell, id, count] : records) {
    std::string record(27, '\0');
    record[0] = static_cast<char>(cell);
    record[1] = static_cast<char>(id & 0xFF);
    record[2] = static_cast<char>(id >> 8);
    record[3] = static_cast<char>(count);
    record[4] = 9;  // the damage byte
    body += record;
  }
  return body + std::string(tail, '\x01');
}

}  // namespace testkit
