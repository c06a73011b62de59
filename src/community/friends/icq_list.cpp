/*
 * Runs the friends list's side of a friendship: asking, answering, adding, updating and removing.
 * Requests and answers go out to the server, and the table changes when its lines come back, not
 * when the player clicks. RequestPartyId carries the other person from a request to its answer,
 * and DeleteId the friend chosen for removal. Names and looks of new friends come from the
 * world-player cache, while message records overwrite entries directly. The list and its companion
 * window each publish themselves through a file-wide pointer that the free functions read.
 */
#include "community/friends/icq_list.h"
#include "community/window/emotion_form.h"

#include "actors/figures/talk_person.h"
#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "media/sound/sound_system.h"
#include "net/field_codec.h"
#include "net/messages/community/community_messages.h"
#include "net/messages/community/team_messages.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "seams/guild.h"
#include "seams/minigames.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/text/message_markup.h"

namespace community {
namespace {

// Not owned here: the constructor sets each pointer and the destructor clears it.
TQD_ICQList* theList = nullptr;
TQD_ICQFuncJoin* theFuncJoin = nullptr;

constexpr int32_t kRequestMs = 10000;
// The same bytes are sent by SendAnswer and read back in RevRequestAnswer.
constexpr uint8_t kAccept = 1, kRefuse = 2, kNoAnswer = 3;

using widgets::Notice;

actors::THuman* InView(uint32_t id) {
  actors::THumManage* people = actors::HumManage();
  // Id 0 stands for nobody and is turned away before the slot search.
  if (!people || id == 0) return nullptr;
  return people->Player(people->FindPlayerSlot(static_cast<int32_t>(id)));
}

seams::TTalkPerson Speaker(const actors::THuman& player) { return actors::TalkPersonOf(player, 2); }

}  // namespace

TQD_ICQList* IcqList() { return theList; }
TQD_ICQFuncJoin* IcqFuncJoin() { return theFuncJoin; }

bool IsFriend(uint32_t id) { return theList && theList->Table.IsFriend(id); }
int32_t FindFriendIndex(uint32_t id) { return theList ? theList->Table.FindFriendIndex(id) : 0; }
int32_t FindFriendIndexByName(const std::string& big5) {
  return theList ? theList->Table.FindFriendIndexByName(big5) : 0;
}
std::string NameOfWorldPlayerById(uint32_t id) {
  const actors::TWHumManage* cache = actors::WHumManage();
  const actors::TWorldPlayer* record = cache ? cache->FindPlayer(static_cast<int32_t>(id)) : nullptr;
  return record ? record->Name : std::string();
}

TQD_ICQList::TQD_ICQList() : portrait_(std::make_unique<actors::THuman>(-2)) {
  Name = "TQD_ICQList";
  MakeControls();
  Visible = 0;
  // Published last, so nobody reaches this list through IcqList before its controls are made.
  theList = this;
}

TQD_ICQList::~TQD_ICQList() {
  // Clears the pointer only if it is still this list's; a newer list that has taken over stays
  // reachable.
  if (theList == this) theList = nullptr;
}

// Some friend details, namely level, career and the states in the community window, are kept up to
// date only when this is true.
bool IcqListSharedServer() { return base::Service<seams::RoadShell>().KeptLoginGate().Flag == 1; }

std::string TQD_ICQList::WorldName(uint32_t id) { return NameOfWorldPlayerById(id); }

void TQD_ICQList::AddFriendFromWorld(uint32_t id) {
  if (id == kGmCentreId2) return;
  // An existing friend is rewritten where it stands; past 50 there is no room.
  RecFriend* entry = nullptr;
  if (const int32_t index = Table.FindFriendIndex(id)) {
    entry = &Table.Entries[static_cast<size_t>(index)];
  } else if (!(entry = Table.Append(id))) {
    platform::LogWarning("friend not added: the table holds 50 friends");
    return;
  }
  const actors::TWHumManage* cache = actors::WHumManage();
  // If the person is not cached, the entry stays as it was found or appended, and the tab is still
  // refreshed.
  if (const actors::TWorldPlayer* record = cache ? cache->FindPlayer(static_cast<int32_t>(id)) : nullptr) {
    // The record's portrait is its second look number (the portrait shapes
    // count from it), its merit rank the record byte kept for this list and
    // its element attribute 24.
    entry->Portrait = record->SecondLookNo;
    entry->MeritRank = record->RecordByte;
    entry->Element = record->Attr24;
    entry->BodyKind = record->BodyKind;
    entry->Look = record->LookNo;
    entry->Name.Set(record->Name);
    entry->ProfileText.Set(record->ProfileText);
    entry->Level = record->Level;
    entry->Stage = record->Rebirths;
    entry->SecondText.Set(record->SecondText);
    const uint8_t* pattern = record->LookPattern.data();
    entry->LookCode1 = LookCodeOf(pattern, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The order of the places is the order of the digits: place 10 leads the number and place 27
    // ends it, with jumps to 40 and back to 25. A reader of the code must use the same order.
    entry->LookCode2 = LookCodeOf(pattern, {10, 11, 12, 40, 41, 42, 25, 26, 27});
  }
  RefreshTab();
}

void TQD_ICQList::RemoveFriend(uint32_t id) {
  const int32_t index = Table.FindFriendIndex(id);
  if (index == 0) return;
  // The notice is built before the removal, because afterwards the index names the next friend or
  // an empty entry.
  Notice(
      base::Big5Text("玩家 ") + Table.Entries[static_cast<size_t>(index)].Name.Get() + base::Big5Text(" 退出好友名單"),
      2000);
  // The count before the removal: with 5 friends and index 2, the states of 2 to 5 have to move,
  // though FriendCount is 4 by then.
  const int32_t last = Table.FriendCount;
  Table.Remove(id);
  // On a shared server the community window keeps a state per friend
  // entry: the states move with the entries.
  if (IcqListSharedServer())
    if (TQo_EmotiomForm* window = EmotiomForm()) window->RemoveFriendStates(index, last);
  RefreshTab();
  // The deletion is done, so a later ConfirmDeleteFriend sends nothing until another friend is
  // chosen.
  DeleteId = 0;
}

void TQD_ICQList::RevFriendList(const net::BodyReader& body) {
  const net::FriendList list = net::FriendList::Decode(body);
  // Only the count is reset. The old entries stay in place so that Append and Write can recognise
  // a friend at the same index and keep his unread mark and portrait.
  Table.FriendCount = 0;
  if (list.Special) TFriendTable::Write(Table.Entries[0], *list.Special, true);
  for (const net::FriendRecord& record : list.Friends) {
    RecFriend* entry = Table.Append(record.Id);
    if (!entry) break;
    TFriendTable::Write(*entry, record, true);
  }
  RefreshTab();
  // Thrown last, so the friends that did fit are already stored and shown.
  if (list.Truncated) throw RangeFault("friend list past 50 entries or cut short");
}

void TQD_ICQList::AddFriendFromMsg(const net::FriendRecord& record) {
  RecFriend* entry = nullptr;
  // A special record is the centre's and goes to entry 0, so it takes none of the 50 places.
  if (record.Special()) {
    entry = &Table.Entries[0];
  } else if (const int32_t index = Table.FindFriendIndex(record.Id)) {
    entry = &Table.Entries[static_cast<size_t>(index)];
  } else if (!(entry = Table.Append(record.Id))) {
    platform::LogWarning("14/11 dropped: the table holds 50 friends");
    return;
  }
  TFriendTable::Write(*entry, record, false);
  RefreshTab();
}

void TQD_ICQList::UpdateFriendFromMsg(const net::FriendRecord& record) {
  if (const int32_t index = Table.FindFriendIndex(record.Id))
    TFriendTable::Write(Table.Entries[static_cast<size_t>(index)], record, true);
}

// Writes to each entry with the id, where the other setters stop at the first match.
void TQD_ICQList::SetSecondText(uint32_t id, const std::string& big5) {
  for (int32_t i = 1; i <= Table.FriendCount; ++i)
    if (Table.Entries[static_cast<size_t>(i)].Id == id) Table.Entries[static_cast<size_t>(i)].SecondText.Set(big5);
}

void TQD_ICQList::SetProfileText(uint32_t id, const std::string& big5) {
  if (const int32_t index = Table.FindFriendIndex(id)) Table.Entries[static_cast<size_t>(index)].ProfileText.Set(big5);
}

void TQD_ICQList::SetFriendLevel(uint32_t id, uint8_t level) {
  if (!IcqListSharedServer()) return;
  if (const int32_t index = Table.FindFriendIndex(id)) Table.Entries[static_cast<size_t>(index)].Level = level;
}

void TQD_ICQList::SetFriendCareer(uint32_t id, uint8_t career) {
  if (!IcqListSharedServer()) return;
  if (const int32_t index = Table.FindFriendIndex(id)) Table.Entries[static_cast<size_t>(index)].Career = career;
}

void TQD_ICQList::SetFriendLookCode(uint32_t id, uint8_t part, uint32_t code) {
  const int32_t index = Table.FindFriendIndex(id);
  if (index == 0) return;
  RecFriend& entry = Table.Entries[static_cast<size_t>(index)];
  (part == 1 ? entry.LookCode1 : entry.LookCode2) = code;
}

void TQD_ICQList::SetMemberLookCode1(uint32_t id, uint32_t code) {
  base::Service<seams::Guild>().SetMemberLookCode(id, 1, code);
}

void TQD_ICQList::SetMemberLookCode2(uint32_t id, uint32_t code) {
  // The second code goes to the guild as part 5, not 2; FriendSpeaker uses the same 1 and 5 when
  // it lays the codes over a pattern.
  base::Service<seams::Guild>().SetMemberLookCode(id, 5, code);
}

void TQD_ICQList::RevFriendRequest(uint32_t requesterId) {
  // Stored before anything else, because each answer below, the immediate refusal included, is
  // sent to this id.
  RequestPartyId = requesterId;
  // During a minigame no question is shown: the request is refused at once.
  if (base::Service<seams::MiniGames>().MiniGameId() != 0) return RefuseFriend();
  const actors::THuman* asker = InView(requesterId);
  const seams::TTalkPerson speaker = asker ? Speaker(*asker) : seams::TTalkPerson{};
  // The name is the asker's own text: it never opens markup in the question.
  const std::string question =
      widgets::EscapeMarkup(WorldName(requesterId)) + base::Big5Text("我有這個榮幸,可以與你結交好友嗎?");
  // Each of the three outcomes, yes, no or ten seconds without a choice, sends one answer. An
  // asker out of view gives a question without a speaker. The callbacks hold this, so the list
  // must outlive an open question.
  widgets::TalkBoxes().AskTimedBy(
      asker ? &speaker : nullptr, question, kRequestMs, [this] { AcceptFriend(); }, [this] { RefuseFriend(); },
      [this] { FriendRequestTimeout(); });
}

void TQD_ICQList::AcceptFriend() {
  // Tested when the player accepts, since the table may have filled while the question stood. A
  // full table turns the acceptance into a refusal, so the asker still gets an answer.
  if (Table.FriendCount >= kMaxFriends) {
    Notice("好友太多，無法再加入", 2000);
    return RefuseFriend();
  }
  // The friend is not entered here; the table waits for the server's line.
  SendAnswer(kAccept);
}

void TQD_ICQList::RefuseFriend() {
  media::PlaySoundEffect("sound\\wav0151.wav");
  SendAnswer(kRefuse);
}

void TQD_ICQList::FriendRequestTimeout() { SendAnswer(kNoAnswer); }

void TQD_ICQList::SendAnswer(uint8_t answer) {
  AnswerByte = answer;
  net::SendFriendAnswer(RequestPartyId, AnswerByte);
  AnswerByte = 0;
  // After a timeout the id is kept, so an AcceptFriend or RefuseFriend that follows still has a
  // person to answer; the other two answers close the request.
  if (answer != kNoAnswer) RequestPartyId = 0;
}

void TQD_ICQList::AddFriendByCursor(uint32_t clickedId, uint32_t menuTarget) {
  actors::THumManage* people = actors::HumManage();
  if (people && (people->LocalPlayer().Fishing != 0 || people->LocalPlayer().FishState != 0))
    return Notice("正在釣魚中，取消動作", 1500);
  // The menu's target wins over the clicked player. The busy test applies to a clicked player
  // alone, and one out of view passes it.
  uint32_t target = menuTarget;
  if (target == 0) {
    target = clickedId;
    const actors::THuman* clicked = InView(clickedId);
    if (clicked && clicked->EventBusy != 0) return Notice("對方忙碌中，無法執行此項動作", 1500);
  }
  if (target == 0) return;
  // Both ends of the range count: 100 and 500 are refused, 501 goes on.
  if (IsGameMasterId(target)) return Notice("你不可以把祂加入好友名單", 1500);
  if (Table.IsFriend(target)) return Notice("此人已在您好友名單上", 2000);
  RequestPartyId = target;
  net::SendFriendId(2, RequestPartyId);
  // Held just for the sending; the answer line names the person again.
  RequestPartyId = 0;
}

void TQD_ICQList::RevRequestAnswer(uint32_t id, uint8_t result) {
  RequestPartyId = id;
  // Empty when the person is not cached, and the notice then shows no name.
  const std::string name = WorldName(id);
  if (result == kAccept) AddFriendFromWorld(id);
  // 1, 2 and 3 have their own wording; any other result, such as 4, reads as the other side being
  // busy.
  const char* tail = result == kAccept   ? " 接受好友的邀請"
                     : result == kRefuse ? " 拒絕加入好友"
                     : result == 3       ? " 無回應"
                                         : "對方忙碌中";
  Notice(base::Big5Text("玩家 ") + name + base::Big5Text(tail), 2000);
}

void TQD_ICQList::ConfirmDeleteFriend() {
  // Sends the wish alone. The entry goes when the server's removal line reaches RemoveFriend,
  // which also clears DeleteId; 0 means no friend is chosen.
  if (DeleteId != 0) net::SendFriendId(4, DeleteId);
}

TQD_ICQFuncJoin::TQD_ICQFuncJoin() {
  Name = "TQD_ICQFuncJoin";
  Visible = 0;
  // Published like the list: the newest window takes the pointer, and the destructor gives it up
  // only if it is still its own.
  theFuncJoin = this;
}

TQD_ICQFuncJoin::~TQD_ICQFuncJoin() {
  if (theFuncJoin == this) theFuncJoin = nullptr;
}

// Overwrites the earlier stamp, so just the latest call counts; the value is a tick count, not a
// time of day.
void TQD_ICQFuncJoin::NoteMailTime() { LastMailTick = platform::GetClock().TickCount(); }

}  // namespace community
