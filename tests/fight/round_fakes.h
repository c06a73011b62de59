#pragma once
// What commanding a round reads and tells: the local player's values, his
// bag, a skill motion table, and a recording fake of the battle bar with the
// skill-choice window.
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "fight/field/round_windows.h"
#include "fight/presentation/skill_motion.h"
#include "fight_fixture.h"
#include "items/items.h"
#include "player/player.h"
#include "testkit/motion_pack_writer.h"

namespace fight_tests {

// The own player the command checks read, on the real local player: in a
// fight, every skill key learned, 100 SP (attribute 26) and energy (66),
// and partner NPC 3001 in row 1 with 100 SP and energy.
struct OwnPlayer {
  explicit OwnPlayer(player::TPlayer& p) : P(p) {
    P.FightState = 1;
    Learn(true);
    P.Sp = 100;
    P.Attr66 = 100;
    Partner(1, 3001);
  }
  // Every skill key 1..500 learned, or none.
  void Learn(bool all) {
    for (int32_t key = 1; key <= player::kSkillEntries; ++key) P.Skills[static_cast<size_t>(key)].Level = all ? 1 : 0;
  }
  // A present partner in a row 1..10 with its SP and energy; NPC 0 empties the row.
  void Partner(uint8_t row, uint32_t npcId, uint16_t sp = 100, uint16_t energy = 100) {
    actors::TFollowNpc& f = *P.PartnerFollower(row);
    f.Present = npcId != 0 ? 1 : 0;
    f.Id = static_cast<int32_t>(npcId);
    f.Sp = sp;
    f.Attr66 = energy;
  }
  player::TPlayer& P;
};

// The program's skill motion table with one record, motion 1, fit for every
// weapon: every skill of the fixtures names it (or 0, none).
struct OneMotionTable {
  OneMotionTable() {
    testkit::MotionDesc m = testkit::StraightMotion(1, 2);
    m.WeaponClasses = {0, 1, 1, 1, 1, 1};
    pack = testkit::MotionPack(std::vector<testkit::MotionDesc>{m});
    table.LoadFromBytes(pack);
    fight::SetMotionSkill(&table);
  }
  ~OneMotionTable() { fight::SetMotionSkill(nullptr); }
  OneMotionTable(const OneMotionTable&) = delete;
  OneMotionTable& operator=(const OneMotionTable&) = delete;
  std::vector<uint8_t> pack;
  fight::KP_TMotionSkill table;
};

// The item managers over the fixture's player, as the program's are: the bag
// slots the command checks read are his.
struct PlayerBag {
  explicit PlayerBag(player::TPlayer& p) : P(p) {}
  // An item and its count in a carried-bag slot 1..50.
  void Put(int32_t slot, uint16_t itemId, uint8_t count) {
    actors::TThing& t = P.Bag[static_cast<size_t>(slot)];
    t.ItemId = itemId;
    t.Count = count;
  }
  player::TPlayer& P;
  items::TItems Items{items::TItemsContext{nullptr, nullptr, [this] { return &P; }}};
};

// The battle bar and the skill-choice window as the command input reaches
// them, noting what it tells them.
struct FakeRound final {
  void Wire(fight::TRoundWindows& w) {
    w.SelectFighter = [this](int32_t slot) { Selected.push_back(slot); };
    w.SelectedFighter = [this] { return Selected.empty() ? 0 : Selected.back(); };
    w.SetCommandButtons = [this](bool shown) { CommandButtons.push_back(shown); };
    w.FighterPresetFlag = [this](int32_t slot) -> uint8_t { return Presets.count(slot) ? 1 : 0; };
    w.CloseCommandInput = [this] { ++InputsClosed; };
    w.BarShown = [this] { return Shown; };
    w.CloseSkillWindows = [this] { ++SkillWindowsClosed; };
    w.RecentSkillOf = [this](int32_t slot, int32_t n) -> uint16_t {
      const auto it = Recent.find(slot);
      return it != Recent.end() && n >= 1 && n <= 5 ? it->second[static_cast<size_t>(n - 1)] : 10001;
    };
    w.NoteSkillUsed = [this](uint16_t skill, int32_t) { NotedSkills.push_back(skill); };
    w.SetPlayerModeByte = [this](uint8_t mode) { PlayerModes.push_back(mode); };
    w.SetPartnerModeByte = [this](uint8_t mode) { PartnerModes.push_back(mode); };
  }
  std::vector<int32_t> Selected;
  std::vector<bool> CommandButtons;
  std::map<int32_t, int> Presets;
  std::map<int32_t, std::array<uint16_t, 5>> Recent;
  int InputsClosed = 0, SkillWindowsClosed = 0;
  bool Shown = false;
  std::vector<uint16_t> NotedSkills;
  std::vector<uint8_t> PlayerModes, PartnerModes;
};

}  // namespace fight_tests
