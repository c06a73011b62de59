#include "actors/people_seam.h"

#include <memory>
#include <string>

#include "actors/actor_messages.h"
#include "actors/hum_manage.h"
#include "actors/look_pattern.h"
#include "actors/map_npc.h"
#include "actors/player_cache.h"
#include "actors/talk_figures.h"
#include "actors/world_notices.h"
#include "base/text_cut.h"
#include "platform/log.h"
#include "seams/actors_people.h"
#include "world/world_objects.h"

namespace actors {
namespace {

class TPeopleSeam final : public seams::People {
 public:
  TPeopleSeam(THumManage& manager, TWHumManage& cache) : manager_(manager), cache_(cache), talk_(manager) {}

  // ---- the world-player cache
  std::optional<std::string> CachedName(uint32_t id) override { return cache_.CachedName(static_cast<int32_t>(id)); }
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
  void CopyLook(uint32_t id, int slot) override { CopyCachedLook(M(), cache_, static_cast<int32_t>(id), slot); }
  void UpdateCount() override { M().UpdateCount(); }
  int32_t InViewCount() override { return M().InViewCount; }
  void SetInViewCount(int32_t count) override { M().InViewCount = count; }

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
};

// The manager and its seams, owned by the seam set; the manager is the
// program's while they are installed.
class TPeopleSeams {
 public:
  TPeopleSeams(world::TWorld& world, std::function<media::TQo_CachePicDB*()> pictures)
      : manager(pictures), cache(pictures), people(manager, cache) {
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
};

}  // namespace

void InstallPeopleSeams(base::ServiceSet& seams, world::TWorld& world,
                        std::function<media::TQo_CachePicDB*()> pictures) {
  auto all = std::make_unique<TPeopleSeams>(world, std::move(pictures));
  seams.Install<seams::People>(all->people);
  seams.Own<>(std::move(all));
}

}  // namespace actors
