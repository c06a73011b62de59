#pragma once
// The inn's windows: the lodging window with the carried and the lodged
// partners (TWy_InnForm), the rest question and answer with the night's rest
// (TINNAskForm, TINNAnsForm) and the small lodging window (TINNFNpcForm).
#include <array>
#include <cstdint>
#include <string>

#include "housing/housing_access.h"
#include "widgets/buttons/button.h"
#include "widgets/lists/img_list_item.h"
#include "widgets/text/memo.h"
#include "widgets/windows/form.h"

namespace net {
struct InnAnswer;
struct InnRestPrice;
}  // namespace net
namespace player {
class TWy_MiniPetInfo;
class TPlayer;
}  // namespace player

namespace housing {

class THousing;

class TWy_InnForm final : public widgets::TQo_FixedForm {
 public:
  TWy_InnForm();
  ~TWy_InnForm() override;

  void Show() override;  // then RefreshPartnerLists
  void Hide() override;  // the script's step is done
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void RefreshPartnerLists();
  // A carried row chosen: refused (notice, deselected) when that partner
  // may not be lodged.
  void CarriedRowClick(int32_t index);
  void StoreClick();
  void TakeClick();
  // The n-th non-empty inn slot (n from 1); 0 for none.
  uint8_t SlotOfLodgedRow(int32_t n) const;

  THousing* House = nullptr;  // the installed one unless a test sets it
  widgets::TQo_FixedButton *CloseButton = nullptr, *CloseSmallButton = nullptr;
  widgets::TQo_FixedButton *StoreButton = nullptr, *TakeButton = nullptr;
  widgets::TWy_ImgListItem *CarriedList = nullptr, *LodgedList = nullptr;
  std::array<player::TWy_MiniPetInfo*, 22> PartnerPanels{};  // 1..10 carried, 12..21 lodged
  std::array<uint8_t, 11> TakeSlots{}, StoreRows{};          // 0-terminated
  uint8_t RequestPending = 0;

 private:
  THousing* Target() const;
  player::TPlayer* Me() const;
  // The partner number of carried list row n (0-based), its partner row.
  uint8_t CarriedRow(int32_t n) const;
  // The refusal of lodging this carried partner row; none when it may be.
  const char* StoreRefusal(uint8_t row, bool busyCheck) const;
  int32_t CarriedCount() const;
  int32_t LodgedCount() const;
  void DrawStatus(int32_t picture, int32_t x, int32_t y) const;
};

// The rest question's frame: its handlers serve the price question of 31/2.
class TINNAskForm final : public widgets::TQo_Form {
 public:
  TINNAskForm();
  ~TINNAskForm() override;
  void Show() override;  // the price text into the memo
  void Paint() override;
  // OK: enough gold sends 31/1, too little refuses and declines.
  void Confirm();
  void Decline();

  int32_t Price = 0;
  widgets::TQo_Memo* Memo = nullptr;
};

class TINNAnsForm final : public widgets::TQo_Form {
 public:
  TINNAnsForm();
  ~TINNAnsForm() override;
  void Paint() override;
  // Once a frame in the game: the rest's states (darkening, five seconds,
  // brightening and the receive queue released).
  void RestTick();
  // 31/10: the rest begins. False without the frame that ends it.
  bool StartRest();
  // The rest ended at once (a scene entry, the session's end): its flags
  // cleared and the inn's receive hold released.
  void EndRest();

  widgets::TQo_Memo* Memo = nullptr;
  uint8_t RestState = 0;  // 0 idle, 1 start asked, 2 darkened, 3 over
  uint8_t Resting = 0;
  uint16_t RestSeconds = 0;
  double RestStart = 0;  // date-time
  std::string SavedMusic;
};

class TINNFNpcForm final : public widgets::TQo_FixedForm {
 public:
  TINNFNpcForm();
  ~TINNFNpcForm() override;
  void Show() override;
  void Hide() override;
  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void CarriedRowClick(int32_t n);  // 1..4
  void LodgedRowClick(int32_t n);   // 1..6

  uint8_t SelectedRow = 0, SelectedSlot = 0;
  uint8_t TakeBlink = 0, StoreBlink = 0;
  uint8_t BlinkFrame = 3;
  uint32_t BlinkTime = 0, BlinkInterval = 100;
  widgets::TQo_FixedButton *StoreButton = nullptr, *TakeButton = nullptr;

 private:
  void DrawRow(TPoint at, const std::string& name, int32_t hp, uint8_t level, uint32_t colour) const;
};

TWy_InnForm* InnForm();
TINNAskForm* InnAskForm();
TINNAnsForm* InnAnsForm();
TINNFNpcForm* InnFNpcForm();

// 31/1 and 31/2: the inn keeper's answer and the price question.
void InnAnswer(const net::InnAnswer& answer);
void InnPriceAsked(const net::InnRestPrice& price);
bool InnResting();

}  // namespace housing
