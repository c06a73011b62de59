#pragma once
// TNB_TradeFNpcMenu: the window in which two players exchange one partner
// each with gold. The right half steps through the own partners with the
// arrows and offers the one shown; the left half shows what the server says
// the other player offers (25/12). "Btn_OK_2" lays the own offer down (25/11),
// "Btn_Trade_2" agrees (25/12 decision 1); a close button, a fight or any
// other way out cancels (25/12 decision 2).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "items/slots/equip_image.h"
#include "widgets/buttons/button.h"
#include "widgets/drawing/element_icon.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace actors {
class THuman;
class TFollowNpc;
}  // namespace actors
namespace net {
class BodyReader;
}

namespace trade {

class TNB_PopFNpcInfoForm;

class TNB_TradeFNpcMenu : public widgets::TQo_FixedForm {
 public:
  static constexpr int32_t kLeft = 171, kTop = 80, kWidth = 458, kHeight = 440;
  static constexpr int32_t kEquip = 12, kHolders = 6;

  // One side of the window: what it shows of a partner.
  struct TSide {
    std::array<items::TNB_EquipImage*, kHolders + 1> Holders{};  // 1..6, hidden
    std::array<items::TNB_EquipImage*, kEquip + 1> Equip{};      // 1..12
    items::TNB_EquipImage* Sublimation = nullptr;
    widgets::TWy_ElementIconPanel* Element = nullptr;
    widgets::TQo_Editor* Name = nullptr;
    widgets::TQo_Editor* Gold = nullptr;
  };

  TNB_TradeFNpcMenu();
  ~TNB_TradeFNpcMenu() override;

  // 25/10: the other player by id; see the refusals in the source.
  void Open(uint32_t otherId);
  // Cancels to the server (25/12 decision 2) and hides.
  void Cancel();
  void Show() override;
  // The window manager's ways out (Esc, a group hide) cancel like the close
  // buttons; the server's verdict and Cancel hide quietly.
  void Hide() override;
  void HideQuietly();
  // 25/12 from the sub byte on, whether the window is shown or not.
  void RevPartnerOffer(const net::BodyReader& body);
  void NextPartner();
  void PrevPartner();
  void ShowOwnPartner();
  void OkClick();
  void TradeClick();
  // The frame: a fight cancels, the buttons follow the offers, the figures
  // and their numbers are drawn, and the pop-up shows over a hovered partner.
  void FramePass(widgets::TQo_HInputDevice& device) override;

  TSide Own, Peer;
  std::unique_ptr<actors::THuman> OwnFigure;
  std::unique_ptr<actors::TFollowNpc> PeerFigure;
  std::string DetailBlock;
  uint8_t ValueByte = 0;
  widgets::TQo_FixedButton *OkButton = nullptr, *TradeButton = nullptr;
  widgets::TQo_FixedButton *CloseButton = nullptr, *CloseSmallButton = nullptr;
  widgets::TQo_FixedButton *ArrowLeft = nullptr, *ArrowRight = nullptr;
  widgets::TQo_Component *OkGrey = nullptr, *TradeGrey = nullptr;
  uint8_t OfferLocked = 0;
  int32_t PeerSlot = 0;
  uint8_t ChosenPartner = 0;  // the own partner row offered, 0 none
  uint8_t Decision = 0;
  uint8_t OfferReceived = 0;
  uint8_t ListPosition = 0;
  TNB_PopFNpcInfoForm* Popup = nullptr;
  // The other partner's drawn figure is under the pointer: the pop-up shows.
  bool PeerHovered() const;

 private:
  void MakeSide(TSide& side, int32_t nameX, int32_t elementX, int32_t equipLeft, int32_t extraLeft, int32_t holderLeft,
                TPoint holder6, TPoint sublimation, int32_t goldX);
  static void EmptySide(TSide& side);
  // The refusal of the level, stall and partner checks OK and Trade share;
  // true when one applied.
  bool LevelRefused();
  bool StallRefused();
  bool EquipRefused(int32_t firstExtra, int32_t lastExtra);
  // The partner's no-trade byte is its NPC record's no-sale byte, so the
  // second test of it is the first.
  bool PartnerRefused();
  void DrawSide(actors::THuman& figure, TPoint at, TPoint level, TPoint gauge, TPoint name, uint32_t nameColour,
                TPoint lives, TPoint value, uint8_t valueByte);
  bool quiet_ = false;
};

// The program's one partner trade window; none before the windows are made.
TNB_TradeFNpcMenu* TradeFNpcMenu();

}  // namespace trade
