#include "shell/frame/form_sprite_world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "actors/hum_manage.h"
#include "actors/messages/actor_messages.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/pass_clock.h"
#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "gamedb/table_files/table_format.h"
#include "guild/organ_manage.h"
#include "hud/system/system_settings.h"
#include "items/role_window/role_window.h"
#include "main_form_fixture.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "minigames/minigame_seams.h"
#include "minigames/table/conundrum_game.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/housing_utensils.h"
#include "seams/player_partners.h"
#include "testkit/bmp_writer.h"
#include "testkit/table_writer.h"

namespace shelltest {
namespace {

TEST_F(MainFormTest, TheSpriteWorldReadsTheFormWhileItLives) {
  WriteFightTables();
  ASSERT_TRUE(Create({"2", "2", "2"}));
  actors::TSpriteWorld& world = actors::SpriteWorld();
  EXPECT_EQ(world.MemoryMode(), 2);
  EXPECT_EQ(world.MainSurface().Pixels, loop_.BackBuffer().Pixels());
  EXPECT_EQ(world.MainSurface().Pitch, loop_.BackBuffer().Pitch());
  form_->Ctrl().SceneState = 3;
  EXPECT_TRUE(world.ClientBusy());
  form_->Ctrl().SceneState = 2;
  EXPECT_FALSE(world.ClientBusy());
  // A fight takes the screen by the control block's flag, the one the fight
  // sets on entry.
  form_->Ctrl().FightScreen = 1;
  EXPECT_TRUE(world.FightFieldShown());
  form_->Ctrl().FightScreen = 0;
  EXPECT_FALSE(world.FightFieldShown());
  // Ids the tables cannot hold, or have no row for, give no record.
  for (int32_t id : {-1, 0, 7, 65536, 70000}) {
    EXPECT_TRUE(world.NpcRecord(id).empty()) << id;
    EXPECT_TRUE(world.ItemRecord(id).empty()) << id;
    EXPECT_EQ(world.RobotByte43(id), 1) << id;
    EXPECT_TRUE(world.RobotRecord(id).empty()) << id;
  }
  EXPECT_EQ(world.SetNamed("no such set"), nullptr);
  // The set of a shape in a family walks its members by first shape; a set of
  // no family holds its own shapes.
  ASSERT_NE(world.SetNamed("004w1"), nullptr);
  EXPECT_EQ(world.SelectRoleShowOf(4900, "004w"), world.SetNamed("004w1"));
  EXPECT_EQ(world.SelectRoleShowOf(4900, "004w1"), world.SetNamed("004w1"));
  EXPECT_EQ(world.SelectRoleShowOf(4101, "004h"), world.SetNamed("004h"));
  EXPECT_EQ(world.SelectRoleShowOf(4101, "no such set"), nullptr);

  // Other players are found in the actor table, and a figure under the
  // pointer marks its slot there.
  actors::THumManage* persons = actors::HumManage();
  ASSERT_NE(persons, nullptr);
  persons->EnsurePlayer(7);
  persons->SetPlayerId(7, 4321);
  persons->UpdateCount();
  EXPECT_EQ(world.PlayerById(4321), persons->Player(7));
  EXPECT_EQ(world.PlayerById(4322), nullptr);
  world.SetHovered(7);
  EXPECT_EQ(persons->Hovered().Code, 7);
  EXPECT_EQ(persons->Hovered().Index, 7);

  // The scene is the local player's; a mini-game in progress leaves no scene
  // listed.
  player::LocalPlayerOf(*persons).SceneNo = 58002;
  EXPECT_EQ(world.LocalScene(), 58002);
  EXPECT_TRUE(world.ListedScene(true, true));
  minigames::TMiniGameServices* games = minigames::MiniGameServices();
  ASSERT_NE(games, nullptr);
  games->Manager.GameId = 4;
  EXPECT_FALSE(world.ListedScene(true, true));
  // The game and the quiz window reach the figures' scale.
  EXPECT_EQ(world.MiniGame(), 4);
  games->Manager.GameId = 0;
  EXPECT_EQ(world.MiniGame(), 0);
  EXPECT_FALSE(world.ConundrumShown());
  {
    minigames::TConundrumGame quiz;
    quiz.Visible = true;
    EXPECT_TRUE(world.ConundrumShown());
    quiz.Visible = false;
    EXPECT_FALSE(world.ConundrumShown());
  }

  // The role window's state and the pictures' colour layout are their owners'.
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_NE(role, nullptr);
  role->Show();
  EXPECT_TRUE(world.RoleWindowShown());
  role->Hide();
  EXPECT_FALSE(world.RoleWindowShown());
  EXPECT_FALSE(world.DisplayIs555());
  media::PicDisplayIs555 = true;
  EXPECT_TRUE(world.DisplayIs555());
  media::PicDisplayIs555 = false;

  form_.reset();
  EXPECT_EQ(actors::SpriteWorld().MainSurface().Pixels, nullptr);
}

// A part of kind 13..16 over a mecha body (kind 18) is drawn shifted by the
// pair's layer offsets; a pair the styles do not match keeps its place.
// The persons' ground shadows are the actor manager's pictures: the small
// one is the (49, 88)-(80, 105) part of "Shadow_B" blended over the ground,
// the medium and large ones "Monster_Shadow" and "Robot_Shadow" whole.
TEST_F(MainFormTest, TheGroundShadowsAreTheActorManagersPictures) {
  WriteFightTables();
  ASSERT_TRUE(Create());
  const struct {
    const char* name;
    testkit::BmpColor colour;
  } pictures[] = {{"Shadow_B", {0, 0, 248}}, {"Monster_Shadow", {248, 0, 0}}, {"Robot_Shadow", {0, 248, 0}}};
  for (const auto& p : pictures)
    ASSERT_TRUE(form_->Pictures().AddFromStream(testkit::WriteBmp(testkit::SolidBmp(100, 120, p.colour)), p.name,
                                                "pic\\", 0, 1));
  platform::Surface& back = loop_.BackBuffer();
  back.Clear();
  actors::TSpriteWorld& world = actors::SpriteWorld();
  world.DrawShadow(actors::TShadowSize::Small, 10, 20);
  world.DrawShadow(actors::TShadowSize::Medium, 200, 20);
  world.DrawShadow(actors::TShadowSize::Large, 400, 20);
  // The small one: 31 x 17, its full blue (31) blended at 90 of 255 over the
  // black ground.
  const uint16_t blended = back.Pixel(10, 20);
  EXPECT_EQ(blended, 11);
  EXPECT_EQ(back.Pixel(40, 36), blended);
  EXPECT_EQ(back.Pixel(41, 20), 0);
  EXPECT_EQ(back.Pixel(10, 37), 0);
  // The medium and large ones: 100 x 120, opaque.
  for (const auto& [x, colour] : {std::pair{200, uint16_t{0xF800}}, std::pair{400, uint16_t{0x07C0}}}) {
    EXPECT_EQ(back.Pixel(x, 20), colour) << x;
    EXPECT_EQ(back.Pixel(x + 99, 139), colour) << x;
    EXPECT_EQ(back.Pixel(x + 100, 20), 0) << x;
    EXPECT_EQ(back.Pixel(x, 140), 0) << x;
  }
}

TEST_F(MainFormTest, ARobotPartIsShiftedByItsPairsLayerOffsets) {
  WriteFightTables();
  namespace ItemOff = gamedb::ItemOffset;
  const auto item = [](uint16_t id, int kind, int style) {
    return testkit::TableRow(gamedb::kItemFormat)
        .Set(ItemOff::Id, id)
        .Set(ItemOff::Kind, kind)
        .Set(ItemOff::EquipStyle, style);
  };
  roots_.Write("Data\\Item.Dat",
               testkit::TableFile(gamedb::kItemFormat, {item(312, 18, 1), item(305, 15, 0), item(306, 15, 1)}));
  ASSERT_TRUE(Create());
  actors::TSpriteWorld& world = actors::SpriteWorld();
  struct Case {
    int32_t robot, part;
    uint8_t row, frame;
    TPoint offset;
  };
  for (const Case& c : {Case{312, 305, 1, 1, {-16, -6}}, Case{312, 305, 13, 0, {7, 3}}, Case{312, 306, 1, 1, {0, 0}},
                        Case{312, 305, 88, 0, {0, 0}}, Case{-1, 305, 1, 1, {0, 0}}}) {
    const TPoint at = world.RobotPartOffset(c.robot, c.part, c.row, c.frame);
    EXPECT_EQ(at.X, c.offset.X) << c.robot << " " << c.part << " row " << int(c.row);
    EXPECT_EQ(at.Y, c.offset.Y) << c.robot << " " << c.part << " row " << int(c.row);
  }
}

// 15/16 seats a player on its ride follower. Drawing the rider then draws
// the partner through the players' follower draw (the word over it rises),
// in the rider's place and in the rider's standing or walking row; 15/17
// takes it away.
TEST_F(MainFormTest, ARiddenPartnerIsDrawnUnderItsRider) {
  WriteFightTables();
  ASSERT_TRUE(Create());
  actors::TSpriteWorld& world = actors::SpriteWorld();
  actors::THumManage& persons = *actors::HumManage();
  player::TPlayer& me = player::LocalPlayerOf(persons);
  me.Id = 77, me.Kind = 1;
  me.MapX = me.MapY = 500, me.ScreenX = 400, me.ScreenY = 300;
  actors::THuman& other = persons.EnsurePlayer(7);
  persons.SetPlayerId(7, 4321);
  persons.UpdateCount();
  other.Kind = 2;
  net::TFConnect connect;
  actors::RegisterPartnerMessages(connect);
  const auto ride = [&](uint32_t id) {
    return connect.DispatchMsg(net::BodyWriter(net::MsgPartner, 16).U8(2).U32(id).U32(12005).U32(0).Take());
  };
  EXPECT_EQ(world.MountedPartner(me), nullptr);
  ASSERT_TRUE(ride(77));
  auto* ridden = dynamic_cast<actors::TFollowNpc*>(world.MountedPartner(me));
  ASSERT_NE(ridden, nullptr);
  EXPECT_EQ(ridden, me.RideFigure.get());

  struct Case {
    uint8_t standing, riderRow, partnerRow;
  } cases[] = {{1, 20, 10}, {1, 49, 11}, {1, 30, 0}, {0, 5, 5}};
  for (const Case& c : cases) {
    me.Standing = c.standing, me.ActionRow = c.riderRow, me.PoseOn = 0;
    ridden->Shown = 0, ridden->ScreenX = ridden->ScreenY = 0;
    ridden->FloatWord = "up", ridden->FloatStep = 0, ridden->FloatStart = clock_.Now();
    clock_.Advance(100);
    me.Draw(1, 1, 0, 255);
    EXPECT_EQ(ridden->ActionRow, c.partnerRow) << int(c.standing) << " " << int(c.riderRow);
    EXPECT_EQ(ridden->FloatStep, 10) << "drawn by the follower draw";
    EXPECT_EQ(ridden->Shown, 1);
    EXPECT_EQ((TPoint{ridden->ScreenX, ridden->ScreenY}), (TPoint{400, 300}));
  }

  // Another player's ride follows that player's row.
  ASSERT_TRUE(ride(4321));
  actors::TSpritePerson* hisPartner = world.MountedPartner(other);
  ASSERT_NE(hisPartner, nullptr);
  EXPECT_NE(hisPartner, ridden);
  other.Standing = 1, other.ActionRow = 22;
  EXPECT_EQ(world.RidingAction(*hisPartner), 12);
  EXPECT_EQ(world.RidingAction(me), -1) << "no follower: the row stays";

  ASSERT_TRUE(connect.DispatchMsg(net::BodyWriter(net::MsgPartner, 17).U32(77).Take()));
  EXPECT_EQ(world.MountedPartner(me), nullptr);
  EXPECT_NE(world.MountedPartner(other), nullptr);
}

// The scene's label pass reaches a partner's name plate through the player's
// seam: a row of the local player's, and above 10 another player's shown
// partner.
TEST_F(MainFormTest, PartnerNamePlatesAreDrawnThroughThePlayersSeam) {
  WriteFightTables();
  ASSERT_TRUE(Create());
  actors::THumManage& persons = *actors::HumManage();
  player::TPlayer& me = player::LocalPlayerOf(persons);
  me.Id = 77, me.Kind = 1;
  actors::THuman& other = persons.EnsurePlayer(7);
  persons.SetPlayerId(7, 4321);
  persons.UpdateCount();
  const auto partner = [](actors::TFollowNpc& f, uint32_t owner, const char* name) {
    f.Present = 1, f.Shown = 1, f.Id = 12005, f.OwnerId = owner, f.Kind = 4;
    f.Name = base::Big5Text(name);
    f.ScreenX = 300, f.ScreenY = 300;
  };
  partner(*me.PartnerFollower(2), 77, "阿福");
  actors::TFollowNpc* his = dynamic_cast<player::TBasePlayer&>(other).FollowerRow(1);
  ASSERT_NE(his, nullptr);
  partner(*his, 4321, "小黑");
  std::vector<std::string> texts;
  media::SetTextOutHook([&texts](const media::TTextOutCall& call) { texts.push_back(call.Text); });
  const auto written = [&texts](const char* name) {
    return std::count(texts.begin(), texts.end(), base::Big5Text(name)) > 0;
  };
  seams::PlayerPartners& seam = base::Service<seams::PlayerPartners>();
  seam.DrawPartnerInfo(2);
  EXPECT_TRUE(written("阿福"));
  EXPECT_FALSE(written("小黑"));
  texts.clear();
  seam.DrawPartnerInfo(17);
  EXPECT_TRUE(written("小黑"));
  EXPECT_FALSE(written("阿福"));
  // In the battle-royale arena only one's own partner keeps its name.
  me.SceneNo = 10072;
  texts.clear();
  seam.DrawPartnerInfo(2);
  seam.DrawPartnerInfo(17);
  EXPECT_TRUE(written("阿福"));
  EXPECT_FALSE(written("小黑"));
  media::SetTextOutHook({});
}

// A partner drawn by the players' follower draw takes its owner's pose: the
// local player's active partner and another player's shown partner follow
// their owner's row; the partner the local player sets to work shows its
// working rows.
TEST_F(MainFormTest, APartnerTakesItsOwnersPoseAndTheWorkingPartnerWorks) {
  WriteFightTables();
  ASSERT_TRUE(Create());
  actors::THumManage& persons = *actors::HumManage();
  player::TPlayer& me = player::LocalPlayerOf(persons);
  me.Id = 77, me.Kind = 1, me.Standing = 1;
  actors::THuman& other = persons.EnsurePlayer(7);
  persons.SetPlayerId(7, 4321);
  persons.UpdateCount();
  other.Kind = 2, other.Standing = 1;
  const auto place = [](actors::TFollowNpc& f, uint32_t owner) {
    f.Present = 1, f.Shown = 1, f.Id = 12005, f.OwnerId = owner, f.Kind = 4, f.Standing = 1;
    f.MapX = f.MapY = 300, f.ScreenX = f.ScreenY = 300;
  };
  seams::PlayerPartners& seam = base::Service<seams::PlayerPartners>();
  actors::TFollowNpc& mine = *me.PartnerFollower(2);
  place(mine, 77);
  me.MainPartnerRow = 2;
  actors::TFollowNpc& his = *dynamic_cast<player::TBasePlayer&>(other).FollowerRow(1);
  place(his, 4321);

  struct Case {
    uint8_t ownerRow, ownerRides, partnerRow, want;
  } cases[] = {
      {16, 0, 2, 16}, {16, 0, 5, 17}, {28, 0, 9, 28}, {1, 0, 12, 4}, {48, 0, 10, 49}, {16, 1, 2, 2}, {16, 0, 20, 20},
  };
  for (const Case& c : cases) {
    me.ActionRow = c.ownerRow, me.RidePartner = c.ownerRides;
    mine.ActionRow = c.partnerRow;
    seam.DrawPartner(2);
    EXPECT_EQ(mine.ActionRow, c.want) << "mine: owner " << int(c.ownerRow) << " from " << int(c.partnerRow);
    other.ActionRow = c.ownerRow, other.RidePartner = c.ownerRides;
    his.ActionRow = c.partnerRow;
    seam.DrawPartner(player::kPartnerRows + 7);
    EXPECT_EQ(his.ActionRow, c.want) << "his: owner " << int(c.ownerRow) << " from " << int(c.partnerRow);
  }

  // A partner that is neither active nor shown keeps its row.
  actors::TFollowNpc& idle = *me.PartnerFollower(3);
  place(idle, 77);
  me.ActionRow = 16, me.RidePartner = 0;
  idle.ActionRow = 2;
  seam.DrawPartner(3);
  EXPECT_EQ(idle.ActionRow, 2);
  // At work it turns to the working rows of its side, at their first frame.
  me.WorkingPartnerId = 12005;
  idle.Action = 46, idle.FrameNo = 3;
  for (auto [row, want] : {std::pair{2, 49}, {13, 51}, {20, 20}}) {
    idle.ActionRow = static_cast<uint8_t>(row);
    seam.DrawPartner(3);
    EXPECT_EQ(idle.ActionRow, want) << "from row " << row;
  }
  EXPECT_EQ(idle.FrameNo, 0);
}

// A partner's name plate follows its owner's stall and the riding scene, the
// person-information boxes (the own partners; other players' names) and,
// for another player's partner, the window display mode.
TEST_F(MainFormTest, APartnersNamePlateFollowsItsOwnerAndTheBoxes) {
  WriteFightTables();
  ASSERT_TRUE(Create());
  actors::THumManage& persons = *actors::HumManage();
  player::TPlayer& me = player::LocalPlayerOf(persons);
  me.Id = 77, me.Kind = 1, me.SceneNo = 10001;
  actors::THuman& other = persons.EnsurePlayer(7);
  persons.SetPlayerId(7, 4321);
  persons.UpdateCount();
  auto& him = dynamic_cast<player::TBasePlayer&>(other);
  const auto partner = [](actors::TFollowNpc& f, uint32_t owner, const char* name) {
    f.Present = 1, f.Shown = 1, f.Id = 12005, f.OwnerId = owner, f.Kind = 4;
    f.Name = base::Big5Text(name);
    f.ScreenX = 300, f.ScreenY = 300;
  };
  partner(*me.PartnerFollower(2), 77, "阿福");
  ASSERT_NE(him.FollowerRow(1), nullptr);
  partner(*him.FollowerRow(1), 4321, "小黑");
  std::vector<std::string> texts;
  media::SetTextOutHook([&texts](const media::TTextOutCall& call) { texts.push_back(call.Text); });
  hud::TSystemValues& boxes = hud::SystemValues();
  const hud::TSystemValues kept = boxes;
  struct Case {
    const char* name;
    std::function<void()> change;
    bool mine, his;
  } cases[] = {
      {"plain", [] {}, true, true},
      {"own stall", [&] { me.ItemStallOpen = true; }, false, true},
      {"his stall", [&] { him.PartnerStallOpen = true; }, true, false},
      {"own partners box off", [&] { boxes.HumInfo[1] = 0; }, false, true},
      {"other names box off", [&] { boxes.HumInfo[2] = 0; }, true, false},
      {"riding scene", [&] { me.SceneNo = 10072; }, true, false},
      {"window mode", [&] { form_->Modes.DisplayMode = 2; }, true, false},
  };
  seams::PlayerPartners& seam = base::Service<seams::PlayerPartners>();
  for (const Case& c : cases) {
    me.ItemStallOpen = him.PartnerStallOpen = false;
    me.SceneNo = 10001;
    boxes = kept;
    form_->Modes.DisplayMode = 1;
    c.change();
    texts.clear();
    seam.DrawPartnerInfo(2);
    seam.DrawPartnerInfo(17);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), base::Big5Text("阿福")) > 0, c.mine) << c.name;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), base::Big5Text("小黑")) > 0, c.his) << c.name;
  }
  boxes = kept;
  media::SetTextOutHook({});
}

// The overhead texts follow the person-information switches, each its own
// line; a player the battle royale lets the local one attack shows none.
TEST_F(MainFormTest, OverheadTextsFollowTheInformationSwitchesAndTheArena) {
  WriteFightTables();
  ASSERT_TRUE(Create());
  actors::THumManage& persons = *actors::HumManage();
  player::TPlayer& me = player::LocalPlayerOf(persons);
  actors::THuman& him = persons.EnsurePlayer(7);
  persons.SetPlayerId(7, 4321);
  persons.UpdateCount();
  const auto dress = [](actors::THuman& p, int32_t id, uint8_t kind, const char* tag) {
    p.Id = id, p.Kind = kind, p.Shown = 1, p.ScreenX = 300, p.ScreenY = 300;
    p.Name = std::string("name ") + tag, p.ProfileText = std::string("profile ") + tag;
    p.OrganName = std::string("organ ") + tag;
  };
  dress(me, 77, 1, "me");
  dress(him, 4321, 2, "him");
  me.SceneNo = 10001;
  std::vector<std::string> texts;
  media::SetTextOutHook([&texts](const media::TTextOutCall& call) { texts.push_back(call.Text); });
  hud::TSystemValues& boxes = hud::SystemValues();
  const hud::TSystemValues kept = boxes;
  guild::TNB_OrganManage* organs = guild::OrganManage();
  ASSERT_NE(organs, nullptr);
  const std::vector<std::string> all = {"name me", "profile me", "organ me", "name him", "profile him", "organ him"};
  const auto without = [&all](std::initializer_list<const char*> gone) {
    std::vector<std::string> left;
    for (const std::string& t : all)
      if (std::find(gone.begin(), gone.end(), t) == gone.end()) left.push_back(t);
    return left;
  };
  struct Case {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> shown;
  } cases[] = {
      {"all on", [] {}, all},
      {"own profile off", [&] { boxes.HumInfo[4] = 0; }, without({"profile me"})},
      {"own organisation off", [&] { boxes.HumInfo[5] = 0; }, without({"organ me"})},
      {"other names off", [&] { boxes.HumInfo[6] = 0; }, without({"name him"})},
      {"other profiles off", [&] { boxes.HumInfo[7] = 0; }, without({"profile him"})},
      {"other organisations off", [&] { boxes.HumInfo[8] = 0; }, without({"organ him"})},
      {"open to attack in the arena",
       [&] {
         organs->Royale.EventRunning = 1;
         me.SceneNo = 10072;
         him.LeaderId = 5000;
       },
       without({"name him", "profile him", "organ him"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boxes = kept;
    organs->Royale.EventRunning = 0;
    me.SceneNo = 10001;
    him.LeaderId = 0;
    c.change();
    texts.clear();
    me.DrawInfo(0, 0, 0);
    him.DrawInfo(0, 0, 0);
    std::vector<std::string> shown;
    for (const std::string& t : all)
      if (std::find(texts.begin(), texts.end(), t) != texts.end()) shown.push_back(t);
    EXPECT_EQ(shown, c.shown);
  }
  boxes = kept;
  organs->Royale.EventRunning = 0;
  media::SetTextOutHook({});
}

// Within a pass over the people the arena is asked once, but each player
// still answers for himself; the arena opening or closing between passes shows
// in the next one.
TEST_F(MainFormTest, EachPassShowsTheArenasAttackMarksAsItStandsThen) {
  WriteFightTables();
  ASSERT_TRUE(Create());
  actors::THumManage& persons = *actors::HumManage();
  player::TPlayer& me = player::LocalPlayerOf(persons);
  me.Id = 77, me.Kind = 1, me.SceneNo = 10072;
  const auto other = [&](int32_t slot, int32_t id, int32_t leader, const char* name) -> actors::THuman& {
    actors::THuman& p = persons.EnsurePlayer(slot);
    persons.SetPlayerId(slot, id);
    p.Id = id, p.Kind = 2, p.Shown = 1, p.ScreenX = 300, p.ScreenY = 300, p.LeaderId = leader, p.Name = name;
    return p;
  };
  actors::THuman& led = other(7, 4321, 5000, "led");
  actors::THuman& alone = other(8, 4322, 0, "alone");
  persons.UpdateCount();
  guild::TNB_OrganManage* organs = guild::OrganManage();
  ASSERT_NE(organs, nullptr);
  std::vector<std::string> texts;
  media::SetTextOutHook([&texts](const media::TTextOutCall& call) { texts.push_back(call.Text); });
  const struct {
    uint8_t running;
    std::vector<std::string> shown;
  } passes[] = {{0, {"led", "alone"}}, {1, {"alone"}}, {1, {"alone"}}, {0, {"led", "alone"}}, {1, {"alone"}}};
  for (const auto& pass : passes) {
    SCOPED_TRACE(pass.running);
    organs->Royale.EventRunning = pass.running;
    texts.clear();
    {
      actors::TPeoplePass open;
      led.DrawInfo(0, 0, 0);
      alone.DrawInfo(0, 0, 0);
    }
    std::vector<std::string> shown;
    for (const char* name : {"led", "alone"})
      if (std::find(texts.begin(), texts.end(), name) != texts.end()) shown.push_back(name);
    EXPECT_EQ(shown, pass.shown);
    // The figures the arena hides are those it marks.
    actors::TPeoplePass open;
    EXPECT_EQ(actors::SpriteWorld().HidesPerson(led.Id), pass.running != 0);
    EXPECT_FALSE(actors::SpriteWorld().HidesPerson(alone.Id));
  }
  organs->Royale.EventRunning = 0;
  media::SetTextOutHook({});
}

// Another player's team-contest line follows the system window's player-name
// mode: at 2 it shows only while the pointer is on him; the own line always.
TEST_F(MainFormTest, AContestLineAtNameModeTwoShowsOnlyUnderThePointer) {
  WriteFightTables();
  ASSERT_TRUE(Create());
  actors::THumManage& persons = *actors::HumManage();
  player::TPlayer& me = player::LocalPlayerOf(persons);
  actors::THuman& him = persons.EnsurePlayer(7);
  persons.SetPlayerId(7, 4321);
  persons.UpdateCount();
  for (actors::THuman* p : {static_cast<actors::THuman*>(&me), &him}) {
    p->Shown = 1, p->ScreenX = 300, p->ScreenY = 300, p->TeamPkScore = 5, p->TeamPkRank = 2;
  }
  me.Id = 77, me.Kind = 1, me.SceneNo = 10001;
  him.Id = 4321, him.Kind = 2;
  const std::string line = base::Big5Text("團P賽第2名");
  std::vector<std::string> texts;
  media::SetTextOutHook([&texts](const media::TTextOutCall& call) { texts.push_back(call.Text); });
  hud::TSystemValues& values = hud::SystemValues();
  const hud::TSystemValues kept = values;
  struct Case {
    uint8_t mode;
    bool pointed;
    size_t lines;  // the own line and his
  } cases[] = {{1, false, 2}, {3, false, 2}, {2, false, 1}, {2, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << (c.pointed ? ", pointed" : ""));
    values.Switches[4] = c.mode;
    him.UnderPointer = c.pointed ? 1 : 0;
    texts.clear();
    me.DrawInfo(0, 0, 0);
    him.DrawInfo(0, 0, 0);
    EXPECT_EQ(static_cast<size_t>(std::count(texts.begin(), texts.end(), line)), c.lines);
  }
  values = kept;
  media::SetTextOutHook({});
}

// The player's partner at work in his own house shows only while he is in
// the free room it works in, and holds the work pose on its place; another
// house's owner makes it a plain follower again.
TEST_F(MainFormTest, ThePartnerAtWorkShowsInItsRoomAndHoldsTheWorkPose) {
  WriteFightTables();
  ASSERT_TRUE(Create());
  struct House final : seams::HousingUtensils {
    uint32_t HouseOwnerId() override { return Owner; }
    uint32_t Owner = 77;
  } house;
  base::ScopedService<seams::HousingUtensils> scoped{house};
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  me.Id = 77, me.Kind = 1;
  actors::TFollowNpc& f = *me.PartnerFollower(3);
  me.WorkingPartnerRow = 3, me.WorkingPartnerId = 12007, me.WorkingPartnerRoom = 1;
  struct Case {
    const char* name;
    uint16_t scene;
    uint8_t room, workRoom;
    uint32_t owner;
    bool onPlace;
    uint8_t shown, action;
  } cases[] = {
      {"in its room", 63501, 1, 1, 77, true, 1, 46},          {"another room", 63501, 5, 1, 77, true, 0, 46},
      {"a special room", 63501, 2, 2, 77, true, 0, 46},       {"not a home", 10001, 1, 1, 77, true, 0, 46},
      {"walking to its place", 63501, 1, 1, 77, false, 1, 0}, {"another's house", 63501, 5, 1, 99, true, 1, 0},
  };
  for (const Case& c : cases) {
    f.Present = 1, f.Shown = 1, f.Id = 12007, f.OwnerId = 77, f.Kind = 4, f.Leaving = 0;
    f.PoseOn = 0, f.PoseKeep = 0, f.Action = 0, f.ActionRow = 0;
    f.MapX = f.TargetX = 500, f.MapY = f.TargetY = 300;
    if (!c.onPlace) f.TargetX = 560;
    me.SceneNo = c.scene, me.RoomByte = c.room, me.WorkingPartnerRoom = c.workRoom;
    house.Owner = c.owner;
    f.UpdateMove();
    EXPECT_EQ(f.Shown, c.shown) << c.name;
    EXPECT_EQ(f.Action, c.action) << c.name;
    // Walking, it turns towards its place, on its right.
    if (!c.onPlace) EXPECT_EQ(f.ActionRow, 6) << c.name;
  }
}

// Drawn in its work pose, the partner at work shows the still work row of
// its facing.
TEST_F(MainFormTest, ThePartnerAtWorkIsDrawnInTheWorkRowOfItsFacing) {
  WriteFightTables();
  ASSERT_TRUE(Create());
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  me.Id = 77, me.Kind = 1;
  actors::TFollowNpc& f = *me.PartnerFollower(3);
  f.Present = 1, f.Shown = 1, f.Id = 12007, f.OwnerId = 77, f.Kind = 4;
  f.MapX = f.ScreenX = 300, f.MapY = f.ScreenY = 300;
  struct Case {
    uint32_t working;
    uint8_t row, drawnRow;
  } cases[] = {{12007, 2, 49}, {12007, 7, 53}, {12007, 8, 47}, {0, 2, 2}};
  for (const Case& c : cases) {
    me.WorkingPartnerId = c.working;
    f.Action = 46, f.ActionRow = c.row, f.FrameNo = 3;
    f.Draw(1, 1, 0, 255);
    EXPECT_EQ(f.ActionRow, c.drawnRow) << c.working << " " << int(c.row);
  }
}

}  // namespace
}  // namespace shelltest
