/*
 * Holds the fight manager's shared pieces: access to the persons, the send queue and the music,
 * the pending-slot records, the watcher's first camera, the end transition and the result summary.
 * The field pointer and the context callbacks can be empty, so most methods test them and then do
 * nothing or answer null, zero or an empty state. Results work as a pair: TakeResultSnapshot
 * stores the persons' values in StartSnapshot, and ShowResultSummary later compares them with a
 * fresh ResultState, so the snapshot has to come first.
 */
#include "fight/field/fight_manage.h"
#include "fight/field/partner_team_links.h"

#include <cstdio>
#include <exception>
#include <string>
#include <utility>

#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "city/city_manage.h"
#include "events/event_entry.h"
#include "fight/field/fight_entry.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/effects/frame_lights.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/music.h"
#include "media/sound/sound_system.h"
#include "net/control_fields.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/fight/fight_messages.h"
#include "net/messages/simple_records.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "player/values/state_records.h"
#include "seams/hud.h"
#include "seams/hud_hotkeys.h"
#include "seams/minigames.h"
#include "seams/navigation.h"
#include "seams/shell.h"
#include "seams/widgets.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"
#include "world/grid_geometry.h"
#include "world/world_objects.h"

namespace fight {

namespace {

// Not owned: SetFightManage only stores the pointer, so whoever installs the manager keeps it
// alive for as long as FightManage can hand it out.
TFightManage* g_manager = nullptr;

constexpr uint8_t kFightManageWatching = 4;

constexpr uint32_t kSummaryMs = 6000;
constexpr uint8_t kRankAttr = 67;  // the army rank 1..9
constexpr int32_t kLowHp = 2;
constexpr uint8_t kFightManageHandSlot = 6, kRecallItemType = 28;

// Null for a null person as well as for one that is not a TPlayer, so callers need a single test.
player::TPlayer* AsPlayer(actors::THuman* person) { return dynamic_cast<player::TPlayer*>(person); }

}  // namespace

TFightManage* FightManage() { return g_manager; }
void SetFightManage(TFightManage* manager) { g_manager = manager; }

actors::THumManage* TFightManage::People() const { return context_.People ? context_.People() : nullptr; }

std::string TFightManage::ProgramDir() { return base::Service<seams::MainForm>().ProgramDir(); }

// The two pending slots, the request fields and the field itself are left as they are.
void TFightManage::Reset() {
  ReturnTransition = 2;
  NothingToCommand = 0;
  ClickPending = 0;
}

// A slot of 0 or less clears the used flag and the kind but leaves the old number in PendingSlot,
// so PendingUsed tells whether that number counts.
void TFightManage::SetPendingSlot(int32_t slot) {
  if (slot > 0) {
    PendingUsed = 1;
    PendingSlot = slot;
    // The kind is looked up for slots 1..100 only; slot 101, or any slot without a field, is
    // stored while PendingKind keeps its previous value.
    if (slot <= 100 && field_) PendingKind = field_->Fighter(slot)->Kind;
  } else {
    PendingUsed = 0;
    PendingKind = 0;
  }
}

void TFightManage::SetPendingSlot2(int32_t slot) {
  if (slot > 0) {
    Pending2Used = 1;
    Pending2Slot = slot;
    // Here the field's own null answer decides, not a fixed limit of 100; without a fighter the
    // earlier kind stays.
    if (const TFightHum* f = field_ ? field_->Fighter(slot) : nullptr) Pending2Kind = f->Kind;
  } else {
    Pending2Used = 0;
    Pending2Kind = 0;
  }
}

actors::THuman* TFightManage::LocalPlayer() const {
  actors::THumManage* people = People();
  return people ? &people->LocalPlayer() : nullptr;
}

void TFightManage::QueueBody(std::string body) const {
  // Without a sink the body is dropped and the caller is not told.
  if (context_.Sink) context_.Sink->NB_AddSedQueue(std::move(body));
}

void TFightManage::PlayMusic(const std::string& path) const {
  if (context_.PlayMusic) context_.PlayMusic(path);
}

const gamedb::rFightEnterInfo* TFightManage::EntryRecord() const {
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  // Entry rows count from 1 and the last one is included: with 40 entries, 1 and 40 pass while 0
  // and 41 give nullptr.
  if (!tables || !field_ || field_->EntryIndex <= 0 || field_->EntryIndex > tables->FightEntries.Count())
    return nullptr;
  return &tables->FightEntries.Row(static_cast<uint32_t>(field_->EntryIndex));
}

uint8_t TFightManage::EntryCamera() const {
  const net::ControlFields* control = base::Service<seams::MainForm>().Control();
  return control ? control->FightScreen : 0;
}

void TFightManage::SetEntryCamera(uint8_t on) {
  if (net::ControlFields* control = base::Service<seams::MainForm>().Control()) control->FightScreen = on;
}

// ---- 11/250

void TFightManage::WatchStart() {
  // Dereferenced without a test, so a field must exist before this is called.
  TFightField& field = *field_;
  SetEntryCamera(1);
  int32_t remembered = 0;
  bool sideFound = false;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    const TFightHum& f = *field.Fighter(slot);
    if (!f.Used) continue;
    // Fallback: the first used slot with a non-zero id, kept unless a fighter of the side on turn
    // turns up.
    if (f.Id != 0 && remembered == 0) remembered = slot;
    // The first fighter of the side on turn wins over the fallback. With slot 3 on side 1, slot 7
    // on side 2 and TurnSide 2, the camera goes to 3 first in the search and ends at 7. TurnSide 0
    // matches nobody.
    if (!sideFound && field.TurnSide != 0 && f.Side == field.TurnSide) {
      remembered = slot;
      sideFound = true;
    }
    const actors::THuman* local = LocalPlayer();
    // Once true the flag is not computed again, so later slots cannot clear a device already
    // found.
    if (field.IsSiegeFightEx() && !field.OwnsSiegeDevice)
      field.OwnsSiegeDevice = field.IsSiegeDevice(slot) && local && f.OwnerId == static_cast<uint32_t>(local->Id);
  }
  // Zero means no slot qualified, and the camera stays where it is.
  if (remembered != 0) field.CenterCameraOn(1, static_cast<uint32_t>(remembered));
}

void TFightManage::SetFightKind(uint8_t kind, bool longCommand, uint16_t music) {
  if (!field_) return;
  // Stored before IsSiegeFight is asked below, so an answer that depends on the kind speaks of the
  // new one.
  field_->FightKind = kind;
  field_->ThinkTimeSeconds = longCommand ? 50 : 30;
  field_->MusicFile = FightMusicFile(ProgramDir(), music, field_->IsSiegeFight(), field_->MusicFile);
}

void TFightManage::EntryDone() {
  // Released before the watcher's early return, so the receive queue runs on for watchers and
  // fighters alike.
  net::Control().RecvHold = 0;
  const actors::THuman* local = LocalPlayer();
  if (local && local->FightState == kFightManageWatching) {
    chat::SetInputFightState(1);
    return;
  }
  base::Service<seams::Hud>().SetStatusFightMode(1);
  chat::RestoreInputBarMode();
}

// ---- 11/0

// ---- the end

void TFightManage::StartEndTransition() {
  SetEntryCamera(0);
  seams::RoadShell& shell = base::Service<seams::RoadShell>();
  shell.StartTransition(ReturnTransition);
  // The hook captures this manager, which therefore has to outlive the transition.
  shell.SetTransitionDone([this] { FightEnd(); });
}

void TFightManage::ReleaseSkillLights() {
  const TFieldContext field = context_.FieldContext ? context_.FieldContext() : TFieldContext{};
  // Walks backwards so the last picture loaded goes first. Without a picture database nothing is
  // released, yet the list is still emptied below.
  for (auto it = skillLights_.rbegin(); field.Pictures && it != skillLights_.rend(); ++it) {
    if (it->Jpeg) {
      // Index 0 is a valid picture; only a negative one means the name was not found.
      if (const int32_t grid = field.Pictures->IndexOfJpg(it->Name); grid >= 0) field.Pictures->FreeJpgGrid(grid);
    } else if (const int32_t index = field.Pictures->FindPicName(it->Name); index >= 0) {
      media::ReleasePicture(*field.Pictures, index);
    }
  }
  skillLights_.clear();
}

// With the type-28 hand item worn, a main partner left below 2 HP is called
// home: its team mark goes and 19/2 is sent.
void TFightManage::RecallFallenPartner() {
  player::TPlayer* p = AsPlayer(LocalPlayer());
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  if (!p || !tables) return;
  const uint16_t hand = p->MainEquip[kFightManageHandSlot].ItemId;
  if (hand == 0 || tables->Item.TypeOf(hand) != kRecallItemType) return;
  const actors::TFollowNpc* partner = p->ActivePartner();
  // Attribute 25 at 0 or 1 recalls the partner; at 2 it stays.
  if (!partner || partner->GetAttr(25) >= kLowHp) return;
  // The mark's hook is optional: when it is empty, the message below is still queued.
  if (const auto& clear = PartnerTeamLinks().ClearTeamPartnerMark) clear(p->MainPartnerRow);
  QueueBody(net::BareBody{net::MsgPartnerDeploy, 2}.Encode());
}

// ---- 11.167

namespace {

constexpr uint8_t kClassTrust = 2, kClassDislike = 6;

// Used for the player and the partners, at both the snapshot and the summary, so the two sides of
// the comparison hold the same fields.
TResultPerson PersonValues(const actors::THuman& h) {
  TResultPerson p;
  p.Present = h.Id > 0;
  p.Name = h.Name;
  p.Exp = h.GetAttr(36);
  p.Lives = h.Lives;
  p.Merit = h.GetAttr(69);
  p.LevelClass = h.Rebirths;
  return p;
}

// The partner rows' new levels and ranks, their rising words and the
// player's event counters the summary raised.
void ApplyPartnerResults(player::TPlayer& p, const TResultSummary& summary, bool scriptRuns) {
  // Rows start at 1 and stop at the shorter of both limits: four Followers entries give rows 1..3
  // at most.
  for (int32_t row = 1; row <= kResultPartners && row < static_cast<int32_t>(p.Followers.size()); ++row) {
    actors::TFollowNpc* f = p.Followers[row].get();
    if (!f) continue;
    // Zero means no new level, so the partner's present one is kept; ranks below follow the same
    // rule.
    if (summary.PartnerLevels[row] > 0) {
      f->Level = static_cast<uint8_t>(summary.PartnerLevels[row]);
      if (!scriptRuns) player::StartFloatWord(*f, "LevelUp");
    }
    if (summary.PartnerRanks[row] > 0) f->SetAttr(kRankAttr, summary.PartnerRanks[row]);
  }
  if (summary.PartnerLevelUpRow > 0) {
    p.PartnerLevelledUp = true;
    p.LevelUpPartnerRow = summary.PartnerLevelUpRow;
  }
  p.RaiseEventCounter(5, summary.Kind5Events);
  p.RaiseEventCounter(6, summary.Kind6Events);
}

}  // namespace

TResultState TFightManage::ResultState() const {
  TResultState state;
  actors::THuman* local = LocalPlayer();
  if (!local) return state;
  state.Player = PersonValues(*local);
  if (player::TPlayer* p = AsPlayer(local)) {
    for (int32_t row = 1; row <= kResultPartners && row < static_cast<int32_t>(p->Followers.size()); ++row) {
      const auto& follower = p->Followers[row];
      if (!follower) continue;
      TResultPerson& partner = state.Partners[row] = PersonValues(*follower);
      // The partner's class record: its trust (value 2) and dislike (value 6).
      const auto npcId = static_cast<uint32_t>(follower->Id);
      // The range is tested before narrowing, because id 65537 would otherwise wrap to 1 and be
      // looked up as another partner.
      partner.HasClass = npcId <= 0xFFFF && gamedb::PartnerIndexOf(static_cast<uint16_t>(npcId)) != 0;
      partner.Trust = p->PartnerClassStat(npcId, kClassTrust);
      partner.Dislike = p->PartnerClassStat(npcId, kClassDislike);
    }
  }
  return state;
}

void TFightManage::TakeResultSnapshot() { StartSnapshot = TakeSnapshot(ResultState()); }

void TFightManage::ShowResultSummary() {
  actors::THuman* local = LocalPlayer();
  if (!local) return;
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  const TLevelRule level = [tables](int32_t exp, uint8_t levelClass) {
    // Without tables every experience value reads as level 1.
    return tables ? tables->Calculator.LevelFromExp(exp, levelClass, 1) : 1;
  };
  // The current values are read before any level or rank below is written.
  const TResultSummary summary = BuildResultSummary(StartSnapshot, ResultState(), level);
  const bool scriptRuns = events::ScriptRunning();
  player::TPlayer* p = AsPlayer(local);
  // Cleared first, so the flag ends up set only when a running script leaves text to show later.
  if (p) p->ClearLevelUpPending();
  if (summary.PlayerLevelUp) {
    local->Level = static_cast<uint8_t>(summary.PlayerLevel);
    if (!scriptRuns) player::StartFloatWord(*local, "LevelUP");
    if (p) p->PlayerLevelledUp = true;
  }
  if (summary.PlayerRank > 0) local->SetAttr(kRankAttr, summary.PlayerRank);
  if (p) ApplyPartnerResults(*p, summary, scriptRuns);
  if (scriptRuns) {
    // Shown when the script ends: the player keeps it as its pending result.
    if (summary.Text.empty()) {
      if (p) p->ClearLevelUpPending();
      return;
    }
    if (p) p->LevelUpPending = true;
    // Summaries add up until they are shown: "A" followed by "B" becomes "A\rB", with no separator
    // before the first.
    local->LevelUpText += (local->LevelUpText.empty() ? "" : "\r") + summary.Text;
    return;
  }
  // Reached only when no script runs; the sound depends on the player's own level, not on a
  // partner's.
  if (summary.PlayerLevelUp) media::PlaySoundEffect(ProgramDir() + "sound\\wav0153.wav");
  if (!summary.Text.empty()) widgets::NoticeBoxes().ShowText(summary.Text, kSummaryMs);
  // Stored even when empty, so an earlier summary does not linger; the script path returns before
  // this and leaves the old one.
  LastSummary = summary.Text;
}

}  // namespace fight

namespace fight {

TPartnerTeamLinks& PartnerTeamLinks() {
  // Created on the first call and shared by all callers; its hooks may still be unset, which is
  // why RecallFallenPartner tests the one it uses.
  static TPartnerTeamLinks links;
  return links;
}

}  // namespace fight
