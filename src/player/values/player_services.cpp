/*
 * Keeps the local player's records for marriage, sale money, the collection book, partner
 * equipment and lineup in step with the server and passes changes on to the windows. Receivers
 * registered at the end look up the current player for messages that change its state, read the
 * fields from the body and call the matching TPlayer operation, which checks ranges before it
 * writes. Partner rows, lineup places, equipment slots and collection keys count from 1, and 0
 * stands for none. Bad input is either logged and skipped or raised as a RangeFault. A few
 * operations run the other way and send the player's answer or item use to the server.
 */
#include "player/values/player_services.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "actors/figures/talk_person.h"
#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/crafting_tools.h"
#include "seams/events_stories.h"
#include "seams/fight.h"
#include "seams/items.h"
#include "seams/trade.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/text/message_markup.h"

namespace player {
namespace {

// Highest balance the sale money may reach; it still fits the int32_t that stores it.
constexpr int64_t kSaleGoldLimit = 2000000000;
// Last valid index into CollectionBook; the book is addressed by key, from 1 up to and including
// this.
constexpr int32_t kLastKey = 3500;
constexpr uint16_t kLastMapNpc = 100;
constexpr uint8_t kAccepted = 1, kRefused = 2;
constexpr uint8_t kOfficiantKind = 3;  // a map NPC, as the dialogue boxes know persons
constexpr int32_t kChatColour = 255, kChatChannel = 0;
constexpr uint8_t kRefusedResult = 1;
constexpr uint8_t kLastLineupPlace = 4, kLastStallRow = 4;

// Null while no actor manager is installed, in which case the receivers and the answer callbacks
// do nothing.
TPlayer* ServicesPlayer() {
  actors::THumManage* m = actors::HumManage();
  return m ? &LocalPlayerOf(*m) : nullptr;
}

using widgets::Notice;

// The sum is formed in 64 bits so that it cannot overflow. A result outside 0..2000000000 is
// refused whole and not clamped: 1999999000 plus 2000 would give 2000001000, so it returns false
// and the balance stays at 1999999000.
bool MoveSaleGold(int32_t& balance, int64_t delta) {
  const int64_t next = int64_t{balance} + delta;
  if (next < 0 || next > kSaleGoldLimit) return false;
  balance = static_cast<int32_t>(next);
  return true;
}

// A name from the world-player table; none when the id is not there.
const actors::TWorldPlayer* WorldPlayer(uint32_t id) {
  actors::TWHumManage* cache = actors::WHumManage();
  // The result is borrowed from the cache, so use it at once and do not store it.
  return cache ? cache->FindPlayer(static_cast<int32_t>(id)) : nullptr;
}

void TalkLine(const TPlayer& p, const std::string& big5) {
  base::Service<seams::Chat>().AddTalkLine(p.Id, big5, kChatChannel, kChatColour);
}

}  // namespace

void TPlayer::RevProposal(uint32_t proposerId, uint16_t npcNumber) {
  // Refused before anything changes: the officiant is one of the scene's map
  // NPCs (slot 0: nobody speaks).
  if (npcNumber > kLastMapNpc) {
    platform::LogWarning("proposal: speaking map NPC " + std::to_string(npcNumber) + " outside 0..100; ignored");
    return;
  }
  // Stored before the question is built, since both answers are sent to this id. A later proposal
  // overwrites it, and an answer then goes to the newer proposer.
  ProposerId = proposerId;
  actors::THumManage* people = actors::HumManage();
  // Slot 0 means the proposer is not among the people in the scene; no question is asked then, as
  // there is no name or figure to word it with.
  const int32_t slot = people ? people->FindPlayerSlot(static_cast<int32_t>(proposerId)) : 0;
  const actors::THuman* proposer = slot != 0 ? people->Player(slot) : nullptr;
  if (!proposer) return;
  // The question box reads markup: the name goes in as plain text.
  const std::string name = widgets::EscapeMarkup(proposer->Name);
  std::string text;
  // The wording follows the proposer's figure: kinds 1 and 3 are asked about as a husband, 2 and 4
  // as a wife. Any other kind ends without a question.
  if (proposer->BodyKind == 1 || proposer->BodyKind == 3) {
    text = base::Big5Text("你是否願意與 ") + name + " " + base::Big5Text("為夫,一生一世照顧他?");
  } else if (proposer->BodyKind == 2 || proposer->BodyKind == 4) {
    text = base::Big5Text("你是否願意娶 ") + name + " " + base::Big5Text("為妻,一生一世守護她?");
  } else {
    return;
  }
  // The officiant speaks the question on the NPC dialogue box, modally.
  widgets::TQo_TalkMsgFormPlus* box = widgets::TalkBoxes().Box(widgets::TTalkBoxService::Dialogue::Talk);
  if (!box) {
    platform::LogWarning("proposal: talk box not made; question dropped");
    return;
  }
  // Number 0 or an NPC that is not there leaves this null, and the question is then asked without
  // a speaker.
  const actors::THuman* officiant = npcNumber != 0 ? people->EventNpc(npcNumber) : nullptr;
  const seams::TTalkPerson speaker =
      officiant ? actors::TalkPersonOf(*officiant, kOfficiantKind) : seams::TTalkPerson{};
  box->SetSpeaker(officiant ? &speaker : nullptr, 0, 1);
  // The answer goes from whoever is the local player when it is given.
  box->Ask(
      text, 1,
      [] {
        // Looks the player up again when the button is pressed instead of capturing this, because
        // the player may be gone by then.
        if (TPlayer* p = ServicesPlayer()) p->AcceptProposal();
      },
      [] {
        if (TPlayer* p = ServicesPlayer()) p->RefuseProposal();
      },
      0);
}

// The answer is recorded first and then sent, so the record and the message carry the same value.
void TPlayer::AcceptProposal() {
  ProposalAnswer = kAccepted;
  net::SendProposalAnswer(ProposerId, ProposalAnswer);
}

void TPlayer::RefuseProposal() {
  ProposalAnswer = kRefused;
  net::SendProposalAnswer(ProposerId, ProposalAnswer);
}

void TPlayer::RevMarried(uint32_t id1, uint32_t id2) {
  const actors::TWorldPlayer* a = WorldPlayer(id1);
  const actors::TWorldPlayer* b = WorldPlayer(id2);
  // The line names both partners, so one unknown id drops the whole announcement.
  if (!a || !b) return;
  TalkLine(*this, base::Big5Text("祝賀 ") + a->Name + base::Big5Text(" 與 ") + b->Name + base::Big5Text(" 結為夫妻!"));
}

void TPlayer::RevWeddingNotice(uint32_t id1, uint32_t id2) {
  // Id 0 gives an empty name, which cancels the announcement below. An id the world-player table
  // does not hold falls back to the local player's own name.
  const auto nameOf = [this](uint32_t id) -> std::string {
    if (id == 0) return {};
    const actors::TWorldPlayer* w = WorldPlayer(id);
    return w ? w->Name : Name;
  };
  const std::string a = nameOf(id1), b = nameOf(id2);
  if (a.empty() || b.empty()) return;
  TalkLine(*this, a + base::Big5Text(" 與 ") + b +
                      base::Big5Text(" 即將步入禮堂紅毯，歡迎大家踴躍致贈禮金和施放禮炮，一同來祝賀這對新人。"));
}

bool TPlayer::AddSaleGold(int32_t amount) { return MoveSaleGold(SaleGold, amount); }
// The amount is widened before the sign is turned: the lowest int32_t has no positive counterpart
// in 32 bits and would overflow. A false result means the balance was left untouched.
bool TPlayer::TakeSaleGold(int32_t amount) { return MoveSaleGold(SaleGold, -int64_t{amount}); }

void TPlayer::RevCollectionEntry(uint16_t npcId) {
  const gamedb::TGameTables* tables = actors::Tables();
  // Row 0 stands for not found, so missing tables and an unknown NPC take the same way out.
  const uint16_t index = tables ? tables->Npc.IndexOf(npcId) : 0;
  if (index == 0) {
    platform::LogWarning("collection: NPC " + std::to_string(npcId) + " is not in the table; ignored");
    return;
  }
  // The book is marked under the key in the NPC's table record, not under the id the message
  // carries. The record's key is range-checked too, because it becomes an array index.
  const uint16_t key = tables->Npc.Rows().U16(index, gamedb::NpcOffset::Key);
  if (key < 1 || key > kLastKey) {
    platform::LogWarning("collection: key " + std::to_string(key) + " of NPC " + std::to_string(npcId) +
                         " outside 1..3500; skipped");
  } else {
    CollectionBook[key] = 1;
  }
  // The window gets the full list and not just the new entry, and also when the key was skipped.
  base::Service<seams::CraftingTools>().SetCollectionEntries(CollectionEntries());
}

// The body holds pairs of a group number and a bit mask, eight keys to a group. Keys are added to
// the book; a clear bit does not take out a key already marked.
void TPlayer::RevCollectionBook(const net::BodyReader& body) {
  int32_t skipped = 0;
  // Pairs start at offset 2, and the test on at + 1 drops a single byte left over at the end
  // instead of reading past it.
  for (size_t at = 2; at + 1 < body.Size(); at += 2) {
    const int32_t g = body.U8(at);
    const uint8_t bits = body.U8(at + 1);
    for (int32_t j = 1; j <= 8; ++j) {
      if ((bits & (1u << (j - 1))) == 0) continue;
      // Group 3 with mask 0x05 has bits 1 and 3 set and gives keys 17 and 19. Group 438 starts at
      // key 3497, so its bits 5 to 8 fall past 3500 and are skipped; group 0 gives keys below 1
      // and is skipped as well.
      const int32_t key = (g - 1) * 8 + j;
      if (key < 1 || key > kLastKey) {
        ++skipped;
        continue;
      }
      CollectionBook[static_cast<size_t>(key)] = 1;
    }
  }
  // Bad keys are counted and logged once per message, so a damaged body cannot flood the log.
  if (skipped != 0)
    platform::LogWarning("collection book: " + std::to_string(skipped) + " keys outside 1..3500 skipped");
  base::Service<seams::CraftingTools>().SetCollectionEntries(CollectionEntries());
}

// Lists the table rows of the marked keys in rising key order. Without the tables each marked key
// still yields an entry, 0, so the length matches the number of marked keys.
std::vector<uint16_t> TPlayer::CollectionEntries() const {
  std::vector<uint16_t> entries;
  const gamedb::TGameTables* tables = actors::Tables();
  for (int32_t key = 1; key <= kLastKey; ++key)
    if (CollectionBook[static_cast<size_t>(key)] != 0)
      entries.push_back(tables ? tables->Npc.IndexOfKey(static_cast<uint16_t>(key)) : 0);
  return entries;
}

// Returns the lowest empty place, or 0 when places 1 to 4 are all taken.
uint8_t TPlayer::FreeLineupPos() const {
  for (uint8_t place = 1; place <= kLastLineupPlace; ++place)
    if (Lineup[place] == 0) return place;
  return 0;
}

// Finds the place that holds a partner row, or 0 if none does. Empty places hold 0, so asking for
// row 0 would return the first free place; pass a real row.
uint8_t TPlayer::LineupPos(uint8_t row) const {
  for (uint8_t place = 1; place <= kLastLineupPlace; ++place)
    if (Lineup[place] == row) return place;
  return 0;
}

uint8_t TPlayer::LineupRowOfNpc(uint32_t npcId) const {
  // Id 0 is turned away first so that it cannot match a follower whose own id is still 0.
  if (npcId == 0) return 0;
  for (uint8_t place = 1; place <= kLastLineupPlace; ++place) {
    const uint8_t row = Lineup[place];
    // The lineup stores row numbers, and an empty place holds 0. The row is checked before it
    // indexes Followers.
    if (row < 1 || row > kPartnerRows) continue;
    const actors::TFollowNpc* f = Followers[row].get();
    if (f && static_cast<uint32_t>(f->Id) == npcId) return row;
  }
  return 0;
}

// Takes the sale mark and price off partner rows 1 to 4, then clears the stall window's slots so
// that both show the same state. Empty rows are passed over.
void TPlayer::ClearPartnerStallRows() {
  for (int32_t row = 1; row <= kLastStallRow; ++row) {
    if (actors::TFollowNpc* f = Followers[static_cast<size_t>(row)].get()) {
      f->ForSale = 0;
      f->StallPrice = 0;
    }
  }
  base::Service<seams::Trade>().ClearPartnerStallSlots();
}

namespace {

constexpr uint8_t kLastMainSlot = 6, kLastExtraSlot = 12;

// The slot's number stays; the item, its values and its picture go.
void ClearPartnerSlot(TPlayer& player, uint8_t row, uint8_t slot, bool extra) {
  // Row, partner and slot are checked before anything is written, so a RangeFault leaves the
  // equipment as it was. Main slots run to 6 and extra slots to 12, so slot 7 is valid just with
  // extra set.
  if (row < 1 || row > kPartnerRows) throw RangeFault("partner row " + std::to_string(row));
  actors::TFollowNpc* partner = player.Followers[row].get();
  if (!partner || !partner->Present) throw RangeFault("partner row " + std::to_string(row) + " is empty");
  if (slot < 1 || slot > (extra ? kLastExtraSlot : kLastMainSlot))
    throw RangeFault((extra ? "extra slot " : "main slot ") + std::to_string(slot));
  actors::TEquip& equip = extra ? partner->ExtraEquip[slot] : partner->MainEquip[slot];
  // The number is saved because the next line resets the whole record, the number included.
  const uint8_t number = equip.SlotNo;
  equip = actors::TEquip{};
  equip.SlotNo = number;
}

// In a fight the changed attribute also goes onto the person's fighter.
void ApplyOnFighter(const TPlayer& p, const actors::THuman& person, uint32_t ownerId, const net::AttributeValue& attr) {
  // Does nothing outside a fight, and nothing in fight state 4 either. The owner id is 0 for the
  // player and the player's own id for a partner.
  if (p.FightState == 0 || p.FightState == 4) return;
  base::Service<seams::Fight>().ApplyAttributeOnFighter({static_cast<uint32_t>(person.Id), ownerId, attr.Code,
                                                         static_cast<int32_t>(attr.Signed()), person.MaxHp,
                                                         person.MaxSp});
}

// 8/1: an attribute of the local player; the chat bar's fifth button shows
// after it.
void RevPlayerAttribute(TPlayer& p, const net::BodyReader& body) {
  const net::AttributeValue attr = net::AttributeValue::Decode(body);
  // The flag is optional in the body; when it is absent the old value stays.
  if (attr.Flag) p.AttributeFlag = *attr.Flag;
  // SetAttr comes before ApplyOnFighter, which passes on MaxHp and MaxSp: if the changed attribute
  // is one of these, the fighter has to get the new value.
  p.SetAttr(attr.Code, static_cast<int32_t>(attr.Signed()), static_cast<uint32_t>(attr.Extra));
  ApplyOnFighter(p, p, 0, attr);
  base::Service<seams::Chat>().SetInputButton5Shown(1);
}

// 8/2: an attribute of the partner of a row, for the two partner kinds the
// server names them by; another kind is not the local player's partner.
void RevPartnerAttribute(TPlayer& p, const net::BodyReader& body) {
  const net::PartnerAttributeValue value = net::PartnerAttributeValue::Decode(body);
  if (!value.Acted()) return;
  // Only the low byte of the index names the row: 0x0103 means row 3. Rows from kFollowerRows up
  // are a fault, while an empty row within range is passed over quietly.
  const auto row = static_cast<uint8_t>(value.Index & 0xFF);
  if (row >= kFollowerRows) throw RangeFault("partner attribute row " + std::to_string(row));
  actors::TFollowNpc* partner = p.Followers[row].get();
  if (!partner) return;
  const net::AttributeValue& attr = value.Attr;
  if (attr.Flag) partner->AttributeFlag = *attr.Flag;
  partner->SetAttr(attr.Code, static_cast<int32_t>(attr.Signed()), static_cast<uint32_t>(attr.Extra));
  ApplyOnFighter(p, *partner, static_cast<uint32_t>(p.Id), attr);
}

}  // namespace

void TPlayer::ClearPartnerEquip(uint8_t row, uint8_t slot) { ClearPartnerSlot(*this, row, slot, false); }
void TPlayer::ClearPartnerExtraEquip(uint8_t row, uint8_t slot) { ClearPartnerSlot(*this, row, slot, true); }

void TPlayer::RetryClickTarget() {
  // Acts when there is a target, the player stands and the path is walked to its end; before that
  // the click waits for a later call.
  if (ClickTarget == 0 || Standing == 0 || PathPos != PathLen) return;
  actors::THumManage* people = actors::HumManage();
  if (!people) return;
  actors::THuman* npc = people->EventNpc(ClickTarget);
  if (!npc) {
    // The NPC has left the scene, so the target is forgotten; otherwise each later call would look
    // for it again.
    ClickTarget = 0;
    return;
  }
  // A failure in the click handling is logged here and does not reach the caller that merely asked
  // for a retry.
  try {
    people->HumanClicked(*npc, 1);
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("retried NPC click: ") + e.what());
  }
}

void TPlayer::UsePendingItem(TPoint mapPoint) {
  // Tested before the pending slot is taken, so a click during a fight or at the piano does not
  // use it up.
  if (FightState != 0 || PlayingPiano) return;
  const uint8_t slot = base::Service<seams::Items>().TakePendingTargetSlot();
  if (slot == 0) return;
  // The map point is a 16-bit field on the wire.
  const auto field = [](int32_t v) { return static_cast<uint16_t>(std::clamp<int32_t>(v, 0, 0xFFFF)); };
  // What was sent is kept in PendingItemUse, so the slot and the clamped point stay known after
  // sending.
  PendingItemUse = {slot, field(mapPoint.X), field(mapPoint.Y)};
  net::SendMapItemUse(PendingItemUse);
}

void RegisterServiceMessages(net::TFConnect& connect) {
  const auto local = [](auto handler) {
    // Finds the player anew for each message, so a player created after registration is served
    // too.
    return [handler](const net::BodyReader& body) {
      if (TPlayer* p = ServicesPlayer()) handler(*p, body);
    };
  };
  connect.RegisterReceiver(net::MsgAttribute, 1, local(RevPlayerAttribute));
  connect.RegisterReceiver(net::MsgAttribute, 2, local(RevPartnerAttribute));
  connect.RegisterReceiver(net::MsgMarriage, 7, local([](TPlayer& p, const net::BodyReader& body) {
                             // Fields start at offset 2 of the body: a 32-bit id there, and the
                             // NPC number after its four bytes, at 6.
                             p.RevProposal(body.U32(2), body.U16(6));
                           }));
  connect.RegisterReceiver(net::MsgMarriage, 11, local([](TPlayer& p, const net::BodyReader& body) {
                             p.RevMarried(body.U32(2), body.U32(6));
                           }));
  connect.RegisterReceiver(net::MsgMarriage, 15, local([](TPlayer& p, const net::BodyReader& body) {
                             p.RevWeddingNotice(body.U32(2), body.U32(6));
                           }));
  // The server opens the guide book (TfirstBookForm.Open).
  connect.RegisterReceiver(net::MsgItem, 236,
                           [](const net::BodyReader&) { base::Service<seams::EventsStories>().OpenGuideBook(0); });
  // Also known as TPlayer.RevNoMoreElixir and RevSublimationRefused.
  connect.RegisterReceiver(net::MsgItem, 56, [](const net::BodyReader& body) {
    if (body.U8(2) == kRefusedResult) Notice("無法再對此夥伴使用昇華丹", 2000);
  });
  // Also known as TPlayer.RevPartnerByte and RevSublimationCount.
  connect.RegisterReceiver(net::MsgItem, 66, local([](TPlayer& p, const net::BodyReader& body) {
                             const uint8_t row = body.U8(2);
                             // The row is checked before it indexes Followers; an empty row is
                             // then ignored without a fault.
                             if (row >= kFollowerRows) throw RangeFault("sublimation row " + std::to_string(row));
                             if (actors::TFollowNpc* f = p.Followers[row].get()) f->SublimationCount = body.U8(3);
                           }));
  connect.RegisterReceiver(net::MsgMoney, 5,
                           local([](TPlayer& p, const net::BodyReader& body) { p.AddSaleGold(body.I32(2)); }));
  connect.RegisterReceiver(net::MsgMoney, 6,
                           local([](TPlayer& p, const net::BodyReader& body) { p.TakeSaleGold(body.I32(2)); }));
  // Also known as TPlayer.RevStallTradeFailed.
  connect.RegisterReceiver(net::MsgMoney, 7, [](const net::BodyReader& body) {
    if (body.U8(2) == kRefusedResult) Notice("擺攤交易失敗", 1500);
  });
  connect.RegisterReceiver(net::MsgFightEvent, 9, local([](TPlayer& p, const net::BodyReader& body) {
                             const uint32_t id = body.U32(2);
                             // The id arrives in 32 bits but the NPC table takes 16. Without this
                             // test 65537 would be cut to 1 and mark another NPC's entry.
                             if (id > UINT16_MAX) {
                               platform::LogWarning("collection: NPC id " + std::to_string(id) + " too large; ignored");
                               return;
                             }
                             p.RevCollectionEntry(static_cast<uint16_t>(id));
                           }));
  connect.RegisterReceiver(net::MsgFightEvent, 10,
                           local([](TPlayer& p, const net::BodyReader& body) { p.RevCollectionBook(body); }));
  connect.RegisterReceiver(net::MsgActivity, 2,
                           local([](TPlayer& p, const net::BodyReader&) { p.StageEventOn = true; }));
  connect.RegisterReceiver(net::MsgActivity, 3,
                           local([](TPlayer& p, const net::BodyReader&) { p.StageEventOn = false; }));
  // Also known as TPlayer.RevTeleportDone and RevTeleportRefused.
  connect.RegisterReceiver(net::MsgActivity, 23, [](const net::BodyReader&) { Notice("瞬移成功", 2000); });
  connect.RegisterReceiver(net::MsgActivity, 24,
                           [](const net::BodyReader&) { Notice("點數不足無法使用瞬移功能", 2000); });
}

}  // namespace player
