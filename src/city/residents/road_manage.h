#pragma once
// The own city's roads (TRoadManage): up to 100 pieces the server adds,
// lists, removes and re-rates, each showing the picture its neighbours give
// it, and the people walking on them (TRoadHum): ordinary walkers by the
// population, special walkers by the buildings, and the fire engine.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "actors/persons/human.h"
#include "base/types.h"
#include "city/structures/struct_manage.h"
#include "world/set_scene_element.h"

namespace net {
class BodyReader;
}
namespace housing {
class TArchitectureMng;
}

namespace city {

class TStructManage;

// A walker of the roads: a figure outside the actor table.
class TRoadHum : public actors::THuman {
 public:
  // The person's mode byte (its room byte): 6, and 0 for the bodies
  // 9500..9999.
  static constexpr uint8_t kModeByte = 6;
  TRoadHum();
  int32_t Index = 0;
  bool Started = false;
  int32_t Piece = 0, Previous = 0;
  int32_t Back = 0;
  int32_t Refusals = 0;
  double StartTime = 0;
  uint32_t FightStart = 0;
};

// A road piece's object: it takes the pointer off the ground, and a press on
// it walks the role onto the road.
class TGdRoad : public TGdStruct {
 public:
  TGdRoad();
  // Hovered on its picture at its last draw position.
  void FramePass(widgets::TQo_HInputDevice& device) override;
  void MouseDown(uint8_t shift, int32_t x, int32_t y) override;
  // A piece is no building: nothing to delete or cancel on it.
  void RightMouseDown(uint8_t /*shift*/, int32_t /*x*/, int32_t /*y*/) override {}
};

struct RecRoadPiece {
  uint8_t X = 0, Y = 0;
  uint16_t Durability = 0;
  bool Empty() const { return X == 0 && Y == 0; }
};

class TRoadManage {
 public:
  static constexpr int32_t kPieces = 100, kWalkers = 25, kOrdinary = 20;
  static constexpr int32_t kCrossing = 20300;
  explicit TRoadManage(TStructManage& city);
  ~TRoadManage();

  void Clear();
  int32_t FirstFreeSlot() const;
  int32_t PieceAt(int32_t x, int32_t y) const;
  // 92/12..92/15.
  void RevAddRoad(const net::BodyReader& body);
  void RevRoadList(const net::BodyReader& body);
  void RevRemoveRoad(const net::BodyReader& body);
  void RevRoadDurability(const net::BodyReader& body);
  bool AddPiece(int32_t slot, uint8_t x, uint8_t y, uint16_t durability);
  void RemovePiece(int32_t slot);
  void RequestRetile(bool delayed, int32_t ms);
  void FullRetile();
  void RetilePiece(int32_t slot);
  void RetileJoint(int32_t slot);
  void RetileNeighbours(int32_t slot);
  // Left clicks in the road-delete (2) and road-repair (4) modes at a cell.
  void RequestDelete(TPoint cell);
  void RequestRepair(TPoint cell);
  void ResetSpecialWalkers();

  // ---- per frame
  void CheckRetile();
  void TickWalkers();
  int32_t WalkerCount() const;
  void DrawRoads();
  // Which piece takes the pointer; none while another object has it or a
  // placing mode runs.
  void HoverPass(widgets::TQo_HInputDevice& device);
  void ClearHover();
  int32_t HoveredPiece() const;
  void DrawWalker(int32_t k);
  // The walker's depth key, none when it is not drawn.
  std::optional<int32_t> WalkerDepth(int32_t k) const;

  // ---- walkers
  int32_t RandomStartPiece() const;
  TPoint PiecePoint(int32_t slot) const;
  void PlaceWalker(TRoadHum& w, int32_t slot);
  void ChooseNextPiece(TRoadHum& w);
  bool FightFire(TRoadHum& w, int32_t x, int32_t y);
  void TickWalker(TRoadHum& w);

  std::array<RecRoadPiece, kPieces + 1> Pieces{};
  std::array<int32_t, kPieces + 1> PictureNumbers{};
  // Made with the manager and reused; each holds its piece's element.
  std::array<TGdRoad, kPieces + 1> Roads{};
  int32_t Count = 0;
  std::array<std::unique_ptr<TRoadHum>, kWalkers + 1> Walkers{};
  bool LooksGiven = false, Revalidate = true, FullReset = false;
  TPoint FireEngineStart{};
  bool RetilePending = false;
  double RetileAt = 0;
  int32_t RetileDelay = 0;
  // The frame clock in milliseconds; the platform clock's ticks by default.
  std::function<double()> FrameClock;
  // Whether the scene-element list holds a number, where no world holds it.
  std::function<bool(int32_t number)> ElementExists;
  // A system line for the chat window.
  std::function<void(const std::string& big5)> OnChatLine;

 private:
  TStructManage& city_;
  housing::TArchitectureMng* Grid() const;
  uint8_t OccupantAt(int32_t x, int32_t y) const;
  bool PieceShows(int32_t slot, int32_t number) const;
  void Request(uint8_t sub, TPoint cell);
  void GiveLook(TRoadHum& w, uint32_t npc, double speed);
  double Now() const;
};

// The own city's roads, installed with the city's seams; none before.
TRoadManage* RoadManage();
void SetRoadManage(TRoadManage* roads);

}  // namespace city
