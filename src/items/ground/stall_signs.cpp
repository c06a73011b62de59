/*
 * Keeps the stall state of players in step with the server and draws the signs that show it. A
 * received message goes through RevStallMessage to a handler, which sets flags, prices and the
 * sign name on the player, while TStallSigns holds the sign objects by keeper id. Draw needs both
 * halves: a sign in the map and at least one open flag on the keeper. TProgramStallContext answers
 * the signs' questions from the live player list and sends their double clicks on to windows or
 * the network.
 */
#include "items/ground/stall_signs.h"

#include <string>

#include "items/bag/thing_ops.h"

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/messages/trade/stall_goods_messages.h"
#include "net/messages/trade/stall_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "seams/events.h"
#include "seams/shell.h"
#include "seams/trade.h"
#include "widgets/boxes/notice_box.h"

namespace items {
namespace {

constexpr uint8_t kOwnItems = 30, kOtherItems = 31, kItemsClosed = 32;
constexpr uint8_t kOwnPartners = 110, kOtherPartners = 111, kPartnersClosed = 112;
constexpr uint8_t kOwnUtensils = 130, kOtherUtensils = 131, kUtensilsClosed = 132;
constexpr int32_t kSignLeft = 60, kSignLift = 30, kNameLift = 28;
constexpr TColor kNameColour = 0xFF0000;

// The local player is matched by id before the slot lookup is tried. The cast yields null for a
// person who is not a TBasePlayer, so callers must test the result.
player::TBasePlayer* Keeper(actors::THumManage& people, int32_t id) {
  if (people.LocalPlayer().Id == id) return dynamic_cast<player::TBasePlayer*>(&people.LocalPlayer());
  return dynamic_cast<player::TBasePlayer*>(people.Player(people.FindPlayerSlot(id)));
}

// Shared last step of the three kinds of stall. A keeper has one name, one picture and one sign
// whatever he sells, so opening a second kind overwrites the texts of the first and reuses its
// sign.
void OpenSign(player::TBasePlayer& keeper, TStallSigns& signs, const std::string& name, uint8_t kind, int32_t picture) {
  keeper.StallName = base::CutForWire(name, kStallNameBytes);
  keeper.StallSignPic = picture;
  keeper.StallSignKind = kind;
  signs.Open(keeper.Id);
}

// A buying window that shows the closed keeper's stall goes with a notice.
void CloseBuyingWindow(std::string_view window, int32_t keeperId, uint32_t shownKeeper) {
  seams::MainForm& shell = base::Service<seams::MainForm>();
  // Both conditions matter: a buying window that shows a different keeper must stay open when this
  // one closes.
  if (!shell.WindowShown(window) || shownKeeper != static_cast<uint32_t>(keeperId)) return;
  shell.HideWindow(window);
  widgets::NoticeBoxes().ShowText(base::Big5Text("對方已經收攤"), 2000);
}

// Every record is checked before any is marked, so a bad one leaves the bag
// and the partners as they were.
void RevOwnStall(player::TPlayer& local, TStallSigns& signs, const net::BodyReader& body) {
  const net::StallOpening stall = net::StallOpening::Decode(body);
  // The same record layout serves both messages; the sub number decides whether Slot means a bag
  // slot or a partner row, and so which upper limit applies.
  const bool items = stall.Sub == kOwnItems;
  const int32_t last = items ? player::kBagSlots : player::kPartnerRows;
  // Slots count from 1, so 0 is refused along with anything above the limit. The throw leaves
  // before any mark, flag or sign has changed.
  for (const net::StallOpening::Goods& g : stall.Offered)
    if (g.Slot < 1 || g.Slot > last)
      throw RangeFault(std::string(items ? "stall bag slot " : "stall partner row ") + std::to_string(g.Slot));
  if (items) {
    for (const net::StallOpening::Goods& g : stall.Offered) {
      local.Bag[g.Slot].OnStall = 1;
      local.Bag[g.Slot].StallPrice = static_cast<int32_t>(g.Price);
    }
    OpenItemStall(local, signs, stall.Name, stall.StyleOrCount);
    base::Service<seams::MainForm>().HideWindow("TWy_ItemStallForm");
    return;
  }
  for (const net::StallOpening::Goods& g : stall.Offered) {
    // An empty partner row is passed over, so a record for it neither fails nor stops the rows
    // after it.
    if (actors::TFollowNpc* f = local.Followers[g.Slot].get()) {
      f->ForSale = 1;
      f->StallPrice = static_cast<int32_t>(g.Price);
    }
  }
  OpenPartnerStall(local, signs, stall.Name, stall.StyleOrCount);
  base::Service<seams::MainForm>().HideWindow("TVX_PetStallForm");
}

// Also known as RevOwnUtensilStall: the carried utensils offered take the
// second stall mark; a record outside the bag is passed over.
void RevOwnUtensilStall(player::TPlayer& local, TStallSigns& signs, const net::BodyReader& body) {
  const net::StallOpening stall = net::StallOpening::Decode(body);
  // Unlike the item stall, a bad slot here does not throw: the remaining records are still applied
  // and the stall still opens.
  for (const net::StallOpening::Goods& g : stall.Offered)
    if (g.Slot >= 1 && g.Slot <= player::kBagSlots) SetStallPrice2(local.Bag[g.Slot], static_cast<int32_t>(g.Price));
  OpenUtensilStall(local, signs, stall.Name, stall.StyleOrCount);
  base::Service<seams::MainForm>().HideWindow("TWy_ItemStallForm");
}

void RevOtherStalls(actors::THumManage& people, TStallSigns& signs, const net::BodyReader& body) {
  const net::StallSigns list = net::StallSigns::Decode(body);
  for (const net::StallSigns::Sign& s : list.Signs) {
    // Slot 0 means the keeper was not found. Such a sign is skipped, and the rest of the list is
    // still handled.
    const int32_t slot = people.FindPlayerSlot(static_cast<int32_t>(s.KeeperId));
    auto* keeper = slot != 0 ? dynamic_cast<player::TBasePlayer*>(people.Player(slot)) : nullptr;
    if (!keeper) continue;
    // The sub number belongs to the whole message, so all the signs in one list are of the same
    // kind.
    if (list.Sub == kOtherItems)
      OpenItemStall(*keeper, signs, s.Name, s.Kind);
    else if (list.Sub == kOtherUtensils)
      OpenUtensilStall(*keeper, signs, s.Name, s.Kind);
    else
      OpenPartnerStall(*keeper, signs, s.Name, s.Kind);
  }
}

void RevStallClosed(actors::THumManage& people, TStallSigns& signs, const net::BodyReader& body) {
  const int32_t id = static_cast<int32_t>(body.U32(2));
  player::TBasePlayer* keeper = Keeper(people, id);
  if (!keeper) return;
  // Compared by address with the local player. It decides between clearing the player's own offers
  // and closing a window that shows someone else's goods.
  const bool local = keeper == &people.LocalPlayer();
  if (body.Sub() == kItemsClosed) {
    keeper->CloseItemStall();
    // Erasing destroys the sign object. The other two closings leave it in the map, where Draw
    // skips it once no stall flag is set.
    signs.Close(id);
    if (!local) CloseBuyingWindow("TWy_BuyItemStallForm", id, base::Service<seams::Trade>().StallBuyKeeper());
    return;
  }
  if (body.Sub() == kUtensilsClosed) {
    keeper->UtensilStallOpen = false;
    if (auto* own = dynamic_cast<player::TPlayer*>(keeper); own && local) {
      base::Service<seams::Trade>().ClearUtensilStallSlots();
      // The second stall mark is cleared over the whole bag, since the closing message is not read
      // for individual slots.
      for (actors::TThing& thing : own->Bag) thing.OnStall2 = 0;
    }
    if (!local) CloseBuyingWindow("TVX_BuyUtensilForm", id, base::Service<seams::Trade>().UtensilStallBuyKeeper());
    return;
  }
  if (auto* own = dynamic_cast<player::TPlayer*>(keeper); own && local) own->ClearPartnerStallRows();
  keeper->PartnerStallOpen = false;
  if (!local) CloseBuyingWindow("TVX_BuyPetSallForm", id, base::Service<seams::Trade>().PartnerStallBuyKeeper());
}

}  // namespace

// Setup runs only when the sign is first made; a later opening returns the same object. The map
// holds pointers, so adding other keepers does not move a sign already handed out.
TVenderItem& TStallSigns::Open(int32_t keeperId) {
  std::unique_ptr<TVenderItem>& sign = signs_[keeperId];
  if (!sign) {
    sign = std::make_unique<TVenderItem>(context_);
    sign->Setup(keeperId);
  }
  return *sign;
}

// Any pointer or reference obtained from Open or Find for this keeper dangles afterwards. Closing
// an id without a sign does nothing.
void TStallSigns::Close(int32_t keeperId) { signs_.erase(keeperId); }

TVenderItem* TStallSigns::Find(int32_t keeperId) const {
  const auto it = signs_.find(keeperId);
  return it == signs_.end() ? nullptr : it->second.get();
}

void TStallSigns::Draw(player::TBasePlayer& keeper, widgets::TQo_HInputDevice& device) {
  TVenderItem* sign = Find(keeper.Id);
  const bool open = keeper.ItemStallOpen || keeper.PartnerStallOpen || keeper.UtensilStallOpen;
  if (!sign || !open || context_.InfoWindowShown()) return;
  const int32_t top = keeper.ScreenY - keeper.NamePlateHeight;
  // The position is set before the frame pass because the hit test and the painting both use it;
  // in the other order the sign would trail a moving keeper by a frame.
  sign->SetPos(keeper.ScreenX - kSignLeft, top - kSignLift);
  sign->FramePass(device);
  // 16-pixel glyphs, 8 pixels a byte: the name is centred over the keeper.
  const int32_t bytes = static_cast<int32_t>(keeper.StallName.size());
  // Half of 8 pixels a byte is 4, so a 6-byte name starts 24 pixels left of the keeper and is 48
  // wide.
  media::TextWriter.TextOutKept(keeper.ScreenX - 4 * bytes, top - kNameLift, 0, kNameColour, 0, 8 * bytes, 12,
                                keeper.StallName);
}

void OpenItemStall(player::TBasePlayer& keeper, TStallSigns& signs, const std::string& name, uint8_t kind) {
  keeper.ItemStallOpen = true;
  OpenSign(keeper, signs, name, kind, base::Service<seams::Trade>().ItemStallSignPicture(kind));
}

void OpenPartnerStall(player::TBasePlayer& keeper, TStallSigns& signs, const std::string& name, uint8_t kind) {
  OpenSign(keeper, signs, name, kind, base::Service<seams::Trade>().PartnerStallSignPicture(kind));
  keeper.PartnerStallOpen = true;
}

void OpenUtensilStall(player::TBasePlayer& keeper, TStallSigns& signs, const std::string& name, uint8_t kind) {
  keeper.UtensilStallOpen = true;
  // Kinds 1, 2 and 3 become signs 1, 3 and 5. The converted number, not the kind received, is what
  // the keeper stores as his sign kind. Kind 0 would wrap to 255 in the byte.
  const auto sign = static_cast<uint8_t>(2 * kind - 1);
  OpenSign(keeper, signs, name, sign, base::Service<seams::Trade>().ItemStallSignPicture(sign));
}

void RevStallMessage(actors::THumManage& people, TStallSigns& signs, const net::BodyReader& body) {
  switch (body.Sub()) {
    case kOwnItems:
    case kOwnPartners:
      // Own-stall messages need the full TPlayer, whose bag and followers they mark; if the local
      // player is not one, the message is dropped.
      if (auto* local = dynamic_cast<player::TPlayer*>(&people.LocalPlayer())) RevOwnStall(*local, signs, body);
      break;
    case kOwnUtensils:
      if (auto* local = dynamic_cast<player::TPlayer*>(&people.LocalPlayer())) RevOwnUtensilStall(*local, signs, body);
      break;
    case kOtherItems:
    case kOtherPartners:
    case kOtherUtensils:
      RevOtherStalls(people, signs, body);
      break;
    case kItemsClosed:
    case kPartnersClosed:
    case kUtensilsClosed:
      RevStallClosed(people, signs, body);
      break;
    default:
      break;
  }
}

void RegisterStallSignMessages(net::TFConnect& connect, TStallSigns& signs) {
  for (int sub : {kOwnItems, kOtherItems, kItemsClosed, kOwnPartners, kOtherPartners, kPartnersClosed, kOwnUtensils,
                  kOtherUtensils, kUtensilsClosed}) {
    // The receivers hold signs by reference, so it must outlive their registration. The actor
    // manager is looked up anew for each message, and a message that arrives without one is
    // ignored.
    connect.RegisterReceiver(net::MsgItem, sub, [&signs](const net::BodyReader& body) {
      if (actors::THumManage* people = actors::HumManage()) RevStallMessage(*people, signs, body);
    });
  }
}

int32_t TProgramStallContext::LocalId() {
  actors::THumManage* people = actors::HumManage();
  return people ? people->LocalPlayer().Id : 0;
}

TStallContext::Stalls TProgramStallContext::OwnStalls() {
  actors::THumManage* people = actors::HumManage();
  auto* p = people ? dynamic_cast<player::TBasePlayer*>(&people->LocalPlayer()) : nullptr;
  // Without a player all three flags are false, so a double click opens no window.
  return p ? Stalls{p->ItemStallOpen, p->PartnerStallOpen, p->UtensilStallOpen} : Stalls{};
}

std::optional<TStallContext::Stalls> TProgramStallContext::PlayerStalls(int32_t id) {
  actors::THumManage* people = actors::HumManage();
  const int32_t slot = people ? people->FindPlayerSlot(id) : 0;
  auto* p = slot != 0 ? dynamic_cast<player::TBasePlayer*>(people->Player(slot)) : nullptr;
  // No value means the player is not in view, which differs from a player in view whose three
  // flags are all false.
  if (!p) return std::nullopt;
  return Stalls{p->ItemStallOpen, p->PartnerStallOpen, p->UtensilStallOpen};
}

void TProgramStallContext::ShowOwnStall(uint8_t kind) {
  static constexpr std::string_view kWindows[] = {"TWy_ItemStallForm", "TVX_PetStallForm", "TVX_UtensilStallForm"};
  // Kinds count from 1 and the array from 0, so kind 2 picks index 1. The range test keeps any
  // other kind from indexing outside the array.
  if (kind >= 1 && kind <= 3) base::Service<seams::MainForm>().ShowWindow(kWindows[kind - 1]);
}

void TProgramStallContext::Browse(uint32_t sellerId, uint8_t sub) {
  // The owner is stored before the request goes out, so it is already in place when an answer
  // arrives.
  base::Service<seams::Trade>().SetBrowseOwner(sellerId);
  net::SendStallBrowse(sub, sellerId);
}

bool TProgramStallContext::InfoWindowShown() { return base::Service<seams::Events>().PlayerInfoPanelShown(); }

}  // namespace items
