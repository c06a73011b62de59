#pragma once
// TZK_MagnetForm: the charm magnet (34021) pulls a named online player to the
// user. One window serves both sides: the puller names the target and sends
// 23/90 kind 1; the pulled player's client answers the server's question
// (23/80 kind 1) once, by OK, Cancel or its 10-second limit; 23/80 kind 3
// ends the pull on either side with a reason.
#include <array>
#include <cstdint>
#include <string>

#include "widgets/windows/form.h"

namespace net {
class BodyReader;
class TFConnect;
}  // namespace net
namespace widgets {
class TQo_Editor;
class TQo_FixedButton;
class TQo_ScrollButton;
class TQo_SelectText;
}  // namespace widgets

namespace crafting {

inline constexpr uint16_t kMagnetItem = 34021;
inline constexpr uint32_t kMagnetQuestionMs = 10000;
// The select mark of the magnet's bag slot while a pull is pending.
inline constexpr uint8_t kMagnetMark = 1;

class TZK_MagnetForm : public widgets::TQo_FixedForm {
 public:
  TZK_MagnetForm();
  ~TZK_MagnetForm() override;

  // Hides itself in a fight or when the magnet left its bag slot.
  void Paint() override;
  // The name list is rebuilt on every show.
  void Show() override;

  // The magnet's use choice: this bag slot, then the window.
  void Open(uint8_t bagSlot);
  void RebuildList();
  void FilterClick(int32_t n);
  void PickName(int32_t index);
  void UseClick();

  // 23/80: kinds 1 and 2 to RevAsk, 3 to RevResult; others are ignored.
  void RevMagnet(const net::BodyReader& body);
  void RevAsk(uint8_t kind, uint32_t id, uint8_t slot);
  void RevResult(uint8_t code);
  void AcceptPull();
  void RefusePull();
  void PullTimeout();
  // A bag item left its slot: the pending pull's magnet withdraws it.
  void ItemRemoved(uint8_t bagSlot, uint16_t itemId);
  // The pending pull of the magnet in this bag slot is withdrawn.
  void WithdrawPull(uint8_t bagSlot);

  // The text of a result or reason code.
  static std::string ResultText(uint8_t code);

  widgets::TQo_Editor* NameEditor = nullptr;
  widgets::TQo_FixedButton *OkButton = nullptr, *CloseButton = nullptr, *SmallCloseButton = nullptr;
  widgets::TQo_FixedButton *UpButton = nullptr, *DownButton = nullptr;
  std::array<widgets::TQo_FixedButton*, 3> Checks{};  // 1 friends, 2 members
  widgets::TQo_SelectText* NameList = nullptr;
  widgets::TQo_ScrollButton* ScrollBar = nullptr;

  uint8_t ShowFriends = 1, ShowMembers = 1;
  int32_t MagnetSlot = 0;
  uint32_t TargetId = 0;  // only while 23/90 kind 1 is built
  uint32_t PendingTargetId = 0;
  int32_t PendingSlot = 0;
  uint32_t RequesterId = 0;
  uint8_t ReasonCode = 0;
  // The number of the pull question the talk box holds for this window; 0 none.
  uint32_t PullQuestion = 0;

 private:
  void SendStep(uint8_t step);
  // The refusal for a scene the puller may not pull from; false when none.
  bool SceneRefused() const;
};

TZK_MagnetForm* MagnetForm();
// 23/80, handed to the window.
void RegisterMagnetHandlers(net::TFConnect& connect);

}  // namespace crafting
