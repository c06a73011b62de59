#pragma once
// A small world for the skill tree and study windows: skill, NPC and item
// tables written by the test kit (part of the fire and water trees, a
// partner's chain of study skills), a fire player with two partners, the four
// windows on a widget harness with named pictures, and a protocol whose
// bodies are kept.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/big5_text.h"
#include "fight/skill_trees/skill_tree_form.h"
#include "fight/skill_trees/skill_tree_view_form.h"
#include "fight/skills/npc_skill_study_form.h"
#include "fight/skills/skill_study_form.h"
#include "fight/skills/skill_tree_messages.h"
#include "gamedb/table_files/table_format.h"
#include "items/items.h"
#include "net/messages/player/feature_messages.h"
#include "skill_world_fixture.h"
#include "testkit/skill_rows.h"
#include "testkit/skill_tree_rows.h"

namespace fight_tests {

// Skills of the fixture; the player's families follow the tree skills.
enum : uint16_t {
  kFireA = 13103,
  kFireB = 13104,
  kFireC = 13105,      // a chain, each needing the one before
  kShield = 13400,     // record 4, no prerequisite
  kFireHeart = 13708,  // record 19, page 2
  kWaterA = 12103,
  kWaterB = 12104,
  kPetStep1 = 20301,
  kPetStep2 = 20302,
  kPetStep3 = 20303,  // a partner's chain
  kPetOther = 20310,
  kPetTop = 20311,  // the second's class ends a chain
};
enum : uint16_t { kFamFireA = 41, kFamFireB = 42, kFamFireC = 43, kFamShield = 44, kFamHeart = 45, kFamWaterA = 46 };
enum : uint16_t { kStudyPetA = 31001, kStudyPetB = 31002 };
inline constexpr uint8_t kTreeMax = 5;
inline constexpr int32_t kTreePlayerId = 4343;

class SkillTreeFixture : public SkillWorldFixture {
 protected:
  void SetUp() override {
    auto treeRow = [](uint16_t id, const char* name, uint16_t family, uint16_t prereq, uint8_t cls = 1) {
      testkit::TreeSkillSpec spec;
      spec.Skill = {.Id = id, .NameUtf8 = name, .Kind = 2, .Family = family, .Icon = family, .MaxLevel = kTreeMax};
      spec.Prereq1 = prereq;
      spec.GreyIcon = static_cast<uint16_t>(family * 100);
      spec.StudyClass = cls;
      return testkit::TreeSkillRow(spec);
    };
    auto petRow = [](uint16_t id, uint16_t prereq, uint8_t cls, uint8_t max) {
      testkit::TreeSkillSpec spec;
      spec.Skill = {.Id = id, .NameUtf8 = "獸技", .Kind = 1, .Icon = 9, .MaxLevel = max, .Class = 0};
      spec.Prereq1 = prereq;
      spec.StudyClass = cls;
      return testkit::TreeSkillRow(spec);
    };
    roots.Write(
        gamedb::kSkillFormat.Path,
        testkit::TableFile(
            gamedb::kSkillFormat,
            {treeRow(kFireA, "火球術", kFamFireA, 0), treeRow(kFireB, "烈焰彈", kFamFireB, kFireA),
             treeRow(kFireC, "爆炎球", kFamFireC, kFireB), treeRow(kShield, "火焰護盾", kFamShield, 0),
             treeRow(kFireHeart, "火之心", kFamHeart, 0), treeRow(kWaterA, "水箭", kFamWaterA, 0),
             treeRow(kWaterB, "冰箭", 47, kWaterA), petRow(kPetStep1, 0, 0, 3), petRow(kPetStep2, kPetStep1, 2, 3),
             petRow(kPetStep3, kPetStep2, 0, 3), petRow(kPetOther, 0, 7, 3), petRow(kPetTop, kPetOther, 0, 3)}));
    roots.Write(
        gamedb::kNpcFormat.Path,
        testkit::TableFile(gamedb::kNpcFormat,
                           {testkit::PartnerNpcRow(kStudyPetA, "小狼", {kPetStep1, kPetStep2, kPetStep3, 0, 0, 0}),
                            testkit::PartnerNpcRow(kStudyPetB, "小熊", {kPetOther, kPetTop, 0, 0, 0, 0})}));
    roots.Write(gamedb::kItemFormat.Path, testkit::TableFile(gamedb::kItemFormat, {}));
    LoadTables();
    h.Shell.Width = 800;
    h.Shell.Height = 600;
    for (const char* name : {"Form_SKillFireS1", "Form_SKillFireS2", "Form_SKillWaterS1", "Form_SKillWaterS2",
                             "Form_SKillFireS11", "Form_SKillFire11", "Form_SKillFire12", "Form_SKillFire31",
                             "Form_SKillFire51", "Form_SKillWater11", "Form_SKillWater31", "SkillPointEve"})
      Pic(name, 32, 32);
    // The ring's frames are open in the middle: a click there reaches the icon.
    testkit::SyntheticPicture ring{30, 120, std::vector<uint16_t>(30 * 120, 0)};
    for (int32_t y = 0; y < 120; ++y)
      for (int32_t x = 0; x < 30; ++x)
        if (x < 2 || x >= 28 || y % 30 < 2 || y % 30 >= 28) ring.Pixels[static_cast<size_t>(y * 30 + x)] = 0xF800;
    pictures["Btn_SKill1"] = h.AddPicture("Btn_SKill1", ring);
    MakePlayer(kTreePlayerId);
    player->Kind = 1;
    player->Attr24 = 3;
    AddPartner(1, kStudyPetA, 1);
    AddPartner(2, kStudyPetB, 2);
    player->MainPartnerRow = 1;
    items = std::make_unique<items::TItems>(items::TItemsContext{
        [this] { return &world.tables; }, [this] { return &h.Pictures(); }, [this] { return player.get(); }});
    StartFightManager();
    InstallSkillWindows([] { return nullptr; });
    StartProtocol();
    fight::RegisterSkillTreeMessages(connect);
    tree = new fight::TSkillTreeForm;
    view = new fight::TSkillTreeViewForm;
    study = new fight::TSkillStudyForm;
    npcStudy = new fight::TSkillNpcStudyForm;
    for (widgets::TQo_GrBasic* w : std::initializer_list<widgets::TQo_GrBasic*>{tree, view, study, npcStudy})
      h.UI.Register(w);
  }
  // A named picture of the harness (made once), its index.
  int32_t Pic(const std::string& name, int32_t w = 28, int32_t h3 = 84) {
    if (auto it = pictures.find(name); it != pictures.end()) return it->second;
    const int32_t index = h.AddSolid(name, w, h3, testkit::Rgb565(10, static_cast<uint16_t>(pictures.size() % 60), 20));
    pictures[name] = index;
    return index;
  }

  // Every cell of the bag grid taken.
  void FillBag() {
    for (int32_t c = 1; c <= 50; ++c) items->BagGrid.Cells[static_cast<size_t>(c)].ItemId = 1;
  }

  std::map<std::string, int32_t> pictures;
  std::unique_ptr<items::TItems> items;
  fight::TSkillTreeForm* tree = nullptr;
  fight::TSkillTreeViewForm* view = nullptr;
  fight::TSkillStudyForm* study = nullptr;
  fight::TSkillNpcStudyForm* npcStudy = nullptr;
};

}  // namespace fight_tests
