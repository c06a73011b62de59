/*
 * Creates the shared sprite sets from a fixed table and answers lookups for them by name. Load
 * builds set i from row i, so the table, sets_ and views_ share one index, and byName_ leads from
 * a name to it. The level given to Load decides which sets start without their first shape;
 * ContentLevelOfSize derives such a level from a file size. Load and Free both change generation_,
 * which SetNamed hands to its answer cache along with the name. Lookups find nothing before Load
 * or after Free.
 */
#include "actors/sprites/startup_sprite_sets.h"

#include "platform/files/files.h"

namespace actors {
namespace {
// Bit n stands for level n: L2 | L3 is 4 | 8 = 12, which clears at levels 2 and 3 but not at 1.
constexpr uint8_t L1 = 1 << 1, L2 = 1 << 2, L3 = 1 << 3;
}  // namespace

// Row order matters: Load pairs row i with sets_[i], and rows of one group must stay adjacent
// because progress runs at each change of group. Too few rows would still compile and leave
// nameless entries at the end.
const std::array<TStartupSpriteSet, kStartupSpriteSetCount> kStartupSpriteSets = {{
    {"001", 1, false, 0, 0},
    {"001_1", 1, true, 1247, L1 | L2 | L3},
    {"001_01", 1, true, 1351, L2 | L3},
    {"001_a01", 1, true, 1733, 0},
    {"001_b01", 1, true, 0, 0},
    {"001w", 2, false, 0, 0},
    {"002", 3, false, 2000, 0},
    {"002_a01", 3, true, 2203, 0},
    {"003", 4, false, 3000, 0},
    {"003w2", 5, false, 3100, 0},
    {"003sh", 6, false, 3200, 0},
    {"003bk", 7, false, 3300, 0},
    {"003a", 8, false, 3400, 0},
    {"003h", 9, false, 3450, 0},
    {"003w", 10, false, 3001, 0},
    {"003bd", 11, false, 3500, 0},
    {"004", 12, false, 4000, 0},
    {"004c", 13, false, 4200, 0},
    {"004c_1", 13, false, 4233, L1 | L2 | L3},
    {"004c_01", 13, false, 4236, L2 | L3},
    {"004c_b01", 13, false, 4242, 0},
    {"004e", 14, false, 4300, 0},
    {"004e_1", 14, false, 4332, L1 | L2 | L3},
    {"004e_a01", 14, false, 4376, 0},
    {"004e_b01", 14, false, 4356, 0},
    {"004h", 15, false, 4100, 0},
    {"004w", 16, false, 0, 0},
    {"004w1", 16, false, 4899, 0},
    {"004w1_a01", 16, false, 4903, 0},
    {"004w1_b01", 16, false, 4700, 0},
    {"004s", 17, false, 4400, 0},
    {"004s_b01", 17, false, 4437, 0},
    {"004a", 18, false, 4500, 0},
    {"004f", 19, false, 4601, 0},
    {"004f_01", 19, false, 4624, L2 | L3},
    {"004CG", 20, false, 4701, 0},
    {"004Sh", 20, false, 4710, 0},
    {"005", 21, false, 0, 0},
    {"005a", 22, false, 5500, 0},
    {"005c", 23, false, 5200, 0},
    {"005c_1", 23, false, 5233, L1 | L2 | L3},
    {"005c_01", 23, false, 5236, L2 | L3},
    {"005c_b01", 23, false, 5242, 0},
    {"005e", 24, false, 5300, 0},
    {"005e_1", 24, false, 5332, L1 | L2 | L3},
    {"005e_a01", 24, false, 5376, 0},
    {"005e_b01", 24, false, 5356, 0},
    {"005h", 25, false, 5100, 0},
    {"005s", 26, false, 5400, 0},
    {"005s_b01", 26, false, 5437, 0},
    {"005w", 27, false, 0, 0},
    {"005w_01", 27, false, 5699, 0},
    {"005w1", 27, false, 5899, 0},
    {"005w1_a01", 27, false, 5903, 0},
    {"005w1_b01", 27, false, 5700, 0},
    {"005f", 28, false, 5601, 0},
    {"005f_01", 28, false, 5628, L2 | L3},
    {"005CG", 29, false, 5701, 0},
    {"005Sh", 29, false, 5710, 0},
    {"006", 30, false, 6000, 0},
    {"006_a01", 30, false, 6030, 0},
    {"007", 31, false, 0, 0},
    {"007_a01", 31, false, 7387, 0},
    {"007_b01", 31, false, 7258, 0},
    {"008", 32, false, 0, 0},
    {"008un", 32, false, 8200, 0},
    {"008un_a01", 32, false, 8216, 0},
    {"008sw", 32, false, 8300, 0},
    {"008ci", 32, false, 8400, 0},
    {"008nc", 32, false, 8600, 0},
    {"008sh", 32, false, 8700, 0},
    {"008_1", 32, false, 8094, L1 | L2 | L3},
    {"008_01", 32, false, 8104, L2 | L3},
    {"008_a01", 32, false, 8164, 0},
    {"008_b01", 32, false, 8112, 0},
    {"009", 33, false, 9000, 0},
    {"009_1", 33, false, 0, 0},
    {"009_01", 33, false, 9016, L2 | L3},
    {"009_a01", 33, false, 9081, 0},
    {"009_b01", 33, false, 9053, 0},
    {"009sr", 33, false, 9500, 0},
    {"009pb", 33, false, 9450, 0},
}};

// Tested from the largest size down, so one branch at most applies: 150000000 gives level 2 with
// Flag2 alone. A file below 110000000 keeps the defaults, level 3 with no flag, so Flag3 is what
// tells a large file from that case.
TContentLevel ContentLevelOfSize(std::optional<uint64_t> size) {
  TContentLevel c;
  if (!size) return c;
  if (*size >= 165000000) {
    c.Level = 3, c.Flag3 = 1;
  } else if (*size >= 140000000) {
    c.Level = 2, c.Flag2 = 1;
  } else if (*size >= 110000000) {
    c.Level = 1, c.Flag1 = 1;
  }
  return c;
}

TContentLevel CheckContentLevel(const platform::FileSystem& files) {
  return ContentLevelOfSize(files.Size("jma\\001.jma"));
}

// ClearedAt has eight bits, and the level test also keeps the shift in range. With ClearedAt 12,
// level 2 meets bit 4 and gives 0, while level 1 meets nothing and keeps FirstShape.
int32_t StartupFirstShape(const TStartupSpriteSet& entry, uint8_t level) {
  return level < 8 && (entry.ClearedAt & (1u << level)) ? 0 : entry.FirstShape;
}

// One sprite set as the choice reads it.
class TStartupSprites::TRoleShowView final : public seams::TRoleShowSet {
 public:
  // Must come before any other call, since the view starts with a null set. The view does not own
  // the set.
  void Rebind(Trole_show& set) { set_ = &set; }
  int32_t FirstShape() const override { return set_->ShapeIdBase; }
  // Frame and Action change places on the way to the set, so this is not a plain pass-through.
  void LoadFrameInfo(int32_t Shape, int32_t Action, int32_t Frame) override {
    set_->LoadFrameInfo(Shape, Frame, Action);
  }
  std::string_view Name() const override { return set_->Name(); }

 private:
  Trole_show* set_ = nullptr;
};

// Both are defined here because views_ holds unique_ptrs to TRoleShowView, which is a complete
// type in this file but not in the header.
TStartupSprites::TStartupSprites() = default;
TStartupSprites::~TStartupSprites() = default;

void TStartupSprites::Load(const platform::FileSystem& files, uint8_t level, const std::function<void()>& progress) {
  Free();
  // The folder is found once for all the sets: a missing file then costs one
  // failed open.
  const platform::FileSystem::FolderReader jmaFolder = files.ReadFolder("jma\\");
  uint8_t group = 0;
  for (const TStartupSpriteSet& entry : kStartupSpriteSets) {
    // Groups in the table start at 1, so the first row also reports. An empty progress function
    // must not be called: it would throw.
    if (entry.Group != group && progress) progress();
    group = entry.Group;
    // byName_ is still empty during this loop, so a lookup made from progress finds no set.
    sets_.push_back(std::make_unique<Trole_show>(jmaFolder, entry.Name, entry.WholeFile ? 0 : 1));
  }
  for (std::size_t i = 0; i < sets_.size(); ++i) {
    sets_[i]->ShapeIdBase = StartupFirstShape(kStartupSpriteSets[i], level);
  }
  byName_.reserve(sets_.size());
  // The first set of a name keeps it.
  for (std::size_t i = 0; i < sets_.size(); ++i) byName_.try_emplace(sets_[i]->Name(), i);
  // Null slots, one beside each set, which RoleShowSet fills by the same index.
  views_.resize(sets_.size());
  // What was asked while the sets were coming (the progress calls draw) is
  // not kept past here.
  NextGeneration();
}

void TStartupSprites::NextGeneration() {
  // After 4294967295 the counter wraps to 0 and is moved on to 1.
  if (++generation_ == 0) generation_ = 1;
}

void TStartupSprites::Free() {
  NextGeneration();
  // The keys point into names owned by the sets and the views point at the sets, so both go before
  // the sets do.
  byName_.clear();
  views_.clear();
  // Reset one at a time because vector::clear promises no order of destruction.
  for (std::unique_ptr<Trole_show>& set : sets_) set.reset();
  sets_.clear();
}

std::size_t TStartupSprites::IndexOf(std::string_view name) const {
  const auto found = byName_.find(name);
  // The size of sets_ means not found; callers must compare against it before indexing.
  return found == byName_.end() ? sets_.size() : found->second;
}

// The pointer stays owned by sets_ and ends with the next Load or Free.
Trole_show* TStartupSprites::SetNamed(std::string_view name) const {
  return byShortName_.Find(name, TSetAnswers::kNoShape, generation_, [&]() -> Trole_show* {
    const std::size_t i = IndexOf(name);
    return i < sets_.size() ? sets_[i].get() : nullptr;
  });
}

seams::TRoleShowSet* TStartupSprites::RoleShowSet(std::string_view name) const {
  const std::size_t i = IndexOf(name);
  if (i >= sets_.size()) return nullptr;
  std::unique_ptr<TRoleShowView>& view = views_[i];
  if (!view) {
    view = std::make_unique<TRoleShowView>();
    view->Rebind(*sets_[i]);
  }
  return view.get();
}

}  // namespace actors
