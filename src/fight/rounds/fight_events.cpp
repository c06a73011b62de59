// The events of a running fight: status slots put on and taken off, deaths,
// marked cells, readiness, supporters joining with a shout, moves between
// cells (group 53), and fighters leaving, escaping, changing form, vanishing
// or gaining experience (group 11).
#include <array>
#include <string>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "city/city_manage.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/field/table_bytes.h"
#include "gamedb/table_files/table_format.h"
#include "media/sound/voice_player.h"
#include "net/field_codec.h"
#include "net/messages/fight/fight_action_messages.h"
#include "net/messages/fight/fight_messages.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "world/grid_geometry.h"

namespace fight {

namespace {

// Status slots run 1..8, but sub-slots run 0..8, so slot 5 alone can hold nine statuses.
constexpr uint8_t kStatusSlots = 8, kSubSlotLast = 8;
constexpr uint8_t kCancelSlot3Kind = 172, kCancelSlot5Kind = 55, kFlagKind53 = 53;
constexpr uint8_t kCancelSubSlot = 7;
// Skills whose status takes the place of the one held before.
constexpr uint16_t kReplacingSkillA = 17013, kReplacingSkillB = 17018;
constexpr uint8_t kDeathFlight = 7, kLeavingFlight = 8;
// Slot 1 always holds the local player's own role.
constexpr uint8_t kOwnSlot = 1;
constexpr int32_t kShoutMs = 2000, kRefusalMs = 1000, kEscapeMs = 2000;
constexpr uint8_t kLeaveVoiceStyle = 0, kWalkOutStyle = 1;
constexpr uint8_t kLeaveFade = 16, kPlainFade = 2;
constexpr uint8_t kTalkMapNpc = 3;  // the talk box's person kind of an NPC

// Players, partners and mercenaries; RevFormChange uses this to single out the other kinds.
bool OwnKind(uint8_t kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 24; }

}  // namespace

// The local player is tried before the list of people. An unknown id gives an empty string, which
// RevEscape takes as "show nothing" and RevSupporter replaces with the local player's name.
std::string TFightManage::PlayerName(int32_t id) const {
  const actors::THuman* local = LocalPlayer();
  if (local && local->Id == id) return local->Name;
  actors::THumManage* people = People();
  const int32_t slot = people ? people->FindPlayerSlot(id) : 0;
  return slot > 0 ? people->Player(slot)->Name : std::string();
}

std::string TFightManage::SupporterName(int32_t id, bool player) const {
  if (player) return PlayerName(id);
  const gamedb::TGameTables* tables = Tables();
  return tables ? tables->Npc.NameOf(id) : std::string();
}

// Dispatches the group 53 events by their sub number; numbers without a case are ignored. Sub 6
// and 14 are handled by RevSupporter.
void TFightManage::RevFightEvent(const net::BodyReader& body) {
  if (!field_) return;
  const net::FightEvent e = net::FightEvent::Decode(body);
  const uint8_t x = e.Cell.Column, y = e.Cell.Row;
  switch (e.Sub) {
    case 1:
      RevStatusSlot(x, y, e.Kind, static_cast<uint16_t>(e.Value), e.SubSlot);
      break;
    case 3:
      RevFighterDied(x, y);
      break;
    case 4: {
      // Items flying to the fighter of the receiving cell, one per sending cell.
      if (TFightHum* to = FighterAt(x, y))
        for (const net::FightGridCell& cell : e.Cells)
          if (world::InFightGrid(cell.Column, cell.Row))
            to->QueueItemLight(cell.Column, cell.Row, static_cast<uint16_t>(e.Value));
      // The marked cells of a skill, on the fighter of the source cell.
      if (e.Value == 0 || x < 1 || x > 50 || y < 1 || y > 100) return;
      TFightHum* f = FighterAt(x, y);
      if (!f) return;
      // Cells outside the grid are skipped one by one, and the rest are added to those already
      // marked rather than replacing them.
      for (const net::FightGridCell& cell : e.Cells)
        if (world::InFightGrid(cell.Column, cell.Row))
          f->MarkedCells.push_back({cell.Column, cell.Row, static_cast<uint16_t>(e.Value)});
      break;
    }
    case 5:
    case 16:
      if (TFightHum* f = FighterAt(x, y)) {
        f->Ready = 1, f->Commanded = 1;
        // The own partner in command was commanded by the player elsewhere:
        // the input moves on.
        const actors::THuman* local = LocalPlayer();
        // The value is the id of the commanding player. With local id 500, the input moves on only
        // if the value and the fighter's OwnerId are both 500 and the fighter stands in the slot
        // now in command; otherwise the player's current choice is left undisturbed.
        if (e.Sub == 16 && local && e.Value == static_cast<uint32_t>(local->Id) && f->OwnerId == e.Value &&
            SlotAt(x, y) == field_->CurrentSlot && (f->Kind == 4 || f->Kind == 24))
          field_->AdvanceToNextFighter(false);
      }
      break;
    case 7:
      // Only the first listed cell is the destination; an empty list is ignored, as front() on it
      // would be undefined.
      if (!e.Cells.empty()) RevFighterMoved(x, y, e.Cells.front().Column, e.Cells.front().Row);
      break;
    case 8:
      PlayerValue = static_cast<uint16_t>(e.Value);
      break;
    case 15:
      RevCommandAgain(x, y);
      break;
    default:
      break;
  }
}

// ---- 53/1

void TFightManage::RevStatusSlot(uint8_t x, uint8_t y, uint8_t slot, uint16_t skill, std::optional<uint8_t> subSlot) {
  // Puts a status on, or takes it off when skill is 0. The slot range is tested before anything
  // else because slot indexes Statuses below.
  TFightHum* f = slot >= 1 && slot <= kStatusSlots ? FighterAt(x, y) : nullptr;
  if (!f) return;
  const bool sub = slot == 5;
  // Slot 5 is the only one split into sub-slots; the number is optional in the message and must be
  // present and in range before it is used as an index.
  if (sub && (!subSlot || *subSlot > kSubSlotLast)) {
    platform::LogWarning("fight: a status of slot 5 names no sub-slot 0..8");
    return;
  }
  const uint8_t kind = SkillByte(skill, gamedb::SkillOffset::Byte52);
  TFightHum::TSubSlot* cell = sub ? &f->SubSlots[*subSlot] : nullptr;
  // Slots 6 and 7 keep nothing: their effects play in layers 1 and 2, and
  // the fighter holds their skills there.
  const uint8_t layer = slot == 6 ? 1 : slot == 7 ? 2 : 0;
  // The skill now held in the addressed place: slot 6 reads Buffs.Specials[1], slot 5 with
  // sub-slot 2 reads SubSlots[2], slot 4 reads Statuses[4]. It must be read before the entry is
  // changed, since effects are stopped by skill number.
  const uint16_t held = layer ? f->Buffs.Specials[layer] : cell ? cell->Skill : f->Statuses[slot].Skill;
  if (skill == 0) {
    f->StopStatusEffect(held, layer);
    // The stored kind decides what else is undone, so these tests have to come before the entry is
    // wiped.
    if ((slot == 3 || slot == 8) && f->Statuses[slot].Kind == kCancelSlot3Kind) f->Combination = 0;
    if (cell) {
      if (cell->Kind == kCancelSlot5Kind) f->Combination = 0;
      if (cell->Kind == kFlagKind53) f->Status53 = 0;
      *cell = {};
    } else if (!layer) {
      f->Statuses[slot] = {};
    }
    f->PendingPose = 255;
    return;
  }
  // Stops the old effect while its skill number is still at hand; the switch below overwrites the
  // entry.
  if (skill == kReplacingSkillA || skill == kReplacingSkillB) f->StopStatusEffect(held, layer);
  switch (slot) {
    case 3:
      // 172 and a 55 in sub-slot 7 cancel each other.
      if (kind == kCancelSlot3Kind && f->SubSlots[kCancelSubSlot].Kind == kCancelSlot5Kind) {
        // Both statuses vanish: the 55 is stopped and cleared, and the early return leaves the
        // arriving 172 unstored and its effect unstarted.
        f->StopStatusEffect(f->SubSlots[kCancelSubSlot].Skill, 0);
        f->SubSlots[kCancelSubSlot] = {};
        f->Combination = 0;
        return;
      }
      // Combination is 2 while it comes from a 172 in slot 3, 1 when it comes from a 55 in slot 5,
      // and 0 after either is removed or they cancel.
      if (kind == kCancelSlot3Kind) f->Combination = 2;
      f->Statuses[slot] = {kind, skill, 0};
      break;
    case 5:
      // The mirror case: a 55 arriving while slot 3 holds a 172 removes the 172 and is itself
      // dropped.
      if (kind == kCancelSlot5Kind && f->Statuses[3].Kind == kCancelSlot3Kind) {
        f->Combination = 0;
        f->StopStatusEffect(f->Statuses[3].Skill, 0);
        f->Statuses[3] = {};
        return;
      }
      if (kind == kCancelSlot5Kind) f->Combination = 1;
      *cell = {kind, skill, 0, 0};
      if (kind == kFlagKind53) f->Status53 = 1;
      break;
    case 6:
    case 7:
      // Returns before the shared tail, so a skill in slot 6 or 7 plays in its own layer and does
      // not change the fighter's figure.
      f->StartStatusEffect(skill, layer);
      return;
    default:
      f->Statuses[slot] = {kind, skill, 0};
      break;
  }
  f->StartStatusEffect(skill, 0);
  // The first figure wins: with figure 5 already set, a skill whose byte 106 is 9 leaves it at 5.
  // FigureSkill records which skill caused the change.
  if (const uint8_t figure = SkillByte(skill, gamedb::SkillOffset::Byte106); !f->ChangedFigure && figure) {
    f->ChangedFigure = figure;
    f->FigureSkill = skill;
  }
}

// ---- 53/3

void TFightManage::RevFighterDied(uint8_t x, uint8_t y) {
  TFightHum* f = FighterAt(x, y);
  if (!f) return;
  // The round state is reset for whatever fighter stands in the cell, even one with Id 0, for
  // which the rest is skipped.
  field_->ResetRoundState();
  field_->ClearResultTables();
  if (f->Id == 0) return;
  if (f->Kind == 1) field_->ShowFailNotice(2);
  // The player's fallen main partner goes back into the line-up when the fight ends.
  const actors::THuman* local = LocalPlayer();
  if (local && f->OwnerId == static_cast<uint32_t>(local->Id) && player::LocalPlayer() &&
      static_cast<uint32_t>(f->Id) == player::LocalPlayer()->MainPartnerId)
    field_->RedeployPartner = static_cast<uint32_t>(f->Id);
  if (f->Side == 2) ++field_->EndState.DeadCountSide2;
  // The fighter keeps its slot while it flies off. RevFighterLeaves and RevFighterMoved recognise
  // this mode and free the slot.
  f->SetEffectMode(kDeathFlight);
  if ((f->Kind == 1 || (f->Kind == 2 && f->Side == field_->OwnSideAtSetUp)) &&
      city::CastleSiegeRunning(player::LocalPlayerScene()))
    chat::AddTalkLine(0, f->Name + base::Big5Text("死亡超過三回合已飛離戰場"), 0, 255);
  f->Dead = 1;
}

// ---- 53/7

void TFightManage::RevFighterMoved(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) {
  // A destination outside the grid is refused before anything is touched, so the mover stays
  // registered on its old cells.
  if (!world::InFightGrid(x2, y2)) return;
  const uint8_t mover = SlotAt(x1, y1);
  if (mover == 0) return;
  // A dead fighter still flying off gives up the cell to the mover. The test against mover covers
  // a destination the mover already occupies itself.
  if (const uint8_t there = SlotAt(x2, y2);
      there && there != mover && field_->Fighter(there)->EffectMode == kDeathFlight)
    field_->LeaveFight(there);
  TFightHum& f = *field_->Fighter(mover);
  // The old cells are released by CellX and CellY, so this must run before those are overwritten
  // below.
  field_->Grid.RemoveFighter(f.BodySize, f.CellX, f.CellY);
  field_->PlaceFighter(f, x2, y2);
  f.CellX = x2, f.CellY = y2;
  const TPoint point = field_->CellScreenPoint(x2, y2);
  // Position, target, start and end point all become the new cell, so the fighter appears there at
  // once instead of walking.
  f.MapX = f.TargetX = point.X;
  f.MapY = f.TargetY = point.Y;
  f.StartPoint = f.TargetPoint = point;
}

// ---- 53/15

void TFightManage::RevCommandAgain(uint8_t x, uint8_t y) {
  // Takes back a command already given: the fighter counts as neither ready nor commanded, its
  // chosen skill and item are dropped, and the command buttons return. It does nothing while no
  // slot is in command.
  TFightHum* f = FighterAt(x, y);
  if (!f || field_->CurrentSlot <= 0) return;
  if (f->Kind != 1 && f->Kind != 4 && f->Kind != 24 && f->Kind != 32) return;
  ClickPending = 0;
  f->Commanded = 0;
  f->Ready = 0;
  f->ChosenSkill = 0;
  f->ChosenItem = 0;
  f->ChosenItemSlot = 0;
  RoundWindows.SelectFighter(field_->CurrentSlot);
  RoundWindows.SetCommandButtons(true);
  field_->LastTargetSlot = 0;
}

// ---- 53/6 and 53/14

void TFightManage::RevSupporter(const net::BodyReader& body) {
  if (!field_) return;
  const net::HelpersJoin join = net::HelpersJoin::Decode(body);
  if (join.Sub == 14) {
    if (const uint8_t slot = SlotAt(join.Cell.Column, join.Cell.Row)) field_->CenterCameraOn(1, slot);
  }
  // The shout is the supporter's face speaking in the dialogue box.
  seams::TTalkPerson face;
  face.Id = join.FigureId;
  face.PersonKind = kTalkMapNpc;
  face.NpcId = static_cast<uint16_t>(join.FigureId);
  face.Name = SupporterName(static_cast<int32_t>(join.FigureId), false);
  const auto shout = [&face](const std::string& big5) { widgets::TalkBoxes().ShowSpeech(face, big5, kShoutMs); };
  // Without an ally to help, the supporter only taunts.
  if (join.AllyId <= 0) return shout(base::Big5Text("想嬴,沒那麼容易"));
  const std::string helps = base::Big5Text(",我來幫你");
  if (join.Sub == 14 || join.Kind == 1) return shout(SupporterName(join.AllyId, join.AllyIsPlayer()) + helps);
  // Pushed into a siege: one of six shouts, by the other player's name.
  std::string name = PlayerName(join.AllyId);
  // The name goes into just one of the six shouts, but it is settled before the draw so that it
  // cannot be empty there when a local player exists.
  if (name.empty() && LocalPlayer()) name = LocalPlayer()->Name;
  static constexpr std::array<const char*, 5> kShouts = {"Shit 誰推我", "被拗.....", "啊!我跳錯邊了!",
                                                         "少林功夫拿來攻城,有搞頭嗎?",
                                                         "我一秒鐘幾十萬上下,叫我來攻城,有沒有搞錯!!!"};
  // Pick 0 is the shout with the name; 1..5 map to kShouts[0..4], so a pick of 3 takes index 2.
  // The draw's range and the array size must change together.
  const int32_t pick = platform::Random(6);
  shout(pick == 0 ? name + helps : base::Big5Text(kShouts[static_cast<size_t>(pick - 1)]));
}

// ---- group 11

void TFightManage::RevFighterLeaves(const net::BodyReader& body) {
  if (!field_) return;
  const net::FightCell cell = net::FightCell::Decode(body);
  const uint8_t slot = SlotAt(cell.Column, cell.Row);
  TFightHum* f = slot ? field_->Fighter(slot) : nullptr;
  if (!f || f->Id == 0) return;
  const actors::THuman* local = LocalPlayer();
  if ((f->EffectMode == kDeathFlight || f->EffectMode == kLeavingFlight) && !f->Riding) {
    field_->LeaveFight(slot);
  } else if (field_->PlacedCount >= 100 || (f->Kind == 2 && local && f->OwnerId == static_cast<uint32_t>(local->Id))) {
    // Removed without any show, either because the field has 100 or more placed or because this is
    // a kind 2 fighter owned by the local player.
    field_->LeaveFight(slot);
  } else if (field_->WinnerSide == 1 && slot == kOwnSlot && f->Kind == 1 && local && f->Id == local->Id) {
    // The fight has ended for the player himself: he rises out of it, and
    // the end of his rise ends the fight here (hold, fade, the map).
    f->SetEffectMode(kDeathFlight);
  } else if (field_->WinnerSide == 1) {
    // The action only begins here; TAttack::Clear takes the fighter off the field when the action
    // ends or is cut short.
    field_->Attacks[slot]->StartAction(kActionLeaveMotion, slot);
  } else {
    // A fighter leaving before the fight is decided turns the fade of kind 16
    // back into 2.
    if (ReturnTransition == kLeaveFade) ReturnTransition = kPlainFade;
    if (field_->FieldMode == kWalkOutStyle) {
      // A fighter with no Hp left cannot walk, so it is taken off directly.
      if (f->Hp > 0)
        WalkOut(slot);
      else
        field_->LeaveFight(slot);
    } else if (field_->FieldMode != kLeaveVoiceStyle) {
      field_->Attacks[slot]->StartAction(kActionLeave, slot);
    } else {
      // Walking out needs the fighter's own figure on foot; a changed figure or a rider goes
      // through the leave action instead.
      if (f->DrawsOwnFigure(0) && !f->Riding) {
        // The player's own role shows its escape before it walks out.
        if (f->Kind == 1 && local && f->Id == local->Id && player::LocalPlayer() &&
            player::LocalPlayer()->EscapeEffectOn) {
          if (media::TMLight* light = field_->FighterLight(*f, f->EffectLight)) light->Start("S10174", 4, 0, 100);
          f->EscapeEffect = 1;
        }
        WalkOut(slot);
      } else {
        field_->Attacks[slot]->StartAction(kActionLeave, slot);
      }
      if (!f->LeaveVoice.empty()) {
        media::PlayHeldVoice(f->LeaveVoice);
        // Emptied after playing, so a repeated leave message does not speak again.
        f->LeaveVoice.clear();
      }
    }
  }
}

void TFightManage::WalkOut(uint8_t slot) {
  if (TFightHum* f = field_->Fighter(slot)) f->WalkToExit();
}

// Needs no field_, since a player whose request was refused may be in no fight. A result without a
// refusal text shows no notice.
void TFightManage::RevJoinResult(const net::BodyReader& body) {
  // A refused watch leaves the player out of any fight.
  ClearWatchRequest();
  const std::string_view text = net::JoinRefusalText(net::FightByte::Decode(body).Value);
  if (!text.empty()) widgets::NoticeBoxes().ShowText(base::Big5Text(text), kRefusalMs);
}

void TFightManage::RevEscape(const net::BodyReader& body) {
  const std::string name = PlayerName(static_cast<int32_t>(net::FightId::Decode(body).Id));
  if (!name.empty()) widgets::NoticeBoxes().ShowSecondText(name + base::Big5Text("逃離棄權"), kEscapeMs);
}

// Kind 1 changes into the robot form, kind 2 back. A message that matches the present form does
// nothing, so a repeat plays no second light.
void TFightManage::RevFormChange(const net::BodyReader& body) {
  if (!field_) return;
  const net::FightCellEffect e = net::FightCellEffect::Decode(body);
  const uint8_t slot = SlotAt(e.Column, e.Row);
  TFightHum* f = slot ? field_->Fighter(slot) : nullptr;
  if (!f) return;
  // The same light and sound as the ready flash in FinishFighterAction.
  auto formLight = [this, f] {
    if (media::TMLight* light = field_->FighterLight(*f, f->EffectLight)) {
      light->Start("S10013", 8, 1, 15);
      light->SetSound(1, "SEB0312.WAV");
      light->Scale = 200;
    }
  };
  if (e.Kind == 1) {
    if (f->RobotForm) return;
    // Asked while RobotForm still has its old value, because the light belongs to the figure being
    // left; the way back below keeps the same order.
    if (f->DrawsOwnFigure(0)) formLight();
    f->RobotForm = 1;
    // Only the first such change by an outsider in a fight draws the camera. The stamp marks when
    // it went there, for the pending return.
    if (!OwnKind(f->Kind) && !field_->OtherFormSeen) {
      field_->OtherFormSeen = 1;
      field_->CenterCameraOn(1, slot);
      field_->View.CameraReturnPending = 1;
      field_->View.CameraReturnStamp = FrameTicks;
    }
  } else if (e.Kind == 2 && f->RobotForm) {
    if (!f->DrawsOwnFigure(0)) formLight();
    f->RobotForm = 0;
  }
}

void TFightManage::RevFighterVanish(const net::BodyReader& body) {
  if (!field_) return;
  const net::FightCellEffect e = net::FightCellEffect::Decode(body);
  // Any kind but 1 is treated like an empty cell and ignored.
  TFightHum* f = e.Kind == 1 ? FighterAt(e.Column, e.Row) : nullptr;
  if (!f) return;
  media::TMLight* light = field_->FighterLight(*f, f->EffectLight);
  if (light) light->Start("S10155U", 2, 0, 100);
  if (!field_->EntrySounds.SecondSoundPlayed) {
    f->VanishAfterEffect = 1;
    if (light) light->SetSound(1, "SEB0011.wav");
    field_->EntrySounds.EntrySoundPlayed = 1;
  }
}

void TFightManage::RevFighterExp(const net::BodyReader& body) {
  if (!field_) return;
  const net::FightCell cell = net::FightCell::Decode(body);
  TFightHum* f = FighterAt(cell.Column, cell.Row);
  if (!f) return;
  // Only stores the amount with a flag and a time stamp; a second message replaces the first
  // amount and restarts the stamp.
  f->ExpValue = static_cast<int32_t>(cell.Value);
  f->ExpShown = 1;
  f->ExpStamp = platform::GetClock().TickCount();
}

}  // namespace fight
