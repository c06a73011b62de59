#pragma once
// TVX_AutoPlayForm: the remote controller's window. The server plays the
// character on the map; this window keeps the settings, sends them when
// automatic play starts (5/18 with 6 or 7, then 23/78), shows the state and
// stops it (23/79, 5/18 with 7). Its settings are saved per character in the
// user folder at every start and read back at the scene entry
// (auto_play_files.h).
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "fight/autoplay/auto_play_files.h"
#include "items/item_unit.h"
#include "items/slots/drop_rules.h"
#include "items/slots/item_image.h"
#include "net/messages/player/feature_messages.h"
#include "widgets/windows/form.h"

namespace platform {
class FileSystem;
}
namespace widgets {
class TQo_Editor;
class TQo_FixedButton;
class TPerScrollBar;
}  // namespace widgets
namespace player {
class TPlayer;
}

namespace fight {

// A throw-away unit: the item unit of the compound amount dialog (no drag
// starts from it) that also takes items dropped from the bag; a right click
// empties it.
class TZK_ItemUnit : public items::TZK_ItemUnit, public items::TItemDropTarget {
 public:
  explicit TZK_ItemUnit(widgets::TQo_GrBasic* parent = nullptr);
  items::TDropTarget DropTargetKind() const override { return items::TDropTarget::AutoPlayItemKey; }
  void Empty();
};

class TVX_AutoPlayForm : public widgets::TQo_FixedForm {
 public:
  TVX_AutoPlayForm();
  ~TVX_AutoPlayForm() override;

  void Show() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;

  void OptionClick(int32_t n);
  // The auto-reconnect box: flips the switch; while on, the connection file
  // is written.
  void ToggleReconnect();
  // Unit 1..5; refusals show their notice and change nothing.
  void DropThrowItem(int32_t unit, uint16_t itemId);
  void ClearThrowUnit(int32_t unit);
  void Start();
  void StopAutoPlay();
  // The server ended automatic play: the same clean-up, nothing sent.
  void ServerStop();
  // 5/4: wandering is off after entering the world, unless the world was
  // entered by an automatic reconnection, which goes on as it was.
  void ClearWander();
  // After a reconnection: the plans' windows reload and the remembered slot
  // comes back (the partner-list handler then sends 23/76 and runs Start).
  void RestoreAfterReconnect();
  // The connection dropped while automatic play ran: the remote controller's
  // slot is kept for the restart after the next login.
  void RememberSlotForReconnect();

  // ---- the settings files
  static std::string FileNumber(int32_t id);  // also known as the file-number helper
  void ResetPlayerAutoPlay();
  void LoadSdFile();
  void LoadSettings();  // the adv file
  void SaveSdFile();
  void SaveAdvFile();
  // Slot 1 the base id, slot 2 base id + 4500000: that character's sd file.
  void DeleteRoleFile(uint32_t baseId, uint8_t slot);

  // The 23/78 settings Start built; none before.
  const std::optional<net::AutoPlayStart>& Settings() const { return Sent; }
  // The 5/18 code Start and StopAutoPlay set before sending.
  uint8_t StateCode = 7;

  // ---- widgets
  std::array<widgets::TQo_FixedButton*, 12> Boxes{};  // 1..11
  std::array<widgets::TPerScrollBar*, 5> Bars{};      // 1..4
  std::array<widgets::TQo_Editor*, 10> Editors{};     // 1..9
  std::array<TZK_ItemUnit*, 6> Units{};               // 1..5
  widgets::TQo_FixedButton* ReconnectBox = nullptr;
  widgets::TQo_FixedButton* StartButton = nullptr;
  widgets::TQo_FixedButton* StopButton = nullptr;
  widgets::TQo_FixedButton* PlusButton = nullptr;

  // ---- state
  std::array<uint8_t, 12> Options{};  // the boxes, 1..11
  std::array<int32_t, 6> ThrowIds{};  // 1..5
  bool VersionUpdated = false;
  uint8_t RememberedSlot = 0;  // the remote controller's slot before a reconnection
  std::function<platform::FileSystem*()> FilesSource;
  std::function<player::TPlayer*()> PlayerSource;

 private:
  void SetBox(int32_t n, bool on);
  void RefreshReconnectBox();
  void SetEditorValue(int32_t n, int32_t value);
  int32_t EditorValue(int32_t n) const;
  void MarkRemoteSlot(uint8_t state);
  void ClearRunState(player::TPlayer& p);
  void BuildBody(const player::TPlayer& p);
  TSdSettings CurrentSd() const;
  void ApplySd(const TSdSettings& s, bool toPlayer);

  std::optional<net::AutoPlayStart> Sent;
};

// The one window, while it exists.
TVX_AutoPlayForm* AutoPlayWindow();

}  // namespace fight
