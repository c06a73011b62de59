/*
 * Runs the event group: the server's script steps and event endings, its fixed notices, and the
 * client's triggers and requests. Sending a trigger raises the manager's awaiting-answer flag, and
 * the step, wait and end handlers lower it when the server replies. The handlers share state
 * through the Events and PlayerEvents services and through EventBusy and SceneState in
 * ControlFields. Fixed texts are kept in UTF-8 and turned to Big5 when shown. Registration puts
 * the special handlers in place first, then lets the text table fill the sub-codes still free.
 */
#include "net/messages/events/event_messages.h"

#include <optional>
#include <string>

#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "media/sound/sound_system.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "seams/actors_people.h"
#include "seams/chat.h"
#include "seams/events.h"
#include "seams/gamedb_tables.h"
#include "seams/hud.h"
#include "seams/hud_settings.h"
#include "seams/player_events.h"
#include "seams/player_partners.h"
#include "seams/player_skills.h"
#include "seams/player_values.h"
#include "seams/shops.h"
#include "seams/widgets.h"

namespace net {

namespace {

seams::Events& Manager() { return base::Service<seams::Events>(); }
seams::PlayerValues& Player() { return base::Service<seams::PlayerValues>(); }
seams::PlayerEvents& PlayerEvents() { return base::Service<seams::PlayerEvents>(); }

// An int below zero, so that no sub-sub byte from 0 to 255 can equal it.
constexpr int kAnySubSub = -1;
// The staff kinds of the game masters.
constexpr uint8_t kGameMasterKindFirst = 105, kGameMasterKindLast = 107;

// How a fixed text of the group is shown.
enum class TextShown : uint8_t {
  Notice,     // the floating notice
  Line,       // a system reminder line from the local player
  PlainLine,  // a system reminder line from speaker 0
  NamesLine,  // an announcement from speaker 0: "恭喜", the names of the body, the text
};

// One row of the text table. Several rows may match the same codes and all of them are shown: 57/1
// has both a Line and a PlainLine.
struct FixedText {
  uint8_t Sub;
  int SubSub;  // kAnySubSub: the sub-code alone chooses the text
  TextShown How;
  const char* Utf8;
  // Read for Notice rows only; the talk lines take no duration.
  int Ms = 2000;
};

// clang-format off
constexpr FixedText kTexts[] = {
    {18, kAnySubSub, TextShown::Notice, "我暫時想不到問題問你了, 2個小時後再來找我吧!"},
    {21, kAnySubSub, TextShown::Notice, "每週日晚間7:00至9:00進行團P擂台賽哦!"},
    {24, kAnySubSub, TextShown::Notice, "這隻巴豆妖已經尋獲了"},
    {25, kAnySubSub, TextShown::Notice, "每週五晚間8:00至10:00進行尋找惡魔巴豆妖的活動"},
    {27, kAnySubSub, TextShown::Notice, "你已經得名了,不要再捉我了!"},
    {28, kAnySubSub, TextShown::Line, "各位親愛的玩家,尋找惡魔巴豆妖的活動已經結束了!"},
    {29, kAnySubSub, TextShown::Line, "各位親愛的玩家,尋找惡魔巴豆妖的活動已經開始囉!"},
    {30, kAnySubSub, TextShown::Notice, "12月24日至27日聖誕節活動期間才能進入"},
    {32, kAnySubSub, TextShown::Notice, "此擂臺賽開放期間才能進行撮合比武哦!"},
    {35, kAnySubSub, TextShown::Notice, "2月5日19點至7日19點元宵節活動期間才能進入"},
    {36, 1, TextShown::Line, "各位親愛的玩家,冀州的渤海廢墟於元宵節首度開放,到底有什麼新奇的怪和秘寶呢?快去一探究竟吧!"},
    {36, 2, TextShown::Line, "各位親愛的玩家,一年一度的元宵節活動即將結束,大家相約明年再見囉!"},
    {37, kAnySubSub, TextShown::Notice, "2月13日19點至14日24點進行情人節送花活動"},
    {38, 1, TextShown::Line, "各位親愛的玩家，七夕活動已經開始了，請踴躍參與唷！"},
    {38, 2, TextShown::Line, "各位親愛的玩家，七夕活動已經結束囉，感謝各位玩家踴躍的參與。"},
    {38, 3, TextShown::Line, "各位親愛的玩家，七夕活動剩下一個小時就結束囉！還沒收齊的玩家們趕快努力加油唷。"},
    {39, kAnySubSub, TextShown::Notice, "比賽還沒開始喔!"},
    {40, 1, TextShown::Line, "擂台賽已經開始了!"},
    {40, 2, TextShown::Line, "擂台賽已經結束了!"},
    {41, 1, TextShown::Notice, "今天的試煉已經結束囉!"},
    {41, 2, TextShown::Line, "搶救江東二喬活動已經開始了喔，請各位玩家趕快動身前往鄴城銅雀台展開救援行動吧!"},
    {41, 3, TextShown::Line, "搶救江東二喬活動已經結束囉，歡迎下次再來挑戰。"},
    {43, kAnySubSub, TextShown::Notice, "網路大賽報名已於7/17結束了,感謝你的支持"},
    {45, kAnySubSub, TextShown::Notice, "畢業闖關任務的報名時間為: \r12月4日0:00至12月5日22:00", 5000},
    {49, kAnySubSub, TextShown::Notice,
     "畢業闖關任務的活動時間為: \r12月4日19:00至12月4日22:00\r12月5日19:00至12月5日22:00", 5000},
    {50, kAnySubSub, TextShown::Notice, "您或隊員尚未報名", 3000},
    {51, kAnySubSub, TextShown::Notice, "您或隊員身上空間不夠領取獎品, 無法完成報名", 3000},
    {52, kAnySubSub, TextShown::Notice, "您或隊員身上空間不夠領取獎品", 3000},
    {54, 1, TextShown::Line, "聖誕節特別活動開始囉，玩家只要打10級以上的怪就有機會得到三種鈴鐺，獲得三種鈴鐺以後找聖誕老人換取祝福襪，將祝福襪掛上聖誕樹就會得到獎品喔！"},
    {54, 2, TextShown::Line, "聖誕節特別活動結束囉！聖誕樹和聖誕老人將於12月28日更新後移除，還沒有兌換獎品的玩家請把握最後機會。感謝各位玩家的熱情參與。 "},
    {55, 1, TextShown::Line, "勇闖12關活動已經開始囉, 讓我們來驗收這段時間努力的成果吧, 在米爾村活動中心四樓, 點選闖關報名員即可進行活動"},
    {55, 2, TextShown::Line, "勇闖12關活動已經結束囉, 歡迎下次再來挑戰, 感謝各位玩家的熱情支持參與"},
    {55, 3, TextShown::Notice, "勇闖12關活動時間為: \r每週五晚間7:00至9:00", 4000},
    {55, 4, TextShown::NamesLine, "以上幾名玩家順利通過12關的測驗"},
    {55, 5, TextShown::NamesLine, "以上幾名玩家順利通過通天塔的測驗"},
    {55, 6, TextShown::PlainLine, "恭喜您完成CB網咖練等活動"},
    {55, 8, TextShown::NamesLine, "以上幾名玩家順利通過畢業典禮活動測驗"},
    {56, 1, TextShown::Line, "奪寶大作戰活動已經開始囉，讓我們來體驗尋寶的樂趣吧，請10級以上玩家踴躍前往米爾村活動中心四樓，點選活動報名員參加活動"},
    {56, 2, TextShown::Line, "奪寶大作戰活動已經結束囉，歡迎下次再來挑戰，感謝各位玩家的熱情支持參與"},
    {56, 3, TextShown::Notice, "奪寶大作戰活動時間為\r每週一晚間7:00至9:00", 4000},
    {56, 4, TextShown::Notice, "本週奪寶活動暫停一次", 4000},
    {57, 1, TextShown::Line, "各位親愛的玩家，從現在起到2007年元月1日中午12:00以前，皆為經驗值加倍效果，各位玩家不要錯過了唷"},
    {57, 1, TextShown::PlainLine, "1月1日12:00以前，可以在北島向ShowGirl領取煙火小禮物喔"},
    {57, 2, TextShown::Line, "經驗值加倍的活動已經結束了唷！感謝各位玩家踴躍的參予，並祝福各位玩家新年快樂！"},
    {57, 3, TextShown::Line, "跨年倒數活動還有3分鐘，凡參與的玩家在跨年活動結束後將隨即得到煙火小禮物，歡迎各位玩家踴躍參加！"},
    {57, 4, TextShown::Line, "跨年倒數活動還有1分鐘，準備好要開始倒數了嗎"},
    {57, 5, TextShown::Line, "最後10秒！讓我們大家一起來倒數，迎接2007年的來臨吧！"},
    {58, 4, TextShown::Notice, "本功能目前不開放", 4000},
    {59, 1, TextShown::Line, "情人節特別活動開始囉，玩家只要打10級以上的怪就有機會得到巧克力的製作材料，可以製作成多種巧克力，送禮自用兩相宜喔！歡迎各位玩家踴躍參加！"},
    {59, 2, TextShown::Line, "情人節特別活動結束囉！感謝各位玩家的熱情參與，祝大家情人節快樂！"},
    {60, 1, TextShown::Line, "擊破要塞活動已經開始了，請各位玩家踴躍參加!!"},
    {60, 2, TextShown::Line, "擊破要塞活動結束了，感謝各位玩家的參與"},
    {61, 1, TextShown::Line, "挑戰NPC擂台活動已經開始了，請各位玩家踴躍參加!!"},
    {61, 2, TextShown::Line, "挑戰NPC擂台活動結束了，感謝各位玩家的參與"},
};
// clang-format on

void EventMessagesNotice(const std::string& big5, int ms) { base::Service<seams::Notices>().ShowText(big5, ms); }
// Channel 0 serves the reminder lines, 11 the announcements that carry names.
void Line(const std::string& big5, uint32_t speaker, int channel = 0) {
  base::Service<seams::Chat>().AddTalkLine(static_cast<int32_t>(speaker), big5, channel, 255);
}

// Shows the sub-code's fixed texts; a sub-code with sub-sub rows reads the
// sub-sub byte (a body without it faults).
void ShowFixedTexts(const BodyReader& body) {
  const uint8_t sub = body.Sub();
  std::optional<uint8_t> subSub;
  for (const FixedText& row : kTexts) {
    if (row.Sub != sub) continue;
    if (row.SubSub != kAnySubSub) {
      // Read at the first row that needs it, so a sub-code whose rows all have kAnySubSub works
      // with a body that ends after the sub-code.
      if (!subSub) subSub = body.U8(2);
      if (row.SubSub != *subSub) continue;
    }
    const std::string text = base::Big5Text(row.Utf8);
    switch (row.How) {
      case TextShown::Notice:
        EventMessagesNotice(text, row.Ms);
        break;
      case TextShown::Line:
        Line(text, Player().Id());
        break;
      case TextShown::PlainLine:
        Line(text, 0);
        break;
      case TextShown::NamesLine:
        // The names run from offset 3 to the end of the body and are joined as received, between
        // the two converted texts.
        Line(base::Big5Text("恭喜") + body.Text(3) + text, 0, 11);
        break;
    }
  }
}

// Lets the registration pass over sub-codes without a row, which would otherwise get a handler
// that shows nothing.
bool HasFixedTexts(uint8_t sub) {
  for (const FixedText& row : kTexts)
    if (row.Sub == sub) return true;
  return false;
}

void RevScriptStep(const BodyReader& body) {
  const ScriptStepBody step = ScriptStepBody::Decode(body);
  // The step is stored with its field count before the check below, so a cut step leaves what
  // could be read in the manager and then faults without running.
  Manager().StoreStep(step.Step, step.Fields);
  // The answer came, whole or not: a cut one is not run, but nothing waits on it.
  Manager().SetAwaitingAnswer(false);
  if (!step.Whole()) throw RangeFault("script step cut short");
  Manager().RunScriptStep();
}

void RevWait(const BodyReader&) {
  // The area triggers stay paused until RevEventEnd lifts this.
  Manager().SetAreaTriggerPause(true);
  Manager().SetAwaitingAnswer(false);
  Manager().SetStepDone(true);
  ControlFields& control = Control();
  // Under SceneState 2 the group prologue lowers EventBusy, and a wait raises it again; a value
  // already set is left as it is.
  if (control.EventBusy == 0 && control.SceneState == 2) control.EventBusy = 1;
}

// The partner follows again after an event that ends away from its scene,
// or, in the same scene, after one that changed the partner.
void RestorePartner() {
  seams::PlayerEvents& events = PlayerEvents();
  seams::People& people = base::Service<seams::People>();
  const uint8_t slot = base::Service<seams::PlayerSkills>().CurrentPartnerSlot();
  const uint32_t partnerId = base::Service<seams::PlayerPartners>().PartnerId(slot);
  // Away from the event's scene, the partner follows only if the clicked NPC and the current
  // partner share a table key. An NPC id of 0 leaves nobody to compare.
  if (events.EventSceneValue() != Player().Scene()) {
    if (const uint16_t npc = people.MapNpcId(people.ClickedNpcSlot()); npc != 0) {
      seams::TableLookups& tables = base::Service<seams::TableLookups>();
      if (tables.NpcEntryKey(npc) == tables.NpcEntryKey(static_cast<uint16_t>(partnerId))) events.SetPartnerFollowing();
    }
  } else if (Player().TeamRole() == 0 && partnerId != events.StoredPartnerId()) {
    // In the event's own scene the player must have team role 0 and the current partner must
    // differ from the stored one; an unchanged partner is left alone.
    events.SetPartnerFollowing();
  }
}

// Closes an event and brings the shared state back to idle. The order matters: steps that still
// need the event's data come first, the resets follow, and the level-up display and a pending talk
// come last.
void RevEventEnd(const BodyReader&) {
  seams::Events& manager = Manager();
  seams::PlayerEvents& events = PlayerEvents();
  manager.SetStepHold(false);
  base::Service<seams::Hud>().HideIfShown(SceneWindow::Inter);
  // The interaction window's hiding lets the held NPCs go; a talk on the
  // talk boxes held them without that window, and they are forgotten below.
  manager.ReleaseHeldNpcs();
  manager.SetPictureEvent(false);
  events.ClearEventLock();
  // Must run before the clicked slot is cleared below, since the away case finds the NPC through
  // that slot.
  RestorePartner();
  // The clicked NPC is forgotten at every end, here or away: a talk box
  // closed afterwards would otherwise start a new talk with it.
  base::Service<seams::People>().ClearClickedNpcSlot();
  manager.SetAreaTriggerPause(false);
  manager.SetStepDone(false);
  manager.SetAwaitingAnswer(false);
  events.ClearTalkByte();
  base::Service<seams::Hud>().RestoreMessageDialog();
  // A trigger of kind 2 stamps its NPC and drops to kind 1, so another end message right after
  // this one would not stamp again.
  if (manager.TriggerKind() == 2) {
    manager.StampTriggerNpc();
    manager.SetTriggerKind(1);
  }
  manager.ClearTalkState();
  // With SceneState at 0, neither the prologue nor RevWait touches EventBusy.
  Control().EventBusy = 0;
  Control().SceneState = 0;
  if (manager.ChoiceCount() != 0) manager.ClearTalkChoices();
  events.ShowLevelUp();
  // Comes last, so that the resets above do not wipe what the resumed talk sets up. With team role
  // 2 a pending talk is not resumed here.
  if (Player().TeamRole() != 2 && events.HasPendingNpcTalk()) events.ResumeNpcTalk();
}

// Lowers the waiting flag and marks the step done as RevWait does, but neither pauses the area
// triggers nor touches EventBusy.
void RevStepDone(const BodyReader&) {
  Manager().SetStepDone(true);
  Manager().SetAwaitingAnswer(false);
}

void RevArenaHours(const BodyReader&) {
  const char* everyWeek = "每週日/週三/週五晚間7:00至9:00舉辦比武擂台哦!";
  seams::Events& manager = Manager();
  const uint16_t trigger = manager.TriggerIndex();
  const char* text = nullptr;
  // The NPC's id is tested before the trigger index, so NPC 15162 gets the weekly text even at
  // index 4. The object index is tried last, and without a match no notice is shown.
  if (base::Service<seams::People>().MapNpcId(trigger) == 15162)
    text = everyWeek;
  else if (trigger == 4)
    text = "每週日晚間7:00至9:00進行團P擂台賽哦!";
  else if (trigger == 3)
    text = "每週三晚間7:00至9:00進行亂鬥擂台賽哦!";
  else if (trigger == 5)
    text = "每週五晚間7:00至9:00進行挑戰擂台賽哦!";
  else if (trigger == 14)
    text = "週五挑戰擂台賽結束後才可以兌換獎品喔!!";
  else if (manager.ObjectIndex() == 8)
    text = everyWeek;
  if (text) EventMessagesNotice(base::Big5Text(text), 2000);
}

void RevPoints(const BodyReader& body) {
  const uint8_t points = ByteBody::Decode(body).Value;
  media::PlaySoundEffect("sound\\wav0152.wav");
  // Sub-code 22 speaks of ability points, 23 of skill points. A value of 5 shows these words, then
  // 5, then the unit.
  const char* what = body.Sub() == 22 ? "獲得能力點數" : "獲得特技點數";
  EventMessagesNotice(base::Big5Text(what) + std::to_string(points) + base::Big5Text("點"), 2000);
}

void RevHuntWinner(const BodyReader& body) {
  const HuntWinner winner = HuntWinner::Decode(body);
  const std::string rank = std::to_string(winner.Rank);
  // The line with rank and name is shown whoever won; the notice below is added only when the
  // winner's id is the local player's.
  Line(base::Big5Text("恭喜!! 尋找惡魔巴豆妖活動:第") + rank + base::Big5Text("名") + winner.Name, Player().Id());
  if (winner.WinnerId == Player().Id())
    EventMessagesNotice(base::Big5Text("恭喜您獲得第") + rank + base::Big5Text("名"), 2000);
}

// A notice that cannot fault the body: a missing kind byte is swallowed.
void RevNoVehicle(const BodyReader& body) {
  try {
    const uint8_t kind = body.U8(2);
    // Kind 1 is sea or air, 2 under water, 3 space. Other kinds get the general text that there is
    // no suitable vehicle.
    const char* text = kind == 1   ? "沒有海上或空中交通工具"
                       : kind == 2 ? "沒有水中交通工具"
                       : kind == 3 ? "沒有太空交通工具"
                                   : "沒有適當的交通工具";
    EventMessagesNotice(base::Big5Text(text), 2000);
  } catch (const RangeFault&) {
  }
}

// Sub-codes whose sub-sub byte does more than show a text.
void RevSubSub(const BodyReader& body) {
  const uint8_t sub = body.Sub();
  // Read ahead of the texts, so a body without this byte faults before anything is shown or set.
  const uint8_t subSub = body.U8(2);
  ShowFixedTexts(body);
  seams::PlayerEvents& events = PlayerEvents();
  if (sub == 54 && (subSub == 1 || subSub == 2)) {
    // 1 starts the festival and 2 ends it, as the table's rows for 54 say. The flag is already in
    // place when PlaySceneMusic runs.
    Player().SetFestivalFlag(subSub == 1);
    Manager().PlaySceneMusic();
  } else if (sub == 55 && subSub == 7) {
    // 55/7 has no row in the table, so nothing was shown for it above; a body without the result
    // byte at offset 3 faults.
    base::Service<seams::HudSettings>().RevClaimResult(body.U8(3));
  } else if (sub == 57 && subSub == 5) {
    // Goes with the 57/5 text shown above, which announces the last ten seconds.
    events.StartCountdown(10);
  } else if (sub == 58) {
    seams::Shops& window = base::Service<seams::Shops>();
    switch (subSub) {
      case 1:
        events.SetEightTwelveFlag(true);
        break;
      case 2:
        events.SetEightTwelveFlag(false);
        // Sub-sub 2 also ends the wait for an answer, while sub-sub 1 leaves the wait as it is.
        Manager().SetAwaitingAnswer(false);
        break;
      case 3:
        window.AskPointCost();
        break;
      case 5:
        window.AskPartnerPointCost();
        break;
      case 6:
        window.RevEventAnswer(body.Bytes());
        break;
      default:
        // 58/4 ends here with nothing left to do, as ShowFixedTexts has shown its text.
        break;
    }
  }
}

// The request is the group and sub-code alone. The flag it raises is lowered by the handlers of
// the answer, such as a script step, a wait or the event's end.
void RegisterSenders(TFConnect& connect) {
  connect.RegisterSender(MsgEvent, 6, [](const SendCall& call) {
    call.Queue(BareBody{MsgEvent, 6}.Encode());
    Manager().SetAwaitingAnswer(true);
  });
}

}  // namespace

// The kind of trigger travels as the sub-code, so the index is the only field in the body.
EventTrigger EventTrigger::Decode(const BodyReader& body) { return {body.Sub(), body.U16(2)}; }
std::string EventTrigger::Encode() const { return BodyWriter(MsgEvent, Kind).U16(Index).Take(); }

// Fills the step in wire order and counts in Fields how far it got; a full body has 17 bytes and
// gives 9. A 9-byte body is cut inside Operand2: that field reads 0 but is counted, Operand3 at
// offset 10 is missing, and Fields ends at 6.
ScriptStepBody ScriptStepBody::Decode(const BodyReader& body) {
  ScriptStepBody out;
  out.Sub = body.Sub();
  ScriptStep& step = out.Step;
  out.Fields = 0;
  // Byte fields past the end stop the fill; wider fields read 0 when cut.
  auto byteAt = [&](std::size_t pos, uint8_t& field) {
    if (pos >= body.Size()) return false;
    field = body.U8(pos);
    ++out.Fields;
    return true;
  };
  if (!byteAt(2, step.Value1)) return out;
  step.Value16 = body.U16(3);
  ++out.Fields;
  // The chain stops at the first missing byte, so the fields after it keep their defaults and the
  // count has no gaps.
  if (!byteAt(5, step.Value2) || !byteAt(6, step.Kind) || !byteAt(7, step.Operand1)) return out;
  step.Operand2 = body.U16(8);
  ++out.Fields;
  if (!byteAt(10, step.Operand3)) return out;
  step.Operand4 = body.U32(11);
  step.Operand5 = body.U16(15);
  out.Fields += 2;
  return out;
}

// The field order must stay that of Decode. Fields is not written, as the reader counts it anew
// from the body.
std::string ScriptStepBody::Encode() const {
  return BodyWriter(MsgEvent, Sub)
      .U8(Step.Value1)
      .U16(Step.Value16)
      .U8(Step.Value2)
      .U8(Step.Kind)
      .U8(Step.Operand1)
      .U16(Step.Operand2)
      .U8(Step.Operand3)
      .U32(Step.Operand4)
      .U16(Step.Operand5)
      .Take();
}

// The rank is at 2, the id at 3 to 6, and the name's length byte at 7.
HuntWinner HuntWinner::Decode(const BodyReader& body) { return {body.U8(2), body.U32(3), body.LenText(7)}; }
std::string HuntWinner::Encode() const { return BodyWriter(MsgEvent, 26).U8(Rank).U32(WinnerId).LenText(Name).Take(); }

EventScenes EventScenes::Decode(const BodyReader& body) { return {body.U16(2), body.U16(4)}; }
std::string EventScenes::Encode() const { return BodyWriter(MsgEvent, 34).U16(PreviousScene).U16(SecondValue).Take(); }

// Rest holds whatever follows the sub-sub byte, unparsed, and Encode writes the same bytes back.
EventSubSub EventSubSub::Decode(const BodyReader& body) { return {body.Sub(), body.U8(2), body.Text(3)}; }
std::string EventSubSub::Encode() const { return BodyWriter(MsgEvent, Sub).U8(SubSub).Bytes(Rest).Take(); }

// Names the places from 1 up to count: 3 lists first, second and third between the opening and
// closing words, and 0 leaves those words alone.
std::string HuntRanksLine(uint8_t count) {
  std::string line = base::Big5Text("尋找惡魔巴豆妖活動:");
  // The counter is an int because a byte would wrap after 255 and never pass a count of 255.
  for (int i = 1; i <= count; ++i) line += base::Big5Text("第") + std::to_string(i) + base::Big5Text("名") + " ";
  return line + base::Big5Text("已經產生了!");
}

void SendEventTrigger(const EventTrigger& trigger, uint8_t staffKind) {
  // For staff kinds 105 to 107 nothing is sent, and the flag is not raised either, since no answer
  // would follow to lower it.
  if (staffKind >= kGameMasterKindFirst && staffKind <= kGameMasterKindLast) return;
  FConnect().QueueDirect(trigger.Encode());
  Manager().SetAwaitingAnswer(true);
}

// Leaves the awaiting-answer flag as it is; the receiver of sub-code 9 lowers it in either case.
void SendStoreRequest(uint8_t request) { FConnect().QueueDirect(ByteBody{MsgEvent, 9, request}.Encode()); }

void RegisterEventMessages(TFConnect& connect) {
  RegisterSenders(connect);
  connect.RegisterGroupPrologue(MsgEvent, [] {
    ControlFields& control = Control();
    // The counterpart of RevWait, which sets EventBusy to 1 under the same SceneState.
    if (control.EventBusy != 0 && control.SceneState == 2) control.EventBusy = 0;
  });
  for (int sub = 1; sub <= 6; ++sub) connect.RegisterReceiver(MsgEvent, sub, RevScriptStep);
  connect.RegisterReceiver(MsgEvent, 7, RevWait);
  connect.RegisterReceiver(MsgEvent, 8, RevEventEnd);
  connect.RegisterReceiver(MsgEvent, 9, [](const BodyReader&) { Manager().SetAwaitingAnswer(false); });
  // 12 is left out of this list because a picture event raises the waiting flag instead of
  // lowering it.
  for (int sub : {10, 11, 13, 14, 15, 16, 17}) connect.RegisterReceiver(MsgEvent, sub, RevStepDone);
  connect.RegisterReceiver(MsgEvent, 12, [](const BodyReader&) {
    Manager().SetPictureEvent(true);
    Manager().SetAwaitingAnswer(true);
  });
  connect.RegisterReceiver(MsgEvent, 20, RevArenaHours);
  connect.RegisterReceiver(MsgEvent, 22, RevPoints);
  connect.RegisterReceiver(MsgEvent, 23, RevPoints);
  connect.RegisterReceiver(MsgEvent, 26, RevHuntWinner);
  connect.RegisterReceiver(MsgEvent, 31,
                           [](const BodyReader& body) { Line(HuntRanksLine(body.U8(2)), Player().Id()); });
  // 1 sets the flag; other values clear it.
  connect.RegisterReceiver(MsgEvent, 33, [](const BodyReader& body) { PlayerEvents().SetEventFlag(body.U8(2) == 1); });
  connect.RegisterReceiver(MsgEvent, 34, [](const BodyReader& body) {
    const EventScenes scenes = EventScenes::Decode(body);
    PlayerEvents().SetPreviousScene(scenes.PreviousScene);
    PlayerEvents().SetSecondSceneValue(scenes.SecondValue);
  });
  connect.RegisterReceiver(MsgEvent, 47, RevNoVehicle);
  connect.RegisterReceiver(MsgEvent, 53, [](const BodyReader&) {
    // This text comes from the game's tables and is passed on without Big5Text.
    EventMessagesNotice(base::Service<seams::TableLookups>().TalkText(31519), 5000);
  });
  for (int sub : {54, 55, 57, 58}) connect.RegisterReceiver(MsgEvent, sub, RevSubSub);
  // Has to stay after the registrations above: HasReceiver then leaves 54, 55, 57 and 58 to
  // RevSubSub, which shows their texts itself. The bounds are the lowest and highest sub-codes of
  // the table, so a row outside them would get no handler from this loop.
  for (int sub = 18; sub <= 61; ++sub)
    if (HasFixedTexts(static_cast<uint8_t>(sub)) && !connect.HasReceiver(MsgEvent, sub))
      connect.RegisterReceiver(MsgEvent, sub, ShowFixedTexts);
}

}  // namespace net
