// The local player and the other players: what creation sets, the scene
// reset, the logout's new player and the manager's person maker.
#include "player/player.h"

#include <gtest/gtest.h>

#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/skills/skill_checks.h"
#include "gamedb/table_files/table_format.h"
#include "media/effects/frame_lights.h"
#include "media/effects/light.h"
#include "media/pictures/database/picture_database.h"
#include "platform/system/clock.h"
#include "player/local_player_seam.h"
#include "player/players.h"
#include "player/traffic/traffic_tool.h"
#include "seams/fight.h"
#include "seams/hud_settings.h"
#include "seams/player_partners.h"
#include "seams/player_scene.h"
#include "seams/player_skills.h"
#include "seams/player_values.h"
#include "seams/shops.h"
#include "testkit/table_writer.h"
#include "testkit/test_roots.h"

namespace player {
namespace {

// Builds local and other players on a test clock and temporary file roots and checks which state
// they start with, lose and keep. The first tests construct a player directly; the later fixture
// installs the player seams over a manager, so that what is set through a service is read back
// from the player's own fields, and the reverse. A logout or the reuse of a slot starts a player
// anew, and the tests then fetch it from the manager again. The recorder for the battle switch
// lives outside the players and shows whether construction and the scene reset wrote to it.
struct BattleSwitchSeam final : seams::HudSettings {
  void SetBattleSwitch(uint8_t value) override { Value = value; }
  // The setter takes a byte, so -1 cannot come from a call, and a player that never set the switch
  // is noticed.
  int Value = -1;  // never set
};

// Declaration order matters: the scoped clock, the picture database and the service scope each
// refer to a member declared before them, and destruction runs in reverse.
class PlayerTest : public ::testing::Test {
 protected:
  // The first number is the tick count that a fresh player copies into LeaderSignTick, checked
  // below as 5000.
  platform::TestClock clock{5000, 46000.0};
  platform::ScopedClock scopedClock{clock};
  testkit::TempRoots roots;
  media::TQo_CachePicDB pictures{roots.Files()};
  BattleSwitchSeam hud;
  base::ScopedService<seams::HudSettings> useHud{hud};
};

TEST_F(PlayerTest, AFreshPlayerIsTheLocalKindWithNothingYet) {
  TPlayer p(0, &pictures);
  EXPECT_EQ(p.Kind, 1);
  EXPECT_EQ(p.SlotCode, 0);
  EXPECT_EQ(p.Gold, 0);
  EXPECT_EQ(p.SceneNo, 0);
  EXPECT_EQ(hud.Value, 1) << "BattleSwitch back to off";
  EXPECT_EQ(p.NamePlateHeight, 90);
  EXPECT_EQ(p.PlateOffset, 80) << "the plate's height on the fight field";
  EXPECT_EQ(p.StallSignPic, -1);
  EXPECT_EQ(p.CornerNoticePic, -1);
  EXPECT_EQ(p.LeaderSignTick, 5000u);
  actors::TLookPattern fours;
  fours.fill(4);
  EXPECT_EQ(p.LookPattern, fours);
  ASSERT_NE(p.AppearLight, nullptr);
  EXPECT_EQ(p.AppearLight->PicName, "S10882");
  EXPECT_EQ(p.AppearLight->Interval, 200);
  EXPECT_EQ(p.AppearLight->LastFrame, 15);
  EXPECT_FALSE(p.AppearDone);
  EXPECT_NE(p.FightLight, nullptr);
  ASSERT_NE(p.SeatFigure, nullptr);
  EXPECT_EQ(p.SeatFigure->SlotCode, -2);
  for (int32_t row = 0; row < kFollowerRows; ++row) {
    const actors::TFollowNpc& f = *p.Followers[static_cast<size_t>(row)];
    // The local player's followers have slot codes of their own, counted on from 3449, so row 2
    // has 3451. The followers of other players all carry -1 and are told apart by OwnerSlot.
    EXPECT_EQ(f.SlotCode, 3449 + row) << row;
    EXPECT_EQ(f.OwnerSlot, 0) << row;
    EXPECT_EQ(f.Present, 0) << row;
  }
  // The bound is inclusive: slots are numbered from 0 to kBagSlots, so the arrays hold one element
  // more than kBagSlots.
  for (int32_t slot = 0; slot <= kBagSlots; ++slot) {
    EXPECT_EQ(p.Bag[static_cast<size_t>(slot)].Count, 0) << slot;
    EXPECT_EQ(p.Bag[static_cast<size_t>(slot)].SlotNo, slot) << slot;
    EXPECT_EQ(p.BankItems[static_cast<size_t>(slot)].SlotNo, slot) << slot;
    EXPECT_EQ(p.BankItems[static_cast<size_t>(slot)].PicIndex, -1) << slot;
  }
  EXPECT_EQ(p.PackItems[25].SlotNo, 0) << "the packs' slots all carry number 0";
  EXPECT_EQ(p.SaleItems[10].SlotNo, 10);
}

TEST_F(PlayerTest, AFreshPlayerHasTheAutomaticPlayDefaults) {
  TPlayer p(0, &pictures);
  const TAutoPlaySettings& s = p.AutoPlaySettings;
  EXPECT_EQ(s.Bytes, (std::array<uint8_t, 12>{}));
  EXPECT_EQ(s.Ints, (std::array<int32_t, 8>{50, 50, 50, 50, 3, 3, 0, 0}));
  EXPECT_EQ(s.BagFirst, 1);
  EXPECT_EQ(s.BagLast, 50);
  // The two-role records start with their own defaults, and nothing else set.
  for (size_t r = 1; r <= 2; ++r) {
    const RecAutoFightSetPlus& rec = s.Records[r];
    EXPECT_EQ(rec.ProcTarget, (std::array<uint8_t, 4>{0, 1, 1, 1})) << r;
    EXPECT_EQ(rec.HealTarget, (std::array<int32_t, 4>{0, 4, 4, 0})) << r;
    EXPECT_EQ(rec.ThresholdMode, 1) << r;
    EXPECT_EQ(rec.FaintTarget, 1) << r;
    EXPECT_EQ(rec.Active, 0) << r;
    int sum = 0;
    // Bytes cannot cancel each other out, so one more field with a value would raise the sum. The
    // expected 13 is 3 from ProcTarget, 8 from HealTarget, and 1 each from ThresholdMode and
    // FaintTarget.
    for (uint8_t b : rec.ToBytes()) sum += b;
    EXPECT_EQ(sum, 3 + 4 + 4 + 1 + 1) << "nothing else set in record " << r;
  }
  // The eleven automatic-fight records: both modes 1, nothing else.
  const auto check = [](const RecAutoFightSet& set, const char* what) {
    // Value initialisation zeroes the whole set, so after the two modes are put in, the comparison
    // also catches a stray value in another field.
    RecAutoFightSet expected{};
    expected.StandMode = expected.TargetMode = 1;
    EXPECT_EQ(set, expected) << what;
    EXPECT_EQ(set.ToBytes()[73] + set.ToBytes()[74], 2) << "the modes close the byte form";
  };
  check(p.AutoFightSet, "own");
  for (size_t row = 1; row <= 10; ++row) check(p.PartnerAutoFightSets[row], "partner row");
  // Partner rows count from 1, so element 0 is left without even the two modes that the other ten
  // sets get.
  EXPECT_EQ(p.PartnerAutoFightSets[0], RecAutoFightSet{}) << "row 0 holds nothing";
}

TEST_F(PlayerTest, WithoutPicturesNoLightIsMade) {
  TPlayer p(-1);
  EXPECT_EQ(p.AppearLight, nullptr);
  EXPECT_EQ(p.FightLight, nullptr);
  EXPECT_EQ(p.SlotCode, -1);
  // The reset must cope with a null FightLight, because a player made without a picture database
  // has none.
  p.ResetSceneState();  // no fight light to reset
  EXPECT_EQ(p.Kind, 1);
}

TEST_F(PlayerTest, TheSceneResetClearsThePerSceneStateOnly) {
  TPlayer p(0, &pictures);
  // The fields that must survive are filled as well. A reset that rebuilt the whole player would
  // leave Bag[3].Count at 0 instead of 2.
  p.Bag[3].ItemId = 1001;
  p.Bag[3].Count = 2;
  p.BankItems[4].ItemId = 1002;
  p.MarkTable[1] = {700, 1};
  p.MarkUsed = 1;
  p.Followers[2]->Present = 1;
  p.Gold = 90;
  p.Lineup = {0, 2, 1, 0, 0};
  p.CornerNoticeOn = 1;
  p.CornerNoticePic = 17;
  p.ClickTarget = 12;
  p.AtmGold = 5;
  p.WalkReport = true;
  p.GainedItems.Count = 3;
  // Construction has already set the switch to 1. Without this 0 the check after the reset would
  // pass even if the reset never touched it.
  hud.Value = 0;

  p.ResetSceneState();

  EXPECT_EQ(p.Lineup, (std::array<uint8_t, 5>{}));
  EXPECT_EQ(p.CornerNoticeOn, 0);
  EXPECT_EQ(p.CornerNoticePic, -1);
  EXPECT_EQ(p.ClickTarget, 0);
  EXPECT_EQ(p.AtmGold, 0);
  EXPECT_FALSE(p.WalkReport);
  EXPECT_EQ(p.GainedItems.Count, 0);
  EXPECT_EQ(hud.Value, 1);
  EXPECT_EQ(p.Bag[3].Count, 2);
  EXPECT_EQ(p.BankItems[4].ItemId, 1002);
  EXPECT_EQ(p.MarkTable[1].MarkId, 700);
  EXPECT_EQ(p.Followers[2]->Present, 1);
  EXPECT_EQ(p.Gold, 90);
}

TEST_F(PlayerTest, AnotherPlayersKeysFollowItsSlot) {
  for (int32_t slot : {1, 2, 750, 1500}) {
    TPlayers p(slot, &pictures);
    EXPECT_EQ(p.SlotCode, slot);
    EXPECT_EQ(p.Kind, 2);
    EXPECT_EQ(p.StandAction, 12);
    EXPECT_NE(p.AppearLight, nullptr);
    // No follower until a row is first needed; then each row's keys.
    for (const auto& f : p.Followers) EXPECT_EQ(f, nullptr) << slot;
    for (int32_t row = 0; row < kFollowerRows; ++row) {
      // FollowerRow makes the row on its first request and stores it in Followers, which keeps the
      // ownership. Code that indexes Followers of another player directly has to expect null.
      const actors::TFollowNpc* f = p.FollowerRow(row);
      ASSERT_NE(f, nullptr) << slot;
      EXPECT_EQ(f->SlotCode, -1) << slot;
      EXPECT_EQ(f->OwnerSlot, slot) << slot;
      EXPECT_EQ(f->Present, 0) << slot;
      EXPECT_EQ(p.Followers[static_cast<size_t>(row)].get(), f) << slot;
    }
    // Valid rows are 0 to kFollowerRows - 1; one step outside at either end answers null and makes
    // nothing.
    EXPECT_EQ(p.FollowerRow(-1), nullptr);
    EXPECT_EQ(p.FollowerRow(kFollowerRows), nullptr);
  }
}

// A team leader's vehicle seats its members: the riders' draw asks the
// person for member m (1..3) of its team.
TEST_F(PlayerTest, TheRidersDrawFindsTheLeadersTeamMembers) {
  TPlayers leader(5, &pictures);
  // Member 2 is left empty on purpose. It answers 0, just as the numbers 0 and 4 do, which lie
  // outside the table's 1 to 3, so a caller cannot tell the two cases apart.
  leader.TeamMembers[1].Id = 55, leader.TeamMembers[3].Id = 77;
  // The question goes through the base class, as from a caller that knows only THuman, and must
  // still reach the leader's own member table.
  const actors::THuman& person = leader;
  for (const auto& [m, id] : {std::pair<uint8_t, uint32_t>{1, 55}, {2, 0}, {3, 77}, {0, 0}, {4, 0}})
    EXPECT_EQ(person.TeamMemberId(m), id) << int(m);
}

// The manager with the player subsystem installed, as the program runs it.
class InstalledTest : public PlayerTest {
 protected:
  InstalledTest() { InstallPlayerSeams(seams_, manager); }
  // The manager asks for the pictures through a function. It is destroyed before the base
  // fixture's database, and seams_, declared after it, goes first of all, while the players behind
  // the services still exist.
  actors::THumManage manager{[this] { return &pictures; }};
  base::ServiceSet seams_;
};

// The training bar over the partner training equipment fills as far as
// 23/162 reported the partner's training.
TEST_F(InstalledTest, APartnersPlaceCarriesItsTrainingPercent) {
  TPlayer& me = LocalPlayerOf(manager);
  me.FollowerRow(2)->Present = 1;
  // The counts are indexed by follower row, so this entry belongs to the partner in row 2.
  me.PartnerTrainCounts[2] = 40;
  seams::PlayerPartners& partners = base::Service<seams::PlayerPartners>();
  ASSERT_TRUE(partners.Partner(2));
  EXPECT_EQ(partners.Partner(2)->WorkPercent, 40);
  me.PartnerTrainCounts[2] = 0;
  // The partner is asked for again after the change: the seam has to read the count at each call,
  // not remember the 40.
  EXPECT_EQ(partners.Partner(2)->WorkPercent, 0);
}

TEST_F(InstalledTest, TheManagersPersonsAreThePlayerClasses) {
  // The manager hands out base references, so the casts are what shows that installing the seams
  // made it build TPlayer for itself and TPlayers for the slots.
  EXPECT_NE(dynamic_cast<TPlayer*>(&manager.LocalPlayer()), nullptr);
  actors::THuman& other = manager.EnsurePlayer(42);
  ASSERT_NE(dynamic_cast<TPlayers*>(&other), nullptr);
  EXPECT_EQ(other.SlotCode, 42);
}

// The frame asks a person's class by its tag: it answers as the casts do for
// each class the program makes, and for the logout's new local player.
TEST_F(InstalledTest, APersonsClassTagAnswersAsItsClass) {
  actors::THuman plain(7);
  KP_TTrafficTool vehicle(8);
  // EnsurePlayer fills slot 42 here, and the table below relies on that: Player only looks a slot
  // up and answers null for an empty one.
  actors::TFollowNpc* follower = AsBasePlayer(&manager.EnsurePlayer(42))->FollowerRow(1);
  ASSERT_NE(follower, nullptr);
  actors::THuman& before = manager.LocalPlayer();
  const struct {
    const char* what;
    actors::TSpritePerson* person;
  } cases[] = {
      {"the local player", &before}, {"a table player", manager.Player(42)},
      {"a vehicle", &vehicle},       {"a follower", follower},
      {"a plain person", &plain},    {"nobody", nullptr},
  };
  // Each helper is held against dynamic_cast for each person, so a class whose tag is not kept in
  // step with its bases fails here. For nobody both must give null.
  for (const auto& c : cases) {
    EXPECT_EQ(AsPlayer(c.person), dynamic_cast<TPlayer*>(c.person)) << c.what;
    EXPECT_EQ(AsBasePlayer(c.person), dynamic_cast<TBasePlayer*>(c.person)) << c.what;
    EXPECT_EQ(actors::AsFollower(c.person), dynamic_cast<actors::TFollowNpc*>(c.person)) << c.what;
  }
  // The renewal comes after the loop because the table above holds a pointer to the earlier local
  // player.
  actors::THuman& renewed = manager.RenewLocalPlayer();
  EXPECT_NE(AsPlayer(&renewed), nullptr);
  EXPECT_EQ(AsBasePlayer(&renewed), dynamic_cast<TBasePlayer*>(&renewed));
}

// A slot's player is made once: the next player of the slot is the same
// block and the same followers, made anew with nothing of the one before.
TEST_F(InstalledTest, APlayerLeavingItsSlotIsMadeAnewForTheNext) {
  auto& first = dynamic_cast<TPlayers&>(manager.EnsurePlayer(42));
  manager.SetPlayerId(42, 5001);
  // Only row 3 is asked for. Row 4 stays null, and the check near the end depends on that.
  const actors::TFollowNpc* follower = first.FollowerRow(3);
  const actors::THuman* seat = first.SeatFigure.get();
  // The five effect slots of the player, a follower and the seat figure.
  const auto slots = [](const actors::THuman& p) {
    // Plain pointers are collected, so comparing two of these lists compares the identity of the
    // lights, not their contents.
    return std::vector<const media::TMLight*>{p.SideLightR.get(), p.SideLightL.get(), p.Light3.get(), p.Light4.get(),
                                              p.Light5.get()};
  };
  const auto ownSlots = slots(first), followerSlots = slots(*follower), seatSlots = slots(*seat);
  // Index 2 is Light3, which is written through just below, so a missing light has to stop the
  // test here.
  ASSERT_NE(ownSlots[2], nullptr);
  first.Light3->Prefix = "S20001";
  first.SideLightR->CurrentFrame = 7;
  first.Name = "first";
  first.TeamSignOn = true;
  first.FireworkState[2] = 4;
  first.Followers[3]->Id = 20101;
  first.MapX = 900;
  manager.RemovePlayer(42);
  EXPECT_EQ(manager.Player(42), nullptr);
  // The id look-up must forget the player together with the slot; 0 means that no slot has this
  // id.
  EXPECT_EQ(manager.FindPlayerSlot(5001), 0);

  auto& next = dynamic_cast<TPlayers&>(manager.EnsurePlayer(42));
  // The address is the same, so a reference kept from before the removal now shows the next
  // player. Code must not take an unchanged pointer as proof of the same person.
  EXPECT_EQ(&next, &first);
  EXPECT_EQ(next.Followers[3].get(), follower);
  EXPECT_EQ(next.SeatFigure.get(), seat);
  EXPECT_EQ(next.SlotCode, 42);
  EXPECT_EQ(next.Kind, 2);
  EXPECT_TRUE(next.Name.empty());
  EXPECT_FALSE(next.TeamSignOn);
  EXPECT_EQ(next.FireworkState[2], 0);
  EXPECT_EQ(next.MapX, 0);
  // Row 3 is read directly because it was made for the first player and stays made; only its
  // contents start again.
  EXPECT_EQ(next.Followers[3]->Id, 0);
  EXPECT_EQ(next.Followers[3]->OwnerSlot, 42);
  EXPECT_EQ(next.SeatFigure->SlotCode, -2);
  EXPECT_NE(next.AppearLight, nullptr);
  EXPECT_FALSE(next.AppearDone);
  // Its effect slots are the same objects, started anew: nothing allocated.
  EXPECT_EQ(slots(next), ownSlots);
  EXPECT_EQ(slots(*next.Followers[3]), followerSlots);
  EXPECT_EQ(next.Followers[4], nullptr) << "a row never made stays unmade";
  EXPECT_EQ(slots(*next.SeatFigure), seatSlots);
  EXPECT_TRUE(next.Light3->Prefix.empty());
  EXPECT_EQ(next.SideLightR->Prefix, "S10452R");
  // Back at the starting frame, not the 7 left by the player before. The light object is reused,
  // so its fields have to be set anew explicitly.
  EXPECT_EQ(next.SideLightR->CurrentFrame, 1);
  // Another slot's player is a block of its own.
  EXPECT_NE(&manager.EnsurePlayer(43), &next);
}

TEST_F(PlayerTest, ALocalPlayerMadeBeforeTheMakerIsMadeAgain) {
  actors::THumManage manager{[this] { return &pictures; }};
  // Written before the player subsystem is installed. Installing replaces this person, so the id
  // is gone afterwards and nothing should be stored in the local player earlier.
  manager.LocalPlayer().Id = 77;
  base::ServiceSet seams;
  InstallPlayerSeams(seams, manager);
  TPlayer& local = LocalPlayerOf(manager);
  EXPECT_EQ(local.Kind, 1);
  EXPECT_EQ(local.Id, 0);
}

TEST_F(InstalledTest, TheLogoutsNewPlayerKeepsOnlyTheAccount) {
  struct MoneyWindow final : seams::Shops {
    void RefreshMoneyAmounts() override { ++refreshes; }
    int refreshes = 0;
  } moneyWindow;
  base::ScopedService<seams::Shops> moneyWindowSeam{moneyWindow};
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  seams::PlayerSkills& skills = base::Service<seams::PlayerSkills>();
  seams::PlayerScene& playerScene = base::Service<seams::PlayerScene>();
  // Part of the old state is written through the services and part directly below, so both ways
  // are shown to end in the player that is replaced.
  values.SetId(4321);
  values.SetMusicState({100, 2000, 200, 3000});
  skills.SetLearnedSkillLevel(5, 3);
  playerScene.SetClickTarget(9);
  TPlayer& old = LocalPlayerOf(manager);
  old.Bag[1].ItemId = 1001;
  old.Bag[1].Count = 5;
  old.Followers[1]->Present = 1;
  old.MainPartnerRow = 1;
  old.MarkTable[1] = {55, 1};
  old.MarkUsed = 1;
  old.Gold = 300;
  old.WebSaleState = 2;
  old.AccountText = "acct";

  // This is the player subsystem's function, not the manager's method of the same name used in the
  // class tag test. It also carries the account and the old role id over and has the money window
  // refreshed.
  RenewLocalPlayer(manager);

  TPlayer& fresh = LocalPlayerOf(manager);
  EXPECT_EQ(fresh.SlotCode, 0);
  EXPECT_EQ(fresh.AccountText, "acct");
  // The old id moves here while the new player's own id becomes 0, so it has to be read before the
  // old player is given up.
  EXPECT_EQ(fresh.PreviousRoleId, 4321u);
  EXPECT_TRUE(fresh.MarkFlagsChanged);
  // The service was fetched before the logout and now answers for the new player, so it must look
  // the local player up at each call and not keep a reference.
  EXPECT_EQ(values.Id(), 0u);
  EXPECT_EQ(fresh.Bag[1].Count, 0);
  EXPECT_EQ(fresh.Bag[1].ItemId, 0);
  EXPECT_EQ(fresh.Followers[1]->Present, 0);
  EXPECT_EQ(fresh.MainPartnerRow, 0);
  EXPECT_EQ(fresh.MarkUsed, 0);
  EXPECT_EQ(fresh.MarkTable[1].MarkId, 0);
  EXPECT_EQ(fresh.Gold, 0);
  EXPECT_EQ(moneyWindow.refreshes, 1) << "the money window shows the new amounts";
  EXPECT_EQ(fresh.WebSaleState, 0);
  const seams::TMusicState music = values.MusicState();
  // The old four values add up to 5300, and keeping any one of them would leave the sum above 0.
  EXPECT_EQ(music.LastScene + music.SecondLastScene + music.LastPosition + music.SecondLastPosition, 0);
  EXPECT_EQ(skills.LearnedSkillLevel(5), 0);
  EXPECT_EQ(playerScene.ClickTarget(), 0);
}

TEST_F(InstalledTest, TheSeamAnswersOverThePlayersOwnFields) {
  seams::PlayerValues& values = base::Service<seams::PlayerValues>();
  seams::PlayerScene& playerScene = base::Service<seams::PlayerScene>();
  seams::PlayerSkills& skills = base::Service<seams::PlayerSkills>();
  TPlayer& p = LocalPlayerOf(manager);
  values.SetScene(10001);
  values.SetAccountNo(88);
  playerScene.SetClickTarget(7);
  skills.SetLearnedSkillValue(500, 1234);
  // Writing outside the range does nothing and reading there answers 0. Element 0 exists in the
  // array, so a missing lower bound would show up in Skills[0].
  skills.SetLearnedSkillLevel(501, 9);  // outside 1..500: ignored
  skills.SetLearnedSkillLevel(0, 9);
  EXPECT_EQ(p.SceneNo, 10001);
  EXPECT_EQ(p.AccountNo, 88);
  EXPECT_EQ(p.ClickTarget, 7);
  EXPECT_EQ(p.Skills[500].Proficiency, 1234);
  EXPECT_EQ(p.Skills[0].Level, 0);
  EXPECT_EQ(skills.LearnedSkillLevel(501), 0);
  // The supply settings are derived from the automatic play settings, so an untouched player
  // answers with its defaults: 50 per cent, a limit of 3 and 50 as the last bag slot.
  const TAutoSupplySettings a = SupplySettingsOf(p.AutoPlaySettings);
  EXPECT_EQ(a.PlayerHpPercent, 50);
  EXPECT_EQ(a.SecondLimit, 3);
  EXPECT_EQ(a.BagLast, 50);
  // The web-sale answer (23/65, 23/67) frees the windows' requests.
  p.WebSaleState = 3;
  values.ClearWebSaleState();
  EXPECT_EQ(p.WebSaleState, 0);
}

// The fight's motion records as the skill check reads them: motion 5 is the
// one record, and it fits every weapon group.
struct OneMotion final : seams::Fight {
  uint16_t SkillMotionCount() override { return 1; }
  // The answer is a record number counted from 1, with 0 for a motion that has no record.
  uint16_t SkillMotionIndex(uint16_t motion) override { return motion == 5 ? 1 : 0; }
  std::array<uint8_t, 5> MotionWeaponGroups(uint16_t) override { return {1, 1, 1, 1, 1}; }
};

// A partner's plain attack is that of the weapon in its own weapon slot: a
// class-4 weapon gives 10020 in a partner's hands, no weapon 10001.
TEST_F(InstalledTest, APartnersSkillCheckReadsItsOwnWeapon) {
  using testkit::TableRow;
  namespace ItemOff = gamedb::ItemOffset;
  namespace SkillOff = gamedb::SkillOffset;
  constexpr uint16_t kBow = 21500, kPartner = 12004, kSkill = 20002;
  // The files must be written before the tables load, since both use the same temporary roots.
  roots.Write("Data\\Item.Dat",
              testkit::TableFile(
                  gamedb::kItemFormat,
                  {TableRow(gamedb::kItemFormat,
                            {{ItemOff::Id, kBow}, {ItemOff::Kind, 15}, {ItemOff::Class, 4}, {ItemOff::Level, 1}})}));
  roots.Write("Data\\Npc.Dat", testkit::TableFile(gamedb::kNpcFormat,
                                                  {TableRow(gamedb::kNpcFormat, {{gamedb::NpcOffset::Id, kPartner}})}));
  const auto skill = [](uint16_t id) {
    // All the skills made here carry 5 in Word120, and OneMotion has a record for 5 only.
    return TableRow(gamedb::kSkillFormat, {{SkillOff::Id, id}, {SkillOff::Word120, 5}});
  };
  // Both plain attacks that the check may switch to have rows of their own beside the skill asked
  // for.
  roots.Write("Data\\Skill.Dat", testkit::TableFile(gamedb::kSkillFormat, {skill(kSkill), skill(10001), skill(10020)}));
  gamedb::TGameTables tables;
  tables.Item.LoadFromFile(roots.Files());
  tables.Npc.LoadFromFile(roots.Files());
  tables.Skill.LoadFromFile(roots.Files());
  OneMotion motions;
  base::ScopedService<seams::Fight> fight{motions};
  TPlayer& p = LocalPlayerOf(manager);
  // The check is given an NPC id but no follower, so the weapon has to be found through the local
  // player's main partner row.
  p.MainPartnerRow = 3;
  actors::TFollowNpc& partner = *p.Followers[3];
  partner.Present = 1;
  const gamedb::TSkillUser user{.Kind = 4, .NpcId = kPartner, .Sp = 50, .MaxSp = 50};
  for (const auto& [weapon, performed] : {std::pair<uint16_t, uint16_t>{kBow, 10020}, {0, 10001}}) {
    partner.MainEquip[3].ItemId = weapon;
    // The check takes the skill by reference and replaces it with the one performed, so each case
    // starts again from 20002. With item 21500, of class 4, it becomes 10020; with weapon id 0 it
    // becomes 10001.
    uint16_t s = kSkill;
    EXPECT_EQ(gamedb::CheckSkillUsable(tables, user, s, false), gamedb::SkillCheck::Usable) << weapon;
    EXPECT_EQ(s, performed) << weapon;
  }
}

}  // namespace
}  // namespace player
