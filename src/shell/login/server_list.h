#pragma once
// The server list file `SERVER.INI` and the process-wide server tables: the
// name of every server number, its load status, and the running index of each
// listed server mapped to its number.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "base/types.h"

namespace shell {

inline constexpr int32_t kFirstServerGroup = 1;
inline constexpr int32_t kLastServerGroup = 30;
inline constexpr int32_t kServerGroupSlots = kLastServerGroup + 1;  // slot 0 unused
inline constexpr int32_t kLastServerNumber = 9999;
inline constexpr size_t kServerTableSize = 10000;
// Lines looked at after a group header, at most.
inline constexpr int32_t kServerLinesPerGroup = 101;
inline constexpr std::string_view kServerListPath = "SERVER.INI";
inline constexpr std::string_view kNoServerName = "No Name";

struct TServerGroup {
  bool Present = false;
  std::string Name;
  char Colour = 0;  // 'B', 'G', 'R' or 0
  int32_t Base = 0;
  std::vector<std::string> Names;  // as written, colour mark included
  std::vector<std::string> Addresses;
};

struct TServerList {
  std::array<TServerGroup, kServerGroupSlots> Groups;
  // Present group numbers in list order (ascending).
  std::vector<int32_t> Order() const;
  int32_t ServerCount(int32_t group) const;
};

// A name that ends in "<B>", "<G>" or "<R>" is shown without the mark in that
// colour.
struct TColouredName {
  std::string Text;
  char Colour = 0;
};
TColouredName SplitColourMark(std::string_view name);
TColor ColourOfMark(char mark);

// Names of server numbers 1..9,999; group names share the table under their
// group numbers.
class TServerNameTable {
 public:
  // Numbers outside 1..9,999 are not stored.
  void Register(int64_t number, const std::string& name);
  const std::string& NameOf(int32_t number) const;
  // The highest number registered under exactly this name, or 0.
  int32_t FindNumber(std::string_view name) const;
  void Clear();

 private:
  // Few of the numbers have names: a full table of ten thousand strings
  // cost the start eighty pages of memory.
  std::map<int32_t, std::string> names_;
};

struct TServerTables {
  TServerNameTable Names;
  // Load status by server number; never cleared during a run.
  std::array<uint8_t, kServerTableSize> Status{};
  // Running index of a listed server -> its server number (0 unknown).
  std::vector<uint16_t> RunningToNumber;
};
TServerTables& ServerTables();

// MsgServerLoad and the status feed both end here; numbers above 9,999 are
// skipped.
void StoreServerStatus(uint32_t number, uint8_t status);

// Reads the whole file text (Big5, or GB2312 converted to Big5 when
// `simplified`) and registers every group and server name in `names`, which
// is cleared first.
TServerList ParseServerList(std::string_view text, bool simplified, TServerNameTable& names);

}  // namespace shell
