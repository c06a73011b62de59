#pragma once
// The 82 shared sprite sets the window set-up creates at start-up, in
// creation order, with their loading mode and first shape; and the content
// level, judged by the size of "jma\001.jma", that clears some first shapes.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "actors/sprites/set_answers.h"
#include "actors/sprites/sprite_set.h"
#include "seams/actors.h"

namespace platform {
class FileSystem;
}

namespace actors {

struct TStartupSpriteSet {
  std::string_view Name;
  uint8_t Group;       // a loading-progress drawing precedes each group
  bool WholeFile;      // else streamed through the cache slots
  int32_t FirstShape;  // ShapeIdBase; 0 none
  uint8_t ClearedAt;   // bit n: the first shape goes back to 0 at content level n
};

inline constexpr std::size_t kStartupSpriteSetCount = 82;
extern const std::array<TStartupSpriteSet, kStartupSpriteSetCount> kStartupSpriteSets;

struct TContentLevel {
  uint8_t Level = 3;  // also known as DataLevel
  uint8_t Flag1 = 0, Flag2 = 0, Flag3 = 0;
};

// From the size of "jma\001.jma"; nullopt (no file) gives level 3, no flag.
TContentLevel ContentLevelOfSize(std::optional<uint64_t> size);
TContentLevel CheckContentLevel(const platform::FileSystem& files);

// The first shape of an entry at a content level.
int32_t StartupFirstShape(const TStartupSpriteSet& entry, uint8_t level);

// The shared sets for the life of the process, looked up by name.
class TStartupSprites {
 public:
  TStartupSprites();
  ~TStartupSprites();
  // Creates every set in order, calling progress before the first set of each
  // group, then gives each its first shape for the level.
  void Load(const platform::FileSystem& files, uint8_t level, const std::function<void()>& progress = {});
  // Releases the sets in creation order.
  void Free();
  Trole_show* SetNamed(std::string_view name) const;
  // The named set as the game tables' sprite-set choice reads it; the choice
  // compares sets by identity, so each loaded set keeps one view.
  seams::TRoleShowSet* RoleShowSet(std::string_view name) const;
  std::size_t Count() const { return sets_.size(); }
  // Changes with every Load and Free: answers kept about the sets hold only
  // while it stays the same. Never 0.
  uint32_t Generation() const { return generation_; }

 private:
  class TRoleShowView;
  // The index in sets_ of the first set of each name: a figure's draw asks
  // for its sets by name several times.
  std::size_t IndexOf(std::string_view name) const;
  void NextGeneration();
  std::vector<std::unique_ptr<Trole_show>> sets_;
  // Keys view the sets' own names, which live as long as the sets.
  std::unordered_map<std::string_view, std::size_t> byName_;
  mutable std::vector<std::unique_ptr<TRoleShowView>> views_;  // beside sets_, made on first ask
  uint32_t generation_ = 1;
  mutable TSetAnswers byShortName_;
};

}  // namespace actors
