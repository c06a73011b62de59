/*
 * Registers the picture archives with the picture cache and loads two folders and two picture
 * lists, calling Progress along the way so that the caller can redraw. The archives sit in tables
 * of groups, and RegisterGroup walks one group, leaving it out if the memory mode says so.
 * Progress may be empty, and then the same loading runs without drawing.
 */
#include "shell/picture_packs.h"

#include <initializer_list>
#include <string_view>

#include "media/pictures/archive_list.h"
#include "media/pictures/picture_loading.h"

namespace shell {

namespace {

// Groups of archives; the short memory mode (2) leaves some out.
struct ArchiveGroup {
  // True for a group that is left out in memory mode 2; such a group also costs one extra progress
  // call in every mode.
  bool NotInShortMemory;
  std::initializer_list<std::string_view> Paths;
};

const ArchiveGroup kGeneralPictures = {
    false,
    {"pic\\images.Bmg", "pic\\images_1.Bmg", "pic\\images_2.Bmg", "pic\\images_3.Bmg", "pic\\images_01.Bmg",
     "pic\\images_a01.Bmg", "pic\\images_a02.Bmg", "pic\\images_a03.Bmg", "pic\\images_b01.Bmg"}};

// After the skill-light folder.
const ArchiveGroup kLaterGroups[] = {
    // Scene masks.
    {true,
     {"pic\\images1.Bmg", "pic\\images1_1.Bmg", "pic\\images1_2.Bmg", "pic\\images1_3.Bmg", "pic\\images1_a01.Bmg",
      "pic\\images1_02.Bmg", "pic\\images1_test.Bmg", "pic\\Ani.Bmg", "pic\\Ani_a01.Bmg", "pic\\jump.Bmg"}},
    // Maze parts.
    {false,
     {"pic\\images2.Bmg", "pic\\images2_1.Bmg", "pic\\images2_2.Bmg", "pic\\images2_01.Bmg", "pic\\images2_a01.Bmg"}},
    // Skill light effects.
    {true,
     {"pic\\images3.Bmg", "pic\\images3_1.Bmg", "pic\\images3_01.Bmg", "pic\\images3_a01.Bmg", "pic\\images3_a02.Bmg",
      "pic\\images3_a03.Bmg", "pic\\images3_b01.Bmg"}},
    // Caption light effects.
    {true, {"pic\\images5.Bmg", "pic\\images5_a01.Bmg"}},
    // Item and skill icons, further pictures, then the JPEG archives.
    {false,
     {"pic\\item.Bmg",      "pic\\item_1.Bmg",    "pic\\item_01.Bmg",    "pic\\item_a01.Bmg",   "pic\\item_a02.Bmg",
      "pic\\item_b01.Bmg",  "pic\\item1.Bmg",     "pic\\item1_1.Bmg",    "pic\\item1_2.Bmg",    "pic\\item1_01.Bmg",
      "pic\\item1_a01.Bmg", "pic\\item1_a02.Bmg", "pic\\item1_b01.BMg",  "pic\\item2.Bmg",      "pic\\item2_1.Bmg",
      "pic\\item2_01.Bmg",  "pic\\item2_a01.Bmg", "pic\\item2_b01.Bmg",  "pic\\item3.Bmg",      "pic\\item3_a01.Bmg",
      "pic\\item3_b01.Bmg", "pic\\item4.Bmg",     "pic\\item4_a01.Bmg",  "pic\\swar.Bmg",       "pic\\swar_a01.Bmg",
      "pic\\first.Bmg",     "pic\\map.Jmg",       "pic\\map_01.Jmg",     "pic\\map_02.Jmg",     "pic\\map_a01.Jmg",
      "pic\\map_a02.Jmg",   "pic\\map_a03.Jmg",   "pic\\map_a04.Jmg",    "pic\\map_b01.Jmg",    "pic\\jpeg.Jmg",
      "pic\\jpeg_01.Jmg",   "pic\\jpeg_a01.Jmg",  "pic\\jpeg_b01.Jmg",   "pic\\bgp.Jmg",        "pic\\bgp_a01.Jmg",
      "pic\\Ani.Jmg",       "pic\\ani_a01.Jmg",   "pic\\jump.Jmg",       "pic\\jump_a01.Jmg"}},
    // Role pictures.
    {true,
     {"pic\\JRole.Jmg", "pic\\JRole_1.Jmg", "pic\\JRole_2.Jmg", "pic\\JRole_01.Jmg", "pic\\JRole_a01.Jmg",
      "pic\\JRole_a02.Jmg", "pic\\JRole_b01.Jmg"}},
};

constexpr uint8_t kShortMemory = 2;

// These follow "pic\\item4.Bmg" without progress drawings of their own.
bool DrawsNoProgress(std::string_view Path) {
  // The match is exact, including case and backslashes, so a path changed in the table must be
  // changed here too or it starts drawing again.
  return Path == "pic\\item4_a01.Bmg" || Path == "pic\\swar.Bmg" || Path == "pic\\swar_a01.Bmg" ||
         Path == "pic\\first.Bmg";
}

// The progress calls differ from the number of archives. The scene masks hold 10 paths: modes
// other than 2 make 1 + 10 = 11 calls, while mode 2 makes 1 call and registers nothing. The maze
// parts, which do not depend on the mode, make 5 calls either way.
void RegisterGroup(media::TQo_CachePicDB& Database, uint8_t MemoryMode, const ArchiveGroup& Group,
                   const std::function<void()>& Progress) {
  // A group that depends on the memory mode draws once more as it begins,
  // whether or not it is skipped.
  if (Group.NotInShortMemory && Progress) Progress();
  if (Group.NotInShortMemory && MemoryMode == kShortMemory) return;
  for (std::string_view path : Group.Paths) {
    if (Progress && !DrawsNoProgress(path)) Progress();
    media::RegisterArchive(Database.Archives, Database.Files, path);
  }
}

}  // namespace

// The number of progress calls depends on the tables and the mode: as they stand, 88 in modes
// other than 2 and 62 in mode 2. Adding a path or a group changes these totals, which matters to a
// caller that draws a share of the whole.
void RegisterPicturePacks(media::TQo_CachePicDB& Database, uint8_t MemoryMode,
                          const std::function<void()>& Progress) {
  if (Progress) Progress();
  Database.LoadFolder("menu\\skins\\default\\", 0, 0);
  RegisterGroup(Database, MemoryMode, kGeneralPictures, Progress);
  if (Progress) Progress();
  Database.LoadTgaFolder("SkillLight\\");
  for (const ArchiveGroup& group : kLaterGroups) RegisterGroup(Database, MemoryMode, group, Progress);
  if (Progress) Progress();
  // The split here is not the one used for the groups: mode 1 registers every archive, yet reads
  // the second list, just as mode 2 does.
  media::LoadPictureList(Database, MemoryMode == 0 ? "pic\\1.bls" : "pic\\2.bls", 0, 0);
  if (Progress) Progress();
  media::LoadPictureList(Database, "pic\\item2.bls", 0, 0);
}

}  // namespace shell
