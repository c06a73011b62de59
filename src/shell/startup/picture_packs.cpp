#include "shell/startup/picture_packs.h"

#include <initializer_list>
#include <string_view>

#include "media/pictures/archives/archive_list.h"
#include "media/pictures/database/picture_loading.h"
#include "platform/files/files.h"

namespace shell {

namespace {

// The archives' folder; the groups name the archives in it.
constexpr std::string_view kArchiveFolder = "pic\\";

// Groups of archives; the short memory mode (2) leaves some out.
struct ArchiveGroup {
  bool NotInShortMemory;
  std::initializer_list<std::string_view> Names;
};

const ArchiveGroup kGeneralPictures = {false,
                                       {"images.Bmg", "images_1.Bmg", "images_2.Bmg", "images_3.Bmg", "images_01.Bmg",
                                        "images_a01.Bmg", "images_a02.Bmg", "images_a03.Bmg", "images_b01.Bmg"}};

// After the skill-light folder.
const ArchiveGroup kLaterGroups[] = {
    // Scene masks.
    {true,
     {"images1.Bmg", "images1_1.Bmg", "images1_2.Bmg", "images1_3.Bmg", "images1_a01.Bmg", "images1_02.Bmg",
      "images1_test.Bmg", "Ani.Bmg", "Ani_a01.Bmg", "jump.Bmg"}},
    // Maze parts.
    {false, {"images2.Bmg", "images2_1.Bmg", "images2_2.Bmg", "images2_01.Bmg", "images2_a01.Bmg"}},
    // Skill light effects.
    {true,
     {"images3.Bmg", "images3_1.Bmg", "images3_01.Bmg", "images3_a01.Bmg", "images3_a02.Bmg", "images3_a03.Bmg",
      "images3_b01.Bmg"}},
    // Caption light effects.
    {true, {"images5.Bmg", "images5_a01.Bmg"}},
    // Item and skill icons, further pictures, then the JPEG archives.
    {false, {"item.Bmg",      "item_1.Bmg",    "item_01.Bmg",   "item_a01.Bmg", "item_a02.Bmg",  "item_b01.Bmg",
             "item1.Bmg",     "item1_1.Bmg",   "item1_2.Bmg",   "item1_01.Bmg", "item1_a01.Bmg", "item1_a02.Bmg",
             "item1_b01.BMg", "item2.Bmg",     "item2_1.Bmg",   "item2_01.Bmg", "item2_a01.Bmg", "item2_b01.Bmg",
             "item3.Bmg",     "item3_a01.Bmg", "item3_b01.Bmg", "item4.Bmg",    "item4_a01.Bmg", "swar.Bmg",
             "swar_a01.Bmg",  "first.Bmg",     "map.Jmg",       "map_01.Jmg",   "map_02.Jmg",    "map_a01.Jmg",
             "map_a02.Jmg",   "map_a03.Jmg",   "map_a04.Jmg",   "map_b01.Jmg",  "jpeg.Jmg",      "jpeg_01.Jmg",
             "jpeg_a01.Jmg",  "jpeg_b01.Jmg",  "bgp.Jmg",       "bgp_a01.Jmg",  "Ani.Jmg",       "ani_a01.Jmg",
             "jump.Jmg",      "jump_a01.Jmg"}},
    // Role pictures.
    {true,
     {"JRole.Jmg", "JRole_1.Jmg", "JRole_2.Jmg", "JRole_01.Jmg", "JRole_a01.Jmg", "JRole_a02.Jmg", "JRole_b01.Jmg"}},
};

constexpr uint8_t kShortMemory = 2;

// These follow "item4.Bmg" without progress drawings of their own.
bool DrawsNoProgress(std::string_view Name) {
  return Name == "item4_a01.Bmg" || Name == "swar.Bmg" || Name == "swar_a01.Bmg" || Name == "first.Bmg";
}

void RegisterGroup(media::TQo_CachePicDB& Database, const platform::FileSystem::FolderReader& Folder,
                   uint8_t MemoryMode, const ArchiveGroup& Group, const std::function<void()>& Progress) {
  // A group that depends on the memory mode draws once more as it begins,
  // whether or not it is skipped.
  if (Group.NotInShortMemory && Progress) Progress();
  if (Group.NotInShortMemory && MemoryMode == kShortMemory) return;
  for (std::string_view name : Group.Names) {
    if (Progress && !DrawsNoProgress(name)) Progress();
    media::RegisterArchive(Database.Archives, Folder, name);
  }
}

}  // namespace

void RegisterPicturePacks(media::TQo_CachePicDB& Database, uint8_t MemoryMode, const std::function<void()>& Progress) {
  if (Progress) Progress();
  Database.LoadFolder("menu\\skins\\default\\", 0, 0);
  // The archives' folder is found once for all of them.
  const platform::FileSystem::FolderReader folder = Database.Files.ReadFolder(kArchiveFolder);
  RegisterGroup(Database, folder, MemoryMode, kGeneralPictures, Progress);
  if (Progress) Progress();
  Database.LoadTgaFolder("SkillLight\\");
  for (const ArchiveGroup& group : kLaterGroups) RegisterGroup(Database, folder, MemoryMode, group, Progress);
  if (Progress) Progress();
  media::LoadPictureList(Database, MemoryMode == 0 ? "pic\\1.bls" : "pic\\2.bls", 0, 0);
  if (Progress) Progress();
  media::LoadPictureList(Database, "pic\\item2.bls", 0, 0);
}

}  // namespace shell
