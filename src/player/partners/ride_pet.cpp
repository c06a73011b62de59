/*
 * Answers which NPCs can be ridden, with which figure, and how far a rider is shifted on it. Build
 * fills the table from the NPC records and LoadOffsets brings in the file of shifts; the two don't
 * depend on each other. Lookups by figure go through a small cache of facts, which has to be
 * emptied whenever the offsets are replaced. Unknown ids and figures answer 0 or no shift, so
 * callers need no check of their own.
 */
#include "player/partners/ride_pet.h"

#include <string>

#include "actors/persons/human.h"
#include "base/service.h"
#include "gamedb/scenes/npc_table.h"
#include "gamedb/table_files/table_format.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "seams/player_mounts.h"

namespace player {
namespace {

// Tall mounts use action rows 28 higher, and their base is 28 higher too (45 against 17). Row 18
// on a plain mount and row 46 on a tall one therefore both give row index 1 in a block.
constexpr uint8_t kRideAction = 18, kTallRowShift = 28;
constexpr int32_t kTallBase = 45, kPlainBase = 17, kMoveBase = 17;
constexpr int32_t kSideRowsRight[] = {20, 21}, kSideRowsLeft[] = {23, 24};
constexpr int32_t kSideShift = 5;

bool Ridable(uint8_t kind) {
  return kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 5 || kind == 7 || kind == 11 || kind == 12;
}

bool In(int32_t v, const int32_t (&list)[2]) { return v == list[0] || v == list[1]; }

}  // namespace

void KP_TRidePet::Build(const gamedb::TFNpc& npcs) {
  namespace NpcOff = gamedb::NpcOffset;
  const gamedb::TTableFile& rows = npcs.Rows();
  for (uint16_t r = 1; r <= npcs.Count(); ++r) {
    if (!Ridable(rows.U8(r, NpcOff::Kind))) continue;
    // Tested before the entry is written, as entries_ has room for exactly kMaxEntries after its
    // unused entry 0.
    if (count_ == kMaxEntries) {
      platform::LogWarning("mount table full at " + std::to_string(kMaxEntries) +
                           " entries; later ridable NPCs left out");
      return;
    }
    const uint16_t id = rows.U16(r, NpcOff::Id);
    // The count is raised first, so entries start at 1 and an index_ value of 0 can mean "not
    // ridable".
    entries_[static_cast<size_t>(++count_)] = {id, rows.U16(r, NpcOff::Figure)};
    index_[id] = count_;
  }
}

void KP_TRidePet::LoadOffsets(const platform::FileSystem& files) {
  const auto bytes = files.ReadAll(kRiderOffsetsPath);
  if (!bytes) return platform::LogWarning("no rider offsets file: riders sit by the plain rule");
  std::string error;
  std::optional<TRiderOffsets> parsed = ParseRiderOffsets(*bytes, error);
  if (!parsed) return platform::LogWarning("rider offsets left out: " + error);
  offsets_ = std::move(*parsed);
  // Cached facts hold block numbers of the old offsets, which could point past the new blocks.
  facts_ = {};
}

int32_t KP_TRidePet::IndexOf(int32_t npcId) const {
  return npcId >= 1 && npcId <= 0xFFFF ? index_[static_cast<size_t>(npcId)] : 0;
}

int32_t KP_TRidePet::FigureOf(int32_t npcId) const {
  const int32_t entry = IndexOf(npcId);
  return entry != 0 ? entries_[static_cast<size_t>(entry)].Figure : 0;
}

const KP_TRidePet::TFigureFacts& KP_TRidePet::FactsOf(uint16_t figure) const {
  // Figures with equal remainders share a place: 5 and 69 both use place 5 of 64 and push each
  // other out. The returned reference therefore holds only until the next call. The cache is
  // mutable, so even the const lookups write to it.
  TFigureFacts& f = facts_[figure % facts_.size()];
  if (f.Figure == figure) return f;
  f = {};
  f.Figure = figure;
  if (const auto it = offsets_.Figures.find(figure); it != offsets_.Figures.end()) f.Block = it->second;
  if (const auto it = offsets_.Moving.find(figure); it != offsets_.Moving.end()) f.Moving = it->second;
  f.Tall = offsets_.Tall.count(figure) != 0;
  f.FrameZero = offsets_.FrameZero.count(figure) != 0;
  return f;
}

// A body kind above 4 or a row index above 8 has no block value.
std::optional<TPoint> KP_TRidePet::BlockValue(const TRiderBlock& block, uint8_t bodyKind, int32_t index) {
  // Both limits are needed because the values lie in one flat array, where a row index of 9 would
  // read row 0 of the next body kind.
  if (bodyKind >= kRiderBodyKinds || index >= kRiderRows) return std::nullopt;
  return TPoint{RiderX(block, bodyKind, index), RiderY(block, bodyKind, index)};
}

TPoint KP_TRidePet::RiderOffset(uint8_t bodyKind, uint8_t actionRow, int32_t figure) const {
  const bool known = figure >= 0 && figure <= 0xFFFF;
  static const TFigureFacts kNone;
  const TFigureFacts& f = known ? FactsOf(static_cast<uint16_t>(figure)) : kNone;
  const int32_t index = actionRow - (f.Tall ? kTallBase : kPlainBase);
  if (index < 0) return {};
  // A figure with a block is judged by it alone: where the block has no value the shift is 0, and
  // the side rule below is not tried.
  if (f.Block != kNoBlock) {
    return BlockValue(offsets_.Blocks[static_cast<std::size_t>(f.Block)], bodyKind, index).value_or(TPoint{});
  }
  // The plain rule moves the rider 5 to one side in rows 20 and 21 and 5 to the other in rows 23
  // and 24. Tall figures don't get this far with those rows, since their index is negative.
  if (In(actionRow, kSideRowsRight)) return {kSideShift, 0};
  if (In(actionRow, kSideRowsLeft)) return {-kSideShift, 0};
  return {};
}

TPoint KP_TRidePet::MoveOffset(uint8_t bodyKind, uint8_t actionRow, int32_t figure) const {
  const int32_t index = actionRow - kMoveBase;
  if (index < 0 || figure < 0 || figure > 0xFFFF) return {};
  const TFigureFacts& f = FactsOf(static_cast<uint16_t>(figure));
  if (f.Moving == kNoBlock) return {};
  return BlockValue(offsets_.Blocks[static_cast<std::size_t>(f.Moving)], bodyKind, index).value_or(TPoint{});
}

bool KP_TRidePet::IsFrameZeroType(int32_t figure) const {
  return figure >= 0 && figure <= 0xFFFF && FactsOf(static_cast<uint16_t>(figure)).FrameZero;
}

bool KP_TRidePet::IsTallMount(int32_t figure) const {
  return figure >= 0 && figure <= 0xFFFF && FactsOf(static_cast<uint16_t>(figure)).Tall;
}

uint8_t KP_TRidePet::SetRidePose(actors::THuman& rider, int32_t figure) {
  // Read before SetAction, so that the caller gets the row from before the ride.
  const uint8_t before = rider.ActionRow;
  rider.SetAction(kRideAction);
  // The shift is added to the row that SetAction leaves, so it can't come first.
  if (base::Service<seams::PlayerMounts>().IsTallMount(figure))
    rider.ActionRow = static_cast<uint8_t>(rider.ActionRow + kTallRowShift);
  return before;
}

}  // namespace player
