/*
 * Puts together a donation of gold and bag items and previews its effect. While the window is
 * visible FramePass reloads the slots; ToggleSlot marks one and has Recount rebuild Sums, while
 * MoneyChanged keeps EnteredGold at the last accepted amount. Paint shows the manager's stocks
 * beside what Sums and EnteredGold would add. Donate checks again, sends the gold and the marked
 * slot numbers, and hides the window, which clears the whole entry.
 */
#include "guild/donations/donate_form.h"

#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "events/event_entry.h"
#include "guild/form_drawing.h"
#include "guild/organ_manage.h"
#include "net/messages/community/organisation_messages.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"

namespace guild {
namespace {

TQo_DonateForm* g_donateForm = nullptr;

constexpr int32_t kDonateFormRefusalMs = 2000, kGoldNoticeMs = 1200;
constexpr int32_t kDonateFormCell = TQo_DonateItem::kSide;
constexpr int32_t kDonateFormRowPitch = 32;

// Material kinds the window offers: 1..8, 10..22, 24..36.
bool OfferedMaterial(uint8_t kind) { return kind >= 1 && kind <= 36 && kind != 9 && kind != 23; }

// Weapons are offered at once, whatever their material kind or Busy flag. Anything else must pass
// all three tests: material kind 10 is offered in class 19 when not busy, but kind 9 is not
// offered in that class.
bool Offered(const TBagItemFacts& item) {
  if (item.Class == kWeaponClass) return true;
  return OfferedMaterial(item.MaterialKind) && (item.Class < 20 || item.Class > 22) && !item.Busy;
}

void DonateFormNotice(const char* utf8, int32_t ms) { widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), ms); }

// Without a local player this is 0, so any positive amount counts as too much.
int64_t CarriedGold() {
  const player::TPlayer* me = player::LocalPlayer();
  return me ? me->Gold : 0;
}

// Entry 1 of Resources is the gold; Paint shows entries 1..5.
int64_t StockGold() {
  const TNB_OrganManage* m = OrganManage();
  return m ? m->Resources[1] : 0;
}

}  // namespace

TQo_DonateForm::TQo_DonateForm() {
  Name = "TQo_DonateForm";
  SetPicture("form_Donate", kLeft, kTop, kWidth, kHeight, 0, 0, 0, 0, 0);
  Visible = 0;
  for (int32_t n = 1; n <= static_cast<int32_t>(kSlots); ++n) {
    const int32_t column = (n - 1) % 5, row = (n - 1) / 5;
    auto* slot = new TQo_DonateItem(this, n, 223 + kDonateFormCell * column, 60 + kDonateFormCell * row);
    slot->OnClick = [this, n] { ToggleSlot(n); };
    Slots[static_cast<std::size_t>(n)] = slot;
  }
  OkButton = widgets::PictureButton(this, "btn_ok_1", (kWidth - 182) / 2, 282, 70, 25);
  OkButton->OnClick = [this] { Donate(); };
  CancelButton = widgets::PictureButton(this, "Btn_cancel", (kWidth - 182) / 2 + 112, 282, 70, 25);
  CloseButton = widgets::PictureButton(this, "Btn_Close_s_1", kWidth - 23, 5, 17, 17);
  for (widgets::TQo_FixedButton* b : {CancelButton, CloseButton}) b->OnClick = [this] { Hide(); };
  MoneyEditor = new widgets::TQo_Editor(this);
  MoneyEditor->SetPicture("editorBG", 247, 243, 128, 24, 1, 0, 0, 50, 20);
  MoneyEditor->Color = 0xFFFFFF;
  MoneyEditor->SetInputKind(1);
  MoneyEditor->SetMaxLength(10);
  MoneyEditor->Relayout();
  MoneyEditor->SetText("0");
  // Attached after the starting "0" is set, so that first text cannot reach MoneyChanged.
  MoneyEditor->OnChange = [this] { MoneyChanged(); };
  g_donateForm = this;
}

TQo_DonateForm::~TQo_DonateForm() {
  if (g_donateForm == this) g_donateForm = nullptr;
}

TQo_DonateForm* DonateForm() { return g_donateForm; }

// Tells whether the player's present state allows a donation, and shows the notice if not. The
// conditions are all worked out while the table is built, so each one that uses the player needs
// its own null test. The first true row wins: a player who is fighting with a stall open sees only
// the fighting notice.
bool TQo_DonateForm::CanDonate() const {
  const player::TPlayer* me = player::LocalPlayer();
  seams::MainForm& shell = base::Service<seams::MainForm>();
  const struct {
    bool Refused;
    const char* Utf8;
  } checks[] = {
      {events::ScriptRunning(), "忙碌中無法捐贈"},
      {me && me->FightState != 0, "戰鬥中無法捐贈"},
      {me && me->StallOpen(), "擺攤中無法捐贈"},
      {player::LocalPlayerScene() == kJailScene, "關監中無法捐贈"},
      {shell.WindowShown("TNB_TradeMenu"), "玩家交易中無法捐贈"},
      {shell.WindowShown("TNB_TradeFNpcMenu"), "玩家夥伴交易中無法捐贈"},
  };
  for (const auto& check : checks) {
    if (!check.Refused) continue;
    DonateFormNotice(check.Utf8, kDonateFormRefusalMs);
    return false;
  }
  return true;
}

void TQo_DonateForm::Show() {
  // On a refusal the window stays as it was, and CanDonate has already said why.
  if (CanDonate()) widgets::TQo_FixedForm::Show();
}

void TQo_DonateForm::Hide() {
  widgets::TQo_FixedForm::Hide();
  // The marks and sums go with the window, so the next opening starts from an empty donation.
  // Donate relies on this too, and must have filled its message before calling Hide.
  for (std::size_t n = 1; n <= kSlots; ++n) {
    Slots[n]->Selected = false;
    Slots[n]->EmptyItem();
  }
  MoneyEditor->SetText("0");
  EnteredGold = 0;
  Sums = {};
  ContributionShown = 0;
}

void TQo_DonateForm::SetColor(TColor AColor) {
  widgets::TQo_FixedForm::SetColor(AColor);
  for (std::size_t n = 1; n <= kSlots; ++n) Slots[n]->SetColor(AColor);
}

void TQo_DonateForm::LoadBag() {
  for (std::size_t n = 1; n <= kSlots; ++n) Slots[n]->LoadBagSlot(Offered(BagItemFacts(static_cast<int32_t>(n))));
}

void TQo_DonateForm::FramePass(widgets::TQo_HInputDevice& Device) {
  // Skipped while hidden, so the slots Hide emptied stay empty until the window is shown again.
  if (Visible) LoadBag();
  widgets::TQo_FixedForm::FramePass(Device);
}

// Rebuilds the sums from every marked slot instead of adding or subtracting one item, so taking a
// mark off needs no separate path. The item facts are read from the bag by slot number.
void TQo_DonateForm::Recount() {
  std::vector<TDonationItem> selected;
  for (std::size_t n = 1; n <= kSlots; ++n) {
    if (!Slots[n]->Selected) continue;
    const TBagItemFacts item = BagItemFacts(static_cast<int32_t>(n));
    selected.push_back({item.Class, item.ItemId, item.MaterialKind, item.MaterialValue, item.Count});
  }
  Sums = SumDonation(selected);
}

void TQo_DonateForm::ToggleSlot(int32_t n) {
  if (n < 1 || n > static_cast<int32_t>(kSlots)) return;
  TQo_DonateItem& slot = *Slots[static_cast<std::size_t>(n)];
  if (slot.HoldsItem()) slot.Selected = !slot.Selected;
  Recount();
}

void TQo_DonateForm::MoneyChanged() {
  const TGoldVerdict verdict = CheckDonationGold(MoneyEditor->Text, CarriedGold(), StockGold());
  // A refused amount puts the last accepted one back: with 500 accepted and 5000 refused, the box
  // returns to "500" and EnteredGold does not change.
  if (!verdict.RefusalUtf8.empty()) {
    DonateFormNotice(verdict.RefusalUtf8.c_str(), kGoldNoticeMs);
    MoneyEditor->SetText(std::to_string(EnteredGold));
    return;
  }
  EnteredGold = verdict.Gold;
  // Rewrites the text in plain form, so "007" accepted as 7 becomes "7". The comparison leaves a
  // matching text alone, which also ends the round if SetText reports a change. An empty box is
  // left empty, so the player can clear it before typing a new amount.
  if (MoneyEditor->Text != std::to_string(EnteredGold) && !MoneyEditor->Text.empty())
    MoneyEditor->SetText(std::to_string(EnteredGold));
}

void TQo_DonateForm::Donate() {
  // Asked again because a fight, a trade or a script may have begun since the window opened.
  if (!CanDonate()) return;
  // Read from the box itself; text that gives no number counts as 0.
  const int64_t gold = TypedNumber(MoneyEditor->Text).value_or(0);
  // Returning here keeps the window open with its marks, so the amount can be corrected.
  if (gold > CarriedGold()) return DonateFormNotice("金額超過", kGoldNoticeMs);
  net::Donation body;
  body.Money = static_cast<int32_t>(gold);
  for (std::size_t n = 1; n <= kSlots; ++n)
    if (Slots[n]->Selected) body.Slots.push_back(static_cast<uint8_t>(n));
  net::SendDonation(body);
  Hide();
}

void TQo_DonateForm::Paint() {
  widgets::TQo_FixedForm::Paint();
  const TNB_OrganManage* m = OrganManage();
  if (!m) return;
  const TPoint at = GetScreenPos();
  const uint8_t effect = TextEffectOf(Color);
  DrawNamed("icon_Resource", at.X + 15, at.Y + 7);
  DrawNamed("icon_armyWareHouse", at.X + 25, at.Y + 46);
  DrawNamed("icon_ItemGrids", at.X + 219, at.Y + 56);
  for (int32_t r = 0; r <= 4; ++r) {
    const std::string icon = "icon_Resource" + std::to_string(r + 1);
    const int32_t rowY = at.Y + 80 + kDonateFormRowPitch * r;
    // Centres the icon in its 32-pixel row: one 20 high is moved down by 6.
    DrawNamed(icon, at.X + 25, rowY + (kDonateFormRowPitch - NamedHeight(icon)) / 2);
    DrawNamed("panel16", at.X + 75, rowY + (kDonateFormRowPitch - NamedHeight("panel16")) / 2);
    const std::size_t resource = static_cast<std::size_t>(r + 1);
    // The gold row joins the typed gold and the marked weapons' gold: a stock of 1000 with 300
    // typed and 200 from weapons reads "1000+500". The other rows take their own entry of
    // Sums.Added.
    const int64_t added = r == 0 ? EnteredGold + Sums.WeaponGold : Sums.Added[resource];
    WindowText(at.X + 77, at.Y + 88 + kDonateFormRowPitch * r, effect, Color,
               std::to_string(m->Resources[resource]) + "+" + std::to_string(added));
  }
  WindowText(at.X + 25, at.Y + 248, effect, Color,
             base::Big5Text("貢獻度:") + std::to_string(ContributionShown) + "+" +
                 std::to_string(DonationContribution(Sums, EnteredGold)));
}

}  // namespace guild
