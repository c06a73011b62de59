/*
 * Turns door lists into the two text files and reads the first one back. The parser cuts pieces
 * off the front of string views into the caller's text, without copying it. A bad number is thrown
 * as NotANumber from deep inside a line and caught in ParseSceneDoors, which returns the doors
 * pushed until then.
 */
#include "testkit/scene_doors.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

namespace testkit {

namespace {

// Text up to the first `sep`, which is deleted with it; nothing when `sep`
// does not occur (the text is then left whole).
std::string_view TakeBefore(std::string_view& text, char sep) {
  // "12,3" cut at the comma gives "12" and leaves "3". An empty result can also mean that the text
  // began with the separator, which is then gone.
  const size_t at = text.find(sep);
  if (at == std::string_view::npos) return {};
  const std::string_view before = text.substr(0, at);
  text.remove_prefix(at + 1);
  return before;
}

constexpr int64_t kMaxDoorsOfScene = 400;

struct NotANumber {};

int64_t Number(std::string_view text, int64_t low, int64_t high) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // The whole text must be the number: "12a", " 5", "+5" and an empty text all throw, as does a
  // value out of range.
  if (ec != std::errc() || ptr != end || value < low || value > high) throw NotANumber{};
  return value;
}

uint16_t Scene(std::string_view text) { return static_cast<uint16_t>(Number(text, 0, 0xFFFF)); }
int32_t Pixel(std::string_view text) {
  return static_cast<int32_t>(Number(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void ReadLine(std::string_view line, std::vector<SceneDoor>& doors) {
  // A line without a comma, such as a blank one, is skipped and does not end the reading.
  if (line.find(',') == std::string_view::npos) return;
  const uint16_t scene = Scene(TakeBefore(line, ','));
  const std::string_view countText = TakeBefore(line, ',');
  const int64_t count =
      countText.empty() ? 0
                        : Number(countText, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
  // A scene holds at most this many doors: a larger count reads no more groups.
  for (int64_t k = 0; k < std::min<int64_t>(count, kMaxDoorsOfScene); ++k) {
    // Drops what is left of the group before, so a broken group does not spoil the next one.
    TakeBefore(line, '(');
    std::string_view parts[6];
    constexpr char kSeps[6] = {',', ',', '|', ',', ',', ')'};
    bool whole = true;
    // Stops at the first empty part. In "(1,,5|2,3,4)(7,8,9|2,3,4)" the first group ends at its
    // second part, and the next round skips to the second parenthesis.
    for (int i = 0; i < 6 && whole; ++i) whole = !(parts[i] = TakeBefore(line, kSeps[i])).empty();
    // A dropped group still uses up one round of the count.
    if (!whole) continue;
    doors.push_back(
        {scene, Scene(parts[0]), Pixel(parts[1]), Pixel(parts[2]), Scene(parts[3]), Pixel(parts[4]), Pixel(parts[5])});
  }
}

}  // namespace

// Doors are gathered by scene, so scenes 5, 7, 5 give one line for 5 with two groups and then one
// for 7. Reading the text back returns that order, not the original one.
std::string SceneDoorsText(const std::vector<SceneDoor>& doors) {
  std::vector<uint16_t> scenes;
  for (const SceneDoor& d : doors)
    if (std::find(scenes.begin(), scenes.end(), d.FromScene) == scenes.end()) scenes.push_back(d.FromScene);
  std::ostringstream out;
  for (uint16_t scene : scenes) {
    // Collected apart because the count has to stand before the groups.
    std::ostringstream groups;
    int count = 0;
    for (const SceneDoor& d : doors) {
      if (d.FromScene != scene) continue;
      ++count;
      groups << '(' << d.NearTag << ',' << d.DoorX << ',' << d.DoorY << '|' << d.ToScene << ',' << d.ArriveX << ','
             << d.ArriveY << ')';
    }
    out << scene << ',' << count << ',' << groups.str() << "\r\n";
  }
  return out.str();
}

std::string SceneDoors2Text(const std::vector<SceneDoor>& doors) {
  std::ostringstream out;
  out << "scene,x,y,to\r\n";
  for (const SceneDoor& d : doors)
    out << d.FromScene << ',' << d.DoorX << ',' << d.DoorY << ',' << d.ToScene << "|\r\n";
  return out.str();
}

std::vector<SceneDoor> ParseSceneDoors(std::string_view text) {
  std::vector<SceneDoor> doors;
  try {
    while (!text.empty()) {
      const size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      // The last line may lack its line feed; it then takes the rest of the text.
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      ReadLine(line, doors);
    }
  } catch (const NotANumber&) {
  }
  return doors;
}

std::vector<SceneDoor> LoadSceneDoors(const std::filesystem::path& dataDir) {
  std::ifstream in(dataDir / "Data" / kSceneDoorsFile, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return ParseSceneDoors(text.str());
}

const SceneDoor* DoorAt(const std::vector<SceneDoor>& doors, uint16_t scene, int32_t x, int32_t y) {
  for (const SceneDoor& d : doors) {
    // Skipping doors that lead nowhere lets a later door at the same place be found.
    if (d.FromScene != scene || d.ToScene == 0) continue;
    // The reach is a square with its edge included: a door at x = 100 takes 60 to 140. The 64-bit
    // difference cannot overflow. The first match wins, and the pointer holds only while the
    // vector is unchanged.
    if (std::abs(int64_t{x} - d.DoorX) <= kDoorReach && std::abs(int64_t{y} - d.DoorY) <= kDoorReach) return &d;
  }
  return nullptr;
}

}  // namespace testkit
