/*
 * Moves weapons between the player's bag and the organisation's stocks by sending requests. While
 * the window is visible FramePass reloads the bag slots, clicks mark slots through ToggleSlot, and
 * Deposit sends the marked slot numbers; Withdraw instead reads the seven amount boxes. Neither
 * request touches the stock figures here: Paint takes them from the manager's ArmyStock, so they
 * change only when the manager's do.
 */
#include "guild/army/army_weapon_bank.h"

#include <optional>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "guild/donations/donation.h"
#include "guild/form_drawing.h"
#include "guild/organ_manage.h"
#include "net/messages/community/organisation_messages.h"
#include "widgets/boxes/notice_box.h"

namespace guild {
namespace {

TQo_ArmyWeaponBank* g_armyWeaponBankForm = nullptr;

constexpr int32_t kCell = TQo_DonateItem::kSide;
constexpr int32_t kRefusalMs = 1200;

}  // namespace

TQo_ArmyWeaponBank::TQo_ArmyWeaponBank() {
  Name = "TQo_ArmyWeaponBank";
  SetPicture("form_Donate", kLeft, kTop, kWidth, kHeight, 0, 0, 0, 0, 0);
  Visible = 0;
  for (int32_t n = 1; n <= static_cast<int32_t>(kSlots); ++n) {
    // Slots count from 1 and run five to a row: n = 7 gives column 1, row 1.
    const int32_t column = (n - 1) % 5, row = (n - 1) / 5;
    auto* slot = new TQo_DonateItem(this, n, 20 + kCell * column, 70 + kCell * row);
    slot->OnClick = [this, n] { ToggleSlot(n); };
    Slots[static_cast<std::size_t>(n)] = slot;
  }
  for (std::size_t k = 0; k < kWeapons; ++k) {
    auto* editor = new widgets::TQo_Editor(this);
    // Box k has to line up with the stock panel Paint draws for kind k + 1: box 0 sits at Y 56,
    // and kind 1's panel at 26 + 30 = 56.
    editor->SetPicture("editorBG", 320, 56 + 30 * static_cast<int32_t>(k), 74, 21, 1, 0, 0, 50, 20);
    editor->Color = 0xFFFFFF;
    editor->SetInputKind(1);
    editor->SetMaxLength(10);
    editor->Relayout();
    editor->SetText("0");
    AmountEditors[k] = editor;
  }
  WithdrawButton = widgets::PictureButton(this, "btn_Bank_Gold_L", 200, 108, 27, 22);
  WithdrawButton->OnClick = [this] { Withdraw(); };
  DepositButton = widgets::PictureButton(this, "btn_Bank_Gold_R", 200, 182, 27, 22);
  DepositButton->OnClick = [this] { Deposit(); };
  SmallClose = widgets::PictureButton(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17);
  CloseButton = widgets::PictureButton(this, "Btn_Close_1", (kWidth - 70) / 2, kHeight - 44, 70, 25);
  CloseButton->SetHint("[ESC]");
  for (widgets::TQo_FixedButton* b : {SmallClose, CloseButton}) b->OnClick = [this] { Hide(); };
  g_armyWeaponBankForm = this;
}

TQo_ArmyWeaponBank::~TQo_ArmyWeaponBank() {
  if (g_armyWeaponBankForm == this) g_armyWeaponBankForm = nullptr;
}

TQo_ArmyWeaponBank* ArmyWeaponBank() { return g_armyWeaponBankForm; }

void TQo_ArmyWeaponBank::SetColor(TColor AColor) {
  widgets::TQo_FixedForm::SetColor(AColor);
  // The loop starts at 1 because Slots[0] stays null.
  for (std::size_t n = 1; n <= kSlots; ++n) Slots[n]->SetColor(AColor);
}

void TQo_ArmyWeaponBank::LoadBag() {
  for (std::size_t n = 1; n <= kSlots; ++n)
    Slots[n]->LoadBagSlot(BagItemFacts(static_cast<int32_t>(n)).Class == kWeaponClass);
}

void TQo_ArmyWeaponBank::FramePass(widgets::TQo_HInputDevice& Device) {
  // Loading comes first, so the base pass works on slots that match the bag in this frame.
  if (Visible) LoadBag();
  widgets::TQo_FixedForm::FramePass(Device);
}

void TQo_ArmyWeaponBank::ToggleSlot(int32_t n) {
  if (n < 1 || n > static_cast<int32_t>(kSlots)) return;
  TQo_DonateItem& slot = *Slots[static_cast<std::size_t>(n)];
  // An empty slot cannot be marked; a second click on a filled one takes the mark off.
  if (slot.HoldsItem()) slot.Selected = !slot.Selected;
}

void TQo_ArmyWeaponBank::Withdraw() {
  std::array<std::string, kWeapons> boxes;
  for (std::size_t k = 0; k < kWeapons; ++k) boxes[k] = AmountEditors[k]->Text;
  // A box takes ten characters but an amount travels in 16 bits, so 70000 is refused, being above
  // 65535. After a refusal the boxes keep their texts and nothing is sent, not even the amounts
  // that would fit.
  const std::optional<std::vector<std::pair<uint8_t, uint16_t>>> pairs = WithdrawPairs(boxes);
  if (!pairs) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("數量超過上限"), kRefusalMs);
    return;
  }
  // The amounts are already parsed into pairs, so clearing the boxes loses nothing. It comes
  // before the empty check, so boxes that gave no pair go back to "0" too.
  for (widgets::TQo_Editor* editor : AmountEditors) editor->SetText("0");
  if (pairs->empty()) return;
  net::WeaponBankAmounts body;
  for (const auto& [kind, amount] : *pairs) body.Entries.push_back({kind, amount});
  net::SendWeaponBankAmounts(body);
}

void TQo_ArmyWeaponBank::Deposit() {
  net::WeaponBankSlots body;
  for (std::size_t n = 1; n <= kDepositSlots; ++n)
    if (Slots[n]->Selected) body.Slots.push_back(static_cast<uint8_t>(n));
  if (!body.Slots.empty()) net::SendWeaponBankSlots(body);
}

void TQo_ArmyWeaponBank::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TPoint at = GetScreenPos();
  DrawNamed("icon_weaponry", at.X + 15, at.Y + 7);
  DrawNamed("icon_withDraw", at.X + 16, at.Y + 40);
  DrawNamed("icon_ItemGrids", at.X + 16, at.Y + 66);
  const TNB_OrganManage* m = OrganManage();
  const uint8_t effect = TextEffectOf(Color);
  for (int32_t k = 1; k <= static_cast<int32_t>(kWeapons); ++k) {
    DrawNamed("icon_" + std::to_string(kWeaponIcons[static_cast<std::size_t>(k - 1)]) + "s", at.X + 230,
              at.Y + 22 + 30 * k);
    DrawNamed("panel16", at.X + 262, at.Y + 26 + 30 * k);
    // Weapon kinds 1..7 lie at ArmyStock entries 5..11, hence k + 4. Without a manager the icons
    // and panels are drawn with no figures.
    if (m)
      WindowText(at.X + 264, at.Y + 28 + 30 * k, effect, Color,
                 std::to_string(m->ArmyStock[static_cast<std::size_t>(k + 4)]));
  }
}

}  // namespace guild
