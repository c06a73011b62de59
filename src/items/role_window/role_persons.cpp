// The person the role window shows (the player or a partner), the ride and
// wait buttons, the express delivery of a partner and the server's express
// answers (25/20, 25/22, 25/23), and the potential window's stage.
#include <string>

#include "actors/messages/player_cache.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "gamedb/rules/rule_predicates.h"
#include "items/bag/carried_items.h"
#include "items/bag/forage_partner.h"
#include "items/items.h"
#include "items/role_window/role_window.h"
#include "items/role_window/role_window_handlers.h"
#include "items/windows/express_form.h"
#include "net/message_groups.h"
#include "net/messages/missions/activity_messages.h"
#include "net/messages/trade/trade_messages.h"
#include "net/protocol.h"
#include "player/partners/pet_status_form.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/community_item_windows.h"
#include "seams/crafting_tools.h"
#include "seams/hud_hotkeys.h"
#include "seams/shell.h"
#include "seams/trade.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/text/message_markup.h"

namespace items {
namespace {

constexpr int32_t kExpressNoticeMs = 1500, kExpressDoneMs = 1200;

using widgets::Notice;

// A name from the server as it may stand in a shown text.
std::string SafeName(const std::string& name) { return widgets::EscapeMarkup(name); }

// Answers null for a row out of range, an empty row or a partner not present, so callers can hand
// in a lookup's row unchecked.
actors::THuman* PartnerAt(player::TPlayer& p, uint8_t row) {
  if (row < 1 || row > player::kPartnerRows) return nullptr;
  actors::TFollowNpc* f = p.Followers[row].get();
  return f && f->Present ? f : nullptr;
}

}  // namespace

// Splits the points into a stage and the steps within it, five to a stage: 4 gives {1, 4}, 6 gives
// {2, 1} and 12 gives {3, 2}. The first line is needed because 5 would otherwise meet the test
// below 6 and give {1, 5} instead of {2, 0}.
TPotentialStep PotentialStep(int32_t potential) {
  if (potential == 5) return {2, 0};
  if (potential < 6) return {1, potential};
  return {potential / 5 + 1, potential % 5};
}

// PersonCopy takes over the person's values at this moment, while Person points at the live
// object. The window doesn't own that object, so Person must be changed before it goes away.
void TQo_EquipForm2::ShowPerson(actors::THuman& person) {
  PersonCopy->Assign(person);
  Person = &person;
  UpdateExpressionButton();
}

void TQo_EquipForm2::UpdateExpressionButton() {
  if (!ExpressionButton) return;
  const player::TPlayer* me = LocalPlayer();
  // The id is held to 1 to 0xFFFF before it is narrowed to 16 bits; otherwise 65537 would be
  // looked up as 1.
  const bool partner = Person && Person != me && Person->Id > 0 && Person->Id <= 0xFFFF &&
                       gamedb::PartnerIndexOf(static_cast<uint16_t>(Person->Id)) != 0;
  // Depends on Page as well as on the person, so it has to run again when either changes.
  ExpressionButton->Visible = partner && Page != kPageBag ? 1 : 0;
}

void TQo_EquipForm2::ExpressionClicked() {
  if (Person) base::Service<seams::CommunityItemWindows>().ShowAffection(static_cast<uint32_t>(Person->Id));
}

// Shows the player and puts 0 into the index given.
void TQo_EquipForm2::ShowPlayerAt(uint8_t& index) {
  // The index is a reference to PersonIndex or FightPersonIndex, and it is cleared even when there
  // is no player to show.
  index = 0;
  if (player::TPlayer* p = LocalPlayer()) ShowPerson(*p);
}

// PersonIndex is taken over first and falls back to 0 through ShowPlayerAt when the number has no
// present partner.
void TQo_EquipForm2::SetPerson(uint8_t n) {
  PersonIndex = n;
  player::TPlayer* p = LocalPlayer();
  if (!p) return;
  actors::THuman* partner = n != 0 ? PartnerAt(*p, p->FindPartnerByNo(n)) : nullptr;
  if (partner)
    ShowPerson(*partner);
  else
    ShowPlayerAt(PersonIndex);
  PersonCopy->SetAction(11);
  // Copied last, so a number that fell back to 0 reaches the fight's index as 0 too.
  if (LocalPlayerFights()) FightPersonIndex = PersonIndex;
}

// One step through the partner numbers: past the last (or below 0) is the
// player; a number without a partner shows the player too.
void TQo_EquipForm2::StepPerson(int32_t delta) {
  player::TPlayer* p = LocalPlayer();
  if (!p) return;
  const bool fights = LocalPlayerFights();
  // In a fight the step starts from the person being controlled, even if the window shows another.
  int32_t index = fights ? FightPersonIndex : PersonIndex;
  const int32_t count = p->PartnerCount;
  // With 3 partners, going on from 3 gives 0 and going back from 0 gives 3, so the player sits
  // between the last and the first.
  if (delta > 0)
    index = index + 1 > count ? 0 : index + 1;
  else
    index = index != 0 ? index - 1 : count;
  actors::THuman* partner = index != 0 ? PartnerAt(*p, p->FindPartnerByNo(static_cast<uint8_t>(index))) : nullptr;
  // In a fight both indexes end up equal; outside one, FightPersonIndex is left alone.
  uint8_t& shown = fights ? FightPersonIndex : PersonIndex;
  if (partner) {
    shown = static_cast<uint8_t>(index);
    PersonIndex = shown;
    ShowPerson(*partner);
  } else {
    ShowPlayerAt(shown);
    PersonIndex = 0;
  }
}

void TQo_EquipForm2::NextPerson() { StepPerson(1); }

// Tells whether the leaving partner is the one shown by comparing pointers, so the row must still
// hold that partner when this is called. A hidden window changes nothing, not even LeftPartnerId.
void TQo_EquipForm2::PartnerLeft(uint8_t row, uint32_t npcId) {
  if (!Visible) return;
  player::TPlayer* p = LocalPlayer();
  const bool shown = p && row >= 1 && row <= player::kPartnerRows && Person == p->Followers[row].get();
  if (!shown) {
    LeftPartnerId = 0;
    return;
  }
  LeftPartnerId = npcId;
  // Stepping back and then on lands on the same number: outside a fight 2 becomes 1 and then 2
  // again, showing whoever has that number now. The test keeps an index of 0 from wrapping.
  if (PersonIndex > 0) --PersonIndex;
  NextPerson();
}
void TQo_EquipForm2::PrevPerson() { StepPerson(-1); }

void TQo_EquipForm2::Click() {
  // A click anywhere in the window folds the second ride button away.
  if (RideButtons[2]->Visible) RideButtons[2]->Visible = 0;
  TWy_ItemGridForm::Click();
  // The target cursor waits for a person: the figure shown here is one.
  if (!FigureCopy->UnderPointer || base::Service<seams::MainForm>().PointerMode() != kTargetCursor) return;
  const player::TPlayer* me = LocalPlayer();
  if (!me || !Person) return;
  seams::HudHotKeys& hotKeys = base::Service<seams::HudHotKeys>();
  // Players and partners take the waiting use through different calls. The partner's row is looked
  // up afresh by id, and any other kind of person is ignored.
  if (Person == me) {
    hotKeys.ApplyPendingToSelf();
  } else if (IsPartnerKind(Person->Kind)) {
    hotKeys.ApplyPendingToPartner(me->FindPartnerById(static_cast<uint32_t>(Person->Id)));
  }
}

void TQo_EquipForm2::RideButtonClicked(int32_t tag) {
  if (!RideButtons[2]->Visible) {
    RideButtons[2]->Visible = 0;
    return;
  }
  // Puts one action on the main button and the other on the folded one. Each Tag is the index of
  // its picture, so the next click's tag names the action that was shown; index 0 only fills the
  // table.
  auto place = [this](int32_t first, int32_t second) {
    static constexpr const char* kPictures[] = {"", "Btn_Await", "Btn_AssignRide_1"};
    RideButtons[1]->SetPicture(kPictures[first], 217, 194, 56, 25, 0, 0, 0, 56, 25);
    RideButtons[1]->Tag = first;
    RideButtons[2]->SetPicture(kPictures[second], 217, 164, 56, 25, 0, 0, 0, 56, 25);
    RideButtons[2]->Tag = second;
    RideButtons[2]->Visible = 0;
  };
  // Waiting sends its own command and returns before the riding checks, which don't apply to it.
  if (tag == 1) {
    place(1, 2);
    net::FConnect().SendMsg(net::MsgPartner, 18, 0);
    return;
  }
  // Tag 3 asks for the same ride as tag 2 but leaves the buttons as they are; any other tag is
  // ignored.
  if (tag == 2)
    place(2, 1);
  else if (tag != 3)
    return;
  const player::TPlayer* p = LocalPlayer();
  if (!p) return;
  // The first state that forbids riding gives its notice and ends the call, so the request goes
  // out only when none applies.
  if (p->Fishing != 0) return Notice("正在釣魚中，取消動作", 2000);
  if (p->AutoGathering != 0) return Notice("自動採集中，取消動作", 2000);
  if (p->Digging != 0) return Notice("挖掘中，取消動作", 2000);
  if (p->ShapeBodyKind != 0) return Notice("變身不可騎乘夥伴", 2000);
  if (LocalPlayerFights()) return Notice("戰鬥中不可點選", 2000);
  if (p->VehicleState == 2) return Notice("交通工具使用中，不能騎乘夥伴", 2000);
  if (p->InHotSpring != 0) return Notice("洗澡中，無法騎乘夥伴", 2000);
  net::FConnect().SendMsg(net::MsgPartner, 17, 0);
}

// Goes through the refusals one by one, each with its own notice, and opens the express window for
// the shown partner when none applies.
void TQo_EquipForm2::ExpressClicked() {
  player::TPlayer* p = LocalPlayer();
  TItems* items = CurrentItems();
  if (!p || !items || !Person) return;
  // The shown person's own lives: the window's copy carries only its looks
  // and values.
  if (Person->Lives == 0) return Notice("陣亡的伙伴不能使用快遞功能", 1200);
  // Each rebirth counts as 100 levels: level 9 without a rebirth is refused, level 10 passes, and
  // level 1 after one rebirth makes 101 and passes.
  if (p->Level + 100 * p->Rebirths <= 9) return Notice("此功能需玩家LV10才開放！", 2000);
  if (!items->Things.EnoughOnlineTime) return Notice("玩家上線時間不足，功能暫不開放", 2000);
  // A MainPartnerId of 0 means no main partner, so it is not compared.
  if (p->MainPartnerId != 0 && static_cast<int32_t>(p->MainPartnerId) == PersonCopy->Id)
    return Notice("出戰夥伴無法快遞", 1200);
  // The shown partner carrying the player is left first (the partner bar's
  // command 0); the checks go on.
  if (const uint8_t ridden = p->Riding ? p->RiddenPartnerRow() : 0;
      ridden != 0 && p->PartnerFollower(ridden) && p->PartnerFollower(ridden)->Id == PersonCopy->Id)
    player::PutOffRiddenPartner();
  seams::Trade& trade = base::Service<seams::Trade>();
  // The id comes from PersonCopy, the same one handed to the express window below, so the checks
  // and the delivery speak of one partner.
  if (trade.PartnerInTrade(static_cast<uint32_t>(PersonCopy->Id))) return Notice("交易中的夥伴，無法快遞", 1200);
  if (trade.PartnerOnStall(static_cast<uint32_t>(PersonCopy->Id))) return Notice("販售中的夥伴，無法快遞", 1200);
  // The test for 0 keeps "nobody is foraging" from matching a copy whose id is 0.
  if (ForagingPartnerId() != 0 && ForagingPartnerId() == static_cast<uint32_t>(PersonCopy->Id))
    return Notice("找尋物品中的夥伴，不可快遞", 1200);
  if (TVX_ExpressForm* express = CurrentExpressWindow()) {
    express->Show();
    express->SetPartner(static_cast<uint32_t>(PersonCopy->Id), PersonCopy->Name);
  }
}

void TQo_EquipForm2::OpenPotential() {
  // The potential window sits above the items: it sets pill kind 1 and picks
  // the person shown here.
  base::Service<seams::CraftingTools>().OpenPotentialWindow(1);
}

// State 1 marks the start of a delivery and 2 its end; other values change nothing. A message
// whose id leads to no present partner is dropped.
void RevExpressState(const net::BodyReader& body) {
  const net::TradeIdState state = net::TradeIdState::Decode(body);
  player::TPlayer* p = LocalPlayer();
  if (!p) return;
  actors::THuman* partner = PartnerAt(*p, p->FindPartnerById(state.Id));
  if (!partner) return;
  const std::string name = SafeName(partner->Name);
  TVX_ExpressForm* express = CurrentExpressWindow();
  if (state.State == 1) {
    p->PartnerExpressRunning = true;
    // The name is cut before the fixed words are added, so a long one can't push them out: six
    // Big5 characters take 12 bytes, and 18 + 12 is 30.
    const std::string text = base::CutForDisplay(name + " ", 18) + base::Big5Text("開始進行快遞");
    widgets::NoticeBoxes().ShowText(base::CutForDisplay(text, 30), kExpressNoticeMs);
    if (express) {
      express->StopRequested = false;
      express->MarkSentItems();
    }
  } else if (state.State == 2) {
    p->PartnerExpressRunning = false;
    // Read before the flag is cleared below, since it alone tells a delivery the player stopped
    // from one that ran to its end.
    const bool stopped = express && express->StopRequested;
    const std::string text = name + " " + base::Big5Text(stopped ? "停止快遞" : "快遞結束");
    widgets::NoticeBoxes().ShowText(base::CutForDisplay(text, 26), kExpressNoticeMs);
    if (express) {
      express->StopRequested = false;
      express->ClearEntries();
    }
  }
}

void RevExpressCancel(const net::BodyReader& body) {
  const net::ExpressRefused refused = net::ExpressRefused::Decode(body);
  TItems* items = CurrentItems();
  // Without the managers the name stays empty, and the notice is still asked for.
  const std::string itemName = items ? items->Catalog().Name(refused.ItemId) : std::string();
  // The decoded message decides whether there is anything to say; no text means no notice.
  if (const std::optional<std::string> text = refused.Notice(itemName))
    widgets::NoticeBoxes().ShowText(*text, net::ExpressRefused::kNoticeMs);
}

void RevExpressDone(const net::BodyReader& body) {
  const net::ExpressReceived done = net::ExpressReceived::Decode(body);
  actors::TWHumManage* cache = actors::WHumManage();
  // Slot 0 stands for a person not in the cache. Without an entry there is no name to show, so the
  // message ends here.
  const int32_t slot = cache ? cache->FindSlot(static_cast<int32_t>(done.OtherId)) : 0;
  const actors::TWorldPlayer* other = slot != 0 ? cache->Entry(slot) : nullptr;
  if (!other) return;
  TItems* items = CurrentItems();
  const std::string itemName = items ? items->Catalog().Name(done.ItemId) : std::string();
  const std::string name = SafeName(other->Name);
  // The count follows the item's name directly, so item X with count 3 starts as X3.
  const std::string tail = itemName + std::to_string(done.Count) + base::Big5Text(" 個");
  std::string text;
  // Kind 1 is a delivery received from the other person, kind 2 one that reached them. Only the
  // part with the name is cut, so item and count stay whole.
  if (done.Kind == 1)
    text = base::CutForDisplay(name + base::Big5Text(" 送來 "), 23) + tail;
  else if (done.Kind == 2)
    text = base::CutForDisplay(base::Big5Text("已成功快遞給 ") + name, 30) + " " + tail;
  else
    return;
  widgets::NoticeBoxes().ShowText(text, kExpressDoneMs);
  // The same text also goes to the chat as a line of the other person, where it outlasts the short
  // notice.
  base::Service<seams::Chat>().AddTalkLine(other->Id, text, 10, 255);
}

void RegisterRoleWindowHandlers(net::TFConnect& connect) {
  // 88/10: the server uses the first slot holding the item, as a double click
  // on it in this window would; without the item nothing happens.
  connect.RegisterReceiver(net::MsgActivity, 10, [](const net::BodyReader& body) {
    TItems* items = CurrentItems();
    TQo_EquipForm2* role = CurrentRoleWindow();
    if (!items || !role) return;
    // The search starts from 0, and an answer of 0 means the item is not carried. UseItem then
    // applies its own refusals, so this request can still end in a notice.
    if (const int32_t slot = NextItemSlot(*items, net::ActivityWord::Decode(body).Value, 0)) role->UseItem(slot);
  });
  // The three express answers arrive in the trade group, though this window starts the delivery.
  connect.RegisterReceiver(net::MsgTrade, 20, RevExpressState);
  connect.RegisterReceiver(net::MsgTrade, 22, RevExpressCancel);
  connect.RegisterReceiver(net::MsgTrade, 23, RevExpressDone);
  // RevItemEmpty: taken and nothing more.
  connect.RegisterReceiver(net::MsgItem, 50, [](const net::BodyReader&) {});
}

}  // namespace items
