#include "actors/people_seam.h"

#include <memory>
#include <string>

#include "actors/figures/talk_figures.h"
#include "actors/hum_manage.h"
#include "actors/messages/player_cache.h"
#include "actors/persons/map_npc.h"
#include "base/text_cut.h"
#include "seams/actors_people.h"
#include "world/world_objects.h"

namespace actors {
namespace {

constexpr uint8_t kPointedEventNpc = 3;

class TPeopleSeam final : public seams::People {
 public:
  TPeopleSeam(THumManage& manager, TWHumManage& cache) : manager_(manager), cache_(cache), talk_(manager) {}

  // ---- the world-player cache
  std::optional<std::string> CachedName(uint32_t id) override { return cache_.CachedName(static_cast<int32_t>(id)); }
  bool SetCachedProfileText(uint32_t id, const std::string& big5) override {
    TWorldPlayer* e = cache_.FindPlayer(static_cast<int32_t>(id));
    if (e) e->ProfileText = base::CutForWire(big5, kCachedTextBytes);
    return e != nullptr;
  }

  int FindPlayerSlot(uint32_t id) override { return M().FindPlayerSlot(static_cast<int32_t>(id)); }
  // The id is the table's part; the look comes from the world-player cache.
  void CopyLook(uint32_t id, int slot) override { CopyCachedLook(M(), cache_, static_cast<int32_t>(id), slot); }
  TPoint StepOf(uint32_t id) override {
    const THuman* p = M().Player(FindPlayerSlot(id));
    return p ? TPoint{p->StepX, p->StepY} : TPoint{};
  }
  uint8_t RideStateOf(uint32_t id) override {
    const THuman* p = M().Player(FindPlayerSlot(id));
    return p ? p->VehicleState : 0;
  }
  void BuildCoarseGrid(int32_t columns, int32_t cellsPerColumn) override {
    M().LongWalk().BuildCoarseGrid(columns, cellsPerColumn);
  }

  // The map NPCs the event manager placed in the actor manager's slots.
  uint16_t MapNpcId(int slot) override {
    const THuman* npc = M().EventNpc(slot);
    return npc ? static_cast<uint16_t>(npc->Id) : 0;
  }
  // The end of an event forgets the clicked NPC (its click no longer
  // valid), so that a talk box closed afterwards starts no talk with it.
  int ClickedNpcSlot() override {
    const TPick& pick = M().Pointed();
    return pick.Valid != 0 && pick.Kind == kPointedEventNpc ? pick.Index : 0;
  }
  void ClearClickedNpcSlot() override {
    if (ClickedNpcSlot() != 0) M().SetPointed(-1);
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
  // The server's hide for a time (or for good) withdraws the NPC: no name,
  // no trigger, its cell free.
  void SetFollowNpcTimedState(int slot, uint32_t ms) override {
    if (TMapNpc* npc = MapNpc(slot)) npc->SetTimedHidden(ms);
  }
  // The state byte itself: 1 shown, 2 withdrawn, 3 and 4 their timed forms.
  void SetMapNpcState(int slot, uint8_t state) override {
    if (TMapNpc* npc = MapNpc(slot)) npc->TimedState = state;
  }
  void SetNpcDisplayState(int slot, uint8_t state) override { SetMapNpcState(slot, state); }
  void StartSpotLight(int slot) override {
    if (TMapNpc* npc = MapNpc(slot)) M().StartNpcEffect(npc->MapX, npc->MapY);
  }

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
