/*
 * Keeps a table of the city's farm fields and walks farmers between them. Whenever a field is
 * added or removed, the farms are listed again, joined into connected groups, and each group is
 * given one farmer while farmers last. Tick moves a farmer, lets him start work on arrival or
 * picks a neighbouring field; Draw also matters to the state, since it ends the work. Fields are
 * known by three numbers that must not be mixed: the building slot, the record number and the
 * index into Entries. In each of them 0 means none.
 */
#include "city/residents/farmer_manage.h"

#include <algorithm>

#include "city/structures/struct_manage.h"
#include "housing/furniture/architecture_grid.h"
#include "platform/system/clock.h"
#include "platform/system/random.h"

namespace city {
namespace {

constexpr uint32_t kFarmerLook = 13521;
// 1 left, 2 down, 3 up, 4 right, as the roads count them.
constexpr std::array<TPoint, 5> kSteps{{{0, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 0}}};

}  // namespace

TFarmer::TFarmer() : actors::THuman(-1) {
  SetAction(16);
  SetSpeed(0.1);
}

void TFarmer::Reset() {
  Active = false;
  Farm = 0;
  Started = false;
  Previous = Current = BackDirection = Refusals = 0;
  Working = false;
  WorkStart = 0;
  SetAction(16);
  SetSpeed(0.05);
}

TFarmerManage::TFarmerManage(TStructManage& city) : city_(city) {
  for (size_t i = 0; i < Farmers.size(); ++i) {
    Farmers[i] = std::make_unique<TFarmer>();
    Farmers[i]->Index = static_cast<uint8_t>(i);
  }
}

double TFarmerManage::Now() const {
  return FrameClock ? FrameClock() : static_cast<double>(platform::GetClock().TickCount());
}

int32_t TFarmerManage::FirstFreeFarmer() const {
  for (int32_t i = 1; i <= kFarmers; ++i)
    if (!Farmers[static_cast<size_t>(i)]->Active) return i;
  return 0;
}

int32_t TFarmerManage::FirstFreeField() const {
  for (int32_t i = 1; i <= kEntries; ++i)
    if (Entries[static_cast<size_t>(i)].Slot == 0) return i;
  return 0;
}

int32_t TFarmerManage::FieldOfStruct(uint8_t slot) const {
  // Free entries hold slot 0, so without this test a search for slot 0 would return a free entry
  // as if it were a field.
  if (slot == 0) return 0;
  for (int32_t i = 1; i <= kEntries; ++i)
    if (Entries[static_cast<size_t>(i)].Slot == slot) return i;
  return 0;
}

void TFarmerManage::ResetAll() {
  for (auto& f : Farmers) f->Reset();
  Entries.fill({});
  List.fill({});
}

void TFarmerManage::Rebuild() {
  ResetAll();
  for (int32_t r = 1; r <= kMaxSlots; ++r) {
    const housing::RecBuilding* rec = city_.Record(r);
    if (!rec || rec->Kind() != kFarm || rec->State() == kStateBuilding) continue;
    if (const uint16_t slot = city_.SlotOfRecord(r)) AddField(static_cast<uint8_t>(slot));
  }
  // List is only working data, refilled before each grouping; the farmers assigned above keep
  // their fields.
  List.fill({});
}

// Does not look for the slot among the entries, so the caller must make sure it is not there yet,
// as SyncFields does. Every call hands out all farmers anew, which puts them back at the first
// field of their group.
void TFarmerManage::AddField(uint8_t slot) {
  const int32_t e = FirstFreeField();
  if (e == 0 || slot == 0 || slot > kMaxSlots) return;
  const housing::RecBuilding* rec = city_.Record(city_.Buildings[slot].RecordNo);
  if (!rec) return;
  Entries[static_cast<size_t>(e)] = {slot, static_cast<uint8_t>(rec->X()), static_cast<uint8_t>(rec->Y()), 0};
  RebuildFieldList();
  AssignFarmers();
}

void TFarmerManage::RemoveField(uint8_t slot) {
  if (slot == 0) return;
  for (auto& e : Entries)
    if (e.Slot == slot) e = {};
  for (auto& f : Farmers)
    if (f->Farm == slot) {
      f->Farm = 0;
      f->Current = 0;
      f->Active = false;
    }
  RebuildFieldList();
  AssignFarmers();
}

// Drops fields whose slot no longer holds a farm, then adds farms that have no entry. Removal
// comes first so that the freed entries can be used again in the same call.
void TFarmerManage::SyncFields() {
  for (int32_t i = 1; i <= kEntries; ++i) {
    const uint8_t slot = Entries[static_cast<size_t>(i)].Slot;
    if (slot == 0) continue;
    const TGdStruct& b = city_.Buildings[slot];
    const housing::RecBuilding* rec = b.RecordNo ? city_.Record(b.RecordNo) : nullptr;
    if (!rec || rec->Kind() != kFarm) RemoveField(slot);
  }
  for (int32_t s = 1; s <= kMaxSlots; ++s) {
    const TGdStruct& b = city_.Buildings[static_cast<size_t>(s)];
    const housing::RecBuilding* rec = b.RecordNo ? city_.Record(b.RecordNo) : nullptr;
    if (rec && rec->Kind() == kFarm && FieldOfStruct(static_cast<uint8_t>(s)) == 0 && FirstFreeField() != 0)
      AddField(static_cast<uint8_t>(s));
  }
}

void TFarmerManage::RebuildFieldList() {
  List.fill({});
  int32_t n = 0;
  for (int32_t s = 1; s <= kMaxSlots && n < kEntries; ++s) {
    const TGdStruct& b = city_.Buildings[static_cast<size_t>(s)];
    const housing::RecBuilding* rec = b.RecordNo ? city_.Record(b.RecordNo) : nullptr;
    if (rec && rec->Kind() == kFarm) List[static_cast<size_t>(++n)].Slot = static_cast<uint8_t>(s);
  }
  GroupFields();
}

void TFarmerManage::GroupFields() {
  for (auto& l : List) l.Group = 0;
  uint8_t group = 0;
  for (int32_t i = 1; i <= kEntries; ++i) {
    Listed& seed = List[static_cast<size_t>(i)];
    if (seed.Slot == 0 || seed.Group != 0) continue;
    seed.Group = ++group;
    // Passes repeat until one adds nothing, because a field may connect only through one listed
    // later. With A, C, B in the list, A touching B and B touching C, the first pass adds B, the
    // second adds C and the third ends the group.
    for (bool grew = true; grew;) {
      grew = false;
      for (int32_t j = 1; j <= kEntries; ++j) {
        Listed& other = List[static_cast<size_t>(j)];
        if (other.Slot == 0 || other.Group != 0) continue;
        for (int32_t k = 1; k <= kEntries; ++k) {
          const Listed& member = List[static_cast<size_t>(k)];
          if (member.Group != group) continue;
          if (city_.BuildingsConnected(city_.Buildings[member.Slot].RecordNo, city_.Buildings[other.Slot].RecordNo)) {
            other.Group = group;
            grew = true;
            break;
          }
        }
      }
    }
  }
}

void TFarmerManage::AssignFarmers() {
  for (auto& f : Farmers) {
    f->Farm = 0;
    f->Active = false;
  }
  // Entries without a group keep their places; the grouped ones are ordered
  // among the places they held.
  std::array<Listed, kEntries> grouped{};
  size_t n = 0;
  for (int32_t i = 1; i <= kEntries; ++i)
    if (List[static_cast<size_t>(i)].Group != 0) grouped[n++] = List[static_cast<size_t>(i)];
  std::stable_sort(grouped.begin(), grouped.begin() + static_cast<ptrdiff_t>(n),
                   [](const Listed& a, const Listed& b) { return a.Group < b.Group; });
  size_t k = 0;
  for (int32_t i = 1; i <= kEntries; ++i)
    if (List[static_cast<size_t>(i)].Group != 0) List[static_cast<size_t>(i)] = grouped[k++];
  // Only the first entry of each group gets a farmer: groups 1, 1, 2 give one to the first and
  // third entries. Groups beyond the number of farmers go without.
  uint8_t expected = 1;
  for (int32_t i = 1; i <= kEntries; ++i)
    if (List[static_cast<size_t>(i)].Group == expected) {
      SpawnFarmer(List[static_cast<size_t>(i)].Slot);
      ++expected;
    }
}

void TFarmerManage::SpawnFarmer(uint8_t slot) {
  const int32_t i = FirstFreeFarmer();
  if (i == 0) return;
  TFarmer& f = *Farmers[static_cast<size_t>(i)];
  f.Farm = slot;
  f.Active = true;
  f.SetNpcData(kFarmerLook);
  f.Id = static_cast<int32_t>(kFarmerLook);
  f.Index = static_cast<uint8_t>(i);
  SendToField(f);
}

// Entries out of range or empty, or a missing grid, give (0, 0), which Tick takes as already
// arrived. Otherwise the point lies a fixed way into the field: a base of (100, 200) gives (160,
// 233).
TPoint TFarmerManage::FieldPoint(int32_t entry) const {
  if (entry < 1 || entry > kEntries) return {};
  const Entry& e = Entries[static_cast<size_t>(entry)];
  const housing::TArchitectureMng* grid = city_.Grid();
  if (!grid || e.Slot == 0) return {};
  const std::optional<TPoint> base = city_.BasePoint(city_.Buildings[e.Slot]);
  const TPoint at = base ? *base : grid->CellToScreen(e.X, e.Y);
  return {at.X + 60, at.Y + 33};
}

// Sets position and target together, so the farmer appears on the field at once instead of walking
// there. Farm must be set before the call.
void TFarmerManage::SendToField(TFarmer& f) {
  f.Current = FieldOfStruct(f.Farm);
  const TPoint p = FieldPoint(f.Current);
  f.TargetX = f.MapX = p.X;
  f.TargetY = f.MapY = p.Y;
}

void TFarmerManage::TickAll() {
  for (int32_t i = 1; i <= kFarmers; ++i) Tick(*Farmers[static_cast<size_t>(i)]);
}

void TFarmerManage::Tick(TFarmer& f) {
  if (f.Farm == 0) return;
  if (!f.Started) {
    f.Started = true;
    if (f.Current == 0) SendToField(f);
  }
  // A cleared entry has both coordinates at 0, so a farmer whose field was removed stops here and
  // waits to be assigned again.
  if (f.Current < 1 || f.Current > kEntries ||
      (Entries[static_cast<size_t>(f.Current)].X == 0 && Entries[static_cast<size_t>(f.Current)].Y == 0))
    f.Current = 0;
  if (f.Current == 0) return;
  f.Tick();
  const bool arrived = (f.TargetX == 0 && f.TargetY == 0) || (f.MapX == f.TargetX && f.MapY == f.TargetY);
  if (!arrived) {
    f.FaceTarget();
    return;
  }
  // A working farmer stays where he is until Draw sees that kWorkMs has passed and clears the
  // flag.
  if (f.Working) return;
  if (static_cast<int32_t>(platform::Random(100)) + 1 <= 20) {
    // Busy keeps two farmers from working the same field; when it is taken, the farmer moves on
    // instead.
    if (const int32_t e = FieldOfStruct(f.Farm); e != 0 && Entries[static_cast<size_t>(e)].Busy == 0) {
      f.Working = true;
      f.WorkStart = Now();
      Entries[static_cast<size_t>(e)].Busy = 1;
      return;
    }
  }
  f.SetAction(8);
  ChooseNextField(f);
}

// Tries the four neighbouring cells in order, skipping each one whose roll is above 50, and takes
// the first acceptable farm. A call may well find none, and the farmer then tries again on a later
// tick.
void TFarmerManage::ChooseNextField(TFarmer& f) {
  const Entry& here = Entries[static_cast<size_t>(f.Current)];
  int32_t noted = 0;
  for (int32_t d = 1; d <= 4; ++d) {
    noted = 0;
    if (static_cast<int32_t>(platform::Random(100)) > 50) continue;
    const TPoint cell{here.X + kSteps[static_cast<size_t>(d)].X, here.Y + kSteps[static_cast<size_t>(d)].Y};
    const uint8_t r = city_.BuildingAt(cell);
    const housing::RecBuilding* rec = r ? city_.Record(r) : nullptr;
    if (!rec || rec->Kind() != kFarm) continue;
    const int32_t m = FieldOfStruct(static_cast<uint8_t>(city_.SlotOfRecord(r)));
    if (m == 0) continue;
    noted = m;
    if (m == f.Previous) {
      // The field he just came from is refused once and accepted the next time, so a farmer at a
      // dead end can still turn back.
      if (f.Refusals == 0) {
        f.Refusals = 1;
        continue;
      }
    } else if (d == f.BackDirection) {
      continue;
    }
    f.Previous = f.Current;
    f.Current = m;
    // Farm moves along with Current, since work, removal and drawing all look the farmer up by
    // Farm.
    f.Farm = Entries[static_cast<size_t>(m)].Slot;
    f.Refusals = 0;
    // Opposite directions add up to 5: after a step left (1) the way back is right (4), after down
    // (2) it is up (3).
    f.BackDirection = 5 - d;
    break;
  }
  if (noted == 0) return;
  const TPoint p = FieldPoint(noted);
  f.TargetX = p.X;
  f.TargetY = p.Y;
}

std::optional<int32_t> TFarmerManage::FarmerY(int32_t k) const {
  if (k < 1 || k > kFarmers) return std::nullopt;
  const TFarmer& f = *Farmers[static_cast<size_t>(k)];
  if (f.Farm == 0) return std::nullopt;
  return f.MapY;
}

void TFarmerManage::Draw(int32_t k) {
  if (k < 1 || k > kFarmers) return;
  TFarmer& f = *Farmers[static_cast<size_t>(k)];
  if (f.Farm == 0 || f.Current == 0 || !f.Started) return;
  const TGdStruct& b = city_.Buildings[f.Farm];
  const housing::RecBuilding* rec = b.RecordNo ? city_.Record(b.RecordNo) : nullptr;
  // The slot may have been emptied or given to another building since the last assignment; Reset
  // then takes the farmer out of use.
  if (!rec || rec->Kind() != kFarm) return f.Reset();
  if (rec->State() == kStateBuilding) return;
  const bool arrived = (f.TargetX == 0 && f.TargetY == 0) || (f.MapX == f.TargetX && f.MapY == f.TargetY);
  if (arrived && f.Working) {
    const uint8_t stage = rec->Bytes[19];
    // The picture number's parity chooses between the two work actions, and only for stages 1 to
    // 4; at other stages the current action stays.
    if (stage >= 1 && stage <= 4) f.SetAction(b.CurrentPicture() % 2 != 0 ? 35 : 34);
    if (Now() - f.WorkStart >= kWorkMs) {
      f.Working = false;
      // Tick chooses no new field while Working is set, so walking cannot have changed Farm since
      // the entry was marked busy.
      if (const int32_t e = FieldOfStruct(f.Farm)) Entries[static_cast<size_t>(e)].Busy = 0;
    }
  }
  f.Draw(1, 1, 0, 255);
}

}  // namespace city
