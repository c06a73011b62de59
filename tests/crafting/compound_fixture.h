#pragma once
// The compound window over the item managers' small world: an item table of
// compound materials, the role window the bag widgets come from, a skill
// table with the two compound skills and the settings files' roots.
#include <memory>
#include <string>
#include <vector>

#include "../items/items_fixture.h"
#include "crafting/compound/compound_form.h"
#include "gamedb/table_files/table_format.h"
#include "items/role_window/role_window.h"
#include "platform/files/files.h"
#include "seams/shell.h"
#include "testkit/bytes.h"
#include "testkit/skill_rows.h"
#include "widgets/widget_state.h"

namespace crafting::test {

// Item ids of the compound table.
enum : uint16_t {
  kOre = 31001,        // main material 30
  kHerb = 31002,       // main material 10
  kGem = 31003,        // main material 20
  kBook = 31004,       // an encyclopedia (type 141, level 1)
  kCrystal = 31005,    // class 52
  kCritical = 31006,   // class 54
  kBlade = 31007,      // kind 3
  kGun = 31008,        // kind 1, class 11
  kCloak = 31009,      // kind 6, type 142, no main material
  kHat = 31010,        // kind 6
  kCoat = 31011,       // kind 2
  kCritBlade = 31012,  // kind 3, type 137
  kNoMix = 31013,      // flag 0x0004
  kBig = 31014,        // 2 x 1
  kNoMaterial = 31015,
  kSame = 31016,  // main material 30 as the ore
};

struct CompoundItem {
  uint16_t Id;
  const char* Name;
  uint8_t Kind = 0, Type = 0, Class = 0, Level = 0;
  uint16_t MainMaterial = 0, Flags = 0;
  uint8_t Width = 1;
};

inline const std::vector<CompoundItem>& CompoundItems() {
  static const std::vector<CompoundItem> items{
      {kOre, "銅礦", 0, 0, 0, 0, 30},
      {kHerb, "藥草", 0, 0, 0, 0, 10},
      {kGem, "寶石", 0, 0, 0, 0, 20},
      {kBook, "鍊金百科", 0, 141, 0, 1, 5},
      {kCrystal, "魔晶石", 0, 0, 52, 0, 5},
      {kCritical, "爆擊水晶", 0, 0, 54, 0, 5},
      {kBlade, "短刀", 3, 0, 0, 0, 40},
      {kGun, "火槍", 1, 0, 11, 0, 40},
      {kCloak, "披風", 6, 142, 0, 0, 0},
      {kHat, "帽子", 6, 0, 0, 0, 8},
      {kCoat, "外衣", 2, 0, 0, 0, 9},
      {kCritBlade, "重劍", 3, 137, 0, 0, 9},
      {kNoMix, "很長的名字七字", 0, 0, 0, 0, 9, 0x0004},
      {kBig, "大箱", 0, 0, 0, 0, 9, 0, 2},
      {kNoMaterial, "空殼", 0, 0, 0, 0, 0},
      {kSame, "鐵礦", 0, 0, 0, 0, 30},
      {kCompoundHelperItem, "合成輔助劑", 0, 0, 0, 0, 0},
      {kFreeCellProbe, "空格", 0, 0, 0, 0, 0},
  };
  return items;
}

struct SettingsShell : seams::RoadShell {
  explicit SettingsShell(platform::FileSystem& files) : files_(files) {}
  platform::FileSystem* Files() override { return &files_; }
  platform::FileSystem& files_;
};

class CompoundTest : public items::test::ItemsTest {
 public:
  static constexpr int32_t kPlayerId = 4242;

  CompoundTest() {
    std::vector<testkit::TableRow> rows;
    for (const CompoundItem& i : CompoundItems()) {
      testkit::ItemSpec spec{.Id = i.Id,
                             .NameUtf8 = i.Name,
                             .Picture = 501,
                             .Kind = i.Kind,
                             .Type = i.Type,
                             .Class = i.Class,
                             .Width = i.Width,
                             .Flags = i.Flags,
                             .Level = i.Level};
      rows.push_back(testkit::ItemRow(spec).Set(gamedb::ItemOffset::MainMaterial, i.MainMaterial));
    }
    roots_.Write("Data\\Item.Dat", testkit::TableFile(gamedb::kItemFormat, rows));
    tables_.Item.LoadFromFile(roots_.Files());
    roots_.Write(gamedb::kSkillFormat.Path,
                 testkit::SkillTableFile({{.Id = kMiddleCompoundSkill, .NameUtf8 = "中階鍊金術", .Family = 301},
                                          {.Id = kHighCompoundSkill, .NameUtf8 = "高階鍊金術", .Family = 302}}));
    tables_.Skill.LoadFromFile(roots_.Files());
    P().Id = kPlayerId;
    RegisterCompoundHandlers(connect_);
    widgets::SetPictureDatabase(&db_);
    role_ = std::make_unique<items::TQo_EquipForm2>();
    form_ = std::make_unique<TWy_CompoundForm>();
  }
  ~CompoundTest() override {
    form_.reset();
    role_.reset();
    widgets::SetPictureDatabase(nullptr);
  }
  // Into the bag, and the role window's widgets copied from it.
  void Bag(int32_t slot, uint16_t id, int32_t count) {
    Put(slot, id, count);
    role_->CopyFromRoleWindow();
  }
  void Learn(bool middle, bool high) {
    P().Skills[301].Level = middle ? 1 : 0;
    P().Skills[302].Level = high ? 1 : 0;
    form_->ReadLearnedSkills();
  }
  // A press and a click on the bag widget, as the mouse gives them.
  void Click(int32_t slot) {
    form_->BagSlotMouseDown(slot);
    form_->BagSlotClick(slot);
  }
  std::string B5(const char* utf8) { return base::Big5Text(utf8); }
  TWy_CompoundForm& F() { return *form_; }

  SettingsShell shell_{roots_.Files()};
  base::ScopedService<seams::RoadShell> shellScope_{shell_};
  std::unique_ptr<items::TQo_EquipForm2> role_;
  std::unique_ptr<TWy_CompoundForm> form_;
};

}  // namespace crafting::test
