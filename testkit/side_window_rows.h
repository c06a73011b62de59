#pragma once
// Fixtures of the fight's side windows: strategy mark rows of Mark.Dat, the
// 72-byte arena ranking entries and pages (36/9), and the line-up bodies
// (86/11..17) and the role deletion answer (35/2) as the server sends them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "testkit/table_writer.h"

namespace testkit {

// A mark row with its strategy bytes: hidden, list order and picture number.
TableRow StrategyMarkRow(uint16_t id, std::string_view big5Name, uint8_t order, uint8_t picture, bool hidden = false);

// One ranking entry: the entrant's server, a name of up to 14 Big5 bytes
// (longer names are written with their length byte and cut at 14) and the rank.
std::string RankEntry(uint8_t server, std::string_view big5Name, uint8_t rank, uint8_t nameLength = 0);
// 36/9: the page's number and kind, the count field and the entries.
std::string RankPage(uint8_t number, uint8_t kind, const std::vector<std::string>& entries, int32_t count = -1);

// 86/11: entries of (id, level, flag); count -1 writes the entries' count.
struct SupportEntry {
  uint16_t Id = 0;
  uint8_t Level = 1;
  uint8_t Flag = 0;  // 2 locked
};
std::string SupportListBody(const std::vector<SupportEntry>& entries, int32_t count = -1);
std::string ForbiddenListBody(uint8_t mode, const std::vector<uint16_t>& ids, int32_t count = -1);
std::string LineupOpenBody(uint8_t places);
// 86/14..17 carry nothing.
std::string LineupSignalBody(uint8_t sub);
std::string StrategyMarkBody(uint16_t markId);
// 35/2 with result 1 (deleted) and the slot.
std::string RoleDeletedBody(uint8_t slot);

}  // namespace testkit
