#pragma once
// The farmers of the own city (TFarmerManage): one for each group of farms
// that reach each other, walking from farm to farm and now and then working
// one for half a minute in step with its picture.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "actors/persons/human.h"

namespace city {

class TStructManage;

// A farmer: a figure outside the actor table.
class TFarmer : public actors::THuman {
 public:
  TFarmer();
  void Reset();
  bool Active = false;
  uint8_t Farm = 0;  // the building slot of its farm, 0 for none
  bool Started = false;
  int32_t Previous = 0, Current = 0;  // farm entries, 0 for none
  int32_t BackDirection = 0;
  int32_t Refusals = 0;
  uint8_t Index = 0;
  bool Working = false;
  double WorkStart = 0;
};

class TFarmerManage {
 public:
  static constexpr int32_t kFarmers = 15, kEntries = 15;
  static constexpr double kWorkMs = 30000;
  struct Listed {
    uint8_t Slot = 0, Group = 0;
  };
  struct Entry {
    uint8_t Slot = 0, X = 0, Y = 0, Busy = 0;
  };
  explicit TFarmerManage(TStructManage& city);
  // After the city's data: every farm standing is entered anew.
  void Rebuild();
  void AddField(uint8_t slot);
  void RemoveField(uint8_t slot);
  void ResetAll();
  // The farms as the buildings have them: a farm gone is removed, a farm
  // without an entry added, as the city's add and remove messages would.
  void SyncFields();
  void TickAll();
  // The map y of a farmer that has a farm.
  std::optional<int32_t> FarmerY(int32_t k) const;
  void Draw(int32_t k);

  int32_t FirstFreeFarmer() const;
  int32_t FirstFreeField() const;
  int32_t FieldOfStruct(uint8_t slot) const;
  std::array<std::unique_ptr<TFarmer>, kFarmers + 1> Farmers{};
  std::array<Listed, kEntries + 1> List{};
  std::array<Entry, kEntries + 1> Entries{};
  // The frame's stamp; the platform clock when unset.
  std::function<double()> FrameClock;

 private:
  void RebuildFieldList();
  void GroupFields();
  void AssignFarmers();
  void SpawnFarmer(uint8_t slot);
  void SendToField(TFarmer& f);
  TPoint FieldPoint(int32_t entry) const;
  void Tick(TFarmer& f);
  void ChooseNextField(TFarmer& f);
  double Now() const;
  TStructManage& city_;
};

}  // namespace city
