// The preview figure: which layers are drawn, in which order, with which
// shapes and rows, and where; the portrait's fixed frame; the real sprite
// drawing at the feet point.
#include "shell/roles/role_preview.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/sprites/person_sprite.h"
#include "tests/actors/sprite_support.h"
#include "tests/shell/figure_drawer_fake.h"

namespace shell {
namespace {

using actors::test::PutWord;

class RolePreviewTest : public actors::test::SpriteTest {
 protected:
  RolePreviewTest() {
    for (const TBodySets* sets : {BodySetsOf(3), BodySetsOf(4)}) {
      for (std::string_view name : {sets->Body, sets->Face, sets->Slot1, sets->Slot1High, sets->Unused, sets->Slot2,
                                    sets->Slot4, sets->Slot5, sets->Slot3, sets->Portrait}) {
        Open(std::string(name), {actors::test::OneRowShape()});
      }
    }
    image.SetPos(100, 200);
    image.SetSize(40, 90);
    image.Drawer = &drawer;
  }
  // An item row with look ids for kinds 1..4 and a look class.
  void AddItem(uint16_t id, std::array<uint16_t, 4> looks, uint8_t lookClass = 0) {
    std::vector<uint8_t>& rec = world.Item(id);
    for (int kind = 0; kind < 4; ++kind) PutWord(rec, 22 + 2 * kind, looks[kind]);
    rec[408] = lookClass;
  }
  void Dress(uint8_t kind, std::array<uint16_t, 7> equip) {
    image.PreviewBody.BodyKind = kind;
    for (size_t slot = 0; slot < equip.size(); ++slot) image.PreviewBody.MainEquip[slot].ItemId = equip[slot];
  }

  TZJ_RoleImage image;
  RecordingDrawer drawer;
};

TEST(RolePreviewOrder, TheGarmentsLookClassChoosesTheDrawOrder) {
  const TDrawOrder a{0, 3, 1, 2, 4, 5, 6}, b{0, 3, 1, 4, 2, 5, 6}, c{0, 3, 1, 5, 2, 4, 6}, d{0, 3, 1, 4, 5, 2, 6};
  struct Case {
    uint8_t kind, lookClass;
    TDrawOrder order;
  };
  const Case cases[] = {
      {3, 5, b}, {3, 13, b}, {3, 6, c},  {3, 14, c}, {3, 7, d},  {3, 15, d}, {3, 4, a}, {3, 0, a},  {3, 9, a},
      {4, 9, b}, {4, 13, b}, {4, 10, c}, {4, 14, c}, {4, 11, d}, {4, 15, d}, {4, 8, a}, {4, 12, a}, {4, 5, a},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.kind) + "/" + std::to_string(k.lookClass));
    EXPECT_EQ(DrawOrderOf(k.kind, k.lookClass), k.order);
  }
}

TEST_F(RolePreviewTest, AMaleFigureIsLayeredInTheOrderOfItsGarmentAtTheFeetPoint) {
  // The creation window's default clothes: 21000 in slot 2 (look class 6:
  // order C, positions 6..1 = slots 6, 4, 2, 5, 1, 3) and 24000 in slot 5.
  AddItem(21000, {1, 2, 4020, 5020}, 6);
  AddItem(24000, {1, 2, 4050, 5050});
  AddItem(101, {1, 2, 4001, 5001});  // hat, first slot-1 set
  AddItem(301, {1, 2, 4031, 5031});  // weapon: shape one below its look id
  AddItem(401, {1, 2, 4040, 5040});
  AddItem(601, {1, 2, 4060, 5060});  // slot 6 never shows
  Dress(3, {0, 101, 21000, 301, 401, 24000, 601});
  image.PreviewBody.LookNo = 2;
  image.PreviewBody.SecondLookNo = 5;
  image.PreviewBody.ActionRow = 3;  // facing 3
  image.Paint();
  const std::string at = " 11 255 @118,282";  // row 8 + facing 3; (100 + 20 - 2, 200 + 90 - 8)
  EXPECT_EQ(drawer.Calls,
            (std::vector<std::string>{"004 4002" + at, "004s 4040" + at, "004e 4020" + at, "004a 4050" + at,
                                      "004h 4105" + at, "004c 4001" + at, "004w 4030" + at}));
}

TEST_F(RolePreviewTest, LayersThatMustNotShowAreLeftOut) {
  AddItem(21000, {1, 2, 4020, 5020}, 10);  // female order C
  AddItem(102, {1, 2, 4233, 5233});        // hat: 233 is past the first slot-1 set
  AddItem(302, {1, 2, 4000, 5000});        // weapon not above the base
  AddItem(402, {1, 2, 1000, 1000});        // no look for the body
  AddItem(502, {1, 2, 4050, 5050});
  Dress(4, {0, 102, 21000, 302, 402, 502, 0});
  world.Sets.erase("005a");  // a set that is not there is skipped
  image.Paint();
  const std::string at = " 12 255 @118,282";  // row 8 + facing 4, the action code 4 it was created with
  EXPECT_EQ(drawer.Calls,
            (std::vector<std::string>{"005 5000" + at, "005e 5020" + at, "005h 5100" + at, "005c_1 5233" + at}));

  // Without a hat the face comes last; empty slots and unknown items draw nothing.
  drawer.Calls.clear();
  Dress(4, {0, 0, 0, 302, 777, 0, 0});
  image.Paint();
  EXPECT_EQ(drawer.Calls, (std::vector<std::string>{"005 5000" + at, "005h 5100" + at}));
}

TEST_F(RolePreviewTest, ThePortraitFollowsTheBodyAlwaysAtFrameZero) {
  Dress(4, {});
  image.ShowPortrait = 1;
  image.PreviewPortrait.BodyKind = 4;
  image.PreviewPortrait.SecondLookNo = 7;
  image.PreviewPortrait.ActionRow = 3;
  image.PreviewPortrait.PosePhase = 255;
  image.PreviewPortrait.ScreenX = 342, image.PreviewPortrait.ScreenY = 261;
  image.Paint();
  ASSERT_EQ(drawer.Calls.size(), 3u);
  EXPECT_EQ(drawer.Calls[2], "005f 5608 3 0 @342,261");
  EXPECT_EQ(image.PreviewPortrait.PosePhase, 0);

  drawer.Calls.clear();
  image.PreviewPortrait.BodyKind = 3;
  image.PreviewPortrait.SecondLookNo = 0;
  image.Paint();
  EXPECT_EQ(drawer.Calls.back(), "004f 4601 3 0 @342,261");
}

// The creation pages give the portrait action code 37: its row is that code
// in the person's facing, whatever row the person stood in before.
TEST_F(RolePreviewTest, ThePortraitStandsInItsOwnersActionCode) {
  Dress(3, {});
  image.ShowPortrait = 1;
  image.PreviewPortrait.BodyKind = 3;
  image.PreviewPortrait.SecondLookNo = 2;
  image.PreviewPortrait.Action = 37;
  image.PreviewPortrait.ActionRow = 0;
  image.PreviewPortrait.ScreenX = 342, image.PreviewPortrait.ScreenY = 261;
  image.Paint();
  EXPECT_EQ(drawer.Calls.back(), "004f 4603 37 0 @342,261");
}

TEST_F(RolePreviewTest, BodiesOtherThanTheTwoPlayerBodiesDrawNothing) {
  image.ShowPortrait = 1;
  image.PreviewPortrait.BodyKind = 3;
  for (uint8_t kind : {0, 1, 2, 5}) {
    SCOPED_TRACE(int(kind));
    Dress(kind, {});
    image.Paint();
    EXPECT_TRUE(drawer.Calls.empty());
  }
  EXPECT_EQ(TZJ_RoleImage().PreviewBody.BodyKind, 1);  // as created
}

TEST_F(RolePreviewTest, TheSpriteDrawingPlacesTheBodyAtTheFeetPoint) {
  // Only the body set holds a frame for row 12 (facing 4, as created).
  testkit::SpriteShape body;
  body.RowCounts[12] = 1;
  body.LastRow = 12;
  body.Frames.push_back(actors::test::AsymmetricFrame());
  for (const char* name : {"004h", "004c", "004c_1", "004e", "004s", "004a", "004w"}) world.Sets.erase(name);
  actors::Trole_show* set = Open("004", {body});
  actors::test::Surface viaImage(300, 400), direct(300, 400);
  Dress(3, {});
  image.Drawer = &SpriteFigureDrawer();
  world.Main = viaImage.Target();
  image.Paint();

  world.Main = direct.Target();
  actors::THuman person(-2);
  person.BodyKind = 3;
  person.ScreenX = 118, person.ScreenY = 282;
  uint8_t count = 0, counter = 0;
  actors::Draw(*set, 4000, 12, count, counter, person, 0, 255, 1, 255, 0, 0, 0, 0);
  ASSERT_FALSE(direct.Drawn().empty());
  EXPECT_EQ(viaImage.Drawn(), direct.Drawn());
}

}  // namespace
}  // namespace shell
