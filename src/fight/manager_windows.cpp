// The manager's steps that reach the fight's windows as well as its field:
// its making and freeing (it owns the outcome panel), the fight's start and
// end, a fighter added or leaving, the support role's heads and the round's
// values.
#include "fight/field/fight_manage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <utility>

#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/persons/map_npc.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "city/city_manage.h"
#include "events/event_entry.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_requests.h"
#include "fight/field/partner_team_links.h"
#include "fight/field/table_bytes.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/rules/staff_rights.h"
#include "gamedb/scenes/scene_table.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/frame_lights.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "net/control_fields.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/messages/fight/fight_field_messages.h"
#include "net/messages/fight/fight_messages.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/values/state_records.h"
#include "seams/guild.h"
#include "seams/hud.h"
#include "seams/hud_hotkeys.h"
#include "seams/hud_settings.h"
#include "seams/minigames.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"
#include "world/grid_geometry.h"
#include "world/world_objects.h"

#include "fight/field/fight_entry.h"
#include "fight/skill_trees/skill_windows.h"
#include "fight/skills/skill_form.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/battle_organ.h"
#include "fight/windows/outcome_panel.h"

namespace fight {

namespace {

constexpr uint8_t kManagerWindowsWatching = 4;
constexpr int32_t kManagerWindowsLowHp = 2;
constexpr uint8_t kManagerHpAttr = 25, kManagerSpAttr = 26, kManagerEnergyAttr = 66;
constexpr uint8_t kManagerSpecialSlotMax = 5;
constexpr size_t kManagerStatusSlot2Body = 7;  // group, sub, x, y, kind, skill id

bool ManagerPlayerKind(uint8_t kind) { return kind == 1 || kind == 2; }

// Pads to two digits for the voice clip names: 3 gives "03".
std::string ManagerTwoDigits(int32_t n) {
  char text[8];
  std::snprintf(text, sizeof text, "%.2d", n);
  return text;
}

// Gives null for a null person and for one that is not a TPlayer, so callers test the result.
player::TPlayer* ManagerWindowsPlayer(actors::THuman* person) { return dynamic_cast<player::TPlayer*>(person); }

constexpr uint8_t kNotCommanding = 7;
constexpr uint8_t kFightManagePlayerKind = 2, kFightManageMapNpcKind = 3, kLatePlayerKind = 9;
constexpr uint8_t kWatchCursor = 3;
constexpr uint8_t kTeamMember = 2;
// Together with UnownedKind these are the kinds that AddFighterOfRecord adds by id alone; at the
// fight's start just the kinds listed here get the flag for the entry motion.
bool OwnedKind(uint8_t kind) { return kind == 4 || kind == 14 || kind == 24 || kind == 32; }
bool UnownedKind(uint8_t kind) {
  return kind == 6 || kind == 7 || kind == 11 || kind == 12 || kind == 13 || kind == 15 || kind == 16;
}
// The record's cell: placed and inside the grid.
bool CellOf(const net::FighterRecord& record) {
  // An unplaced record is normal and passes silently; a placed one off the grid is logged.
  if (!record.Placed()) return false;
  if (world::InFightGrid(record.Column, record.Row)) return true;
  platform::LogWarning("fight start: a fighter record's cell " + std::to_string(record.Column) + "," +
                       std::to_string(record.Row) + " lies outside the grid");
  return false;
}

}  // namespace

TFightManage::TFightManage(TFightContext context) : context_(std::move(context)) {
  Reset();
  SetFieldCommandGrid();
}

TFightManage::~TFightManage() {
  // Teardown frees without game logic.
  if (ground_) ground_->AttachField(nullptr);
  // The field goes before the ground because it reaches the ground through this manager
  // (TFightField::Ground).
  field_.reset();
  ground_.reset();
}

// Works in stages: decode the message, put away what the map had running and a fight still
// standing, make ground and field, then load the scene and add the fighters. A body too short for
// the header throws before anything is touched.
void TFightManage::StartFight(const net::BodyReader& body) {
  // The header is checked before the old field is freed.
  if (body.Size() < net::FightStart::kFixedSize)
    throw RangeFault("fight start: a body of " + std::to_string(body.Size()) + " bytes has no whole header");
  const net::FightStart start = net::FightStart::Decode(body);
  // The floating windows go before the field is made, so none stands over it.
  base::Service<seams::Hud>().HideForFight();
  Reset();
  // A skill waiting for a person on the map is given up.
  if (TWy_SkillForm* skills = SkillWindow()) skills->CancelPending();
  actors::THuman* local = LocalPlayer();
  // No entry light over a film's ground that covers the screen.
  player::TPlayer* p = ManagerWindowsPlayer(local);
  if (p && p->FightLight && !events::FilmGroundCoversScreen()) {
    p->FightLight->Start("S10132U", 2, 0, 50);
    p->FightLight->SetSound(1, "SEB0137.wav");
  }
  // A start can arrive while a fight still stands. FightEnd frees the old field at once, and the
  // transition's done call is cleared because a watcher's leaving installs FightEnd there, which
  // would otherwise end the new field when the transition completes.
  if (field_) {
    FightEnd();
    base::Service<seams::RoadShell>().ClearTransitionDone();
  }
  events::SettleStarPoint();
  if (seams::MiniGames& games = base::Service<seams::MiniGames>(); games.MiniGameRunning()) games.EndMiniGame();
  if (widgets::TMouseInfo* pointer = widgets::MouseInfo()) {
    pointer->SetCursor(0);
    // A button held on the map would go on walking the player under the fight.
    pointer->ReleaseHoldToWalk();
  }

  // A ground already held is kept. Without a factory in the context ground_ stays null and the
  // fight starts without one.
  if (!ground_ && context_.MakeGround) ground_ = context_.MakeGround();
  if (!field_)
    field_ = std::make_unique<TFightField>(*this, context_.FieldContext ? context_.FieldContext() : TFieldContext{},
                                           start.Setup, start.SetupFlag ? 1 : 0, start.SetupFlag2 ? 1 : 0);
  if (TWY_BattleMainForm* bar = BattleMainForm()) {
    // Every fight re-arranges the command buttons and starts a clean table.
    bar->SetLayout(bar->Layout, 0);
    // Has to come before the records are added, since AddFighterOfRecord already puts teammates'
    // heads on this bar.
    bar->ClearFighterTable();
    bar->Show();
    bar->SetPanelSlide(1);
  }
  base::Service<seams::Navigation>().HideMapFrame();
  SetFightKind(start.Kind, start.LongTurn, start.Music);
  PrepareGround();
  // The field must exist by now: LoadFightScene stores the entry id on it and does nothing without
  // one.
  LoadFightScene(start.Variant, start.EntryId, start.KeepDefault ? 1 : 0);
  // Wraps from 255 to 31 and not to 0, so after the first round the counter runs through 31..255.
  FightStartCounter = FightStartCounter == 255 ? 31 : static_cast<uint8_t>(FightStartCounter + 1);

  field_->OwnPlacedAtStart = 0;
  // The order of the records counts: the teammate test needs the own player's slot, so a side-mate
  // listed before him gets no head. The loop also sets the local FightState that is tested next,
  // which is why that test follows it.
  for (const net::FighterRecord& record : start.Fighters) AddFighterOfRecord(record);
  if (local && local->FightState == kManagerWindowsWatching)
    WatchStart();
  else
    base::Service<seams::Hud>().SetStatusFightMode(1);
}

// Adds one fighter of the start message and needs field_ to be set. The kind decides where the
// figure comes from: the local player, the players table, the cached looks, a map NPC, or the bare
// id. A record without a usable cell adds no fighter, though the own player's record still sets
// his fight state.
void TFightManage::AddFighterOfRecord(const net::FighterRecord& record) {
  TFightField& field = *field_;
  const TFighterBlock block = TFighterBlock::FromBytes(record.Attributes);
  uint8_t state = record.Setup;
  actors::THuman* local = LocalPlayer();
  const bool own = local && static_cast<int32_t>(record.Id) == local->Id;
  // Kind 9 passes its record's value on as the owner id.
  const uint32_t value = record.Kind == kLatePlayerKind ? record.Value32 : 0;
  switch (record.Kind) {
    case kFightManagePlayerKind:
    // Kind 9 is placed in the same way but brings an owner value, and it leaves the fight state,
    // the receive hold and the teammate heads alone.
    case kLatePlayerKind:
      if (own) {
        if (CellOf(record)) {
          SetEntryCamera(1);
          field.AddFighterFromPerson(*local, record.Column, record.Row, value, true, block, state);
          field.OwnPlacedAtStart = 1;
          // The slot is read back from the cell; 0 means nobody stands there, and the camera stays
          // where it is.
          if (const uint8_t slot = field.FighterAtCell(record.Column, record.Row)) field.CenterCameraOn(1, slot);
        }
        if (record.Kind == kFightManagePlayerKind) {
          // Stands outside the cell test, so that an own record without a place still gives the
          // state StartFight uses to choose between watching and fighting.
          local->FightState = record.Setup;
          if (record.Setup == kManagerWindowsWatching) {
            WatchOnly = 1;
            if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kWatchCursor);
          }
          // A watcher and a non-commanding fighter: the hold's next count is skipped.
          if (record.Setup == kManagerWindowsWatching || record.Setup == kNotCommanding)
            if (player::TPlayer* me = player::LocalPlayer()) me->FightHold.SkipOnce = 1;
          // Stays set until something changes it; FightEnd puts it back to 0.
          net::Control().RecvHold = kHoldFightEntry;
        }
      } else if (People()) {
        // The players table is tried first and the look cache second. A player found in the table
        // but without a usable cell is not looked for in the cache.
        if (const int32_t slot = People()->FindPlayerSlot(static_cast<int32_t>(record.Id)); slot > 0) {
          if (CellOf(record))
            field.AddFighterFromPerson(*People()->Player(slot), record.Column, record.Row, value, false, block, state);
        } else if (actors::TWHumManage* cache = actors::WHumManage();
                   cache && local && cache->FindSlot(static_cast<int32_t>(record.Id)) > 0 && CellOf(record)) {
          // A player known only by his cached look fights in that look.
          actors::THuman cached(-1);
          // The figure is a local that ends with this block, so AddFighterFromPerson must take
          // over what it needs before it returns. The kind is set after the copy so that the copy
          // cannot replace it.
          cache->CopyLook(static_cast<int32_t>(record.Id), cached, *local);
          cached.Kind = kFightManagePlayerKind;
          field.AddFighterFromPerson(cached, record.Column, record.Row, value, false, block, state);
        }
      }
      if (record.Kind == kFightManagePlayerKind && local) {
        // A player of the own side is one of the battle bar's teammates; the
        // own player is one too, the first of them in the header's order.
        const int32_t mine = field.FindHumanSlot(local->Id);
        const int32_t theirs = field.FindHumanSlot(static_cast<int32_t>(record.Id));
        // Slot 0 means not in the field, as when a record had no cell or the own player has not
        // been added yet; then no head is added. For the own record both slots are the same, so he
        // counts himself.
        if (mine && theirs && field.Fighter(mine)->Side == field.Fighter(theirs)->Side) {
          ++TeammatesAdded;
          if (TWY_BattleMainForm* bar = BattleMainForm()) bar->AddTeammateHead(theirs);
        }
      }
      break;
    case kFightManageMapNpcKind:
      if (actors::THuman* npc = People() ? People()->EventNpc(record.Value16) : nullptr) {
        if (CellOf(record)) field.AddFighterFromPerson(*npc, record.Column, record.Row, 0, true, block, state);
      } else {
        // Also reached when there is no people table at all.
        platform::LogWarning("fight start: no map NPC at index " + std::to_string(record.Value16));
      }
      break;
    default:
      // Followers enter with the entry motion; monsters and objects stand (or
      // lie, without HP) from the start, as other players do.
      if ((OwnedKind(record.Kind) || UnownedKind(record.Kind)) && CellOf(record))
        field.AddFighterById(record.Id, record.Column, record.Row, record.Value32, OwnedKind(record.Kind), record.Kind,
                             block, state);
      break;
  }
}

// Handles two cases, and a nonzero result changes nothing in either. When the own player leaves,
// the windows are put back and the function returns; unless he was watching, his field and
// FightState are left as they are. When another player leaves, his figure is sent off the field
// and his head leaves the bar.
void TFightManage::RevLeaveFight(const net::BodyReader& body) {
  const net::FightLeave leave = net::FightLeave::Decode(body);
  if (leave.Result != 0) return;
  actors::THuman* local = LocalPlayer();
  if (local && static_cast<int32_t>(leave.FighterId) == local->Id) {
    // This test and the next read FightState, so they must stay ahead of the watcher branch, which
    // sets it to 0.
    if (local->FightState != 0 && local->FightState != kManagerWindowsWatching)
      base::Service<seams::Hud>().SetStatusFightMode(0);
    if (local->FightState != 0) chat::SetInputFightState(0);
    if (local->FightState == kManagerWindowsWatching) {
      // Held for the length of the transition; the FightEnd run at its completion sets it back to
      // 0.
      net::Control().RecvHold = kHoldSpectatorLeave;
      local->FightState = 0;
      seams::RoadShell& shell = base::Service<seams::RoadShell>();
      shell.StartTransition(ReturnTransition);
      // Installed after StartTransition, which may first run an end that is still pending. If the
      // field is gone by the time this one runs, FightEnd returns at once. The call captures this,
      // so the manager has to outlive the transition.
      shell.SetTransitionDone([this] { FightEnd(); });
    }
    base::Service<seams::HudHotKeys>().HideListMenus();
    city::HideTownTactic();
    // A team member's map view comes back to him, outside the city scenes.
    const uint16_t scene = player::LocalPlayerScene();
    world::TWorld* map = world::CurrentWorld();
    if (local->TeamState == kTeamMember && !gamedb::IsScene61001Group(scene) && map)
      map->CenterView(local->MapX, local->MapY);
    // Attribute 25 is his HP: with none left he stops walking.
    if (player::TPlayer* p = ManagerWindowsPlayer(local); p && local->GetAttr(25) == 0) p->StopWalking();
    if (TBattleOrganForm* organ = BattleOrganForm(); organ && organ->Visible) organ->Hide();
    return;
  }
  if (!People()) return;
  const int32_t slot = People()->FindPlayerSlot(static_cast<int32_t>(leave.FighterId));
  if (slot <= 0) return;
  // Done even when no fight is shown here, because the person on the map must be free again. The
  // field part below needs a field and a local player who is himself in the fight.
  People()->Player(slot)->FightState = 0;
  if (!field_ || !local || local->FightState == 0) return;
  const int32_t fighter = field_->FindFighterSlot(static_cast<int32_t>(leave.FighterId), kFightManagePlayerKind);
  if (fighter == 0) return;
  // In mode 0 a living leaver who draws his own figure walks to the exit; a fallen one, or one
  // without his own figure, plays the leave action from the attack entry of his slot. In other
  // modes the figure is left alone, but the head still goes.
  if (field_->FieldMode == 0) {
    TFightHum& leaver = *field_->Fighter(fighter);
    if (leaver.DrawsOwnFigure(1) && leaver.Hp > 0)
      leaver.WalkToExit();
    else
      field_->Attacks[fighter]->StartAction(kActionLeave, static_cast<uint8_t>(fighter));
  }
  if (TWY_BattleMainForm* bar = BattleMainForm()) bar->RemoveTeammateHead(fighter);
}

// Takes the fight down and gives the screen back to the map: ground and bar are finished while the
// field still exists, then the field is freed, and the map frame, the receive hold and the partner
// follow. It is reached from StartFight and from the end of a watcher's transition.
void TFightManage::FightEnd() {
  // Once a field: a transition started over a pending end runs the end first
  // and then installs it again for its own completion.
  if (!field_) return;
  ++FightEndCount;
  SetEntryCamera(0);
  base::Service<seams::MainForm>().ResetDrawClip();
  ReleaseGround();
  if (TWY_BattleMainForm* bar = BattleMainForm(); bar && field_) {
    // Both bar calls come before field_.reset(), while the fight they close can still be read.
    bar->SaveMethodButtons();
    bar->EndFight();
  }
  field_.reset();
  InFightByte = 0;
  base::Service<seams::Navigation>().ShowWorldMapFrame();
  if (net::ControlFields* control = base::Service<seams::MainForm>().Control()) control->RecvHold = 0;
  RecallFallenPartner();
  ReleaseSkillLights();
  actors::THuman* local = LocalPlayer();
  // True at 0 or 1 HP; the line tells the player that Ctrl+1 restores HP and SP bit by bit.
  if (local && local->GetAttr(25) < kManagerWindowsLowHp)
    chat::AddTalkLine(0, base::Big5Text("按下Ctrl+1可以逐漸回復HP及SP"), 0, 255);
}

// Adds the fighters who join a running fight. It sorts records by kind much as AddFighterOfRecord
// does, with three differences: a cell off the grid is passed over without a log line, Placed is
// asked just for the own player's kind 9 record, and the entry motion is given more widely.
void TFightManage::SupportRoleInfo(const net::BodyReader& body) {
  if (!field_) {
    platform::LogWarning("Error: FightManage.SupportRoleInfo");
    return;
  }
  const net::SupportFighters support = net::SupportFighters::Decode(body);
  TFightField& field = *field_;
  actors::THuman* local = LocalPlayer();
  actors::THumManage* people = People();
  // One setup byte serves all the records here, where AddFighterOfRecord takes each record's own.
  uint8_t state = support.Setup;
  // A player the other-players table does not hold joins in his cached look,
  // owned by nobody and without the entry motion.
  auto addCached = [&](const net::FighterRecord& record, const TFighterBlock& block) {
    // The callers have tested the cell already; this checks that there is a cache, a local player
    // to copy against and a stored look, and otherwise adds nobody.
    actors::TWHumManage* cache = actors::WHumManage();
    if (!cache || !local || cache->FindSlot(static_cast<int32_t>(record.Id)) <= 0) return;
    actors::THuman cached(-1);
    cache->CopyLook(static_cast<int32_t>(record.Id), cached, *local);
    cached.Kind = 2;
    field.AddFighterFromPerson(cached, record.Column, record.Row, 0, false, block, state);
  };
  for (const net::FighterRecord& record : support.Fighters) {
    // Each record's own last byte is its other-form flag.
    const TFighterBlock block = TFighterBlock::FromBytes(record.Attributes);
    const bool cell = world::InFightGrid(record.Column, record.Row);
    const actors::THuman* other = nullptr;
    if (people) {
      const int32_t slot = people->FindPlayerSlot(static_cast<int32_t>(record.Id));
      if (slot > 0) other = people->Player(slot);
    }
    switch (record.Kind) {
      case 2:
        // A player from the table joins with the entry motion, while at the fight's start other
        // players are added without it.
        if (other && cell)
          field.AddFighterFromPerson(*other, record.Column, record.Row, 0, true, block, state);
        else if (!other && cell)
          addCached(record, block);
        // Runs whether or not the record was added; FindHumanSlot answering 0 for either player
        // keeps a missing one off the bar.
        if (local) {
          const int32_t own = field.FindHumanSlot(local->Id);
          const int32_t theirs = field.FindHumanSlot(static_cast<int32_t>(record.Id));
          if (own && theirs && field.Fighter(own)->Side == field.Fighter(theirs)->Side) {
            ++TeammatesAdded;
            if (TWY_BattleMainForm* bar = BattleMainForm()) bar->AddTeammateHead(theirs);
          }
        }
        break;
      case 3:
        if (people && cell)
          if (actors::THuman* npc = people->EventNpc(record.Value16))
            field.AddFighterFromPerson(*npc, record.Column, record.Row, 0, true, block, state);
        break;
      case 4:
      case 6:
      case 7:
      case 11:
      case 12:
      case 13:
      case 14:
      case 15:
      case 16:
      case 24:
      case 32:
        // The flag is true for all the kinds above, so monsters and objects enter with the motion
        // too, which at the start is kept for OwnedKind.
        if (cell)
          field.AddFighterById(record.Id, record.Column, record.Row, record.Value32, true, record.Kind, block, state);
        break;
      case 9:
        if (local && static_cast<int32_t>(record.Id) == local->Id) {
          if (record.Placed() && cell)
            field.AddFighterFromPerson(*local, record.Column, record.Row, record.Value32, true, block, state);
        } else if (other && cell) {
          // The record's value goes along as the owner id for a player in the table; the cached
          // way below passes 0.
          field.AddFighterFromPerson(*other, record.Column, record.Row, record.Value32, false, block, state);
        } else if (cell) {
          addCached(record, block);
        }
        break;
      default:
        break;
    }
  }
}

// Applies one value message to the field, chosen by its Sub. f is the fighter on the message's
// cell and may be null, so the cases that use it test it themselves; 5 and 7 work from their own
// lists. A truncated message is dropped before anything is changed.
void TFightManage::RevRoundValue(const net::BodyReader& body) {
  if (!field_) return;
  const net::RoundValue v = net::RoundValue::Decode(body);
  if (v.Truncated) return platform::LogWarning("fight: a cut 50/" + std::to_string(v.Sub) + " is dropped");
  TFightHum* f = FighterAt(v.Cell.Column, v.Cell.Row);
  switch (v.Sub) {
    case 3: {  // the marker of statuses 241 and 242
      // The kind sent must equal the skill's own Byte52, or the marker is ignored. f has to be a
      // fighter in use, but the marker goes to the one on the second cell.
      if (!f || !f->Used || v.Kind != SkillByte(v.SkillId, gamedb::SkillOffset::Byte52)) return;
      TFightHum* marked = FighterAt(v.Second.Column, v.Second.Row);
      if ((v.Kind == 241 || v.Kind == 242) && marked && marked->Used) {
        marked->MarkerByte = v.Marker, marked->MarkerValueByte = v.ValueByte;
        marked->MarkerValue = static_cast<uint16_t>(v.Value);
        marked->MarkerValid = 1;
      }
      return;
    }
    case 4: {  // the fighter's counter, played when it next strikes a fighter in the counter stance
      if (!f) return;
      // Exactly one of the two flags ends up set: Kind 1 raises the first, and any other value the
      // second.
      f->CounterFirst = v.Kind == 1 ? 1 : 0;
      f->CounterSecond = v.Kind == 1 ? 0 : 1;
      // The damage fields hold 16 bits. Clamping turns 70000 into 65535 and -5 into 0, where the
      // bare cast would turn 70000 into 4464.
      const int32_t damage = std::clamp<int32_t>(v.Value, 0, 0xFFFF);
      if (damage != v.Value)
        platform::LogWarning("fight: a counter's damage " + std::to_string(v.Value) + " is out of range");
      f->CounterDamage = f->ShownDamage = static_cast<uint16_t>(damage);
      f->PreviousHp = f->Hp;
      return;
    }
    case 5: {  // cheering fighters, by slot
      int32_t seen = 0;
      for (uint8_t slot : v.Slots) {
        // Counts each listed slot, bad ones included, so a long list ends after 100 entries, the
        // number of real slots.
        if (++seen > 100) break;
        TFightHum* cheering = slot >= 1 && slot < kFighterSlots ? field_->Fighter(slot) : nullptr;
        if (!cheering || !cheering->Used) {
          platform::LogWarning("fight: a cheer names slot " + std::to_string(slot) + ", which holds no fighter");
          continue;
        }
        cheering->Cheering = 1;
        media::PlaySoundEffect(ProgramDir() + "Sound\\WAV0153.wav");
        std::string clip;
        // The clip name is built from the fighter's kind. A player's body 1..10 gives 01 when odd
        // and 02 when even, so body 4 plays "1002_bt91", and other bodies give 00. An NPC with
        // voice 7 plays "2007_bt91", and one with voice 0 "3000_bt91".
        if (ManagerPlayerKind(cheering->Kind)) {
          const uint8_t body = cheering->BodyKind;
          clip = "10" + ManagerTwoDigits(body >= 1 && body <= 10 ? (body % 2 ? 1 : 2) : 0);
        } else if (const uint8_t voice = NpcByte(cheering->Id, 110); voice != 0) {
          clip = "20" + ManagerTwoDigits(voice);
        } else {
          clip = "30" + ManagerTwoDigits(0);
        }
        clip += "_bt91";
        // Not while a fight's results wait for the event script's end.
        const player::TPlayer* me = player::LocalPlayer();
        if (!(me && me->LevelUpPending)) media::PlayHeldVoice(clip);
      }
      return;
    }
    case 6:
      if (f) f->ServerStateByte = v.Kind;
      return;
    case 7: {
      field_->SpecialSlotCount = v.Count;
      // Emptied before the length check, so a faulty list leaves no slots of the previous one
      // behind.
      field_->SpecialSlots.fill(0);
      // A list shorter than its count is a fault: nothing of it is kept.
      if (v.Cells.size() < v.Count) {
        field_->SpecialSlotCount = 0;
        return;
      }
      int32_t i = 0;
      for (const net::FightGridCell& cell : v.Cells) {
        const uint8_t slot = SlotAt(cell.Column, cell.Row);
        const TFightHum* held = slot ? field_->Fighter(slot) : nullptr;
        // With five cells the place follows from who stands there and not from the order sent: id
        // 12017 goes to place 4 even when listed first. Fighters that match no place are left out,
        // and if two match the same one, the later is kept.
        if (v.Count == 5) {
          if (!held) continue;
          const int32_t place = held->Id == 12004                          ? 1
                                : ManagerPlayerKind(held->Kind)            ? 2
                                : held->Id == 12002                        ? 3
                                : held->Id == 12017                        ? 4
                                : (held->Id == 12007 || held->Id == 12015) ? 5
                                                                           : 0;
          if (place) field_->SpecialSlots[place] = slot;
        } else if (++i <= kManagerSpecialSlotMax) {
          // Other counts keep the order of the list. An empty cell still uses up its place, with
          // slot 0, and entries past the fifth are left out.
          field_->SpecialSlots[i] = slot;
        }
      }
      if (v.Count == 3) {
        // Slot 0 is the spare and means an empty place, so it is ruled out even if Fighter(0)
        // returns an object.
        auto player = [this](int32_t i) {
          const TFightHum* h = field_->Fighter(field_->SpecialSlots[i]);
          return h && field_->SpecialSlots[i] && ManagerPlayerKind(h->Kind);
        };
        // Brings the player to place 1. Monster A, player B, monster C becomes B, A, C; with the
        // player last, A, B, C becomes C, B, A.
        if (player(2)) std::swap(field_->SpecialSlots[1], field_->SpecialSlots[2]);
        if (player(3)) std::swap(field_->SpecialSlots[1], field_->SpecialSlots[3]);
      }
      OutcomePanel().SeatOn = 0;
      return;
    }
    case 8: {
      if (!f) return;
      // Looks for the first free entry from index 1, where Code 0 means free. The attribute is set
      // inside the search, so the new value and its shown change are taken together.
      for (size_t i = 1; i < f->Pickups.size(); ++i) {
        TFightHum::TWalkEffect& change = f->Pickups[i];
        if (change.Code != 0) continue;
        // HP, SP and energy are stored on the fighter; other kinds just fill the entry that shows
        // the change.
        if (v.Kind == kManagerHpAttr || v.Kind == kManagerSpAttr || v.Kind == kManagerEnergyAttr)
          f->SetAttr(v.Kind, v.Value);
        change.Code = v.Kind;
        change.Amount = change.Column = change.Row = v.Shown;
        return;
      }
      return;
    }
    case 9:
      if (!f) return;
      f->TagByte = v.Kind, f->TagNumber = static_cast<uint16_t>(v.Value);
      f->TagCellX = v.Cell.Column, f->TagCellY = v.Cell.Row;
      return;
    case 10:
      // A body cut before the end of the skill id holds no status.
      if (body.Size() < kManagerStatusSlot2Body) {
        platform::LogWarning("fight: a status for slot 2 is cut short");
        return;
      }
      if (!f) return;
      // Skill 0 empties the slot and, as a cleared 53/1 slot does, takes
      // the effect it held along.
      if (v.SkillId == 0) f->StopStatusEffect(f->Statuses[2].Skill, 0);
      // Written after the stop above, which still needs the old skill's number from this slot, and
      // before the start of the new effect.
      f->Statuses[2] = {v.Kind, v.SkillId, 0};
      if (v.SkillId != 0) f->StartStatusEffect(v.SkillId, 0);
      return;
    default:
      return;
  }
}

}  // namespace fight
