#pragma once
// The automatic-play settings files as a test describes them, and the 23/78
// settings body read back into fields.
//
// adv<N>.asd: a version word, then eleven 68-byte role blocks (partner id,
// seven option bytes, two default and three conditional action words, three
// target and three kind bytes, three healing rows of threshold, kind, action
// and target, target mode, stand mode).
// sd<N>.asd: items of one length byte and that many bytes XOR the sd mask;
// the test names each item's length and value, so it can also write lengths
// and values the program never writes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testkit {

// N of the file names: the id XOR the connection file's mask, in decimal.
std::string AutoPlayFileNumber(int32_t id);
std::string AdvFilePath(int32_t id);  // "user\adv<N>.asd"
std::string SdFilePath(int32_t id);   // "user\sd<N>.asd"

struct AdvRole {
  uint32_t PartnerId = 0;
  std::array<uint8_t, 7> Options{};  // options 1..7
  std::array<uint16_t, 2> DefaultAction{};
  std::array<uint16_t, 3> ProcAction{};
  std::array<uint8_t, 3> ProcTarget{};
  std::array<uint8_t, 3> ProcKind{};
  struct Heal {
    int32_t Threshold = 0;
    uint8_t Kind = 0;
    int32_t Action = 0;
    int32_t Target = 0;
  };
  std::array<Heal, 3> Heals{};
  uint8_t TargetMode = 0, StandMode = 0;
};

struct AdvFile {
  uint16_t Version = 8;
  std::array<AdvRole, 11> Roles{};  // 0 the player, k the partner number k
  // The file cut after `length` bytes (nullopt: whole, 750).
  std::vector<uint8_t> Bytes(std::optional<std::size_t> length = std::nullopt) const;
};

struct SdItem {
  uint8_t Length = 4;  // 2 a word, 4 a long; anything else is written as given
  uint32_t Value = 0;
};

// The 72 items of a file as the program writes it: version, option mask,
// nine values, five throw-away ids, then the two 28-item two-role records
// (each its option mask word and 27 longs, given in file order).
struct SdFile {
  uint16_t Version = 3007;
  uint16_t OptionMask = 0;
  std::array<int32_t, 9> Values{};  // values 1..9
  std::array<int32_t, 5> ThrowIds{};
  struct Plan {
    uint16_t OptionMask = 0;
    std::array<int32_t, 27> Longs{};
  };
  std::array<Plan, 2> Plans{};
  std::vector<SdItem> Items() const;
  // The file of the items, cut after item `keep` (nullopt: all 72).
  std::vector<uint8_t> Bytes(std::optional<std::size_t> keep = std::nullopt) const;
};
std::vector<uint8_t> SdItemBytes(const std::vector<SdItem>& items);

// The 18 bytes after [23, 78].
struct AutoPlayStartBody {
  uint16_t OptionMask = 0;
  uint32_t Hp = 0, Sp = 0;  // value 1 x 100000 + value 3, value 2 x 100000 + value 4
  uint16_t PlayerDeaths = 0, PartnerDeaths = 0, TimeLimit = 0;
  uint8_t BagFirst = 0, BagLast = 0;
  bool operator==(const AutoPlayStartBody&) const = default;
};
// nullopt unless the body is [23, 78] and exactly 18 bytes more.
std::optional<AutoPlayStartBody> DecodeAutoPlayStart(const std::string& body);

}  // namespace testkit
