#pragma once
// The battle line-up window (TBattleOrganForm, "Form_BattleOrgan"): the
// player's partners with their duties, the line-up of those that fight, the
// places the server allows, the support NPCs it offers or forces, the confirm
// that sends the newly chosen ones into the fight, the heal-all request and
// the per-character settings file BattleOrg.Dat. The two duty pop-ups of its
// rows (TBattlePetStatusForm, TBattleHelpStatusForm) act through it.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/types.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace platform {
class FileSystem;
}
namespace player {
class TPlayer;
class TWy_MiniPetInfo;
}  // namespace player
namespace widgets {
class TWy_ImgListItem;
}
namespace actors {
class TFollowNpc;
class THuman;
}  // namespace actors

namespace fight {

class TBattlePetStatusForm;
class TBattleHelpStatusForm;

// A row's duty button: the states that refuse (or are forced) keep their
// picture's first row under the pointer, yet their click still answers.
class TOrganDutyButton final : public widgets::TQo_FixedButton {
 public:
  using widgets::TQo_FixedButton::TQo_FixedButton;
  void Paint() override;
  uint8_t HoverHighlight = 1;
};

// What the line-up reads and asks of the running fight; the program's reads
// the fight manager's field, tests give their own.
class TOrganFight {
 public:
  virtual ~TOrganFight() = default;
  virtual bool FieldExists() const;
  // The fighter in the field's CurrentSlot is a player character (kind 1).
  virtual bool CurrentIsPlayerKind() const;
  // The player character's fighter (FindHumanSlot of his id) is current.
  virtual bool PlayerIsCurrent(uint32_t playerId) const;
  // A command phase runs (the command countdown is not -1).
  virtual bool CommandPhaseRunning() const;
  // TFightField.AdvanceToNextFighter (False).
  virtual void AdvanceToNextFighter();
  // FindPartnerSlot of the partner's NPC id and the owner; 0 none.
  virtual int32_t FindPartnerSlot(uint32_t npcId, uint32_t ownerId) const;
  // The battle bar's rows: TWY_BattleMainForm.RefreshFighterRow (kind 4 the
  // main partner, 24 another), ClearPartnerRow (the row's entry of the bar's
  // fighter table zeroed) and FighterPresetFlag (the preset, automatic, flag
  // of the fighter slot's row; 0 none).
  virtual void RefreshFighterRow(uint8_t kind, uint8_t row);
  virtual void ClearPartnerRow(uint8_t row);
  virtual uint8_t FighterPresetFlag(int32_t slot) const;
};

// A support NPC the server offers (86/11), in the order received.
struct SupportNpcRecord {
  uint16_t Id = 0;  // 0 = empty
  uint8_t Selected = 0;
  uint8_t Locked = 0;  // never stored in the file
  uint8_t Sent = 0;
};

// Per list position: the duty state and the automatic switch; the Sent mark
// of a confirm is kept here by partner row (list position and partner row
// agree while each partner's number is its row).
struct OrganRow {
  uint8_t State = 0;  // 0..8
  uint8_t Auto = 0;   // 0 manual, 3 automatic
  uint8_t Sent = 0;
};

inline constexpr int32_t kOrganRows = 10;
inline constexpr std::size_t kOrganFileBytes = 70;

// What a BattleOrg.Dat holds, read from its first 70 bytes at most: the
// support entries once 30 bytes are there, the partner entries once all 70
// are; a shorter file gives what it reaches.
struct TOrganFile {
  struct Support {
    uint16_t Id = 0;
    uint8_t Selected = 0;
  };
  struct Partner {
    uint16_t Id = 0;
    uint8_t Assigned = 0;
    uint8_t Auto = 0;
  };
  bool HasSupports = false, HasPartners = false;
  std::array<Support, kOrganRows> Supports{};
  std::array<Partner, kOrganRows> Partners{};
};
TOrganFile ReadOrganFile(std::span<const uint8_t> bytes);

class TBattleOrganForm : public widgets::TQo_FixedForm {
 public:
  TBattleOrganForm();
  ~TBattleOrganForm() override;

  // ---- what the window reads beyond itself (set by the installer or tests)
  std::function<player::TPlayer*()> PlayerSource;
  std::function<platform::FileSystem*()> FilesSource;
  // The NPC table holds the id (TFNpc.IndexOf above 0).
  std::function<bool(uint16_t)> KnownNpc;
  std::unique_ptr<TOrganFight> Fight;
  // The music when the window opens outside a fight: the playing file's name,
  // stopping it, playing a file, the scene's own music.
  struct TMusic {
    std::function<std::string()> Current;
    std::function<void()> Stop;
    std::function<void(const std::string&)> Play;
    std::function<void()> SceneMusic;
  } Music;

  // ---- fields, in declaration order (13.114's first)
  std::array<SupportNpcRecord, kOrganRows + 1> SupportNpcs{};  // 1..10
  uint8_t SupportCount = 0;
  uint8_t ForbidMode = 0;
  std::array<uint16_t, kOrganRows + 1> ForbiddenIds{};  // 1..10
  int32_t FightPlaces = 0;
  uint8_t ShowLimitNotice = 1;
  uint8_t OpenedByServer = 0;
  uint8_t AutoApplied = 0;
  std::array<OrganRow, kOrganRows + 1> Rows{};      // 1..10
  std::array<uint16_t, kOrganRows + 1> Assigned{};  // by partner row 1..10
  uint8_t HintShown = 0, HintSpecial = 0;
  // The hint arrow's animation: draws counted and the frame shown.
  uint32_t HintTicks = 0;
  int32_t HintFrame = 0;
  std::string MusicName;

  // ---- widgets
  widgets::TQo_FixedButton *CloseButton = nullptr, *LeaveButton = nullptr, *OkButton = nullptr,
                           *HealAllButton = nullptr;
  std::array<TOrganDutyButton*, kOrganRows + 1> DutyButtons{};
  std::array<widgets::TQo_FixedButton*, kOrganRows + 1> CheckBoxes{}, AutoButtons{};
  // The small partner panels (mode 0: a partner row of the player).
  std::array<player::TWy_MiniPetInfo*, 6> LineupPanels{};                // 1..5
  std::array<player::TWy_MiniPetInfo*, kOrganRows + 1> PartnerPanels{};  // 1..10
  // A third column, figure only, for rows 0..10; the line-up's figures are
  // drawn by the puppet, so nothing shows these.
  std::array<player::TWy_MiniPetInfo*, kOrganRows + 1> FigurePanels{};
  // One blank row per partner, under the duty buttons, for the hover mark.
  widgets::TWy_ImgListItem* RowList = nullptr;
  // Draws the line-up's figures (made with no owner).
  std::unique_ptr<actors::THuman> LineupPuppet;
  // The duty pop-ups; made by the window, registered beside it.
  TBattlePetStatusForm* PetStatus = nullptr;
  TBattleHelpStatusForm* HelpStatus = nullptr;

  // ---- the window
  void Show() override;
  void Hide() override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;

  // ---- 13.113
  void ClearData();
  void SetRowState(int32_t number, uint8_t state);
  void SetRowAuto(int32_t number, bool on);
  void RefreshRows();
  void ListPartners();
  void DrawLineup();
  void DrawCounts();
  void UpdateHint();
  int32_t HintTarget() const;
  void DrawHint() override;
  void StateClick(int32_t k);
  void CheckClick(int32_t k);
  void AutoClick(int32_t k);
  void TogglePartnerLineup(int32_t number, bool removeOnly, bool allowMainRecall);
  bool CanAssignMore() const;
  void HealAllClick();
  void HealAllConfirm();
  void CloseClick();

  // ---- 13.114. RevSupportNpcs is also known as RevOrganList, RevForbidden
  // as RevOrganSlots, RevOpen as RevOrgan, ClearData as RevOrganDone,
  // RevHealDone as RevHealAll, RevHealNoPoints as RevHealAllRefused.
  void RevSupportNpcs(const net::BodyReader& body);
  void AddSupportNpc(uint16_t id, uint8_t level, uint8_t flag);
  void RevForbidden(const net::BodyReader& body);
  void RevOpen(const net::BodyReader& body);
  void RevStopCg();
  void RevHealDone();
  void RevHealNoPoints();
  bool IsLockedSupport(uint16_t npcId) const;  // also known as IsForcedFighter
  bool IsForbidden(uint16_t npcId) const;      // also known as IsForbiddenFighter
  void Confirm();
  void SendClose();
  // Called by the fight field's frame step; works once per fight.
  void ApplyAutoModes();
  void ApplyRowAutoMode(int32_t k);
  void ReadAutoFromBar();
  // The settings file, built whole (also known as LoadSettings for LoadFile).
  std::array<uint8_t, kOrganFileBytes> FileBytes() const;
  void SaveFile();
  void LoadFile();
  // Also known as DeleteRoleFiles' line-up part; Kind 1 the first character,
  // 2 the second.
  void DeleteFile(uint32_t roleId, uint8_t kind);
  static std::string FileName(uint32_t playerId);

  // ---- the partner queries (TBasePlayer.FindPartnerByNo and the line-up
  // places of TPlayer)
  player::TPlayer* Player() const;
  uint8_t PartnerRowOf(int32_t number) const;
  actors::TFollowNpc* PartnerAt(uint8_t row) const;
  uint8_t LineupPos(uint8_t row) const;
  uint8_t FreeLineupPos() const;
  bool InFight() const;  // fight state neither 0 nor 4
  uint8_t FightState() const;
  bool PartnerTicked(int32_t k) const;

 private:
  // A button keeps its picture while the name stays the same (the row
  // refresh sets every row's pictures each frame).
  void SetButtonPicture(widgets::TQo_FixedButton& button, const char* name);
  std::vector<std::pair<const widgets::TQo_GrBasic*, const char*>> shownPictures_;
  // The frame sets the buttons in the same order each time: the entry after
  // the last one found is tried first.
  std::size_t nextShown_ = 0;
  std::array<uint8_t, kOrganRows + 1> ticked_{};  // the check box shows a tick
  // Pictures found once (a miss is looked up again the next time).
  int32_t Picture(int32_t& cached, const std::string& name) const;
  mutable std::array<int32_t, 9> elementIcons_{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  mutable int32_t disableBar_ = -1;
  void WriteName(const actors::TFollowNpc& partner, TPoint at) const;
};

// The one line-up window, while it exists.
TBattleOrganForm* BattleOrganForm();

// The partner duty pop-up (await, main partner, assign to fight).
class TBattlePetStatusForm : public widgets::TQo_Form {
 public:
  explicit TBattlePetStatusForm(TBattleOrganForm& organ);
  void Paint() override;
  void Hide() override;
  using widgets::TQo_Form::Click;  // the widget's own stays reachable
  void Click(int32_t tag);
  uint16_t Row = 0;                                    // the list position 1..10; 0 none
  std::array<widgets::TQo_FixedButton*, 4> Buttons{};  // 1..3

 private:
  TBattleOrganForm& organ_;
};

// The support NPC duty pop-up (await, assign to fight); nothing opens it, as
// the line-up never shows its support column.
class TBattleHelpStatusForm : public widgets::TQo_Form {
 public:
  explicit TBattleHelpStatusForm(TBattleOrganForm& organ);
  void Paint() override;
  void Hide() override;
  using widgets::TQo_Form::Click;  // the widget's own stays reachable
  void Click(int32_t tag);
  uint16_t Row = 0;
  std::array<widgets::TQo_FixedButton*, 3> Buttons{};  // 1..2

 private:
  TBattleOrganForm& organ_;
};

// Registers the receivers of 86/11..17 and 35/2's part over the one window.
void RegisterLineupMessages(net::TFConnect& connect);

}  // namespace fight
