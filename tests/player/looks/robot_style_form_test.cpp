// The mech style window: the worn mech found in the style table, the replace
// button's grey state, the carousel slide (ten moving frames, arrows ignored
// meanwhile, golden frames at offsets 8 and 80), the two requests and their
// refusals, the transform effect and the input lock it holds, the script
// step's opening and closing, and 23/232 and 23/239 from the server.
#include "player/looks/robot_style_form.h"

#include "character_windows_fixture.h"
#include "media/effects/frame_lights.h"
#include "player/players.h"
#include "seams/player_values.h"
#include "testkit/golden_image.h"
#include "testkit/heard_sounds.h"

namespace player::test {
namespace {

using testkit::Rgb565;

constexpr uint16_t kStyleColours[6] = {
    0, Rgb565(31, 0, 0), Rgb565(0, 63, 0), Rgb565(0, 0, 31), Rgb565(31, 63, 0), Rgb565(0, 63, 31)};
constexpr uint16_t kEffectColours[4] = {0, Rgb565(31, 40, 10), Rgb565(10, 40, 31), Rgb565(31, 20, 31)};  // drawn added

class RobotStyleTest : public CharacterWindowTest {
 protected:
  RobotStyleTest() {
    h_.AddSolid("Form_Style", 353, 333, Rgb565(4, 8, 12));
    for (int s = 1; s <= 5; ++s) h_.AddSolid("icon_Styleb" + std::to_string(s), 172, 256, kStyleColours[s]);
    h_.AddSolid("icon_Stylea1", 45, 45, Rgb565(31, 63, 31));
    h_.AddSolid("btn_replace_g", 67, 25, Rgb565(12, 24, 12));
    h_.AddSolid("S1015400", 20, 20, kEffectColours[1]);
    for (int f = 0; f < 11; ++f)
      h_.AddSolid(std::string("S10013") + (f < 10 ? "0" : "") + std::to_string(f), 10, 10, kEffectColours[2]);
    for (int f = 0; f < 4; ++f) h_.AddSolid("S10155D0" + std::to_string(f), 20, 20, kEffectColours[3]);
    h_.Background = Rgb565(1, 1, 1);
    form = new TQK_RobotStyle;
    h_.UI.Register(form);
    RegisterMechStyleMessages(connect);
    Me().ExtraEquip[12].ItemId = kMech;  // style 2, colour 2
  }
  seams::PlayerValues& Seam() { return base::Service<seams::PlayerValues>(); }
  std::array<uint8_t, 5> Carousel() const { return {form->Left2, form->Left, form->Style, form->Right, form->Right2}; }
  // The slide sounds heard so far.
  int Slides() {
    for (const std::string& path : sounds.Heard()) slides += path.find("SEB0318") != std::string::npos;
    return slides;
  }
  testkit::HeardSounds sounds{{"sound\\SEB0318.wav"}};
  int slides = 0;

  TQK_RobotStyle* form = nullptr;
};

TEST_F(RobotStyleTest, ShowingFindsTheWornMechOrKeepsTheLastChoice) {
  EXPECT_EQ(Carousel(), (std::array<uint8_t, 5>{5, 1, 2, 3, 4}));
  Me().ExtraEquip[12].ItemId = 19029;  // style 4, colour 4
  ToggleRobotStyle(9);
  EXPECT_EQ(form->Visible, 1);
  EXPECT_EQ(form->ItemSlot, 9);
  EXPECT_EQ(Carousel(), (std::array<uint8_t, 5>{2, 3, 4, 5, 1}));
  EXPECT_EQ(form->Colour, 4);
  EXPECT_EQ(near.Take(), (std::vector<std::string>{"role window hidden"}));
  // The preview keeps only the mech of the player's extra slots.
  Me().ExtraEquip[3].ItemId = 15001;
  Me().ExtraEquip[12].ItemId = kOtherMech;
  form->Hide();
  ToggleRobotStyle(9);
  EXPECT_EQ(form->Style, 4);
  EXPECT_EQ(form->Colour, 4);
  EXPECT_EQ(form->Figure->ExtraEquip[3].ItemId, 0);
  EXPECT_EQ(form->Figure->ExtraEquip[12].ItemId, kOtherMech);
  ToggleRobotStyle(9);
  EXPECT_EQ(form->Visible, 0);
}

TEST_F(RobotStyleTest, AnUnchangedChoiceHidesTheReplaceButtonAndAColourShowsIt) {
  ToggleRobotStyle(9);
  h_.Frame();
  EXPECT_EQ(form->ReplaceButton->Visible, 0);
  EXPECT_EQ(h_.Main.At(form->X + 80, form->Y + 306), Rgb565(12, 24, 12));
  // The fourth swatch, through the window manager.
  h_.ClickAt(form->X + 27 + 52 * 3 + 10, form->Y + 256);
  EXPECT_EQ(form->Colour, 4);
  h_.Frame();
  EXPECT_EQ(form->ReplaceButton->Visible, 1);
  form->Colour = 2;
  h_.Frame();
  EXPECT_EQ(form->ReplaceButton->Visible, 0);
}

TEST_F(RobotStyleTest, ASlideTakesTenMovingFramesAndIgnoresTheArrows) {
  ToggleRobotStyle(9);
  form->NextPageClick();
  EXPECT_EQ(Carousel(), (std::array<uint8_t, 5>{4, 5, 1, 2, 3}));
  std::vector<int32_t> offsets;
  for (int frame = 0; frame < 11; ++frame) {
    form->PrevPageClick();  // mid-slide: nothing
    h_.Frame();
    offsets.push_back(form->SlideOffset);
  }
  EXPECT_EQ(offsets, (std::vector<int32_t>{8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 0}));
  EXPECT_FALSE(form->Sliding);
  EXPECT_EQ(form->Style, 1);
  EXPECT_EQ(Slides(), 1);
  // The left arrow turns the other way.
  form->PrevPageClick();
  EXPECT_EQ(form->Style, 2);
  EXPECT_TRUE(form->SlidingPrev);
}

TEST_F(RobotStyleTest, TheSlideIsAGoldenFrameAtOffsets8And80) {
  ToggleRobotStyle(9);
  form->NextPageClick();
  for (int frame = 1; frame <= 10; ++frame) {
    h_.Frame();
    if (frame != 1 && frame != 10) continue;
    const std::string name = "mech_style_slide_" + std::to_string(form->SlideOffset);
    EXPECT_EQ(testkit::CompareWithGolden(name, Crop(form->X - 40, form->Y, 433, 333).data(), 433, 333), "") << name;
  }
  // At offset 80 the old left style 1 stands at 40, the old centre 2 at 128
  // and the old right 3 at 216, cut after its 94th column.
  EXPECT_EQ(h_.Main.At(form->X + 46, form->Y + 100), kStyleColours[1]);
  EXPECT_EQ(h_.Main.At(form->X + 128, form->Y + 100), kStyleColours[2]);
  EXPECT_EQ(h_.Main.At(form->X + 309, form->Y + 100), kStyleColours[3]);
  EXPECT_NE(h_.Main.At(form->X + 310, form->Y + 100), kStyleColours[3]);
}

TEST_F(RobotStyleTest, ReplaceSendsTheSlotStyleAndColourOrAsksForAStyledMech) {
  ToggleRobotStyle(9);
  form->Colour = 5;
  form->ReplaceClick();
  EXPECT_EQ(queue.Take(), (std::vector<std::string>{Bytes({23, 121, 9, 2, 5})}));
  EXPECT_EQ(form->Visible, 0);
  Me().ExtraEquip[12].ItemId = kOtherMech;
  ToggleRobotStyle(9);
  form->ReplaceClick();
  EXPECT_EQ(near.Take().back(), B5("請裝備克羅恩機甲") + "/2000");
  EXPECT_TRUE(queue.Take().empty());
}

TEST_F(RobotStyleTest, TransformRefusesLowLevelsAndVehiclesAndPlaysTheEffectOnlyWhenUnchanged) {
  Me().Level = 19;
  ToggleRobotStyle(9);
  form->TransformClick();
  EXPECT_EQ(near.Take().back(), B5("未滿20級不可變身") + "/2000");
  EXPECT_EQ(form->Visible, 1);
  Me().Level = 20;
  Me().VehicleItemId = 48007;
  form->TransformClick();
  EXPECT_EQ(near.Take().back(), B5("請先取消交通工具") + "/1200");
  EXPECT_EQ(form->Visible, 0);
  EXPECT_TRUE(queue.Take().empty());
  Me().VehicleItemId = 0;
  // A changed style sends both requests without the effect.
  ToggleRobotStyle(9);
  form->Style = 3;
  form->TransformClick();
  EXPECT_EQ(queue.Take(), (std::vector<std::string>{Bytes({23, 121, 9, 3, 2}), Bytes({23, 132, 0})}));
  EXPECT_FALSE(form->EffectPlaying);
  // Unchanged: the effect plays and holds world clicks and walking keys.
  Me().InMechForm = 1;
  ToggleRobotStyle(9);
  form->TransformClick();
  EXPECT_EQ(queue.Take(), (std::vector<std::string>{Bytes({23, 121, 9, 2, 2}), Bytes({23, 132, 1})}));
  EXPECT_TRUE(form->EffectPlaying);
}

TEST_F(RobotStyleTest, TheEffectPlaysItsThreeSpritesInTurnThenLetsGo) {
  ToggleRobotStyle(9);
  form->TransformClick();
  ASSERT_TRUE(form->EffectPlaying);
  // The effect seen at each frame, as the first one not finished when
  // something was drawn over the player; 0 when nothing was.
  std::vector<int> shown;
  for (int frame = 0; frame < 100 && form->EffectPlaying; ++frame) {
    h_.Main.Fill(0);
    int active = 0;
    for (int k = 3; k >= 1; --k)
      if (!form->Effects[static_cast<size_t>(k)]->IsFinished()) active = k;
    form->PlayEffect();
    bool drawn = false;
    for (int32_t y = 200; y < 320 && !drawn; ++y)
      for (int32_t x = 360; x < 440; ++x) drawn = drawn || h_.Main.At(x, y) != 0;
    const int seen = drawn ? active : 0;
    if (shown.empty() || shown.back() != seen) shown.push_back(seen);
    Advance(50);
  }
  EXPECT_FALSE(form->EffectPlaying);
  EXPECT_FALSE(form->EffectPlaying);
  EXPECT_EQ(shown, (std::vector<int>{1, 0, 2, 0, 3, 0}));
}

TEST_F(RobotStyleTest, TheServerTellsTheMechFormOfEveryPlayer) {
  auto form239 = [&](uint32_t id, int value) {
    EXPECT_TRUE(connect.DispatchMsg(Bytes({23, 239, int(id & 0xFF), int(id >> 8 & 0xFF), 0, 0, value})));
  };
  form239(77, 1);
  EXPECT_EQ(Me().InMechForm, 1);
  form239(77, 2);
  EXPECT_EQ(Me().InMechForm, 1);
  form239(0, 0);
  EXPECT_EQ(Me().InMechForm, 1);
  form239(77, 0);
  EXPECT_EQ(Me().InMechForm, 0);
  EXPECT_EQ(Seam().MechLook(), 0);
  // Another player in view; an id nobody has changes nothing.
  manager->EnsurePlayer(12);
  manager->SetPlayerId(12, 900);
  manager->UpdateCount();
  auto* other = dynamic_cast<TBasePlayer*>(manager->Player(12));
  ASSERT_NE(other, nullptr);
  form239(900, 1);
  EXPECT_EQ(other->InMechForm, 1);
  form239(901, 1);
  EXPECT_EQ(Me().InMechForm, 0);
  // 23/232 plays the effect unless a script holds the player.
  near.Script = true;
  EXPECT_TRUE(connect.DispatchMsg(Bytes({23, 232})));
  EXPECT_FALSE(form->EffectPlaying);
  near.Script = false;
  EXPECT_TRUE(connect.DispatchMsg(Bytes({23, 232})));
  EXPECT_TRUE(form->EffectPlaying);
}

// The step is the server's 88/11.
TEST_F(RobotStyleTest, TheScriptStepOpensTheWindowAndItsCloseFinishesTheStep) {
  const auto step = [this] { ASSERT_TRUE(connect.DispatchMsg(Bytes({88, 11}))); };
  step();
  EXPECT_EQ(form->Visible, 0);
  EXPECT_TRUE(near.Take().empty());
  Put(7, kStyleItem);
  Me().ExtraEquip[12].ItemId = kOtherMech;
  step();
  EXPECT_EQ(near.Take(), (std::vector<std::string>{B5("請裝備克羅恩機甲") + "/2000"}));
  Me().ExtraEquip[12].ItemId = kMech;
  step();
  EXPECT_EQ(form->Visible, 1);
  EXPECT_EQ(form->ItemSlot, 7);
  EXPECT_EQ(Me().OpenedByScript, 1);
  near.Take();
  form->CloseButton->OnClick();
  EXPECT_EQ(near.Take(), (std::vector<std::string>{"step done", "step released"}));
  EXPECT_EQ(Me().OpenedByScript, 0);
  // Closed again without a script, nothing is told.
  ToggleRobotStyle(7);
  near.Take();
  form->Hide();
  EXPECT_TRUE(near.Take().empty());
}

}  // namespace
}  // namespace player::test
