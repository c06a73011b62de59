// Fighters in motion on show: status animations (the shared set of slots 3
// and 4, placing, lifting, looping, side-1 mirroring), after-images fading,
// reaction sounds only with sound effects on, the skill-light passes and the
// special-skill cut-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fight/field/attack.h"
#include "fight/field/fight_field.h"
#include "fight/fighters/fight_hum.h"
#include "fight/presentation/battle_light.h"
#include "fight/presentation/presentation_set.h"
#include "fight/rounds/field_stage.h"
#include "fight/rounds/skill_performer.h"
#include "gamedb/table_files/table_format.h"
#include "media/sound/sound_system.h"
#include "platform/devices/audio.h"
#include "show_fixture.h"
#include "testkit/golden_image.h"
#include "testkit/show_motions.h"

namespace fight_tests {
namespace {

constexpr uint16_t kShowMotionsStatusSkill = 20100, kPlaceMotion = 3001, kLiftMotion = 3002;
constexpr uint16_t kCutInSkill = 20200, kCutInMotion = 3100, kRiseSkill = 20201, kRiseMotion = 3101;
constexpr uint16_t kPlainSkill = 20300, kPlainMotion = 3200;
constexpr uint16_t kTenthSkill = 20301, kTenthMotion = 3201, kEleventhSkill = 20302, kEleventhMotion = 3202;

// Gives the fighters two status skills: the first uses the placing motion, and the next id up uses
// the lifting one.
class StatusAnimations : public ShowFixture {
 protected:
  void SetUp() override {
    ShowFixture::SetUp();
    Npcs({{6001, 3, 0, 0, 0, 0}});
    Skills({{kShowMotionsStatusSkill, 0, kPlaceMotion}, {kShowMotionsStatusSkill + 1, 0, kLiftMotion}});
    // Each step has its own x offset, so the fighter's screen point tells which step was applied.
    testkit::MotionDesc place = testkit::StatusMotion(kPlaceMotion, 0, {8, 9, 10}, {{5, 0}, {10, 0}, {15, 0}});
    place.Lights = {testkit::StepLight(500, 1, 1, {{3, 4}})};
    // Only the middle step rises, by 30, so the test can see the lift both begin and end.
    Motions({place, testkit::StatusMotion(kLiftMotion, 1, {2, 16, 17}, {{0, 0}, {4, -30}, {0, 0}})});
  }
  // The set is not the status slot: slot 1 plays in set 3, slots 3 and 4 share set 5, and slot 5
  // plays in set 6.
  fight::KP_TBattleMotion& SetMotion(fight::TFightHum& f, int32_t set) { return f.Presentation(set).Motion; }
  // A fighter as a round leaves it: placing marks it hit until the round reset.
  fight::TFightHum& Settled(uint32_t id, uint8_t col, uint8_t row, uint8_t side = 2) {
    fight::TFightHum& f = Add(id, 3, col, row, side);
    f.HitFlag = f.HitDone = 0;
    return f;
  }
};

// With both slots on, the shared three-step motion starts at step 1 and the next update takes it
// to 2 and then 3. With slot 4 emptied, the third update steps once, past the end, and so returns
// to 1.
TEST_F(StatusAnimations, SlotsThreeAndFourShareSetCWhichStepsTwicePerUpdate) {
  fight::TFightHum& f = Settled(6001, 20, 40);
  f.Statuses[3] = {1, kShowMotionsStatusSkill, 0};
  f.Statuses[4] = {1, kShowMotionsStatusSkill, 0};
  f.UpdateStatusAnimations();
  EXPECT_EQ(f.Statuses[3].Done, 1);
  EXPECT_EQ(f.Statuses[4].Done, 1);
  EXPECT_EQ(SetMotion(f, 5).StepIndex, 1) << "both started it";
  f.UpdateStatusAnimations();
  EXPECT_EQ(SetMotion(f, 5).StepIndex, 3) << "stepped once per slot";
  f.Statuses[4] = {};
  f.UpdateStatusAnimations();
  EXPECT_EQ(SetMotion(f, 5).StepIndex, 1) << "past the last frame it starts again";
}

TEST_F(StatusAnimations, NothingMovesWhileTheFighterActsOrItsHitIsDone) {
  fight::TFightHum& f = Settled(6001, 20, 40);
  f.Statuses[1] = {1, kShowMotionsStatusSkill, 0};
  // Each flag is set back to 0 before the next, so either one alone must be enough to hold the
  // status. Its Done stays 0, and it starts as soon as both are clear.
  for (auto flag : {&fight::TFightHum::Acting, &fight::TFightHum::HitDone}) {
    f.*flag = 1;
    f.UpdateStatusAnimations();
    EXPECT_EQ(f.Statuses[1].Done, 0);
    f.*flag = 0;
  }
  f.UpdateStatusAnimations();
  EXPECT_EQ(f.Statuses[1].Done, 1);
  EXPECT_EQ(fight::StatusSetOf(1), 3);
}

TEST_F(StatusAnimations, ModeZeroPlacesTheFighterAndModeOneLiftsIt) {
  fight::TFightHum& placed = Settled(6001, 20, 40);
  const TPoint home = placed.CellScreenPoint();
  placed.Statuses[2] = {1, kShowMotionsStatusSkill, 0};
  placed.UpdateStatusAnimations();
  placed.UpdateStatusAnimations();
  // The offset counts from the cell's own point and not from the last step: after offsets 5 and 10
  // the fighter stands at 10, not 15.
  EXPECT_EQ(placed.MapX, home.X + 10) << "the second step's offset";
  EXPECT_EQ(placed.MapY, home.Y);

  fight::TFightHum& lifted = Settled(6001, 24, 40);
  const TPoint cell = lifted.CellScreenPoint();
  lifted.Statuses[5] = {1, kShowMotionsStatusSkill + 1, 0};
  lifted.UpdateStatusAnimations();
  lifted.UpdateStatusAnimations();
  EXPECT_EQ(lifted.ArcFlag, 1);
  // The y offset of -30 is kept as a height of 30 and also moves the fighter's map point up.
  EXPECT_EQ(lifted.ArcHeight, 30);
  EXPECT_EQ(lifted.MapX, cell.X + 4);
  EXPECT_EQ(lifted.MapY, cell.Y - 30);
  EXPECT_EQ(lifted.ActionRow, 16);
  EXPECT_DOUBLE_EQ(lifted.Speed, 0.5);
  lifted.UpdateStatusAnimations();
  EXPECT_EQ(lifted.ArcFlag, 0) << "no lift on the third step";
  EXPECT_EQ(lifted.ArcHeight, 0);
  // The third step's offset is zero, so the fighter is back on its cell with no height left over.
  EXPECT_EQ(lifted.MapY, cell.Y);
}

TEST_F(StatusAnimations, SideOneMirrorsFrameCodesAndSwapsVariantsOneAndTwo) {
  struct Code {
    uint8_t in;
    int out;  // -1 keeps the reset value
  };
  // Below 16 only 2 and 6, and 10 and 14, change places; the other codes tried have no mirror.
  // From 16 on the even code and the odd one after it swap, as 16 and 17, or 254 for 255.
  for (const Code& c : {Code{2, 6}, Code{6, 2}, Code{10, 14}, Code{14, 10}, Code{4, -1}, Code{0, -1}, Code{15, -1},
                        Code{16, 17}, Code{17, 16}, Code{200, 201}, Code{255, 254}}) {
    SCOPED_TRACE(c.in);
    const std::optional<uint8_t> out = fight::MirroredFrameCode(c.in);
    EXPECT_EQ(out.has_value(), c.out >= 0);
    if (out) {
      EXPECT_EQ(*out, c.out);
    }
  }
  EXPECT_EQ(fight::MirroredVariant(1), 2);
  EXPECT_EQ(fight::MirroredVariant(2), 1);
  EXPECT_EQ(fight::MirroredVariant(0), 0);
  EXPECT_EQ(fight::MirroredVariant(7), 7);

  // The placing motion is built in a lambda because its light has to be added after StatusMotion
  // has made it.
  Motions({testkit::StatusMotion(kLiftMotion, 1, {2, 4, 16}), [] {
             testkit::MotionDesc m = testkit::StatusMotion(kPlaceMotion, 0, {8});
             m.Lights = {testkit::StepLight(500, 1, 1, {{3, 4}})};
             return m;
           }()});
  for (uint8_t side : {1, 2}) {
    SCOPED_TRACE(side);
    // The side also moves the column, to 21 and 22, so the second fighter does not land on the
    // first one's cell.
    fight::TFightHum& f = Settled(6001, static_cast<uint8_t>(20 + side), 40, side);
    f.Statuses[5] = {1, kShowMotionsStatusSkill + 1, 0};
    // Slots 5 and 1 play in different sets, so the poses and the light can both be read after a
    // single update.
    f.Statuses[1] = {1, kShowMotionsStatusSkill, 0};
    f.UpdateStatusAnimations();
    const fight::KP_TBattleMotion& m = SetMotion(f, 6);
    EXPECT_EQ(m.StepPoses[1], side == 1 ? 6 : 2);
    EXPECT_EQ(m.StepPoses[2], side == 1 ? 0 : 4) << "code 4 keeps the reset value on side 1";
    EXPECT_EQ(m.StepPoses[3], side == 1 ? 17 : 16);
    // Variant 1 gives the picture name its L and variant 2 its R, so the swap can be read from the
    // name.
    EXPECT_EQ(f.Presentation(3).Lights[1].PictureName, side == 1 ? "S500R" : "S500L") << "variant 1 is 2 on side 1";
  }
}

// Gives one skill a plain motion of three steps, which is enough to put a fighter into the acting
// state that after-images need.
class AfterImages : public ShowFixture {
 protected:
  void SetUp() override {
    ShowFixture::SetUp();
    Npcs({{6001, 3, 0, 0, 0, 0}});
    Skills({{kPlainSkill, kPlainMotion}});
    testkit::MotionDesc m = testkit::StraightMotion(kPlainMotion, 3);
    for (auto& step : m.Steps) step.Duration = 100;
    Motions({m});
  }
};

TEST_F(AfterImages, EachImageFadesByItsStepAndThenGoesOut) {
  fight::TFightHum& actor = Add(6001, 3, 20, 40);
  fight::TFightHum& target = Add(6001, 3, 26, 40);
  actor.ChosenSkill = kPlainSkill;
  // After-images are drawn only while the fighter acts, so a real action is started before the
  // images are filled in by hand.
  Field().Attacks[actor.Slot]->StartAction(1, target.Slot);
  ASSERT_TRUE(Field().Attacks[actor.Slot]->SkillPerformer->Started);
  ASSERT_EQ(actor.Acting, 1);
  fight::KP_TBattleMotion& m = actor.Presentation(fight::kActionSet).Motion;
  // Alpha 200 with a step of 60 gives 140, 80 and 20. The fourth draw would go below zero, so it
  // sets 0 and turns the image off.
  m.AfterImages[1] = {100, 100, 8, 2, 200, 60, 1};
  // Here the step of 60 is larger than the alpha of 30, so the first draw already ends the image.
  m.AfterImages[2] = {110, 100, 8, 5, 30, 60, 1};
  std::vector<int> alphas;
  for (int i = 0; i < 4; ++i) {
    actor.DrawAfterImages();
    alphas.push_back(m.AfterImages[1].Alpha);
  }
  EXPECT_EQ(alphas, (std::vector<int>{140, 80, 20, 0}));
  EXPECT_EQ(m.AfterImages[1].Active, 0);
  EXPECT_EQ(m.AfterImages[2].Active, 0) << "a step not smaller than the alpha ends it at once";
  // A new image, so that its unchanged alpha can only come from the fighter no longer acting.
  m.AfterImages[3] = {100, 100, 8, 2, 200, 60, 1};
  actor.Acting = 0;
  actor.DrawAfterImages();
  EXPECT_EQ(m.AfterImages[3].Alpha, 200) << "only while acting";
}

class ReactionSounds : public AfterImages {
 protected:
  void SetUp() override {
    AfterImages::SetUp();
    // The clip has to exist among the test's sounds, or silence would not tell a switch from a
    // missing file.
    sounds.AddEffect("sound\\hit.wav");
  }
};

TEST_F(ReactionSounds, PlayOnlyWithSoundEffectsOn) {
  struct Case {
    const char* what;
    bool hudSound;
    uint8_t effectsOff, quiet;
    bool played;
  };
  fight::TFightHum& actor = Add(6001, 3, 20, 40);
  fight::TFightHum& target = Add(6001, 3, 26, 40);
  actor.ChosenSkill = kPlainSkill;
  // The first case has everything on and each later one changes a single switch, so each of the
  // three must be able to silence the sound alone.
  for (const Case& c :
       {Case{"effects on", true, 0, 0, true}, Case{"sound off", false, 0, 0, false},
        Case{"effects switched off", true, 1, 0, false}, Case{"the performer's sound flag", true, 0, 1, false}}) {
    SCOPED_TRACE(c.what);
    Field().Attacks[actor.Slot]->StartAction(1, target.Slot);
    Field().Attacks[actor.Slot]->SkillPerformer->QuietReactions = c.quiet;
    // The quiet flag belongs to the attacker's performer, and the target finds it through this
    // slot.
    target.PerformerSlot = actor.Slot;
    target.HitFlag = target.HitDone = 1;
    hud.Sound = c.hudSound;
    media::SoundSystem->EffectsOff = c.effectsOff;
    fight::KP_TBattleSound& sound = target.Presentation(fight::kReactionSet).Sound;
    sound.SetEffect(1, "sound\\hit.wav", 0);
    sound.EffectCount = 1;
    // The sound is marked due again in every case, as an earlier case may have played it already.
    sound.Effects[1].State = fight::kSoundDue;
    // Drops the sounds of the action's start, so only the reaction is counted below.
    sounds.Heard();
    Field().PlayReactionSounds();
    // Both the field's pass and the fighter's own are run; the count of one shows that the sound
    // is not played by each of them.
    target.PlayDueSounds();
    EXPECT_EQ(sounds.Heard().size(), c.played ? 1u : 0u);
  }
}

// Holds one fighter and one light made by hand, so the cut-in can be drawn frame by frame without
// an action running.
class CutIn : public ShowFixture {
 protected:
  // As a 16-bit pixel this blue is 248 >> 3 = 31 = 0x001F, the value the tests look for on the
  // surface.
  static constexpr testkit::BmpColor kBanner{0, 0, 248};
  static constexpr testkit::SpriteRgb kBody{200, 200, 0};
  void SetUp() override {
    ShowFixture::SetUp();
    Npcs({{6001, 3, 0, 0, 0, 0}});
    Pictures({{"SpecEffectBg", 100, 8, kBanner}});
    OpenSet("004Sh",
            {testkit::FlatColourShape(
                kBody, testkit::MakeSpriteFrame(20, 30, 0, 0, 20, 30, [](uint32_t, uint32_t) { return 1; }), 3, 1)},
            4710);
    f = &Add(6001, 1, 20, 40, 1);
    f->BodyKind = 3;
    f->LookNo = 0;
    // The index can be looked up only after Pictures has written the banner.
    f->SpecEffectBgPic = pictures.GetPicIndex("SpecEffectBg");
    // A frame lasts 100 ms, so advancing the clock by 100 moves the cut-in on by exactly one
    // frame.
    light.FrameTime = 100;
    light.FigureSide = 1;
  }
  // Puts the fighter back to the moment before the first draw: a ChargeStart of 0 means that the
  // cut-in has not drawn yet. A test may therefore call it again for another run.
  void Cut(const std::string& name, uint8_t lastFrame) {
    light.PictureName = name;
    light.LastFrame = lastFrame;
    f->ChargeOn = 1;
    f->ChargeStart = f->ChargeFrame = f->ChargeFramePrev = 0;
  }
  // Returns one line of the surface from left to right, so two frames can be compared pixel by
  // pixel.
  std::vector<uint16_t> Row(int32_t y) const {
    std::vector<uint16_t> out;
    for (int32_t x = 0; x < kW; ++x) out.push_back(At(x, y));
    return out;
  }
  fight::TFightHum* f = nullptr;
  fight::KP_TLight light;
};

// A figure light draws the fighter of its special slot as a figure, with
// the main-screen windows hidden; with three special slots a frame picture
// stands behind it: "Back" or "Back2" by side for the featured (first)
// fighter, "Back_R" or "Back_L" for the others.
TEST_F(CutIn, AFigureLightDrawsItsFighterOverTheFrameOfItsSlot) {
  constexpr testkit::BmpColor kBack{248, 0, 0}, kBack2{0, 248, 0}, kBackR{248, 248, 0}, kBackL{0, 248, 248};
  Pictures(
      {{"Back", 10, 10, kBack}, {"Back2", 10, 10, kBack2}, {"Back_R", 10, 10, kBackR}, {"Back_L", 10, 10, kBackL}});
  OpenSet("004Sh",
          {testkit::FlatColourShape(
              kBody, testkit::MakeSpriteFrame(20, 30, 0, 0, 20, 30, [](uint32_t, uint32_t) { return 1; }), 7, 1)},
          4710);
  // Red and green of 200 become 25 and 50 in 5 and 6 bits, and blue is 0, which gives 0xCE40. None
  // of the frame colours has this value, so the count below finds only the figure.
  constexpr uint16_t kBody565 = (200 >> 3) << 11 | (200 >> 2) << 5;
  const auto rgb565 = [](testkit::BmpColor c) {
    return static_cast<uint16_t>((c.R >> 3) << 11 | (c.G >> 2) << 5 | (c.B >> 3));
  };
  fight::TFightHum& other = Add(6001, 3, 30, 40, 2);
  struct Case {
    const char* what;
    uint8_t count, side;
    bool featured;
    int32_t boxY;
    std::optional<testkit::BmpColor> back;
  };
  // The last case has a slot count of 4, so no frame picture may appear even though the light's
  // fighter comes first.
  for (const Case& c : {Case{"the featured fighter of three, side 1", 3, 1, true, 60, kBack},
                        Case{"the featured fighter of three, side 2", 3, 2, true, 60, kBack2},
                        Case{"another fighter of three, side 1", 3, 1, false, 60, kBackR},
                        Case{"another fighter of three, side 2", 3, 2, false, 60, kBackL},
                        Case{"no slot count of three", 4, 1, true, -100, std::nullopt}}) {
    SCOPED_TRACE(c.what);
    Clear();
    hud.States.clear();
    fight::TFightField& field = Field();
    field.StageMotion = 0;
    field.SpecialSlotCount = c.count;
    // Index 0 is not used; the featured fighter is the one at index 1, so swapping the first two
    // entries decides which frame is chosen.
    field.SpecialSlots = {0, c.featured ? f->Slot : other.Slot, c.featured ? other.Slot : f->Slot, 0, 0, 0};
    fight::KP_TLight figure;
    figure.FigureSlot = f->Slot;
    figure.FigureSide = c.side;
    figure.Box = {160, c.boxY};
    fight::TFieldStage stage(field);
    figure.Draw(stage, 0);
    EXPECT_EQ(hud.States, std::vector<uint8_t>{2}) << "the windows hidden";
    // For a box at (160, 60) this is pixel (12, 3), the corner of the 10 by 10 frame picture. The
    // last case draws its box at -100 but reads the same pixel, which must stay black.
    EXPECT_EQ(field.StageMotion, 1);
    // The frame's top-left is the figure's point less (148, 185).
    EXPECT_EQ(At(160 - 148, 60 + 128 - 185), c.back ? rgb565(*c.back) : 0);
    // The whole surface is searched, so the check does not depend on where in the box the figure
    // stands.
    int32_t body = 0;
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) body += At(x, y) == kBody565;
    EXPECT_GT(body, 0) << "the figure drawn";
  }
  Field().SpecialSlotCount = 0;
  Field().SpecialSlots.fill(0);
}

TEST_F(CutIn, TheRushEndsWhenTheLightFallsBelowTheFrameReached) {
  Cut("S60000", 3);
  // The last frame is 3, and drawing frames 0 to 3 keeps the cut-in on, the last one included.
  for (int i = 0; i <= 3; ++i) {
    f->DrawChargeEffect(light);
    EXPECT_EQ(f->ChargeOn, 1) << "frame " << i;
    EXPECT_EQ(f->ChargeFrame, i);
    clock.Advance(100);
  }
  // At 400 ms the draw reaches frame 4 but does not end the cut-in yet. The end is found by the
  // next draw, which compares the light's last frame with the frame already reached.
  f->DrawChargeEffect(light);
  EXPECT_EQ(f->ChargeFrame, 4);
  f->DrawChargeEffect(light);
  EXPECT_EQ(f->ChargeOn, 0);
  EXPECT_EQ(f->ChargeFrame, 0);
  // The single entry is the 1 that shows the panels again; drawing the cut-in does not hide them
  // itself.
  EXPECT_EQ(hud.States, std::vector<uint8_t>{1}) << "the panels come back";
}

TEST_F(CutIn, TheRiseEndsAfterOneSecond) {
  // The last frame is only 1, yet at 1000 ms, which is frame 10, the rise is still on. It goes by
  // time, and one more millisecond ends it.
  Cut("S60001", 1);
  f->DrawChargeEffect(light);
  clock.Advance(1000);
  f->DrawChargeEffect(light);
  EXPECT_EQ(f->ChargeOn, 1);
  clock.Advance(1);
  f->DrawChargeEffect(light);
  EXPECT_EQ(f->ChargeOn, 0);
  EXPECT_EQ(hud.States, std::vector<uint8_t>{1});
}

TEST_F(CutIn, TheBannerRepeatsEveryFortyFrames) {
  // The highest last frame keeps the rush from ending before frame 41.
  Cut("S60000", 255);
  std::vector<std::vector<uint16_t>> rows;
  for (int32_t frame : {1, 2, 41}) {
    Clear();
    // The start is set by hand, so each tick leads straight to its frame: 10000 + 100 * 41 = 14100
    // gives frame 41.
    f->ChargeStart = 10000;
    f->ChargeFramePrev = 0;
    clock.SetTick(static_cast<uint32_t>(10000 + 100 * frame));
    f->DrawChargeEffect(light);
    EXPECT_EQ(f->ChargeFrame, frame);
    rows.push_back(Row(100));
  }
  // Frames 1 and 2 must differ, or a banner that stands still would pass the repeat check as well.
  EXPECT_NE(rows[0], rows[1]);
  EXPECT_EQ(rows[0], rows[2]);
  // Frame 1 on side 1: the banner at 40 - 16.
  EXPECT_EQ(rows[0][24], 0x001F);
  EXPECT_EQ(rows[0][23], 0);
}

TEST_F(CutIn, ShortMemoryDrawsNoFigureAndTheFrameMatchesItsGolden) {
  // Whatever is neither the background nor the banner is the figure.
  auto figurePixels = [this] {
    int n = 0;
    for (int32_t y = 0; y < kH; ++y)
      for (int32_t x = 0; x < kW; ++x) n += At(x, y) != 0 && At(x, y) != 0x001F;
    return n;
  };
  // The order matters: the run with the figure comes last, so its frame 3 is what the surface
  // holds for the golden image.
  for (uint8_t memory : {2, 0}) {
    SCOPED_TRACE(memory);
    show.Memory = memory;
    Cut("S60000", 255);
    Clear();
    // The first draw only sets the start time. The surface is cleared and drawn again after 300
    // ms, so the pixels counted are those of frame 3 alone.
    f->DrawChargeEffect(light);
    clock.Advance(300);
    Clear();
    f->DrawChargeEffect(light);
    // Without the figure the frame reached is not counted either.
    EXPECT_EQ(f->ChargeFrame, memory == 2 ? 0 : 3);
    EXPECT_EQ(figurePixels() > 0, memory != 2);
  }
  EXPECT_EQ(testkit::CompareWithGolden("cutin_rush_frame3", surface.Pixels(), kW, kH), "");
}

class SkillLights : public ShowFixture {
 protected:
  void SetUp() override {
    ShowFixture::SetUp();
    Npcs({{6001, 3, 0, 0, 0, 0}});
    Skills({{kCutInSkill, kCutInMotion},
            {kRiseSkill, kRiseMotion},
            {kPlainSkill, kPlainMotion},
            {kTenthSkill, kTenthMotion},
            {kEleventhSkill, kEleventhMotion}});
    // The other motions are copied from this one and keep its four steps of 100; only the id and
    // the lights change. Light 60000 gives the rush and 60001 the rise.
    testkit::MotionDesc cut = testkit::StraightMotion(kCutInMotion, 4);
    for (auto& step : cut.Steps) step.Duration = 100;
    cut.Lights = {testkit::StepLight(60000, 1)};
    cut.Lights[0].LastFrame = 2;
    testkit::MotionDesc rise = cut;
    rise.Id = kRiseMotion;
    rise.Lights = {testkit::StepLight(60001, 1)};
    rise.Lights[0].LastFrame = 30;
    testkit::MotionDesc plain = cut;
    plain.Id = kPlainMotion;
    plain.Lights.clear();
    Motions({cut, rise, plain, CutInAt(kTenthMotion, 10), CutInAt(kEleventhMotion, 11)});
  }
  // Twelve plain lights, light n the cut-in's.
  static testkit::MotionDesc CutInAt(uint16_t id, size_t n) {
    testkit::MotionDesc m = testkit::StraightMotion(id, 4);
    for (auto& step : m.Steps) step.Duration = 100;
    for (size_t i = 1; i <= 12; ++i) m.Lights.push_back(testkit::StepLight(i == n ? 60000 : 500, 1));
    m.Lights[n - 1].LastFrame = 2;
    return m;
  }
  // Each round moves the clock by 30 ms, then ticks the fighters, then starts the lights, so the
  // light pass sees the state of the same frame. Forty rounds make 1200 ms.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      clock.Advance(30);
      Field().TickFighters();
      Field().StartSkillLights();
    }
  }
};

TEST_F(SkillLights, ACutInHidesThePanelsUntilItEnds) {
  fight::TFightHum& actor = Add(6001, 1, 20, 40, 1);
  fight::TFightHum& target = Add(6001, 3, 20, 42);
  actor.ChosenSkill = kCutInSkill;
  Field().Attacks[actor.Slot]->StartAction(1, target.Slot);
  EXPECT_EQ(actor.ChargeOn, 1) << "the performer starts the cut-in";
  Run(40);
  ASSERT_FALSE(hud.States.empty());
  // The state 2 hides the panels and 1 shows them, so the list must begin with the one and end
  // with the other.
  EXPECT_EQ(hud.States.front(), 2);
  EXPECT_EQ(actor.ChargeOn, 0) << "its light has run its two frames";
  EXPECT_EQ(hud.States.back(), 1);
  // The number of changes is kept because a light still running after the cut-in would go on
  // adding hides.
  const size_t shown = hud.States.size();
  Run(3);
  EXPECT_EQ(hud.States.size(), shown) << "no more hiding once it ended";
}

// The fighter's lights are numbered 1..10: a motion's eleventh light and
// later ones are no light of the fighter, and are ignored.
TEST_F(SkillLights, LightNumbersPastTheTenthAreIgnored) {
  struct Case {
    uint16_t skill;
    uint8_t row;
    bool cutIn;
  };
  fight::TFightHum& target = Add(6001, 3, 20, 48);
  // The states are not cleared between the cases, so the eleventh light, which must hide nothing,
  // has to come first.
  for (const Case& c : {Case{kEleventhSkill, 40, false}, Case{kTenthSkill, 44, true}}) {
    SCOPED_TRACE(c.skill);
    // Each case has its own row, so the second actor does not meet the first one, which is still
    // on the field.
    fight::TFightHum& actor = Add(6001, 1, 20, c.row, 1);
    actor.ChosenSkill = c.skill;
    Field().Attacks[actor.Slot]->StartAction(1, target.Slot);
    EXPECT_EQ(actor.ChargeOn, c.cutIn ? 1 : 0);
    Run(40);
    EXPECT_EQ(std::count(hud.States.begin(), hud.States.end(), 2) > 0, c.cutIn);
  }
}

TEST_F(SkillLights, AFighterWithoutMotionEndsThePass) {
  fight::TFightHum& first = Add(6001, 1, 20, 40, 1);
  fight::TFightHum& second = Add(6002, 1, 21, 40, 1);
  fight::TFightHum& target = Add(6001, 3, 20, 42);
  first.ChosenSkill = kPlainSkill;
  second.ChosenSkill = kRiseSkill;
  Field().Attacks[first.Slot]->StartAction(1, target.Slot);
  Field().Attacks[second.Slot]->StartAction(1, target.Slot);
  // The pass goes through the slots in order, so the fighter that loses its motion must stand
  // before the one with the cut-in.
  ASSERT_LT(first.Slot, second.Slot);
  // The first fighter's skill loses its motion data while it plays.
  Skills({{kPlainSkill, 0}, {kRiseSkill, kRiseMotion}});
  auto hidden = [this] { return std::count(hud.States.begin(), hud.States.end(), 2); };
  // Eight rounds are time enough for a first draw, had the pass gone on to the second fighter.
  Run(8);
  EXPECT_EQ(second.ChargeStart, 0) << "its cut-in never drew";
  EXPECT_EQ(hidden(), 0);
  // With the motion back nothing is started anew: one more round must be enough, as the second
  // fighter's cut-in was still waiting.
  Skills({{kPlainSkill, kPlainMotion}, {kRiseSkill, kRiseMotion}});
  Run(1);
  EXPECT_GT(hidden(), 0) << "the pass reaches the cut-in again";
}

// The second motion of a skill shows in the fixed layout, except for a
// fighter of figure class 11, which keeps the main one.
TEST_F(SkillLights, FigureClassElevenKeepsTheMainMotion) {
  namespace SkillOff = gamedb::SkillOffset;
  constexpr uint16_t kTwoMotionSkill = 20400;
  // The row is written here with both motions, the main one in Word120 and the second one in
  // Word126.
  roots.Write(gamedb::kSkillFormat.Path,
              testkit::TableFile(gamedb::kSkillFormat,
                                 {testkit::TableRow(gamedb::kSkillFormat, {{SkillOff::Id, kTwoMotionSkill},
                                                                           {SkillOff::Word120, kPlainMotion},
                                                                           {SkillOff::Word126, kRiseMotion},
                                                                           {SkillOff::Byte112, 1}})}));
  world.tables.Skill.LoadFromFile(roots.Files());
  fight::TFightHum& f = Add(6001, 3, 20, 40);
  // The function under test returns the place of a motion in the table and not its id, so the
  // expected values are looked up the same way.
  const uint16_t main = table.IndexOfMotion(kPlainMotion), second = table.IndexOfMotion(kRiseMotion);
  // Only the figure class changes between the two cases; skill and layout stay the same.
  for (const auto& [figure, motion] : {std::pair{uint8_t{0}, second}, std::pair{uint8_t{11}, main}}) {
    SCOPED_TRACE(figure);
    f.NpcKind = figure;
    EXPECT_EQ(fight::SkillLightMotion(f, kTwoMotionSkill, true), motion);
  }
}

}  // namespace
}  // namespace fight_tests
