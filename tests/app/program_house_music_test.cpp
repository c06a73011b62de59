// The house's music in the running program over the loopback demo: the
// role takes the piano's seat, plays notes with the keys and the mouse, and
// the music centre lists the sound folder's tracks and plays the one chosen
// when the server answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/walks/walk_command.h"
#include "demo/demo_house_goods.h"
#include "demo/login_scripts.h"
#include "house_fixture.h"
#include "housing/housing_owner.h"
#include "housing/music/music_center.h"
#include "housing/music/piano_form.h"
#include "media/sound/music.h"
#include "mkdata/sample_house.h"
#include "mkdata/sample_house_music.h"
#include "net/message_groups.h"
#include "player/player.h"
#include "testkit/scene_doors.h"
#include "world/map_object.h"

namespace {

// Drives the house's music utensils from the door to the finished action. Each test calls
// EnterHouse first, because the forms are reached by clicking utensils that the house must already
// have listed. After the click it waits for the form to show, feeds it keys or mouse events, and
// compares the bodies the client sent whole: group byte, sub-code, payload. The piano test follows
// the one key held at a time, the music centre test one track number from its row through the
// request to the saved file.
class ProgramHouseMusic : public app_tests::HouseFixture {
 protected:
  // Goes in by walking through the door, so the scene doors must be in the demo options. A fatal
  // assertion leaves only this method, so callers check HasFatalFailure before going on.
  void EnterHouse() {
    testkit::DemoOptions options;
    options.Doors = testkit::LoadSceneDoors(sample_->Path());
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(TransitionOver());
    StandBelow(mkdata::kHouseDoorAt);
    const world::TMap& map = *form_->World().Map();
    // The pointer works in screen coordinates, so the view's corner is taken off the door's map
    // position.
    form_->InputDevice().SetMousePos(mkdata::kHouseDoorAt.X - map.ViewX, mkdata::kHouseDoorAt.Y - map.ViewY);
    actors::WalkCommand(actors::HumManage()->LocalPlayer());
    // The new scene number alone is not enough: the clicks that follow need the utensil list
    // filled, where index 0 means absent.
    ASSERT_TRUE(RunUntil(
        [&] {
          housing::THousing* house = housing::Housing();
          return Me().SceneNo == mkdata::kHouseSceneId && house &&
                 house->Utensils.IndexOfUtensil(testkit::kDemoMusicCentreUtensil) != 0 &&
                 actors::HumManage()->ShowActors == 1;
        },
        600))
        << server_->TranscriptHex();
  }
  // The bodies of that group and sub-code once the server has read `count`.
  std::vector<std::string> SentOnce(uint8_t group, uint8_t sub, size_t count) {
    // The wait's result is not checked: after a timeout the bodies sent so far come back, and the
    // caller's comparison shows what is missing or extra.
    RunUntil([&] { return SentBodies(group, sub).size() >= count; }, 50);
    return SentBodies(group, sub);
  }
  // Pushes one half of a keystroke, so a test can hold one key while pressing another.
  void KeyEvent(uint16_t key, platform::InputKind kind) {
    platform::InputEvent e;
    e.Key = key;
    Push(e, {kind});
  }
};

TEST_F(ProgramHouseMusic, TheRoleSitsAtThePianoAndPlaysNotes) {
  HearEffects = true;
  EnterHouse();
  ASSERT_FALSE(HasFatalFailure());
  ClickUtensil(testkit::kDemoPianoUtensil);
  housing::TPianoForm* piano = housing::PianoForm();
  ASSERT_NE(piano, nullptr);
  ASSERT_TRUE(RunUntil([&] { return piano->Visible != 0; }, 100))
      << (Notices().empty() ? std::string() : Notices().back()) << " path " << Me().PathLen << "/" << Me().PathPos
      << " team " << int(Me().TeamState) << " riding " << int(Me().Riding);
  EXPECT_TRUE(Me().PlayingPiano);
  // The utensil id follows as two bytes, low byte first, so this form holds only for an id below
  // 256.
  const std::string seat = ItemBody(99) + std::string{char(testkit::kDemoPianoUtensil), 0};
  EXPECT_EQ(SentOnce(net::MsgItem, 99, 1), std::vector<std::string>{seat});

  // A held, then S: only the first note; S again after the release.
  using platform::InputKind;
  // Cleared so that the counts below cover only the notes played from here on.
  EffectsHeard.clear();
  KeyEvent('A', InputKind::KeyDown);
  // S goes down and up while A is held and must stay silent. After A's release S sounds, so six
  // events give two notes, 1 and 2.
  KeyEvent('S', InputKind::KeyDown);
  KeyEvent('S', InputKind::KeyUp);
  KeyEvent('A', InputKind::KeyUp);
  KeyEvent('S', InputKind::KeyDown);
  KeyEvent('S', InputKind::KeyUp);
  const std::string note = {char(net::MsgUtensil), 57};
  EXPECT_EQ(SentOnce(net::MsgUtensil, 57, 2), (std::vector<std::string>{note + '\1', note + '\2'}));
  EXPECT_EQ(EffectCount("WAV9904.wav"), 1);
  EXPECT_EQ(EffectCount("WAV9905.wav"), 1);

  // The mouse on the third key, held: the key is drawn pressed.
  platform::InputEvent press;
  // The keys are 43 wide and start 8 from the form's left edge, so the third begins at 8 + 86 =
  // 94, and 20 more lands near its middle.
  press.X = piano->X + 8 + 43 * 2 + 20;
  press.Y = piano->Y + 150;
  // The button stays down until the picture is compared, since the release clears KeyHeld.
  Push(press, {InputKind::MouseMove, InputKind::MouseDown});
  EXPECT_EQ(SentOnce(net::MsgUtensil, 57, 3).back(), note + '\3');
  EXPECT_EQ(WindowAgainstGolden("house_piano_key_held", *piano), "");
  Push(press, {InputKind::MouseUp});
  EXPECT_EQ(piano->KeyHeld, 0);

  Click(*piano->CloseButton);
  EXPECT_FALSE(piano->Visible);
}

TEST_F(ProgramHouseMusic, TheMusicCentreListsTheTracksAndPlaysTheChosenOne) {
  HearEffects = true;
  EnterHouse();
  ASSERT_FALSE(HasFatalFailure());
  ClickUtensil(testkit::kDemoMusicCentreUtensil);
  housing::TMusicCenter* centre = housing::MusicCenter();
  ASSERT_NE(centre, nullptr);
  ASSERT_TRUE(RunUntil([&] { return centre->Visible != 0; }, 100));
  const int32_t waltz = centre->IndexOfTrack(mkdata::kHouseTracks[1]);
  // Above 1, so the checks below cannot pass by merely playing the first track.
  ASSERT_GT(waltz, 1);
  for (const char* track : mkdata::kHouseTracks) EXPECT_NE(centre->IndexOfTrack(track), 0) << track;
  EXPECT_EQ(centre->IndexOfTrack("WAV9904"), 0) << "the piano's notes are no tracks";
  EXPECT_EQ(WindowAgainstGolden("house_music_centre", *centre), "");

  // The waltz's row: chosen by the click, played by the double click.
  while (centre->Page < (waltz - 1) / 10) centre->PageDown();
  // Ten rows fill a page, and both count from 0 while tracks count from 1: track 12 is on page 11
  // / 10 = 1, row 11 % 10 = 1.
  const int32_t row = (waltz - 1) % 10;
  platform::InputEvent at;
  at.X = centre->X + 100;
  // Rows are 19 high from 75 down, and 9 more reaches the middle: row 1 gives 75 + 19 + 9 = 103.
  at.Y = centre->Y + 75 + 19 * row + 9;
  using platform::InputKind;
  // The double click event stands in place of a second press, with its own release after it.
  Push(at, {InputKind::MouseMove, InputKind::MouseDown, InputKind::MouseUp, InputKind::MouseDoubleClick,
            InputKind::MouseUp});
  const std::string name = mkdata::kHouseTracks[1];
  // The track number takes four bytes, low byte first, then the name with no length before it.
  const std::string asked = std::string{char(net::MsgUtensil), 61, char(waltz), 0, 0, 0} + name;
  EXPECT_EQ(SentOnce(net::MsgUtensil, 61, 1), std::vector<std::string>{asked});
  // The track becomes current with the server's answer, so the checks below wait until the request
  // is no longer pending.
  ASSERT_TRUE(RunUntil([&] { return centre->Waiting == 0; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(centre->CurrentTrack, waltz);
  EXPECT_EQ(housing::Housing()->MusicCentreTrack, waltz);
  EXPECT_TRUE(media::CurrentMusicName.ends_with(name + ".wav")) << media::CurrentMusicName;
  // The choice is also kept in a file under the role's id.
  EXPECT_EQ(housing::ReadTrackFile(files_, static_cast<uint32_t>(Me().Id)), waltz);
}

}  // namespace
