#pragma once
// TWy_SkillRecordForm: the memory page of the skill window. The upper list
// holds the remembered skills of the player or one of his partners, the lower
// one every skill that character can use; skills are dragged up to be
// remembered, dragged within the upper list to reorder and right-clicked away.
// It also keeps the memories themselves: the player's as the server last sent
// them (5/11, changed only through 5/18), and the partners' in the per-user
// file "<id>NpcSkillMem.Dat" (ten 14-byte records).
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "net/messages/player/player_state_messages.h"
#include "widgets/buttons/button.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/windows/form.h"

namespace items {
class TQo_DragItem;
}
namespace widgets {
class TQo_ScrollButton;
}

namespace fight {

class TFightHum;

struct NpcSkillMemRecord {
  uint16_t NpcId = 0;  // 0: an empty record
  uint16_t Reserved = 0;
  // A partner keeps five skills like the player: the store, the list and the
  // file all take five, so the fifth is saved rather than dropped.
  std::array<uint16_t, 6> Skills{};  // 1..5 in use
  bool operator==(const NpcSkillMemRecord&) const = default;
};

inline constexpr size_t kSkillMemFileBytes = 140, kSkillMemRecordBytes = 14;
// The ten records as the file holds them, and back; a short file leaves the
// records it does not reach as they were.
std::array<uint8_t, kSkillMemFileBytes> EncodeSkillMemFile(const std::array<NpcSkillMemRecord, 11>& records);
void DecodeSkillMemFile(std::span<const uint8_t> bytes, std::array<NpcSkillMemRecord, 11>& records);
// What the loader keeps of a file's bytes (at most the first 140): records of
// partners the NPC table does not know are emptied, unknown skills become
// holes, and each record is closed up once.
void ReadSkillMemFile(std::span<const uint8_t> bytes, std::array<NpcSkillMemRecord, 11>& records,
                      const std::function<bool(uint16_t)>& knownNpc, const std::function<bool(uint16_t)>& knownSkill);
// The single pass the loader runs: for k = 1..4 an empty k takes k + 1.
void CloseUpOnce(NpcSkillMemRecord& record);

class TWy_SkillRecordForm : public widgets::TQo_FixedForm {
 public:
  TWy_SkillRecordForm();
  ~TWy_SkillRecordForm() override;

  void Show() override;
  void Hide() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;

  // ---- the window
  void ShowMemoryTab();
  void OpenSkillTab(int32_t tab);
  void SwitchCharacter(int32_t tag);
  void SetTabPicture(int32_t tab);
  void FillLists();
  void FillPlayerMemory();
  void FillPartnerMemory();
  void RefreshRows();
  void ArmSkillDrag();
  void ArmMemoryDrag();
  void DropSkill(items::TQo_DragItem& drag, widgets::TQo_GrBasic* target);

  // ---- the memories
  void RevPlayerMemory(const std::array<uint16_t, 5>& skills);
  void StoreSkill(int32_t position, uint32_t skill);
  void RemoveSkill();  // the memory row under the pointer
  void RemoveAt(int32_t row);
  void Reorder(int32_t from, int32_t to);
  void SaveFile();
  void LoadFile();
  void RebuildMemories();
  void SetPartnerSkill(uint16_t npcId, uint32_t skill, int32_t position);
  void PurgePartnerMemories();
  uint16_t MemoryPowerSkill(const TFightHum& fighter);
  std::string FilePath() const;

  // ---- widgets
  widgets::TQo_FixedButton* CloseSmall = nullptr;
  widgets::TQo_FixedButton* CloseButton = nullptr;
  widgets::TQo_FixedButton* PrevCharacter = nullptr;
  widgets::TQo_FixedButton* NextCharacter = nullptr;
  std::array<widgets::TQo_FixedButton*, 7> TabButtons{};  // 1..3 and 6 set up
  widgets::TWy_ImgListItem* MemoryList = nullptr;         // TMemSkillList
  widgets::TWy_ImgListItem* SkillList = nullptr;
  widgets::TQo_ScrollButton* SkillBar = nullptr;

  // ---- fields
  uint8_t ShownCharacter = 0;  // 0 the player, 1..10 a partner number
  int32_t CurrentTab = 1;
  struct TEquipRow {
    uint16_t Skill = 0;
    uint8_t Level = 0;
  };
  std::vector<TEquipRow> EquipRows;                   // by skill-list row
  std::array<uint32_t, 6> PlayerMemory{};             // 1..5
  std::array<uint32_t, 6> PartnerMemory{};            // 1..5
  std::array<NpcSkillMemRecord, 11> MemoryRecords{};  // 1..10 by partner row
  uint8_t PurgePending = 1;
  // One clean-up removal per row and skill until the next 5/11 answers.
  std::vector<std::pair<int32_t, uint32_t>> CleanupSent;

 private:
  bool BuildRow(uint16_t skill, uint8_t level, std::string& icon, uint16_t& id, widgets::TImgListRow& out);
  void AddMemoryRow(uint32_t skill, uint8_t level);
  void AddSkillRow(uint16_t skill, uint8_t level);
  void AddEquipSkills();
  void AddEquipSkillRow(uint16_t skill, uint8_t level);
  void SendChange(const net::SkillMemoryChange& change);
  uint8_t PartnerRow() const;  // of ShownCharacter; 0 for none
  void AfterPartnerChange();
  // While the player fights, the skill-choice window takes the changed
  // memories into its recent lists.
  void FightRefresh();
  void DrawRowBox(const widgets::TWy_ImgListItem& list, int32_t extraX);
};

}  // namespace fight
