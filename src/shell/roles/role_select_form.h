#pragma once
// The character selection: the account's roles in two slots, left and right,
// each with its figures, name, level, gauges and rank, or an empty panel with
// a create button. From here the player enters the game with a role, creates
// one in an empty slot, deletes one after giving its password, or goes back
// to the login window. A door closes over the slots each time it opens.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "net/messages/road/road_records.h"
#include "shell/login/login_windows_link.h"
#include "shell/road/login_windows.h"
#include "shell/roles/role_preview.h"
#include "widgets/buttons/button.h"
#include "widgets/windows/form.h"

namespace shell {

inline constexpr uint8_t kRoleSlots = 3;  // slot 3 is kept but not shown
inline constexpr uint8_t kFirstFacing = 8, kLastFacing = 15;
inline constexpr uint32_t kDoorMs = 265;  // the door offset reaches its end here
inline constexpr uint32_t kIdleBaseMs = 6000;
inline constexpr int32_t kIdleSpreadMs = 2000;

// The door offset after Ms milliseconds: 1.5 x ceil(Ms x 139 / 400),
// truncated, staying at 139.
int32_t DoorOffset(uint32_t Ms);

// "10" + the sex of the body type as two digits + "_nm01".
std::string RoleVoiceName(uint8_t BodyType);

// The role of one slot.
struct CharacterInfo {
  net::RoleRecord Record;
  std::array<uint16_t, 7> Equip{};  // by equipment position 1..6; 0 none
  uint8_t Facing = 11;              // action row of the standing figure, 8..15
  bool Held() const { return Record.Level != 0; }
};

class TQo_SelectCharacter : public widgets::TQo_Form {
 public:
  enum TButtonKind : int32_t {
    kEnterLeft = 1,
    kEnterRight = 2,
    kCreateOrDeleteLeft = 3,
    kCreateOrDeleteRight = 4,
    kChooseSlot0 = 11,  // 11..13: slot 0..2 at once
  };
  enum TArrowKind : int32_t { kLeftSlotLeft = 1, kLeftSlotRight = 2, kRightSlotLeft = 3, kRightSlotRight = 4 };

  TQo_SelectCharacter();
  ~TQo_SelectCharacter() override;

  // Starts the idle timers.
  void Show() override;
  // Ends the door and hides the slot controls.
  void Hide() override;
  // The slots, once the door has finished.
  void Paint() override;
  // The door while it runs, else the slot controls; the seconds counter.
  void FramePass(widgets::TQo_HInputDevice& Device) override;

  // ---- the role list, record by record (the message reads the body)
  void ClearSlot(uint8_t Slot);
  void ClearSlots();
  // Refuses a record for slot 0 or above 3 with a log line.
  void SetRoleSlot(const net::RoleRecord& Role);
  // The list has been read: hands the login on, then enters at once (automatic
  // reconnection) or shows the slots behind the closing door.
  void ShowRoleList();
  void BuildFigure(uint8_t Slot);

  void ButtonClick(int32_t Kind);
  void EnterGame(uint8_t Slot);
  bool PlayRoleVoice(uint8_t Slot);
  void TurnFigure(int32_t Kind);
  void Back();
  void DeleteConfirmed();
  void DeleteCancelled();
  // True when it entered the role the reconnection file names.
  bool AutoEnter();
  void StartDoor();

  // Slots 1..3 (index 0 unused).
  std::array<CharacterInfo, kRoleSlots + 1> Slots{};
  // Standing and portrait figures of slots 1 and 2.
  std::array<actors::THuman, 3> Figures{}, Portraits{};
  uint8_t ChosenSlot = 0;
  // A role was chosen and its world has not come yet: the selection is hidden
  // and the player not in the world, so a lost connection would otherwise go
  // untold and leave an empty screen.
  uint8_t EntryAwaited = 0;
  uint8_t DeletingSlot = 0;
  // The door: 0 idle, 1 closing, 3 finished.
  uint8_t DoorState = 0;
  uint32_t DoorStart = 0;
  int32_t DoorOffsetNow = 0;
  bool DoorDone = false;
  bool DoorSoundPlayed = false;
  std::array<uint32_t, 2> IdleTimers{};
  uint32_t Seconds = 0;
  TFigureDrawer* Drawer = &SpriteFigureDrawer();

  // Per slot 1 and 2 (index 0 unused).
  std::array<widgets::TQo_FixedButton*, 3> EnterButtons{}, CreateButtons{}, DeleteButtons{}, ArrowLeft{}, ArrowRight{};
  std::array<widgets::TQo_GrBasic*, 3> ElementIcons{};
  widgets::TQo_FixedButton* BackButton = nullptr;

 private:
  bool GameMaster() const;
  void RefuseSecondRole() const;
  void CreateOrDelete(uint8_t Slot);
  void StepDoor();
  // Enter, delete, the arrows and the element icon: shown with a role.
  std::array<widgets::TQo_GrBasic*, 5> RoleControls(uint8_t Slot) const;
  void ShowSlotControls();
  void HideSlotControls();
  void PaintSlot(uint8_t Slot);
  uint32_t lastSecond_ = 0;
};

struct TWindowEntry;
// The window set-up's maker; the window it makes is the one SelectCharacter
// answers for the rest of the process.
widgets::TQo_GrBasic* MakeSelectCharacter(const TWindowEntry& Entry);
TQo_SelectCharacter* SelectCharacter();

// The selection side of the login windows' seam: forwards the role-list
// calls to the window and everything else to the next binding.
class TRoleSelectionBinding final : public TLoginWindowsForward {
 public:
  TRoleSelectionBinding(TQo_SelectCharacter& window, shell::LoginWindows& rest)
      : TLoginWindowsForward(&rest), window_(window) {}

  void HideRoleSelection() override { window_.Hide(); }
  uint8_t CurrentRoleIndex() override { return window_.ChosenSlot; }
  void ClearRoleSlots() override { window_.ClearSlots(); }
  void SetRoleSlot(const net::RoleRecord& role) override { window_.SetRoleSlot(role); }
  void ShowRoleList() override { window_.ShowRoleList(); }
  uint8_t PendingDeletionSlot() override { return window_.DeletingSlot; }
  void RemoveRole(uint8_t slot) override {
    window_.ClearSlot(slot);
    window_.DeletingSlot = 0;
  }

 private:
  TQo_SelectCharacter& window_;
};

}  // namespace shell
