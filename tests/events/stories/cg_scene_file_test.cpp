// Picture-story scenes read from their package: the members the test kit
// writes, the message boxes of a wrong version or a cut section, the stand-in
// scene 12003, bounds that fail a section, and the lumps' clickable areas.
#include "events/stories/cg_scene_file.h"

#include <gtest/gtest.h>
#include <cstdint>

#include "base/big5_text.h"
#include "events/stories/avg_manage.h"
#include "scene_events_fixture.h"
#include "testkit/cg_writer.h"

namespace events::test {
namespace {

using testkit::CgMember;

testkit::EveCdnFields Cdn(uint8_t category, uint16_t kind, uint16_t subKind, uint8_t link = 1) {
  testkit::EveCdnFields f;
  f.Category = category;
  f.Kind = kind;
  f.SubKind = subKind;
  f.Link = link;
  return f;
}

// A scene of one lump, a head list of event 1 and one two-line surface.
CgMember SmallScene(const std::string& name) {
  CgMember m;
  m.SceneName = name;
  m.Lumps = {{7, {"door", 100, 50, {2}}, 200, 150}};
  m.Head = {"head", 0, 0, {1}};
  testkit::EveEvent first;
  first.Index = 1;
  first.Conditions = {{Cdn(0, 0, 0), {Cdn(1, 1, 0)}}};
  testkit::EveEvent second;
  second.Index = 2;
  second.Conditions = {{Cdn(0, 0, 0), {}}};
  m.Events = {first, second};
  testkit::EveInteract surface;
  surface.Index = 3;
  surface.SurfaceKind = 1;
  surface.Lines = {{0, 501, 1, 1}, {0, 502, 1, 3}};
  m.Interacts = {surface};
  return m;
}

class CgSceneFileTest : public SceneEventsTest {
 protected:
  // The package with its members, and a manager that opened it.
  TAvgManage& Open(const testkit::CmgPackage& package) {
    roots_.Write("Data\\CGEve.cmg", testkit::WriteCgPackage(package));
    Package({});
    shown_.Messages.clear();
    return *M().Avg;
  }
  TAvgManage& OpenOne(int32_t key, const std::vector<uint8_t>& member) { return Open({{{key, member}}}); }
};

TEST_F(CgSceneFileTest, AMemberReadsIntoTheSceneWithItsSurfaces) {
  TAvgManage& avg = OpenOne(31, testkit::WriteCgMember(SmallScene("story")));
  ASSERT_TRUE(avg.LoadCGEvent("31"));
  const TCGScene& scene = *avg.Scene();
  EXPECT_EQ(scene.SceneName, "story");
  EXPECT_EQ(scene.Lumps.Count, 1);
  ASSERT_NE(scene.Lumps.At(7), nullptr);
  EXPECT_EQ(scene.Lumps.At(7)->EventIndex[1], 2);
  EXPECT_EQ(scene.Head.EventCount, 1);
  EXPECT_EQ(scene.Eves.At(1)->Cdns[1].Results[1].Category, 1);
  ASSERT_NE(avg.Surfaces[3], nullptr);
  EXPECT_EQ(avg.Surfaces[3]->LineCount, 2);
  EXPECT_EQ(avg.Surfaces[3]->FirstListLine, 2);
  EXPECT_EQ(avg.Surfaces[3]->ListLineCount, 1);
  EXPECT_TRUE(shown_.Messages.empty());
}

TEST_F(CgSceneFileTest, AWrongVersionShowsItsThreeBoxesInOrder) {
  for (uint16_t version : {2, 4}) {
    CgMember m = SmallScene("v");
    m.Version = version;
    TAvgManage& avg = OpenOne(31, testkit::WriteCgMember(m));
    EXPECT_FALSE(avg.LoadCGEvent("31"));
    EXPECT_EQ(shown_.Messages,
              (std::vector<std::string>{base::Big5Text("所要開啟的CG檔版本: ") + std::to_string(version) +
                                            base::Big5Text(" 與編輯器CG版本: 3不符!!"),
                                        base::Big5Text("讀檔失敗!!!") + "\rRead SceneHead.", "Open CGEveMrg Error!!"}))
        << version;
  }
}

TEST_F(CgSceneFileTest, ACutEveSectionShowsFourBoxesWithTheCountersReached) {
  const testkit::EveWritten written = testkit::WriteCgMemberMarked(SmallScene("cut"));
  // Cut inside the first result of the first event's first condition.
  TAvgManage& avg = OpenOne(31, written.CutAt("Eve#1.Cdn#1.Result#1", 5));
  EXPECT_FALSE(avg.LoadCGEvent("31"));
  EXPECT_EQ(shown_.Messages,
            (std::vector<std::string>{base::Big5Text("發生錯誤!! TMainForm.ReadClsFmt()") +
                                          "\rRead Eve->Cdn->Result.; ErrNo1: 1; ErrNo2: 1; ErrNo3: 1",
                                      "Fail!! When Read Eve.", base::Big5Text("讀檔失敗!!!") + "\rRead Eve.",
                                      "Open CGEveMrg Error!!"}));
}

TEST_F(CgSceneFileTest, BoundsPastTheirLimitsFailTheirSection) {
  struct Case {
    const char* what;
    void (*spoil)(CgMember&);
    const char* context;
  };
  const Case cases[] = {
      {"lump index 51", [](CgMember& m) { m.Lumps[0].Index = 51; }, "Read Lump."},
      {"11 event indexes", [](CgMember& m) { m.Head.Events.assign(11, 1); }, "Read HeadContain."},
      {"31 conditions", [](CgMember& m) { m.Events[0].Conditions.resize(31); }, "Read Eve."},
      {"31 results", [](CgMember& m) { m.Events[0].Conditions[0].Results.resize(31); }, "Read Eve."},
      {"event index 51", [](CgMember& m) { m.Events[1].Index = 51; }, "Read Eve."},
      {"11 lines", [](CgMember& m) { m.Interacts[0].Lines.resize(11); }, "Read Itr."},
  };
  for (const Case& c : cases) {
    CgMember m = SmallScene("bad");
    c.spoil(m);
    TAvgManage& avg = OpenOne(31, testkit::WriteCgMember(m));
    EXPECT_FALSE(avg.LoadCGEvent("31")) << c.what;
    ASSERT_EQ(shown_.Messages.size(), 4u) << c.what;
    EXPECT_EQ(shown_.Messages[1], std::string("Fail!! When ") + c.context) << c.what;
  }
}

TEST_F(CgSceneFileTest, AnUnknownSceneTakesScene12003AndWithoutItNoneLoads) {
  TAvgManage& avg =
      Open({{{12003, testkit::WriteCgMember(SmallScene("fallback"))}, {40, testkit::WriteCgMember(SmallScene("x"))}}});
  ASSERT_TRUE(avg.LoadCGEvent("77"));
  EXPECT_EQ(avg.Scene()->SceneName, "fallback");

  TAvgManage& without = OpenOne(40, testkit::WriteCgMember(SmallScene("x")));
  EXPECT_FALSE(without.LoadCGEvent("77"));
  EXPECT_EQ(shown_.Messages,
            (std::vector<std::string>{base::Big5Text("erg中找不到") + "77.ncgeIn <procedure TAvgManage.LoadCGEvent>"}));
}

TEST_F(CgSceneFileTest, EmptyMissingOrOversizedPackagesLoadNothing) {
  // No file at all.
  Package({});
  EXPECT_FALSE(M().Avg->Package().IsOpen());
  EXPECT_FALSE(M().Avg->LoadCGEvent("12003"));
  EXPECT_FALSE(Open({}).LoadCGEvent("12003"));  // an entry count of 0
  // A member that lies past the end of the file.
  testkit::CmgPackage outside{{{12003, testkit::WriteCgMember(SmallScene("o")), 4000, std::nullopt}}};
  EXPECT_FALSE(Open(outside).LoadCGEvent("12003"));
  // A count the index cannot hold: the package is dropped at creation.
  testkit::CmgPackage huge{{{12003, testkit::WriteCgMember(SmallScene("h"))}}, 70000};
  EXPECT_TRUE(Open(huge).Package().KeyList().empty());
}

TEST_F(CgSceneFileTest, ALumpTakesPointsStrictlyInsideItsAreaWidenedBy20) {
  TCGScene scene;
  scene.Lumps.Slots[4] = std::make_unique<TLump>();
  TLump& lump = *scene.Lumps.Slots[4];
  lump.X = 100, lump.X2 = 200, lump.Y = 50, lump.Y2 = 60;
  scene.Lumps.Count = 1;
  for (const auto& [x, y, hit] : std::vector<std::tuple<int, int, int>>{
           {101, 55, 4}, {219, 55, 4}, {100, 55, 0}, {220, 55, 0}, {150, 50, 0}, {150, 79, 4}, {150, 80, 0}})
    EXPECT_EQ(scene.LumpAt(x, y), hit) << x << "," << y;
  // A far corner at the end of the range widens without overflowing.
  lump.X2 = lump.Y2 = INT32_MAX;
  EXPECT_EQ(scene.LumpAt(2000000000, 55), 4);
  // Only the first LumpCount filled slots are looked at.
  scene.Lumps.Count = 0;
  EXPECT_EQ(scene.LumpAt(150, 55), 0);
}

}  // namespace
}  // namespace events::test
