/*
 * Owns the local player and the table of other players, finds them by id, decodes pick codes and
 * steps everyone once per frame. The slots own the persons, while slotsOfId_, firstSlotOfId_ and
 * indexedId_ mirror them, so a change to a slot or an id must update both. highSlot_ bounds the id
 * search and the tick, but adding a player does not raise it: after EnsurePlayer, UpdateCount must
 * run before a player above the old mark is found by FindPlayerSlot or moves.
 */
#include "actors/hum_manage.h"

#include <algorithm>
#include <string>

#include "actors/persons/follow_npc.h"
#include "base/fault.h"
#include "base/service.h"
#include "media/effects/light.h"
#include "platform/system/log.h"
#include "seams/shell.h"

namespace actors {
namespace {

constexpr uint8_t kLocalKind = 1;
constexpr uint8_t kOtherPlayerKind = 2;

bool InTable(int32_t slot) { return slot >= 1 && slot <= kPlayerSlots; }

}  // namespace

THuman* CheckedPlayer(THumManage& people, int32_t slot, const char* what) {
  // An empty slot also answers nullptr, but without a log line.
  if (!InTable(slot)) {
    platform::LogWarning(std::string(what) + ": player slot " + std::to_string(slot) + " outside 1..1500 ignored");
    return nullptr;
  }
  return people.Player(slot);
}

THumManage::THumManage(std::function<media::TQo_CachePicDB*()> pictures) : pictures_(std::move(pictures)) {
  // drawer_ starts out pointing at ownDrawer_, so its manager must be set even if SetSceneDrawer
  // is never called.
  ownDrawer_.Manager = this;
}

THuman& THumManage::MakeLocalPlayer() {
  local_ = maker_ ? maker_->MakeLocal(Pictures()) : std::make_unique<THuman>(0, Pictures());
  local_->Kind = kLocalKind;
  return *local_;
}

void THumManage::SetPersonMaker(TPersonMaker* maker) {
  maker_ = maker;
  // The old record is freed here, so references taken from LocalPlayer() before this call dangle.
  if (maker && local_) RenewLocalPlayer();
}

THuman& THumManage::RenewLocalPlayer() {
  // Freed first, because MakeLocalPlayer alone would build the new record while the old one still
  // lives.
  local_.reset();
  EnteredWorldFlag = 0;
  return LocalPlayer();
}

TLongWalk& THumManage::LongWalk() {
  // Made at the first call and kept when the local player is renewed.
  if (!longWalk_) longWalk_ = std::make_unique<TLongWalk>();
  return *longWalk_;
}

// Defined here, where light.h is included: the header only declares TLight, and its unique_ptr
// members need the full type to be destroyed.
THumManage::~THumManage() = default;

THuman& THumManage::SeatFigure() {
  if (!seatFigure_) seatFigure_ = std::make_unique<THuman>(-2, Pictures());
  return *seatFigure_;
}

int32_t THumManage::FindPlayerSlot(int32_t id) const {
  const int32_t first = firstSlotOfId_.Find(id);
  // The first slot is the id's lowest, so if it lies above highSlot_ all its others do too.
  return first <= highSlot_ ? first : 0;
}

int32_t THumManage::FindOrFreeSlot(int32_t id) const {
  // highSlot_ is not consulted, so a player just added above it is still found and the id gets no
  // second slot.
  if (const int32_t first = firstSlotOfId_.Find(id)) return first;
  for (int32_t slot = 1; slot <= kPlayerSlots; ++slot)
    if (!slots_[slot]) return slot;
  return 0;
}

THuman& THumManage::EnsurePlayer(int32_t slot) {
  if (!InTable(slot)) throw RangeFault("player slot outside 1..1500");
  std::unique_ptr<THuman>& held = slots_[slot];
  if (held) return *held;
  held = maker_ ? maker_->MakePlayer(slot, Pictures()) : std::make_unique<THuman>(slot, Pictures());
  held->Kind = kOtherPlayerKind;
  // Indexed under the id the new record starts with; SetPlayerId moves it to the real one.
  IndexAdd(slot, held->Id);
  presentCount_ = std::min(presentCount_ + 1, kPlayerSlots);
  return *held;
}

void THumManage::SetPlayerId(int32_t slot, int32_t id) {
  THuman* player = Player(slot);
  if (!player) return;
  // Uses the id recorded at indexing, not player->Id, so the right entry goes even if the field
  // has changed.
  IndexRemove(slot, indexedId_[slot]);
  player->Id = id;
  IndexAdd(slot, id);
}

void THumManage::RemovePlayer(int32_t slot) {
  if (!Player(slot)) return;
  IndexRemove(slot, indexedId_[slot]);
  ReleaseSlot(slot);
  if (presentCount_ > 0) --presentCount_;
  // Must follow the release, or the scan would still count this slot as occupied.
  UpdateCount();
}

void THumManage::UpdateCount() {
  highSlot_ = 0;
  for (int32_t slot = kPlayerSlots; slot >= 1; --slot) {
    if (slots_[slot]) {
      highSlot_ = slot;
      return;
    }
  }
}

void THumManage::ReleaseSlot(int32_t slot) {
  // The slot is already empty when the maker receives the person; without a maker the person is
  // freed on return. The index is left to the callers.
  std::unique_ptr<THuman> gone = std::move(slots_[slot]);
  if (maker_ && gone) maker_->Recycle(slot, std::move(gone));
}

void THumManage::ClearPlayers() {
  for (int32_t slot = 0; slot <= kPlayerSlots; ++slot) ReleaseSlot(slot);
  slotsOfId_.clear();
  firstSlotOfId_.Clear();
  indexedId_.fill(0);
  presentCount_ = 0;
  highSlot_ = 0;
}

void THumManage::SetEventNpc(int32_t slot, THuman* npc) {
  // The pointer is not owned and TickAll follows it, so pass nullptr here before the NPC is
  // destroyed.
  if (slot >= 1 && slot <= kEventNpcSlots) eventNpcs_[slot] = npc;
}

THuman* THumManage::EventNpc(int32_t slot) const {
  return slot >= 1 && slot <= kEventNpcSlots ? eventNpcs_[slot] : nullptr;
}

void THumManage::Decode(int32_t code, TPick& pick) {
  // Code and Index keep their former values here; only Valid and Kind tell that nothing is picked.
  if (code < 0) {
    pick.Valid = 0;
    pick.Kind = 0;
    return;
  }
  pick.Valid = 1;
  pick.Code = code;
  pick.Kind = 0;
  struct Range {
    int32_t First, Last;
    uint8_t Kind;
  };
  // Codes in no range (1901..2030, above 5259) name nothing and keep the index.
  static constexpr Range kRanges[] = {{0, 0, 1},       {1, 1500, 2},     {1501, 1600, 3},
                                      {1601, 1900, 5}, {2031, 3399, 17}, {3400, 3449, 19},
                                      {3450, 3459, 4}, {3460, 4959, 4},  {4960, 5259, 20}};
  for (const Range& r : kRanges) {
    if (code < r.First || code > r.Last) continue;
    pick.Kind = r.Kind;
    // Indexes start at 1 in each range: 1501 gives 1501 - 1500 = 1. Codes 3450 and 3460 both
    // become kind 4, index 1, so only Code tells them apart.
    pick.Index = r.First == 0 ? 0 : code - (r.First - 1);
    return;
  }
}

void THumManage::SetHovered(int32_t code) { Decode(code, hovered_); }

void THumManage::SetPointed(int32_t code) { Decode(code, pointed_); }

namespace {

constexpr int32_t kPartnerRows = 10;

// The partner that joined under this number (TBasePlayer.FindPartnerByNo).
TFollowNpc* PartnerNumbered(THuman& owner, int32_t number) {
  for (int32_t row = 1; row <= kPartnerRows; ++row) {
    TFollowNpc* f = owner.PartnerFollower(row);
    if (f && f->Present && f->PartnerNo == number) return f;
  }
  return nullptr;
}

// A partner walks the one-step path its owner gives it (behind him, or back
// to him when it leaves).
void StepPartner(TFollowNpc& partner) {
  partner.FollowPath();
  partner.Tick();
}

}  // namespace

void THumManage::TickAll() {
  if (base::Service<seams::MainForm>().ReceiveHeld()) return;
  THuman& local = LocalPlayer();
  local.FollowPath();
  local.Tick();
  // Steps partners in the order of their numbers, not of their rows; a number no present partner
  // holds is skipped.
  for (int32_t number = 1; number <= std::min<int32_t>(local.PartnerCount, kPartnerRows); ++number)
    if (TFollowNpc* partner = PartnerNumbered(local, number)) StepPartner(*partner);
  for (int32_t slot = 1; slot <= highSlot_; ++slot) {
    if (THuman* player = slots_[slot].get()) {
      player->FollowPath();
      player->Tick();
      // Of another player's partners only the one in row 1 moves, and only while shown.
      TFollowNpc* shown = player->PartnerFollower(1);
      if (shown && shown->Present && shown->Shown) StepPartner(*shown);
    }
  }
  for (THuman* npc : eventNpcs_)
    if (npc) npc->Tick();
}

void THumManage::IndexAdd(int32_t slot, int32_t id) {
  std::vector<int32_t>& slots = slotsOfId_[id];
  // Inserting in order keeps the lowest slot in front: adding 7 to {4, 9} gives {4, 7, 9}, and 4
  // stays the first slot.
  slots.insert(std::lower_bound(slots.begin(), slots.end(), slot), slot);
  firstSlotOfId_.Set(id, slots.front());
  indexedId_[slot] = id;
}

void THumManage::IndexRemove(int32_t slot, int32_t id) {
  const auto found = slotsOfId_.find(id);
  if (found == slotsOfId_.end()) return;
  std::vector<int32_t>& slots = found->second;
  slots.erase(std::remove(slots.begin(), slots.end(), slot), slots.end());
  if (slots.empty()) {
    firstSlotOfId_.Erase(id);
    // Comes last, since slots refers into the entry erased here.
    slotsOfId_.erase(found);
  } else {
    // The next lowest slot takes over: removing 4 from {4, 9} makes 9 the first.
    firstSlotOfId_.Set(id, slots.front());
  }
}

}  // namespace actors
