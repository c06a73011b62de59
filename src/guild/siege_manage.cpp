/*
 * Keeps the client's picture of the castle siege and the battle royale and tells the player about
 * both. Messages arrive through the receivers bound in RegisterSiegeHandlers; the handlers decode
 * them, show a chat line or timed notice, and update the castle holder, the device labels, the
 * running flags and fields of the local player. The drawing, naming and permission queries then
 * answer from that state and from the scene number. Fixed texts are written in UTF-8 and converted
 * to Big5 before display, while names from the server are joined in as received.
 */
#include "guild/siege_manage.h"

#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "chat/chat_calls.h"
#include "gamedb/game_tables.h"
#include "guild/organ_manage.h"
#include "media/pictures/emblems/ensign.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/missions/siege_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"

namespace guild {

namespace {

constexpr int32_t kSiegeManageNoticeMs = 3000;
constexpr int kChatColour = 255, kChatChannel = 0;

// The siege's fight wait on the local player: seconds to wait from a
// date-time; cleared, the flag and the seconds are 0.
void StartFightWait(uint32_t seconds, double start) {
  if (player::TPlayer* me = player::LocalPlayer()) me->FightWait = {true, seconds, start};
}
void ClearFightWait() {
  // The comma keeps both assignments under the one null check. The start date is left as it was.
  if (player::TPlayer* me = player::LocalPlayer()) me->FightWait.On = false, me->FightWait.Seconds = 0;
}

using widgets::Notice;
void NoticeUtf8(std::string_view utf8) { Notice(base::Big5Text(utf8), kSiegeManageNoticeMs); }
// A chat line spoken by the local player, or by speaker 0.
void ChatLine(const std::string& big5, bool ownSpeaker = true) {
  chat::AddTalkLine(ownSpeaker ? static_cast<int32_t>(player::LocalPlayerId()) : 0, big5, kChatChannel, kChatColour);
}
void ChatUtf8(std::string_view utf8) { ChatLine(base::Big5Text(utf8)); }
void NormalCursor() {
  if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(0);
}

// The castle number 1..3 of a castle scene with devices, 0 for any other.
int CastleOfScene(uint16_t scene) {
  // The scenes 11128 to 11130 pass IsCastleScene but give 0 here, so the statue name, device name
  // and labels come back empty for them.
  switch (scene) {
    case 10065:
      return 1;
    case 10066:
      return 2;
    case 10068:
      return 3;
    default:
      return 0;
  }
}

// The notices of 70/1 that show a fixed text, with whether the pointer goes
// back to its normal kind.
struct FixedSiegeNotice {
  uint8_t Code;
  std::string_view Utf8;
  // True sends the text to the chat; false shows it as a timed notice.
  bool Chat;
  bool Cursor;
};
// RevSiegeNotice searches this table before its switch, so a code listed here never reaches a case
// there. The codes missing from the sequence, such as 5, 8 or 21, are those that change state or
// build their text from the body.
constexpr FixedSiegeNotice kSiegeNotices[] = {
    {1, "此場景要同組織才可以參戰喔", false, true},
    {2, "請至分流一進行攻城戰活動", false, false},
    {3, "攻城戰活動準備中", false, false},
    {4, "每週的攻城戰活動再過五分鐘就要開始了", true, false},
    {6, "每週的攻城戰再過五分鐘就要結束了，請參加的玩家把握時間攻城", true, false},
    {12, "有隊員不符合戰鬥秒數限制", false, true},
    {13, "攻城戰活動中", false, false},
    {14, "有隊員條件不符合", false, true},
    {16, "攻方和守方不得組隊", false, false},
    {17, "此場景不同組織不得組隊", false, false},
    {18, "未滿10級的玩家無法參賽", false, true},
    {20, "夥伴友好度低於40，無法出戰", false, true},
    {25, "未連續擁有城堡兩週", false, false},
    {26, "攻方不得參戰守方喔", false, true},
    {27, "有守方存在隊伍中", false, false},
    {28, "觀城戰者無法組隊", false, false},
    {29, "觀城戰者無法參戰", false, false},
    {30, "該關卡強化已達上限", false, false},
    {31, "關卡強化成功", false, false},
    {32, "關卡強化失敗", false, false},
};

constexpr std::string_view kSiegeOver = "攻城戰活動結束了！敬請各位玩家參與下次的攻城戰活動唷";
constexpr std::string_view kNewHolderEnd = "組織成為新的城主";

// The NPC table's name of an id; empty before the tables are loaded.
std::string NpcName(uint16_t id) {
  const gamedb::TGameTables* tables = actors::Tables();
  return tables ? tables->Npc.NameOf(id) : std::string();
}

}  // namespace

bool TCastleManage::IsCastleScene(uint16_t scene) {
  switch (scene) {
    case 10065:
    case 10066:
    case 10068:
    case 11128:
    case 11129:
    case 11130:
      return true;
    default:
      return false;
  }
}

std::string TCastleManage::StatueName(uint16_t scene) {
  const int castle = CastleOfScene(scene);
  if (castle == 0) return {};
  // The statues' ids follow the castle number: scene 10065 is castle 1 and gives 12083, scene
  // 10068 is castle 3 and gives 12085.
  return NpcName(static_cast<uint16_t>(12082 + castle));
}

std::string TCastleManage::SiegeDeviceName(uint16_t scene) {
  // The device ids do not rise with the castle number, so they are listed by castle: castle 1 has
  // 20160, castle 2 has 20158.
  static constexpr uint16_t kDevices[] = {20160, 20158, 20159};
  const int castle = CastleOfScene(scene);
  if (castle == 0) return {};
  return NpcName(kDevices[castle - 1]);
}

std::string TCastleManage::DeviceLabel(uint16_t scene, int n) const {
  const int castle = CastleOfScene(scene);
  if (castle == 0) return {};
  // Counts filled labels only, from 1, so gaps do not show in a list. With the labels "", "A", "",
  // "B", n = 2 gives "B" and n = 3 gives an empty text.
  for (const std::string& label : DeviceLabels[castle - 1])
    if (!label.empty() && --n == 0) return label;
  return {};
}

void TCastleManage::DrawOwnerEmblem(uint16_t scene, const media::TDrawTarget& target, TPoint viewOrigin) {
  if (scene != kEmblemScene) return;
  // While the index is -1 the lookup is repeated at each draw in this scene, so an emblem that was
  // not found when the holder was set can still appear later.
  if (CastleOwnerEmblem == -1) CastleOwnerEmblem = organs_.IndexOfOrg(static_cast<int32_t>(CastleOwnerOrgId));
  const media::TEnsign* emblem = organs_.OrgEmblem(CastleOwnerEmblem);
  // The emblem has a fixed place in the scene; taking off the view origin turns it into a position
  // on the target. A place at 500 with the view starting at 300 is drawn at 200.
  if (emblem) media::DrawEnsign(target, *emblem, kEmblemX - viewOrigin.X, kEmblemY - viewOrigin.Y);
}

// Id and emblem index change together, otherwise DrawOwnerEmblem would go on drawing the previous
// holder's emblem. The holder's name is not touched; the callers set or clear it themselves.
void TCastleManage::SetHolder(uint32_t orgId) {
  CastleOwnerOrgId = orgId;
  CastleOwnerEmblem = organs_.IndexOfOrg(static_cast<int32_t>(orgId));
}

void TCastleManage::RevSiegeNotice(const net::BodyReader& body) {
  const net::SiegeNotice notice = net::SiegeNotice::Decode(body);
  for (const FixedSiegeNotice& fixed : kSiegeNotices) {
    if (fixed.Code != notice.Code) continue;
    if (fixed.Chat)
      ChatUtf8(fixed.Utf8);
    else
      NoticeUtf8(fixed.Utf8);
    if (fixed.Cursor) NormalCursor();
    return;
  }
  const std::string praised = base::Big5Text("恭喜[ ") + notice.Name + base::Big5Text(" ]");
  switch (notice.Code) {
    // Both codes open the siege and differ only in the words shown.
    case 5:
    case 19:
      ChatUtf8(notice.Code == 5 ? "攻城戰活動開始了！"
                                : "各位親愛的玩家,攻城戰時間已經開始了,請大家踴越前往戰場參戰喔");
      SiegeRunning = 1;
      break;
    case 7:
      ChatUtf8(kSiegeOver);
      SiegeRunning = 0;
      ClearFightWait();
      break;
    // The siege's outcome, told in the chat. Result 1 names the new holder and keeps the name; any
    // other result clears it. Result 2 also says that nobody holds the castle, using the name from
    // the body, and result 3 shows nothing at all, not even the closing line.
    case 8:
      SetHolder(notice.OrganId);
      SiegeRunning = 0;
      if (notice.Result == 1) {
        ChatLine(praised + base::Big5Text(kNewHolderEnd));
        CastleOwnerOrgName = notice.Name;
      } else {
        if (notice.Result == 2)
          ChatLine(base::Big5Text("因無組織[ ") + notice.Name + base::Big5Text(" ]") +
                   base::Big5Text("等人攻破此城，目前無人佔領此城"));
        CastleOwnerOrgName.clear();
      }
      if (notice.Result != 3) ChatUtf8(kSiegeOver);
      ClearFightWait();
      break;
    case 9:
      NoticeUtf8("攻城戰活動時間為:\r每週日晚間7:00至9:00");
      break;
    // Makes the same state changes as code 8, but speaks through notices and leaves out the
    // closing line. Here result 3 does have a text, that this week's siege is paused.
    case 10:
      SetHolder(notice.OrganId);
      SiegeRunning = 0;
      if (notice.Result == 1) {
        Notice(praised + base::Big5Text(kNewHolderEnd), kSiegeManageNoticeMs);
        CastleOwnerOrgName = notice.Name;
      } else {
        if (notice.Result == 2) NoticeUtf8("目前無組織佔領此城");
        if (notice.Result == 3) NoticeUtf8("本週攻城戰活動暫停一次");
        CastleOwnerOrgName.clear();
      }
      ClearFightWait();
      break;
    case 11:
      // The wait counts from this client's clock at arrival. It is stored whether or not a siege
      // is running; only the text below depends on SiegeRunning.
      StartFightWait(notice.Seconds, platform::GetClock().Now());
      if (SiegeRunning == 1)
        widgets::NoticeBoxes().ShowSecondText(base::Big5Text("還剩") + std::to_string(notice.Seconds) +
                                                  base::Big5Text("秒") + base::Big5Text("才可繼續進行戰鬥"),
                                              kSiegeManageNoticeMs);
      break;
    case 15:
      // The defenders kept the castle, so the holder's id, name and emblem stay as they are.
      SiegeRunning = 0;
      ChatLine(praised + base::Big5Text("組織成功守下城堡"));
      break;
    case 21:
    case 22: {
      if (!notice.Complete) break;  // a body that ends early shows nothing
      std::string line;
      // The comma goes before each name but the first: three names give "A,B,C".
      for (std::size_t i = 0; i < notice.Names.size(); ++i) line += (i == 0 ? "" : ",") + notice.Names[i];
      ChatLine(line + " " + base::Big5Text(notice.Code == 21 ? "已兵臨城下" : "已闖入內殿"));
      break;
    }
    case 23:
      // Updates the holder without a word to the player and leaves SiegeRunning alone.
      SetHolder(notice.OrganId);
      CastleOwnerOrgName = notice.Name;
      break;
    case 24:
      ChatLine(base::Big5Text("將於活動前五分鐘做場地整理，請於活動前五分鐘離開本場景"), false);
      break;
    default:
      break;
  }
}

void TCastleManage::RevSiegeState(const net::BodyReader& body) {
  if (player::TPlayer* me = player::LocalPlayer()) me->CastleSiegeState = net::CastleState::Decode(body).Value;
}

void TCastleManage::RevDeviceLabels(const net::BodyReader& body) {
  const net::DeviceLabels labels = net::DeviceLabels::Decode(body);
  // Castles and labels are numbered from 1 in the body and stored from index 0. A castle out of
  // range drops the whole message.
  if (labels.Castle < 1 || labels.Castle > kCastles) return;
  std::array<std::string, kLabels>& castle = DeviceLabels[labels.Castle - 1];
  // 70/3 replaces the castle's set, so it is emptied first and a body without labels leaves it
  // empty. 70/4 adds to the set: labels it does not mention keep their text.
  if (labels.Sub == 3)
    castle = {};
  else if (labels.Labels.empty() && !labels.Truncated)
    return;
  // A number outside 1..kLabels skips that entry alone, and the rest are still stored. Texts are
  // cut to kLabelBytes.
  for (const net::DeviceLabel& label : labels.Labels)
    if (label.Number >= 1 && label.Number <= kLabels)
      castle[label.Number - 1] = base::CutForWire(label.Text, static_cast<int>(kLabelBytes));
  // The whole entries are kept; a cut one is the body's fault.
  if (labels.Truncated) throw RangeFault("70/" + std::to_string(labels.Sub) + ": a cut device label");
}

void TCastleManage::RevClearDeviceLabel(const net::BodyReader& body) {
  const net::DeviceLabelClear clear = net::DeviceLabelClear::Decode(body);
  if (clear.Castle < 1 || clear.Castle > kCastles || clear.Number < 1 || clear.Number > kLabels) return;
  // The slot stays, only empty. DeviceLabel passes over it, so the labels behind it move up one in
  // its count.
  DeviceLabels[clear.Castle - 1][clear.Number - 1].clear();
}

void TCastleManage::RevDeviceNotice(const net::BodyReader& body) {
  const net::DeviceNotice notice = net::DeviceNotice::Decode(body);
  // Kind 1 is a chat line. The body gives the destroyer's name, while the device and statue names
  // come from the scene the local player stands in. Kind 2 is a notice to the player, worded
  // without a name when the body has none; other kinds show nothing.
  if (notice.Kind == 1) {
    const uint16_t scene = player::LocalPlayerScene();
    ChatLine(SiegeDeviceName(scene) + base::Big5Text("被") + notice.Name + base::Big5Text("擊毀") + ", " +
             StatueName(scene) + base::Big5Text("防禦度下降了"));
  } else if (notice.Kind == 2) {
    if (notice.Name.empty())
      NoticeUtf8("該守城器具已被其他攻方擊毀");
    else
      Notice(base::Big5Text("該守城器具已被") + notice.Name + base::Big5Text("擊毀"), kSiegeManageNoticeMs);
  }
}

bool TBrManage::IsActiveInArena() const { return EventRunning == 1 && player::LocalPlayerScene() == kArenaScene; }

bool TBrManage::CanAttackPlayer(int32_t playerId) const {
  if (EventRunning != 1 || player::LocalPlayerScene() != kArenaScene) return false;
  actors::THumManage* people = actors::HumManage();
  if (!people || playerId == people->LocalPlayer().Id) return false;
  const int32_t slot = people->FindPlayerSlot(playerId);
  const actors::THuman* other = slot > 0 ? people->Player(slot) : nullptr;
  // A player who is not in the people's list, or whose FightState is not 0, cannot be attacked.
  if (!other || other->FightState != 0) return false;
  const int32_t leader = other->LeaderId;
  // The other player must follow a leader who is neither himself nor the local player's own. With
  // the local LeaderId 3, a player 7 whose LeaderId is 5 passes; with 0, 7 or 3 he does not.
  return leader != 0 && leader != other->Id && leader != people->LocalPlayer().LeaderId;
}

// The id plays no part: in a siege scene the answer is true for any id, the local player's own
// included.
bool TCastleManage::CanAttackPlayer(int32_t /*playerId*/) { return IsSiegeScene(player::LocalPlayerScene()); }

// True means refused, and the player has already been told why, so the caller has only to stop.
// RefuseStallInSiege works the same way.
bool TCastleManage::RefuseTradeInSiege(uint16_t scene) {
  if (!IsSiegeScene(scene)) return false;
  widgets::NoticeBoxes().ShowText(base::Big5Text("攻城戰場景不可交易"), 2000);
  return true;
}

bool TCastleManage::RefuseStallInSiege(uint16_t scene) {
  if (!IsSiegeScene(scene)) return false;
  widgets::NoticeBoxes().ShowText(base::Big5Text("攻城戰場景不可擺攤"), 2000);
  return true;
}

void TBrManage::RevBattleRoyaleNotice(const net::BodyReader& body) {
  struct RoyaleNotice {
    uint8_t Code;
    std::string_view Utf8;
    bool Chat;
    bool Cursor;
  };
  static constexpr RoyaleNotice kNotices[] = {
      {1,
       "大逃殺活動已經開始囉，讓我們來體驗生存遊戲的刺激吧，請10級以上玩家踴躍前往米爾村活動中心四樓，點選活動報名員參"
       "加活動",
       true, false},
      {2, "各位親愛的玩家，大逃殺活動剩下十分鐘就結束囉！", true, false},
      {3, "大逃殺活動已經結束囉，歡迎下次再來挑戰，感謝各位玩家的熱情支持參與", true, false},
      {4, "請至分流一進行大逃殺活動", false, false},
      {5, "大逃殺活動時間為: \r每週二晚間7:00至8:00", false, false},
      {6, "大逃殺活動中", false, false},
      {7, "最後十分鐘不可報名參加喔", false, false},
      {8, "生存者不可觀戰", false, true},
      {9, "淘汰者不可PK", false, true},
      {10, "淘汰者不可參戰", false, true},
      {11, "淘汰者不可組隊", false, true},
      {12, "不可與淘汰者組隊", false, true},
      {13, "隊伍中有人物品欄已滿", false, false},
      {14, "隊伍中已有人開過寶箱", false, false},
      {15, "本週大逃殺活動暫停一次", false, false},
  };
  // A code that is not in the table shows nothing and changes nothing.
  const uint8_t code = body.U8(2);
  for (const RoyaleNotice& notice : kNotices) {
    if (notice.Code != code) continue;
    if (notice.Chat)
      ChatUtf8(notice.Utf8);
    else
      NoticeUtf8(notice.Utf8);
    if (notice.Cursor) NormalCursor();
    // Only the start and the end move the flag; the ten-minute warning, code 2, leaves it set.
    // IsActiveInArena and CanAttackPlayer both depend on it.
    if (code == 1) EventRunning = 1;
    if (code == 3) EventRunning = 0;
    return;
  }
}

void TBrManage::RevBattleRoyaleRanks(const net::BodyReader& body) {
  static constexpr std::string_view kTitles[] = {"第一名名單為:", "第二名名單為:", "第三名名單為:"};
  // The three lines are built whole before any is shown: a cut body shows none.
  std::vector<std::string> lines;
  // Three blocks follow one another, each a four-byte count and then that many names, each led by
  // a length byte. A block with names of 3 and 5 bytes takes 4 + 4 + 6 = 14 bytes, so the next one
  // starts at 16. A wrong step here would misread all later blocks.
  std::size_t pos = 2;
  for (std::string_view title : kTitles) {
    const uint32_t count = body.U32(pos);  // a cut count reads 0
    pos += 4;
    std::string line = base::Big5Text(title);
    for (uint32_t i = 0; i < count; ++i) {
      const std::size_t length = body.U8(pos);
      const std::string name = body.Text(pos + 1, length);
      if (name.size() < length) throw RangeFault("77/2: a name cut short");
      line += name + ",";
      pos += 1 + length;
    }
    // Each name brought its own comma, so two names read "A,B," before the total, and an empty
    // rank shows its title with a total of 0.
    lines.push_back(line + base::Big5Text("共") + std::to_string(count) + base::Big5Text("名"));
  }
  // Spoken by speaker 0, since the ranks are not the local player's words.
  for (const std::string& line : lines) ChatLine(line, false);
}

// The win count shown over the player in the arena.
void TBrManage::RevWinCount(const net::BodyReader& body) {
  if (player::TPlayer* me = player::LocalPlayer()) me->RoyaleWins = body.U16(2);
}

// The receivers hold both managers by reference, so these must live as long as the receivers can
// be called.
void RegisterSiegeHandlers(net::TFConnect& connect, TCastleManage& castle, TBrManage& royale) {
  using CastleHandler = void (TCastleManage::*)(const net::BodyReader&);
  // 70/3 and 70/4 share one handler, which tells them apart by the Sub in the decoded body.
  const std::pair<int, CastleHandler> castleLines[] = {
      {1, &TCastleManage::RevSiegeNotice},      {2, &TCastleManage::RevSiegeState},
      {3, &TCastleManage::RevDeviceLabels},     {4, &TCastleManage::RevDeviceLabels},
      {5, &TCastleManage::RevClearDeviceLabel}, {6, &TCastleManage::RevDeviceNotice}};
  // The init-capture copies the member pointer into the receiver, which outlives this loop's
  // variables.
  for (const auto& [sub, handler] : castleLines)
    connect.RegisterReceiver(net::MsgCastle, sub,
                             [&castle, h = handler](const net::BodyReader& body) { (castle.*h)(body); });
  using RoyaleHandler = void (TBrManage::*)(const net::BodyReader&);
  const std::pair<int, RoyaleHandler> royaleLines[] = {
      {1, &TBrManage::RevBattleRoyaleNotice}, {2, &TBrManage::RevBattleRoyaleRanks}, {3, &TBrManage::RevWinCount}};
  for (const auto& [sub, handler] : royaleLines)
    connect.RegisterReceiver(net::MsgBattleRoyale, sub,
                             [&royale, h = handler](const net::BodyReader& body) { (royale.*h)(body); });
}

}  // namespace guild
