// The fight command bar: the buttons' layouts and their 200 ms flight, the
// drag that stops it, the MethodBtn file, the power conditions, the commands
// of the buttons and the frame's showing and hiding.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "actors/persons/follow_npc.h"
#include "bar_fixture.h"
#include "base/big5_text.h"
#include "fight/fight_calls.h"
#include "fight/windows/battle_organ.h"
#include "seams/hud.h"
#include "testkit/golden_image.h"
#include "testkit/method_btn_writer.h"

namespace fight_tests {
namespace {

// Drives the fixture's command bar through fighter selection, a clock moved by hand, button
// presses and whole frames, then reads back button places, visibility, the settings file and the
// calls the round noted. Selecting a different fighter begins a flight, and FlyTo goes to a time
// counted from that start. FlightState is 1 in flight and 3 at rest; tests that need resting
// buttons call FlyTo(300) twice. Changes to fighter, field or skill tables come before the
// selection, click or frame that must notice them.
class BattleMainForm : public BarFixture {};

TEST_F(BattleMainForm, TheButtonsFlyAlongTheCurveFromThePivot) {
  struct Case {
    const char* what;
    uint8_t layout;
    int32_t button;
    std::array<int32_t, 4> x;  // at 0, 50, 100 and 200 ms; relative to the fighter in the ring
    // One height serves all four times, because pivot and homes lie level and the flight is purely
    // horizontal.
    int32_t y;
  };
  // The places fit a quadratic curve. In the ring the way covered grows with the square of the
  // time: the move button has 152 pixels to go from 78 to -74, so 50 of 200 ms gives a sixteenth,
  // 9.5, and x 68, while 100 ms gives a quarter, 38, and x 40. The bottom row's curve bends to the
  // right of its pivot first, hence 625, 627, then 596.
  const Case cases[] = {
      {"ring, move", 0, 6, {78, 68, 40, -74}, 16},
      {"ring, power form", 1, 13, {78, 63, 21, -150}, 16},
      {"ring, self command sits on the pivot", 0, 1, {78, 78, 78, 78}, 16},
      {"bottom row, move", 2, 6, {625, 627, 596, 435}, 510},
      {"bottom row, role", 2, 4, {625, 632, 615, 511}, 510},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bar->SetLayout(c.layout, 0);
    // Selecting the same fighter again starts no flight, so each case deselects first; otherwise
    // the second case would find the buttons already at rest.
    bar->SelectFighter(0);
    SelectOwn();
    ASSERT_EQ(bar->FlightState, 1);
    // Layout 2 is given in screen coordinates, so its origin is zero. The other layouts hang on
    // the fighter's screen point, lowered by his height offset.
    const TPoint origin = c.layout == 2 ? TPoint{} : TPoint{OwnScreen().X, OwnScreen().Y + Own().HeightOffsetPx};
    const uint32_t times[] = {0, 50, 100, 200};
    for (size_t k = 0; k < 4; ++k) {
      FlyTo(times[k]);
      EXPECT_EQ(At(c.button), (TPoint{origin.X + c.x[k], origin.Y + c.y})) << times[k] << " ms";
    }
    FlyTo(230);
    EXPECT_EQ(bar->FlightState, 3);
    EXPECT_EQ(At(c.button), (TPoint{origin.X + c.x[3], origin.Y + c.y})) << "settled on its home point";
  }
}

TEST_F(BattleMainForm, TheBottomRowStaysAtY510WhileTheRingFollowsTheView) {
  for (uint8_t layout : {0, 2}) {
    SCOPED_TRACE(layout);
    bar->SetLayout(layout, 0);
    bar->SelectFighter(0);
    SelectOwn();
    FlyTo(300);
    FlyTo(300);
    const TPoint before = At(5);
    // Moving the camera by +40, +20 shifts everything drawn on the field by -40, -20, which is
    // what the ring must follow and the bottom row must ignore.
    Field().View.CameraX += 40;
    Field().View.CameraY += 20;
    // The clock stands still here, so any change of place comes from the view and not from a
    // flight.
    bar->AnimateButtons();
    if (layout == 2)
      EXPECT_EQ(At(5), (TPoint{587, 510}));
    else
      EXPECT_EQ(At(5), (TPoint{before.X - 40, before.Y - 20}));
  }
}

TEST_F(BattleMainForm, AfterADragNothingFliesAndTheDraggedButtonKeepsItsPlace) {
  bar->SetLayout(2, 0);
  SelectOwn();
  FlyTo(300);
  FlyTo(300);
  bar->ButtonRightMouseDown(6);
  bar->DragButtonTo(219, 113);
  // The button's corner lands 19 pixels left of and 13 above the pointer: 219 - 19 = 200 and 113 -
  // 13 = 100.
  EXPECT_EQ(bar->ButtonHome[6], (TPoint{200, 100}));
  // One drag clears the control points of all the buttons, not just the dragged one; without them
  // there is no curve to fly along.
  for (int32_t i = 0; i <= 14; ++i) EXPECT_EQ(bar->ButtonControl[static_cast<size_t>(i)], TPoint{}) << i;
  // A new fighter: the buttons stay where they are until the flight time is
  // up, then stand on their homes.
  Field().CurrentSlot = Monster().Slot;
  flightStart = clock.TickCount();  // a new flight starts now
  bar->SelectFighter(Monster().Slot);
  const TPoint role = At(4);
  FlyTo(100);
  EXPECT_EQ(At(4), role);
  // The home is already 200, 100, yet the button still stands on its old place at 100 ms; it jumps
  // when the flight time is up.
  EXPECT_EQ(At(6), (TPoint{435, 510}));
  FlyTo(250);
  FlyTo(250);
  EXPECT_EQ(At(6), (TPoint{200, 100}));
  // A fixed layout takes no drag; a left press ends a drag.
  bar->ButtonMouseDown(6);
  bar->SetLayout(1, 0);
  bar->ButtonRightMouseDown(4);
  // The left press above has already ended the drag of button 6, so a 0 here shows that layout 1
  // refused button 4.
  EXPECT_EQ(bar->DragButton, 0);
  bar->SetLayout(0, 0);
  bar->ButtonRightMouseDown(4);
  EXPECT_EQ(bar->DragButton, 4);
  bar->ButtonMouseDown(4);
  EXPECT_EQ(bar->DragButton, 0);
}

TEST_F(BattleMainForm, AFighterSelectedTwiceKeepsItsButtonsAndOnlyTheirFaces) {
  // The strip's escape button wears the face of button 3.
  struct EscapeFace final : seams::Hud {
    std::vector<bool> Dimmed;
    void SetEscapeDimmed(bool dimmed) override { Dimmed.push_back(dimmed); }
  } escape;
  // Installed before the first selection, so that its undimmed report is the first entry in the
  // list.
  base::ScopedService<seams::Hud> escapeScope{escape};
  SelectOwn();
  EXPECT_EQ(escape.Dimmed, std::vector<bool>{false});
  FlyTo(300);
  FlyTo(300);
  ASSERT_EQ(bar->FlightState, 3);
  // Having moved dims buttons 5 and 6 and the escape face, but leaves 7 lit. The repeated
  // selection must pick this up without restarting the flight.
  Own().HasMoved = 1;
  bar->SelectFighter(Own().Slot);
  EXPECT_EQ(bar->FlightState, 3);
  EXPECT_EQ(Button(5).PicIndex, bar->DimPics[5]);
  EXPECT_EQ(Button(6).PicIndex, bar->DimPics[6]);
  EXPECT_EQ(Button(7).PicIndex, bar->ButtonPics[7]);
  EXPECT_EQ(escape.Dimmed, (std::vector<bool>{false, true}));
  // Not the current fighter, or no own row: the bar stays as it was.
  round.RowClass = 0;
  bar->SelectFighter(Own().Slot);
  EXPECT_EQ(bar->BarFighter, Own().Slot);
  // Slot 0 means no fighter: unlike the refused selection above, it empties the bar and hides the
  // buttons.
  bar->SelectFighter(0);
  EXPECT_EQ(bar->BarFighter, 0);
  EXPECT_EQ(Button(1).Visible, 0);
}

// The seal (178) sits among the statuses of kinds 171..240, slots 3 and 4:
// the hot-key bar's values carry it from there.
TEST_F(BattleMainForm, TheSealTheHotKeyBarReadsIsTheOneInSlotsThreeAndFour) {
  struct Case {
    size_t slot;
    bool sealed;
  };
  for (const Case c : {Case{1, false}, Case{2, false}, Case{3, true}, Case{4, true}}) {
    SCOPED_TRACE(c.slot);
    // All kinds are cleared first, so the seal of the previous case cannot answer for this one.
    for (auto& status : Own().Statuses) status.Kind = 0;
    Own().Statuses[c.slot].Kind = 178;
    const std::optional<fight::FighterValues> v = fight::Fighter(Own().Slot);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Sealed, c.sealed);
  }
}

// The line-up window finds its partners on the field, the line-up's too.
TEST_F(BattleMainForm, TheLineupFindsEachOfThePlayersPartnersOnTheField) {
  fight::TOrganFight organ;
  // Both kinds count as partners; the fighter must also match in id and owner.
  for (const uint8_t kind : {4, 24}) {
    SCOPED_TRACE(int(kind));
    fight::TFightHum& partner = Monster();
    partner.Kind = kind;
    partner.OwnerId = 4242;
    EXPECT_EQ(organ.FindPartnerSlot(static_cast<uint32_t>(partner.Id), 4242), partner.Slot);
  }
}

TEST_F(BattleMainForm, MethodBtnRoundTripsByteForByte) {
  testkit::MethodBtnHomes homes{};
  // The values include negatives and numbers beyond 16 bits, such as 70000 * 2 - 5 = 139995, so a
  // coordinate stored too narrowly would not survive the round trip.
  for (int32_t i = 0; i < 14; ++i) homes[static_cast<size_t>(i)] = {-300 + 45 * i, 70000 * (i % 3) - 5};
  const std::vector<uint8_t> written = testkit::MethodBtnFile(2, homes);
  // One byte for the layout and 14 homes of two 4-byte coordinates: 1 + 14 * 8 = 113.
  ASSERT_EQ(written.size(), 113u);
  roots.Write("user\\5001MethodBtn", written);
  bar->LoadMethodButtons();
  EXPECT_EQ(bar->Layout, 2);
  // The file's homes count from 0 and the bar's buttons from 1, so record 13 belongs to button 14.
  EXPECT_EQ(bar->ButtonHome[14], homes[13]);
  // With the file gone, the bytes compared below can only come from the save.
  roots.Files().Delete("user\\5001MethodBtn");
  bar->SaveMethodButtons();
  EXPECT_EQ(roots.Files().ReadAll("user\\5001MethodBtn"), written);
}

TEST_F(BattleMainForm, AShortMethodBtnAppliesItsRecordsAndKeepsLayoutOneArranged) {
  testkit::MethodBtnHomes homes{};
  homes[0] = {10, 20};
  homes[1] = {30, 40};
  homes[2] = {50, 60};
  roots.Write("user\\5001MethodBtn", testkit::MethodBtnFile(2, homes, 3));
  bar->LoadMethodButtons();
  EXPECT_EQ(bar->Layout, 2);
  EXPECT_EQ(bar->ButtonHome[1], (TPoint{10, 20}));
  EXPECT_EQ(bar->ButtonHome[3], (TPoint{50, 60}));
  // The file's layout number is taken over, but the missing records do not cause a rearrangement:
  // button 4 keeps the place it had before loading.
  EXPECT_EQ(bar->ButtonHome[4], (TPoint{2, 16})) << "the ring of layout 1";
  EXPECT_EQ(bar->ButtonControl[4], TPoint{}) << "a changed home stops the flight";
}

TEST_F(BattleMainForm, MethodBtnIsReadFromTheUserDirectoryOnlyAndAtMost113Bytes) {
  testkit::MethodBtnHomes homes{};
  homes[0] = {111, 222};
  {
    SCOPED_TRACE("a copy in the data directory is not the user's");
    const std::filesystem::path data = roots.Files().DataRoot() / "user";
    std::filesystem::create_directories(data);
    const std::vector<uint8_t> bytes = testkit::MethodBtnFile(2, homes);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the bar looks for the file.
    std::ofstream(data / "5001MethodBtn", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 113);
    bar->LoadMethodButtons();
    EXPECT_EQ(bar->Layout, 1);
    EXPECT_EQ(bar->ButtonHome[1], (TPoint{78, 16}));
  }
  {
    SCOPED_TRACE("bytes past 113 are not read");
    std::vector<uint8_t> bytes = testkit::MethodBtnFile(2, homes);
    bytes.resize(4000, 0x7F);
    roots.Write("user\\5001MethodBtn", bytes);
    bar->LoadMethodButtons();
    EXPECT_EQ(bar->ButtonHome[1], (TPoint{111, 222}));
    // Button 14 has the last record inside the 113 bytes. Its zero home shows that the filler
    // behind it did not leak in.
    EXPECT_EQ(bar->ButtonHome[14], TPoint{});
  }
}

TEST_F(BattleMainForm, PowerButtonsFollowTheirConditions) {
  // The power skills of water and fire, in families 7 and 8.
  std::vector<testkit::TableRow> rows;
  for (auto [id, family] : {std::pair<uint16_t, uint16_t>{12201, 7}, {13201, 8}})
    rows.push_back(
        testkit::TableRow(gamedb::kSkillFormat, {{gamedb::SkillOffset::Id, id}, {gamedb::SkillOffset::Key, family}}));
  roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, rows));
  world.tables.Skill.LoadFromFile(roots.Files());
  struct Case {
    const char* what;
    uint16_t power;
    uint8_t element, robot, moved;
    int learned;  // the family the player learned
    uint32_t scene;
    bool skillShown, formShown;
  };
  // Element 2 goes with family 7 and element 3 with family 8. The skill button needs power of at
  // least 100 and the learned family; the form button needs the robot form, no move yet and a
  // scene other than 40000.
  const Case cases[] = {
      {"full power, water, learned", 100, 2, 0, 0, 7, 1, true, false},
      {"power below 100", 99, 2, 0, 0, 7, 1, false, false},
      {"no power skill of his element", 150, 1, 0, 0, 7, 1, false, false},
      {"fire, not learned", 150, 3, 0, 0, 7, 1, false, false},
      {"robot form", 100, 3, 1, 0, 8, 1, true, true},
      {"robot form after a move", 100, 3, 1, 1, 8, 1, true, false},
      {"robot form in scene 40000", 100, 3, 1, 0, 8, 40000, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Own().Attr66 = c.power;
    Own().Element = c.element;
    Own().RobotForm = c.robot;
    Own().HasMoved = c.moved;
    LearnOnly(c.learned);
    Field().EntryId = c.scene;
    bar->SelectFighter(0);
    SelectOwn();
    FlyTo(300);
    FlyTo(300);
    ASSERT_EQ(Button(7).Visible, 1);
    EXPECT_EQ(Button(12).Visible != 0, c.skillShown);
    EXPECT_EQ(Button(13).Visible != 0, c.formShown);
  }
  EXPECT_EQ((std::array<int32_t, 2>{Button(13).W, Button(13).H}), (std::array<int32_t, 2>{38, 28}));
  // Button 7 hidden: no power buttons at all.
  Own().RobotForm = 1;
  // Together with the power, element and skill left by the last case, these values would allow
  // button 12, so hiding button 7 is the sole reason for it to vanish.
  Own().HasMoved = 0;
  Field().EntryId = 1;
  Button(7).Visible = 0;
  bar->AnimateButtons();
  EXPECT_EQ(Button(12).Visible, 0);
}

// A partner's power skill is the first of its record's six skills that needs
// energy and that the player switched on for it.
TEST_F(BattleMainForm, APartnersPowerSkillIsItsFirstSwitchedOnSkillNeedingEnergy) {
  constexpr int32_t kMate = 12050;
  std::vector<testkit::TableRow> skills;
  // Skill 4001 needs no energy, so switching it on must not bring up the button; 4002 and 4003
  // both qualify.
  for (auto [id, energy] : {std::pair<uint16_t, uint16_t>{4001, 0}, {4002, 50}, {4003, 50}})
    skills.push_back(testkit::TableRow(gamedb::kSkillFormat,
                                       {{gamedb::SkillOffset::Id, id}, {gamedb::SkillOffset::Word122, energy}}));
  roots.Write(gamedb::kSkillFormat.Path, testkit::TableFile(gamedb::kSkillFormat, skills));
  world.tables.Skill.LoadFromFile(roots.Files());
  roots.Write(gamedb::kNpcFormat.Path,
              testkit::TableFile(gamedb::kNpcFormat,
                                 {testkit::TableRow(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, kMate},
                                                                         {gamedb::NpcOffset::Skills, 4001},
                                                                         {gamedb::NpcOffset::Skills + 2, 4002},
                                                                         {gamedb::NpcOffset::Skills + 4, 4003}})}));
  world.tables.Npc.LoadFromFile(roots.Files());
  // The follower's index, 2, is also the index of its row of skill switches below.
  auto& mate = Player().Followers[2];
  mate = std::make_unique<actors::TFollowNpc>(-1, 0);
  mate->Present = 1;
  mate->Id = kMate;
  Own().Kind = 4;
  Own().Id = kMate;
  Own().OwnerId = static_cast<uint32_t>(Player().Id);
  Own().Attr66 = 100;
  struct Case {
    // Switch 1 belongs to the record's first skill and entry 0 stays unused. Thus 0, 1, 0, 1 turns
    // on 4001 and 4003, and the button appears for 4003.
    std::array<uint8_t, 7> switches;
    bool shown;
  } cases[] = {{{0, 1, 0, 1, 0, 0, 0}, true}, {{0, 1, 0, 0, 0, 0, 0}, false}, {{0, 0, 1, 1, 0, 0, 0}, true}};
  for (const Case& c : cases) {
    Player().PartnerSkillSwitches[2] = c.switches;
    bar->SelectFighter(0);
    SelectOwn();
    FlyTo(300);
    FlyTo(300);
    ASSERT_EQ(Button(7).Visible, 1);
    EXPECT_EQ(Button(12).Visible != 0, c.shown) << int(c.switches[2]) << int(c.switches[3]);
  }
  round.Calls.clear();
  bar->CommandClick(12);
  EXPECT_EQ(round.Calls, std::vector<std::string>{"choose 4002"}) << "the first of two switched on";
}

TEST_F(BattleMainForm, TheCommandsOfTheButtons) {
  SelectOwn();
  FlyTo(300);
  FlyTo(300);
  bar->CommandClick(7);
  bar->CommandClick(1);
  EXPECT_EQ(round.Calls,
            (std::vector<std::string>{"skill window", "choose 60021", "target " + std::to_string(Own().Slot)}));
  round.Calls.clear();
  // The round now leaves the chosen skill unset, and the self command must stop before targeting.
  round.ChooseSets = false;
  bar->CommandClick(1);
  EXPECT_EQ(round.Calls, std::vector<std::string>{"choose 60021"}) << "no skill set: no target";
  round.Calls.clear();
  round.Remembered = 4455;
  bar->CommandClick(12);
  bar->CommandClick(13);
  EXPECT_EQ(round.Calls, (std::vector<std::string>{"choose 4455", "power form"}));
  round.Calls.clear();
  // The move arms the fighter's move mode (the field's next click moves it),
  // switches the cursor and hides the buttons.
  bar->CommandClick(6);
  EXPECT_EQ(Own().MoveArmed, 1);
  EXPECT_EQ(manager->PendingMove, 0) << "no stored cell: the click's cell is taken";
  EXPECT_EQ(h.Pointer.Calls.back(), "cursor 7");
  EXPECT_EQ(Button(1).Visible, 0);
  // Button 5 opens the player's menu (kind 1), not after a move.
  bar->SetCommandButtons(true);
  bar->CommandClick(5);
  EXPECT_EQ(playerMenu->Visible, 1);
  EXPECT_EQ(playerMenu->Fighter, Own().Slot);
  EXPECT_EQ(Button(1).Visible, 0) << "the menu hides the buttons";
  // The menu is closed first, so that its staying hidden below shows the click was refused after a
  // move.
  bar->CloseAutoMenus();
  Own().HasMoved = 1;
  bar->CommandClick(5);
  EXPECT_EQ(playerMenu->Visible, 0);
}

TEST_F(BattleMainForm, ClicksOnAnotherFightersBarAreFilteredBySide) {
  struct Case {
    uint8_t side;
    int32_t button;
    bool runs;
  };
  // The side varied is the player's own, while the current fighter is the monster. On side 1 the
  // skill button gets through but the move does not; on side 2 both do.
  const Case cases[] = {{1, 1, false}, {1, 6, false}, {1, 7, true}, {2, 3, false}, {2, 7, true}, {2, 6, true}};
  SelectOwn();
  const int32_t other = Monster().Slot;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + "/" + std::to_string(c.button));
    round.Calls.clear();
    // Cleared each time, or a move armed in an earlier case would count as a command that ran.
    Monster().MoveArmed = 0;
    Field().CurrentSlot = other;
    Own().Side = c.side;
    Own().HasMoved = 0;
    bar->CommandClick(c.button);
    // The move is seen by its armed flag, the other commands by the calls they leave in the round.
    const bool ran = !round.Calls.empty() || Monster().MoveArmed != 0;
    EXPECT_EQ(ran, c.runs);
  }
}

TEST_F(BattleMainForm, TheFrameShowsAndHidesTheButtons) {
  bar->Show();
  Own().ChosenSkill = 0;
  Field().ThinkTimeLeft = 20;
  Field().CurrentSlot = Own().Slot;
  h.Frame();
  EXPECT_EQ(Button(1).Visible, 0) << "no fighter selected yet: no place for the buttons";
  SelectOwn();
  // Hidden by hand, so that the frame itself has to bring the buttons back.
  bar->SetCommandButtons(false);
  h.Frame();
  EXPECT_EQ(Button(1).Visible, 1) << "a current fighter without a command";
  Own().ChosenSkill = 10001;
  h.Frame();
  EXPECT_EQ(Button(1).Visible, 0) << "the fighter has its command";
  Own().ChosenSkill = 0;
  round.Watched = 2;
  h.Frame();
  EXPECT_EQ(Button(1).Visible, 0);
  EXPECT_EQ(round.Calls.back(), "finish") << "another side's fighter ends the input";
  round.Watched.reset();
  // 255 stands for a stopped counter, where 20 above was time still running.
  Field().ThinkTimeLeft = 255;
  h.Frame();
  EXPECT_EQ(round.Calls.back(), "current 0") << "the stopped counter deselects";
}

TEST_F(BattleMainForm, TheBarFlownOutAroundThePlayer) {
  bar->Show();
  Field().ThinkTimeLeft = 20;
  Own().ChosenSkill = 0;
  CentreOwn();
  SelectOwn();
  CentreOwn();
  // 300 ms is past the 200 ms flight, and the two frames bring the buttons to rest before the
  // picture is taken.
  clock.Advance(300);
  h.Frame();
  h.Frame();
  const TPoint o = OwnScreen();
  // The cut-out runs from 160 pixels left of the fighter to 129 right of him, wide enough for ring
  // homes from -150 to 78 with buttons 38 wide.
  const int32_t left = o.X - 160, top = o.Y - 10;
  std::vector<uint16_t> pixels;
  for (int32_t y = top; y < top + 60; ++y)
    for (int32_t x = left; x < left + 290; ++x) pixels.push_back(h.Main.At(x, y));
  // An empty result means the picture matches; otherwise the returned text appears in the failure
  // message.
  EXPECT_EQ(testkit::CompareWithGolden("battle_bar_flown_out", pixels.data(), 290, 60), "");
}

}  // namespace
}  // namespace fight_tests
