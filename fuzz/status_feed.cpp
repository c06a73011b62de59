// The status stream of port 6416 from untrusted bytes, read in pieces of the
// size the first byte chooses: every whole record lands in the status table
// (the last one for a number wins, numbers past 9,999 are skipped) and only
// the bytes of an unfinished record are carried.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string_view>

#include "shell/login/server_list.h"
#include "shell/login/status_feed.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = std::size_t(data[0] % 16) + 1;
  const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
  shell::TStatusFeed feed;
  for (std::size_t pos = 0; pos < stream.size(); pos += piece) feed.ClientSocket3Read(stream.substr(pos, piece));

  std::map<uint32_t, uint8_t> written;
  const std::size_t whole = stream.size() - stream.size() % shell::kStatusRecordSize;
  for (std::size_t at = 0; at < whole; at += shell::kStatusRecordSize) {
    const auto byte = [&](std::size_t i) { return uint32_t(uint8_t(stream[at + i])); };
    written[byte(0) | byte(1) << 8] = uint8_t(byte(2));
  }
  for (const auto& [number, status] : written)
    if (number <= uint32_t(shell::kLastServerNumber) && shell::ServerTables().Status[number] != status) std::abort();
  if (feed.CarriedTail() != stream.substr(whole)) std::abort();
  return 0;
}
