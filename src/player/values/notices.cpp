// The local player's small server-driven notices and refusals, and the
// per-frame countdowns that go with them: the New-Year countdown with its
// fireworks cut-scene, the castle countdown, the city map hold, the corner
// notice of the fight field and the level-up display after a fight.
#include "player/values/notices.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "actors/hum_manage.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "base/time_utils.h"
#include "gamedb/game_tables.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/community/chat_messages.h"
#include "net/messages/player/feature_messages.h"
#include "net/messages/simple_records.h"
#include "net/messages/trade/mall_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/values/state_records.h"
#include "seams/chat.h"
#include "seams/city.h"
#include "seams/crafting_tools.h"
#include "seams/events.h"
#include "seams/minigames.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"

namespace player {
namespace {

// Upper bound for the stored mastery, applied by RevMastery whatever the server sends.
constexpr uint16_t kMasteryLimit = 10000;
constexpr uint8_t kPlaygroundRefusal = 5;
constexpr int32_t kSecondMs = 1000, kCornerNoticeMs = 3000, kLevelUpMs = 6000;
constexpr int32_t kChatColour = 255, kChatChannel = 0;
constexpr const char* kFireworksScript = "sty\\15010.sty";
constexpr const char* kLevelUpSound = "sound\\wav0153.wav";

void NoticesNotice(std::string_view utf8, int32_t ms) { widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), ms); }

// Takes text already converted to Big5, while NoticesNotice converts from UTF-8 itself; passing
// UTF-8 here would show wrong characters.
void ChatLine(int32_t speaker, const std::string& big5) {
  base::Service<seams::Chat>().AddTalkLine(speaker, big5, kChatChannel, kChatColour);
}

// 87/12: why a partner could not be stored (also known as RevPartnerReturn);
// 87/31: why the soldier's pay could not be taken (also known as
// RevSoldierPay). Other values show nothing.
std::string_view PartnerStoreRefusal(uint8_t a, uint8_t b) {
  // Value 2 settles the reason alone, whatever b holds; b is read only when a is 1. An empty
  // result tells the receiver to show no box.
  if (a == 2) return "身上空間不足";
  if (a != 1) return {};
  switch (b) {
    case 1:
      return "身上已有相同的夥伴";
    case 2:
      return "帳棚已有相同夥伴";
    case 3:
      return "夥伴寄存員已有相同夥伴";
    default:
      return {};
  }
}

// Zero is a real refusal here, not success, so a caller must test the returned text for emptiness
// and not the code.
std::string_view PayRefusal(uint8_t r) {
  switch (r) {
    case 0:
      return "上等兵才可以領取軍餉";
    case 1:
      return "今日已領取過軍餉";
    case 2:
      return "今日上線時間不足無法領取";
    case 3:
      return "身上金錢將超過上限無法領取";
    default:
      return {};
  }
}

// Null while no actor manager is installed; the receivers built on it then drop their message.
TPlayer* OwnPlayer() {
  actors::THumManage* m = actors::HumManage();
  return m ? &LocalPlayerOf(*m) : nullptr;
}

}  // namespace

// The row count is stored before the pack window is refitted, so whatever the refit reads from the
// player is already the new size.
void TPlayer::RevPackRows(uint8_t rows) {
  PackRows = rows;
  base::Service<seams::CraftingTools>().FitPackWindow();
  NoticesNotice("背包空間已擴增", 1500);
}

// Clamps instead of refusing: 12000 is stored as 10000, 9999 stays as it is.
void TPlayer::RevMastery(uint16_t value) { Mastery = std::min(value, kMasteryLimit); }

// Any nonzero value counts as an attack and zero as peace. Both cases write the same line to the
// chat and the second notice box, but the village attack value is cleared just when an attack is
// reported, not when peace returns.
void TPlayer::RevCityAttack(uint16_t value) {
  CityUnderAttack = value != 0;
  const std::string text = base::Big5Text(CityUnderAttack ? "城正遭到攻擊" : "城已恢復和平");
  ChatLine(0, text);
  widgets::NoticeBoxes().ShowSecondText(text, 1500);
  if (CityUnderAttack) base::Service<seams::City>().ClearVillageAttackValue();
}

// ---- the New-Year countdown and its fireworks

void TPlayer::StartNewYearCountdown(int32_t count) {
  // Restarting replaces a countdown already running. A negative count becomes 0, and a count of 0
  // goes straight to the fireworks on the first tick a second later, with no countdown line or
  // greeting.
  CountdownOn = 1;
  CountdownValue = static_cast<uint32_t>(std::max(0, count));
  CountdownTime = platform::GetClock().Now();
}

// A cut-scene that does not start leaves the play state as it was, so the
// frame never waits for a cut-scene that is not there.
void TPlayer::PlayFireworks() {
  net::ControlFields& control = net::Control();
  const uint8_t state = control.SceneState;
  // A refused request is dropped, not queued: nothing here tries again once the fight, scene
  // state, mini-game or star map that blocked it has ended.
  if (FightState != 0 || state == 1 || state == 3 || state == 4) return;
  if (base::Service<seams::MiniGames>().MiniGameRunning() || actors::SpriteWorld().StarMapMode() != 0) return;
  // State 3 is entered after the script has really started. As 3 is also among the refused states
  // above, a second request during the cut-scene does nothing.
  if (base::Service<seams::Events>().PlayCutScene(kFireworksScript)) control.SceneState = 3;
}

void TPlayer::TickNewYearCountdown() {
  // At most one step is taken per call, and the next second is measured from now, so a long frame
  // delays the count and does not make it skip numbers.
  if (!CountdownOn || !base::MsElapsedSince(kSecondMs, CountdownTime)) return;
  // A count of 3 gives a chat line for 2, a line for 1, then the greeting when it reaches 0, and
  // the fireworks one tick later. A count of n therefore needs n + 1 ticks to finish.
  const uint32_t c = CountdownValue;
  CountdownTime = platform::GetClock().Now();
  // Zero is tested before the subtraction because the value is unsigned; 0 - 1 would wrap to a
  // huge count.
  if (c == 0) {
    CountdownOn = 0;
    PlayFireworks();
    return;
  }
  CountdownValue = c - 1;
  if (c - 1 == 0) {
    ChatLine(Id, base::Big5Text("恭祝各位玩家2007年新年快樂！！"));
  } else if (c - 1 <= 9) {
    // Speaker 0 is used for the seconds, while the greeting goes out under the player's own id.
    // Remaining values of 10 and more pass silently.
    ChatLine(0, base::Big5Text("倒數") + std::to_string(c - 1) + base::Big5Text("秒"));
  }
}

// The castle manager's siege test holds for no scene, so the fight never
// pauses this count here.
void TPlayer::TickCountdown() {
  // Works like the New-Year tick: the time is set anew after each step, so one call takes off one
  // second at most.
  if (!CastleFlag || !base::MsElapsedSince(kSecondMs, CastleTime)) return;
  --CastleValue;
  CastleTime = platform::GetClock().Now();
}

void TPlayer::TickCityMapHold() {
  // The hold drops once more than 1000 ms have passed; at exactly 1000 it still stands. It ends
  // through this call alone here, so the call belongs in the frame loop.
  if (CityMapHold && platform::GetClock().TickCount() - CityMapHoldTick > static_cast<uint32_t>(kSecondMs))
    CityMapHold = false;
}

// A new notice replaces the one on show and gets the full three seconds again, since the start
// time is overwritten too.
void TPlayer::ShowCornerNotice(int32_t picture) {
  CornerNoticeOn = 1;
  CornerNoticePic = picture;
  CornerNoticeTime = platform::GetClock().TickCount();
}

void TPlayer::DrawCornerNotice() {
  if (!CornerNoticeOn) return;
  // Start time 0 and picture -1 are the values for no notice, the same ones the expiry below
  // writes back.
  if (CornerNoticeTime == 0 || CornerNoticePic == -1) {
    CornerNoticeOn = 0;
    return;
  }
  // Expiry is checked while drawing, so the notice is switched off by the first draw after its
  // time is up and not by a separate timer.
  if (base::TickElapsedSince(kCornerNoticeMs, CornerNoticeTime)) {
    CornerNoticeOn = 0;
    CornerNoticeTime = 0;
    CornerNoticePic = -1;
    return;
  }
  // Without a picture store the frame draws nothing but the notice stays on, and can still appear
  // if the store arrives before the time runs out.
  media::TQo_CachePicDB* pictures = Pictures();
  if (!pictures) return;
  seams::MainForm& form = base::Service<seams::MainForm>();
  // The picture's own size is taken off the screen size, which sets it flush in the bottom right
  // corner: 200 wide on a screen of 1024 starts at x 824.
  pictures->Draw(CornerNoticePic, form.ScreenWidth() - pictures->GetPicWidth(CornerNoticePic),
                 form.ScreenHeight() - pictures->GetPicHeight(CornerNoticePic), 1, 0);
}

// Shows what was gathered under LevelUpPending once, then resets it, so calling it again without a
// new level-up does nothing. The flags and the text have to be filled before the call.
void TPlayer::ShowLevelUp() {
  if (!LevelUpPending) return;
  media::StopVoices();
  if (PlayerLevelledUp) StartFloatWord(*this, "LevelUP");
  // The row is checked against 1..kPartnerRows before it indexes Followers. The sound depends on
  // this flag alone, so it plays even if the row is empty by now and no word can float over it.
  const bool partner = LevelUpPartnerRow >= 1 && LevelUpPartnerRow <= kPartnerRows && PartnerLevelledUp;
  if (partner && Followers[LevelUpPartnerRow]) StartFloatWord(*Followers[LevelUpPartnerRow], "LevelUp");
  // One sound covers both, even when the player and the partner levelled up together.
  if (PlayerLevelledUp || partner) media::PlaySoundEffect(kLevelUpSound);
  if (!LevelUpText.empty()) widgets::NoticeBoxes().ShowText(LevelUpText, kLevelUpMs);
  ClearLevelUpPending();
  LevelUpText.clear();
}

// Leaves LevelUpText alone; ShowLevelUp empties that itself. Row 0 means no partner, which fails
// the range test there.
void TPlayer::ClearLevelUpPending() {
  LevelUpPending = PlayerLevelledUp = PartnerLevelledUp = false;
  LevelUpPartnerRow = 0;
}

void TPlayer::RaiseEventCounter(uint8_t kind, int32_t by) {
  // A kind past the end of the array is ignored, which keeps a bad index from writing outside it.
  if (kind < EventCounters.size()) EventCounters[kind] += by;
}

void RegisterNoticeMessages(net::TFConnect& connect) {
  // Looks the player up for each message and not once at registration, so no pointer is kept that
  // could outlive the player. With no player the body is not even decoded.
  const auto local = [](auto act) {
    return [act](const net::BodyReader& body) {
      if (TPlayer* p = OwnPlayer()) act(*p, body);
    };
  };
  connect.RegisterReceiver(net::MsgPlayerState, 34, local([](TPlayer& p, const net::BodyReader& body) {
                             p.RevPackRows(net::ByteBody::Decode(body).Value);
                           }));
  connect.RegisterReceiver(net::MsgPlayerState, 33, local([](TPlayer& p, const net::BodyReader& body) {
                             p.RevMastery(net::WordBody::Decode(body).Value);
                           }));
  // Also known as RevLocateRefused.
  connect.RegisterReceiver(net::MsgPlayerState, 25, [](const net::BodyReader& body) {
    if (net::ByteBody::Decode(body).Value == kPlaygroundRefusal)
      NoticesNotice("使用傳送功能進入遊樂場者無法定位", 4000);
  });
  connect.RegisterReceiver(net::MsgChat, 13, [](const net::BodyReader& body) {
    // A channel without a text gives an empty view, and then no box opens.
    const std::string_view text = net::ChannelClosedText(net::ChannelClosed::Decode(body).Channel);
    if (!text.empty()) NoticesNotice(text, 2000);
  });
  connect.RegisterReceiver(net::MsgCity, 31, local([](TPlayer& p, const net::BodyReader& body) {
                             p.RevCityAttack(net::WordBody::Decode(body).Value);
                           }));
  // The item a partner egg gave, named from the item table in the second box.
  connect.RegisterReceiver(net::MsgEgg, 6, [](const net::BodyReader& body) {
    const uint16_t item = net::EggItem::Decode(body).Value;
    const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
    // The item's name can come from the tables alone, so without them the whole notice is dropped.
    if (!tables) return;
    widgets::NoticeBoxes().ShowSecondText(base::Big5Text(net::kEggItemPrefix) + tables->Item.NameOf(item),
                                          net::kEggItemMs);
  });
  connect.RegisterReceiver(net::MsgSightseeing, 12, [](const net::BodyReader& body) {
    const net::ByteFields<2> ab = net::ByteFields<2>::Decode(body);
    const std::string_view text = PartnerStoreRefusal(ab.Values[0], ab.Values[1]);
    if (!text.empty()) NoticesNotice(text, 1500);
  });
  // The next item gained is announced as converted.
  connect.RegisterReceiver(net::MsgSightseeing, 21,
                           local([](TPlayer& p, const net::BodyReader&) { p.ItemConvertFlag = 1; }));
  connect.RegisterReceiver(net::MsgSightseeing, 31, [](const net::BodyReader& body) {
    const std::string_view text = PayRefusal(net::ByteBody::Decode(body).Value);
    if (!text.empty()) NoticesNotice(text, 2000);
  });
  // The server can start the show directly; the same conditions apply as at the end of the
  // countdown.
  connect.RegisterReceiver(net::MsgItem, 151, local([](TPlayer& p, const net::BodyReader&) { p.PlayFireworks(); }));
  connect.RegisterReceiver(net::MsgItem, 135, local([](TPlayer& p, const net::BodyReader& body) {
                             p.RevExperienceGained(net::ExperienceGained::Decode(body));
                           }));
}

// Member 0 is the player, 1..10 a partner row; an empty row, another
// player's id or a body without the member tells nothing.
void TPlayer::RevExperienceGained(const net::ExperienceGained& gained) {
  if (gained.ActorId != static_cast<uint32_t>(Id) || !gained.Member) return;
  const uint8_t member = *gained.Member;
  // This test has to come before Followers[member] is dereferenced below, because an empty row has
  // no name to read.
  if (member != 0 && PartnerId(member) == 0) return;
  const std::string& name = member == 0 ? Name : Followers[member]->Name;
  constexpr int kNameAndWordBytes = 27;
  // The cut is made on the name and the words before the amount is appended, so a long name is
  // shortened but the number never is.
  widgets::NoticeBoxes().ShowText(
      base::CutForDisplay(name + base::Big5Text("增加經驗值"), kNameAndWordBytes) + std::to_string(gained.Amount),
      kCornerNoticeMs);
}

// Starting again during a shake restarts its full length and its counter.
void TPlayer::StartShake() {
  ShakeOn = true;
  ShakeStart = platform::GetClock().TickCount();
  ShakeCounter = 0;
}

bool TPlayer::ShakeRunning() {
  // Asking also ends the shake: the first query at or after kShakeMs switches it off and resets
  // the counter. Without a query ShakeOn would stay set, so read the state through this method.
  if (ShakeOn && platform::GetClock().TickCount() - ShakeStart >= kShakeMs) ShakeOn = false, ShakeCounter = 0;
  return ShakeOn;
}

}  // namespace player
