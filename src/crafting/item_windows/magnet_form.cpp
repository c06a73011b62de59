/*
 * Runs both ends of a magnet pull from one window object. On the puller's side UseClick checks the
 * named target and sends the request, and a kind 2 message then marks the magnet's bag slot as
 * pending. On the pulled side a kind 1 message opens a timed question whose three callbacks answer
 * through SendStep. RevResult ends either side: it shows the reason, withdraws an open question
 * and clears the pending, requester and reason fields. SendStep reads its data from members, so
 * callers set TargetId or ReasonCode before calling it.
 */
#include "crafting/item_windows/magnet_form.h"

#include <stdexcept>

#include "actors/messages/player_cache.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "community/community_calls.h"
#include "crafting/crafting_context.h"
#include "gamedb/rules/rule_predicates.h"
#include "items/bag/bag_busy.h"
#include "items/items.h"
#include "net/message_groups.h"
#include "net/messages/items/crafting_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "seams/guild.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/select_text.h"
#include "widgets/text/editor.h"

namespace crafting {
namespace {

constexpr int32_t kMagnetFormW = 228, kMagnetFormH = 399;
constexpr int32_t kMagnetFormNameBytes = 14;
constexpr int32_t kMinimumLevel = 50;
constexpr int32_t kLevelAttribute = 40;
// The last record number, not a count: RebuildList reads records 0 to 100 inclusive.
constexpr int32_t kOrgRecords = 100;
constexpr uint8_t kNoFlight = 4;        // the scene flags' teleport-forbidden bit
constexpr uint8_t kNoMagnetClass = 14;  // the scene record's byte 23
// The reasons the pulled player's own client gives.
constexpr uint8_t kInFight = 7, kSceneRefused = 9, kOwnStall = 12, kOwnVehicle = 13, kOwnLevel = 15, kPullerLevel = 16,
                  kPullerGone = 17, kNoAnswer = 18;

// Set by the first form constructed and cleared only by that same form's destructor, so a second
// instance neither replaces nor unregisters it.
TZK_MagnetForm* g_magnetForm = nullptr;

void MagnetFormNotice(const std::string& big5, int32_t ms) { widgets::NoticeBoxes().ShowText(big5, ms); }
void MagnetFormNotice(const char* utf8, int32_t ms = 2000) { MagnetFormNotice(base::Big5Text(utf8), ms); }

// Id 0 stands for nobody and is never looked up; RevResult resets RequesterId to it. The result is
// null too while there is no player cache.
const actors::TWorldPlayer* WorldPlayerById(uint32_t id) {
  const actors::TWHumManage* cache = actors::WHumManage();
  return cache && id != 0 ? cache->FindPlayer(static_cast<int32_t>(id)) : nullptr;
}

const actors::TWorldPlayer* WorldPlayerByName(const std::string& name) {
  const actors::TWHumManage* cache = actors::WHumManage();
  return cache && !name.empty() ? cache->FindPlayerByName(name) : nullptr;
}

// Index 6 of the worn equipment is the place tested. The puller's client tests it on the target
// before asking, and the pulled client tests it on itself again before accepting.
bool WearsMagnet(const std::array<actors::TEquip, 7>& worn) { return worn[6].ItemId == kMagnetItem; }

int32_t TotalLevelOf(const actors::TWorldPlayer& p) { return gamedb::TotalLevel(p.Level, p.Rebirths); }

bool InFight(const player::TPlayer& p) { return p.FightState != 0; }
bool OnVehicle(const player::TPlayer& p) { return p.VehicleState == 2; }

// Slots outside 1..kBagSlots are ignored, so a PendingSlot of 0 marks nothing.
void SetMagnetMark(int32_t slot, uint8_t mark) {
  if (slot >= 1 && slot <= items::kBagSlots) items::SetBagSelectMark(slot, mark);
}

// Reads 0, the unmarked value, when the slot has no widget, so RevResult then leaves the mark
// alone.
uint8_t SelectMark(int32_t slot) {
  const items::TNB_EquipImage* widget = CraftingBagWidget(slot);
  return widget ? widget->SelectMark : 0;
}

}  // namespace

TZK_MagnetForm* MagnetForm() { return g_magnetForm; }

TZK_MagnetForm::TZK_MagnetForm() {
  Name = "TZK_MagnetForm";
  widgets::SetUpCentredForm(*this,
                            {.Picture = "Form_Magnet_1", .W = kMagnetFormW, .H = kMagnetFormH, .WholeRectangle = true});
  NameEditor = new widgets::TQo_Editor(this);
  NameEditor->SetPicture("Panel26", 96, 64, 86, 20, 1, 0, 0, 104, 14);
  NameEditor->SetBorders(1, 1, 1, 1);
  NameEditor->Color = 0xFFFFFF;
  NameEditor->SetMaxLength(kMagnetFormNameBytes);
  OkButton = widgets::PictureButton(this, "Btn_OK_2", 68, 366, 39, 20);
  OkButton->SetHint(base::Big5Text("使用"));
  OkButton->OnClick = [this] { UseClick(); };
  // Numbered from 1 to match the tags FilterClick expects: x is 56 * 1 - 36 = 20 for friends and
  // 76 for members. Checks[0] stays null.
  for (int32_t n = 1; n <= 2; ++n) {
    widgets::TQo_FixedButton* check = widgets::PictureButton(this, "btn_Check_1", 56 * n - 36, 89, 16, 16);
    check->Tag = n;
    check->OnClickTag = [this](int32_t tag) { FilterClick(tag); };
    Checks[static_cast<size_t>(n)] = check;
  }
  NameList = new widgets::TQo_SelectText(this);
  NameList->Name = "GohereList";
  NameList->SetBounds(22, 118, 163, 236);
  NameList->SetRowHeight(26);
  NameList->Color = 0xFFFFFF;
  NameList->OnSelect = [this](int32_t index) { PickName(index); };
  ScrollBar = new widgets::TQo_ScrollButton(this);
  ScrollBar->SetPicture("Rail_H5", 192, 123, 17, 226, 1, 0, 0, 17, 182);
  ScrollBar->SetThumbPicture("bar_H4", 0, 0, 17, 17);
  ScrollBar->SetCapSizes(7, 16);
  ScrollBar->SetVertical(1);
  NameList->SetScrollBar(ScrollBar);
  UpButton = widgets::PictureButton(this, "Btn_ArrowUp_1", 192, 106, 17, 17);
  UpButton->OnClick = [this] { NameList->ScrollUp(); };
  DownButton = widgets::PictureButton(this, "Btn_ArrowDn_1", 192, 348, 17, 17);
  DownButton->OnClick = [this] { NameList->ScrollDown(); };
  SmallCloseButton = widgets::PictureButton(this, "Btn_Close_s_1", 178, 26, 18, 18);
  CloseButton = widgets::PictureButton(this, "Btn_Close_2", 113, 366, 39, 20);
  for (widgets::TQo_FixedButton* b : {SmallCloseButton, CloseButton}) {
    b->SetHint("[ESC]");
    b->OnClick = [this] { Hide(); };
  }
  for (widgets::TQo_FixedButton* b : {OkButton, SmallCloseButton, CloseButton}) b->SoundOnRelease = 1;
  if (!g_magnetForm) g_magnetForm = this;
}

TZK_MagnetForm::~TZK_MagnetForm() {
  if (g_magnetForm == this) g_magnetForm = nullptr;
}

// Rebuilding first means the list follows friends and members that changed while the window was
// hidden.
void TZK_MagnetForm::Show() {
  RebuildList();
  widgets::TQo_FixedForm::Show();
}

// MagnetSlot has to be set before the window paints, because Paint hides the window when that slot
// does not hold the magnet.
void TZK_MagnetForm::Open(uint8_t bagSlot) {
  MagnetSlot = bagSlot;
  Show();
}

void TZK_MagnetForm::RebuildList() {
  NameList->Clear();
  // Drops empty names and names already listed, so a friend who is also a member appears once, at
  // the friend's place.
  const auto add = [this](const std::string& name) {
    if (!name.empty() && NameList->IndexOf(name) < 0) NameList->AddLine(name);
  };
  if (ShowFriends) {
    for (const std::string& name : community::FriendNames()) add(name);
  }
  if (ShowMembers) {
    const player::TPlayer* me = CraftingPlayer();
    // Without a player this is 0, which matches no listed row because rows with Id 0 are skipped
    // anyway. Otherwise it keeps the user's own name out of the member list.
    const uint32_t own = me ? static_cast<uint32_t>(me->Id) : 0;
    seams::Guild& guild = base::Service<seams::Guild>();
    for (int32_t record = 0; record <= kOrgRecords; ++record) {
      const seams::Guild::OrgMemberRow row = guild.MemberRow(record);
      if (row.Id != 0 && row.Id != own) add(row.Name);
    }
  }
}

// Flips one of the two filters, swaps the check picture in place and rebuilds the list from both
// flags. Any number but 1 or 2 is ignored, which also keeps the index into Checks on a created
// button.
void TZK_MagnetForm::FilterClick(int32_t n) {
  if (n != 1 && n != 2) return;
  uint8_t& flag = n == 1 ? ShowFriends : ShowMembers;
  flag = flag ? 0 : 1;
  widgets::TQo_FixedButton* check = Checks[static_cast<size_t>(n)];
  check->SetPicture(flag ? "btn_Check_1" : "btn_UnCheck_1", check->X, check->Y, 16, 16, 1, 0, 0, 16, 16);
  RebuildList();
}

void TZK_MagnetForm::PickName(int32_t index) {
  if (index < 0 || index >= NameList->Count()) return;
  std::string name;
  NameList->GetItem(index, name);
  // The list is filled without asking who is online, so the test comes at the pick. An offline
  // name leaves the editor's text as it was.
  if (!WorldPlayerByName(name)) return MagnetFormNotice("該玩家目前不在線上", 1500);
  NameEditor->SetText(name);
}

// With no player it answers true, so the request is refused. Without game tables the flag and
// class tests count as passed, and only the scene group, guild and home tests can refuse.
bool TZK_MagnetForm::SceneRefused() const {
  const player::TPlayer* me = CraftingPlayer();
  const gamedb::TGameTables* tables = CraftingTables();
  if (!me) return true;
  const uint16_t scene = me->SceneNo;
  seams::Guild& guild = base::Service<seams::Guild>();
  const bool flagged = tables && ((tables->SceneData.FlagsOf(scene) & kNoFlight) != 0 ||
                                  tables->SceneData.FlagByte23Of(scene) == kNoMagnetClass);
  return gamedb::IsScene10004Group(scene) || gamedb::IsScene10079Or10095(scene) || gamedb::IsScene10073Group(scene) ||
         gamedb::IsScene10041Group(scene) || guild.IsBattleRoyaleScene(scene) || gamedb::IsHomeScene(scene) ||
         guild.IsCastleScene(scene) || flagged;
}

// Sends the request only after the local checks pass. Failures about the magnet or its slot return
// silently, while those about the name, levels, vehicle or scene show a notice and leave the
// window open for another try.
void TZK_MagnetForm::UseClick() {
  player::TPlayer* me = CraftingPlayer();
  items::TItems* items = items::CurrentItems();
  if (!me || !items || InFight(*me)) return;
  if (MagnetSlot < 1 || MagnetSlot > items::kBagSlots) return;
  const actors::TThing& magnet = me->Bag[static_cast<size_t>(MagnetSlot)];
  // The slot was stored at Open and its content may have changed since, so count and item id are
  // tested again before use.
  if (magnet.Count == 0 || magnet.ItemId != kMagnetItem) return;
  if (items->Things.CheckSlotBusy(MagnetSlot, false, 0) != 0) return;
  if (!items->Things.IsBagSlotUsable(MagnetSlot)) return;
  const std::string name = NameEditor->Text;
  if (name.empty()) return MagnetFormNotice("請輸入對象名字");
  if (name == me->Name) return MagnetFormNotice("不可對自己使用");
  const actors::TWorldPlayer* target = WorldPlayerByName(name);
  if (!target) return MagnetFormNotice("目前線上找不到符合名字的玩家");
  if (!WearsMagnet(target->MainEquip)) return MagnetFormNotice("對方未裝備魅力吸鐵，無法使用該功能");
  // The user's own level comes from an attribute, but the target's has to be worked out from the
  // cached level and rebirths. Exactly 50 passes both tests.
  if (me->GetAttr(kLevelAttribute) < kMinimumLevel) return MagnetFormNotice("等級未滿50級，無法使用該功能");
  if (TotalLevelOf(*target) < kMinimumLevel) return MagnetFormNotice("對方等級未滿50級，無法使用該功能");
  if (OnVehicle(*me)) return MagnetFormNotice("搭乘交通工具中,取消操作");
  if (SceneRefused()) return MagnetFormNotice("所在場景無法使用該功能");
  // SendStep takes the target from this member, so it is filled just before the call and cleared
  // right after it.
  TargetId = static_cast<uint32_t>(target->Id);
  SendStep(net::MagnetStep::kAsk);
  TargetId = 0;
  Hide();
}

// Builds the body for one step: slot and target go only with kAsk, the reason only with kRefuse,
// and the other fields keep their defaults. A std::logic_error from the sending is logged and goes
// no further, so the caller carries on; UseClick, for example, still hides the window.
void TZK_MagnetForm::SendStep(uint8_t step) {
  net::MagnetStep body;
  body.Step = step;
  if (step == net::MagnetStep::kAsk) {
    body.Slot = static_cast<uint8_t>(MagnetSlot);
    body.Target = TargetId;
  }
  if (step == net::MagnetStep::kRefuse) body.Refusal = ReasonCode;
  try {
    net::SendMagnetStep(body);
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("magnet step not sent: ") + e.what());
  }
}

void TZK_MagnetForm::RevMagnet(const net::BodyReader& body) {
  const net::MagnetAnswer answer = net::MagnetAnswer::Decode(body);
  if (answer.Kind == 1 || answer.Kind == 2) return RevAsk(answer.Kind, answer.Value, answer.Slot);
  if (answer.Kind == 3) RevResult(answer.Reason);
}

// Kind 2 concerns the puller: it remembers the target and marks the bag slot, after a range check
// because the slot comes from the message. Any other kind is taken as the question to the pulled
// player; RevMagnet passes only 1 and 2.
void TZK_MagnetForm::RevAsk(uint8_t kind, uint32_t id, uint8_t slot) {
  if (kind == 2) {
    if (slot < 1 || slot > items::kBagSlots) {
      platform::LogWarning("magnet: pending bag slot " + std::to_string(slot) + " outside 1..50; ignored");
      return;
    }
    PendingTargetId = id;
    PendingSlot = slot;
    SetMagnetMark(slot, kMagnetMark);
    return;
  }
  // Kept as an id rather than a pointer, because the answer may come seconds later and AcceptPull
  // looks the player up again. An unknown requester is still asked about, with an empty name.
  RequesterId = id;
  const actors::TWorldPlayer* requester = WorldPlayerById(id);
  const std::string name = requester ? requester->Name : std::string();
  // The returned number is kept so that RevResult can withdraw exactly this question if the pull
  // ends before an answer.
  PullQuestion = widgets::TalkBoxes().AskTimed(
      name + " " + base::Big5Text("使用魅力吸鐵吸引你到身邊,是否接受?"), kMagnetQuestionMs, 0, [this] { AcceptPull(); },
      [this] { RefusePull(); }, [this] { PullTimeout(); });
}

// Tests the conditions at the moment of the answer, not when the question came, and the first one
// that fails decides the reply. Pressing OK can therefore still send a refusal: a requester who
// has left gives 17, an own fight 7.
void TZK_MagnetForm::AcceptPull() {
  PullQuestion = 0;
  ReasonCode = 0;
  const player::TPlayer* me = CraftingPlayer();
  if (!me) return;
  const auto refuse = [this](uint8_t reason) {
    ReasonCode = reason;
    SendStep(net::MagnetStep::kRefuse);
  };
  const actors::TWorldPlayer* requester = WorldPlayerById(RequesterId);
  if (!requester) return refuse(kPullerGone);
  if (InFight(*me)) return refuse(kInFight);
  // Not wearing the magnet is answered with kDecline, which carries no reason code, unlike the
  // other failures here.
  if (!WearsMagnet(me->MainEquip)) return SendStep(net::MagnetStep::kDecline);
  if (me->GetAttr(kLevelAttribute) < kMinimumLevel) return refuse(kOwnLevel);
  if (TotalLevelOf(*requester) < kMinimumLevel) return refuse(kPullerLevel);
  if (me->StallOpen()) return refuse(kOwnStall);
  if (OnVehicle(*me)) return refuse(kOwnVehicle);
  const uint16_t scene = me->SceneNo;
  const gamedb::TGameTables* tables = CraftingTables();
  const bool noFlight = tables && (tables->SceneData.FlagsOf(scene) & kNoFlight) != 0;
  // This scene list is separate from SceneRefused, which governs the puller and also covers guild
  // scenes and the class byte. A scene added to one is not refused by the other.
  if (gamedb::IsScene10004Group(scene) || gamedb::IsScene10079Or10095(scene) || noFlight || gamedb::IsHomeScene(scene))
    return refuse(kSceneRefused);
  SendStep(net::MagnetStep::kAccept);
}

void TZK_MagnetForm::RefusePull() {
  PullQuestion = 0;
  SendStep(net::MagnetStep::kDecline);
}

// Silence is reported as a refusal with reason 18, so it stays distinct from the plain decline
// that Cancel sends.
void TZK_MagnetForm::PullTimeout() {
  PullQuestion = 0;
  ReasonCode = kNoAnswer;
  SendStep(net::MagnetStep::kRefuse);
}

void TZK_MagnetForm::ItemRemoved(uint8_t bagSlot, uint16_t itemId) {
  if (itemId == kMagnetItem) WithdrawPull(bagSlot);
}

// Acts only for the slot of the pending pull; PendingSlot 0 means there is none. The mark and the
// pending fields stay until RevResult clears them.
void TZK_MagnetForm::WithdrawPull(uint8_t bagSlot) {
  if (PendingSlot != 0 && bagSlot == PendingSlot) RefusePull();
}

void TZK_MagnetForm::RevResult(uint8_t code) {
  MagnetFormNotice(ResultText(code), 2000);
  // Only the pull question itself goes; whatever the box asks since stays.
  if (PullQuestion != 0) widgets::TalkBoxes().WithdrawTimed(PullQuestion);
  PullQuestion = 0;
  // Only the magnet's own mark is removed, so a different mark set on the slot meanwhile survives.
  // This has to run before PendingSlot is cleared below.
  if (PendingSlot != 0 && SelectMark(PendingSlot) == kMagnetMark) SetMagnetMark(PendingSlot, 0);
  PendingTargetId = RequesterId = 0;
  PendingSlot = 0;
  ReasonCode = 0;
}

// Checks on every paint whether the window may stay. A MagnetSlot of 0, before any Open, does not
// count as a missing magnet, and without a player nothing is tested.
void TZK_MagnetForm::Paint() {
  const player::TPlayer* me = CraftingPlayer();
  const bool magnetGone = MagnetSlot >= 1 && MagnetSlot <= items::kBagSlots && me &&
                          (me->Bag[static_cast<size_t>(MagnetSlot)].Count == 0 ||
                           me->Bag[static_cast<size_t>(MagnetSlot)].ItemId != kMagnetItem);
  if (me && (InFight(*me) || magnetGone)) return Hide();
  widgets::TQo_FixedForm::Paint();
}

// The code is the index into the table, so the order of the lines is part of the protocol:
// kInFight (7) must find the fight text and kNoAnswer (18) the no-answer text. New texts belong at
// the end.
std::string TZK_MagnetForm::ResultText(uint8_t code) {
  static constexpr const char* kTexts[] = {"",
                                           "對方安全交易中,取消操作",
                                           "對方擺攤中,取消操作",
                                           "對方使用魅力吸鐵中,取消操作",
                                           "被對方列為拒絕往來戶,取消操作",
                                           "事件中,取消操作",
                                           "對方忙碌中,取消操作",
                                           "戰鬥中,取消操作",
                                           "對方在戰鬥中,取消操作",
                                           "所在場景無法操作",
                                           "對方所在場景無法使用該功能",
                                           "安全交易中,取消操作",
                                           "擺攤中,取消操作",
                                           "搭乘交通工具中,取消操作",
                                           "對方搭乘交通工具中,取消操作",
                                           "等級未滿50級，無法使用該功能",
                                           "對方等級未滿50級，無法使用該功能",
                                           "目前線上找不到符合名字的玩家",
                                           "無回應",
                                           "對方無回應",
                                           "傳送成功",
                                           "使用傳送功能進入遊樂場者無法吸玩家到身邊"};
  // The table answers 1 to 21. Code 0 and 22 to 253 fall through to the general cancel text, and
  // 254 and 255 have their own lines.
  if (code >= 1 && code < std::size(kTexts)) return base::Big5Text(kTexts[code]);
  if (code == 254) return base::Big5Text("該玩家已離線");
  if (code == 255) return base::Big5Text("對方取消操作");
  return base::Big5Text("取消操作");
}

void RegisterMagnetHandlers(net::TFConnect& connect) {
  // The form is looked up when a message arrives rather than captured, so the receiver holds no
  // pointer to a destroyed window; without a window the message is dropped.
  connect.RegisterReceiver(net::MsgItem, 80, [](const net::BodyReader& body) {
    if (TZK_MagnetForm* form = MagnetForm()) form->RevMagnet(body);
  });
}

}  // namespace crafting
