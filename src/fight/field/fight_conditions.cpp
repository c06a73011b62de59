// The field's messages beside the round results: the turn banner (53/13), a
// fighter knocked to another cell (53/12), the winning side (11/12), the end
// decided by the conditions (11/248), the NPC facings (86/4), and the
// win/lose condition records (86/3) with their texts, the two lists the
// condition panel shows and the red target zones.
#include "fight/field/fight_conditions.h"

#include <algorithm>
#include <string>

#include "actors/figures/talk_person.h"
#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/scenes/fight_entry_table.h"
#include "gamedb/table_files/table_format.h"
#include "gamedb/texts/talk_table.h"
#include "items/bag/thing_manage.h"
#include "items/items.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/voice_player.h"
#include "net/field_codec.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/messages/fight/fight_field_messages.h"
#include "net/messages/fight/fight_messages.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/hud_settings.h"
#include "widgets/boxes/talk_box_service.h"
#include "world/grid_geometry.h"
#include "world/set_scene_element.h"

namespace fight {

namespace {

// A local player in this FightState has no side of its own: TurnBannerPic falls back to the fixed
// side pictures, and RevWinnerSide plays it no winner's clip.
constexpr uint8_t kFightConditionsWatching = 4;
constexpr char kFallenSpeakerClip[] = "45362";
constexpr uint8_t kTalkMapNpc = 3;  // the talk box's person kind of an NPC
constexpr int32_t kFightConditionsWinKind = 2, kLoseKind = 3;
// BannerX moves in steps of 100 and may not reach 1000, so 900 is the last position drawn. That is
// also the end mark, so kBannerStop and kBannerEnd must stay one step apart or the banner never
// finishes.
constexpr int32_t kBannerStep = 100, kBannerStop = 1000, kBannerEnd = 900, kBannerRow = 275, kBannerWait = 10;
constexpr uint8_t kFightItemKind = 8;
constexpr uint16_t kNoFightUseFlag = 1u << 8;
constexpr int32_t kBannerHoldCap = 255, kViewMiddle = 400, kViewWidth = 800, kBannerMargin = 50;

std::string Big5(const char* utf8) { return base::Big5Text(utf8); }
std::string Num(int64_t n) { return std::to_string(n); }

std::string NpcName(int32_t id) {
  const gamedb::TGameTables* tables = Tables();
  return tables ? tables->Npc.NameOf(id) : std::string();
}

// An unknown side gives an empty word, so the condition text then starts with the fighter's name.
std::string SideWord(uint8_t side) {
  switch (side) {
    case 1:
      return Big5("我方");
    case 2:
      return Big5("敵方");
    case 3:
      return Big5("中立");
    default:
      return {};
  }
}

// RevNpcFacings leaves these kinds alone, and a knock-back of one of them does not pull the
// camera.
bool OwnFighterKind(uint8_t kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 24; }

}  // namespace

// Unlike the pictures of LookUpPictures, these are loaded when the database does not have them
// yet. Without a picture database all three stay -1, which DrawTurnBanner tests before drawing.
void TFightField::LookUpConditionPictures() {
  MySidePic = Pic("MySide", true);
  EnemySidePic = Pic("EnemySide", true);
  MissionFailPic = Pic("MissionFail", true);
}

// ---- the condition records

void TFightConditions::AddCondition(const TJudgeCdn& record) {
  if (ConditionCount + 1 >= 10) return;  // nine at most; the surplus is dropped
  // The count goes up before it is used as an index, so records fill slots 1 to 9 and slot 0 stays
  // empty. The loops over the records start at 1 for that reason.
  TJudgeCdn& slot = Conditions[static_cast<size_t>(++ConditionCount)];
  slot = record;
  // The cut is made on the stored copy, so every record in the array keeps the 40-byte limit
  // whatever the caller built.
  slot.Text = base::CutForWire(slot.Text, kConditionTextBytes);
}

// Only the records are emptied. ConditionCount and the two text lists are the caller's to reset,
// as the plain form of RevConditionMsg does.
void TFightConditions::ClearConditions() { Conditions.fill({}); }

// Both lists must have a line before the fight counts as one decided by conditions; ShowFailNotice
// and RevConditionEnd do nothing until then. The lists are filled by GroupConditions, not by the
// arrival of the records.
bool TFightConditions::HasBothConditionLists() const { return !WinTexts.empty() && !LoseTexts.empty(); }

// Names a structure for a condition text: the NPC name of its unit first, then its caption, and
// the bare number when no matching structure has either. The answer depends on the structures
// present at the time of the call, which is why BuildJudgeTexts asks again.
std::string TFightField::StructureLabel(int32_t id) const {
  const int32_t count = std::min<int32_t>(StructureSlots.StructureCount, kStructureSlots - 1);
  for (int32_t slot = 1; slot <= count; ++slot) {
    const world::TSetSceElement* s = StructureSlots.Structure(slot);
    if (!s || !StructureSlots.NameIs(*s, static_cast<uint32_t>(id))) continue;
    if (s->UnitId != 0) return NpcName(s->UnitId);
    if (!s->Caption.empty()) return s->Caption;
  }
  return Num(id);
}

// Turns the records of 86/3 into stored conditions with their wording. The plain form starts the
// set anew, while the zone, side and NPC-zone forms add to what is there. The records reach the
// panel's lists only when the notices form or BuildJudgeTexts runs GroupConditions.
void TFightField::RevConditionMsg(const net::BodyReader& body) {
  const net::JudgeConditions message = net::JudgeConditions::Decode(body);
  using Msg = net::JudgeConditions;
  switch (message.Form) {
    case Msg::kNotices:
      // Grouping here adds lines only for records not listed yet, so a second notices message does
      // not double the lines.
      ConditionNotices = message.NoticesOn == 1 ? 1 : 0;
      GroupConditions();
      return;
    case Msg::kPlain:
      WinTexts.clear();
      LoseTexts.clear();
      // The count has to go back to 0 with the records, or AddCondition would go on after the old
      // ones and drop new records early.
      ConditionCount = 0;
      ClearConditions();
      break;
    case Msg::kZone:
    case Msg::kSide:
    case Msg::kNpcZone:
      break;
    default:
      return;
  }
  for (const Msg::Record& r : message.Records) {
    TJudgeCdn c;
    c.Kind = r.Kind;
    c.SubKind = r.SubKind;
    c.Value1 = r.Value1;
    c.GroupKey = r.GroupKey;
    if (message.Form == Msg::kPlain) {
      // A record of another kind is passed over before AddCondition, so it uses up none of the
      // nine slots.
      if (r.Kind != kFightConditionsWinKind && r.Kind != kLoseKind) continue;
      const int32_t value = static_cast<int32_t>(r.Value);
      const std::string name = NpcName(r.Second);
      // Kind and sub-kind are joined into one number for the switch: a win record (2) with
      // sub-kind 5 becomes 25, a lose record (3) with sub-kind 2 becomes 32.
      const int32_t k = r.Kind * 10 + r.SubKind;
      const bool first = r.Value1 == 1, second = r.Value1 == 2;
      switch (k) {
        case 21:
          c.Text = Big5("敵全滅");
          break;
        case 22:
          // The comma keeps the text and the NpcId under the same test, so both are set or neither
          // is. With another Value1 the record keeps an empty text and is still stored.
          if (first) c.Text = Big5("敵方") + name + Big5("陣亡"), c.NpcId = r.Second;
          break;
        case 23:
        case 33:
          // ObjectId is kept beside the text because BuildJudgeTexts needs it to look the label up
          // again.
          c.ObjectId = value, c.Text = StructureLabel(value) + Big5("破壞");
          break;
        case 24:
          // For this sub-kind Value1 and Second are the two coordinates and not a choice and an
          // NPC id: 12 and 30 give "(12,30)".
          c.Text = Big5("玩家到達(") + Num(r.Value1) + "," + Num(r.Second) + ")";
          break;
        case 25:
          if (first) c.Text = Big5("敵方") + name + Big5("血量低於") + Num(value) + "%", c.NpcId = r.Second;
          break;
        case 27:
        case 35:
          c.ObjectId = value;
          // The object comes from Value and the percentage from Value1, the other way round from
          // the blood condition above, where Value is the percentage. A Value1 of 30 ends the text
          // in "30%".
          c.Text = StructureLabel(value) + Big5("耐久低於") + Num(r.Value1) + "%";
          break;
        case 28:
        case 36:
          c.Text = Big5("回合數超過") + Num(value) + Big5("回");
          break;
        case 31:
          c.Text = Big5("我全滅或玩家陣亡");
          break;
        case 32:
          if (first) c.Text = Big5("玩家陣亡");
          if (second) c.Text = Big5("我方") + name + Big5("陣亡"), c.NpcId = r.Second;
          break;
        default:
          break;
      }
    } else if (message.Form == Msg::kZone) {
      c.Text = Big5("玩家到達紅色目標區");
      // The text names no cell, so the zone's first cell and its size are kept for ZoneCells to
      // work out what to mark.
      c.ZoneX = r.ZoneX, c.ZoneY = r.ZoneY, c.ZoneRows = r.ZoneRows, c.ZoneCols = r.ZoneCols;
    } else if (message.Form == Msg::kSide) {
      if (r.Kind != kFightConditionsWinKind && r.Kind != kLoseKind) continue;
      // Here the side word comes from the record itself, while the plain form writes a fixed side
      // into its texts.
      const std::string named = SideWord(r.SideWord) + NpcName(r.NpcId);
      if (r.Kind == kFightConditionsWinKind && r.SubKind == 2 && r.Value1 == 1) {
        c.Text = named + Big5("陣亡"), c.NpcId = r.NpcId;
      } else if (r.Kind == kFightConditionsWinKind && r.SubKind == 5 && r.Value1 == 1) {
        c.Text = named + Big5("血量低於") + Num(r.Value) + "%", c.NpcId = r.NpcId;
      } else if (r.Kind == kLoseKind && r.SubKind == 2 && r.Value1 == 1) {
        c.Text = Big5("玩家陣亡");
      } else if (r.Kind == kLoseKind && r.SubKind == 2 && r.Value1 == 2) {
        c.Text = named + Big5("陣亡"), c.NpcId = r.NpcId;
      }
    } else {
      // The switch above let only four forms through, so this branch is the NPC-zone form.
      c.Text = SideWord(r.SideWord) + NpcName(r.NpcId) + Big5("到達") + Big5("紅色目標區");
      c.ZoneX = r.ZoneX, c.ZoneY = r.ZoneY, c.ZoneRows = r.ZoneRows, c.ZoneCols = r.ZoneCols;
    }
    AddCondition(c);
  }
  // The records that could be read have been stored by now; a short body costs only the missing
  // ones and a log line.
  if (message.Truncated) platform::LogWarning("fight conditions: 86/3 announced more records than its body holds");
}

// Builds both lists again from the stored records, with structure names looked up afresh. With no
// records it leaves before clearing, so the lists stay as they were.
void TFightField::BuildJudgeTexts() {
  if (ConditionCount < 1 || ConditionCount > 10) return;
  WinTexts.clear();
  LoseTexts.clear();
  for (int32_t i = 1; i <= ConditionCount; ++i) {
    TJudgeCdn& c = Conditions[static_cast<size_t>(i)];
    // GroupConditions skips listed records, so without this reset the lists just cleared would
    // stay empty.
    c.Listed = 0;
    const int32_t k = c.Kind * 10 + c.SubKind;
    // Only the structure conditions are worded again, since their label can differ from the one
    // found when the message came. The wording must match that of RevConditionMsg.
    if (k == 23 || k == 33) c.Text = StructureLabel(c.ObjectId) + Big5("破壞");
    if (k == 27 || k == 35) c.Text = StructureLabel(c.ObjectId) + Big5("耐久低於") + Num(c.Value1) + "%";
    // A new label may be longer than the old one, so the limit is applied again.
    c.Text = base::CutForWire(c.Text, kConditionTextBytes);
  }
  GroupConditions();
}

// Adds a line to the win or lose list for each record not listed yet and joins those that belong
// together. Take records 1 (win, key 5, A), 2 (lose, key 5, B) and 3 (win, key 5, C): the win list
// gets "A , C" and the lose list "B". The lists are not cleared here, so a caller that wants a
// full rebuild clears them and the Listed marks first.
void TFightConditions::GroupConditions() {
  if (ConditionCount > 10) return;
  const int32_t count = std::min(ConditionCount, kConditionSlots - 1);
  for (int32_t i = 1; i <= count; ++i) {
    TJudgeCdn& c = Conditions[static_cast<size_t>(i)];
    if (c.Listed) continue;
    c.Listed = 1;
    std::string line = c.Text;
    // Key 0 means no group; without this test all ungrouped records of a kind would run together
    // on one line.
    if (c.GroupKey != 0) {
      for (int32_t j = i + 1; j <= count; ++j) {
        TJudgeCdn& d = Conditions[static_cast<size_t>(j)];
        if (d.GroupKey != c.GroupKey || d.Kind != c.Kind) continue;
        // Marking the partner keeps the outer loop from giving it a second line. A record that
        // arrives after its group was listed gets a line of its own until BuildJudgeTexts rebuilds
        // the lists.
        d.Listed = 1;
        line += " , " + d.Text;
      }
    }
    (c.Kind == kFightConditionsWinKind ? WinTexts : LoseTexts).push_back(std::move(line));
  }
}

std::vector<TPoint> TFightConditions::ZoneCells(const TJudgeCdn& record) const {
  std::vector<TPoint> cells;
  // Kind 0 is an unused record, and a condition without a zone has 0 rows and columns.
  if (record.Kind == 0 || record.ZoneRows <= 0 || record.ZoneCols <= 0) return cells;
  for (int32_t r = 0; r < record.ZoneRows; ++r) {
    // Each row starts r steps right-up from the zone's first cell, and its columns then run
    // right-down from there. A zone of 2 rows and 3 columns gives 6 cells, the first row's three
    // before the second's.
    const TPoint rowStart = world::GridStepRT({record.ZoneX, record.ZoneY}, r);
    for (int32_t c = 0; c < record.ZoneCols; ++c) cells.push_back(world::GridStepRB(rowStart, c));
  }
  return cells;
}

// ---- 11/12 and 11/248

void TFightField::ShowFailNotice(uint8_t side) {
  // The notice is for a win of side 2 in a conditions fight with the notices switched on.
  const actors::THuman* local = manager_.LocalPlayer();
  if (side != 2 || !local || !HasBothConditionLists() || !ConditionNotices) return;
  // Only the player named as the talk reader sees it. An id of 0 means nobody was named, and so
  // nobody does.
  if (manager_.TalkReaderId == 0 || manager_.TalkReaderId != static_cast<uint32_t>(local->Id)) return;
  if (player::TPlayer* me = player::LocalPlayer()) me->ShowCornerNotice(MissionFailPic);
}

// Stores the winning side and then picks one of its living fighters at random to lend the voice
// for the win clip. The clip is heard only when the local player's id is among those candidates.
void TFightField::RevWinnerSide(const net::BodyReader& body) {
  WinnerSide = net::FightByte::DecodeOr(body, 0).Value;
  ShowFailNotice(WinnerSide);
  const actors::THuman* local = manager_.LocalPlayer();
  const gamedb::TGameTables* tables = Tables();
  std::vector<int32_t> candidates;
  bool own = false;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    const TFightHum& f = *Fighters[static_cast<size_t>(slot)];
    if (!f.Used || f.Side != WinnerSide || f.Hp == 0) continue;
    const bool player = f.Kind == 1 || f.Kind == 2;
    // An NPC can be picked only if its table record gives it a voice byte or a voice class.
    // Without tables no NPC is voiced, which is what lets the clip code below use tables without a
    // null test.
    const bool voiced =
        tables && (gamedb::NpcByte110Of(tables->Npc, f.Id) != 0 || gamedb::NpcByte110Class(tables->Npc, f.Id) != 0);
    if (!player && !voiced) continue;
    candidates.push_back(slot);
    if (local && f.Id == local->Id) own = true;
  }
  // A watcher may share an id with a candidate but took no part, so it hears nothing.
  if (local && local->FightState == kFightConditionsWatching) own = false;
  // Draws 50 to 99 give the first ending and 0 to 49 the second, an even chance.
  const std::string suffix = platform::Random(100) + 1 > 50 ? "_bta1" : "_bta2";
  std::string clip;
  if (!candidates.empty()) {
    const TFightHum& f = *Fighters[static_cast<size_t>(
        candidates[static_cast<size_t>(platform::Random(static_cast<int32_t>(candidates.size())))])];
    // Always the last two digits, with a leading zero: 7 becomes "07" and 123 becomes "23".
    auto two = [](int32_t n) {
      char text[8];
      std::snprintf(text, sizeof text, "%02d", n % 100);
      return std::string(text);
    };
    // The first two digits tell the source: 10 for a player's sex, 20 for an NPC's own voice byte,
    // 30 for its class when that byte is 0. An NPC with voice byte 7 may give "2007_bta1".
    if (f.Kind == 1 || f.Kind == 2) {
      clip = "10" + two(gamedb::SexOfBody(f.BodyKind)) + suffix;
    } else if (const uint8_t v = gamedb::NpcByte110Of(tables->Npc, f.Id)) {
      clip = "20" + two(v) + suffix;
    } else {
      clip = "30" + two(gamedb::NpcByte110Class(tables->Npc, f.Id)) + suffix;
    }
  }
  if (own && !clip.empty()) media::PlayHeldVoice(clip);
  InfoSide = 0;
}

// 11/248 ends a conditions fight: the turn clock restarts with the next
// command phase, not here. A command input it cuts short ends with it, or
// the field that comes back after the result would offer the decided fight
// its command buttons and a running countdown.
void TFightField::RevConditionEnd(const net::BodyReader& body) {
  // An empty body decodes as 0 and is ignored like any value other than 1.
  if (!HasBothConditionLists() || net::FightByte::DecodeOr(body, 0).Value != 1) return;
  // 255 is the resting value of both clocks, so this asks whether a command input is still open.
  // Once FightOver is set, a repeated message does not end the input a second time.
  if (!EndState.FightOver && (CurrentSlot != 0 || CommandTimeLeft != 255 || ThinkTimeLeft != 255)) {
    ThinkTimeLeft = 255;
    LastTenSeconds = 0;
    FinishCommandInput();
  }
  // Set last, so FinishCommandInput above still runs with the fight not marked as over.
  EndState.FightOver = 1;
}

// ---- 53/13 and the turn banner

void TFightConditions::ResetTurnBanner() {
  BannerOn = 0;
  BannerHold = 0;
  BannerX = 0;
  BannerY = kBannerRow;
}

void TFightField::RevTurnStart(const net::BodyReader& body) {
  const net::FightEvent e = net::FightEvent::Decode(body);
  // The reset comes before the banner is switched on, because it also switches it off. A banner
  // still sliding starts again from 0.
  ResetTurnBanner();
  BannerOn = 1;
  TurnSide = e.Value;
  LastTargetSlot = 0;
  BarStates.CommandStates.fill(0);
}

// A fighter sees the turn from its own side: on side 2, a turn of side 2 shows the "my side"
// picture. Watchers and players without a fighter see side 1 as "my side", and -1 means there is
// nothing to draw.
int32_t TFightField::TurnBannerPic() const {
  const actors::THuman* local = manager_.LocalPlayer();
  const int32_t own = local ? FindHumanSlot(local->Id) : 0;
  if (own != 0 && local->FightState != 0 && local->FightState != kFightConditionsWatching)
    return Fighters[static_cast<size_t>(own)]->Side == TurnSide ? MySidePic : EnemySidePic;
  if (TurnSide == 1) return MySidePic;
  if (TurnSide == 2) return EnemySidePic;
  return -1;
}

// Draws the banner and moves it on by one step, so its speed follows the number of draws and not
// the clock. A picture 200 wide has a half of 100: it goes from 0 to 400, waits there while
// BannerHold counts to 10, then goes on to 900 and ends.
void TFightField::DrawTurnBanner() {
  if (!BannerOn || IsSiegeFightNo13()) return;
  const int32_t pic = TurnBannerPic();
  media::TQo_CachePicDB* pictures = context_.Pictures;
  if (pic == -1 || !pictures) return;
  const int32_t half = pictures->GetPicWidth(pic) / 2;
  // kBannerWait serves twice, as a small offset in this middle test and as the number of draws to
  // wait. With a half of 100 the test first holds at 400, since 100 + 400 - 10 is above 400.
  if (half + BannerX - kBannerWait > kViewMiddle) {
    if (BannerHold < kBannerHoldCap) ++BannerHold;
    if (BannerHold > kBannerWait && BannerX + kBannerStep < kBannerStop) BannerX += kBannerStep;
  } else if (BannerX + kBannerStep < kBannerStop) {
    BannerX += kBannerStep;
  }
  // The "my side" banner runs the other way, from right to left. With a half of 100, BannerX 0 is
  // drawn at 650, 400 at 250 and 900 at -250.
  if (pic == MySidePic)
    pictures->Draw(pic, kViewWidth - BannerX - half - kBannerMargin, BannerY, 1, 0);
  else
    pictures->Draw(pic, BannerX, BannerY, 1, 0);
  // Tested after the draw, so the last position is still shown once.
  if (BannerX >= kBannerEnd) ResetTurnBanner();
}

// ---- 53/12

void TFightField::RevKnockBack(const net::BodyReader& body) {
  const net::FightEvent e = net::FightEvent::Decode(body);
  // The first listed cell is the destination; without one there is nowhere to go.
  if (e.Cells.empty()) return;
  const int32_t fx = e.Cell.Column, fy = e.Cell.Row, tx = e.Cells.front().Column, ty = e.Cells.front().Row;
  if (!world::InFightGrid(fx, fy) || !world::InFightGrid(tx, ty)) return;
  const uint8_t slot = Grid.OccupantSlotAt(fx, fy);
  TFightHum* f = slot ? Fighter(slot) : nullptr;
  if (!f) return;
  // The range from where it stands, so the walk's path can be traced.
  f->BuildMoveRange(1, static_cast<uint8_t>(tx), static_cast<uint8_t>(ty), 0);
  // The old cells are freed before the new ones are taken. A large body may cover some cells in
  // both places, and freeing them afterwards could empty cells it had just taken.
  Grid.RemoveFighter(f->BodySize, fx, fy);
  PlaceFighter(*f, tx, ty);
  f->CellX = tx, f->CellY = ty;
  // MoveGiven also keeps RevNpcFacings from turning this fighter.
  f->MoveGiven = f->MoveSent = f->HasMoved = f->KnockedMoved = 1;
  const TPoint from = CellScreenPoint(fx, fy), to = CellScreenPoint(tx, ty);
  // The cell fields already hold the destination, while the drawn position starts at the old cell
  // and has the new one as its target.
  f->MapX = from.X, f->MapY = from.Y;
  f->StartPoint = from;
  f->TargetX = to.X, f->TargetY = to.Y;
  f->TargetPoint = to;
  const TFightHum* current = Fighter(CurrentSlot > 0 ? CurrentSlot : 0);
  // The item button is set again because the knock may have moved a fellow fighter to or from the
  // current fighter's side. The grid already holds the new cell, so the knocked fighter is counted
  // where it lands.
  if (HasKind8Item() && current && f->Side == current->Side) {
    bool neighbour = false;
    for (const TPoint n : {world::GridStepRB({current->CellX, current->CellY}, 1),
                           world::GridStepRT({current->CellX, current->CellY}, 1),
                           world::GridStepLB({current->CellX, current->CellY}, 1),
                           world::GridStepLT({current->CellX, current->CellY}, 1)}) {
      const TFightHum* there = world::InFightGrid(n.X, n.Y) ? Fighter(Grid.OccupantSlotAt(n.X, n.Y)) : nullptr;
      if (there && there->Used && Grid.OccupantSlotAt(n.X, n.Y) != 0 && there->Side == current->Side) neighbour = true;
    }
    BarStates.ItemButtonPicture = neighbour ? 4 : 19;
  }
  // The camera goes along only when nobody is giving commands, so it does not leave the fighter
  // being commanded.
  if (CurrentSlot <= 0 && !OwnFighterKind(f->Kind)) CenterCameraOn(0, slot);
  const bool forced = WideField && ClickQueued;
  // Sent with false as well, so an earlier forced quick walk does not carry over to this one.
  base::Service<seams::HudSettings>().ForceQuickWalk(forced);
  if (forced) f->SetEffectMode(3);
  f->BuildPathTo({tx, ty});
  if (f->Kind == 1) PlayerMoved = 1;
}

// ---- 86/4

void TFightField::RevNpcFacings(const net::BodyReader& body) {
  // The loop binds to a member of the decoded message, which keeps the whole temporary alive until
  // the loop ends.
  for (const net::NpcFacings::Record& r : net::NpcFacings::Decode(body).Records) {
    if (!world::InFightGrid(r.Column, r.Row)) continue;
    const uint8_t slot = Grid.OccupantSlotAt(r.Column, r.Row);
    TFightHum* f = slot >= 1 ? Fighter(slot) : nullptr;
    if (!f || !f->Used || OwnFighterKind(f->Kind) || f->MoveGiven) continue;
    // The direction is only left as a pending pose; the figure is not turned here.
    f->PendingPose = static_cast<uint8_t>(world::DirToActionCode(r.Direction));
  }
}

// ---- 86/1, 86/2, 86/5: the fight dialogue

void TFightField::RevFightTalk(const net::BodyReader& body) {
  const net::FightTalk talk = net::FightTalk::Decode(body);
  if (talk.Flag == 1) ShowFightTalk(talk.Mode, talk.First, talk.Second);
}

// Works out who speaks and what, moves the camera to that fighter if it is on the field, and opens
// the talk box. A speaker not found still gets its box, only without the camera move.
void TFightField::ShowFightTalk(uint16_t mode, uint16_t first, uint16_t second) {
  const actors::THuman* local = manager_.LocalPlayer();
  const bool own = mode == 1, npcMode = mode >= 2 && mode <= 4;
  // The two numbers change places with the mode: in mode 1 the first is the text, in modes 2 to 5
  // the first is the NPC and the second the text. Mode 3 with 120 and 45 lets NPC 120 say text 45.
  const uint16_t textId = own ? first : (npcMode || mode == 5) ? second : 0;
  const uint16_t npcId = own ? 0 : (npcMode || mode == 5) ? first : 0;
  int32_t found = 0;
  for (int32_t slot = 1; slot < kFighterSlots && (own || npcMode || mode == 5); ++slot) {
    TFightHum& f = *Fighters[static_cast<size_t>(slot)];
    if (!f.Used) continue;
    // Mode 1 takes the first used slot. FindFreeSlot gives slot 1 to the local player when it is
    // free, so that slot is normally the player's.
    if (own) {
      found = slot;
      break;
    }
    if (f.Id != first) continue;
    // Several players may have the same NPC on the field, so mode 5 accepts only the one the local
    // player owns.
    if (mode == 5) {
      if (local && f.OwnerId == static_cast<uint32_t>(local->Id)) {
        found = slot;
        break;
      }
      continue;
    }
    found = slot;  // a living one is remembered, a later one replaces it
    if (f.Hp == 0) {
      // The fallen speaker turns to the side its action faces. A fighter
      // keeps no flag for a clip pending now, so its words wait for its leave.
      f.PendingPose = actors::THuman::ActionDirection(f.ActionRow) % 2 == 0 ? 2 : 4;
      f.LeaveVoice = kFallenSpeakerClip;
      break;
    }
  }
  const gamedb::TGameTables* tables = Tables();
  const uint16_t row = tables ? tables->Talk.IndexOf(textId) : 0;
  const std::string text = tables ? tables->Talk.Rows().Text(row, gamedb::TalkOffset::Text) : std::string();
  if (found) CenterCameraOn(1, static_cast<uint32_t>(found));
  // The own player speaks in mode 1; every other mode names an NPC of the
  // table, the unknown one for id 0.
  seams::TTalkPerson speaker;
  if (own && local) {
    speaker = actors::TalkPersonOf(*local, 1);
  } else {
    speaker.Id = npcId;
    speaker.PersonKind = kTalkMapNpc;
    speaker.NpcId = npcId;
    speaker.Name = NpcName(npcId);
  }
  // The callback holds the manager and not this field, so closing the box does not depend on the
  // field still being there.
  TFightManage& manager = manager_;
  widgets::TalkBoxes().ShowFightTalk(speaker, text, [&manager] { manager.FightTalkClosed(); });
}

void TFightField::RevTalkReader(const net::BodyReader& body) {
  // Kept in the manager; ShowFailNotice compares it with the local player's id.
  manager_.TalkReaderId = net::FightTalkReader::Decode(body).PlayerId;
}

void TFightField::RevCloseTalk(const net::BodyReader& /*body*/) {
  const actors::THuman* local = manager_.LocalPlayer();
  widgets::TTalkBoxService& boxes = widgets::TalkBoxes();
  if (local && local->FightState != 0 && boxes.FightTalkShown()) boxes.CloseFightTalk();
}

// ---- the sides' facing at entry

void TFightField::ComputeSideFacing() {
  const gamedb::rFightEnterInfo* entry = manager_.EntryRecord();
  SideFacing = 0;
  if (!entry) return;
  TPoint a, b;
  const int32_t count = std::min<int32_t>(entry->CellCount, gamedb::rFightEnterInfo::kMaxCells);
  // An empty point means not found yet, and the search ends when both are filled. Cells count from
  // 1.
  for (int32_t i = 1; i <= count && (a == TPoint{} || b == TPoint{}); ++i) {
    const gamedb::TFightCell& z = entry->Cells[static_cast<size_t>(i)];
    if (z.Kind == 3 && a == TPoint{}) a = {z.Column, z.Row};
    if (z.Kind == 2 && b == TPoint{}) b = {z.Column, z.Row};
  }
  if (a == TPoint{} || b == TPoint{}) return;
  const TPoint pa = world::GridCellToScreen(a.X, a.Y), pb = world::GridCellToScreen(b.X, b.Y);
  const bool left = pb.X < pa.X, up = pb.Y < pa.Y, right = pa.X < pb.X, down = pa.Y < pb.Y;
  // With a at (500, 200) and b at (300, 400) on the screen, left and down hold and the facing is
  // 6. A purely level or upright line has no diagonal of its own: left or up becomes 8, right or
  // down becomes 4.
  if (left && up)
    SideFacing = 8;
  else if (left && down)
    SideFacing = 6;
  else if (right && up)
    SideFacing = 2;
  else if (right && down)
    SideFacing = 4;
  else if (left || up)
    SideFacing = 8;
  else if (right || down)
    SideFacing = 4;
  else
    SideFacing = 8;
}

// Answers whether the bag holds at least one kind 8 item that could be used now.
bool TFightField::HasKind8Item() const {
  // Each slot is asked quietly: a closed item counts as not usable without a notice.
  items::TItems* all = items::CurrentItems();
  const gamedb::TGameTables* tables = Tables();
  if (!all || !tables) return false;
  items::TThingManage& things = all->Things;
  for (int32_t slot = 1; slot <= items::kBagSlots; ++slot) {
    const uint16_t id = things.ItemIdAt(slot);
    if (id == 0 || tables->Item.KindOf(id) != kFightItemKind || (tables->Item.FlagsOf(id) & kNoFightUseFlag)) continue;
    const auto& locks = things.SlotMarks[static_cast<size_t>(slot)].Locks;
    // One lock mark that is set is enough to rule the slot out; the search then goes on with the
    // next slot.
    if (std::any_of(locks.begin(), locks.end(), [](uint8_t m) { return m != 0; }) || things.IsItemClosed(id)) continue;
    return true;
  }
  return false;
}

}  // namespace fight
