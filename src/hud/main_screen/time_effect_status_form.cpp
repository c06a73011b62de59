/*
 * Keeps a strip of effect icons and context buttons in step with the local player's state.
 * FramePass drives it: it anchors the strip to the screen corner, lays out the buttons, adds or
 * removes kinds by their conditions, then places the occupied slots and draws the forbid marks. A
 * slot's Tag holds its kind and ties the steps together, since placement, map anchoring and clicks
 * go by it, and Tag 0 means free. ShownFlags records which kinds are already on, so it must be
 * cleared together with the slots. The buttons have to be laid out before the icons, because the
 * icon row moves up when a fight button is visible.
 */
#include "hud/main_screen/time_effect_status_form.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "city/city_manage.h"
#include "crafting/crafting_entry.h"
#include "events/event_entry.h"
#include "fight/fight_calls.h"
#include "fight/fight_windows.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/skills/skill_checks.h"
#include "gamedb/table_files/table_format.h"
#include "gamedb/texts/talk_table.h"
#include "housing/housing_access.h"
#include "media/pictures/database/picture_database.h"
#include "media/pictures/database/picture_loading.h"
#include "minigames/minigame_seams.h"
#include "missions/mission_calls.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/buttons/button.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"
#include "widgets/windows/panel.h"

namespace hud {

namespace {

// Set by the constructor and cleared by the destructor of the same object, so callers of
// TimeEffectStatus must expect null.
TTimeEffectStatusForm* theStrip = nullptr;

constexpr int32_t kIcon = 49;
// Slots wait at this x until PlaceIcons moves them; kinds 21 and 22 stay here until
// PlaceMapAnchored gives them a position.
constexpr int32_t kParkedX = 650;
// Relative to the strip, whose origin is 800 left of the right screen edge and 100 above the
// bottom. An icon at 750, -20 thus starts 50 pixels from the right edge and 120 above the bottom.
constexpr int32_t kRowX = 750, kRowY = -20, kRowYOverButtons = -60, kIconStep = 50;
constexpr int32_t kButtonW = 62, kButtonH = 48;
constexpr int32_t kForbidLine = 490, kForbidLineOverButtons = 450;
constexpr int32_t kForbidSize = 31;

// Rows: 0 off, 1 on, -1 as the slot had it.
struct TKindRow {
  int32_t Kind;
  const char* Hint;     // UTF-8; empty: none
  const char* Picture;  // empty: the item's icon or none
  uint16_t Item;        // the icon of this item; 0 none
  int32_t W, H;
  int8_t Rows;
};

// Kind 16 has no row because it takes no slot. AddEffect prefers Picture over Item, works out the
// picture of kind 2 from the player's bonus level, and takes the hint of kind 17 from the item
// table.
constexpr TKindRow kKindRows[] = {
    {1, "自動遙控器", "AutoplayTool_1", 0, 49, 49, 0},
    {2, "戰鬥Exp加成", "", 0, 49, 49, 0},
    {3, "幸運草", "", 34102, 49, 49, 0},
    {4, "溫泉包使用中", "", 34117, 49, 49, 0},
    {5, "神秘沙漏", "", 39074, 49, 49, 0},
    {6, "離開觀城戰", "Btn_ExitGuest_1", 0, 28, 28, 1},
    {7, "狗骨頭", "", 34017, 49, 49, 0},
    {8, "傭兵契約", "2819", 0, 49, 49, 0},
    {9, "夢守丹", "", 34026, 49, 49, 0},
    {10, "進入副本", "Btn_GoToDup", 0, 28, 28, 1},
    {11, "離開副本", "Btn_ExitGuest_1", 0, 28, 28, 1},
    {12, "離開戰艦", "Hunting_Exit_Btn", 0, 57, 26, 1},
    {17, "", "", 34210, 49, 49, 0},
    {18, "離開戰鬥", "Btn_ExitGuest_1", 0, 28, 28, 1},
    {19, "進入城戰", "Btn_GoToDup", 0, 28, 28, 1},
    {20, "離開都市系統", "Btn_VillExit", 0, 43, 34, 1},
    {21, "離開都市系統", "Btn_ExitLT", 0, 76, 44, 1},
    {22, "離開都市系統", "Btn_ExitRB", 0, 76, 44, 1},
    {24, "", "", 0, 88, 25, -1},
};

// Null means no row; AddEffect then falls back to a 49 by 49 slot without picture or hint.
const TKindRow* RowOf(int32_t kind) {
  for (const TKindRow& row : kKindRows)
    if (row.Kind == kind) return &row;
  return nullptr;
}

struct TBonusIcon {
  uint8_t Level;
  uint16_t Item;
};
// Levels 11 to 20 are absent because BonusIconItem computes them. Levels 25 and 80 share one item.
constexpr TBonusIcon kBonusIcons[] = {{25, 34123}, {80, 34123}, {30, 34131}, {35, 34185}, {40, 34143}, {45, 34186},
                                      {50, 34144}, {55, 34187}, {60, 34188}, {70, 34272}, {90, 34274}, {100, 34173}};

constexpr uint16_t kCastleSceneA = 10066, kCastleSceneB = 10068;
constexpr uint16_t kSwitchItem = 34210;
constexpr uint8_t kSpectating = 4;
constexpr uint16_t kSkillA = 60041, kSkillC = 60021;
constexpr uint8_t kBattleshipFlag = 0x80;
// Bit 5 of HourglassSlots, just above bits 0 to 4 that stand for the five production slots.
constexpr uint8_t kHourglassUnused = 0x20;
constexpr int32_t kProductionSlots = 5;  // the home's production slots the hourglass speeds

int32_t ScreenWidth() { return base::Service<seams::MainForm>().ScreenWidth(); }
int32_t ScreenHeight() { return base::Service<seams::MainForm>().ScreenHeight(); }

player::TPlayer* Me() { return player::LocalPlayer(); }
// Without a player the state reads as 0, the same as not fighting.
uint8_t FightState() {
  const player::TPlayer* me = Me();
  return me ? me->FightState : 0;
}
bool Fighting() { return FightState() != 0; }
uint16_t Scene() {
  const player::TPlayer* me = Me();
  return me ? me->SceneNo : 0;
}
bool MiniGameRuns() {
  const minigames::TMiniGameServices* games = minigames::MiniGameServices();
  return games && games->Manager.GameId != 0;
}
bool HomeScene() { return gamedb::IsHomeScene(Scene()); }
bool ProductionJob() {
  const player::TPlayer* me = Me();
  return me && me->MakingJobNo != 0;
}

using widgets::Notice;
void Send(uint8_t group, uint8_t sub, int32_t extra = 0) { net::FConnect().SendMsg(group, sub, extra); }

const gamedb::TGameTables* Tables() { return actors::SpriteWorld().Tables(); }
std::string ItemName(uint16_t item) {
  const gamedb::TGameTables* tables = Tables();
  return tables ? tables->Item.NameOf(item) : std::string();
}
std::string TalkText(uint16_t id) {
  const gamedb::TGameTables* tables = Tables();
  // Index 0 stands for a text that was not found, so it yields an empty string, as missing tables
  // do.
  const uint16_t index = tables ? tables->Talk.IndexOf(id) : 0;
  return index == 0 ? std::string() : tables->Talk.Rows().Text(index, gamedb::TalkOffset::Text);
}

int32_t ItemIcon(uint16_t item) {
  const gamedb::TGameTables* tables = Tables();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  return tables && db ? tables->Item.IconOf(item, *db) : -1;
}

// The named picture, loaded from the archives the first time it is missing.
int32_t NamedPicture(const std::string& name) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db) return -1;
  int32_t index = db->GetPicIndex(name);
  if (index < 0) {
    media::LoadPicture(*db, name, media::PictureKindBmp, 0, 1);
    // The load result is not examined; this second lookup decides, and a picture that still has no
    // index returns a negative number.
    index = db->GetPicIndex(name);
  }
  return index;
}

// The shown-when column of the kind table.
bool ShownWhen(int32_t kind) {
  const player::TPlayer* me = Me();
  // With no player each kind counts as off, so the next UpdateKinds empties the strip.
  if (!me) return false;
  switch (kind) {
    case 1:
      return me->RemotePlay.Bytes[0] != 0;
    case 2:
      return me->ExpBonusState == 1;
    case 3:
      return me->CloverOn;
    case 4:
      return me->HotSpringPackState == 1;
    case 5:
      return me->HourglassOn;
    case 6:
      return me->GuestWar != 0;
    case 7:
      return me->ForageState != 0;
    case 8:
      return me->MercenaryOn;
    case 9:
      return me->DreamPillOn;
    case 10:
      // In dungeon state 2 outside a dungeon scene this holds together with kind 11, so the enter
      // and leave icons stand side by side.
      return missions::DungeonState() == 2 && !missions::SceneIsDungeon(me->SceneNo);
    case 11:
      return missions::DungeonState() != 0;
    case 12: {
      const gamedb::TGameTables* tables = Tables();
      return tables && (tables->SceneData.FlagsOf(me->SceneNo) & kBattleshipFlag) != 0;
    }
    case 16:
      return me->CastleWarOn;
    case 17:
      return me->Item34210State != 0;
    case 18:
      return fight::NothingToCommand();
    case 19:
      return me->CastleWarEntry;
    case 20:
    case 21:
    case 22:
      // Kinds 20 to 22 share this condition; UpdateKinds tests it once through kind 20 and applies
      // the answer to the three.
      return gamedb::IsScene61001Group(me->SceneNo) && me->FightState == 0 && !MiniGameRuns();
    case 24:
      return HomeScene() && ProductionJob();
    default:
      return false;
  }
}

// The city bottom bar when it is shown.
const widgets::TQo_GrBasic* CityBottomBar(const widgets::TQo_UIHandler* ui) {
  if (!ui) return nullptr;
  for (const widgets::TQo_GrBasic* w : ui->Registered)
    if (w && w->Visible != 0 && w->Name == "TStructBottomForm") return w;
  return nullptr;
}

// The main bar's city button shows the castle war while kind 16 is on: the
// bar's button showing one picture takes the other, keeping its place and size.
void SwapCityButton(const widgets::TQo_UIHandler* ui, bool castleFight) {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!ui || !db) return;
  const int32_t from = NamedPicture(castleFight ? "Btn_18" : "Btn_CastleFight");
  const int32_t to = NamedPicture(castleFight ? "Btn_CastleFight" : "Btn_18");
  // Both pictures must be available before the bar is touched, otherwise the button could be given
  // a negative index.
  if (from < 0 || to < 0) return;
  for (widgets::TQo_GrBasic* w : ui->Registered) {
    if (!w || w->Name != "TWY_MainBtnForm") continue;
    for (widgets::TQo_GrBasic* child : w->Children) {
      auto* button = dynamic_cast<widgets::TQo_FixedButton*>(child);
      // The button is recognised by the picture it shows now, so repeating a swap that has already
      // happened finds no match and changes nothing.
      if (!button || button->PicIndex != from) continue;
      button->PicIndex = to;
      if (castleFight) button->StopAnimation();
      return;
    }
  }
}

}  // namespace

// Levels 11 to 20 map to consecutive items: level 15 gives 34107 + 4 = 34111. Other levels go
// through the table, so 80 gives 34123, while 21 gives 0 and AddEffect then uses the picture
// "1672".
uint16_t BonusIconItem(uint8_t level) {
  if (level >= 11 && level <= 20) return static_cast<uint16_t>(34107 + (level - 11));
  for (const TBonusIcon& b : kBonusIcons)
    if (b.Level == level) return b.Item;
  return 0;
}

TTimeEffectStatusForm* TimeEffectStatus() { return theStrip; }

TTimeEffectStatusForm::TTimeEffectStatusForm() {
  Name = "TTimeEffectStatusForm";
  SetPos(ScreenWidth() - 800, ScreenHeight() - 100);
  SetSize(0, 0);
  Draggable = 0;
  Visible = 0;
  EscClosable = 0;
  MessageWindow = 1;  // drawn also while a dialogue box holds the screen
  // Runs from 0 so that the array index equals the slot number and ClearEffects can dereference
  // each entry. The other loops start at 1, which leaves slot 0 hidden.
  for (int32_t n = 0; n <= kSlots; ++n) {
    auto* slot = new widgets::TQo_panel(this);
    EmptySlot(*slot);
    // The handlers receive the kind at click time, so a slot can be reused for another kind
    // without binding them again.
    slot->OnClickTag = [this](int32_t kind) { SlotClick(kind); };
    slot->OnRightMouseDownTag = [this](int32_t kind) { SlotRightClick(kind); };
    Slots[static_cast<size_t>(n)] = slot;
  }
  // The x values here are provisional. The buttons start hidden, and LayoutButtons sets the
  // position whenever it shows one.
  ButtonA = MakeButton("Btn_Battle_3_1", kButtonW, kButtonH, W - 70);
  ButtonB = MakeButton("Btn_Battle_15", kButtonW, kButtonH, W - 120);
  ButtonC = MakeButton("Btn_Battle_16_1", kButtonW, kButtonH, W - 170);
  TacticButton = MakeButton("Btn_Battle_17", kButtonW, kButtonH, W - 220);
  RetreatButton = MakeButton("Btn_Battle_18", kButtonW, kButtonH, W - 270);
  LeaveSpectatingButton = MakeButton("Btn_ExitGuest_1", 28, 28, W - 320);
  LeaveSpectatingButton->SetHint(base::Big5Text("離開觀戰"));
  QuickFinishButton = MakeButton("Icon_Complete1", 88, 25, W - 370);
  QuickFinishButton->SetHint(base::Big5Text("快速完成"));
  // Hiding the button gives an immediate response to the click. The next LayoutButtons sets
  // Visible again from the current state, so the button returns if its condition still holds.
  ButtonA->OnClick = [this] { ChooseForAll(kSkillA), ButtonA->Visible = 0; };
  ButtonB->OnClick = [this] { ClearFighterRecords(), ButtonB->Visible = 0; };
  ButtonC->OnClick = [this] { ChooseForAll(kSkillC), ButtonC->Visible = 0; };
  TacticButton->OnClick = [] { city::ShowTownTactic(); };
  // The input bar's own question and leave: the retreat buttons' row goes
  // with the whole retreat, the outcome panel keeps the spectator's choice 3.
  RetreatButton->OnClick = [] {
    // A retreat already ordered ends here with a notice, so the question is not asked a second
    // time.
    if (fight::AllSoldiersRetreated()) return Notice("下過全體撤退", 2000);
    widgets::TalkBoxes().Ask(
        base::Big5Text("是否確定要全部士兵撤退"), [] { fight::RetreatWholeArmy(); }, [] {});
  };
  LeaveSpectatingButton->OnClick = [] {
    // The state is read again at the click, because the button's visibility dates from the last
    // frame pass and the player may have stopped spectating since.
    if (FightState() == kSpectating) fight::LeaveSpectating();
  };
  QuickFinishButton->OnClick = [] { housing::GoodsServices().AskQuickFinish(); };
  // Stays -1 when there is no picture database, which DrawForbidMarks takes as nothing to draw.
  ForbidPicture = -1;
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    media::LoadPictureFile(*db, "default\\", "Icon_Forbid_1", 0, 1);
    ForbidPicture = db->GetPicIndex("Icon_Forbid_1");
  }
  // The newest strip takes over the pointer; the check in the destructor keeps an older one from
  // clearing it.
  theStrip = this;
}

TTimeEffectStatusForm::~TTimeEffectStatusForm() {
  if (theStrip == this) theStrip = nullptr;
}

void TTimeEffectStatusForm::SetEscapeDimmed(bool dimmed) {
  ButtonA->PicIndex = widgets::PictureOf(dimmed ? "Btn_Battle_3_2" : "Btn_Battle_3_1");
}

widgets::TQo_panel* TTimeEffectStatusForm::MakeButton(const std::string& picture, int32_t w, int32_t h, int32_t x) {
  auto* b = new widgets::TQo_panel(this);
  b->SetPicture(picture, x, 0, w, h, 1, 0, 0, w, h);
  b->Visible = 0;
  return b;
}

// Resetting HoverHighlight matters for kind 24, whose row value -1 leaves the slot's highlight as
// it finds it.
void TTimeEffectStatusForm::EmptySlot(widgets::TQo_panel& slot) {
  slot.SetPos(kParkedX, 0);
  slot.SetSize(kIcon, kIcon);
  slot.PicIndex = -1;
  slot.Visible = 0;
  slot.HoverHighlight = 0;
  slot.Tag = 0;
  slot.SetHint({});
}

// Slots and flags go together: with a flag left set, AddEffect would return early and the icon
// would not come back. The next frame pass puts back the kinds whose conditions still hold.
void TTimeEffectStatusForm::ClearEffects() {
  for (widgets::TQo_panel* slot : Slots) EmptySlot(*slot);
  ShownFlags.fill(0);
  MapHidden.fill(false);
}

bool TTimeEffectStatusForm::IsEffectOn(int32_t n) {
  const player::TPlayer* me = Me();
  // Bits 0..4 are the home's production slots; the next bit means another thing.
  if (!me || n < 1 || n > kProductionSlots) return false;
  // Slot n is bit n - 1: for n = 3 the value is shifted by 2, so HourglassSlots 0x05 has slots 1
  // and 3 on and slot 2 off.
  return (me->HourglassSlots >> (n - 1) & 1) != 0;
}

// Called on each pass while the condition holds, but the flag lets just the first call through.
// Picture and hint are therefore fixed when the kind appears, and a changed bonus level shows
// after the kind has been removed or cleared and added again.
void TTimeEffectStatusForm::AddEffect(int32_t kind) {
  if (kind < 1 || kind > kKinds || ShownFlags[static_cast<size_t>(kind)] != 0) return;
  ShownFlags[static_cast<size_t>(kind)] = 1;
  // Kind 16 changes the main bar's button instead of taking a slot, so it has to leave before the
  // slot search.
  if (kind == 16) return SwapCityButton(Handler, true);
  const TKindRow* row = RowOf(kind);
  int32_t picture = -1;
  std::string hint;
  if (row) {
    if (kind == 2) {
      const player::TPlayer* me = Me();
      const uint16_t item = BonusIconItem(me ? me->ExpPotionKind : 0);
      picture = item != 0 ? ItemIcon(item) : NamedPicture("1672");
    } else if (row->Picture[0] != 0) {
      picture = NamedPicture(row->Picture);
    } else if (row->Item != 0) {
      picture = ItemIcon(row->Item);
    }
    hint = kind == 17 ? ItemName(kSwitchItem) : base::Big5Text(row->Hint);
  }
  for (int32_t n = 1; n <= kSlots; ++n) {
    widgets::TQo_panel& slot = *Slots[static_cast<size_t>(n)];
    // The lowest free slot wins. As PlaceIcons starts at the highest slot, a kind in a lower slot
    // stands further left.
    if (slot.Tag != 0) continue;
    const int32_t w = row ? row->W : kIcon, h = row ? row->H : kIcon;
    slot.SetPicture({}, kParkedX, 0, w, h, 1, 0, 0, w, h);
    slot.PicIndex = picture;
    if (row && row->Rows >= 0) slot.HoverHighlight = static_cast<uint8_t>(row->Rows);
    slot.Tag = kind;
    slot.SetHint(hint);
    return;
  }
}

// The slot is freed but not hidden here; PlaceIcons hides slots with Tag 0 later in the same pass.
void TTimeEffectStatusForm::RemoveEffect(int32_t kind) {
  if (kind < 1 || kind > kKinds || ShownFlags[static_cast<size_t>(kind)] == 0) return;
  ShownFlags[static_cast<size_t>(kind)] = 0;
  if (kind == 16) return SwapCityButton(Handler, false);
  // Drops the map's last verdict, so the exit starts visible when it next appears, until the map
  // places it again.
  if (kind == 21 || kind == 22) MapHidden[static_cast<size_t>(kind - 21)] = false;
  for (int32_t n = 1; n <= kSlots; ++n) {
    widgets::TQo_panel& slot = *Slots[static_cast<size_t>(n)];
    if (slot.Tag != kind) continue;
    slot.Tag = 0;
    slot.PicIndex = -1;
    slot.SetHint({});
    return;
  }
}

// Reads the buttons' Visible, so it is right for this frame just after LayoutButtons has run. The
// retreat, tactic, spectating and quick finish buttons do not raise the icon row.
bool TTimeEffectStatusForm::FightButtonShown() const {
  return ButtonA->Visible != 0 || ButtonB->Visible != 0 || ButtonC->Visible != 0;
}

void TTimeEffectStatusForm::FramePass(widgets::TQo_HInputDevice& device) {
  // Repeated each pass so that the strip follows a change of screen size.
  SetPos(ScreenWidth() - 800, ScreenHeight() - 100);
  widgets::TQo_FixedForm::FramePass(device);
  try {
    // A failure here is logged and the icons are still updated. If ContextButtonsNow throws, the
    // buttons keep the visibility they had, and the icon row follows that.
    LayoutButtons(ContextButtonsNow());
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("effect strip buttons: ") + e.what());
  }
  int32_t x = kRowX;
  const int32_t y = FightButtonShown() ? kRowYOverButtons : kRowY;
  // Moves the row clear of the city bar: a bar 200 wide moves the first icon from 750 to 540.
  if (const widgets::TQo_GrBasic* bar = CityBottomBar(Handler)) x -= bar->W + 10;
  // Kinds come first so that a new tag gets its place in the same frame; the marks come last
  // because they read the slots' positions and visibility.
  UpdateKinds();
  PlaceIcons(x, y);
  DrawForbidMarks();
}

// Each kind's condition, in the strip's own order.
void TTimeEffectStatusForm::UpdateKinds() {
  const auto update = [this](int32_t kind) { ShownWhen(kind) ? AddEffect(kind) : RemoveEffect(kind); };
  // The order decides the places when several kinds turn on in one pass, since each takes the
  // first free slot.
  for (int32_t kind : {1, 3, 2, 4, 5, 6, 7, 8, 9, 11, 10, 16}) update(kind);
  // Must precede the test of kind 18, which reads this state; outside a fight or while spectating
  // the leave-fight icon then goes in the same pass.
  if (const uint8_t state = FightState(); state == 0 || state == kSpectating) fight::ClearNothingToCommand();
  for (int32_t kind : {18, 17, 12, 19}) update(kind);
  const bool exits = ShownWhen(20);
  for (int32_t kind : {20, 21, 22}) exits ? AddEffect(kind) : RemoveEffect(kind);
  update(24);
}

// Slot 18 down to slot 1, each taking its place leftwards by its kind.
void TTimeEffectStatusForm::PlaceIcons(int32_t x, int32_t y) {
  const bool fighting = Fighting();
  // With kind 1 in slot 1 and kind 3 in slot 2, slot 2 gets x 750 and slot 1 gets 700. Hidden
  // slots do not move x, so the row has no gaps for them.
  for (int32_t n = kSlots; n >= 1; --n) {
    widgets::TQo_panel& slot = *Slots[static_cast<size_t>(n)];
    // dx shifts this icon alone, while step moves the shared x for the icons still to come.
    const auto place = [&](int32_t dx, int32_t step) {
      slot.SetPos(x + dx, y);
      slot.Visible = 1;
      x -= step;
    };
    switch (slot.Tag) {
      case 0:
        slot.Visible = 0;
        break;
      case 5: {
        const player::TPlayer* me = Me();
        // The hourglass icon needs the home scene and a free room mode as well as its flag, and it
        // sits 18 pixels above the row.
        if (HomeScene() && me && gamedb::IsPlayerModeFree(me->RoomByte)) {
          slot.SetPos(x, y - 18);
          slot.Visible = 1;
          x -= kIconStep;
        } else {
          slot.Visible = 0;
        }
        break;
      }
      case 6: {
        const uint16_t scene = Scene();
        if (fighting) {
          slot.Visible = 0;
        } else if (scene == kCastleSceneA || scene == kCastleSceneB) {
          // Outside a fight and away from the two castle scenes the guest state is ended instead
          // of shown. Clearing GuestWar before sending keeps the message from repeating on the
          // next pass, and ShownWhen(6) then removes the icon.
          place(0, kIconStep);
        } else if (player::TPlayer* me = Me(); me && me->GuestWar != 0) {
          me->GuestWar = 0;
          Send(net::MsgCastle, 4);
        }
        break;
      }
      case 10:
      case 11:
      case 16:
      case 19:
        if (fighting)
          slot.Visible = 0;
        else
          place(0, kIconStep);
        break;
      case 12:
        if (fighting)
          slot.Visible = 0;
        else
          place(-15, 65);
        break;
      case 21:
      case 22:
        // These exits take no room in the row; PlaceMapAnchored sets their position, and its
        // stored verdict is applied again here.
        slot.Visible = MapHidden[static_cast<size_t>(slot.Tag - 21)] ? 0 : 1;
        break;
      case 24:
        // Kind 24 has no picture and is not shown here. It reserves 88 pixels, the width of
        // QuickFinishButton, which appears under the same condition.
        x -= 88;
        break;
      default:
        place(0, kIconStep);
        break;
    }
  }
}

void TTimeEffectStatusForm::PlaceMapAnchored(TPoint kind21, bool hide21, std::optional<TPoint> kind22) {
  for (int32_t n = 1; n <= kSlots; ++n) {
    widgets::TQo_panel& slot = *Slots[static_cast<size_t>(n)];
    // The exits are found by Tag because their slot varies; while a kind has no slot, the call
    // leaves its position and verdict alone.
    if (slot.Tag == 21) {
      slot.SetPos(kind21.X, kind21.Y);
      MapHidden[0] = hide21;
      slot.Visible = hide21 ? 0 : 1;
    } else if (slot.Tag == 22) {
      // Without a place of its own the exit stays out of sight.
      if (kind22) slot.SetPos(kind22->X, kind22->Y);
      MapHidden[1] = !kind22;
      slot.Visible = kind22 ? 1 : 0;
    }
  }
}

void TTimeEffectStatusForm::DrawForbidMarks() {
  if (MiniGameRuns() || events::StarDisplayActive()) return;
  if (const uint8_t state = base::Service<seams::MainForm>().ControlState(); state >= 1 && state <= 4) return;
  const player::TPlayer* me = Me();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!me || !db || ForbidPicture < 0 || me->Item34210State == 0 || !me->Item34210Forbid) return;
  const int32_t line = FightButtonShown() ? kForbidLineOverButtons : kForbidLine;
  for (int32_t n = 1; n <= kSlots; ++n) {
    const widgets::TQo_panel& slot = *Slots[static_cast<size_t>(n)];
    // Marks go over visible slots of kind 17, taking x from the slot's screen position, so the
    // placing must be done before.
    if (slot.Visible == 0 || slot.Tag != 17) continue;
    db->DrawClipped(ForbidPicture, slot.GetScreenPos().X, line - 10, {0, 0, kForbidSize, kForbidSize}, 1, 0);
  }
}

// From the right edge leftwards: an offset that starts at 50 and grows with
// each button placed.
void TTimeEffectStatusForm::LayoutButtons(const TContextButtons& shown) {
  // Hidden buttons take no room: with A and C shown and B hidden, A stands at 800 - 50 = 750 and C
  // at 705. When the spectating button is shown the offset starts at 95, so A moves to 705.
  int32_t offset = 50;
  LeaveSpectatingButton->Visible = shown.LeaveSpectating ? 1 : 0;
  if (shown.LeaveSpectating) {
    LeaveSpectatingButton->SetPos(761, 0);
    offset += 45;
  }
  const auto row = [&offset](widgets::TQo_panel* b, bool on) {
    b->Visible = on ? 1 : 0;
    if (!on) return;
    b->SetPos(800 - offset, -10);
    offset += 45;
  };
  row(ButtonA, shown.A);
  row(ButtonB, shown.B);
  row(ButtonC, shown.C);
  row(RetreatButton, shown.Retreat);
  row(TacticButton, shown.Tactic);
  QuickFinishButton->Visible = shown.QuickFinish ? 1 : 0;
  if (shown.QuickFinish) {
    // The extra 35 makes room for the wider picture: with no other button shown, x is 800 - 50 -
    // 35 = 715.
    QuickFinishButton->SetPos(800 - offset - 35, -10);
    offset += 88;
  }
}

TContextButtons ContextButtonsNow() {
  TContextButtons b;
  const player::TPlayer* me = Me();
  if (!me) return b;
  const uint8_t state = me->FightState;
  b.LeaveSpectating = state == kSpectating;
  const bool commanding = fight::CurrentFighterSlot() > 0;
  // Needs a ready ground and a current fighter slot above 0; the listed states rule the button out
  // even then.
  b.A = fight::GroundReady() && commanding && state != 0 && state != 4 && state != 27 && state != 31;
  if (state != 0 && !me->IsAutoFightOn()) b.B = fight::BattleBarMarksFighter();
  if (commanding && state != 0 && state != 4) {
    // Fighter 1 may be missing; the siege test can still turn the button on in that case.
    const std::optional<fight::FighterValues> first = fight::Fighter(1);
    // Fighter 1's side has the turn the last 53/13 began, or the fight is a
    // siege of both kinds (5, 12, 17, 18: not 13).
    b.C = (first && first->Side == fight::TurnSide()) || (fight::SiegeFightEx() && fight::SiegeFightNo13());
  }
  if (fight::OwnsSiegeDevice()) {
    const uint8_t kind = fight::FightKind();
    const bool siege = kind == 5 || kind == 12 || kind == 13 || kind == 17;
    // Both buttons go together for the owner of a siege device. State 9 is enough in any fight
    // kind, while states 4 and 5 also need a siege kind: state 5 with kind 12 shows them, state 5
    // with kind 18 does not.
    b.Retreat = b.Tactic = state == 9 || ((state == 4 || state == 5) && siege);
  }
  b.QuickFinish = HomeScene() && ProductionJob();
  return b;
}

void TTimeEffectStatusForm::ChooseForAll(uint16_t skill) { fight::ChooseSkillForAll(skill); }

void TTimeEffectStatusForm::ClearFighterRecords() { fight::ClearBattleBarFighterRecords(); }

void TTimeEffectStatusForm::SlotClick(int32_t kind) {
  player::TPlayer* me = Me();
  switch (kind) {
    case 1:
      fight::ShowAutoPlayWindow();
      return;
    case 2:
    case 3:
    case 4:
      // Kinds 2, 3 and 4 become sub-messages 14, 15 and 16.
      return Send(net::MsgPlayerState, static_cast<uint8_t>(14 + (kind - 2)));
    case 5:
      return HourglassNotices();
    case 6:
      // A TeamState above 1 gets the notice instead of a request, and so does a click without a
      // player.
      if (me && me->TeamState <= 1) return Send(net::MsgCastle, 3);
      return Notice("隊員無法使用", 3000);
    case 7:
      return crafting::ShowForageWindow();
    case 8:
      return Send(net::MsgPartner, 16);
    case 9:
      return Send(net::MsgGps, 3, 1);
    case 10:
      return missions::DungeonEnterClick();
    case 11:
      return missions::DungeonLeaveClick();
    case 12:
      if (Fighting()) return Notice("戰鬥中無法使用", 1500);
      return AskLeaveBattleship();
    case 17:
      // A left click sends 1 at once; the right click goes through AskItemSwitch and sends 2 after
      // a confirmation.
      return Send(net::MsgCity, 32, 1);
    case 18:
      return fight::LeaveFight();
    case 19:
      return Send(net::MsgWorldVillage, 13);
    case 20:
    case 21:
    case 22:
      return LeaveCitySystem();
    default:
      return;
  }
}

void TTimeEffectStatusForm::SlotRightClick(int32_t kind) {
  if (kind == 1) {
    fight::StopAutoPlay();
  } else if (kind == 7) {
    crafting::RecallForager();
  } else if (kind == 17) {
    AskItemSwitch();
  }
}

void TTimeEffectStatusForm::HourglassNotices() {
  for (int32_t n = 1; n <= kProductionSlots; ++n) {
    if (!IsEffectOn(n)) continue;
    const std::string name = ItemName(housing::GoodsServices().ProductionItem(n));
    // Slots whose item has no name are passed over, so no notice appears with an empty ending.
    if (!name.empty()) widgets::NoticeBoxes().ShowText(base::Big5Text("使用沙漏製作") + name, 2000);
  }
  const player::TPlayer* me = Me();
  if (me && (me->HourglassSlots & kHourglassUnused) != 0) Notice("還有效果沒有使用", 2000);
}

void TTimeEffectStatusForm::AskItemSwitch() {
  const player::TPlayer* me = Me();
  std::string name = ItemName(kSwitchItem);
  // During a castle war the change is refused with a notice, and no question is opened.
  if (me && me->CastleWarOn) {
    name = base::CutForDisplay(name, 28);
    return widgets::NoticeBoxes().ShowText(base::Big5Text("城戰中不可變更") + name + base::Big5Text("狀態"), 1500);
  }
  widgets::TalkBoxes().AskModal(
      base::Big5Text("請問要改變#R") + name + "/#R" + base::Big5Text("的使用狀態嗎?"),
      [] { Send(net::MsgCity, 32, 2); }, [] {});
}

void TTimeEffectStatusForm::AskLeaveBattleship() {
  const player::TPlayer* me = Me();
  if (!me) return;
  const seams::TTalkPerson speaker = player::LocalPlayerSpeaker();
  const std::string choices = TalkText(45023) + "\r" + TalkText(45024) + "\r";
  widgets::TalkBoxes().AskChoiceAs(
      widgets::TTalkBoxService::Dialogue::Talk, speaker, TalkText(45022), choices,
      [](int32_t line) {
        if (line != 0) return;
        // The answer comes after the question was opened, so the player is fetched afresh and the
        // team state is checked at that moment.
        const player::TPlayer* p = Me();
        if (p && p->TeamState >= 2) return widgets::NoticeBoxes().ShowSecondText(base::Big5Text("隊員無法使用"), 1000);
        const gamedb::TGameTables* tables = Tables();
        if (tables && gamedb::TeleportBlocked(tables->SceneData)) return;
        Send(net::MsgGps, 4);
      },
      [] {});
}

// The leave request is sub-message 36 in city mode and 2 otherwise.
void TTimeEffectStatusForm::LeaveCitySystem() { Send(net::MsgCity, city::CityModeOn() ? 36 : 2); }

// Clears without changing the strip's own visibility, unlike RefreshTimedEffectStatus, which also
// shows it.
void ResetTimedEffectStatus() {
  if (TTimeEffectStatusForm* strip = TimeEffectStatus()) strip->ClearEffects();
}

void RefreshTimedEffectStatus() {
  if (TTimeEffectStatusForm* strip = TimeEffectStatus()) {
    strip->ClearEffects();
    strip->Show();
  }
}

// Frame passes go on while the strip is hidden, as PassesWhileHidden returns true, so kinds and
// slots are current when it is shown again.
void HideTimedEffectStatus() {
  if (TTimeEffectStatusForm* strip = TimeEffectStatus()) strip->Hide();
}

}  // namespace hud
