// The lines of the organisations and of the other owners above the world in
// the running program over the loopback server: invitations, alliances,
// creation and emblems of organisations, the world village, the game-master
// tools, the dungeon list, the table games, and a handler for every line.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "city/city_seams.h"
#include "community/window/emotion_form.h"
#include "guild/ally_list_form.h"
#include "guild/army/army_create_form.h"
#include "guild/army/army_form.h"
#include "guild/army/army_list.h"
#include "guild/army/army_weapon_info.h"
#include "guild/donations/donate_form.h"
#include "guild/organ_manage.h"
#include "hud/system/system_settings.h"
#include "minigames/arcade/capsule_machine.h"
#include "minigames/minigame_seams.h"
#include "missions/dup_mis_form.h"
#include "mkdata/sample_motions.h"
#include "mkdata/sample_town_hall.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/alliance_marriage_messages.h"
#include "net/messages/community/organisation_messages.h"
#include "net/messages/missions/dungeon_messages.h"
#include "net/messages/player/player_state_messages.h"
#include "net/messages/tools/gm_console_messages.h"
#include "net/routes.h"
#include "platform/devices/surface.h"
#include "player/base_player.h"
#include "seams/city.h"
#include "seams/guild.h"
#include "seams/minigames.h"
#include "seams/tools.h"
#include "testkit/golden_image.h"
#include "testkit/little_endian.h"
#include "testkit/test_roots.h"
#include "tools/tools_seams.h"
#include "town_fixture.h"

namespace {

using testkit::BodyPattern;
using testkit::LoopbackScript;

class ProgramOwners : public app_tests::TownFixture {
 protected:
  // The demo login, and once the world's entry has sent its 23/54 the
  // bodies in one write.
  static LoopbackScript AfterTheWorld(std::vector<std::string> bodies) {
    LoopbackScript script = testkit::DemoLoginScript();
    script.Await(BodyPattern::Exact(ItemBody(54))).SendFrames(std::move(bodies));
    return script;
  }
};

// No body's handling faulted: the log holds no dispatcher "error: " line.
void ExpectNoFaults(const testkit::LogCapture& log) {
  for (const std::string& line : log.Lines()) EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
}

// The program takes an organisation invitation to the guild's manager and a
// dungeon list to the missions' dungeon window.
TEST_F(ProgramOwners, AnOrganisationInvitationAndADungeonListReachTheirOwnersLines) {
  testkit::LogCapture log;
  const net::OrganId invite{net::MsgOrganization, 3, 5001};
  net::DungeonListPage list{1, 1, {{63001, "ann", "hi", 2}}, false};
  LoopbackScript script = AfterTheWorld({invite.Encode(), list.Encode()});
  script.Await(BodyPattern::Exact(net::OrganAnswer{net::MsgOrganization, 3, 5001, 3}.Encode()));
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  // The guild's manager asks the timed question, holding the inviter's id.
  const guild::TNB_OrganManage* manager = guild::OrganManage();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->TargetId() == 5001; })) << server_->TranscriptHex();
  const uint32_t asked = clock_.TickCount();
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); }, 4000)) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
  EXPECT_GE(clock_.TickCount() - asked, 5000u) << "unanswered, the question stands its five seconds";
  EXPECT_EQ(manager->TargetId(), 0u);
  // The dungeon window keeps the list's row, an instance of the sample
  // data's first dungeon kind.
  ASSERT_NE(missions::DupMisForm(), nullptr);
  EXPECT_EQ(missions::DupMisForm()->OrderList->Creators, std::vector<std::string>{"ann"});
  EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "not handled yet: 85/1 to client (missions)"), 0);
  ExpectNoFaults(log);
}

// Answers the demo world sends that only a few owners take: each reaches
// its owner, none logs a not-handled line, and the express courier walks.
TEST_F(ProgramOwners, TheQuietAnswersAndTheCourierReachTheirOwners) {
  testkit::LogCapture log;
  const std::vector<std::string> bodies = {
      std::string{char(net::MsgItem), 50},
      net::BodyWriter(net::MsgTrade, 21).U32(mkdata::kHallKeeperId).U8(3).Take(),
      net::BodyWriter(net::MsgTrade, 33).U32(mkdata::kHallKeeperId).U8(2).Take(),
      net::BodyWriter(net::MsgTrade, 34).U32(5000).U16(7).Take(),
      std::string{char(net::MsgFightSkill), 2},
  };
  EnterDemoWorld(AfterTheWorld(bodies));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return Me().LeavingFigure != nullptr && Me().ArrivingFigure != nullptr; }))
      << server_->TranscriptHex();
  for (const char* pair : {"23/50", "25/21", "25/33", "25/34", "51/2"})
    EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                            [&](const std::string& line) {
                              return line.rfind(std::string("not handled yet: ") + pair + " ", 0) == 0;
                            }),
              0)
        << pair;
  ExpectNoFaults(log);
}

// With the demo server's organisation option the second player's invitation
// shows in the talk box; accepted, the server's organisation and its welcome
// reach the guild's manager.
TEST_F(ProgramOwners, TheDemoOrganisationInvitationAcceptedMakesTheRoleAMember) {
  testkit::LogCapture log;
  testkit::DemoOptions options;
  options.Organisation = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  auto* manager = dynamic_cast<guild::TNB_OrganManage*>(&base::Service<seams::Guild>());
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->TargetId() == testkit::kDemoSecondPlayerId; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().TalkBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
  Click(*box->OkButton);
  ASSERT_TRUE(RunUntil([&] { return manager->OrgMemberCount == 8; })) << server_->TranscriptHex();
  EXPECT_EQ(manager->OrgMembers[8].Id, static_cast<uint32_t>(testkit::DemoAccount().AccountNo));
  EXPECT_EQ(manager->DeputyCount, 1);
  EXPECT_EQ(manager->OfficerIds[2], testkit::kDemoDeputyId);
  EXPECT_EQ(manager->OrgName, base::Big5Text(testkit::kDemoOrganisationUtf8));
  EXPECT_EQ(manager->LeaderId, testkit::kDemoSecondPlayerId);
  EXPECT_EQ(manager->TargetId(), 0u);
  EXPECT_TRUE(RunUntil([&] { return NoticeShown("歡迎加入[ 青龍會 ]"); }, 100));
  // The news that the organisation holds the castle follows the welcome: the
  // holder's emblem index points into the one store, where the emblem asked
  // for after the emblem list lands.
  ASSERT_TRUE(RunUntil([&] { return !manager->Castle.CastleOwnerOrgName.empty(); })) << server_->TranscriptHex();
  EXPECT_EQ(manager->Castle.CastleOwnerOrgName, base::Big5Text(testkit::kDemoOrganisationUtf8));
  EXPECT_EQ(manager->Castle.CastleOwnerOrgId, testkit::kDemoOrganisationId);
  ASSERT_EQ(manager->Emblems.Emblems.size(), 1u);
  EXPECT_EQ(manager->Castle.CastleOwnerEmblem, 0);
  const media::TEnsign* held = manager->OrgEmblem(manager->Castle.CastleOwnerEmblem);
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(RunUntil([&] { return *held == testkit::DemoEmblem(); })) << server_->TranscriptHex();
  // The alliance list after the castle news: the own organisation apart,
  // the others larger first.
  ASSERT_TRUE(RunUntil([&] { return manager->AllyOrgs.size() == 2; })) << server_->TranscriptHex();
  EXPECT_EQ(manager->OwnOrg.OrgId, static_cast<int32_t>(testkit::kDemoOrganisationId));
  EXPECT_EQ(manager->AllyOrgs[0].OrgId, static_cast<int32_t>(testkit::kDemoOtherOrganisationId));
  // The member list, made through its window entry and shown by hand (the
  // program offers no way to it): page 0 holds the leader and the deputy,
  // page 1 the two members and the role.
  auto* list = dynamic_cast<guild::TQo_ArmyList*>(form_->Windows().Windows[313]);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(guild::ArmyList(), list);
  list->SetPos(250, 90);  // off the windows along the top edge
  AwaitNoticeClosed();
  ASSERT_FALSE(HasFatalFailure());
  list->Show();
  Frames(2);
  const platform::Surface& back = form_->Loop().BackBuffer();
  const auto crop = [&back, list] {
    std::vector<uint16_t> out;
    for (int32_t y = 0; y < list->H; ++y)
      for (int32_t x = 0; x < list->W; ++x) out.push_back(back.Pixel(list->X + x, list->Y + y));
    return out;
  };
  EXPECT_EQ(testkit::CompareWithGolden("demo_member_list_offices", crop().data(), list->W, list->H), "");
  list->PageRight();
  Frames(2);
  EXPECT_EQ(testkit::CompareWithGolden("demo_member_list_members", crop().data(), list->W, list->H), "");
  // The organisation window's alliance button: the role, a member of an
  // organisation in no alliance, is told so and the alliance window stays
  // closed.
  list->Hide();
  auto* organisation = dynamic_cast<guild::TQo_ArmyForm*>(form_->Windows().Windows[311]);
  auto* allies = dynamic_cast<guild::TQo_AllyListForm*>(form_->Windows().Windows[321]);
  ASSERT_NE(organisation, nullptr);
  ASSERT_NE(allies, nullptr);
  EXPECT_EQ(guild::AllyListForm(), allies);
  organisation->Show();
  Frames(1);
  Click(*organisation->MainButtons[4]);
  EXPECT_TRUE(RunUntil([&] { return NoticeShown("本組織並無同盟"); }, 100));
  EXPECT_FALSE(allies->Visible);
  EXPECT_TRUE(manager->AllyOrgs.empty());
  // The resources page's button opens the donation window; a weapon button
  // the weapon information on its kind; a member is offered no weapon bank.
  auto* donation = dynamic_cast<guild::TQo_DonateForm*>(form_->Windows().Windows[319]);
  auto* info = dynamic_cast<guild::TQo_ArmyWeaponInfo*>(form_->Windows().Windows[316]);
  ASSERT_NE(donation, nullptr);
  ASSERT_NE(info, nullptr);
  organisation->SwitchPage(1);
  Frames(1);
  Click(*organisation->DonateButton);
  EXPECT_TRUE(RunUntil([&] { return donation->Visible != 0; }, 50));
  donation->Hide();
  organisation->SwitchPage(2);
  Frames(1);
  EXPECT_FALSE(organisation->WeaponBankButton->Visible);
  Click(*organisation->WeaponButtons[2]);
  EXPECT_TRUE(RunUntil([&] { return info->Visible != 0; }, 50));
  EXPECT_EQ(info->Kind, 3);
  info->Hide();
  // The emblem page: a colour from the palette, then the line tool's clicks
  // paint one cell each; a member is not offered the upload.
  Click(*organisation->PageTabs[3]);
  EXPECT_FALSE(organisation->UploadButton->Visible);
  Click(*organisation->ToolButtons[1]);
  const TPoint swatch = organisation->PaletteAt(4);
  ClickAt(swatch.X + 5, swatch.Y + 5);
  for (const TPoint cell : {TPoint{3, 3}, TPoint{12, 20}}) {
    const TPoint at = organisation->CellAt(cell.X, cell.Y);
    ClickAt(at.X + 4, at.Y + 4);
  }
  EXPECT_EQ(organisation->Editor.CurrentColour, 4);
  EXPECT_EQ(organisation->Editor.Canvas[12 * 24 + 20], 4);
  platform::InputEvent away;
  away.X = 10, away.Y = 590;
  Push(away, {platform::InputKind::MouseMove});
  Frames(2);
  const TPoint page = organisation->GetScreenPos();
  std::vector<uint16_t> shown;
  for (int32_t y = 0; y < organisation->H; ++y)
    for (int32_t x = 0; x < organisation->W; ++x) shown.push_back(back.Pixel(page.X + x, page.Y + y));
  EXPECT_EQ(testkit::CompareWithGolden("demo_organisation_emblem_page", shown.data(), organisation->W, organisation->H),
            "");
  ExpectNoFaults(log);
}

// With the organisation option the second player's organisation and its
// emblem's version come after the world; the client asks for the emblem it
// lacks, and once the invitation's question box has gone the emblem stands
// left of his name. Accepted, the role's own organisation shows it over him.
TEST_F(ProgramOwners, TheDemoOrganisationsEmblemShowsOverItsMembers) {
  testkit::DemoOptions options;
  options.Organisation = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& people = *actors::HumManage();
  auto* manager = dynamic_cast<guild::TNB_OrganManage*>(&base::Service<seams::Guild>());
  ASSERT_NE(manager, nullptr);
  const auto second = [&] { return people.Player(people.FindPlayerSlot(testkit::kDemoSecondPlayerId)); };
  ASSERT_TRUE(RunUntil([&] {
    return second() && second()->EmblemIndex == 0 && manager->Emblems.Emblems.size() == 1 &&
           manager->Emblems.Emblems[0].Emblem == testkit::DemoEmblem();
  })) << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().TalkBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 200));
  Click(*box->OkButton);
  ASSERT_TRUE(RunUntil([&] { return people.LocalPlayer().EmblemIndex == 0; })) << server_->TranscriptHex();
  // The second player's greeting bubble has gone by now.
  auto* other = dynamic_cast<player::TBasePlayer*>(second());
  ASSERT_NE(other, nullptr);
  ASSERT_TRUE(RunUntil([&] { return other->BubbleText.empty(); }, 400));
  Frames(2);
  const platform::Surface& back = form_->Loop().BackBuffer();
  const auto emblemShown = [&](const actors::THuman& p) {
    const int32_t x = p.ScreenX - static_cast<int32_t>(p.Name.size()) * 4 - 25;
    const int32_t y = p.ScreenY - p.NamePlateHeight - (people.LocalPlayer().MoveOn != 0 ? 55 : 17);
    // The red centre and the yellow ring.
    return back.Pixel(x + 12, y + 12) == 0xF800 && back.Pixel(x + 12, y + 3) == 0xFFE0;
  };
  EXPECT_TRUE(emblemShown(*other));
  EXPECT_TRUE(emblemShown(people.LocalPlayer()));
  // Names for the party only: from the next frame his emblem goes, the
  // role's own stays; back to all names, his shows again.
  uint8_t& nameMode = hud::SystemValues().Switches[4];
  const uint8_t modeBefore = nameMode;
  nameMode = 4;
  Frames(1);
  EXPECT_FALSE(emblemShown(*other));
  EXPECT_TRUE(emblemShown(people.LocalPlayer()));
  nameMode = modeBefore;
  Frames(1);
  EXPECT_TRUE(emblemShown(*other));
}

// The role's own emblem (39/30) writes no cache file; going back to the
// server list after the connection drops writes it, byte for byte, and the
// emblem records are freed.
TEST_F(ProgramOwners, GoingBackToTheServerListWritesTheEmblemCache) {
  const uint32_t ownId = static_cast<uint32_t>(testkit::DemoAccount().AccountNo);
  LoopbackScript script = testkit::DemoLoginScript();
  script.Send(net::HumanOrgs{{{ownId, testkit::kDemoOrganisationId, "org"}}}.Encode());
  script.Send(net::IdByteList{31, {{testkit::kDemoOrganisationId, 1}}}.Encode());
  net::EmblemBody own{30, 4, {}};
  own.Picture = testkit::DemoEmblem();
  script.Send(own.Encode()).Wait(1500).Close();
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  auto* manager = dynamic_cast<guild::TNB_OrganManage*>(&base::Service<seams::Guild>());
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !manager->Emblems.Emblems.empty() && manager->Emblems.Emblems[0].Version == 4; }))
      << server_->TranscriptHex();
  const std::string file = guild::TOrgEmblems::CacheFile();
  EXPECT_FALSE(files_.Exists(file));
  ASSERT_TRUE(RunUntil([] { return shell::WillCloseForm()->Visible; })) << server_->TranscriptHex();
  Click(*shell::WillCloseForm()->BackButton);
  ASSERT_TRUE(ServerListShown());
  std::vector<uint8_t> expected;
  testkit::PutLe32(expected, testkit::kDemoOrganisationId);
  const std::array<uint8_t, 288> emblem = testkit::DemoEmblem();
  expected.insert(expected.end(), emblem.begin(), emblem.end());
  expected.insert(expected.end(), {4, 0, 0, 0});
  EXPECT_EQ(files_.ReadAll(file), expected);
  EXPECT_TRUE(manager->Emblems.Emblems.empty());
}

// Twenty-five organisations whose emblems the client lacks are asked for
// ten at a time, a second apart, over the loopback server.
TEST_F(ProgramOwners, TwentyFiveMissingEmblemsAreAskedForTenASecond) {
  net::IdByteList versions;
  std::vector<uint32_t> ids;
  for (uint32_t id = 1; id <= 25; ++id) {
    versions.Entries.push_back({id, 1});
    ids.push_back(id);
  }
  const auto request = [&ids](std::size_t from, std::size_t to) {
    return net::EmblemRequest{
        19, {ids.begin() + static_cast<std::ptrdiff_t>(from), ids.begin() + static_cast<std::ptrdiff_t>(to)}}
        .Encode();
  };
  const std::string asked[] = {request(0, 10), request(10, 20), request(20, 25)};
  LoopbackScript script = AfterTheWorld({versions.Encode()});
  for (const std::string& body : asked) script.Await(BodyPattern::Exact(body));
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); }, 4000)) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
  std::vector<uint32_t> ticks;
  for (const auto& frame : server_->Frames())
    for (const std::string& body : asked)
      if (frame.Body == body) ticks.push_back(frame.Tick);
  ASSERT_EQ(ticks.size(), 3u) << server_->TranscriptHex();
  EXPECT_GE(ticks[1] - ticks[0], 1000u);
  EXPECT_GE(ticks[2] - ticks[1], 1000u);
}

// The hall keeper's founding choice has the server open the organisation
// creation window; OK sends the name typed, the server's success names the
// player's organisation after it and the community window opens on its
// organisation page, the role its one member.
TEST_F(ProgramOwners, TheHallOpensTheCreationWindowWhoseNameFoundsTheOrganisation) {
  const std::string name = base::Big5Text("白虎堂");
  OpenCreationAtTheHall();
  ASSERT_FALSE(HasFatalFailure());
  guild::TQo_ArmyCreateForm* window = guild::ArmyCreateForm();
  // Its picture holds its title and the name box's name.
  EXPECT_EQ(WindowAgainstGolden("program_organisation_creation", *window), "");
  window->NameEditor->SetText(name);
  Click(*window->OkButton);
  auto* manager = dynamic_cast<guild::TNB_OrganManage*>(&base::Service<seams::Guild>());
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->OrgName == name; })) << server_->TranscriptHex();
  EXPECT_FALSE(window->Visible);
  EXPECT_TRUE(window->NameText().empty());
  EXPECT_EQ(manager->LeaderId, static_cast<uint32_t>(testkit::DemoAccount().AccountNo));
  EXPECT_TRUE(Sent(std::string{char(net::MsgOrganization), 1} + name)) << server_->TranscriptHex();
  // The leader's record and the four deputy places.
  ASSERT_TRUE(RunUntil([&] { return manager->OrgMemberCount == 5; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(manager->OrgMembers[1].Name, Me().Name);
  EXPECT_TRUE(community::EmotiomForm()->Visible);
}

// An alliance request stands ten seconds, twice as long as an invitation;
// left unanswered, the program declines it with answer 3 while the asking
// organisation's leader is online, and sends nothing when he is not.
TEST_F(ProgramOwners, AnAllianceRequestLeftUnansweredIsDeclinedAfterTenSeconds) {
  net::AllianceList list;
  list.Entries = {{0, 321, testkit::kDemoSecondPlayerId, "", "org321", 5}, {0, 322, 9999, "", "org322", 4}};
  LoopbackScript script = testkit::DemoLoginScript();
  script.Await(BodyPattern::Exact(ItemBody(54)))
      .Send(list.Encode())
      .Send(net::AllianceId{net::MsgAlliance, 1, 322}.Encode())
      .Wait(12000)
      .Send(net::AllianceId{net::MsgAlliance, 1, 321}.Encode())
      .Await(BodyPattern::Exact(net::AllianceAnswer{net::MsgAlliance, 2, 321, 3}.Encode()));
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().TalkBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(RunUntil([&] { return box->Visible; })) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return NoticeShown("對方會長已離線"); }, 12000)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return box->Visible; })) << server_->TranscriptHex();
  const uint32_t asked = clock_.TickCount();
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); }, 12000)) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
  EXPECT_GE(clock_.TickCount() - asked, 10000u) << "unanswered, the question stands its ten seconds";
  EXPECT_FALSE(Sent(net::AllianceAnswer{net::MsgAlliance, 2, 322, 3}.Encode())) << server_->TranscriptHex();
}

// The city list and the NPC bases, asked for as the strategic map asks for
// them, come back from the demo server and fill the city's world-village
// tables in the running program.
TEST_F(ProgramOwners, TheWorldVillageListsFromTheServerReachTheCitysHandlers) {
  testkit::LogCapture log;
  EnterDemoWorld(testkit::DemoServerScript({}));
  ASSERT_FALSE(HasFatalFailure());
  auto* services = dynamic_cast<city::TCityServices*>(&base::Service<seams::City>());
  ASSERT_NE(services, nullptr);
  const city::TWorldVillageManage& village = services->Village;
  form_->Protocol().SendMsg(net::MsgWorldVillage, 1, 0);
  form_->Protocol().SendMsg(net::MsgWorldVillage, 10, 0);
  ASSERT_TRUE(RunUntil([&] { return village.BaseCount == 2 && village.OwnedCityCount == 3; }))
      << server_->TranscriptHex();
  const city::TWorldVillageManage::City& neighbour = village.Cities[31];
  EXPECT_EQ(neighbour.Owner, testkit::kDemoSecondPlayerId);
  EXPECT_EQ(neighbour.OrgName, base::Big5Text(testkit::kDemoOrganisationUtf8));
  EXPECT_EQ(neighbour.Fortified, 1);
  EXPECT_EQ(village.OwnerOf(12), static_cast<uint32_t>(testkit::DemoAccount().AccountNo));
  EXPECT_EQ(village.IsCityAt(24, 21), 1);
  EXPECT_EQ(village.IsCityAt(25, 21), 0);
  EXPECT_TRUE(village.BaseDestroyed(2));
  EXPECT_FALSE(village.BaseDestroyed(1));
  ExpectNoFaults(log);
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("not handled yet: 90/1"), std::string::npos) << line;
}

// The game-master lines reach the tools in the running program: answers of
// groups 16, 199 and 200 land in the console's and the monitor's state, and
// once the character holds right 101 the frame sends a running broadcast
// row's 199/6 when its minute has passed.
TEST_F(ProgramOwners, GameMasterAnswersReachTheToolsAndTheFrameBroadcasts) {
  testkit::LogCapture log;
  constexpr uint32_t kGameMaster = 150;
  LoopbackScript script = AfterTheWorld({std::string{char(net::MsgGameMaster), 9, 2},
                                         net::BodyWriter(net::MsgGmCommand, 12).U8(1).U32(5001).Text("hi").Take(),
                                         std::string{char(net::MsgMonitor), 2, 1}});
  script.Await(BodyPattern::Exact(net::GmBroadcast{kGameMaster, "hello"}.Encode()));
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  auto* gm = dynamic_cast<tools::TGameMasterTools*>(&base::Service<seams::Tools>());
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !gm->Monitor.Memo1.empty(); })) << server_->TranscriptHex();
  EXPECT_EQ(gm->Console.Memo5, std::vector<std::string>{base::Big5Text("鎖單一角色成功")});
  EXPECT_EQ(gm->Console.Memo7, std::vector<std::string>{base::Big5Text("全頻：5001  hi")});
  gm->Console.Rows[0].Message = "hello";
  gm->Console.BtnStartClick(0);
  // The question in the world's box, answered by its button.
  ASSERT_NE(WorldBox(), nullptr);
  ASSERT_TRUE(AnswerWorldBox(true));
  EXPECT_EQ(WorldBox(), nullptr);
  ASSERT_TRUE(gm->Console.Rows[0].Running);
  clock_.Advance(60001);
  Frames(5);
  EXPECT_FALSE(server_->Done()) << "a player without the right sends nothing";
  Me().Id = static_cast<int32_t>(kGameMaster);
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); }, 100)) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
  ExpectNoFaults(log);
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("(tools)"), std::string::npos) << line;
}

// Table-game, mini-game and arcade bodies reach the mini-games owner in the
// running program: the dice table's record takes the throw, a started game
// runs until the server ends it and takes its arcade answer, and an arcade
// answer for a game whose object does not exist is dropped with one line,
// never a fault.
TEST_F(ProgramOwners, TableGameBodiesReachTheMiniGamesOwner) {
  testkit::LogCapture log;
  const std::string dice{char(net::MsgDiceBigSmall), 1, 3, 5, 6, 2, char(0xE8), 3, 0, 0};
  const std::string start{char(net::MsgMiniGame), 1, 6, 1, 0, 0};
  const std::string egg{char(net::MsgArcade), 6, 1, 4};
  const std::string claw{char(net::MsgArcade), 7, 3, 1, 0, 0, 0};
  EnterDemoWorld(AfterTheWorld({dice, start, egg, claw}));
  ASSERT_FALSE(HasFatalFailure());
  auto* games = dynamic_cast<minigames::TMiniGameServices*>(&base::Service<seams::MiniGames>());
  ASSERT_NE(games, nullptr);
  const auto dropped = [&log] {
    return std::count(log.Lines().begin(), log.Lines().end(),
                      "mini-game message 71/7 kind 3 dropped: its game object does not exist");
  };
  ASSERT_TRUE(RunUntil([&] { return dropped() == 1; })) << server_->TranscriptHex();
  auto* capsule = dynamic_cast<minigames::arcade::TTrunEggGame*>(games->Manager.Game(6));
  ASSERT_NE(capsule, nullptr);
  EXPECT_EQ(capsule->PrizePending, 1) << "the running machine took its answer";
  EXPECT_EQ(games->Dice.Dice, (std::array<uint8_t, 3>{3, 5, 6}));
  EXPECT_EQ(games->Dice.RoundAmount, 1000);
  EXPECT_EQ(games->Dice.RoundState, 5);
  EXPECT_TRUE(base::Service<seams::MiniGames>().MiniGameRunning());
  EXPECT_EQ(base::Service<seams::MiniGames>().MiniGameId(), 6);
  ExpectNoFaults(log);
}

// The player's own attribute line (8/1) reaches the role in the running
// program: code 110 teaches the healing skill at the level sent, and the
// notice of the learned skill shows.
TEST_F(ProgramOwners, ThePlayersOwnAttributeLineTeachesTheRoleASkill) {
  testkit::LogCapture log;
  constexpr uint8_t kSkillLevelCode = 110;
  EnterDemoWorld(AfterTheWorld({net::AttributeValue{kSkillLevelCode, 0, 3, mkdata::kHealSkill, {}}.Encode()}));
  ASSERT_FALSE(HasFatalFailure());
  const uint16_t position = form_->Tables().Skill.Word97Of(mkdata::kHealSkill);
  ASSERT_TRUE(RunUntil([&] { return Me().LearnedSkillLevel(position) == 3; })) << server_->TranscriptHex();
  const std::string learned = base::Big5Text("學會技能: ") + form_->Tables().Skill.NameOf(mkdata::kHealSkill);
  const std::vector<std::string> notices = Notices();
  EXPECT_NE(std::find(notices.begin(), notices.end(), learned), notices.end());
  for (const std::string& line : log.Lines()) EXPECT_EQ(line.find("not handled yet: 8/1"), std::string::npos) << line;
  ExpectNoFaults(log);
}

// Every organisation, alliance, castle and royale line the program receives
// reaches a handler, and every one it sends has its builder.
TEST_F(ProgramOwners, EveryMessageOfTheOrganisationHasItsHandler) {
  StartOffline();
  net::TFConnect& connect = form_->Protocol();
  for (const net::Route& route : net::AllRoutes()) {
    if (route.Owns != net::Owner::Guild || route.Class != net::LineClass::Ordinary) continue;
    SCOPED_TRACE(std::to_string(route.Group) + "/" + std::to_string(route.Sub));
    if (route.Dir == net::Direction::ToServer) {
      EXPECT_TRUE(connect.HasSender(route.Group, route.Sub));
    } else {
      EXPECT_TRUE(connect.HasReceiver(route.Group, route.Sub));
    }
  }
}

// Every message the player owns reaches a handler in the program, so none of
// them is dropped as unrouted. The lines listed are those whose handlers come
// with other owners' windows (attributes, express couriers and experience
// notices); each can leave the list when its handler lands.
TEST_F(ProgramOwners, EveryMessageOfThePlayerHasItsHandler) {
  const std::set<std::pair<int, int>> later = {{8, 2}, {23, 50}, {23, 236}, {23, 237}, {25, 21}, {25, 33}};
  StartOffline();
  net::TFConnect& connect = form_->Protocol();
  for (const net::Route& route : net::AllRoutes()) {
    if (route.Owns != net::Owner::Player || route.Dir != net::Direction::ToClient) continue;
    if (route.Class == net::LineClass::Silent || later.count({route.Group, route.Sub}) != 0) continue;
    EXPECT_TRUE(connect.HasReceiver(route.Group, route.Sub))
        << int(route.Group) << "/" << route.Sub << " " << route.Name;
  }
}

// Every message the house receives reaches a handler in the program. The
// cooking utensil's state waits for the utensil's cooking side.
TEST_F(ProgramOwners, EveryMessageOfTheHouseHasItsHandler) {
  const std::set<std::pair<int, int>> later = {{23, 144}};
  StartOffline();
  net::TFConnect& connect = form_->Protocol();
  for (const net::Route& route : net::AllRoutes()) {
    if (route.Owns != net::Owner::Housing || route.Dir != net::Direction::ToClient) continue;
    if (route.Class == net::LineClass::Silent || later.count({route.Group, route.Sub}) != 0) continue;
    EXPECT_TRUE(connect.HasReceiver(route.Group, route.Sub))
        << int(route.Group) << "/" << route.Sub << " " << route.Name;
  }
}

}  // namespace
