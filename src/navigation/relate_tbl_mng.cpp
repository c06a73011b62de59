/*
 * Reads door relations from two text files into a table indexed by scene, then searches it depth
 * first for a chain of doors between two scenes. Both readers pass their doors to AddStep, which
 * turns the scene number into a table index through indexOf_ and appends the door there. FindRoute
 * runs SearchFrom up to three times and leaves the shortest chain it found in route_. The marks,
 * the visit counter and the route are members shared by these calls, so one search must end before
 * another begins.
 */
#include "navigation/relate_tbl_mng.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/fault.h"
#include "base/semantics.h"
#include "platform/files/files.h"

namespace navigation {

namespace {

// One mark per slot, slot 0 included but unused: scene index 2, slot 3 has its mark at 2 * 401 + 3
// = 805.
constexpr size_t kUsedRow = TRelateTblMng::kDoors + 1;

// The text before the first separator; empty when there is none.
std::string_view TokenBefore(std::string_view text, char separator) {
  const size_t at = text.find(separator);
  return at == std::string_view::npos ? std::string_view() : text.substr(0, at);
}

// Removes the text through the first separator; nothing when there is none.
void DeleteThrough(std::string_view& text, char separator) {
  const size_t at = text.find(separator);
  if (at != std::string_view::npos) text.remove_prefix(at + 1);
}

// Throws instead of truncating, because 65536 would otherwise turn into 0, which the search takes
// as a door leading nowhere.
uint16_t Word(int32_t value) {
  if (value < 0 || value > 0xFFFF) throw RangeFault("door file: 16-bit field " + std::to_string(value));
  return static_cast<uint16_t>(value);
}

// Each line without its CR LF.
template <class Fn>
void ForEachLine(std::string_view text, Fn&& fn) {
  while (!text.empty()) {
    // A last line without a line feed is still delivered: end is then npos, and substr takes the
    // rest of the text.
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    fn(line);
  }
}

}  // namespace

// Scene indexes, route steps and door slots count from 1, hence the extra element in each array.
TRelateTblMng::TRelateTblMng(SceneIndexFn indexOf)
    : indexOf_(std::move(indexOf)),
      doors_(std::make_unique<Entry[]>(kScenes + 1)),
      route_(std::make_unique<RecSceneDoor[]>(kRouteSteps + 1)),
      sceneVisited_(std::make_unique<uint8_t[]>(kScenes + 1)) {}

void TRelateTblMng::ClearDoors() {
  for (int i = 0; i <= kScenes; ++i) doors_[i] = Entry{};
}

void TRelateTblMng::LoadTables(const platform::FileSystem& files) {
  // AddStep only appends, so without this a second load would add every door again.
  ClearDoors();
  const auto text = [&files](const char* path) -> std::optional<std::string> {
    std::optional<std::vector<uint8_t>> bytes = files.ReadAll(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
  };
  try {
    if (const std::optional<std::string> first = text(kDoorFile)) ReadDoorFile(*first, 1);
  } catch (const std::exception&) {
  }
  try {
    // Read even when the first file failed. These doors take the slots after those of the first
    // file, so the search tries them later.
    if (const std::optional<std::string> second = text(kDoorFile2)) ReadDoorFile2(*second);
  } catch (const std::exception&) {
  }
}

// The line "5,2,(1,10,20|7,30,40)(...)" gives scene 5 and two groups; the first is a door at 10,20
// into scene 7, arriving at 30,40, with NearTag 1.
void TRelateTblMng::ReadDoorFile(std::string_view text, uint8_t kind) {
  ForEachLine(text, [&](std::string_view line) {
    if (line.find(',') == std::string_view::npos) return;
    const int32_t scene = base::StrToInt(TokenBefore(line, ','));
    DeleteThrough(line, ',');
    const int32_t count = base::StrToInt(TokenBefore(line, ','));
    DeleteThrough(line, ',');
    static constexpr char kSeparators[6] = {',', ',', '|', ',', ',', ')'};
    for (int32_t group = 0; group < count; ++group) {
      // A repetition that takes nothing leaves every later one the same.
      const size_t before = line.size();
      RecSceneDoor door;
      door.Kind = kind;
      door.FromScene = Word(scene);
      DeleteThrough(line, '(');
      int32_t numbers[6] = {};
      bool whole = true;
      for (int position = 0; position < 6 && whole; ++position) {
        const std::string_view number = TokenBefore(line, kSeparators[position]);
        DeleteThrough(line, kSeparators[position]);
        // A missing separator also yields an empty token, so a group cut short is dropped as a
        // whole and not stored with zeros.
        if (number.empty()) {
          whole = false;
        } else {
          numbers[position] = base::StrToInt(number);
        }
      }
      if (whole) {
        door.NearTag = Word(numbers[0]);
        door.DoorX = numbers[1];
        door.DoorY = numbers[2];
        door.ToScene = Word(numbers[3]);
        door.ArriveX = numbers[4];
        door.ArriveY = numbers[5];
        AddStep(scene, door);
      } else if (line.size() == before) {
        break;
      }
    }
  });
}

void TRelateTblMng::ReadDoorFile2(std::string_view text) {
  bool header = true;
  ForEachLine(text, [&](std::string_view line) {
    // The first line is dropped whatever it holds, even when it is empty.
    if (std::exchange(header, false)) return;
    if (line.find(',') == std::string_view::npos) return;
    RecSceneDoor door;
    door.Kind = 1;
    const int32_t scene = base::StrToInt(TokenBefore(line, ','));
    door.FromScene = Word(scene);
    DeleteThrough(line, ',');
    door.DoorX = base::StrToInt(TokenBefore(line, ','));
    DeleteThrough(line, ',');
    door.DoorY = base::StrToInt(TokenBefore(line, ','));
    DeleteThrough(line, ',');
    // "5,10,20,7|..." becomes a door at 10,20 from scene 5 into scene 7; the text after the bar is
    // ignored and the arrival point stays 0,0.
    door.ToScene = Word(base::StrToInt(TokenBefore(line, '|')));
    AddStep(scene, door);
  });
}

void TRelateTblMng::AddStep(int32_t scene, const RecSceneDoor& door) {
  const int32_t index = indexOf_ ? indexOf_(Word(scene)) : 0;
  // A scene the scene table does not know loses its doors quietly, while an index outside the
  // table is a fault.
  if (index == 0) return;
  if (index < 0 || index > kScenes) throw RangeFault("door file: scene index " + std::to_string(index));
  Entry& entry = doors_[index];
  // Doors beyond the 400th of a scene are ignored.
  if (entry.Count + 1 > kDoors) return;
  // The first door needs a size of 2: slot 0 unused, slot 1 filled.
  if (entry.Slots.size() < size_t(entry.Count) + 2) entry.Slots.resize(size_t(entry.Count) + 2);
  entry.Slots[size_t(++entry.Count)] = door;
}

bool TRelateTblMng::FindRoute(uint16_t from, uint16_t to) {
  std::vector<RecSceneDoor> best;
  bool found = false;
  VisitCount = 0;
  RouteLength = 0;
  std::fill_n(route_.get(), kRouteSteps + 1, RecSceneDoor{});
  // Only a search reads the marks: a player who never asks for a route holds none.
  if (!doorUsed_) doorUsed_ = std::make_unique<uint8_t[]>((kScenes + 1) * kUsedRow);
  // Door marks are cleared once per call but scene marks once per attempt. A later attempt may
  // thus pass through the same scenes, but only by doors no earlier attempt took, which makes it
  // find another route.
  std::memset(doorUsed_.get(), 0, (kScenes + 1) * kUsedRow);
  for (int attempt = 1; attempt <= 3; ++attempt) {
    std::memset(sceneVisited_.get(), 0, kScenes + 1);
    std::fill_n(route_.get(), kRouteSteps + 1, RecSceneDoor{});
    if (!SearchFrom(from, to, 0)) break;
    // A route of the same length as the kept one leaves the first.
    if (!found || RouteLength < static_cast<int32_t>(best.size())) {
      best.assign(route_.get() + 1, route_.get() + 1 + RouteLength);
    }
    found = true;
  }
  if (!found) return false;
  // Failed branches leave doors beyond RouteLength, and the last attempt may have been longer or
  // found nothing, so the route is rebuilt from the kept copy.
  std::fill_n(route_.get(), kRouteSteps + 1, RecSceneDoor{});
  RouteLength = static_cast<int32_t>(best.size());
  std::copy(best.begin(), best.end(), route_.get() + 1);
  return true;
}

bool TRelateTblMng::SearchFrom(uint16_t scene, uint16_t target, int depth) {
  if (scene == 0) return false;
  // Reached only when the search starts at its target, since a door into the target is caught
  // below before recursing. FindRoute then answers true with RouteLength 0.
  if (scene == target) return true;
  if (depth + 1 > kRouteSteps) return false;
  // The count runs on through all the attempts, so the limit bounds one whole FindRoute call.
  if (VisitCount > kVisitLimit) return false;
  ++VisitCount;
  const int32_t index = indexOf_ ? indexOf_(scene) : 0;
  // A scene indexed past the table holds no doors: it is never expanded.
  if (index <= 0 || index > kScenes) return false;
  if (sceneVisited_[index]) return false;
  ++depth;
  sceneVisited_[index] = 1;
  Entry& entry = doors_[index];
  for (int slot = 1; slot <= entry.Count; ++slot) {
    uint8_t& used = doorUsed_[static_cast<size_t>(index) * kUsedRow + static_cast<size_t>(slot)];
    if (used) continue;
    // Marked before it is known where the door leads, so later attempts skip the doors of dead
    // ends too.
    used = 1;
    const RecSceneDoor& door = entry.Slots[slot];
    if (door.ToScene == 0) continue;
    // The depth is the step number; this overwrites what a failed door left at the same step.
    route_[depth] = door;
    if (door.ToScene == target) {
      RouteLength = depth;
      return true;
    }
    if (SearchFrom(door.ToScene, target, depth)) return true;
  }
  return false;
}

}  // namespace navigation
