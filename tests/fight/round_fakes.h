#pragma once
// What commanding a round reads and tells: the local player's values, and
// recording fakes of the skill motions, the bag, and the battle bar with the
// skill-choice window.
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "actors/follow_npc.h"
#include "fight_fixture.h"
#include "player/player.h"
#include "seams/fight.h"
#include "seams/fight_round.h"
#include "seams/items.h"
#include "seams/media.h"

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

// Every skill has motion record 1, fit for every weapon; the command the
// senders read is the manager's.
struct FakeMotions final : seams::Fight {
  Command CurrentCommand() override { return Manager ? Manager->CurrentCommand() : Command{}; }
  fight::TFightManage* Manager = nullptr;
  uint16_t SkillMotionCount() override { return 10; }
  uint16_t SkillMotionIndex(uint16_t motionId) override { return motionId != 0 ? 1 : 0; }
  std::array<uint8_t, 5> MotionWeaponGroups(uint16_t) override { return {1, 1, 1, 1, 1}; }
};

struct FakeBag final : seams::Items {
  BagEntry BagAt(int slot) override {
    const auto it = Slots.find(slot);
    return it != Slots.end() ? it->second : BagEntry{};
  }
  std::map<int, BagEntry> Slots;
};

// Sounds and the voice archive: a clip exists when listed.
struct FakeSound final : seams::Sound {
  void PlaySoundEffect(const std::string& path) override { Played.push_back(path); }
  bool VoiceClipExists(const std::string& name) override { return Voices.count(name) != 0; }
  std::vector<std::string> Played;
  std::set<std::string> Voices;
};

struct FakeRound final : seams::FightRound {
  void SelectFighter(int32_t slot) override { Selected.push_back(slot); }
  int32_t SelectedFighter() override { return Selected.empty() ? 0 : Selected.back(); }
  void SetCommandButtons(bool shown) override { CommandButtons.push_back(shown); }
  uint8_t FighterPresetFlag(int32_t slot) override { return Presets.count(slot) ? 1 : 0; }
  void CloseCommandInput() override { ++InputsClosed; }
  bool BarShown() override { return Shown; }
  void CloseSkillWindows() override { ++SkillWindowsClosed; }
  uint16_t RecentSkillOf(int32_t slot, int32_t n) override {
    const auto it = Recent.find(slot);
    return it != Recent.end() && n >= 1 && n <= 5 ? it->second[static_cast<size_t>(n - 1)] : 10001;
  }
  void NoteSkillUsed(uint16_t skill, int32_t) override { NotedSkills.push_back(skill); }
  void SetPlayerModeByte(uint8_t mode) override { PlayerModes.push_back(mode); }
  void SetPartnerModeByte(uint8_t mode) override { PartnerModes.push_back(mode); }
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
