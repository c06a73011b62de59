#include "fight/field/fight_manage.h"
#include "fight/partner_team_links.h"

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
#include "fight/skills/skill_form.h"
#include "fight/skills/skill_windows.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/battle_organ.h"
#include "fight/windows/outcome_panel.h"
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

TFightManage* g_manager = nullptr;

constexpr uint8_t kFightManageWatching = 4, kNotCommanding = 7;
constexpr uint8_t kFightManagePlayerKind = 2, kFightManageMapNpcKind = 3, kLatePlayerKind = 9;
constexpr uint8_t kWatchCursor = 3;
constexpr uint8_t kTeamMember = 2;
constexpr uint32_t kSummaryMs = 6000;
constexpr uint8_t kRankAttr = 67;  // the army rank 1..9
constexpr int32_t kLowHp = 2;
constexpr uint8_t kFightManageHandSlot = 6, kRecallItemType = 28;

bool OwnedKind(uint8_t kind) { return kind == 4 || kind == 14 || kind == 24 || kind == 32; }
bool UnownedKind(uint8_t kind) {
  return kind == 6 || kind == 7 || kind == 11 || kind == 12 || kind == 13 || kind == 15 || kind == 16;
}

// The record's cell: placed and inside the grid.
bool CellOf(const net::FighterRecord& record) {
  if (!record.Placed()) return false;
  if (world::InFightGrid(record.Column, record.Row)) return true;
  platform::LogWarning("fight start: a fighter record's cell " + std::to_string(record.Column) + "," +
                       std::to_string(record.Row) + " lies outside the grid");
  return false;
}

player::TPlayer* AsPlayer(actors::THuman* person) { return dynamic_cast<player::TPlayer*>(person); }

}  // namespace

TFightManage* FightManage() { return g_manager; }
void SetFightManage(TFightManage* manager) { g_manager = manager; }

TFightManage::TFightManage(TFightContext context) : context_(std::move(context)) {
  Reset();
  SetFieldCommandGrid();
}

actors::THumManage* TFightManage::People() const { return context_.People ? context_.People() : nullptr; }

std::string TFightManage::ProgramDir() { return base::Service<seams::MainForm>().ProgramDir(); }

TFightManage::~TFightManage() {
  // Teardown frees without game logic.
  if (ground_) ground_->AttachField(nullptr);
  field_.reset();
  ground_.reset();
}

void TFightManage::Reset() {
  ReturnTransition = 2;
  NothingToCommand = 0;
  ClickPending = 0;
}

void TFightManage::SetPendingSlot(int32_t slot) {
  if (slot > 0) {
    PendingUsed = 1;
    PendingSlot = slot;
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
  if (context_.Sink) context_.Sink->NB_AddSedQueue(std::move(body));
}

void TFightManage::PlayMusic(const std::string& path) const {
  if (context_.PlayMusic) context_.PlayMusic(path);
}

const gamedb::rFightEnterInfo* TFightManage::EntryRecord() const {
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  if (!tables || !field_ || field_->EntryIndex <= 0 || field_->EntryIndex > tables->FightEntries.Count())
    return nullptr;
  return &tables->FightEntries.Row(static_cast<uint32_t>(field_->EntryIndex));
}

// ---- 11/250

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
  if (player::TPlayer* p = AsPlayer(local); p && p->FightLight) {
    p->FightLight->Start("S10132U", 2, 0, 50);
    p->FightLight->SetSound(1, "SEB0137.wav");
  }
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

  if (!ground_ && context_.MakeGround) ground_ = context_.MakeGround();
  if (!field_)
    field_ = std::make_unique<TFightField>(*this, context_.FieldContext ? context_.FieldContext() : TFieldContext{},
                                           start.Setup, start.SetupFlag ? 1 : 0, start.SetupFlag2 ? 1 : 0);
  if (TWY_BattleMainForm* bar = BattleMainForm()) {
    // Every fight re-arranges the command buttons and starts a clean table.
    bar->SetLayout(bar->Layout, 0);
    bar->ClearFighterTable();
    bar->Show();
    bar->SetPanelSlide(1);
  }
  base::Service<seams::Navigation>().HideMapFrame();
  SetFightKind(start.Kind, start.LongTurn, start.Music);
  PrepareGround();
  LoadFightScene(start.Variant, start.EntryId, start.KeepDefault ? 1 : 0);
  FightStartCounter = FightStartCounter == 255 ? 31 : static_cast<uint8_t>(FightStartCounter + 1);

  field_->OwnPlacedAtStart = 0;
  for (const net::FighterRecord& record : start.Fighters) AddFighterOfRecord(record);
  if (local && local->FightState == kFightManageWatching)
    WatchStart();
  else
    base::Service<seams::Hud>().SetStatusFightMode(1);
}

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
    case kLatePlayerKind:
      if (own) {
        if (CellOf(record)) {
          EntryCamera = 1;
          field.AddFighterFromPerson(*local, record.Column, record.Row, value, true, block, state);
          field.OwnPlacedAtStart = 1;
          if (const uint8_t slot = field.FighterAtCell(record.Column, record.Row)) field.CenterCameraOn(1, slot);
        }
        if (record.Kind == kFightManagePlayerKind) {
          local->FightState = record.Setup;
          if (record.Setup == kFightManageWatching) {
            WatchOnly = 1;
            if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) mouse->SetCursor(kWatchCursor);
          }
          // A watcher and a non-commanding fighter: the hold's next count is skipped.
          if (record.Setup == kFightManageWatching || record.Setup == kNotCommanding)
            if (player::TPlayer* me = player::LocalPlayer()) me->FightHold.SkipOnce = 1;
          net::Control().RecvHold = kHoldFightEntry;
        }
      } else if (People()) {
        if (const int32_t slot = People()->FindPlayerSlot(static_cast<int32_t>(record.Id)); slot > 0) {
          if (CellOf(record))
            field.AddFighterFromPerson(*People()->Player(slot), record.Column, record.Row, value, true, block, state);
        } else if (actors::TWHumManage* cache = actors::WHumManage();
                   cache && local && cache->FindSlot(static_cast<int32_t>(record.Id)) > 0 && CellOf(record)) {
          // A player known only by his cached look fights in that look.
          actors::THuman cached(-1);
          cache->CopyLook(static_cast<int32_t>(record.Id), cached, *local);
          cached.Kind = kFightManagePlayerKind;
          field.AddFighterFromPerson(cached, record.Column, record.Row, value, true, block, state);
        }
      }
      if (record.Kind == kFightManagePlayerKind && local && !own) {
        // A player of the own side is one of the battle bar's teammates.
        const int32_t mine = field.FindHumanSlot(local->Id);
        const int32_t theirs = field.FindHumanSlot(static_cast<int32_t>(record.Id));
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
        platform::LogWarning("fight start: no map NPC at index " + std::to_string(record.Value16));
      }
      break;
    default:
      if ((OwnedKind(record.Kind) || UnownedKind(record.Kind)) && CellOf(record))
        field.AddFighterById(record.Id, record.Column, record.Row, OwnedKind(record.Kind) ? record.Value32 : 0, true,
                             record.Kind, block, state);
      break;
  }
}

void TFightManage::WatchStart() {
  TFightField& field = *field_;
  EntryCamera = 1;
  int32_t remembered = 0;
  bool sideFound = false;
  for (int32_t slot = 1; slot < kFighterSlots; ++slot) {
    const TFightHum& f = *field.Fighter(slot);
    if (!f.Used) continue;
    if (f.Id != 0 && remembered == 0) remembered = slot;
    if (!sideFound && field.TurnSide != 0 && f.Side == field.TurnSide) {
      remembered = slot;
      sideFound = true;
    }
    const actors::THuman* local = LocalPlayer();
    if (field.IsSiegeFightEx() && !field.OwnsSiegeDevice)
      field.OwnsSiegeDevice = field.IsSiegeDevice(slot) && local && f.OwnerId == static_cast<uint32_t>(local->Id);
  }
  if (remembered != 0) field.CenterCameraOn(1, static_cast<uint32_t>(remembered));
}

void TFightManage::SetFightKind(uint8_t kind, bool longCommand, uint16_t music) {
  if (!field_) return;
  field_->FightKind = kind;
  field_->ThinkTimeSeconds = longCommand ? 50 : 30;
  field_->MusicFile = FightMusicFile(ProgramDir(), music, field_->IsSiegeFight(), field_->MusicFile);
}

void TFightManage::EntryDone() {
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

void TFightManage::RevLeaveFight(const net::BodyReader& body) {
  const net::FightLeave leave = net::FightLeave::Decode(body);
  if (leave.Result != 0) return;
  actors::THuman* local = LocalPlayer();
  if (local && static_cast<int32_t>(leave.FighterId) == local->Id) {
    if (local->FightState != 0 && local->FightState != kFightManageWatching)
      base::Service<seams::Hud>().SetStatusFightMode(0);
    if (local->FightState != 0) chat::SetInputFightState(0);
    if (local->FightState == kFightManageWatching) {
      net::Control().RecvHold = kHoldSpectatorLeave;
      local->FightState = 0;
      seams::RoadShell& shell = base::Service<seams::RoadShell>();
      shell.StartTransition(ReturnTransition);
      shell.SetTransitionDone([this] { FightEnd(); });
    }
    base::Service<seams::HudHotKeys>().HideListMenus();
    city::HideTownTactic();
    // A team member's map view comes back to him, outside the city scenes.
    const uint16_t scene = player::LocalPlayerScene();
    world::TWorld* map = world::CurrentWorld();
    if (local->TeamState == kTeamMember && !gamedb::IsScene61001Group(scene) && map)
      map->CenterView(local->MapX, local->MapY);
    if (player::TPlayer* p = AsPlayer(local); p && local->GetAttr(25) == 0) p->StopWalking();
    if (TBattleOrganForm* organ = BattleOrganForm(); organ && organ->Visible) organ->Hide();
    return;
  }
  if (!People()) return;
  const int32_t slot = People()->FindPlayerSlot(static_cast<int32_t>(leave.FighterId));
  if (slot <= 0) return;
  People()->Player(slot)->FightState = 0;
  if (!field_ || !local || local->FightState == 0) return;
  const int32_t fighter = field_->FindFighterSlot(static_cast<int32_t>(leave.FighterId), kFightManagePlayerKind);
  if (fighter == 0 || field_->FieldMode != 0) return;
  TFightHum& leaver = *field_->Fighter(fighter);
  if (leaver.DrawsOwnFigure(1) && leaver.Hp > 0)
    leaver.WalkToExit();
  else
    field_->Attacks[fighter]->StartAction(kActionLeave, static_cast<uint8_t>(fighter));
}

// ---- the end

void TFightManage::StartEndTransition() {
  EntryCamera = 0;
  seams::RoadShell& shell = base::Service<seams::RoadShell>();
  shell.StartTransition(ReturnTransition);
  shell.SetTransitionDone([this] { FightEnd(); });
}

void TFightManage::FightEnd() {
  ++FightEndCount;
  EntryCamera = 0;
  base::Service<seams::MainForm>().ResetDrawClip();
  ReleaseGround();
  if (TWY_BattleMainForm* bar = BattleMainForm(); bar && field_) {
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
  if (local && local->GetAttr(25) < kLowHp)
    chat::AddTalkLine(0, base::Big5Text("按下Ctrl+1可以逐漸回復HP及SP"), 0, 255);
}

void TFightManage::ReleaseSkillLights() {
  const TFieldContext field = context_.FieldContext ? context_.FieldContext() : TFieldContext{};
  for (auto it = skillLights_.rbegin(); field.Pictures && it != skillLights_.rend(); ++it) {
    if (it->Jpeg) {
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
  if (!partner || partner->GetAttr(25) >= kLowHp) return;
  if (const auto& clear = PartnerTeamLinks().ClearTeamPartnerMark) clear(p->MainPartnerRow);
  QueueBody(net::BareBody{net::MsgPartnerDeploy, 2}.Encode());
}

// ---- 11.167

namespace {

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
  for (int32_t row = 1; row <= kResultPartners && row < static_cast<int32_t>(p.Followers.size()); ++row) {
    actors::TFollowNpc* f = p.Followers[row].get();
    if (!f) continue;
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
    for (int32_t row = 1; row <= kResultPartners && row < static_cast<int32_t>(p->Followers.size()); ++row)
      if (const auto& follower = p->Followers[row]) state.Partners[row] = PersonValues(*follower);
  }
  return state;
}

void TFightManage::TakeResultSnapshot() { StartSnapshot = TakeSnapshot(ResultState()); }

void TFightManage::ShowResultSummary() {
  actors::THuman* local = LocalPlayer();
  if (!local) return;
  const gamedb::TGameTables* tables = actors::SpriteWorld().Tables();
  const TLevelRule level = [tables](int32_t exp, uint8_t levelClass) {
    return tables ? tables->Calculator.LevelFromExp(exp, levelClass, 1) : 1;
  };
  const TResultSummary summary = BuildResultSummary(StartSnapshot, ResultState(), level);
  const bool scriptRuns = events::ScriptRunning();
  player::TPlayer* p = AsPlayer(local);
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
    local->LevelUpText += (local->LevelUpText.empty() ? "" : "\r") + summary.Text;
    return;
  }
  if (summary.PlayerLevelUp) media::PlaySoundEffect(ProgramDir() + "sound\\wav0153.wav");
  if (!summary.Text.empty()) widgets::NoticeBoxes().ShowText(summary.Text, kSummaryMs);
  LastSummary = summary.Text;
}

}  // namespace fight

namespace fight {

TPartnerTeamLinks& PartnerTeamLinks() {
  static TPartnerTeamLinks links;
  return links;
}

}  // namespace fight
