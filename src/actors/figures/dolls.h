#pragma once
// The claw machine's ten dolls (TDollManage): persons dressed as one of seven
// NPCs, scattered over the machine floor in back-to-front order, moved along
// with the claw, and measured for where the claw can grip them. They live only
// in the manager, never in a person table.
#include <array>
#include <cstdint>
#include <memory>

#include "actors/persons/human.h"

namespace actors {

inline constexpr int32_t kDollCount = 10;
// The NPC each doll kind 1..7 shows (index 0 is never chosen).
inline constexpr std::array<int32_t, 8> DollNpcIds = {0, 17162, 11006, 11000, 11003, 17042, 17046, 17165};

class TNpcDoll final : public THuman {
 public:
  // Slot code -1: a doll reports no pick code a table could hold.
  explicit TNpcDoll(int32_t npcId);
  int32_t DollKind = 0;  // 1..7
};

class TDollManage {
 public:
  // Ten dolls, each dressed at random; they stand at (-100, -100) until the
  // game scatters them.
  TDollManage();

  // A doll index 0..9; anything else is a caller's fault (RangeFault).
  TNpcDoll& Doll(int32_t index);
  // Screen x (y) of the doll -= amount; nothing for index -1. Also known as
  // MoveLeft (MoveUp).
  void ShiftX(int32_t index, int32_t amount);
  void ShiftY(int32_t index, int32_t amount);
  // One step of a falling doll: 3 pixels down, or onto the floor. Also known
  // as DropTo.
  void DropStep(int32_t index, int32_t floorY);
  // The screen x where the claw grips the doll's left (right) edge; 0 for
  // the indexes -8..-1. Also known as GripLeft (GripRight).
  int32_t LeftEdge(int32_t index);
  int32_t RightEdge(int32_t index);
  // The positions in back-to-front order; each doll keeps its index and look.
  void SortByDepth();
  // A random place on the machine floor for every doll, then SortByDepth.
  void Scatter();
  // Every doll dressed anew, then Scatter. Also known as Renew.
  void Reshuffle();
  // Dolls 0..9 in index order, the farthest first.
  void DrawAll();

  std::array<std::unique_ptr<TNpcDoll>, kDollCount> Dolls;

 private:
  void Dress(int32_t index);
  int32_t EdgeWidth(int32_t index, TNpcDoll*& doll);
};

}  // namespace actors
