// Automatic play on the player's side: wandering about a fixed origin while
// remote play runs, the location line and the automatic-play panel drawn over
// the scene, the short hold after a fight, and the two items that leave a
// fight after a confirmation.
#include "player/fighting/auto_play.h"

#include <algorithm>
#include <array>
#include <string>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "actors/walks/walk_command.h"
#include "actors/walks/walk_grid.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/screen/draw_helpers.h"
#include "media/text/text_writer.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_messages.h"
#include "net/messages/missions/siege_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/chat.h"
#include "seams/events.h"
#include "seams/fight.h"
#include "seams/minigames.h"
#include "seams/missions.h"
#include "seams/shell.h"
#include "world/map_object.h"

namespace player {
namespace {

constexpr uint8_t kStallClose = 31;  // 23/31
// Steps run from 1 to 8, so the offsets keep an unused element 0. A walk starts at step 2 because
// step 1 has the offset 0,0, the origin itself, where the player already stands.
constexpr uint8_t kFirstWanderStep = 2, kWanderSteps = 8;
constexpr std::array<TPoint, kWanderSteps + 1> kWanderOffsets{
    {{0, 0}, {0, 0}, {-200, -100}, {-200, 0}, {-100, 200}, {-150, 150}, {100, -100}, {200, 50}, {150, 150}}};
constexpr uint8_t kPartyMember = 2;
constexpr uint8_t kHoldLimit = 255;
constexpr int32_t kLastBagSlot = kBagSlots;

// The status texts: 12-pixel lines, outlined, white unless said otherwise.
constexpr TColor kOnColour = 0xFFFF;
constexpr int32_t kOutlined = 2, kLineHeight = 12, kCharWidth = 8;
constexpr int32_t kPanelX = 5, kPanelTop = 200, kPanelRow = 15, kOnOffWidth = 24;
constexpr int32_t kLocationRight = 10, kLocationAbove = 75;
constexpr int kServerNameBytes = 10;
constexpr uint8_t kShortMemory = 2;
constexpr uint8_t kPanelSetting = 11;

void Text(int32_t x, int32_t y, const std::string& big5, int32_t width, TColor colour = kWhite) {
  media::TextWriter.TextOut(x, y, kOutlined, colour, 0, width, kLineHeight, big5, nullptr, 0, 0);
}

// Counts bytes, not characters: a two-byte Big5 character takes 16 pixels, and the five bytes of
// "X:120" take 40.
int32_t Width(const std::string& big5) { return kCharWidth * static_cast<int32_t>(big5.size()); }

// The server's name as the location line shows it: a colour mark of one
// character in angle brackets is cut off, then the name is cut to 10 bytes.
std::string ShownServerName(std::string name) {
  // Only a mark with exactly one byte between the brackets is cut, together with whatever follows
  // it: in "Abc<3>" open is 3 and close is 5, which leaves "Abc", while "Abc<12>" keeps its
  // brackets.
  const std::size_t open = name.find('<');
  const std::size_t close = name.find('>');
  if (open != std::string::npos && close != std::string::npos && close == open + 2) name.resize(open);
  if (name.size() > kServerNameBytes) name.resize(kServerNameBytes);
  return name;
}

// The walk order given with the logical pointer moved to the point (or
// where it is), then put back; the system cursor never moves.
void WalkWithPointerAt(actors::THuman& p, const TPoint* point) {
  actors::TSpriteWorld& world = actors::SpriteWorld();
  // The pointer belongs to the whole scene, so it is kept before the walk order; without putting
  // it back, the wandering point would stay as the pointer for later readers.
  const TPoint kept = world.MainPointer();
  if (point) world.SetMainPointer(*point);
  actors::WalkCommand(p);
  world.SetMainPointer(kept);
}

// One true condition is enough to hide the location line and the panel; the dungeon timer is drawn
// before this is asked.
bool StatusTextsHidden() {
  actors::TSpriteWorld& world = actors::SpriteWorld();
  const uint8_t star = world.StarMapMode();
  seams::Events& events = base::Service<seams::Events>();
  seams::MainForm& shell = base::Service<seams::MainForm>();
  // The story and dialogue boxes are the shell's windows.
  const bool storyBox = shell.WindowShown("TAvgMsgForm") || shell.WindowShown("THJ_TalkMsgFormPlus") ||
                        shell.WindowShown("THJ_TalkMsgFormPlus_2");
  return world.PersonInfoShown() || (star >= 2 && star <= 4) || base::Service<seams::MiniGames>().MiniGameRunning() ||
         events.FirstBookShown() || world.ConundrumShown() || storyBox;
}

// Null while there is no people manager, so the message handlers look the player up at each
// message instead of keeping a pointer.
TPlayer* Local() {
  actors::THumManage* m = actors::HumManage();
  return m ? &LocalPlayerOf(*m) : nullptr;
}

}  // namespace

// ---- wandering

void TPlayer::StartAutoPlay() {
  // The stall is closed and the server told before On is checked, so a repeated start closes it
  // too.
  if (ItemStallOpen) {
    CloseItemStall();
    net::FConnect().SendMsg(net::MsgItem, kStallClose, 0);
  }
  // A second start leaves the origin and the step alone; otherwise the centre of the wandering
  // would move to wherever the player has got to.
  if (AutoPlay.On) return;
  AutoPlay.OriginX = MapX;
  AutoPlay.OriginY = MapY;
  AutoPlay.Byte = kFirstWanderStep;
  // The player is at the origin now, so his screen position plus offset 2 is the first point: from
  // 400,300 it is 200,200. A party member passes no point and the order uses the pointer where it
  // is.
  const TPoint first{ScreenX + kWanderOffsets[kFirstWanderStep].X, ScreenY + kWanderOffsets[kFirstWanderStep].Y};
  WalkWithPointerAt(*this, TeamState == kPartyMember ? nullptr : &first);
  AutoPlay.On = true;
}

void TPlayer::StopAutoPlay() { AutoPlay.On = false; }

void TPlayer::WanderStep() {
  // Returning before the step number changes means that a refused call skips no offset.
  if (RemotePlay.Bytes[0] == 0 || TeamState == kPartyMember || !AutoPlay.On || Standing == 0) return;
  // Goes round 1..8: 2 gives 3, 7 gives 8, and 8 % 8 + 1 gives 1, back to the origin.
  AutoPlay.Byte = static_cast<uint8_t>(AutoPlay.Byte % kWanderSteps + 1);
  const actors::TWalkGrid grid = actors::TWalkGrid::Current();
  const TPoint view = grid.View();
  const world::TMap* map = grid.Map();
  const TPoint gridOrigin = map ? TPoint{map->OffsetX, map->OffsetY} : TPoint{};
  const TPoint offset = kWanderOffsets[AutoPlay.Byte];
  // Turns a map point into the screen point the walk order takes. Counting from the stored origin
  // instead of MapX keeps the steps from drifting: origin 1000, view 600, grid origin 0 and step 3
  // give X 1000 - 600 - 0 - 200 = 200.
  const TPoint point{AutoPlay.OriginX - view.X - gridOrigin.X + offset.X,
                     AutoPlay.OriginY - view.Y - gridOrigin.Y + offset.Y};
  WalkWithPointerAt(*this, &point);
}

// ---- the location line and the automatic-play panel

void TPlayer::DrawStatusTexts() {
  // The dungeon timer is the player's own frame's to draw in every memory
  // mode: the mini-map window that would draw it is hidden nearly every frame.
  if (FightState == 0) base::Service<seams::Missions>().DrawTimeLeft(600, 50, false);
  if (StatusTextsHidden()) return;
  if (actors::SpriteWorld().MemoryMode() == kShortMemory) Text(600, 515, base::Big5Text("掛機模式"), 64);
  actors::THumManage* people = actors::HumManage();
  // A name left over from another scene is dropped, and the line shows just a space in its place
  // until a new name is set.
  if (people && people->CurrentScene != SceneNo) people->SceneName.clear();

  seams::MainForm& form = base::Service<seams::MainForm>();
  const std::string server = ShownServerName(net::Control().ServerName) + " ";
  const std::string scene = (people ? people->SceneName : std::string()) + " ";
  const std::string x = "X:" + std::to_string(MapX);
  const std::string y = " Y:" + std::to_string(MapY);
  const int32_t top = form.ScreenHeight() - kLocationAbove;
  // The line ends 10 pixels from the right edge, so all four widths come off first. On a screen
  // 800 wide, pieces of 4, 5, 5 and 5 bytes give 800 - 10 - 32 - 40 - 40 - 40 = 638.
  int32_t left = form.ScreenWidth() - kLocationRight - Width(server) - Width(scene) - Width(x) - Width(y);
  // The names change with the scene: from kept pictures. The place changes
  // with every step, so it is drawn as it is.
  for (const std::string* name : {&server, &scene}) {
    media::TextWriter.TextOutKept(left, top, kOutlined, kWhite, 0, Width(*name), kLineHeight, *name);
    left += Width(*name);
  }
  Text(left, top, x, Width(x));
  Text(left + Width(x), top, y, Width(y));
  if (RemotePlay.Bytes[0] != 0 && AutoPlaySettings.Bytes[kPanelSetting] != 0) DrawAutoPlayPanel();
}

void TPlayer::DrawAutoPlayPanel() {
  const TAutoPlaySettings& s = AutoPlaySettings;
  const auto on = [&s](int setting) { return s.Bytes[static_cast<size_t>(setting)] != 0; };
  const auto rate = [](int32_t kind, int32_t value) { return gamedb::FormatRateText(kind, value); };
  // The count reached comes first: 2 deaths with a limit of 5 read "2/5".
  const auto count = [](int32_t done, int32_t limit) { return std::to_string(done) + "/" + std::to_string(limit); };
  struct TRow {
    const char* Label;
    int32_t ValueX;
    bool OnOff;        // drawn as " 開" or " 關"
    bool Value;        // the switch, for OnOff rows
    std::string Text;  // the other rows' text
    bool Highlight;
  };
  const bool attack = on(1);
  // ValueX is 5 plus 8 for each byte of the label: the first label has 11 bytes, so 5 + 88 = 93. A
  // longer label needs a larger ValueX. The two rows for the advanced plans show on only while
  // automatic attack is on as well.
  const TRow rows[] = {
      {" 自動攻擊：", 93, true, attack, {}, false},
      {" 進階戰鬥設定：", 125, true, attack && AutoFightSet.SetsOn != 0, {}, false},
      {" 夥伴進階戰鬥設定：", 157, true, attack && AutoFightSet.PartnerSetsOn != 0, {}, false},
      {" 自動徘徊：", 93, true, on(2), {}, false},
      {" 自動吃補：", 93, true, on(3), {}, false},
      {" 沒補回重生點：", 125, true, on(4), {}, false},
      {" 死太多次離開：", 125, true, on(5), {}, false},
      {" 寵死太多次離開：", 141, true, on(6), {}, false},
      {" 玩家HP安全量：", 125, false, false, rate(1, s.Ints[0]), on(3)},
      {" 玩家SP安全量：", 125, false, false, rate(2, s.Ints[1]), on(3)},
      {" 夥伴HP安全量：", 125, false, false, rate(3, s.Ints[2]), true},
      {" 夥伴SP安全量：", 125, false, false, rate(4, s.Ints[3]), true},
      {" 玩家死亡次數：", 125, false, false, count(s.Ints[6], s.Ints[4]), on(5)},
      {" 夥伴死亡次數：", 125, false, false, count(s.Ints[7], s.Ints[5]), on(6)},
      {" 限定時間自動離開：", 157, true, on(8), {}, false},
      {" 耗損裝備卸除：", 125, true, on(9), {}, false},
      {" 自動丟棄指定物：", 141, true, on(10), {}, false},
  };
  int32_t y = kPanelTop;
  for (const TRow& row : rows) {
    Text(kPanelX, y, base::Big5Text(row.Label), row.ValueX - kPanelX);
    if (row.OnOff) {
      Text(row.ValueX, y, base::Big5Text(row.Value ? " 開" : " 關"), kOnOffWidth, row.Value ? kOnColour : kWhite);
    } else {
      Text(row.ValueX, y, row.Text, Width(row.Text), row.Highlight ? kOnColour : kWhite);
    }
    y += kPanelRow;
  }
}

// ---- the fight hold

void TPlayer::SetFightHold(uint8_t state, uint8_t n) {
  // The newest state replaces the old one while the counts add up. The sum is made in int32_t and
  // held at 255: 250 + 10 gives 255, where a byte would wrap to 4.
  FightHold.State = state;
  FightHold.Counter = static_cast<uint8_t>(std::min<int32_t>(kHoldLimit, FightHold.Counter + n));
}

void TPlayer::TickFightHold() {
  // Uses up one tick without touching the counter, so the hold lasts a tick longer.
  if (FightHold.SkipOnce) {
    FightHold.SkipOnce = 0;
    return;
  }
  if (FightHold.Counter > 0) --FightHold.Counter;
  // The state ends on the same tick that brings the counter to 0: with a count of 2 it survives
  // the first tick and is cleared on the second.
  if (FightHold.Counter == 0) FightHold.State = 0;
}

// ---- the fight-leaving items

void TPlayer::ConfirmLeaveFight() {
  // Slot 0 means that no item is waiting, as CancelLeaveFight leaves it; bag slots count from 1.
  if (LeaveFightSlot < 1 || LeaveFightSlot > kLastBagSlot) return;
  net::SendRoyaleTicket(LeaveFightSlot);
}

void TPlayer::CancelLeaveFight() { LeaveFightSlot = 0; }

void TPlayer::ConfirmReturnItem() {
  if (ReturnItemSlot < 1 || ReturnItemSlot > kLastBagSlot) return;
  seams::Fight& fight = base::Service<seams::Fight>();
  // The mark comes before the advance, because advancing changes which fighter is the current one.
  fight.MarkCurrentFighterActed();
  fight.AdvanceToNextFighter();
  net::SendFightItemSlot(ReturnItemSlot);
  ReturnItemUsed = true;
}

void RegisterAutoPlayMessages(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, 39, [](const net::BodyReader&) {
    if (TPlayer* p = Local()) p->StartAutoPlay();
  });
  connect.RegisterReceiver(net::MsgFight, 7, [](const net::BodyReader& body) {
    seams::Fight& fight = base::Service<seams::Fight>();
    // Asked once, so that both field steps agree. The player's hold is stored even without a
    // field, and the layout is reapplied only after the new state is in place.
    const bool field = fight.FightFieldExists();
    if (field) fight.SetFieldHold();
    const net::FightHold hold = net::FightHold::Decode(body);
    if (TPlayer* p = Local()) p->SetFightHold(hold.State, hold.Count);
    if (field) base::Service<seams::Chat>().ReapplyFightLayout();
  });
}

TAutoSupplySettings SupplySettingsOf(const TAutoPlaySettings& s) {
  TAutoSupplySettings out;
  for (size_t i = 0; i < out.Switch.size(); ++i) out.Switch[i] = s.Bytes[i];
  out.PlayerHpPercent = s.Ints[0];
  out.PlayerSpPercent = s.Ints[1];
  out.PartnerHpPercent = s.Ints[2];
  out.PartnerSpPercent = s.Ints[3];
  // Elements 4 and 5 are the limits and 6 and 7 their counts, the pairs the panel joins as 6 with
  // 4 and 7 with 5.
  out.FightLimit = s.Ints[4];
  out.SecondLimit = s.Ints[5];
  out.FightCount = s.Ints[6];
  out.SecondCount = s.Ints[7];
  out.BagFirst = s.BagFirst;
  out.BagLast = s.BagLast;
  // ThrowIds is read from element 1 and DiscardIds filled from 0, so DiscardIds[0] takes
  // ThrowIds[1].
  for (size_t i = 0; i < out.DiscardIds.size(); ++i) out.DiscardIds[i] = s.ThrowIds[i + 1];
  return out;
}

}  // namespace player
