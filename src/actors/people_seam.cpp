#include "actors/people_seam.h"

#include <array>
#include <memory>
#include <string>

#include "actors/hum_manage.h"
#include "actors/look_pattern.h"
#include "actors/actor_messages.h"
#include "actors/map_npc.h"
#include "actors/player_cache.h"
#include "actors/talk_figures.h"
#include "actors/walk_command.h"
#include "actors/world_notices.h"
#include "net/message_groups.h"
#include "base/text_cut.h"
#include "net/protocol.h"
#include "platform/log.h"
#include "seams/actors_people.h"
#include "seams/actors_walk.h"
#include "seams/player.h"
#include "world/world_objects.h"

namespace actors {
namespace {

// A slot from a body or a caller: 1..1500, else logged and ignored.
THuman* CheckedPlayer(THumManage& m, int slot, const char* what) {
  if (slot < 1 || slot > kPlayerSlots) {
    platform::LogWarning(std::string(what) + ": player slot " + std::to_string(slot) + " outside 1..1500 ignored");
    return nullptr;
  }
  return m.Player(slot);
}

class TPeopleSeam final : public seams::People {
 public:
  TPeopleSeam(THumManage& manager, TWHumManage& cache) : manager_(manager), cache_(cache), talk_(manager) {}

  // ---- the world-player cache
  std::optional<std::string> CachedName(uint32_t id) override {
    const TWorldPlayer* e = cache_.FindPlayer(static_cast<int32_t>(id));
    return e ? std::optional<std::string>(e->Name) : std::nullopt;
  }
  void RemoveFromCache(uint32_t id) override { cache_.Remove(static_cast<int32_t>(id)); }
  void StoreRecord(std::string_view rest) override { cache_.AddFromRecord(rest); }
  void SetCachedScene(uint32_t id, uint16_t scene) override { cache_.SetScene(static_cast<int32_t>(id), scene); }
  bool SetCachedProfileText(uint32_t id, const std::string& big5) override {
    TWorldPlayer* e = cache_.FindPlayer(static_cast<int32_t>(id));
    if (e) e->ProfileText = base::CutForWire(big5, kCachedTextBytes);
    return e != nullptr;
  }
  void SetOwnCacheLook(uint8_t bodyKind, uint8_t lookByte) override {
    if (TWorldPlayer* e = cache_.FindPlayer(M().LocalPlayer().Id)) {
      e->BodyKind = bodyKind;
      e->ExtraLookNo = lookByte;
    }
  }
  void AddPlayerFromCache(uint32_t id) override { ShowCachedPlayer(M(), cache_, static_cast<int32_t>(id)); }
  void RevHumanWord(uint32_t id, uint16_t value) override { RevTeamPkScore(id, value); }
  void RevHumanByteA(uint32_t id, uint8_t value) override { RevTeamPkRank(id, value); }
  void RevHumanByteB(uint32_t id, uint8_t value) override { RevChallengeWins(id, value); }
  void RevArenaNotice(uint8_t code) override { actors::RevArenaNotice(code); }
  void RevArenaRank(const net::ArenaRanks& ranks) override {
    RevTeamPlaces(ranks, static_cast<uint32_t>(M().LocalPlayer().Id));
  }

  int FindPlayerSlot(uint32_t id) override { return M().FindPlayerSlot(static_cast<int32_t>(id)); }
  int SlotForPlayer(uint32_t id) override { return M().FindOrFreeSlot(static_cast<int32_t>(id)); }
  void EnsurePlayer(int slot) override {
    if (slot >= 1 && slot <= kPlayerSlots)
      M().EnsurePlayer(slot);
    else
      CheckedPlayer(M(), slot, "EnsurePlayer");
  }
  void RemovePlayer(uint32_t id) override {
    if (const int slot = FindPlayerSlot(id)) M().RemovePlayer(slot);
  }
  void FreePlayer(int slot) override {
    if (CheckedPlayer(M(), slot, "FreePlayer")) M().RemovePlayer(slot);
  }
  // The id is the table's part; the look comes from the world-player cache.
  void CopyLook(uint32_t id, int slot) override {
    THuman* p = CheckedPlayer(M(), slot, "CopyLook");
    if (!p) return;
    M().SetPlayerId(slot, static_cast<int32_t>(id));
    cache_.CopyLook(static_cast<int32_t>(id), *p, M().LocalPlayer());
  }
  void UpdateCount() override { M().UpdateCount(); }
  int32_t InViewCount() override { return inView_; }
  void SetInViewCount(int32_t count) override { inView_ = count; }

  void SetPosition(int slot, int32_t x, int32_t y) override {
    if (THuman* p = CheckedPlayer(M(), slot, "SetPosition")) p->SetPosition(x, y);
  }
  void InitSpeed(int slot) override {
    if (THuman* p = CheckedPlayer(M(), slot, "InitSpeed")) p->InitSpeed();
  }
  void PlaceWithPartners(int slot, int32_t x, int32_t y) override { SetPosition(slot, x, y); }
  void ClearPath(int slot) override {
    if (THuman* p = CheckedPlayer(M(), slot, "ClearPath")) p->PathLen = p->PathPos = 0;
  }
  void SetHouseMode(int slot, uint8_t mode) override {
    if (THuman* p = CheckedPlayer(M(), slot, "SetHouseMode")) p->RoomByte = mode;
  }
  // A relayed move: the path from where the player stands to the point.
  void WalkTo(int slot, int32_t x, int32_t y, std::optional<uint8_t> action) override {
    THuman* p = CheckedPlayer(M(), slot, "WalkTo");
    if (!p) return;
    if (action) p->SetAction(*action);
    p->SetTarget(x, y);
    p->FindPath();
  }
  TPoint StepOf(uint32_t id) override {
    const THuman* p = M().Player(FindPlayerSlot(id));
    return p ? TPoint{p->StepX, p->StepY} : TPoint{};
  }
  uint8_t RideStateOf(uint32_t id) override {
    const THuman* p = M().Player(FindPlayerSlot(id));
    return p ? p->VehicleState : 0;
  }

  void FreeAllPlayers() override { M().ClearPlayers(); }
  void FreeOtherPlayers() override {
    M().ClearPlayers();
    cache_.ClearAll();
    M().SetHovered(-1);
    M().SetPointed(-1);
  }
  void SetSceneName(const std::string& big5) override { M().SceneName = big5; }
  void ClearTimers() override { M().Timers.fill(0); }
  void ClearSceneTables() override {
    M().SceneTableA.fill(0);
    M().SceneTableB.fill(0);
  }
  void SetCurrentScene(int32_t scene, const std::string& name) override {
    M().CurrentScene = scene;
    M().SceneName = name;
  }
  void ClearSceneTable() override { M().SceneTable.fill(0); }

  // The map NPCs the event manager placed in the actor manager's slots.
  uint16_t MapNpcId(int slot) override {
    const THuman* npc = M().EventNpc(slot);
    return npc ? static_cast<uint16_t>(npc->Id) : 0;
  }
  uint8_t MapNpcState(int slot) override {
    const THuman* npc = M().EventNpc(slot);
    return npc ? npc->TimedState : 0;
  }
  void SetNpcMoveTarget(int slot, int32_t x, int32_t y) override {
    if (TMapNpc* npc = MapNpc(slot)) npc->WalkTo(x, y, 0);
  }
  void SetNpcSpeed(int slot, double pixelsPerMs) override {
    if (TMapNpc* npc = MapNpc(slot)) npc->Speed = pixelsPerMs;
  }
  void SetNpcPosition(int slot, int32_t x, int32_t y) override {
    if (TMapNpc* npc = MapNpc(slot)) npc->PlaceAt(x, y);
  }
  void SetNpcTimedState(int slot, uint32_t ms) override {
    if (TMapNpc* npc = MapNpc(slot)) npc->SetTimedState(ms);
  }
  void StartSpotLight(int slot) override {
    if (TMapNpc* npc = MapNpc(slot)) M().StartNpcEffect(npc->MapX, npc->MapY);
  }

  void UpdateAll() override { M().TickAll(); }
  void BuildCoarseGrid(int32_t columns, int32_t cellsPerColumn) override {
    M().LongWalk().BuildCoarseGrid(columns, cellsPerColumn);
  }
  void SetMarkedHuman(int32_t code) override { M().SetHovered(code); }
  void BuildSceneList() override { M().BuildDrawList(); }
  void DrawScene() override { M().DrawScene(); }
  void DrawOverheadInfo() override { M().DrawOverheadInfo(); }
  void SetShowActors(bool on) override { M().ShowActors = on ? 1 : 0; }
  void RightClick() override { M().RightClick(); }
  void SelectUnderPointer() override { M().ClickHovered(); }
  void DblClickSelect() override { M().PickPointed(); }
  void OfferNpcPartner() override { M().AskNpcJoin(); }

  std::optional<TPoint> MapNpcPosition(int slot) override { return PositionOf(M().EventNpc(slot)); }
  std::optional<TPoint> PlayerPosition(int slot) override { return PositionOf(M().Player(slot)); }
  void SetMapNpcMark(int slot, int32_t picture, uint8_t mark) override { Mark(M().EventNpc(slot), picture, mark); }
  void SetPlayerMark(int slot, int32_t picture, uint8_t mark) override { Mark(M().Player(slot), picture, mark); }

  // The persons of the dialogue boxes.
  bool WearsStartGarment(const seams::TTalkPerson& person) override { return talk_.WearsStartGarment(person); }
  int32_t FigureWidth(const seams::TTalkPerson& person) override { return talk_.FigureWidth(person); }
  int32_t FigureHeight(const seams::TTalkPerson& person) override { return talk_.FigureHeight(person); }
  void DrawFigure(const seams::TTalkPerson& person, int32_t x, int32_t y) override { talk_.DrawFigure(person, x, y); }
  void DrawPortrait(const seams::TTalkPerson& person, int32_t x, int32_t y, uint8_t face, uint8_t blinkFrame,
                    bool second) override {
    talk_.DrawPortrait(person, x, y, face, blinkFrame, second);
  }
  void DrawSelfPortrait(const seams::TTalkPerson& person, int32_t x, int32_t y) override {
    talk_.DrawSelfPortrait(person, x, y);
  }
  void DrawRestingPlayer(int32_t x, int32_t y) override { talk_.DrawRestingPlayer(x, y); }
  void DrawListFigure(uint8_t bodyKind, uint8_t lookNumber, uint32_t lookA, uint32_t lookB, int32_t x,
                      int32_t y) override {
    talk_.DrawListFigure(bodyKind, lookNumber, lookA, lookB, x, y);
  }

 private:
  static std::optional<TPoint> PositionOf(const THuman* person) {
    if (!person) return std::nullopt;
    return TPoint{person->MapX, person->MapY};
  }
  static void Mark(THuman* person, int32_t picture, uint8_t mark) {
    if (!person) return;
    person->TargetMarkPic = picture;
    person->TargetMark = mark;
  }
  THumManage& M() { return manager_; }
  TMapNpc* MapNpc(int slot) { return dynamic_cast<TMapNpc*>(M().EventNpc(slot)); }
  THumManage& manager_;
  TWHumManage& cache_;
  TTalkFigures talk_;
  int32_t inView_ = 0;
};

// The local player's record answers for the local player until the player
// subsystem brings its own.
class TLocalHumanSeam final : public seams::LocalPlayer {
 public:
  explicit TLocalHumanSeam(THumManage& manager) : manager_(manager) {}

  uint32_t Id() override { return static_cast<uint32_t>(P().Id); }
  void SetId(uint32_t id) override { P().Id = static_cast<int32_t>(id); }
  int32_t AccountNo() override { return accountNo_; }
  void SetAccountNo(int32_t no) override { accountNo_ = no; }
  std::string PlayerName() override { return P().Name; }
  void SetName(const std::string& big5) override { P().Name = big5; }
  uint8_t BodyKind() override { return P().BodyKind; }
  // Look values A, B and C are the look number, the second look (hair and
  // window figures) and the extra look.
  void SetLooks(const net::PlayerLooks& looks) override {
    P().BodyKind = looks.BodyKind;
    P().LookNo = looks.LookA;
    P().SecondLookNo = looks.LookB;
    P().ExtraLookNo = static_cast<int16_t>(looks.LookC);
  }
  void SetLookCodes(uint32_t first, uint32_t second) override {
    SeparatePatt(P().LookPattern, static_cast<int32_t>(first), 1, 255);
    SeparatePatt(P().LookPattern, static_cast<int32_t>(second), 5, 255);
  }
  // The item's kind names its equipment position 1..6.
  void SetEquip(uint8_t kind, uint16_t itemId, int32_t icon) override {
    if (kind < 1 || kind >= P().MainEquip.size()) {
      platform::LogWarning("equipment item " + std::to_string(itemId) + " of kind " + std::to_string(kind) +
                           " has no position; skipped");
      return;
    }
    P().MainEquip[kind].ItemId = itemId;
    P().MainEquip[kind].PicIndex = icon;
  }
  void SetSecondEquip(uint8_t position, uint16_t itemId, uint8_t /*kind*/, int32_t icon) override {
    if (position < 1 || position >= P().ExtraEquip.size()) {
      platform::LogWarning("second equipment position " + std::to_string(position) + " outside 1..12; skipped");
      return;
    }
    P().ExtraEquip[position].ItemId = itemId;
    P().ExtraEquip[position].PicIndex = icon;
  }
  uint8_t FightState() override { return P().FightState; }
  bool IsSwimming() override { return P().IsSwimming(); }
  int32_t GetAttr(int32_t code) override { return code >= 0 && code <= 255 ? P().GetAttr(static_cast<uint8_t>(code)) : 0; }
  uint8_t LearnedSkillLevel(int position) override { return InLearned(position) ? learned_[position].Level : 0; }
  void SetLearnedSkillLevel(int position, uint8_t level) override {
    if (InLearned(position)) learned_[position].Level = level;
  }
  void SetLearnedSkillValue(int position, uint32_t value) override {
    if (InLearned(position)) learned_[position].Value = value;
  }
  uint16_t Scene() override { return scene_; }
  void SetScene(uint16_t scene) override { scene_ = scene; }
  uint8_t HouseMode() override { return P().RoomByte; }
  void SetHouseMode(uint8_t mode) override { P().RoomByte = mode; }

  void SetPosition(int32_t x, int32_t y) override { P().SetPosition(x, y); }
  void SetMapPosition(int32_t x, int32_t y) override { P().MapX = x, P().MapY = y; }
  void SetMoveTarget(int32_t x, int32_t y) override { P().TargetX = x, P().TargetY = y; }
  void InitSpeed() override { P().InitSpeed(); }
  bool Moving() override { return P().Standing == 0; }
  void ClearPath() override { P().PathLen = P().PathPos = 0; }
  TPoint MapPosition() override { return {P().MapX, P().MapY}; }
  TPoint ScreenPoint() override { return {P().ScreenX, P().ScreenY}; }
  void ShiftScreenPoint(int32_t dx, int32_t dy) override { P().ScreenX += dx, P().ScreenY += dy; }
  TPoint LastStep() override { return {P().StepX, P().StepY}; }
  void SetLastStep(TPoint step) override { P().StepX = step.X, P().StepY = step.Y; }

  // The walk's facing and target, as the move messages carry them.
  uint8_t Action() override { return P().Action; }
  uint8_t WalkFacing() override { return P().WalkFacing; }
  net::MapPoint MoveTarget() override { return {P().TargetX, P().TargetY}; }
  uint8_t ActionRow() override { return P().ActionRow; }
  // A walk in progress stops where the player stands and the server hears of it.
  void HaltWalk(uint8_t mode) override {
    THuman& p = P();
    if (p.Standing) return;
    p.TargetX = p.MapX;
    p.TargetY = p.MapY;
    p.PathLen = p.PathPos = 0;
    p.Standing = 1;
    p.StepX = p.StepY = 0;
    net::FConnect().SendMsg(net::MsgMove, 2, mode);
  }
  bool Standing() override { return P().Standing != 0; }
  bool AtLastWaypoint() override { return P().PathPos >= P().PathLen; }
  uint16_t ClickTarget() override { return clickTarget_; }
  void SetClickTarget(uint16_t slot) override { clickTarget_ = slot; }
  bool InPose() override { return P().PoseOn != 0; }
  uint8_t PoseByte() override { return P().ActionRow; }
  void EndPose() override { P().EndPose(); }

 private:
  THuman& P() { return manager_.LocalPlayer(); }
  static bool InLearned(int position) { return position >= 1 && position <= kLearnedSkills; }
  // The learned-skill table, entries 1..500: level byte, second value.
  static constexpr int kLearnedSkills = 500;
  struct TLearnedSkill {
    uint8_t Level = 0;
    uint32_t Value = 0;
  };
  THumManage& manager_;
  std::array<TLearnedSkill, kLearnedSkills + 1> learned_{};
  int32_t accountNo_ = 0;
  uint16_t scene_ = 0;
  uint16_t clickTarget_ = 0;
};

class TWalkSeam final : public seams::Walk {
 public:
  explicit TWalkSeam(THumManage& manager) : manager_(manager) {}
  void WalkCommand() override { actors::WalkCommand(manager_.LocalPlayer()); }
  void HoldToWalk() override { actors::HoldToWalk(manager_.LocalPlayer()); }
  void WalkTo(int32_t x, int32_t y) override { actors::WalkTo(manager_.LocalPlayer(), manager_.LongWalk(), x, y); }

 private:
  THumManage& manager_;
};

// The manager and its seams, owned by the seam set; the manager is the
// program's while they are installed.
class TPeopleSeams {
 public:
  TPeopleSeams(world::TWorld& world, std::function<media::TQo_CachePicDB*()> pictures)
      : manager(pictures), cache(pictures), people(manager, cache), local(manager), walk(manager) {
    manager.MapSource = [&world] { return world.Map(); };
    SetHumManage(&manager);
    SetWHumManage(&cache);
  }
  ~TPeopleSeams() {
    if (HumManage() == &manager) SetHumManage(nullptr);
    if (WHumManage() == &cache) SetWHumManage(nullptr);
  }
  THumManage manager;
  TWHumManage cache;
  TPeopleSeam people;
  TLocalHumanSeam local;
  TWalkSeam walk;
};

}  // namespace

void InstallPeopleSeams(base::ServiceSet& seams, world::TWorld& world,
                        std::function<media::TQo_CachePicDB*()> pictures) {
  auto all = std::make_unique<TPeopleSeams>(world, std::move(pictures));
  seams.Install<seams::People>(all->people);
  seams.Install<seams::LocalPlayer>(all->local);
  seams.Install<seams::Walk>(all->walk);
  seams.Own<>(std::move(all));
}

}  // namespace actors
