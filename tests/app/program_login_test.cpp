// The whole program on the sample data, headless, against the loopback
// server: the login window's refusals, its time-out and a lost connection, as
// a player meets them. What the player reads is taken from the widgets: the
// floating notice's lines, the exit window's line and buttons.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/follow_npc.h"
#include "actors/hum_manage.h"
#include "actors/human.h"
#include "actors/player_cache.h"
#include "actors/walk_command.h"
#include "allocation_count.h"
#include "app/install_seams.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "city/city_seams.h"
#include "fight/autoplay/auto_play_files.h"
#include "fight/autoplay/auto_play_form.h"
#include "fight/autoplay/auto_slg_play_form.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "fight/presentation/presentation_set.h"
#include "fight/skill_trees/npc_skill_tree_planner.h"
#include "fight/skill_trees/skill_tree_planner.h"
#include "fight/skills/npc_skill_form.h"
#include "fight/skills/skill_form.h"
#include "fight/skills/skill_record_form.h"
#include "fight/skills/skill_windows.h"
#include "fight/windows/battle_main_form.h"
#include "fight/windows/battle_organ.h"
#include "fight/windows/battle_skill_form.h"
#include "fight/windows/judge_panels.h"
#include "fight/windows/side_windows.h"
#include "guild/army_create_form.h"
#include "guild/organ_manage.h"
#include "hud/time_effect_status_form.h"
#include "items/bank_item_form.h"
#include "items/item_objects.h"
#include "items/item_state.h"
#include "items/items.h"
#include "items/role_window.h"
#include "items/throw_num_menu.h"
#include "media/effects/check_bmp.h"
#include "media/effects/clouds.h"
#include "media/effects/effect_objects.h"
#include "media/effects/frame_lights.h"
#include "media/effects/light.h"
#include "media/effects/weather.h"
#include "media/frame/frame_loop.h"
#include "media/pictures/bmp_decoder.h"
#include "media/sound/music.h"
#include "minigames/minigame_seams.h"
#include "missions/dup_mis_form.h"
#include "net/control_fields.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/alliance_marriage_messages.h"
#include "net/messages/bag_messages.h"
#include "net/messages/chat_messages.h"
#include "net/messages/control_messages.h"
#include "net/messages/dungeon_messages.h"
#include "net/messages/equipment_messages.h"
#include "net/messages/gm_console_messages.h"
#include "net/messages/move_messages.h"
#include "net/messages/organisation_messages.h"
#include "net/messages/partner_messages.h"
#include "net/messages/player_state_messages.h"
#include "net/messages/stall_goods_messages.h"
#include "net/messages/stall_messages.h"
#include "net/routes.h"
#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/text_codec.h"
#include "player/base_player.h"
#include "player/career_forms.h"
#include "player/local_player_seam.h"
#include "player/pet_chose_form.h"
#include "player/pet_cls_menu.h"
#include "player/player.h"
#include "player/traffic_manage.h"
#include "player/traffic_tool.h"
#include "program_fixture.h"
#include "sample_canvas.h"
#include "sample_data.h"
#include "sample_tables.h"
#include "sample_world.h"
#include "seams/actors_people.h"
#include "seams/city.h"
#include "seams/fight_autoplay.h"
#include "seams/guild.h"
#include "seams/items.h"
#include "seams/player.h"
#include "seams/world.h"
#include "shell/account_password_form.h"
#include "shell/change_password_form.h"
#include "shell/connect_file.h"
#include "shell/exit_window.h"
#include "shell/login_form.h"
#include "shell/main_form.h"
#include "shell/phone_lock_form.h"
#include "shell/role_create_form.h"
#include "shell/role_password_form.h"
#include "shell/role_select_form.h"
#include "shell/server_select_form.h"
#include "testkit/auto_play_files_writer.h"
#include "testkit/battle_org_writer.h"
#include "testkit/demo_auto_fight.h"
#include "testkit/demo_counter.h"
#include "testkit/demo_walk.h"
#include "testkit/fight_tables.h"
#include "testkit/golden_image.h"
#include "testkit/little_endian.h"
#include "testkit/login_scripts.h"
#include "testkit/loopback_server.h"
#include "testkit/mkdata/sample_motions.h"
#include "testkit/mkdata/sample_tables.h"
#include "testkit/notice_boxes.h"
#include "testkit/test_roots.h"
#include "tools/tools_seams.h"
#include "trade/stall_buy_form.h"
#include "widgets/message_panel.h"
#include "widgets/notice_box.h"
#include "widgets/skin_select_form.h"
#include "widgets/talk_msg_form.h"
#include "world/grid_geometry.h"
#include "world/ground_object.h"
#include "world/map_object.h"

namespace {

namespace fs = std::filesystem;
using app_tests::AllocationCount;
using testkit::BodyPattern;
using testkit::LoopbackScript;

class ProgramLogin : public app_tests::ProgramFixture {
 protected:
  void Press(uint16_t key) {
    platform::InputEvent event;
    event.Key = key;
    backend_.Headless().PushInput(event);
    event.Kind = platform::InputKind::KeyUp;
    backend_.Headless().PushInput(event);
  }
  void PressAltP() {
    platform::InputEvent event;
    event.Key = 'P';
    event.Shift = platform::kAltDown;
    backend_.Headless().PushInput(event);
    event.Kind = platform::InputKind::KeyUp;
    backend_.Headless().PushInput(event);
  }
  // The screenshots in the user directory, each verified against its record.
  std::vector<std::string> VerifiedPhotos() {
    std::vector<std::string> names;
    fs::path folder;  // the start-up made it, as "Photo"; names match without case
    for (const auto& entry : fs::directory_iterator(user_)) {
      std::string name = entry.path().filename().string();
      std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
      if (name == "photo") folder = entry.path();
    }
    if (folder.empty()) return names;
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (entry.path().extension() != ".bmp") continue;
      const std::string stem = entry.path().stem().string();
      const auto bmp = files_.ReadAll("photo\\" + stem + ".bmp"), bft = files_.ReadAll("photo\\" + stem + ".bft");
      const auto header = bmp ? media::ReadBmpHeader(*bmp) : std::nullopt;
      if (bft && header && header->Width == 800 && header->Height == 600 && media::VerifyCheckBmp(*bmp, *bft))
        names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  void RightClick(const widgets::TQo_GrBasic& widget) {
    const TRect r = widget.GetScreenRect();
    platform::InputEvent click;
    click.X = (r.Left + r.Right) / 2, click.Y = (r.Top + r.Bottom) / 2;
    click.Button = platform::MouseButton::Right;
    for (platform::InputKind kind :
         {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp}) {
      click.Kind = kind;
      backend_.Headless().PushInput(click);
      Frames(1);
    }
  }
  // The timed-effect strip's remote-controller icon while it stands.
  widgets::TQo_GrBasic* ControllerIcon() {
    hud::TTimeEffectStatusForm* strip = hud::TimeEffectStatus();
    if (!strip || !strip->Visible) return nullptr;
    for (widgets::TQo_GrBasic* slot : strip->Slots)
      if (slot->Visible && slot->Tag == hud::TTimeEffectStatusForm::kRemoteController) return slot;
    return nullptr;
  }
  // Account, Enter, password, Enter: the keyboard way through the window.
  void LogIn(const std::string& account, const std::string& password) {
    Type(account);
    Press(platform::VK_RETURN);
    Frames(1);
    Type(password);
    Press(platform::VK_RETURN);
    Frames(1);
  }

  // The floating notice's lines, newest last.
  std::vector<std::string> Notices() const {
    std::vector<std::string> lines;
    auto* box = dynamic_cast<widgets::TWy_TalkMsgFormPlus_1*>(form_->Windows().NoticeBox());
    if (!box || !box->Visible) return lines;
    for (uint8_t i = 0; i < box->NoticeCount; ++i) lines.push_back(box->NoticeLines[i].NoticeText);
    return lines;
  }
  bool NoticeShown(const char* utf8) const {
    const std::vector<std::string> lines = Notices();
    return !lines.empty() && lines.back() == base::Big5Text(utf8);
  }
  // The notice holds the keyboard while it is up; the box it came from has
  // it back once the notice has closed.
  void AwaitNoticeClosed() {
    ASSERT_TRUE(RunUntil([this] { return !form_->Windows().NoticeBox()->Visible; }));
  }
  static bool ServerListShown() { return shell::SelectServerWindow() && shell::SelectServerWindow()->Visible; }
  void EnterDemoWorld(testkit::LoopbackScript script);
  // The demo world with fight 1 starting 200 ms after it (and a round's think
  // time, when given), until the fight field stands.
  void EnterDemoFight(uint32_t thinkMs = testkit::kDemoThinkTimeMs) {
    testkit::DemoOptions options;
    options.FightAfterMs = 200;
    options.ThinkTimeMs = thinkMs;
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(fight::FightManage(), nullptr);
    ASSERT_TRUE(RunUntil([] { return fight::FightManage()->Field() != nullptr; }, 4000)) << server_->TranscriptHex();
  }
  // Once the bag slot holds the item and the map has settled, the item is
  // used from the role window as a double click there would.
  void UseDemoBagItem(uint8_t slot, uint16_t itemId) {
    player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
    ASSERT_TRUE(RunUntil([&] { return me.Bag[slot].ItemId == itemId; })) << server_->TranscriptHex();
    ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
    items::TQo_EquipForm2* role = items::CurrentRoleWindow();
    ASSERT_NE(role, nullptr);
    role->UseItem(slot);
  }
  // Where among the frames sent the automatic-play settings (23/78) stand.
  std::vector<size_t> AutoPlayStartsSent() const {
    const std::string settings{char(net::MsgItem), 78};
    std::vector<size_t> at;
    const auto& frames = server_->Frames();
    for (size_t i = 0; i < frames.size(); ++i)
      if (frames[i].Body.size() == 20 && frames[i].Body.compare(0, 2, settings) == 0) at.push_back(i);
    return at;
  }
};

// Within two steps per channel of RGB565: JPEG pictures keep their flat
// colours that closely.
bool Near565(uint16_t got, uint8_t r, uint8_t g, uint8_t b) {
  const int dr = (got >> 11) - (r >> 3), dg = ((got >> 5) & 63) - (g >> 2), db = (got & 31) - (b >> 3);
  return std::abs(dr) <= 2 && std::abs(dg) <= 2 && std::abs(db) <= 2;
}

TEST_F(ProgramLogin, EachRefusalIsReadInTheNoticeAndTheWindowComesBackEmpty) {
  const testkit::LoginAccount account = testkit::DemoAccount();
  struct Case {
    uint8_t Sub;
    const char* Notice;
  };
  const Case cases[] = {
      {5, "無法連線中繼伺服器,請稍後再試"},
      {6, "帳號密碼不對"},
      {7, "目的伺服器尚未連線,請稍後再試"},
  };
  LoopbackScript script;
  testkit::Greet(script, false);
  for (const Case& c : cases) testkit::RefuseLogin(script, account, c.Sub);
  Start(std::move(script));

  for (const Case& c : cases) {
    SCOPED_TRACE(c.Notice);
    LogIn(account.Account, account.Password);
    ASSERT_TRUE(RunUntil([&] { return NoticeShown(c.Notice); })) << server_->TranscriptHex();
    shell::TQo_IDPassored* login = shell::IDPassored();
    EXPECT_TRUE(login->Visible);
    EXPECT_TRUE(login->AccountBox->Text.empty());
    EXPECT_TRUE(login->PasswordBox->Text.empty());
    ASSERT_TRUE(RunUntil([&] { return login->Shown; }));
    AwaitNoticeClosed();
  }
  EXPECT_TRUE(RunUntil([this] { return server_->Done(); }));
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
}

// The program takes an organisation invitation to the guild's manager and a
// dungeon list to the missions' dungeon window.
TEST_F(ProgramLogin, AnOrganisationInvitationAndADungeonListReachTheirOwnersLines) {
  testkit::LogCapture log;
  const auto item = [](uint8_t sub) { return std::string{char(net::MsgItem), char(sub)}; };
  const net::OrganId invite{net::MsgOrganization, 3, 5001};
  net::DungeonListPage list{1, 1, {{63001, "ann", "hi", 2}}, false};
  LoopbackScript script = testkit::DemoLoginScript();
  script.Await(BodyPattern::Exact(item(54)))
      .SendFrames({invite.Encode(), list.Encode()})
      .Await(BodyPattern::Exact(net::OrganAnswer{net::MsgOrganization, 3, 5001, 3}.Encode()));
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  // The guild's manager asks the timed question, holding the inviter's id.
  seams::Guild& guild = base::Service<seams::Guild>();
  ASSERT_TRUE(RunUntil([&] { return guild.TargetId() == 5001; })) << server_->TranscriptHex();
  const uint32_t asked = clock_.TickCount();
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); }, 4000)) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
  EXPECT_GE(clock_.TickCount() - asked, 5000u) << "unanswered, the question stands its five seconds";
  EXPECT_EQ(guild.TargetId(), 0u);
  // The dungeon window keeps the list's row, an instance of the sample
  // data's first dungeon kind.
  ASSERT_NE(missions::DupMisForm(), nullptr);
  EXPECT_EQ(missions::DupMisForm()->OrderList->Creators, std::vector<std::string>{"ann"});
  EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), "not handled yet: 85/1 to client (missions)"), 0);
  for (const std::string& line : log.Lines()) EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
}

// The city list and the NPC bases, asked for as the strategic map asks for
// them, come back from the demo server and fill the city's world-village
// tables in the running program.
TEST_F(ProgramLogin, TheWorldVillageListsFromTheServerReachTheCitysHandlers) {
  testkit::LogCapture log;
  EnterDemoWorld(testkit::DemoServerScript({}));
  ASSERT_FALSE(HasFatalFailure());
  auto* services = dynamic_cast<city::TCityServices*>(&base::Service<seams::City>());
  ASSERT_NE(services, nullptr);
  const city::TWorldVillageManage& village = services->Village;
  form_->Protocol().SendMsg(net::MsgWorldVillage, 1, 0);
  form_->Protocol().SendMsg(net::MsgWorldVillage, 10, 0);
  ASSERT_TRUE(RunUntil([&] { return village.BaseCount == 2 && village.OwnedCityCount == 2; }))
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
  for (const std::string& line : log.Lines()) {
    EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
    EXPECT_EQ(line.find("not handled yet: 90/1"), std::string::npos) << line;
  }
}

// An alliance request stands ten seconds, twice as long as an invitation;
// left unanswered, the program declines it with answer 3.
TEST_F(ProgramLogin, AnAllianceRequestLeftUnansweredIsDeclinedAfterTenSeconds) {
  const auto item = [](uint8_t sub) { return std::string{char(net::MsgItem), char(sub)}; };
  LoopbackScript script = testkit::DemoLoginScript();
  script.Await(BodyPattern::Exact(item(54)))
      .Send(net::AllianceId{net::MsgAlliance, 1, 321}.Encode())
      .Await(BodyPattern::Exact(net::AllianceAnswer{net::MsgAlliance, 2, 321, 3}.Encode()));
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().TalkBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(RunUntil([&] { return box->Visible; })) << server_->TranscriptHex();
  const uint32_t asked = clock_.TickCount();
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); }, 8000)) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
  EXPECT_GE(clock_.TickCount() - asked, 10000u) << "unanswered, the question stands its ten seconds";
}

// With the demo server's creation option the server opens the organisation
// creation window; OK sends the name typed and the server's success names the
// player's organisation after it.
TEST_F(ProgramLogin, TheServerOpensTheCreationWindowWhoseNameFoundsTheOrganisation) {
  const std::string name = base::Big5Text("白虎堂");
  testkit::DemoOptions options;
  options.OrganisationCreation = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  guild::TQo_ArmyCreateForm* window = guild::ArmyCreateForm();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return window->Visible != 0; })) << server_->TranscriptHex();
  window->NameEditor->SetText(name);
  Click(*window->OkButton);
  auto* manager = dynamic_cast<guild::TNB_OrganManage*>(&base::Service<seams::Guild>());
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->OrgName == name; })) << server_->TranscriptHex();
  EXPECT_FALSE(window->Visible);
  EXPECT_TRUE(window->NameText().empty());
  EXPECT_EQ(manager->LeaderId, static_cast<uint32_t>(testkit::DemoAccount().AccountNo));
  const std::string sent = std::string{char(net::MsgOrganization), 1} + name;
  EXPECT_TRUE(std::any_of(server_->Frames().begin(), server_->Frames().end(),
                          [&](const testkit::LoopbackServer::Received& frame) { return frame.Body == sent; }))
      << server_->TranscriptHex();
}

// The game-master lines reach the tools in the running program: answers of
// groups 16, 199 and 200 land in the console's and the monitor's state, and
// once the character holds right 101 the frame sends a running broadcast
// row's 199/6 when its minute has passed.
TEST_F(ProgramLogin, GameMasterAnswersReachTheToolsAndTheFrameBroadcasts) {
  testkit::LogCapture log;
  const auto item = [](uint8_t sub) { return std::string{char(net::MsgItem), char(sub)}; };
  constexpr uint32_t kGameMaster = 150;
  LoopbackScript script = testkit::DemoLoginScript();
  script.Await(BodyPattern::Exact(item(54)))
      .SendFrames({std::string{char(net::MsgGameMaster), 9, 2},
                   net::BodyWriter(net::MsgGmCommand, 12).U8(1).U32(5001).Text("hi").Take(),
                   std::string{char(net::MsgMonitor), 2, 1}})
      .Await(BodyPattern::Exact(net::GmBroadcast{kGameMaster, "hello"}.Encode()));
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  auto* gm = dynamic_cast<tools::TGameMasterTools*>(&base::Service<seams::Tools>());
  ASSERT_NE(gm, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !gm->Monitor.Memo1.empty(); })) << server_->TranscriptHex();
  EXPECT_EQ(gm->Console.Memo5, std::vector<std::string>{base::Big5Text("鎖單一角色成功")});
  EXPECT_EQ(gm->Console.Memo7, std::vector<std::string>{base::Big5Text("全頻：5001  hi")});
  gm->Console.Rows[0].Message = "hello";
  gm->Console.StartRow(0);
  clock_.Advance(60001);
  Frames(5);
  EXPECT_FALSE(server_->Done()) << "a player without the right sends nothing";
  base::Service<seams::LocalPlayer>().SetId(kGameMaster);
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); }, 100)) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
  for (const std::string& line : log.Lines()) {
    EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
    EXPECT_EQ(line.find("(tools)"), std::string::npos) << line;
  }
}

// With the demo server's organisation option the second player's invitation
// shows in the talk box; accepted, the server's organisation and its welcome
// reach the guild's manager.
TEST_F(ProgramLogin, TheDemoOrganisationInvitationAcceptedMakesTheRoleAMember) {
  testkit::LogCapture log;
  testkit::DemoOptions options;
  options.Organisation = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  auto* manager = dynamic_cast<guild::TNB_OrganManage*>(&base::Service<seams::Guild>());
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(RunUntil([&] { return manager->TargetId() == testkit::kDemoSecondPlayerId; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().TalkBox();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
  Click(*box->OkButton);
  ASSERT_TRUE(RunUntil([&] { return manager->OrgMemberCount == 6; })) << server_->TranscriptHex();
  EXPECT_EQ(manager->OrgMembers[6].Id, static_cast<uint32_t>(testkit::DemoAccount().AccountNo));
  EXPECT_EQ(manager->OrgName, base::Big5Text(testkit::kDemoOrganisationUtf8));
  EXPECT_EQ(manager->LeaderId, testkit::kDemoSecondPlayerId);
  EXPECT_EQ(manager->TargetId(), 0u);
  EXPECT_TRUE(RunUntil([&] { return NoticeShown("歡迎加入[ 青龍會 ]"); }, 100));
  // The organisation's emblem, asked for after the emblem list, came with the
  // news that the organisation holds the castle: the holder's emblem index
  // points at it in the one store.
  ASSERT_TRUE(RunUntil([&] { return !manager->Castle.CastleOwnerOrgName.empty(); })) << server_->TranscriptHex();
  EXPECT_EQ(manager->Castle.CastleOwnerOrgName, base::Big5Text(testkit::kDemoOrganisationUtf8));
  EXPECT_EQ(manager->Castle.CastleOwnerOrgId, testkit::kDemoOrganisationId);
  ASSERT_EQ(manager->Emblems.Emblems.size(), 1u);
  EXPECT_EQ(manager->Castle.CastleOwnerEmblem, 0);
  const media::TEnsign* held = manager->OrgEmblem(manager->Castle.CastleOwnerEmblem);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(*held, testkit::DemoEmblem());
  for (const std::string& line : log.Lines()) EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
}

// With the organisation option the second player's organisation and its
// emblem's version come after the world; the client asks for the emblem it
// lacks, and once the invitation's question box has gone the emblem stands
// left of his name. Accepted, the role's own organisation shows it over him.
TEST_F(ProgramLogin, TheDemoOrganisationsEmblemShowsOverItsMembers) {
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
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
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
  const actors::THuman* shown[] = {other, &people.LocalPlayer()};
  for (const actors::THuman* p : shown) {
    SCOPED_TRACE(p->Id);
    const int32_t x = p->ScreenX - static_cast<int32_t>(p->Name.size()) * 4 - 25;
    const int32_t y = p->ScreenY - p->NamePlateHeight - (people.LocalPlayer().MoveOn != 0 ? 55 : 17);
    EXPECT_EQ(back.Pixel(x + 12, y + 12), 0xF800) << "the red centre";
    EXPECT_EQ(back.Pixel(x + 12, y + 3), 0xFFE0) << "the yellow ring";
  }
}

// The role's own emblem (39/30) writes no cache file; going back to the
// server list after the connection drops writes it, byte for byte, and the
// emblem records are freed.
TEST_F(ProgramLogin, GoingBackToTheServerListWritesTheEmblemCache) {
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

// Table-game, mini-game and arcade bodies reach the mini-games owner in the
// running program: the dice table's record takes the throw, a started game
// runs until the server ends it, and an arcade answer for a game whose object
// does not exist is dropped with one line, never a fault.
TEST_F(ProgramLogin, TableGameBodiesReachTheMiniGamesOwner) {
  testkit::LogCapture log;
  const std::string item54{char(net::MsgItem), char(54)};
  const std::string dice{char(net::MsgDiceBigSmall), 1, 3, 5, 6, 2, char(0xE8), 3, 0, 0};
  const std::string start{char(net::MsgMiniGame), 1, 6, 1, 0, 0};
  const std::string egg{char(net::MsgArcade), 6, 1, 4};
  LoopbackScript script = testkit::DemoLoginScript();
  script.Await(BodyPattern::Exact(item54)).SendFrames({dice, start, egg});
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  auto* games = dynamic_cast<minigames::TMiniGameServices*>(&base::Service<seams::MiniGames>());
  ASSERT_NE(games, nullptr);
  const auto dropped = [&log] {
    return std::count(log.Lines().begin(), log.Lines().end(),
                      "mini-game message 71/6 kind 1 dropped: its game object does not exist");
  };
  ASSERT_TRUE(RunUntil([&] { return dropped() == 1; })) << server_->TranscriptHex();
  EXPECT_EQ(games->Dice.Dice, (std::array<uint8_t, 3>{3, 5, 6}));
  EXPECT_EQ(games->Dice.RoundAmount, 1000);
  EXPECT_EQ(games->Dice.RoundState, 5);
  EXPECT_TRUE(base::Service<seams::MiniGames>().MiniGameRunning());
  EXPECT_EQ(base::Service<seams::MiniGames>().MiniGameId(), 6);
  for (const std::string& line : log.Lines()) EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
}

TEST_F(ProgramLogin, AnEmptyAccountOrPasswordIsRefusedWithItsNoticeAndNothingIsSent) {
  struct Case {
    const char* Name;
    std::string Account;
    std::string Password;
    const char* Notice;
  };
  const Case cases[] = {
      {"no account", "", "", "帳號輸入不正確"},
      {"no password", testkit::DemoAccount().Account, "", "未輸入密碼"},
  };
  LoopbackScript script;
  testkit::Greet(script, false);
  Start(std::move(script));
  const size_t sent = server_->Frames().size();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    LogIn(c.Account, c.Password);
    EXPECT_TRUE(NoticeShown(c.Notice));
    EXPECT_TRUE(shell::IDPassored()->Visible);
    AwaitNoticeClosed();
  }
  Frames(5);
  EXPECT_EQ(server_->Frames().size(), sent);
}

TEST_F(ProgramLogin, NoAnswerForThirtySecondsReturnsToTheServerListWithItsNotice) {
  const testkit::LoginAccount account = testkit::DemoAccount();
  LoopbackScript script;
  testkit::Greet(script, false);
  script.Expect(testkit::LoginPattern(account));
  Start(std::move(script));
  LogIn(account.Account, account.Password);
  ASSERT_TRUE(RunUntil([this] { return server_->Done(); })) << server_->TranscriptHex();
  ASSERT_FALSE(shell::IDPassored()->Visible);

  clock_.Advance(shell::kLoginAnswerWait - 1000);
  Frames(2);
  EXPECT_FALSE(ServerListShown()) << "still waiting";
  clock_.Advance(1000);
  Frames(2);
  EXPECT_TRUE(ServerListShown());
  EXPECT_TRUE(NoticeShown("無法與登入伺服器取得連線"));
  EXPECT_FALSE(shell::IDPassored()->Visible);
  EXPECT_FALSE(form_->Connection().IsOpen());
}

// What the server does before it closes the connection, and the line the
// exit window then shows.
struct LostConnection {
  const char* Name;
  std::vector<std::string> ServerSays;
  const char* Line;
};

class ProgramLostConnection : public ProgramLogin, public ::testing::WithParamInterface<LostConnection> {};

TEST_P(ProgramLostConnection, ShowsTheExitWindowWhoseBackButtonLeadsToTheServerList) {
  LoopbackScript script;
  testkit::Greet(script, false);
  for (const std::string& body : GetParam().ServerSays) script.Send(body);
  script.Wait(500).Close();
  Start(std::move(script));
  ASSERT_TRUE(RunUntil([this] { return shell::WillCloseForm()->Visible && !form_->Connection().IsOpen(); }))
      << server_->TranscriptHex();
  shell::TYV_WillCloseForm1& exit = *shell::WillCloseForm();
  EXPECT_EQ(exit.ReasonField->Text, base::Big5Text(GetParam().Line));
  EXPECT_TRUE(exit.BackButton->Visible);
  EXPECT_TRUE(exit.ExitButton->Visible);
  EXPECT_FALSE(exit.UpdateButton->Visible);
  EXPECT_FALSE(shell::IDPassored()->Visible);

  Click(*exit.BackButton);
  EXPECT_FALSE(exit.Visible);
  EXPECT_TRUE(exit.ReasonField->Text.empty());
  EXPECT_TRUE(form_->Ctrl().ExitReason.empty());
  EXPECT_TRUE(ServerListShown());
  EXPECT_FALSE(form_->Connection().IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgramLostConnection,
                         ::testing::Values(LostConnection{"closed", {}, "與Server連線中斷"},
                                           LostConnection{"noticed", {net::DisconnectNotice{4}.Encode()}, "斷線:4"}),
                         [](const ::testing::TestParamInfo<LostConnection>& info) {
                           return std::string(info.param.Name);
                         });

TEST_F(ProgramLogin, TheExitButtonEndsTheProgram) {
  LoopbackScript script;
  testkit::Greet(script, false);
  script.Wait(500).Close();
  Start(std::move(script));
  ASSERT_TRUE(RunUntil([] { return shell::WillCloseForm()->Visible; }));
  Click(*shell::WillCloseForm()->ExitButton);
  EXPECT_TRUE(form_->CloseRequested);
}

// Next on the points page with points left: the page stays and the notice
// shows in the real box, in front of the creation window.
TEST_F(ProgramLogin, UnspentPointsKeepThePointsPageWithTheNoticeInFront) {
  StartOffline();
  shell::TWY_CreateCharacter& creation = *shell::CreateCharacter();
  shell::SelectServerWindow()->Hide();
  // As the server's creation start opens it.
  creation.Show();
  creation.StartDoors(1);
  creation.GoToPage(true);
  ASSERT_TRUE(RunUntil([&] { return creation.DoorsDone && creation.CreatePage == 1; }));
  creation.GoToPage(true);
  creation.GoToPage(true);
  ASSERT_TRUE(RunUntil([&] { return creation.CreatePage == 3 && creation.NextButton->Visible; }));
  ASSERT_NE(creation.PointsLeft, 0);

  Click(*creation.NextButton);
  Frames(3);
  EXPECT_EQ(creation.CreatePage, 3);
  EXPECT_TRUE(NoticeShown("點數尚未分配完畢"));
  EXPECT_EQ(form_->UIHandler().Top(), form_->Windows().NoticeBox());
}

// The whole demo conversation through the program: log in, create a role in
// the empty slot, enter the first scene, where it rains.
// The demo conversation up to the new role standing in the first scene,
// through the role creation's pages.
void ProgramLogin::EnterDemoWorld(testkit::LoopbackScript script) {
  Start(std::move(script));
  const testkit::LoginAccount account = testkit::DemoAccount();
  LogIn(account.Account, account.Password);
  shell::TQo_SelectCharacter& select = *shell::SelectCharacter();
  ASSERT_TRUE(RunUntil([&] { return select.Visible && select.DoorDone; })) << server_->TranscriptHex();
  Frames(1);
  Click(*select.CreateButtons[2]);
  shell::TWY_CreateCharacter& create = *shell::CreateCharacter();
  ASSERT_TRUE(RunUntil([&] { return create.Visible && create.DoorsDone; })) << server_->TranscriptHex();
  Click(*create.NextButton);
  ASSERT_TRUE(RunUntil([&] { return create.IntroDone != 0; }));
  Type("Hero");
  Click(*create.NextButton);
  ASSERT_TRUE(RunUntil([&] { return create.CreatePage == 3; })) << server_->TranscriptHex();
  while (create.PointsLeft > 0) Click(*create.PointArrows[2]);
  Click(*create.NextButton);
  Click(*create.WaterPortrait);
  Click(*create.NextButton);
  ASSERT_EQ(create.CreatePage, 5);
  Click(*create.OkButton);
  ASSERT_TRUE(RunUntil([this] { return form_->Ctrl().InWorld != 0; })) << server_->TranscriptHex();
}

// The road into the world owes the server its item bodies: the scene entry
// sends 23/66, 23/52 and 23/54 in that order, and leaving the zone, in a
// frame that comes one byte per read, is answered with 23/52.
TEST_F(ProgramLogin, TheSceneEntrySendsItsItemBodiesAndLeavingTheZoneIsAnswered) {
  const auto item = [](uint8_t sub) { return std::string{char(net::MsgItem), char(sub)}; };
  std::vector<size_t> everyByte;
  for (size_t cut = 1; cut < testkit::LoopbackFrame(item(121)).size(); ++cut) everyByte.push_back(cut);
  LoopbackScript script = testkit::DemoLoginScript();
  script.Await(BodyPattern::Exact(item(66)))
      .Expect(BodyPattern::Exact(item(52)))
      .Expect(BodyPattern::Exact(item(54)))
      .SendSplit({item(121)}, everyByte)
      .Await(BodyPattern::Exact(item(52)));
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); })) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
}

TEST_F(ProgramLogin, TheDemoConversationEntersTheRainyFirstScene) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  // The second player stands where its record places it until its walks come.
  actors::THumManage* persons = actors::HumManage();
  ASSERT_NE(persons, nullptr);
  const auto second = [persons] { return persons->FindPlayerSlot(int32_t{testkit::kDemoSecondPlayerId}); };
  ASSERT_TRUE(RunUntil([&] { return second() > 0; }));
  EXPECT_EQ(TPoint(persons->Player(second())->MapX, persons->Player(second())->MapY),
            TPoint(testkit::kDemoSecondPlayerX, testkit::kDemoSecondPlayerY));
  // It is dressed from the world-player cache: the coat of its record.
  const actors::TWorldPlayer* cached = actors::WHumManage()->FindPlayer(int32_t{testkit::kDemoSecondPlayerId});
  ASSERT_NE(cached, nullptr);
  const actors::THuman& dressed = *persons->Player(second());
  EXPECT_EQ(dressed.MainEquip[1].ItemId, mkdata::kDemoCoatId);
  for (int s = 1; s <= 6; ++s) {
    EXPECT_EQ(dressed.MainEquip[s].ItemId, cached->MainEquip[s].ItemId) << s;
    EXPECT_EQ(dressed.MainEquip[s].PicIndex, cached->MainEquip[s].PicIndex) << s;
  }
  EXPECT_EQ(dressed.LookPattern, cached->LookPattern);
  EXPECT_EQ(dressed.Name, cached->Name);
  EXPECT_EQ(dressed.BodyKind, cached->BodyKind);

  media::TWV_EffectManage* weather = media::EffectObjects().Weather;
  ASSERT_NE(weather, nullptr);
  const auto raining = [weather] {
    for (const auto& drop : weather->Rain)
      if (drop.Active) return true;
    return false;
  };
  ASSERT_TRUE(RunUntil(raining));
  EXPECT_TRUE(server_->Failures().empty()) << server_->TranscriptHex();
  // Outside towns the clouds are laid out over the map.
  ASSERT_NE(media::EffectObjects().Clouds, nullptr);
  EXPECT_FALSE(media::EffectObjects().Clouds->Clouds.empty());

  // The persons: the local player stands at the entry point and the second
  // player in its table slot; the frame ticks both.
  const actors::THuman& me = persons->LocalPlayer();
  EXPECT_EQ(me.Kind, 1);
  EXPECT_EQ(me.SlotCode, 0);
  EXPECT_EQ(TPoint(me.MapX, me.MapY), TPoint(400, 300));
  EXPECT_EQ(me.Standing, 1);
  const int32_t slot = second();
  ASSERT_GT(slot, 0);
  const actors::THuman& other = *persons->Player(slot);
  EXPECT_EQ(other.SlotCode, slot);
  const uint32_t lastTick = me.LastMoveTick;
  Frames(2);
  EXPECT_NE(me.LastMoveTick, lastTick);
  EXPECT_EQ(other.LastMoveTick, me.LastMoveTick) << "ticked in the same frame";

  // The scene pass draws both, nearer last, through the frame's scene steps;
  // the local player's figure stands over its foot point.
  struct SeenDrawer final : actors::TSceneDrawer {
    std::vector<std::string> Seen;
    void DrawLocalPlayer(actors::THuman& p) override {
      Seen.push_back("local");
      TSceneDrawer::DrawLocalPlayer(p);
    }
    void DrawPlayer(int32_t slot, actors::THuman& p) override {
      Seen.push_back("player " + std::to_string(slot));
      TSceneDrawer::DrawPlayer(slot, p);
    }
  } seen;
  persons->SetSceneDrawer(&seen);
  Frames(1);
  persons->SetSceneDrawer(nullptr);
  EXPECT_EQ(seen.Seen, (std::vector<std::string>{"local", "player " + std::to_string(slot)}));

  // The first scene's map from the sample data.
  world::TMap* map = form_->World().Map();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->Width, mkdata::kSampleMapWidth);
  EXPECT_EQ(map->BackgroundCount, 2);
  EXPECT_EQ(map->TileMode, 1);
  EXPECT_EQ(map->GridAt(mkdata::kSamplePondAt.X + 200, mkdata::kSamplePondAt.Y + 150), world::kDeepWater);
  // The first scene rains, and the rain darkens the frame: the map's layers
  // are drawn once more on their own, as the frame draws them.
  platform::Surface& screen = loop_.BackBuffer();
  screen.Clear();
  map->DrawBackground();
  map->DrawObjectsAndStructures();
  const TPoint view{map->ViewX, map->ViewY};
  auto at = [&](TPoint p) { return screen.Pixel(p.X - view.X, p.Y - view.Y); };
  // The meadow, the pond's deep water, a stone tile, the tree's trunk.
  EXPECT_TRUE(Near565(at({40, 20}), 86, 140, 70)) << std::hex << at({40, 20});
  EXPECT_TRUE(Near565(at({mkdata::kSamplePondAt.X + 200, mkdata::kSamplePondAt.Y + 150}), 30, 70, 140));
  const TPoint tile{mkdata::kSampleTileAt.X + 90, mkdata::kSampleTileAt.Y + 45};
  EXPECT_EQ(at(tile), mkdata::Opaque565({158, 154, 140}));
  const TPoint trunk{mkdata::kSampleTreeAt.X + 30, mkdata::kSampleTreeAt.Y + 70};
  EXPECT_EQ(at(trunk), mkdata::Opaque565({100, 70, 40}));
  // The scene pass draws the local player's figure over its foot point.
  const auto box = [&] {
    std::vector<uint16_t> pixels;
    for (int32_t y = me.ScreenY - 80; y < me.ScreenY; ++y)
      for (int32_t x = me.ScreenX - 30; x < me.ScreenX + 30; ++x) pixels.push_back(screen.Pixel(x, y));
    return pixels;
  };
  const std::vector<uint16_t> ground = box();
  persons->BuildDrawList();
  persons->DrawScene();
  const std::vector<uint16_t> figure = box();
  size_t changed = 0;
  for (size_t i = 0; i < ground.size(); ++i) changed += ground[i] != figure[i];
  EXPECT_GT(changed, 200u);

  // The player wears the coat of its own record, composed over its body.
  EXPECT_EQ(me.MainEquip[1].ItemId, mkdata::kDemoCoatId);
  const uint16_t coat = mkdata::Opaque565({180, 140, 60});
  const auto coatPixels = [&] {
    int n = 0;
    for (int32_t y = 0; y < screen.Height(); ++y)
      for (int32_t x = 0; x < screen.Width(); ++x) n += screen.Pixel(x, y) == coat;
    return n;
  };
  screen.Clear();
  persons->LocalPlayer().Draw(1, 1, 0, 0);
  EXPECT_GT(coatPixels(), 100);

  // Alt+P in the scene saves it too, its record listing the other players present.
  PressAltP();
  Frames(1);
  const std::vector<std::string> photos = VerifiedPhotos();
  ASSERT_EQ(photos.size(), 1u);
  auto record = files_.ReadAll("photo\\" + photos[0].substr(0, photos[0].size() - 4) + ".bft");
  ASSERT_TRUE(record);
  media::ScrambleCheckBmp(*record);
  const auto u32 = [&](size_t at) {
    const std::vector<uint8_t>& b = *record;
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
  };
  std::vector<uint32_t> present, listed;
  const actors::THumManage* people = actors::HumManage();
  ASSERT_NE(people, nullptr);
  for (int32_t slot = 1; slot <= people->HighSlot(); ++slot)
    if (const actors::THuman* other = people->Player(slot)) present.push_back(static_cast<uint32_t>(other->Id));
  EXPECT_FALSE(present.empty()) << "the demo server places a second player";
  for (uint32_t n = 1; n <= u32(80); ++n) listed.push_back(u32(84 + 12 * n));
  EXPECT_EQ(listed, present);

  // Once the entry's screen transition is over, a click on open ground aims
  // the walk there and shows the arrow on the spot.
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  platform::InputEvent click;
  click.X = 200, click.Y = 150;
  for (platform::InputKind kind :
       {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp}) {
    click.Kind = kind;
    backend_.Headless().PushInput(click);
  }
  Frames(1);
  EXPECT_TRUE(form_->Input.ClickArrowShown);
  EXPECT_EQ(TPoint(form_->Input.ClickTargetX, form_->Input.ClickTargetY), TPoint(view.X + 200, view.Y + 150));
  EXPECT_EQ(form_->Input.ArrowFrame, 2);
  EXPECT_GE(form_->WalkArrow.ArrowPicture, 0) << "the sample data holds the arrow";
}

// An arrow key held in the scene walks the player 80 pixels that way: one
// walk report, byte-exact, in the first 400 ms; a click still walks.
TEST_F(ProgramLogin, AnArrowKeyWalksThePlayerAndSendsOneWalkReport) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& persons = *actors::HumManage();
  const actors::THuman& me = persons.LocalPlayer();
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  const TPoint end{(me.MapX + 80) / 20 * 20 + 2, me.MapY / 20 * 20 + 15};
  const auto walks = [this] {
    std::vector<std::string> out;
    for (const auto& frame : server_->Frames())
      if (frame.Body.size() >= 2 && frame.Body[0] == net::MsgMove && frame.Body[1] == 1) out.push_back(frame.Body);
    return out;
  };
  platform::InputEvent key;
  key.Key = platform::VK_RIGHT;
  backend_.Headless().PushInput(key);
  Frames(10);  // 300 ms: one step
  key.Kind = platform::InputKind::KeyUp;
  backend_.Headless().PushInput(key);
  Frames(60);
  EXPECT_EQ(TPoint(me.MapX, me.MapY), end);
  const uint32_t id = base::Service<seams::LocalPlayer>().Id();
  const bool sameAddress = net::Control().PeerAddress == net::Control().LocalAddress;
  net::WalkReport report;
  report.WalkFacing = 6;  // east
  report.X = static_cast<uint16_t>(end.X);
  report.Y = static_cast<uint16_t>(end.Y);
  report.Check = net::MoveCheckByte(id, 0);
  // The frames draw random numbers too: the random byte is only in its half.
  const std::vector<std::string> sent = walks();
  ASSERT_EQ(sent.size(), 1u);
  const std::string expected = report.Encode();
  EXPECT_EQ(sent[0].substr(0, expected.size() - 1), expected.substr(0, expected.size() - 1));
  EXPECT_EQ(uint8_t(sent[0].back()) >= 128, !sameAddress);
}

// A click on open ground: one walk report, byte-exact, and the player walks
// there; meanwhile the demo's second player walks its relayed route into the
// maze corner and back.
TEST_F(ProgramLogin, AClickWalksThePlayerThereAndTheSecondPlayerWalksItsRoute) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& persons = *actors::HumManage();
  const actors::THuman& me = persons.LocalPlayer();
  const world::TMap& map = *form_->World().Map();
  ASSERT_TRUE(RunUntil([&] { return persons.FindPlayerSlot(int32_t{testkit::kDemoSecondPlayerId}) > 0; }));

  // Two hundred pixels east of the entry point, on the meadow.
  const TPoint click{me.MapX + 200 - map.ViewX, me.MapY - map.ViewY};
  form_->InputDevice().SetMousePos(click.X, click.Y);
  platform::ScriptRandom({77});
  actors::WalkCommand(actors::HumManage()->LocalPlayer());
  const TPoint end{(me.MapX + 200) / 20 * 20 + 2, me.MapY / 20 * 20 + 15};
  ASSERT_EQ(TPoint(me.TargetX, me.TargetY), end);
  Frames(70);
  EXPECT_EQ(TPoint(me.MapX, me.MapY), end);
  EXPECT_EQ(TPoint(me.ScreenX, me.ScreenY), TPoint(end.X - map.ViewX, end.Y - map.ViewY)) << "drawn there";
  std::vector<std::string> walks;
  for (const auto& frame : server_->Frames())
    if (frame.Body.size() >= 2 && frame.Body[0] == net::MsgMove && frame.Body[1] == 1) walks.push_back(frame.Body);
  const uint32_t id = base::Service<seams::LocalPlayer>().Id();
  const bool sameAddress = net::Control().PeerAddress == net::Control().LocalAddress;
  net::WalkReport report;
  report.WalkFacing = 6;  // east
  report.X = static_cast<uint16_t>(end.X);
  report.Y = static_cast<uint16_t>(end.Y);
  report.Check = net::MoveCheckByte(id, 0);
  report.Random = static_cast<uint8_t>(sameAddress ? 77 : 128 + 77);
  EXPECT_EQ(walks, std::vector<std::string>{report.Encode()});

  // After its walks the world notice shows in the notice box.
  ASSERT_TRUE(RunUntil([this] { return NoticeShown("團P大賽準備中"); }, 400));
  // The second player's route ends where it started, by way of the maze.
  const actors::THuman& other = *persons.Player(persons.FindPlayerSlot(int32_t{testkit::kDemoSecondPlayerId}));
  bool inMaze = false;
  ASSERT_TRUE(RunUntil(
      [&] { return server_->Passed() && other.PathPos == other.PathLen && other.Standing == 1 && other.MapY > 300; },
      2000, [&] { inMaze = inMaze || (other.MapX / 20 > 32 && other.MapX / 20 < 36 && other.MapY / 20 < 8); }))
      << server_->TranscriptHex();
  EXPECT_TRUE(inMaze);
  EXPECT_EQ(TPoint(other.MapX, other.MapY),
            TPoint(testkit::kDemoSecondPlayerX / 20 * 20 + 2, testkit::kDemoSecondPlayerY / 20 * 20 + 15));
  // Back at its place it changes into the red coat (5/0).
  ASSERT_TRUE(RunUntil([&] { return other.MainEquip[1].ItemId == mkdata::kDemoRedCoatId; }, 400));

  // The entry completes (5/4, answered with one 23/54) and the role's status
  // (5/3) fills the player: level 5 by its experience, its HP and its skill.
  const player::TPlayer& local = player::LocalPlayerOf(persons);
  ASSERT_TRUE(RunUntil([&] { return local.Level == 5; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(local.Hp, 180);
  EXPECT_EQ(local.MaxHp, 200);
  EXPECT_EQ(local.Skills[1].Proficiency, 20);
  // One 23/54 from the scene entry's own sequence, and exactly one answering 5/4.
  size_t fishingStops = 0;
  for (const auto& frame : server_->Frames()) fishingStops += frame.Body == std::string{char(net::MsgItem), char(54)};
  EXPECT_EQ(fishingStops, 2u);
}

// A press on the second player's figure points at it and marks it clicked; a
// double click points at it too.
TEST_F(ProgramLogin, APressAndADoubleClickOnTheSecondPlayerPointAtIt) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& persons = *actors::HumManage();
  const auto slot = [&] { return persons.FindPlayerSlot(int32_t{testkit::kDemoSecondPlayerId}); };
  ASSERT_TRUE(RunUntil([&] { return slot() > 0; }));
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  const actors::THuman& other = *persons.Player(slot());
  // The scene pass leaves the pick code under the pointer between frames;
  // the press goes through the main form's routing.
  platform::InputEvent press;
  press.X = other.ScreenX, press.Y = other.ScreenY - 30;
  press.Kind = platform::InputKind::MouseMove;
  backend_.Headless().PushInput(press);
  Frames(1);
  EXPECT_EQ(persons.Hovered().Code, slot());
  for (platform::InputKind kind : {platform::InputKind::MouseDown, platform::InputKind::MouseUp}) {
    press.Kind = kind;
    backend_.Headless().PushInput(press);
  }
  Frames(1);
  EXPECT_EQ(persons.Pointed().Kind, 2);
  EXPECT_EQ(persons.Pointed().Code, slot());
  EXPECT_EQ(other.Picked, 1);
  EXPECT_EQ(persons.LocalPlayer().Picked, 0);

  // A double click points at him again (its second press clicks him too).
  EXPECT_EQ(persons.Hovered().Code, slot());
  press.Kind = platform::InputKind::MouseDoubleClick;
  backend_.Headless().PushInput(press);
  press.Kind = platform::InputKind::MouseUp;
  backend_.Headless().PushInput(press);
  Frames(1);
  EXPECT_EQ(persons.Pointed().Code, slot());
}

// The change-password question speaks as the local player: beside its text
// the box shows the player's composed figure, coat and all.
TEST_F(ProgramLogin, TheChangePasswordQuestionShowsThePlayersDressedFigure) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  // The scene's persons are hidden, so the only coat on the screen is the box's.
  base::Service<seams::People>().SetShowActors(false);
  platform::Surface& screen = loop_.BackBuffer();
  const uint16_t coat = mkdata::Opaque565({180, 140, 60});
  const auto coatPixels = [&] {
    int n = 0;
    for (int32_t y = 0; y < screen.Height(); ++y)
      for (int32_t x = 0; x < screen.Width(); ++x) n += screen.Pixel(x, y) == coat;
    return n;
  };
  Frames(2);
  ASSERT_EQ(coatPixels(), 0);
  base::Service<shell::TChangePasswordLinks>().AskAsPlayer(
      base::Big5Text("確定更改密碼及暗碼?"), [] {}, [] {});
  EXPECT_TRUE(RunUntil([&] { return coatPixels() > 100; }, 100));
}

// Alt+P on the login screen: the picture and its record, and a second press
// in the same second takes the next second's name.
TEST_F(ProgramLogin, AltPSavesTheScreenBesideItsRecordAndNeverOverwrites) {
  StartOffline();
  PressAltP();
  PressAltP();
  Frames(1);
  EXPECT_EQ(VerifiedPhotos(), (std::vector<std::string>{"1209000000.bmp", "1209000001.bmp"}));
}

// A press and a release on a login-screen button are heard: the widgets'
// sounds reach the program's audio output.
TEST_F(ProgramLogin, ALoginButtonsPressAndReleaseAreHeard) {
  platform::CaptureAudio* capture = nullptr;
  StartOffline(&capture);
  ASSERT_NE(capture, nullptr);
  shell::TQo_SelectServer& servers = *shell::SelectServerWindow();
  ASSERT_TRUE(RunUntil([&] { return servers.BtnDown->Visible; }));
  const auto heardAfter = [&](platform::InputKind kind) {
    capture->Pull(1 << 16);  // whatever played before
    const TRect r = servers.BtnDown->GetScreenRect();
    platform::InputEvent event;
    event.X = (r.Left + r.Right) / 2;
    event.Y = (r.Top + r.Bottom) / 2;
    event.Kind = kind;
    backend_.Headless().PushInput(event);
    Frames(1);
    const std::vector<int16_t> heard = capture->Pull(2048);
    return std::any_of(heard.begin(), heard.end(), [](int16_t s) { return s != 0; });
  };
  heardAfter(platform::InputKind::MouseMove);
  EXPECT_TRUE(heardAfter(platform::InputKind::MouseDown)) << "the press sound";
  EXPECT_TRUE(heardAfter(platform::InputKind::MouseUp)) << "the release sound";
}

// The skin window, first registered, lists the sample skins; choosing the
// other one gives every window of the login screen its colour.
TEST_F(ProgramLogin, TheSkinWindowListsTheSampleSkinsAndRecoloursTheLoginScreen) {
  StartOffline();
  auto* skins = dynamic_cast<widgets::TQo_SkinSelectForm*>(form_->UIHandler().ZOrder.front());
  ASSERT_NE(skins, nullptr);
  ASSERT_EQ(skins->List->Count(), 2);
  const int32_t other = skins->Current == 0 ? 1 : 0;
  const TColor before = form_->UIHandler().Color;
  skins->Apply(other);
  EXPECT_EQ(skins->Current, other);
  EXPECT_EQ(form_->UIHandler().Color, skins->Colors[static_cast<size_t>(other)]);
  EXPECT_NE(form_->UIHandler().Color, before);
  EXPECT_EQ(shell::SelectServerWindow()->Color, form_->UIHandler().Color);
}

// No window of the login screens closes on Esc: each has its own way on or
// back, and Esc would leave the player before an empty screen.
TEST_F(ProgramLogin, EscClosesNoWindowOfTheLoginScreens) {
  StartOffline();
  const std::vector<std::pair<const char*, widgets::TQo_GrBasic*>> windows = {
      {"server list", shell::SelectServerWindow()}, {"login", shell::IDPassored()},
      {"role list", shell::SelectCharacter()},      {"creation", shell::CreateCharacter()},
      {"role password", shell::InputPwAndDarkPw()}, {"test account", shell::CBAccChangePass()},
      {"phone lock", shell::PhoneLockForm()},       {"exit", shell::WillCloseForm()},
  };
  for (const auto& [name, window] : windows) {
    SCOPED_TRACE(name);
    ASSERT_NE(window, nullptr);
    window->Show();
    Press(platform::VK_ESCAPE);
    Frames(1);
    EXPECT_TRUE(window->Visible);
    window->Hide();
  }
}

// The demo's items: the bag holds the potions, the armour and the shield, and the herb
// lies on the ground near the entry point; a click on it walks nothing but
// sends 23/2, and the server's answer takes it off the ground into the bag
// with its flight to the player and the gain notice.
TEST_F(ProgramLogin, AClickOnTheGroundItemPicksItUp) {
  HearEffects = true;
  EnterDemoWorld(testkit::DemoServerScript());
  ASSERT_FALSE(HasFatalFailure());
  items::TItems* items = items::CurrentItems();
  ASSERT_NE(items, nullptr);
  ASSERT_TRUE(RunUntil([&] { return items->Ground.At(1) != nullptr; })) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  const player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  EXPECT_EQ(me.Bag[testkit::kDemoPotionSlot].ItemId, mkdata::kDemoPotionId);
  EXPECT_EQ(me.Bag[testkit::kDemoPotionSlot].Count, testkit::kDemoPotionCount);
  EXPECT_EQ(me.Bag[testkit::kDemoArmourSlot].ItemId, mkdata::kDemoArmourId);
  EXPECT_EQ(items->BagGrid.Cell(testkit::kDemoArmourSlot + 6).Owner, testkit::kDemoArmourSlot);
  EXPECT_EQ(me.Bag[testkit::kDemoShieldSlot].ItemId, mkdata::kDemoShieldId);
  EXPECT_EQ(items->BagGrid.Cell(testkit::kDemoShieldSlot + 11).Owner, testkit::kDemoShieldSlot);

  Frames(2);
  const items::TGdThing& herb = *items->Ground.At(1);
  ASSERT_GE(herb.PicIndex, 0) << "the sample data holds the herb's icon";
  EffectCount("");
  EffectsHeard.clear();
  const size_t before = server_->Frames().size();
  ClickAt(herb.ScreenX, herb.ScreenY);
  ASSERT_TRUE(RunUntil([&] { return items->Ground.At(1) == nullptr; })) << server_->TranscriptHex();
  std::vector<std::string> sent;
  for (size_t i = before; i < server_->Frames().size(); ++i) sent.push_back(server_->Frames()[i].Body);
  EXPECT_NE(std::find(sent.begin(), sent.end(), std::string("\x17\x02\x01\x00", 4)), sent.end());
  for (const std::string& body : sent) EXPECT_FALSE(body.size() >= 2 && body[0] == net::MsgMove) << "no walk";
  EXPECT_EQ(items->Ground.PickFlightCount(), 1u);
  ASSERT_TRUE(RunUntil([&] {
    for (int slot = 1; slot <= 50; ++slot)
      if (me.Bag[slot].ItemId == mkdata::kDemoHerbId) return true;
    return false;
  })) << server_->TranscriptHex();
  auto* notice = dynamic_cast<widgets::TQo_ShortMsgPanel*>(form_->Windows().NoticeBox());
  ASSERT_NE(notice, nullptr);
  const std::string gained = base::Big5Text("得到 1 個 藥草");
  EXPECT_NE(std::find(notice->Lines.begin(), notice->Lines.end(), gained), notice->Lines.end());
  EXPECT_EQ(notice->TimeOut, 1300u);
  EXPECT_EQ(EffectCount("sound\\wav0152.wav"), 1);
}

}  // namespace

// After the demo entry the server places the player in a player city and
// then in a house room: each takes its own scene form, the city its own
// list and the house room its people by cell.
TEST_F(ProgramLogin, ACityAndAHouseRoomTakeTheirOwnSceneForms) {
  const uint32_t id = testkit::DemoOwnRecord(testkit::DemoAccount(), "", 1).Id;
  LoopbackScript script = testkit::DemoLoginScript();
  script.Send(net::TeleportPlacement{id, 61001, 400, 300, std::nullopt}.Encode())
      .Wait(2000)
      .Send(net::TeleportPlacement{id, 64000, 400, 300, 0}.Encode());
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& persons = *actors::HumManage();
  seams::LocalPlayer& player = base::Service<seams::LocalPlayer>();
  ASSERT_TRUE(RunUntil([&] { return player.Scene() == 61001; }, 2000)) << server_->TranscriptHex();
  struct SeenDrawer final : actors::TSceneDrawer {
    int32_t Local = 0;
    void DrawLocalPlayer(actors::THuman& p) override {
      ++Local;
      TSceneDrawer::DrawLocalPlayer(p);
    }
  } seen;
  persons.SetSceneDrawer(&seen);
  Frames(2);
  persons.SetSceneDrawer(nullptr);
  EXPECT_GE(persons.City.CityCount, 11) << "the local player and its ten partner rows";
  EXPECT_GT(seen.Local, 0);

  ASSERT_TRUE(RunUntil([&] { return player.Scene() == 64000; }, 400)) << server_->TranscriptHex();
  persons.City.CityCount = 0;
  persons.House.HousePersonCount = 0;
  Frames(2);
  EXPECT_EQ(persons.City.CityCount, 0);
  EXPECT_GE(persons.House.HousePersonCount, 1) << "the local player";
}

namespace {

// The demo fight as a newcomer sees it: a moment after the world's messages
// the screen fades into the battle ground, the role, its partner and the two
// monsters stand on their cells, the camera on the role, the round counter at
// the top; the arrow keys scroll the view.
TEST_F(ProgramLogin, TheDemoFightStartsAndShowsItsFourFighters) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightManage* fights = fight::FightManage();
  fight::TFightField& field = *fights->Field();
  std::vector<int32_t> ids;
  for (int32_t slot = 1; slot <= 100; ++slot)
    if (field.Fighter(slot)->Used) ids.push_back(field.Fighter(slot)->Id);
  const int32_t own = testkit::DemoAccount().AccountNo;
  EXPECT_EQ(ids,
            (std::vector<int32_t>{own, mkdata::kDemoPartnerId, mkdata::kDemoMonsterId, mkdata::kDemoBigMonsterId}));
  EXPECT_EQ(field.Fighter(4)->BodySize, 3);
  EXPECT_EQ(field.LastCenteredSlot, 1);
  // The scene's ground objects: the flower bed lies flat under everything,
  // the lamp and the tree stand among the fighters.
  ASSERT_EQ(field.ChipCount, 3);
  std::vector<std::pair<std::string, bool>> objects;
  for (int32_t p = 1; p <= 3; ++p) {
    const world::TGroundObj* object = field.GroundObject(p);
    ASSERT_NE(object, nullptr) << p;
    objects.push_back({object->PictureName, object->Layer == 3});
  }
  EXPECT_EQ(objects, (std::vector<std::pair<std::string, bool>>{
                         {std::to_string(testkit::kFlowerBedObject), false}, {"20002", true}, {"20001", true}}));
  // The entry fade holds the messages behind the fight start until it ends.
  ASSERT_TRUE(RunUntil([&] { return form_->Ctrl().RecvHold == 0 && form_->Transitions().StillShown; }));
  Frames(2);
  // Right for eight frames: 40 pixels each, so the monsters come into view.
  const int32_t cameraX = field.CameraX;
  platform::InputEvent key;
  key.Key = platform::VK_RIGHT;
  backend_.Headless().PushInput(key);
  Frames(8);
  key.Kind = platform::InputKind::KeyUp;
  backend_.Headless().PushInput(key);
  Frames(1);
  EXPECT_EQ(field.CameraX, cameraX + 8 * 40);
  const std::vector<uint16_t>& frame = backend_.Headless().Frame();
  EXPECT_EQ(testkit::CompareWithGolden("demo_fight", frame.data(), 800, 600), "");
}

// The fight command bar's portrait panel comes down from above the screen
// over half a second when the demo fight starts, and stays.
TEST_F(ProgramLogin, TheDemoFightsPortraitPanelSlidesIn) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  fight::TWY_BattleMainForm* bar = fight::BattleMainForm();
  ASSERT_NE(bar, nullptr) << "made at the window set-up";
  EXPECT_EQ(bar->Visible, 1);
  std::vector<int32_t> offsets;
  ASSERT_TRUE(RunUntil([&] { return bar->PanelSlide == 3; }, 400, [&] { offsets.push_back(bar->PanelOffsetY); }));
  ASSERT_GE(offsets.size(), 2u);
  EXPECT_LT(offsets.front(), 0) << "it starts above the screen";
  EXPECT_TRUE(std::is_sorted(offsets.begin(), offsets.end())) << "and only comes down";
  EXPECT_EQ(bar->PanelOffsetY, 0);
  Frames(3);
  EXPECT_EQ(bar->PanelSlide, 3);
}

// The automatic-play panel and the location line as the program's fonts
// draw them over a cleared screen, while remote play runs with the panel's
// setting on: two golden images.
TEST_F(ProgramLogin, TheAutoPlayPanelAndTheLocationLineAsTheProgramDrawsThem) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  ASSERT_TRUE(RunUntil([&] { return me.SceneNo != 0; }));
  me.MapX = 400, me.MapY = 300;
  me.RemotePlay.Bytes[0] = 1;
  player::TAutoPlaySettings& s = me.AutoPlaySettings;
  s.Bytes[1] = s.Bytes[3] = s.Bytes[5] = s.Bytes[11] = 1;
  s.Ints = {60, 40, 50, 30, 5, 3, 1, 0};
  platform::Surface& back = form_->Loop().BackBuffer();
  back.Clear();
  me.DrawStatusTexts();
  const auto crop = [&back](int32_t left, int32_t top, int32_t w, int32_t h) {
    std::vector<uint16_t> out(static_cast<size_t>(w * h));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x) out[static_cast<size_t>(y * w + x)] = back.Pixel(left + x, top + y);
    return out;
  };
  EXPECT_EQ(testkit::CompareWithGolden("auto_play_panel", crop(0, 196, 240, 264).data(), 240, 264), "");
  EXPECT_EQ(testkit::CompareWithGolden("location_line", crop(400, 520, 400, 20).data(), 400, 20), "");
}

// Round 1 of the demo fight plays when the think time runs out, no click
// needed: the role runs up, strikes, "35" rises over monster 1 and
// the role comes back; then monster 1 swings and "Miss" rises over the role.
TEST_F(ProgramLogin, TheDemoFightsFirstRoundPlaysWhenTheThinkTimeRunsOut) {
  EnterDemoFight(1500);
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightManage* fights = fight::FightManage();
  fight::TFightField& field = *fights->Field();
  fight::TFightHum& own = *field.Fighter(1);
  const uint8_t monsterSlot = field.Grid.OccupantSlotAt(9, 30);
  ASSERT_NE(monsterSlot, 0);
  fight::TFightHum& monster = *field.Fighter(monsterSlot);
  const TPoint home{own.MapX, own.MapY};
  const uint16_t hp = monster.Hp;
  bool ranUp = false;
  ASSERT_TRUE(RunUntil([&] { return monster.HitState[1] == 1; }, 4000,
                       [&] { ranUp = ranUp || own.MapX != home.X || own.MapY != home.Y; }))
      << server_->TranscriptHex();
  EXPECT_TRUE(ranUp) << "the role left its cell to strike";
  EXPECT_EQ(monster.HitHp[1], 35) << "one rising number";
  EXPECT_EQ(monster.HpStyle[1], 1);
  EXPECT_EQ(monster.Hp, hp - 35);
  // The strike's sound is the sample data's file, found in its "sound" folder.
  const std::string& strikeSound = own.Presentation(fight::kActionSet).Sound.Effects[1].Name;
  EXPECT_TRUE(strikeSound.ends_with("Sound\\SEB0042.WAV")) << strikeSound;
  Frames(4);
  EXPECT_EQ(testkit::CompareWithGolden("demo_round_strike", backend_.Headless().Frame().data(), 800, 600), "");
  ASSERT_TRUE(RunUntil([&] { return field.Attacks[1]->ActionCode == 0; }, 400));
  EXPECT_EQ(own.MapX, home.X) << "the role is back on its cell";
  auto missShown = [&] {
    for (size_t i = 0; i < monster.Numbers.Size(); ++i)
      if (monster.Numbers.At(i).Text == "Miss") return true;
    return false;
  };
  ASSERT_TRUE(RunUntil(missShown, 400)) << server_->TranscriptHex();
  Frames(4);
  EXPECT_EQ(testkit::CompareWithGolden("demo_round_miss", backend_.Headless().Frame().data(), 800, 600), "");
  ASSERT_TRUE(RunUntil([&] { return field.RoundNumber == 2; }, 400)) << "52/1 after the round";
}

// Floating notices as the program shows them.
struct NoticeTap final {
  void ShowText(const std::string& big5, int32_t) { Shown.push_back(big5); }
  bool Saw(const std::string& big5) const { return std::find(Shown.begin(), Shown.end(), big5) != Shown.end(); }
  std::vector<std::string> Shown;
};

// Round 2 when the think time runs out again: the role's triple strike plays
// its cut-in (the banner and the rush) and puts "33", "33" and "34" on arcs
// off monster 2, which falls with the kill flash
// and its sound; monster 1 takes the skill's status; then the partner's
// potion flies to the role. Frames 5, 20 and 27 of the numbers as drawn.
// After the round the end countdown runs from 81/3 until 51/1.
TEST_F(ProgramLogin, TheDemoFightsSecondRoundKillsMonsterTwoAndAPotionFlies) {
  EnterDemoFight(1500);
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightManage* fights = fight::FightManage();
  fight::TFightField& field = *fights->Field();
  const uint8_t bigSlot = field.Grid.OccupantSlotAt(10, 36), smallSlot = field.Grid.OccupantSlotAt(9, 30);
  ASSERT_NE(bigSlot, 0);
  fight::TFightHum& big = *field.Fighter(bigSlot);
  fight::TFightHum& small = *field.Fighter(smallSlot);
  EXPECT_EQ(big.Hp, 100);
  // The triple strike's motion carries the cut-in light: the role's rush
  // over the banner starts with the performance.
  fight::TFightHum& own = *field.Fighter(1);
  ASSERT_TRUE(RunUntil([&] { return own.ChargeOn == 1; }, 8000)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return big.HitState[1] == 1; }, 8000)) << server_->TranscriptHex();
  EXPECT_EQ(big.HitHp[1], 33);
  EXPECT_EQ(big.HitHp[2], 33);
  EXPECT_EQ(big.HitHp[3], 34);
  EXPECT_EQ(big.HitState[3], 1) << "the three hits land together";
  EXPECT_EQ(big.HpArc[1].Step, 4) << "the numbers took their first step in the frame the hits landed";
  EXPECT_EQ(big.Hp, 0);
  EXPECT_EQ(big.KilledFlash, 1);
  ASSERT_TRUE(big.KillLight);
  EXPECT_EQ(big.KillLight->Prefix, big.KillFlashPicture().Name);
  EXPECT_EQ(small.Statuses[2].Skill, mkdata::kTripleStrikeSkill) << "entry 221 on monster 1";
  // The round's frames allocate nothing, but for a picture's first load.
  const bool counting = AllocationCount::Available();
  long allocations = 0;
  auto counted = [&](int n) {
    for (int i = 0; i < n; ++i) {
      if (server_) server_->Step();
      const int32_t pictures = form_->Pictures().PicCount();
      const long made = AllocationCount::During([&] { loop_.RunStepped(1); });
      if (form_->Pictures().PicCount() == pictures) allocations += made;
    }
  };
  counted(4);
  EXPECT_EQ(testkit::CompareWithGolden("demo_round2_numbers_5", backend_.Headless().Frame().data(), 800, 600), "");
  EXPECT_TRUE(big.KillLight->SoundName.empty()) << "the flash has played its sound";
  counted(15);
  EXPECT_EQ(testkit::CompareWithGolden("demo_round2_numbers_20", backend_.Headless().Frame().data(), 800, 600), "");
  counted(7);
  if (counting) {
    EXPECT_EQ(allocations, 0);
  }
  EXPECT_EQ(testkit::CompareWithGolden("demo_round2_numbers_27", backend_.Headless().Frame().data(), 800, 600), "");
  EXPECT_EQ(big.HitState[1], 0) << "the numbers are done";
  EXPECT_EQ(big.HitHp[3], 0);
  EXPECT_EQ(own.ChargeOn, 0) << "the cut-in has run its light";

  ASSERT_TRUE(RunUntil([&] { return !field.ItemLights.empty(); }, 400)) << server_->TranscriptHex();
  const media::TLight& potion = *field.ItemLights.front();
  EXPECT_EQ(potion.PicName, std::to_string(mkdata::kDemoPotionPicture));
  const TPoint to = field.CellScreenPoint(5, 40);
  EXPECT_EQ((TPoint{potion.TargetX, potion.TargetY}), to);
  ASSERT_TRUE(RunUntil([&] { return field.ItemLights.empty(); }, 400)) << "the potion arrives";
  // After the round the server's 81/3 starts the end countdown at 3:00; it
  // warns once a second has passed, and 51/1 ten seconds later resets it.
  NoticeTap notices;
  testkit::NoticeBoxes tap{notices};
  ASSERT_TRUE(RunUntil([&] { return field.CountdownOn != 0; }, 400)) << server_->TranscriptHex();
  Frames(1);
  EXPECT_EQ(field.CountdownSeconds, 180);
  ASSERT_TRUE(RunUntil([&] { return field.CountdownSeconds == 179; }, 60));
  EXPECT_TRUE(notices.Saw(base::Big5Text("注意!!! 時間已剩下3分鐘了")));
  ASSERT_TRUE(RunUntil([&] { return field.CountdownOn == 0; }, 400)) << server_->TranscriptHex();
  EXPECT_GE(field.CountdownSeconds, 170);
  EXPECT_TRUE(notices.Saw(base::Big5Text("戰鬥時間已重置")));
}

// Round 3, a second after the fight clock's reset: the role stands in the
// counter stance, so monster 1's strike on him turns into monster 1's own
// recoil (the counter motion), 20 HP off monster 1 shown once as "20"; the
// role is not hit. Three seconds later the role's poison strike hits
// monster 1, which carries the poison mist's status: the hit shows that
// status again with the strike's skill. Then round 4 opens.
TEST_F(ProgramLogin, TheDemoFightsCounterRoundRecoilsMonsterOneAndShowsItsPoisonAgain) {
  EnterDemoFight(1500);
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightField& field = *fight::FightManage()->Field();
  fight::TFightHum& own = *field.Fighter(1);
  const net::FighterRecord first = testkit::DemoFightStart(0).Fighters[2];
  const uint8_t monsterSlot = field.Grid.OccupantSlotAt(first.Column, first.Row);
  ASSERT_NE(monsterSlot, 0);
  fight::TFightHum& monster = *field.Fighter(monsterSlot);
  ASSERT_TRUE(RunUntil([&] { return own.Statuses[2].Kind == mkdata::kCounterStanceKind; }, 8000))
      << server_->TranscriptHex();
  EXPECT_EQ(monster.Statuses[2].Kind, mkdata::kPoisonKind);
  EXPECT_EQ(monster.Statuses[2].Skill, mkdata::kPoisonMistSkill);
  const int32_t monsterHp = monster.Hp, ownHp = own.Hp;

  ASSERT_TRUE(RunUntil([&] { return monster.CounterPlaying != 0; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(monster.Hp, monsterHp - testkit::kDemoCounterDamage) << "the counter's damage is the striker's own";
  EXPECT_EQ(monster.CounterFirst, 0);
  auto counted = [&] {
    int shown = 0;
    for (size_t i = 0; i < monster.Numbers.Size(); ++i)
      shown += monster.Numbers.At(i).Text == std::to_string(testkit::kDemoCounterDamage);
    return shown;
  };
  ASSERT_TRUE(RunUntil([&] { return counted() != 0; }, 10));
  Frames(15);
  EXPECT_EQ(counted(), 1) << "shown once";
  EXPECT_EQ(testkit::CompareWithGolden("demo_counter", backend_.Headless().Frame().data(), 800, 600), "");
  EXPECT_EQ(own.Hp, ownHp) << "the countered strike does not land";

  ASSERT_TRUE(RunUntil([&] { return monster.Statuses[2].Skill == mkdata::kPoisonStrikeSkill; }, 400))
      << server_->TranscriptHex();
  EXPECT_EQ(monster.Statuses[2].Kind, mkdata::kPoisonKind) << "the poison it carried, shown again";
  EXPECT_EQ(monster.Hp, monsterHp - testkit::kDemoCounterDamage - testkit::kDemoPoisonDamage);
  ASSERT_TRUE(RunUntil([&] { return field.RoundNumber == 4; }, 400)) << server_->TranscriptHex();
  EXPECT_EQ(own.Statuses[2].Kind, 0) << "the stance has ended";
}

// The conditions slide in at the first command round in about a third of a
// second and out three seconds after they were shown; when the think time
// runs out after round 2 the conditions end the fight: the result panel
// shows the defeated and received lines and closes with the end sequence.
TEST_F(ProgramLogin, TheDemoFightsConditionsSlideInAndTheResultPanelEndsIt) {
  EnterDemoFight(1500);
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightManage* fights = fight::FightManage();
  fight::THJ_BattleJudgeCdnForm* judge = fight::JudgePanel();
  fight::THJ_BattleResultForm* result = fight::ResultPanel();
  ASSERT_NE(judge, nullptr);
  ASSERT_NE(result, nullptr);
  ASSERT_TRUE(RunUntil([&] { return judge->Visible != 0; }, 4000)) << server_->TranscriptHex();
  const uint32_t shown = clock_.TickCount();
  ASSERT_TRUE(RunUntil([&] { return judge->Sliding == 0 && judge->SlideOffset == 0; }, 40));
  EXPECT_LE(clock_.TickCount() - shown, 400u) << "in about a third of a second";
  EXPECT_EQ(testkit::CompareWithGolden("demo_fight_conditions", backend_.Headless().Frame().data(), 800, 600), "");
  ASSERT_TRUE(RunUntil([&] { return judge->Visible == 0; }, 400));
  const uint32_t gone = clock_.TickCount() - shown;
  EXPECT_GE(gone, 3000u);
  EXPECT_LE(gone, 3500u);
  EXPECT_EQ(judge->Closed, 1);

  ASSERT_TRUE(RunUntil([&] { return result->Visible != 0; }, 8000)) << server_->TranscriptHex();
  fight::TFightField& field = *fights->Field();
  ASSERT_TRUE(RunUntil([&] { return result->ReceivedShown != 0; }, 400));
  EXPECT_EQ(result->DefeatedShown, 1);
  EXPECT_EQ(result->DefeatedValue, static_cast<uint16_t>(field.DeadCountSide2));
  Frames(1);
  // The view rests where the command input of round 3 left it: with no
  // target left the role and then the partner wait (60021 on themselves),
  // and the battle bar centred the view on the partner, at the field's lower
  // edge, when the input reached it.
  const net::FighterRecord partner = testkit::DemoFightStart(0).Fighters[1];
  const uint8_t partnerSlot = field.Grid.OccupantSlotAt(partner.Column, partner.Row);
  ASSERT_NE(partnerSlot, 0);
  EXPECT_EQ(field.LastCenteredSlot, partnerSlot);
  std::vector<std::string> commands;
  for (const testkit::LoopbackServer::Received& r : server_->Frames())
    if (r.Body.size() >= 8 && r.Body[0] == char(net::MsgFightAction) && r.Body[1] == 1) commands.push_back(r.Body);
  ASSERT_GE(commands.size(), 2u);
  const auto wait = [](uint8_t x, uint8_t y) {
    return BodyPattern(net::MsgFightAction, 1).U8(2, x).U8(3, y).U8(4, x).U8(5, y).U16(6, 60021);
  };
  EXPECT_EQ(wait(uint8_t(testkit::kDemoWalkTarget.X), uint8_t(testkit::kDemoWalkTarget.Y))
                .Mismatch(commands[commands.size() - 2]),
            "");
  EXPECT_EQ(wait(partner.Column, partner.Row).Mismatch(commands.back()), "");
  EXPECT_EQ(testkit::CompareWithGolden("demo_fight_result", backend_.Headless().Frame().data(), 800, 600), "");
  ASSERT_TRUE(RunUntil([&] { return result->Visible == 0; }, 400));
  EXPECT_EQ(field.FightOver, 0);
}

// The turn banner of the own side slides in from the right 100 pixels a
// frame, waits 10 frames once its centre is past the middle and leaves; then
// a click on a monster next to the role sends the attack 50/1 byte for byte
// (over the loopback both recorded addresses are 127.0.0.1, so the noise
// byte is 200..255).
TEST_F(ProgramLogin, TheTurnBannerSlidesAndAClickOnAMonsterSendsTheAttack) {
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerItemRequests(script);
  const uint32_t ownId = static_cast<uint32_t>(testkit::DemoAccount().AccountNo);
  testkit::AnswerRideRequests(script, ownId);
  testkit::AnswerEquipRequest(script);
  const net::FightStart start = testkit::DemoFightStart(ownId);
  const net::FighterRecord own = start.Fighters[0], monster = start.Fighters[2];
  // The role is moved next to monster 1, which then stands at its left-top.
  net::FightEvent moved;
  moved.Sub = 7;
  moved.Cell = {own.Column, own.Row};
  moved.Cells = {{monster.Column, uint8_t(monster.Row + 1)}};
  script.Wait(200).Send(start.Encode());
  for (std::string& body : testkit::DemoConditionBodies()) script.Send(std::move(body));
  script.Send(moved.Encode()).Send(testkit::DemoFightTurnBody());
  script.Send(net::FightCount{testkit::kDemoRoundOneCount}.Encode());
  const BodyPattern attack = BodyPattern(net::MsgFightAction, 1)
                                 .U8(2, monster.Column)
                                 .U8(3, uint8_t(monster.Row + 1))
                                 .U8(4, monster.Column)
                                 .U8(5, monster.Row)
                                 .U16(6, testkit::kDemoBasicAttack)
                                 .U8(10, 0)
                                 .Size(11);
  script.Await(attack);
  // The answer: the role's strike from its new cell hits monster 1 for 35.
  net::ActionResults strike;
  net::ActionResults::Record hit;
  hit.Actor = {monster.Column, uint8_t(monster.Row + 1)};
  hit.SkillId = testkit::kDemoBasicAttack;
  hit.B = 1;
  hit.Result = std::string{char(monster.Column), char(monster.Row), 1, 0, 1, 25, 35, 0, 1};
  strike.Records = {hit};
  script.Send(strike.Encode());
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightManage* fights = fight::FightManage();
  ASSERT_NE(fights, nullptr);
  ASSERT_TRUE(RunUntil([&] { return fights->Field() && fights->Field()->BannerOn; }, 4000)) << server_->TranscriptHex();
  fight::TFightField& field = *fights->Field();
  EXPECT_EQ(field.WinTexts, std::vector<std::string>{base::Big5Text("敵全滅")});
  EXPECT_EQ(field.LoseTexts, std::vector<std::string>{base::Big5Text("我全滅或玩家陣亡")});
  std::vector<int32_t> offsets{field.BannerX};
  bool golden = false;
  ASSERT_TRUE(RunUntil(
      [&] { return !field.BannerOn; }, 100,
      [&] {
        offsets.push_back(field.BannerX);
        if (!golden && field.BannerHold == 5) {
          golden = true;
          EXPECT_EQ(testkit::CompareWithGolden("demo_turn_banner", backend_.Headless().Frame().data(), 800, 600), "");
        }
      }));
  // The banner is 240 pixels wide: past the middle at 300, it waits there.
  std::vector<int32_t> expected = {100, 200, 300};
  expected.insert(expected.end(), 10, 300);
  for (int32_t x : {400, 500, 600, 700, 800, 0}) expected.push_back(x);
  EXPECT_EQ(offsets, expected) << "the last frame draws at 900 and resets";
  EXPECT_TRUE(golden);

  // The click on monster 1's cell.
  ASSERT_EQ(field.CurrentSlot, 1) << "the own side's turn gives the input to the role";
  const TPoint cell = field.CellScreenPoint(monster.Column, monster.Row);
  const TPoint screen = field.ScreenOf(cell.X, cell.Y);
  ClickAt(screen.X, screen.Y);
  const auto attackSent = [&] {
    for (const testkit::LoopbackServer::Received& r : server_->Frames())
      if (attack.Mismatch(r.Body).empty()) return true;
    return false;
  };
  ASSERT_TRUE(RunUntil(attackSent, 400)) << server_->TranscriptHex();
  const std::vector<testkit::LoopbackServer::Received>& frames = server_->Frames();
  auto sent = std::find_if(frames.begin(), frames.end(),
                           [&](const testkit::LoopbackServer::Received& r) { return attack.Mismatch(r.Body).empty(); });
  ASSERT_NE(sent, frames.end());
  EXPECT_GE(static_cast<uint8_t>(sent->Body[8]), 200) << "equal addresses draw the noise from 200..255";
  EXPECT_EQ(field.Fighter(1)->Commanded, 1);
}

// The demo fight's first command phase as a newcomer plays it. The bar flies
// out around the role over 200 ms; ten seconds in the countdown shows "20";
// button 7 opens the skill-choice window, the heal picked there and a click
// on monster 1 send 50/1 with both cells, the heal and crystal 0, to the
// command sound; the partner becomes current and its wait (button 1) ends
// the input: the server's round plays.
TEST_F(ProgramLogin, TheRoleThenThePartnerCommandTheFirstRound) {
  HearEffects = true;
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  EffectCount("");
  EffectsHeard.clear();
  fight::TFightField& field = *fight::FightManage()->Field();
  fight::TWY_BattleMainForm& bar = *fight::BattleMainForm();
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot == 1 && bar.FlightState == 1; }, 4000))
      << server_->TranscriptHex();
  fight::TFightHum& role = *field.Fighter(1);
  // Button 7 on its curve from the pivot (78, 16) to its home (-36, 16), the
  // control point on the pivot, beside the role's standing point.
  const auto offset7 = [&] {
    const TPoint at = field.ScreenOf(role.TargetX, role.TargetY);
    return TPoint{bar.Buttons[7]->X - at.X, bar.Buttons[7]->Y - at.Y - role.HeightOffsetPx};
  };
  const uint32_t start = static_cast<uint32_t>(bar.FlightStart);
  EXPECT_EQ(bar.FlightElapsed, 0.0) << "the bar was painted in the round's own frame";
  EXPECT_EQ(offset7(), (TPoint{78, 16}));
  for (const auto& [ms, x] : {std::pair{100u, 49}, std::pair{200u, -36}}) {
    SCOPED_TRACE(ms);
    // A frame paints before its 30 ms step: the clock is set to the moment.
    clock_.Advance(ms - (clock_.TickCount() - start));
    Frames(1);
    EXPECT_EQ(bar.FlightElapsed, double(ms));
    EXPECT_EQ(offset7(), (TPoint{x, 16}));
  }
  EXPECT_EQ(bar.FlightState, 3) << "settled at its home";
  EXPECT_EQ(bar.Buttons[7]->Visible, 1);

  ASSERT_TRUE(RunUntil([&] { return field.CommandTimeLeft == 20; }, 1000));
  Frames(1);
  EXPECT_EQ(testkit::CompareWithGolden("demo_command_countdown_20", backend_.Headless().Frame().data(), 800, 600), "");
  EXPECT_EQ(EffectCount("sound\\wav0145.wav"), 0) << "no tick before the last ten seconds";

  fight::TWy_BattleSkillForm& skills = *fight::BattleSkillWindow();
  Click(*bar.Buttons[7]);
  ASSERT_TRUE(RunUntil([&] { return skills.Visible != 0; }, 20));
  Frames(1);
  EXPECT_EQ(testkit::CompareWithGolden("demo_command_skill_window", backend_.Headless().Frame().data(), 800, 600), "");
  // The heal's row: the window lists the attack first.
  int32_t healRow = -1;
  for (int32_t row = 0; row < skills.SkillList->Count(); ++row)
    if (skills.SkillList->ItemData[static_cast<size_t>(row)] == std::to_string(mkdata::kHealSkill)) healRow = row;
  ASSERT_GE(healRow, 0);
  const TPoint origin = skills.SkillList->RowOrigin(healRow);
  // The row's lower edge: the bar's buttons beside the role reach down to
  // its middle.
  ClickAt(origin.X + 60, origin.Y + 25);
  EXPECT_EQ(role.ChosenSkill, mkdata::kHealSkill);
  EXPECT_EQ(skills.Visible, 0) << "the pick closes the window";

  const net::FightStart start1 = testkit::DemoFightStart(0);
  const net::FighterRecord &own = start1.Fighters[0], &partner = start1.Fighters[1], &monster = start1.Fighters[2];
  const BodyPattern heal = BodyPattern(net::MsgFightAction, 1)
                               .U8(2, own.Column)
                               .U8(3, own.Row)
                               .U8(4, monster.Column)
                               .U8(5, monster.Row)
                               .U16(6, mkdata::kHealSkill)
                               .U8(10, 0)
                               .Size(11);
  const auto sent = [&](const BodyPattern& pattern) {
    for (const testkit::LoopbackServer::Received& r : server_->Frames())
      if (pattern.Mismatch(r.Body).empty()) return true;
    return false;
  };
  const int pressed = EffectCount("sound\\wav0151.wav");
  const TPoint cell = field.CellScreenPoint(monster.Column, monster.Row);
  const TPoint screen = field.ScreenOf(cell.X, cell.Y);
  ClickAt(screen.X, screen.Y);
  ASSERT_TRUE(RunUntil([&] { return sent(heal); }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(role.Commanded, 1);
  EXPECT_EQ(EffectCount("sound\\wav0151.wav"), pressed + 1) << "the command sound";
  const uint8_t partnerSlot = field.Grid.OccupantSlotAt(partner.Column, partner.Row);
  ASSERT_NE(partnerSlot, 0);
  EXPECT_EQ(field.CurrentSlot, partnerSlot) << "the partner is commanded next";
  EXPECT_EQ(bar.BarFighter, partnerSlot);

  // The partner's wait: button 1 on its settled bar.
  ASSERT_TRUE(RunUntil([&] { return bar.FlightState == 3 && bar.Buttons[1]->Visible; }, 100));
  Click(*bar.Buttons[1]);
  const BodyPattern wait = BodyPattern(net::MsgFightAction, 1)
                               .U8(2, partner.Column)
                               .U8(3, partner.Row)
                               .U8(4, partner.Column)
                               .U8(5, partner.Row)
                               .U16(6, 60021)
                               .U8(10, 0)
                               .Size(11);
  ASSERT_TRUE(RunUntil([&] { return sent(wait); }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(field.CurrentSlot, 0) << "nobody is left to command";
  EXPECT_EQ(field.CommandTimeLeft, 255) << "the countdown stopped";
  EXPECT_EQ(EffectCount("sound\\wav0145.wav"), 0);
  // Two commands: the server's round plays.
  ASSERT_TRUE(RunUntil([&] { return field.Fighter(1)->Acting != 0; }, 400)) << server_->TranscriptHex();
}

// Left alone, the first command phase ticks at 9..0 seconds left and ends
// the input at -1, before the server (which waits 35 s here) plays the round.
TEST_F(ProgramLogin, TheFirstCommandPhaseTicksItsLastTenSecondsAndEnds) {
  HearEffects = true;
  EnterDemoFight(35000);
  ASSERT_FALSE(HasFatalFailure());
  EffectCount("");
  EffectsHeard.clear();
  fight::TFightField& field = *fight::FightManage()->Field();
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot == 1 && field.CommandTimeLeft == 30; }, 4000));
  std::vector<int32_t> ticked;
  int heard = 0;
  ASSERT_TRUE(RunUntil([&] { return field.CommandTimeLeft == 255; }, 1200,
                       [&] {
                         const int now = EffectCount("sound\\wav0145.wav");
                         if (now != heard) ticked.push_back(field.CommandTimeLeft == 255 ? -1 : field.CommandTimeLeft);
                         heard = now;
                       }));
  EXPECT_EQ(ticked, (std::vector<int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
  EXPECT_EQ(field.CurrentSlot, 0) << "the input ended at -1";
}

// The role's turn as a newcomer sees it: once the basic attack is chosen its
// range shows around the role as "Escape" chips and the pointed cell in range
// as "EnemyEnter".
TEST_F(ProgramLogin, ThePickedBasicAttackShowsItsRangeAroundTheRole) {
  EnterDemoFight();
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightField& field = *fight::FightManage()->Field();
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot == 1 && !field.BannerOn; }, 400)) << server_->TranscriptHex();
  fight::TFightHum& own = *field.Fighter(1);
  EXPECT_EQ(own.ChosenSkill, 0) << "no command chosen yet";
  // The basic attack chosen as the battle bar chooses a skill for the role.
  ASSERT_TRUE(fight::BattleMainForm()->Links.ChooseSkill(testkit::kDemoBasicAttack));
  EXPECT_EQ(own.ChosenSkill, testkit::kDemoBasicAttack);
  // The pointer on the role's right-top neighbour, in the strike's range.
  const TPoint pointed = world::GridStepRT({own.CellX, own.CellY}, 1);
  const TPoint grid = field.CellScreenPoint(pointed.X, pointed.Y);
  platform::InputEvent move;
  move.Kind = platform::InputKind::MouseMove;
  const TPoint screen = field.ScreenOf(grid.X, grid.Y);
  move.X = screen.X, move.Y = screen.Y;
  backend_.Headless().PushInput(move);
  Frames(2);
  EXPECT_EQ(field.PointerCell(), pointed);
  EXPECT_EQ(testkit::CompareWithGolden("demo_attack_range", backend_.Headless().Frame().data(), 800, 600), "");
}

// A click on a monster out of the strike's reach with no command chosen: the
// role sends the move 50/3 first, to a cell from which the strike reaches the
// monster's body, and keeps the monster as its target; the server's walk takes
// it there, and a click on the body cell in reach then attacks. (The role is
// placed two steps from the centre of monster 2, a size-3 fighter.)
TEST_F(ProgramLogin, AClickOnAMonsterOutOfReachMovesTheRoleTowardsItFirst) {
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerItemRequests(script);
  const uint32_t ownId = static_cast<uint32_t>(testkit::DemoAccount().AccountNo);
  testkit::AnswerRideRequests(script, ownId);
  testkit::AnswerEquipRequest(script);
  const net::FightStart start = testkit::DemoFightStart(ownId);
  const net::FighterRecord own = start.Fighters[0], big = start.Fighters[3];
  const TPoint far{big.Column, big.Row};
  const TPoint placed = world::GridStepLB(world::GridStepLB(far, 1), 1);
  net::FightEvent moved;
  moved.Sub = 7;
  moved.Cell = {own.Column, own.Row};
  moved.Cells = {{static_cast<uint8_t>(placed.X), static_cast<uint8_t>(placed.Y)}};
  script.Wait(200).Send(start.Encode());
  for (std::string& body : testkit::DemoConditionBodies()) script.Send(std::move(body));
  script.Send(moved.Encode()).Send(testkit::DemoFightTurnBody());
  script.Send(net::FightCount{testkit::kDemoRoundOneCount}.Encode());
  script.AnswerWith(BodyPattern(net::MsgFightAction, 3).Size(6), [](const std::string& move) {
    net::FightEvent walk;
    walk.Sub = 12;
    walk.Cell = {static_cast<uint8_t>(move[2]), static_cast<uint8_t>(move[3])};
    walk.Cells = {{static_cast<uint8_t>(move[4]), static_cast<uint8_t>(move[5])}};
    return std::vector<std::string>{walk.Encode()};
  });
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return fight::FightManage() && fight::FightManage()->Field(); }, 4000));
  fight::TFightField& field = *fight::FightManage()->Field();
  ASSERT_TRUE(RunUntil([&] { return field.CurrentSlot == 1 && !field.BannerOn; }, 400)) << server_->TranscriptHex();
  fight::TFightHum& role = *field.Fighter(1);
  ASSERT_EQ((TPoint{role.CellX, role.CellY}), placed);
  ASSERT_NE(field.Grid.OccupantSlotAt(far.X, far.Y), 0);
  const TPoint grid = field.CellScreenPoint(far.X, far.Y);
  const TPoint screen = field.ScreenOf(grid.X, grid.Y);
  ASSERT_TRUE(screen.X > 0 && screen.X < 800 && screen.Y > 0 && screen.Y < 600) << screen.X << "," << screen.Y;
  ClickAt(screen.X, screen.Y);
  const BodyPattern anyMove =
      BodyPattern(net::MsgFightAction, 3).U8(2, uint8_t(placed.X)).U8(3, uint8_t(placed.Y)).Size(6);
  std::string sent;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const testkit::LoopbackServer::Received& r : server_->Frames())
          if (anyMove.Mismatch(r.Body).empty()) sent = r.Body;
        return !sent.empty();
      },
      200))
      << server_->TranscriptHex();
  const TPoint to{static_cast<uint8_t>(sent[4]), static_cast<uint8_t>(sent[5])};
  EXPECT_NE(to, placed);
  EXPECT_EQ((TPoint{field.PickedCellX, field.PickedCellY}), far) << "the monster's cell stays the target";
  // The approach cell reaches a cell of the monster's body, though not its
  // centre: a size-3 monster covers the cells around the one clicked.
  const uint8_t monster = field.Grid.OccupantSlotAt(far.X, far.Y);
  TPoint body;
  EXPECT_FALSE(field.SkillTargetInArea(role.BodySize, to, field.SkillRange(1, testkit::kDemoBasicAttack),
                                       testkit::kDemoBasicAttack, far));
  ASSERT_TRUE(field.TargetCellInArea(1, to, monster, true, testkit::kDemoBasicAttack, body));
  EXPECT_EQ(field.Grid.OccupantSlotAt(body.X, body.Y), monster);
  ASSERT_TRUE(RunUntil([&] { return role.CellX == to.X && role.CellY == to.Y && !role.Walking; }, 400))
      << server_->TranscriptHex();
  EXPECT_EQ(role.HasMoved, 1);
  // A click on that cell after the move takes the quick skill, the basic
  // attack, from where the role stands.
  const TPoint bodyGrid = field.CellScreenPoint(body.X, body.Y);
  const TPoint bodyScreen = field.ScreenOf(bodyGrid.X, bodyGrid.Y);
  ClickAt(bodyScreen.X, bodyScreen.Y);
  const BodyPattern attack = BodyPattern(net::MsgFightAction, 1)
                                 .U8(2, uint8_t(to.X))
                                 .U8(3, uint8_t(to.Y))
                                 .U8(4, uint8_t(body.X))
                                 .U8(5, uint8_t(body.Y))
                                 .U16(6, testkit::kDemoBasicAttack);
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const testkit::LoopbackServer::Received& r : server_->Frames())
          if (attack.Mismatch(r.Body).empty()) return true;
        return false;
      },
      100))
      << server_->TranscriptHex();
}

// Fireworks used from the bag wait for a click on the map: the click sends
// 23/144 with their bag slot and the map point under the pointer, byte for
// byte, and the server's 23/9 takes one from the slot. The press put the
// cursor back, so the next click only walks.
TEST_F(ProgramLogin, FireworksUsedFromTheBagGoOffWhereTheMapIsClicked) {
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerMapItemUse(script);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  const uint8_t slot = testkit::kDemoFireworksSlot;
  UseDemoBagItem(slot, mkdata::kDemoFireworksId);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(form_->Input.PointerMode, 20) << "the target cursor";
  const auto uses = [this] {
    std::vector<std::string> out;
    for (const auto& frame : server_->Frames())
      if (frame.Body.size() >= 2 && frame.Body[0] == char(net::MsgItem) && frame.Body[1] == char(144))
        out.push_back(frame.Body);
    return out;
  };
  const TPoint view = base::Service<seams::World>().ViewOrigin();
  ClickAt(150, 200);
  ASSERT_TRUE(RunUntil([&] { return me.Bag[slot].Count == testkit::kDemoFireworksCount - 1; }))
      << server_->TranscriptHex();
  const uint16_t x = static_cast<uint16_t>(150 + view.X), y = static_cast<uint16_t>(200 + view.Y);
  const std::string want{char(net::MsgItem), char(144),      char(slot),  char(x & 0xFF),
                         char(x >> 8),       char(y & 0xFF), char(y >> 8)};
  EXPECT_EQ(uses(), std::vector<std::string>{want});
  EXPECT_NE(form_->Input.PointerMode, 20);
  ClickAt(160, 210);
  Frames(10);
  EXPECT_EQ(uses().size(), 1u) << "nothing is waited for any more";
  EXPECT_EQ(me.Bag[slot].Count, testkit::kDemoFireworksCount - 1);
}

// The remote controller of the sample bag as a newcomer meets it: using it
// opens the automatic-play window; Start sends the state code and the 18-byte
// settings and writes both settings files into the user folder; in the fight
// that follows the role commands itself once a round, with no input, and
// rises out at the end; Stop sends 23/79 and the stop code.
TEST_F(ProgramLogin, TheRemoteControllerStartsAndStopsAutomaticPlay) {
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerAutoPlayStop(script);
  const uint32_t ownId = static_cast<uint32_t>(testkit::DemoAccount().AccountNo);
  testkit::DemoAutoFightSteps(script, ownId, testkit::kDemoThinkTimeMs);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  const uint8_t remote = testkit::kDemoRemoteSlot;
  UseDemoBagItem(remote, mkdata::kDemoRemoteId);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return fight::AutoPlayWindow() && fight::AutoPlayWindow()->Visible; }));
  fight::TVX_AutoPlayForm& window = *fight::AutoPlayWindow();
  const auto count = [this](const std::string& head, size_t size) {
    int n = 0;
    for (const auto& frame : server_->Frames())
      n += frame.Body.size() == size && frame.Body.compare(0, head.size(), head) == 0;
    return n;
  };
  const std::string start{char(net::MsgPlayerState), 18, 6}, stop{char(net::MsgPlayerState), 18, 7};
  const std::string settings{char(net::MsgItem), 78}, halt{char(net::MsgItem), 79};
  // Option 1 (attack) on: Start's state code is 6.
  Click(*window.Boxes[1]);
  ASSERT_EQ(window.Options[1], 1);
  Click(*window.StartButton);
  ASSERT_TRUE(RunUntil([&] { return count(start, 3) == 1 && count(settings, 20) == 1; })) << server_->TranscriptHex();
  EXPECT_EQ(me.RemotePlay.Bytes[0], 1) << "automatic play runs";
  // A new role's settings: the percentages at 50, three deaths each, no time
  // limit, bag slots 1..50; only option 1 on.
  std::optional<testkit::AutoPlayStartBody> sent;
  for (const auto& frame : server_->Frames())
    if (!sent) sent = testkit::DecodeAutoPlayStart(frame.Body);
  ASSERT_TRUE(sent.has_value());
  EXPECT_EQ(*sent, (testkit::AutoPlayStartBody{1, 50 * 100000 + 50, 50 * 100000 + 50, 3, 3, 0, 1, 50}));
  const auto adv = files_.ReadAll(fight::AdvFileName(me.Id));
  const auto sd = files_.ReadAll(fight::SdFileName(me.Id));
  ASSERT_TRUE(adv.has_value());
  ASSERT_TRUE(sd.has_value());
  EXPECT_EQ(adv->size(), 750u);
  EXPECT_EQ(sd->size(), 352u);
  ASSERT_TRUE(RunUntil([&] { return !window.Visible; }));

  // The fight: each round's command is the role's own, sent with no input.
  fight::TFightManage* fights = fight::FightManage();
  ASSERT_TRUE(RunUntil([&] { return fights->Field() != nullptr; }, 400)) << server_->TranscriptHex();
  const BodyPattern own = testkit::DemoAutoCommandPattern();
  const auto commands = [&] {
    std::vector<uint32_t> ticks;
    for (const auto& frame : server_->Frames())
      if (own.Mismatch(frame.Body).empty()) ticks.push_back(frame.Tick);
    return ticks;
  };
  const uint32_t rounds = testkit::kDemoAutoFightRounds;
  ASSERT_TRUE(RunUntil([&] { return commands().size() == rounds; }, 4000)) << server_->TranscriptHex();
  const std::vector<uint32_t> ticks = commands();
  EXPECT_GE(ticks[1] - ticks[0], testkit::kDemoRoundPlayMs) << "one command per round";
  EXPECT_LT(ticks[1] - ticks[0], testkit::kDemoThinkTimeMs) << "not the think time running out";
  ASSERT_TRUE(RunUntil([&] { return me.FightState == 0 && fights->Field() == nullptr; }, 4000))
      << "he rises out and the map returns\n"
      << server_->TranscriptHex();
  EXPECT_EQ(commands().size(), rounds) << "nothing re-sent";
  EXPECT_EQ(me.RemotePlay.Bytes[0], 1) << "automatic play goes on after the fight";

  // The controller's icon over the input bar opens the window again for Stop.
  widgets::TQo_GrBasic* icon = ControllerIcon();
  ASSERT_NE(icon, nullptr) << "the icon stands while automatic play runs";
  EXPECT_EQ(icon->GetScreenRect(), (TRect{750, 480, 799, 529}));
  Click(*icon);
  ASSERT_TRUE(RunUntil([&] { return window.Visible; }));
  Click(*window.StopButton);
  ASSERT_TRUE(RunUntil([&] { return count(halt, 2) == 1 && count(stop, 3) == 1; })) << server_->TranscriptHex();
  EXPECT_EQ(me.RemotePlay.Bytes[0], 0);
  ASSERT_TRUE(RunUntil([&] { return ControllerIcon() == nullptr; }, 3)) << "the icon goes with automatic play";
}

// What Start saved comes back at the next login: the program is started
// again on the same user folder, and the scene entry reads the sd file (the
// options and values) and the adv file (the per-role plans). The
// auto-reconnect box writes the connection file from the chosen server and
// slot, with the account and password lines empty; Start saves the switch in
// the settings file, and the next run's scene entry reads it back.
TEST_F(ProgramLogin, AutomaticPlaySettingsComeBackAtTheNextLogin) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer* me = &player::LocalPlayerOf(*actors::HumManage());
  const uint8_t remote = testkit::kDemoRemoteSlot;
  ASSERT_TRUE(RunUntil([&] { return me->Bag[remote].ItemId == mkdata::kDemoRemoteId; })) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  items::CurrentRoleWindow()->UseItem(remote);
  ASSERT_TRUE(RunUntil([] { return fight::AutoPlayWindow() && fight::AutoPlayWindow()->Visible; }));
  fight::TVX_AutoPlayForm* window = fight::AutoPlayWindow();
  Click(*window->Boxes[1]);
  Click(*window->Boxes[4]);  // needs option 3, which comes on with it
  window->Editors[5]->SetText("7");
  window->Editors[9]->SetText("30");
  Click(*window->ReconnectBox);
  const auto connect = files_.ReadAll(shell::ConnectFileName(me->Id));
  ASSERT_TRUE(connect.has_value()) << "the box writes the connection file";
  EXPECT_EQ(std::string(connect->begin(), connect->end()), "0\r\n0\r\n\r\n\r\n2\r\n")
      << "group and row of the one sample server, no account or password, role slot 2";
  fight::TAutoSlgPlayForm* plans = fight::AutoSlgPlayForm();
  ASSERT_NE(plans, nullptr);
  plans->Records[0].Options[1] = 1;
  plans->Records[0].DefaultAction[1] = testkit::kDemoBasicAttack;
  plans->Records[0].StandMode = 2;
  Click(*window->StartButton);
  ASSERT_TRUE(RunUntil([&] { return !window->Visible; }));
  const player::TAutoPlaySettings saved = me->AutoPlaySettings;
  ASSERT_EQ(saved.Values()[5], 7);
  ASSERT_EQ(me->AutoFightSet.StandMode, 2);
  // A right click on the controller's icon stops automatic play.
  ASSERT_TRUE(RunUntil([&] { return ControllerIcon() != nullptr; }, 3));
  RightClick(*ControllerIcon());
  const std::string halt{char(net::MsgItem), 79}, stop{char(net::MsgPlayerState), 18, 7};
  ASSERT_TRUE(RunUntil([&] {
    bool halted = false, stopped = false;
    for (const auto& frame : server_->Frames()) halted |= frame.Body == halt, stopped |= frame.Body == stop;
    return halted && stopped;
  })) << server_->TranscriptHex();
  EXPECT_EQ(me->RemotePlay.Bytes[0], 0);

  form_.reset();
  server_.reset();
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  me = &player::LocalPlayerOf(*actors::HumManage());
  window = fight::AutoPlayWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return me->AutoFightSet.StandMode == 2; })) << "the adv file is read";
  EXPECT_EQ(me->AutoFightSet.Options[1], 1);
  EXPECT_EQ(me->AutoFightSet.DefaultAction[1], testkit::kDemoBasicAttack);
  for (int n : {1, 3, 4}) {
    EXPECT_EQ(me->AutoPlaySettings.Bytes[static_cast<size_t>(n)], 1) << "option " << n;
    EXPECT_EQ(window->Options[static_cast<size_t>(n)], 1) << "option " << n;
  }
  EXPECT_EQ(me->AutoPlaySettings.Bytes[2], 0);
  EXPECT_EQ(me->AutoPlaySettings.Values(), saved.Values());
  EXPECT_EQ(me->AutoPlaySettings.BagLast, 30);
  EXPECT_EQ(window->Editors[5]->Text, "7");
  EXPECT_EQ(me->RemotePlay.Bytes[0], 0) << "play itself does not come back by a login";
  EXPECT_TRUE(form_->AutoReconnect) << "the auto-reconnect switch is read back from the settings file";
  window->Show();
  EXPECT_EQ(window->ReconnectBox->PicIndex, form_->Pictures().GetPicIndex("btn_Check_1"));
}

// An automatic re-login goes on with automatic play: when the partner list
// of the new login comes, the remote controller's remembered slot is named
// in 23/76, then Start sends the state and the same settings again.
TEST_F(ProgramLogin, AReloginSendsTheRemoteSlotThenStartsAgain) {
  LoopbackScript script = testkit::DemoLoginScript();
  // The new login's partner list, a little after the first Start; the server
  // reads on until the second Start.
  const BodyPattern start = BodyPattern(net::MsgItem, 78).Size(20);
  script.Await(start).Wait(2000).Send(testkit::DemoPartnerList()).Await(start);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  const uint8_t remote = testkit::kDemoRemoteSlot;
  ASSERT_TRUE(RunUntil([&] { return me.Bag[remote].ItemId == mkdata::kDemoRemoteId; })) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  items::CurrentRoleWindow()->UseItem(remote);
  ASSERT_TRUE(RunUntil([] { return fight::AutoPlayWindow() && fight::AutoPlayWindow()->Visible; }));
  fight::TVX_AutoPlayForm& window = *fight::AutoPlayWindow();
  Click(*window.Boxes[1]);
  Click(*window.StartButton);
  const auto starts = [this] { return AutoPlayStartsSent(); };
  ASSERT_TRUE(RunUntil([&] { return starts().size() == 1; })) << server_->TranscriptHex();
  // The connection dropped while play ran: the window kept the slot; the new
  // login knows no remote controller yet and asks to go on.
  base::Service<seams::FightAutoPlay>().RememberRemoteSlot();
  items::CurrentItems()->Things.RemoteSlot = 0;
  shell::IDPassored()->ReconnectRequest = true;
  ASSERT_TRUE(RunUntil([&] { return starts().size() == 2; }, 400)) << server_->TranscriptHex();
  const auto& frames = server_->Frames();
  const size_t second = starts()[1];
  ASSERT_GE(second, 2u);
  EXPECT_EQ(frames[second - 2].Body, (std::string{char(net::MsgItem), 76, char(remote)}));
  EXPECT_EQ(frames[second - 1].Body, (std::string{char(net::MsgPlayerState), 18, 6}));
  EXPECT_EQ(frames[second].Body, frames[starts()[0]].Body) << "the same settings";
  EXPECT_EQ(items::CurrentItems()->Things.RemoteSlot, remote);
  EXPECT_EQ(me.RemotePlay.Bytes[0], 1);
}

// The connection drops while automatic play runs, with the controller's
// auto-reconnect box ticked: the exit window goes back by itself, the server
// list connects to the server of the reconnection file, the login and the
// role's entry run by themselves, and when the partner list comes 23/76
// names the controller's slot, then Start sends the state and the same
// settings again; the demo's fight 2 follows with the role commanding itself.
TEST_F(ProgramLogin, ALostConnectionReconnectsAndAutomaticPlayGoesOn) {
  const BodyPattern settingsPattern = BodyPattern(net::MsgItem, 78).Size(20);
  LoopbackScript script = testkit::DemoLoginScript();
  script.Await(settingsPattern).Wait(500).Close();
  testkit::DemoReconnectSteps(script);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  const uint8_t remote = testkit::kDemoRemoteSlot;
  UseDemoBagItem(remote, mkdata::kDemoRemoteId);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return fight::AutoPlayWindow() && fight::AutoPlayWindow()->Visible; }));
  fight::TVX_AutoPlayForm& window = *fight::AutoPlayWindow();
  Click(*window.Boxes[1]);
  ASSERT_EQ(window.Options[1], 1);
  Click(*window.ReconnectBox);
  ASSERT_TRUE(form_->AutoReconnect);
  Click(*window.StartButton);
  const auto starts = [this] { return AutoPlayStartsSent(); };
  ASSERT_TRUE(RunUntil([&] { return starts().size() == 1; })) << server_->TranscriptHex();

  // The drop: the exit window never stays on screen, and the road into the
  // world runs by itself.
  int shownFrames = 0, longestShown = 0;
  ASSERT_TRUE(RunUntil([&] { return starts().size() == 2; }, 6000,
                       [&] {
                         shownFrames = shell::WillCloseForm()->Visible ? shownFrames + 1 : 0;
                         longestShown = std::max(longestShown, shownFrames);
                       }))
      << server_->TranscriptHex();
  EXPECT_LE(longestShown, 1) << "gone at the first frame that draws it";
  const auto& frames = server_->Frames();
  const size_t second = starts()[1];
  ASSERT_GE(second, 2u);
  EXPECT_EQ(frames[second - 2].Body, (std::string{char(net::MsgItem), 76, char(remote)}));
  EXPECT_EQ(frames[second - 1].Body, (std::string{char(net::MsgPlayerState), 18, 6}));
  EXPECT_EQ(frames[second].Body, frames[starts()[0]].Body) << "the same settings";
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  EXPECT_EQ(me.RemotePlay.Bytes[0], 1) << "automatic play runs again";
  EXPECT_FALSE(shell::IDPassored()->ReconnectRequest) << "the reconnection is over";

  // Fight 2 of the new connection: the role commands itself every round.
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); }, 8000)) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
}

}  // namespace
// The item objects over the loopback server: the demo's worn sword (23/11)
// is on the player; a put-on of the armour from the bag (the role window's
// drop, made here) sends 23/11 with its bag slot, byte for byte, and the
// demo's answer 23/17 moves it onto the player; the second player's item
// stall (23/31) puts its sign over him.
TEST_F(ProgramLogin, AnEquipRequestIsAnsweredAndAStallSignStandsOverItsKeeper) {
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerEquipRequest(script);  // answers [23, 11, the armour's bag slot]
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  items::TItemObjects* objects = items::CurrentItemObjects();
  ASSERT_NE(objects, nullptr);
  player::TPlayer& local = player::LocalPlayerOf(*actors::HumManage());
  const int32_t keeper = int32_t{testkit::kDemoSecondPlayerId};
  ASSERT_TRUE(RunUntil([&] {
    return local.Bag[testkit::kDemoArmourSlot].ItemId == mkdata::kDemoArmourId && objects->Signs().Find(keeper);
  })) << server_->TranscriptHex();
  EXPECT_EQ(local.MainEquip[mkdata::kDemoSwordKind].ItemId, mkdata::kDemoSwordId);
  objects->Equip().PutOn({0, 0}, testkit::kDemoArmourSlot);
  ASSERT_TRUE(RunUntil([&] { return local.MainEquip[2].ItemId == mkdata::kDemoArmourId; })) << server_->TranscriptHex();
  EXPECT_EQ(local.Bag[testkit::kDemoArmourSlot].ItemId, 0);
  EXPECT_EQ(items::CurrentItems()->BagGrid.Cell(testkit::kDemoArmourSlot + 6).Owner, 0);
  // The answer's quiet flag is 0: the notice names the armour, and no bonus
  // changed since the snapshot the request took.
  EXPECT_TRUE(NoticeShown("[ 皮甲 ] 已裝備"));
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); })) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
  const int32_t slot = actors::HumManage()->FindPlayerSlot(keeper);
  ASSERT_GT(slot, 0);
  auto& second = dynamic_cast<player::TBasePlayer&>(*actors::HumManage()->Player(slot));
  EXPECT_TRUE(second.ItemStallOpen);
  EXPECT_EQ(second.StallName, base::Big5Text(testkit::kDemoStallNameUtf8));
}

// Ctrl+I opens the role window on the player; three points to strength and
// one to agility, confirmed with its OK button, reach the server byte-exact.
TEST_F(ProgramLogin, CtrlIOpensTheRoleWindowWhoseAbilityPointsReachTheServer) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_NE(role, nullptr);
  ASSERT_FALSE(role->Visible);
  player::TPlayer& local = player::LocalPlayerOf(*actors::HumManage());
  local.Attr38 = 5;
  platform::InputEvent key;
  key.Key = 'I';
  key.Shift = platform::kCtrlDown;
  backend_.Headless().PushInput(key);
  key.Kind = platform::InputKind::KeyUp;
  backend_.Headless().PushInput(key);
  ASSERT_TRUE(RunUntil([&] { return role->Visible != 0; }, 20));
  EXPECT_EQ(role->Person, &local);
  EXPECT_EQ(role->Slot(1).SlotNo, 1);  // the bag copied in
  Frames(2);
  ASSERT_TRUE(role->PlusButtons[1]->Visible);
  for (int n : {1, 1, 1, 5}) Click(*role->PlusButtons[static_cast<size_t>(n)]);
  EXPECT_EQ(local.Attr38, 1);
  Click(*role->OkButton);
  const std::string expected{8, 1, 0, 2, 28, 3, 0, 0, 0, 30, 1, 0, 0, 0};
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const auto& frame : server_->Frames())
          if (frame.Body == expected) return true;
        return false;
      },
      100))
      << server_->TranscriptHex();
}

// Ctrl+S opens the skill window; the healing skill the worn sword grants,
// picked on the first tab, waits for a person and the click on the partner sends its 51/1.
// Dragged onto the memory page it is stored through the server, whose 5/11
// answer fills the memory list.
TEST_F(ProgramLogin, CtrlSHealsThePartnerAndTheServerKeepsTheSkillMemory) {
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerSkillMemoryRequests(script);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  // The worn sword grants the heal (the lesson of 8/1 waits for the player's attribute handler).
  ASSERT_TRUE(RunUntil(
      [&] { return me.MainPartnerRow == 1 && me.MainEquip[mkdata::kDemoSwordKind].ItemId == mkdata::kDemoSwordId; }));
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  fight::TWy_SkillForm* skills = fight::SkillWindow();
  ASSERT_NE(skills, nullptr);
  platform::InputEvent key;
  key.Key = 'S';
  key.Shift = platform::kCtrlDown;
  backend_.Headless().PushInput(key);
  key.Kind = platform::InputKind::KeyUp;
  backend_.Headless().PushInput(key);
  ASSERT_TRUE(RunUntil([&] { return skills->Visible != 0; }, 20));
  Click(*skills->TabButtons[1]);
  ASSERT_EQ(skills->Rows.size(), 2u) << "the attack and the heal";
  ASSERT_EQ(skills->Rows[1].Skill, mkdata::kHealSkill);
  const TRect list = skills->SkillList->GetScreenRect();
  platform::InputEvent pointer;
  pointer.X = list.Left + 60;
  pointer.Y = list.Top + 31 + 12;
  pointer.Kind = platform::InputKind::MouseMove;
  backend_.Headless().PushInput(pointer);
  Frames(2);
  // The window alone, the heal's row under the pointer with its texts below.
  platform::Surface& back = form_->Loop().BackBuffer();
  const auto drawn = [&](widgets::TQo_GrBasic& window) {
    back.Clear();
    window.FramePass(form_->InputDevice());
    const TRect r = window.GetScreenRect();
    std::vector<uint16_t> out;
    for (int32_t y = r.Top; y < r.Bottom; ++y)
      for (int32_t x = r.Left; x < r.Right; ++x) out.push_back(back.Pixel(x, y));
    return out;
  };
  EXPECT_EQ(testkit::CompareWithGolden("skill_window", drawn(*skills).data(), skills->W, skills->H), "");
  for (platform::InputKind kind : {platform::InputKind::MouseDown, platform::InputKind::MouseUp}) {
    pointer.Kind = kind;
    backend_.Headless().PushInput(pointer);
    Frames(1);
  }
  ASSERT_EQ(skills->PendingSkill.Skill, mkdata::kHealSkill);
  EXPECT_FALSE(skills->Visible);
  // A point of the partner's figure that nothing stands in front of.
  const actors::TFollowNpc& partner = *me.Followers[1];
  actors::THumManage& persons = *actors::HumManage();
  bool over = false;
  for (int32_t dy = 4; dy <= 60 && !over; dy += 4)
    for (int32_t dx = 16; dx >= -8 && !over; dx -= 4) {
      pointer.X = partner.ScreenX + dx, pointer.Y = partner.ScreenY - dy;
      pointer.Kind = platform::InputKind::MouseMove;
      backend_.Headless().PushInput(pointer);
      Frames(1);
      over = persons.Hovered().Kind == 4;
    }
  ASSERT_TRUE(over) << "the partner at " << partner.ScreenX << "," << partner.ScreenY;
  for (platform::InputKind kind : {platform::InputKind::MouseDown, platform::InputKind::MouseUp}) {
    pointer.Kind = kind;
    backend_.Headless().PushInput(pointer);
    Frames(1);
  }
  const std::string use = net::BodyWriter(net::MsgFightSkill, 1)
                              .U8(0)
                              .U8(4)
                              .U32(mkdata::kDemoPartnerId)
                              .U32(static_cast<uint32_t>(me.Id))
                              .U16(mkdata::kHealSkill)
                              .Take();
  ASSERT_EQ(use.size(), 14u);
  const auto sent = [this](const std::string& body) {
    for (const auto& frame : server_->Frames())
      if (frame.Body == body) return true;
    return false;
  };
  ASSERT_TRUE(RunUntil([&] { return sent(use); }, 100)) << server_->TranscriptHex();

  // The memory page: the heal dragged from the lower list onto the empty upper one.
  key.Kind = platform::InputKind::KeyDown;
  backend_.Headless().PushInput(key);
  key.Kind = platform::InputKind::KeyUp;
  backend_.Headless().PushInput(key);
  ASSERT_TRUE(RunUntil([&] { return skills->Visible != 0; }, 20));
  Click(*skills->TabButtons[5]);
  fight::TWy_SkillRecordForm* memory = fight::SkillRecordWindow();
  ASSERT_TRUE(memory->Visible);
  ASSERT_GE(memory->SkillList->Count(), 3);
  ASSERT_EQ(memory->SkillList->ItemData[2], std::to_string(mkdata::kHealSkill));
  const TRect from = memory->SkillList->GetScreenRect(), to = memory->MemoryList->GetScreenRect();
  pointer.X = from.Left + 40, pointer.Y = from.Top + 2 * 32 + 12;
  pointer.Kind = platform::InputKind::MouseMove;
  backend_.Headless().PushInput(pointer);
  Frames(1);
  pointer.Kind = platform::InputKind::MouseDown;
  backend_.Headless().PushInput(pointer);
  Frames(1);
  for (int step = 1; step <= 4; ++step) {
    pointer.X = from.Left + 40, pointer.Y = from.Top + 76 - step * (from.Top + 76 - to.Top - 90) / 4;
    pointer.Kind = platform::InputKind::MouseMove;
    backend_.Headless().PushInput(pointer);
    Frames(1);
  }
  pointer.Kind = platform::InputKind::MouseUp;
  backend_.Headless().PushInput(pointer);
  Frames(1);
  const std::string store = net::SkillMemoryChange{1, 1, mkdata::kHealSkill, 0, 0}.Encode();
  EXPECT_EQ(store, (std::string{5, 18, 1, 1} + net::BodyWriter().U32(mkdata::kHealSkill).Take()));
  ASSERT_TRUE(RunUntil([&] { return sent(store); }, 100)) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return memory->MemoryList->Count() == 1; }, 100));
  EXPECT_EQ(memory->MemoryList->ItemData[0], std::to_string(mkdata::kHealSkill));
  EXPECT_EQ(memory->PlayerMemory[1], mkdata::kHealSkill);
  EXPECT_EQ(testkit::CompareWithGolden("skill_memory_window", drawn(*memory).data(), memory->W, memory->H), "");
  // The partner's skill column, which nothing in the game opens.
  fight::TQo_NPCSkillForm* column = fight::NpcSkillWindow();
  ASSERT_NE(column, nullptr);
  column->Show();
  ASSERT_TRUE(column->Visible);
  EXPECT_EQ(testkit::CompareWithGolden("npc_skill_column", drawn(*column).data(), column->W, column->H), "");
}

// The demo's partners: the list fills rows 1 and 2 with the formulas' maxima,
// the first walks behind the role as its main partner, and the frame moves
// the followers every frame.
TEST_F(ProgramLogin, TheDemoPartnersJoinAndTheMainPartnerFollows) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  ASSERT_TRUE(RunUntil([&] { return me.PartnerCount == 2 && me.MainPartnerRow == 1; }));
  for (auto [row, level] : {std::pair{1, 5}, {2, 3}}) {
    const actors::TFollowNpc& f = *me.Followers[static_cast<size_t>(row)];
    EXPECT_EQ(f.PartnerNo, row);
    // Attr3 15 and Attr5 9 under the sample formulas.
    EXPECT_EQ(f.MaxHp, 10 * level + 2 * 15 + 50) << row;
    EXPECT_EQ(f.MaxSp, 5 * level + 9 + 20) << row;
    EXPECT_EQ(f.MainEquip[1].ItemId, 21000) << row;
  }
  const actors::TFollowNpc& main = *me.Followers[1];
  EXPECT_EQ(main.Shown, 1);
  EXPECT_EQ(me.Followers[2]->Shown, 0) << "only the main partner is shown";
  const uint32_t tick = main.LastMoveTick;
  Frames(2);
  EXPECT_NE(main.LastMoveTick, tick) << "ticked by the frame";
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  platform::InputEvent key;
  key.Key = platform::VK_RIGHT;
  backend_.Headless().PushInput(key);
  Frames(10);
  key.Kind = platform::InputKind::KeyUp;
  backend_.Headless().PushInput(key);
  Frames(120);
  // It walked onto the trail point behind the player.
  EXPECT_EQ(TPoint(main.MapX, main.MapY), me.Trail[2]);
  EXPECT_LT(std::abs(main.MapX - me.MapX) + std::abs(main.MapY - me.MapY), 200);

  // The scene pass draws the follower over its foot point; hidden, it leaves
  // the ground as it was.
  actors::THumManage* persons = actors::HumManage();
  world::TMap* map = form_->World().Map();
  ASSERT_NE(map, nullptr);
  platform::Surface& screen = loop_.BackBuffer();
  const auto follower = [&] {
    screen.Clear();
    map->DrawBackground();
    persons->BuildDrawList();
    persons->DrawScene();
    std::vector<uint16_t> pixels;
    for (int32_t y = main.ScreenY - 60; y < main.ScreenY; ++y)
      for (int32_t x = main.ScreenX - 20; x < main.ScreenX + 20; ++x) pixels.push_back(screen.Pixel(x, y));
    return pixels;
  };
  actors::TFollowNpc& shown = *me.Followers[1];
  const std::vector<uint16_t> drawn = follower();
  shown.Shown = 0;
  const std::vector<uint16_t> hidden = follower();
  shown.Shown = 1;
  size_t changed = 0;
  for (size_t i = 0; i < drawn.size(); ++i) changed += drawn[i] != hidden[i];
  EXPECT_GT(changed, 100u) << "the partner's figure at " << main.ScreenX << "," << main.ScreenY;
  // A stall keeps the follower off the scene.
  me.PartnerStallOpen = true;
  EXPECT_EQ(follower(), hidden);
  me.PartnerStallOpen = false;
  EXPECT_EQ(follower(), drawn);
}

// The armour dragged from its bag cell onto the role window's body slot: the
// equip request goes out, the demo server's answer puts it on and the
// notice names it.
TEST_F(ProgramLogin, ABagItemDraggedOntoItsRoleWindowSlotIsWorn) {
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerEquipRequest(script);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& local = player::LocalPlayerOf(*actors::HumManage());
  ASSERT_TRUE(RunUntil([&] { return local.Bag[testkit::kDemoArmourSlot].ItemId == mkdata::kDemoArmourId; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  base::Service<seams::Items>().ToggleRoleWindow();
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role && role->Visible);
  Frames(2);
  const auto centre = [](const widgets::TQo_GrBasic& w) {
    const TRect r = w.GetScreenRect();
    return TPoint{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
  };
  // The bag's first two rows: the potions with their count "12" and the
  // armour's count on its own last row.
  {
    const TRect first = role->Slot(1).GetScreenRect(), last = role->Slot(10).GetScreenRect();
    const int32_t w = last.Right - first.Left, h = last.Bottom - first.Top;
    const auto& frame = backend_.Headless().Frame();
    std::vector<uint16_t> rows(static_cast<size_t>(w * h));
    for (int32_t y = 0; y < h; ++y)
      for (int32_t x = 0; x < w; ++x)
        rows[static_cast<size_t>(y * w + x)] = frame[static_cast<size_t>((first.Top + y) * 800 + first.Left + x)];
    EXPECT_EQ(testkit::CompareWithGolden("demo_role_bag", rows.data(), w, h), "");
  }
  const TPoint from = centre(role->Slot(testkit::kDemoArmourSlot)), to = centre(*role->EquipSlots[2]);
  platform::InputEvent event;
  for (const auto& [kind, at] : {std::pair{platform::InputKind::MouseMove, from},
                                 {platform::InputKind::MouseDown, from},
                                 {platform::InputKind::MouseMove, to},
                                 {platform::InputKind::MouseUp, to}}) {
    event.Kind = kind;
    event.X = at.X;
    event.Y = at.Y;
    backend_.Headless().PushInput(event);
    Frames(1);
  }
  ASSERT_TRUE(RunUntil([&] { return local.MainEquip[2].ItemId == mkdata::kDemoArmourId; })) << server_->TranscriptHex();
  EXPECT_EQ(local.Bag[testkit::kDemoArmourSlot].ItemId, 0);
  const std::vector<std::string> notices = Notices();
  ASSERT_FALSE(notices.empty());
  EXPECT_EQ(notices.back(), base::Big5Text("[ 皮甲 ] 已裝備"));
  Frames(1);
  EXPECT_EQ(role->EquipSlots[2]->ItemId, mkdata::kDemoArmourId);

  // Dragged back onto its bag cell it is taken off: 23/12, answered by 23/16.
  const size_t before = server_->Frames().size();
  const TRect cell = role->Slot(testkit::kDemoArmourSlot).GetScreenRect();
  const TPoint back{cell.Left + 16, cell.Top + 16};
  for (const auto& [kind, at] : {std::pair{platform::InputKind::MouseMove, to},
                                 {platform::InputKind::MouseDown, to},
                                 {platform::InputKind::MouseMove, back},
                                 {platform::InputKind::MouseUp, back}}) {
    event.Kind = kind;
    event.X = at.X;
    event.Y = at.Y;
    backend_.Headless().PushInput(event);
    Frames(1);
  }
  ASSERT_TRUE(RunUntil([&] { return local.Bag[testkit::kDemoArmourSlot].ItemId == mkdata::kDemoArmourId; }))
      << server_->TranscriptHex();
  std::vector<std::string> sent;
  for (size_t i = before; i < server_->Frames().size(); ++i) sent.push_back(server_->Frames()[i].Body);
  EXPECT_NE(std::find(sent.begin(), sent.end(),
                      std::string{char(net::MsgItem), 12, char(testkit::kDemoArmourWornSlot),
                                  char(testkit::kDemoArmourSlot)}),
            sent.end());
  EXPECT_EQ(local.MainEquip[2].ItemId, 0);
  EXPECT_EQ(Notices().back(), base::Big5Text("[ 皮甲 ] 已卸下"));
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); })) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
}

// At the shore: the first click on the water walks there (6/1); a second one
// on the same spot with a boat in the bag asks for the boat once (15/14),
// which the server answers. Afloat on it, two clicks on the land beside the
// shore land the player and use the boat's item (15/10).
TEST_F(ProgramLogin, AtTheShoreABoatIsAskedForOnceAndLandingUsesItsItem) {
  constexpr uint8_t kBoatSlot = 20;
  constexpr uint16_t kBoat = 48010;  // a class-2 water vehicle's item
  const std::string request = net::VehicleItemRequest{14, kBoatSlot, kBoat}.Encode();
  LoopbackScript script = testkit::DemoLoginScript();
  script.Answer(BodyPattern::Exact(request),
                {net::BodyWriter(net::MsgPartner, 14).U8(kBoatSlot).U32(kBoat).U32(0).U16(0).Take()});
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& persons = *actors::HumManage();
  player::TPlayer& me = player::LocalPlayerOf(persons);
  world::TMap& map = *form_->World().Map();
  ASSERT_TRUE(RunUntil([&] { return me.Bag[testkit::kDemoArmourSlot].ItemId != 0; })) << server_->TranscriptHex();
  me.Bag[kBoatSlot].ItemId = kBoat;
  me.Bag[kBoatSlot].Count = 1;
  const auto clickAt = [&](TPoint at) {
    form_->InputDevice().SetMousePos(at.X - map.ViewX, at.Y - map.ViewY);
    actors::WalkCommand(actors::HumManage()->LocalPlayer());
  };
  const auto sent = [&](uint8_t group, uint8_t sub) {
    std::vector<std::string> bodies;
    for (const auto& frame : server_->Frames())
      if (frame.Body.size() >= 2 && uint8_t(frame.Body[0]) == group && uint8_t(frame.Body[1]) == sub)
        bodies.push_back(frame.Body);
    return bodies;
  };

  // Five cells north of the shore's water (y 940 on), on the meadow.
  map.CenterView(405, 845);
  me.SetPosition(405, 845);
  const TPoint water{405, 965};
  clickAt(water);
  Frames(60);
  ASSERT_EQ(sent(net::MsgMove, 1).size(), 1u) << server_->TranscriptHex();
  clickAt(water);
  clickAt(water);
  Frames(10);
  EXPECT_EQ(sent(net::MsgPartner, 14), std::vector<std::string>{request});
  EXPECT_EQ(sent(net::MsgMove, 1).size(), 1u) << "the same target is not reported again";
  ASSERT_TRUE(RunUntil([&] { return me.VehicleRequestPending == 0; })) << server_->TranscriptHex();

  // Afloat on the boat by the shore: two clicks on the meadow land the player there.
  me.SetPosition(405, 965);
  me.VehicleState = 2;
  me.VehicleTravel = 2;
  me.VehicleItemId = kBoat;
  const TPoint land{405, 905};
  clickAt(land);
  clickAt(land);
  Frames(10);
  const std::string use = net::VehicleItemRequest{10, kBoatSlot, kBoat}.Encode();
  EXPECT_EQ(sent(net::MsgPartner, 10), std::vector<std::string>{use}) << server_->TranscriptHex();
  EXPECT_EQ(TPoint(me.MapX, me.MapY), TPoint(me.LandingX * 20, me.LandingY * 20));
  EXPECT_EQ(map.GridAt(me.MapX, me.MapY), 0) << "on the meadow";
}

// The discard questions as the program asks them: a bag item and the worn
// armour dragged off the role window onto the map each ask first (the role
// is below level 10); Cancel sends nothing, OK sends the drop of the worn
// slot and the demo server's answer clears it.
TEST_F(ProgramLogin, DroppingFromTheRoleWindowAsksAndOnlyOkSends) {
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerEquipRequest(script);
  testkit::AnswerWornDropRequest(script);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& local = player::LocalPlayerOf(*actors::HumManage());
  ASSERT_TRUE(RunUntil([&] { return local.Bag[testkit::kDemoArmourSlot].ItemId == mkdata::kDemoArmourId; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  items::CurrentItemObjects()->Equip().PutOn({0, 0}, testkit::kDemoArmourSlot);
  const uint8_t worn = testkit::kDemoArmourWornSlot;
  ASSERT_TRUE(RunUntil([&] { return local.MainEquip[worn].ItemId == mkdata::kDemoArmourId; }))
      << server_->TranscriptHex();
  base::Service<seams::Items>().ToggleRoleWindow();
  items::TQo_EquipForm2* role = items::CurrentRoleWindow();
  ASSERT_TRUE(role && role->Visible);
  Frames(2);
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().AskBox();
  ASSERT_NE(box, nullptr);
  const TRect window = role->GetScreenRect();
  const TPoint ground{window.Left > 200 ? window.Left / 2 : (window.Right + 800) / 2, 300};
  const auto dragToGround = [&](const widgets::TQo_GrBasic& from) {
    const TRect r = from.GetScreenRect();
    const TPoint at{(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    platform::InputEvent event;
    for (const auto& [kind, p] : {std::pair{platform::InputKind::MouseMove, at},
                                  {platform::InputKind::MouseDown, at},
                                  {platform::InputKind::MouseMove, ground},
                                  {platform::InputKind::MouseUp, ground}}) {
      event.Kind = kind;
      event.X = p.X;
      event.Y = p.Y;
      backend_.Headless().PushInput(event);
      Frames(1);
    }
  };
  const std::string lowLevel = base::Big5Text("玩家等級未滿10級！");
  const auto sent = [this](uint8_t sub) {
    size_t n = 0;
    for (const auto& frame : server_->Frames())
      n += frame.Body.size() >= 2 && uint8_t(frame.Body[0]) == net::MsgItem && uint8_t(frame.Body[1]) == sub;
    return n;
  };

  // A bag stack dropped on the ground asks how many first, then the question.
  dragToGround(role->Slot(testkit::kDemoPotionSlot));
  ASSERT_TRUE(RunUntil([&] { return items::CurrentThrowNumMenu() && items::CurrentThrowNumMenu()->Visible; }, 100));
  items::CurrentThrowNumMenu()->Ok();
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->CancelButton->Visible; }, 100));
  ASSERT_FALSE(box->Lines.empty());
  EXPECT_EQ(box->Lines.front(), lowLevel);
  Click(*box->CancelButton);
  Frames(10);
  EXPECT_EQ(sent(3), 0u) << "Cancel sends no drop";
  EXPECT_EQ(local.Bag[testkit::kDemoPotionSlot].Count, testkit::kDemoPotionCount);

  ASSERT_TRUE(RunUntil([&] { return !box->Visible; }, 100));
  dragToGround(*role->EquipSlots[worn]);
  ASSERT_TRUE(RunUntil([&] { return box->Visible && box->OkButton->Visible; }, 100));
  EXPECT_EQ(box->Lines.front(), lowLevel);
  EXPECT_EQ(sent(13), 0u) << "nothing before the answer";
  Click(*box->OkButton);
  const std::string expected{char(net::MsgItem), 13, char(worn)};
  ASSERT_TRUE(RunUntil([&] { return local.MainEquip[worn].ItemId == 0; }, 200)) << server_->TranscriptHex();
  size_t drops = 0;
  for (const auto& frame : server_->Frames()) drops += frame.Body == expected;
  EXPECT_EQ(drops, 1u);
}

// The capture question on the real talk box: 87/11 names the NPC, its turn
// asks once with the NPC beside the text, and the time running out sends one
// 87/12 over the loopback server.
TEST_F(ProgramLogin, TheCaptureQuestionAnswersOnceWhenItsTimeRunsOut) {
  LoopbackScript script = testkit::DemoLoginScript();
  script.Send(net::BodyWriter(net::MsgSightseeing, 11).U16(mkdata::kDemoMonsterId).Take())
      .Await(BodyPattern(net::MsgSightseeing, 12));
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& local = player::LocalPlayerOf(*actors::HumManage());
  ASSERT_TRUE(RunUntil([&] { return local.CaptureNpcId == mkdata::kDemoMonsterId; })) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  widgets::TQo_TalkMsgFormPlus* box = form_->Windows().TalkBox();
  ASSERT_NE(box, nullptr);
  for (int turn = 0; turn < 2; ++turn) base::Service<seams::LocalPlayer>().AskCapture(mkdata::kDemoMonsterId);
  ASSERT_TRUE(RunUntil([&] { return box->OkButton->Visible && box->CancelButton->Visible; }, 100));
  EXPECT_EQ(box->Speaker.NpcId, mkdata::kDemoMonsterId);
  const auto answers = [this](uint8_t sub) {
    size_t n = 0;
    for (const auto& frame : server_->Frames())
      n += frame.Body.size() >= 2 && uint8_t(frame.Body[0]) == net::MsgSightseeing && uint8_t(frame.Body[1]) == sub;
    return n;
  };
  const uint32_t asked = clock_.TickCount();
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); }, 1000)) << server_->TranscriptHex();
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
  EXPECT_GE(clock_.TickCount() - asked, 5000u);
  Frames(20);
  EXPECT_EQ(answers(12), 1u);
  EXPECT_EQ(answers(11), 0u);
  EXPECT_FALSE(box->Visible);
}

// Riding the demo's partner and getting off by a right click on the map: the
// bare 15/5 goes out and the demo server's 15/6 takes the player off.
TEST_F(ProgramLogin, ARightClickOnTheMapGetsOffTheRiddenPartner) {
  const uint32_t ownId = static_cast<uint32_t>(testkit::DemoAccount().AccountNo);
  LoopbackScript script = testkit::DemoLoginScript();
  testkit::AnswerRideRequests(script, ownId);
  script.Send(net::BodyWriter(net::MsgPartner, 5).U32(ownId).U32(mkdata::kDemoPartnerId).Take());
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  ASSERT_TRUE(RunUntil([&] { return me.Riding != 0 && me.Horse; })) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  platform::InputEvent event;
  event.Button = platform::MouseButton::Right;
  event.X = 400, event.Y = 200;
  for (platform::InputKind kind :
       {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp}) {
    event.Kind = kind;
    backend_.Headless().PushInput(event);
    Frames(1);
  }
  ASSERT_TRUE(RunUntil([&] { return me.Riding == 0; }, 200)) << server_->TranscriptHex();
  EXPECT_FALSE(me.Horse);
  EXPECT_EQ(me.Action, 0);
  size_t getOff = 0;
  for (const auto& frame : server_->Frames()) getOff += frame.Body == std::string{char(net::MsgPartner), 5};
  EXPECT_EQ(getOff, 1u);
}

// The battle line-up as a newcomer meets it: after the world it opens with
// two places to its own music; ticking the free partner and OK sends the
// locked support NPC and the partner, writes the settings file in the user
// directory, and the music that played before comes back.
TEST_F(ProgramLogin, TheLineUpOpensAfterTheWorldAndItsConfirmSendsAndSaves) {
  testkit::DemoOptions options;
  options.Lineup = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(RunUntil([] { return fight::BattleOrganForm() && fight::BattleOrganForm()->Visible; }))
      << server_->TranscriptHex();
  fight::TBattleOrganForm& organ = *fight::BattleOrganForm();
  EXPECT_EQ(organ.FightPlaces, 2);
  EXPECT_EQ(media::CurrentMusicName, "Sound\\BGM0005.wav");
  const std::string before = organ.MusicName;
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  ASSERT_TRUE(RunUntil([&] { return me.FindPartnerByNo(2) != 0; })) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  Frames(2);
  ASSERT_TRUE(organ.CheckBoxes[2]->Visible);
  Click(*organ.CheckBoxes[2]);
  ASSERT_EQ(organ.Assigned[me.FindPartnerByNo(2)], mkdata::kDemoPartner2Id);
  Click(*organ.OkButton);
  const auto le = [](uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; };
  const std::string support = std::string{char(net::MsgBattleOrgan), 11, 1} + le(testkit::kDemoLockedSupportId) + '\1';
  const std::string partner = std::string{char(net::MsgBattleOrgan), 12, 1} + le(mkdata::kDemoPartner2Id);
  const auto sent = [this](const std::string& body) {
    for (const auto& frame : server_->Frames())
      if (frame.Body == body) return true;
    return false;
  };
  ASSERT_TRUE(RunUntil([&] { return sent(support) && sent(partner); }, 200)) << server_->TranscriptHex();
  EXPECT_FALSE(organ.Visible);
  testkit::BattleOrgFile expected;
  expected.Supports[0] = {testkit::kDemoLockedSupportId, 1, true};
  expected.Supports[1] = {testkit::kDemoFreeSupportId, 0};
  expected.Partners[0] = {mkdata::kDemoPartnerId, 0, 0};
  expected.Partners[1] = {mkdata::kDemoPartner2Id, 1, 0};
  const auto file = files_.ReadAll("user\\" + std::to_string(me.Id) + "BattleOrg.Dat");
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(*file, expected.Bytes());
  if (!before.empty()) {
    EXPECT_EQ(media::CurrentMusicName, before);
  }
  // Then the arena ranking with its two pages, and later the strategy
  // description of mark 1.
  ASSERT_TRUE(RunUntil([] { return fight::GalaxyRankForm() && fight::GalaxyRankForm()->Visible; }))
      << server_->TranscriptHex();
  EXPECT_EQ(fight::GalaxyRankForm()->PageCount, 2);
  ASSERT_TRUE(RunUntil([] { return fight::StrategyForm() && fight::StrategyForm()->Visible; }, 4000))
      << server_->TranscriptHex();
  EXPECT_EQ(fight::StrategyForm()->Mark, testkit::kDemoStrategyMark);
}

// The partner courses as the demo server's option shows them after the world:
// the chooser lists the course partner, choosing it opens the course window,
// three course buttons and OK send 23/138, and the answer's show closes the
// window after its twelve seconds of frame clock.
TEST_F(ProgramLogin, TheCourseChooserOpensAfterTheWorldAndTheCoursesPlayBack) {
  testkit::DemoOptions options;
  options.CareerAndCourses = true;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  // The server's question for a first career (79/1) opened a career window.
  EXPECT_TRUE(RunUntil([] {
    const player::TBeforeCareerForm* series = player::BeforeCareerForm();
    const player::TCareerForm* careers = player::CareerForm();
    return (series && series->Visible) || (careers && careers->Visible);
  })) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([] { return player::PetChoseForm() && player::PetChoseForm()->Visible; }))
      << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  Frames(2);
  // The course partner is of a special kind: its kind's pattern reached the
  // player's memory and the look of its row.
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  EXPECT_EQ(me.SpecialPartnerPatterns[1], testkit::kDemoCoursePartnerPattern);
  const actors::TFollowNpc* special = me.PartnerFollower(testkit::kDemoCoursePartnerRow);
  ASSERT_NE(special, nullptr);
  EXPECT_EQ(special->Id, mkdata::kDemoCoursePartnerId);
  std::array<uint8_t, actors::kLookPatternSize> look;
  look.fill(0xEE);
  actors::SeparatePetPatt(look, static_cast<int32_t>(testkit::kDemoCoursePartnerPattern), 255, 1);
  for (std::size_t at : {3u, 4u, 5u, 6u, 7u, 8u, 39u, 40u, 41u}) EXPECT_EQ(special->LookPattern[at], look[at]) << at;
  player::TQK_PetChoseForm& chooser = *player::PetChoseForm();
  ASSERT_EQ(chooser.List->Count(), 1);
  const TPoint line = chooser.List->GetScreenPos();
  ClickAt(line.X + 40, line.Y + 12);
  player::TQK_PetClsMenu& menu = *player::PetClsMenu();
  ASSERT_TRUE(menu.Visible);
  EXPECT_FALSE(chooser.Visible);
  for (size_t n : {1u, 2u, 3u}) Click(*menu.CourseButtons[n]);
  ASSERT_TRUE(menu.ConfirmPanel->Visible);
  Click(*menu.OkButton);
  const uint16_t id = mkdata::kDemoCoursePartnerId;
  const std::string request{char(net::MsgItem), char(138), char(id & 0xFF), char(id >> 8), 1, 2, 3};
  ASSERT_TRUE(RunUntil(
      [&] {
        for (const auto& frame : server_->Frames())
          if (frame.Body == request) return true;
        return false;
      },
      200))
      << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return menu.Animating; }, 200));
  ASSERT_TRUE(RunUntil([&] { return !menu.Visible; }, 1000));
  EXPECT_EQ(menu.StepCount, 0);
}

// The demo's car thrown from the bag and boarded, the hot spring of the first
// scene, and two bag cells deposited in the item bank, all in the running
// program over the demo server's answers.
TEST_F(ProgramLogin, TheCarIsPlacedAndBoardedTheSpringAnsweredAndTheBankDeposits) {
  testkit::LoopbackScript script = testkit::DemoLoginScript();
  const uint32_t ownId = static_cast<uint32_t>(testkit::DemoAccount().AccountNo);
  testkit::AnswerVehicleRequests(script, ownId);
  testkit::AnswerHotSpring(script);
  script.Send(net::BagItemGained{{7, mkdata::kDemoHerbId, 2, {}}}.Encode());
  for (std::string& body : testkit::DemoItemWindowBodies()) script.Send(std::move(body));
  testkit::AnswerItemWindowRequests(script);
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  ASSERT_TRUE(RunUntil([&] { return me.Bag[7].ItemId == mkdata::kDemoHerbId; })) << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([this] { return form_->Transitions().TransitionKind == 0; }, 400));
  const auto sent = [this](const std::string& body) {
    for (const auto& frame : server_->Frames())
      if (frame.Body == body) return true;
    return false;
  };
  const auto mark = [](uint8_t slot) {
    items::TQo_EquipForm2* role = items::CurrentRoleWindow();
    return role ? role->Slot(slot).VehicleMark : uint8_t{255};
  };

  // Thrown from the bag (15/9) it is placed (15/12): the first slot, its key
  // and the bag item's state and mark.
  player::KP_TTrafficManage& traffic = *player::TrafficManage();
  const uint8_t car = testkit::kDemoCarSlot;
  traffic.UseVehicleItem(car);
  ASSERT_TRUE(RunUntil([&] { return me.Bag[car].VehicleState == 1; })) << server_->TranscriptHex();
  Frames(1);
  ASSERT_NE(traffic.Slot(1), nullptr);
  EXPECT_TRUE(traffic.Slot(1)->Placed);
  EXPECT_EQ(traffic.Slot(1)->SlotCode, 3400);  // PickKey 3399 + slot
  EXPECT_EQ(traffic.PlacedCount, 1);
  EXPECT_EQ(mark(car), 1);
  // A click on it (15/7) boards it (15/10): ridden, and the placed copy leaves.
  traffic.SelectedSlot = 1;
  traffic.ClickVehicle(1);
  ASSERT_TRUE(RunUntil([&] { return me.Bag[car].VehicleState == 2; })) << server_->TranscriptHex();
  Frames(1);
  EXPECT_EQ(me.VehicleState, 2);
  EXPECT_EQ(traffic.PlacedCount, 0);
  EXPECT_EQ(mark(car), 2);

  // Into the hot spring and out: one 23/51, answered with the time left, one 23/52.
  me.SetPosition(mkdata::kSampleSpringAt.X + 80, mkdata::kSampleSpringAt.Y + 60);
  Frames(2);
  me.SetPosition(mkdata::kSampleSpringAt.X + 80, mkdata::kSampleSpringAt.Y + 60);
  ASSERT_TRUE(RunUntil([&] { return NoticeShown("溫泉包效果剩餘時間：30分"); }, 200)) << server_->TranscriptHex();
  EXPECT_EQ(me.InHotSpring, 1);
  // The world's entry already sent one 23/52 (the zone report): one more now.
  const auto leaves = [this] {
    size_t n = 0;
    for (const auto& frame : server_->Frames()) n += frame.Body == std::string{char(net::MsgItem), 52};
    return n;
  };
  const size_t before = leaves();
  me.SetPosition(400, 300);
  ASSERT_TRUE(RunUntil([&] { return leaves() == before + 1; }, 50)) << server_->TranscriptHex();
  Frames(3);
  EXPECT_EQ(leaves(), before + 1);
  EXPECT_EQ(me.InHotSpring, 0);

  // The bank the demo opened: cells 7 and 3 go out in ascending order, and
  // the answer clears the deposit marks.
  items::TVX_BankItemForm* bank = items::CurrentBankWindow();
  ASSERT_TRUE(bank && bank->Visible);
  bank->SelectDeposit(7);
  bank->SelectDeposit(3);
  bank->Deposit();
  ASSERT_TRUE(RunUntil(
      [&] {
        return sent(std::string{char(net::MsgBankItem), 2, 3, 7});
      },
      50))
      << server_->TranscriptHex();
  ASSERT_TRUE(RunUntil([&] { return !bank->DepositPending; }, 100)) << server_->TranscriptHex();
  EXPECT_EQ(bank->DepositMarks[3] + bank->DepositMarks[7], 0);
}

// Round three of the demo fight: the player walks two cells, 10 px across a
// frame, and the 30 HP he picked up on the way float up on arrival; "E2"
// shows over him; monster 1 walks off the field. After the result panel he
// rises out of the field and is gone: the receive queue holds (3) while the
// fade runs, and the map returns.
TEST_F(ProgramLogin, TheDemoFightsThirdRoundWalksAndThePlayerLeavesAtTheEnd) {
  EnterDemoFight(1500);
  ASSERT_FALSE(HasFatalFailure());
  fight::TFightManage* fights = fight::FightManage();
  fight::TFightField& field = *fights->Field();
  fight::TFightHum& own = *field.Fighter(1);
  const uint8_t monsterSlot = field.Grid.OccupantSlotAt(9, 30);
  ASSERT_NE(monsterSlot, 0);

  ASSERT_TRUE(RunUntil([&] { return own.Walking != 0; }, 3000)) << server_->TranscriptHex();
  std::vector<int32_t> across{own.StepX};
  while (own.Walking && across.size() < 20) {
    Frames(1);
    across.push_back(own.StepX);
  }
  for (size_t i = 1; i < across.size(); ++i) {
    if (across[i] != 0 && across[i - 1] != 0) {
      EXPECT_EQ(across[i] - across[i - 1], 10) << "frame " << i;
    }
  }
  EXPECT_LE(across.size(), 12u) << "two cells of five frames each";
  const TPoint target = field.CellScreenPoint(testkit::kDemoWalkTarget.X, testkit::kDemoWalkTarget.Y);
  EXPECT_EQ((TPoint{own.MapX, own.MapY}), target);
  ASSERT_FALSE(own.Numbers.Empty()) << "the pickup floats up on arrival";
  EXPECT_EQ(own.Numbers.At(own.Numbers.Size() - 1).Text, "30");

  ASSERT_TRUE(RunUntil([&] { return own.EmotionNo == testkit::kDemoEmotion; }, 100));
  EXPECT_GE(own.EmotionPic, 0) << "\"E2\" is a picture of the sample data";
  ASSERT_TRUE(RunUntil([&] { return field.Fighter(monsterSlot)->Used == 0; }, 400)) << "monster 1 walked off";

  const actors::THuman* me = fights->LocalPlayer();
  ASSERT_NE(me, nullptr);
  // Side 1 has won: the player rises out of the fight, 300 px at most, and
  // is gone as the rise completes.
  ASSERT_TRUE(RunUntil([&] { return own.EffectMode == 7; }, 2000)) << server_->TranscriptHex();
  int32_t risen = 0;
  for (int frame = 0; me->FightState != 0 && frame < 200; ++frame) {
    risen = std::max(risen, own.Trail[0].Y - own.Trail[1].Y);
    Frames(1);
  }
  EXPECT_GE(risen, 250);
  EXPECT_LE(risen, 299) << "at 300 px he has left in the same frame";
  EXPECT_EQ(me->FightState, 0);
  EXPECT_EQ(form_->Ctrl().RecvHold, 3);
  // The pictures the rounds' lights loaded go with the fight, and the
  // drawing clip is the whole screen again.
  const std::vector<fight::TFightManage::TLightPicture> lights = fights->SkillLights();
  EXPECT_FALSE(lights.empty()) << "the strikes' lights loaded their frames";
  form_->DrawClip = TRect{0, 0, 10, 10};
  form_->DrawClipOn = 1;
  ASSERT_TRUE(RunUntil([&] { return fights->Field() == nullptr; }, 400)) << "the fade ends the fight";
  EXPECT_EQ(form_->Ctrl().RecvHold, 0);
  EXPECT_EQ(form_->DrawClipOn, 0);
  EXPECT_EQ(form_->DrawClip, (TRect{0, 0, 800, 600}));
  EXPECT_TRUE(fights->SkillLights().empty());
  for (const fight::TFightManage::TLightPicture& light : lights) {
    if (!light.Jpeg) {
      EXPECT_LT(form_->Pictures().GetPicIndex(light.Name), 0) << light.Name;
    }
  }
}

// The two skill-tree planners, which nothing in the game opens: the window
// set-up makes them hidden; shown by hand they plan on the demo role's water
// tree and the partner's three nodes.
TEST_F(ProgramLogin, TheWindowSetUpMakesTheSkillTreePlanners) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  fight::TQo_SkillTreeForm* planner = fight::SkillTreePlanner();
  fight::TQo_NPCSkillTreeForm* partner = fight::NpcSkillTreePlanner();
  ASSERT_NE(planner, nullptr);
  ASSERT_NE(partner, nullptr);
  EXPECT_FALSE(planner->Visible);
  EXPECT_FALSE(partner->Visible);
  player::TPlayer& me = player::LocalPlayerOf(*actors::HumManage());
  ASSERT_TRUE(RunUntil([&] { return me.MainPartnerRow == 1; }));
  planner->Show();
  EXPECT_EQ(planner->ShownTab, 2) << "the demo role is of fire";
  Frames(2);
  planner->CancelClick();
  EXPECT_FALSE(planner->Visible);
  partner->Show();
  partner->Fill(me.Followers[1].get());
  Frames(2);
  EXPECT_EQ(partner->Partner, me.Followers[1].get());
  partner->CancelClick();
}

// The stall signs of players over the loopback server: the player's own item
// stall opened without records (its 20-byte name shown as 14 bytes), a list
// of three keepers of whom one is not in view (two signs), and the keeper's
// close taking his sign away.
TEST_F(ProgramLogin, StallSignsOpenAndCloseOverTheirKeepers) {
  LoopbackScript script = testkit::DemoLoginScript();
  // A third player stands beside the second.
  std::string third = testkit::DemoSecondPlayerBody();
  const uint32_t thirdId = testkit::kDemoSecondPlayerId + 1;
  for (int i = 0; i < 4; ++i) third[1 + i] = static_cast<char>(thirdId >> (8 * i));
  script.Send(third);
  net::StallOpening own;
  own.Name = "ABCDEFGHIJKLMNOPQRST";
  own.StyleOrCount = 1;
  script.Send(own.Encode());
  net::StallSigns others;
  others.Signs = {{testkit::kDemoSecondPlayerId, "left", 1}, {9999, "gone", 1}, {thirdId, "right", 2}};
  script.Send(others.Encode());
  script.Wait(500).Send(net::BodyWriter(net::MsgItem, 32).U32(thirdId).Take());
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  items::TItemObjects* objects = items::CurrentItemObjects();
  ASSERT_NE(objects, nullptr);
  player::TPlayer& local = player::LocalPlayerOf(*actors::HumManage());
  ASSERT_TRUE(RunUntil([&] { return local.ItemStallOpen; })) << server_->TranscriptHex();
  EXPECT_EQ(local.StallName, "ABCDEFGHIJKLMN");
  EXPECT_NE(objects->Signs().Find(local.Id), nullptr);
  for (int32_t slot = 1; slot <= player::kBagSlots; ++slot) EXPECT_EQ(local.Bag[slot].OnStall, 0) << slot;
  ASSERT_TRUE(RunUntil([&] { return server_->Done(); })) << server_->TranscriptHex();
  Frames(5);
  actors::THumManage& people = *actors::HumManage();
  auto& second =
      dynamic_cast<player::TBasePlayer&>(*people.Player(people.FindPlayerSlot(testkit::kDemoSecondPlayerId)));
  auto& neighbour = dynamic_cast<player::TBasePlayer&>(*people.Player(people.FindPlayerSlot(thirdId)));
  EXPECT_TRUE(second.ItemStallOpen);
  EXPECT_EQ(second.StallName, "left");
  EXPECT_NE(objects->Signs().Find(testkit::kDemoSecondPlayerId), nullptr);
  EXPECT_EQ(objects->Signs().Find(9999), nullptr);
  // The third player's sign opened and went with his close.
  EXPECT_FALSE(neighbour.ItemStallOpen);
  EXPECT_EQ(neighbour.StallName, "");
  EXPECT_EQ(objects->Signs().Find(int32_t(thirdId)), nullptr);
  EXPECT_EQ(objects->Signs().Count(), 2u);
}

// A double click on the second player's sign browses his stall; the goods
// show the purchase window for him, and his closing the stall hides it with
// the notice.
TEST_F(ProgramLogin, ClosingTheBrowsedStallHidesThePurchaseWindow) {
  LoopbackScript script = testkit::DemoLoginScript();
  const uint32_t keeper = testkit::kDemoSecondPlayerId;
  script.Await(BodyPattern(net::MsgItem, 32).U32(2, keeper).Size(6)).Send(testkit::DemoStallGoods().Encode());
  script.Wait(500).Send(net::BodyWriter(net::MsgItem, 32).U32(keeper).Take());
  EnterDemoWorld(std::move(script));
  ASSERT_FALSE(HasFatalFailure());
  items::TItemObjects* objects = items::CurrentItemObjects();
  ASSERT_NE(objects, nullptr);
  ASSERT_TRUE(RunUntil([&] { return objects->Signs().Find(int32_t(keeper)) != nullptr; })) << server_->TranscriptHex();
  objects->Signs().Find(int32_t(keeper))->DblClick();
  trade::TWy_BuyItemStallForm* window = trade::BuyItemStallForm();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(RunUntil([&] { return window->Visible && window->SellerId == keeper; })) << server_->TranscriptHex();
  EXPECT_EQ(window->RowCount, 2u);
  ASSERT_TRUE(RunUntil([&] { return !window->Visible; })) << server_->TranscriptHex();
  EXPECT_TRUE(NoticeShown("對方已經收攤"));
  EXPECT_EQ(objects->Signs().Find(int32_t(keeper)), nullptr);
  EXPECT_TRUE(server_->Passed()) << server_->TranscriptHex();
}

// The demo's second player greets everyone at the end of the world's
// messages: the line floats over him as a two-line bubble for five seconds.
TEST_F(ProgramLogin, TheSecondPlayersGreetingFloatsOverHimInABubble) {
  EnterDemoWorld(testkit::DemoLoginScript());
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& people = *actors::HumManage();
  const std::string line = base::Big5Text(testkit::kDemoSecondPlayerLineUtf8);
  player::TBasePlayer* second = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    const int32_t slot = people.FindPlayerSlot(testkit::kDemoSecondPlayerId);
    second = slot != 0 ? dynamic_cast<player::TBasePlayer*>(people.Player(slot)) : nullptr;
    return second && second->BubbleText == line;
  })) << server_->TranscriptHex();
  // The labels pass measured it: 22 bytes make two lines.
  ASSERT_TRUE(RunUntil([&] { return second->BubbleArg == 23; }));
  EXPECT_EQ(second->BubbleKind, 80);
}

// Every organisation, alliance, castle and royale line the program receives
// reaches a handler, and every one it sends has its builder.
TEST_F(ProgramLogin, EveryMessageOfTheOrganisationHasItsHandler) {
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
TEST_F(ProgramLogin, EveryMessageOfThePlayerHasItsHandler) {
  const std::set<std::pair<int, int>> later = {{8, 1},    {8, 2},    {23, 40}, {23, 50}, {23, 135},
                                               {23, 236}, {23, 237}, {25, 21}, {25, 33}};
  StartOffline();
  net::TFConnect& connect = form_->Protocol();
  for (const net::Route& route : net::AllRoutes()) {
    if (route.Owns != net::Owner::Player || route.Dir != net::Direction::ToClient) continue;
    if (route.Class == net::LineClass::Silent || later.count({route.Group, route.Sub}) != 0) continue;
    EXPECT_TRUE(connect.HasReceiver(route.Group, route.Sub))
        << int(route.Group) << "/" << route.Sub << " " << route.Name;
  }
}
