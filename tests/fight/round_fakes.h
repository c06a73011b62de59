#pragma once
// Recording fakes of what commanding a round reads and tells: the local
// player, the skill motions, the bag, and the battle bar with the skill-choice
// window.
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fight/commands/round_windows.h"
#include "fight_fixture.h"
#include "seams/fight.h"
#include "seams/items.h"
#include "seams/player.h"

namespace fight_tests {

struct FakeLocalPlayer final : seams::LocalPlayer {
  uint32_t Id() override { return kOwnId; }
  uint8_t FightState() override { return State; }
  bool LearnedSkill(uint16_t key) override { return Learned && key != 0; }
  uint8_t LearnedSkillLevel(int position) override { return Learned && position != 0 ? 1 : 0; }
  int32_t GetAttr(int32_t code) override { return code == 26 ? Sp : code == 66 ? Energy : 0; }
  uint8_t FindPartnerById(uint32_t npcId) override { return npcId == PartnerNpc ? 1 : 0; }
  uint16_t PartnerRowSp(uint8_t row) override { return row == 1 ? PartnerSp : 0; }
  uint16_t PartnerRowEnergy(uint8_t row) override { return row == 1 ? PartnerEnergy : 0; }
  uint32_t PartnerId(int row) override { return row >= 1 && row <= 10 ? PartnerIds[static_cast<size_t>(row)] : 0; }
  uint16_t FirstMainEquip() override { return FirstMain; }
  std::array<uint32_t, 11> PartnerIds{};  // rows 1..10
  uint16_t FirstMain = 0;
  uint8_t State = 1;
  bool Learned = true;
  int32_t Sp = 100, Energy = 100;
  uint32_t PartnerNpc = 3001;
  uint16_t PartnerSp = 100, PartnerEnergy = 100;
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
