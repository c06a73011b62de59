// The demo's measuring options in the running program over the loopback
// server: a crowd in the first scene and a busy fight of ten against ten.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "actors/persons/pass_clock.h"
#include "demo/demo_crowd.h"
#include "demo/demo_fight.h"
#include "demo/login_scripts.h"
#include "fight/field/fight_field.h"
#include "fight/field/fight_manage.h"
#include "media/effects/effect_objects.h"
#include "media/effects/weather.h"
#include "media/text/text_writer.h"
#include "mkdata/sample_motions.h"
#include "mkdata/sample_tables.h"
#include "player/base_player.h"
#include "program_fixture.h"
#include "seams/items_objects.h"
#include "town_fixture.h"

namespace {

class ProgramCrowd : public app_tests::ProgramFixture {
 protected:
  // A frame with no rain drop falling, so that a golden frame does not
  // depend on how many frames the entry took.
  bool FrameWithoutRain() {
    media::TWV_EffectManage* weather = media::EffectObjects().Weather;
    if (!weather) return false;
    for (media::TRain& drop : weather->Rain) drop.Active = 0;
    weather->RainClock = clock_.TickCount();
    Frames(1);
    return true;
  }
  // Into the world with --busy-fight, until its field stands.
  void EnterTheBusyFight(fight::TFightManage*& fights) {
    testkit::DemoOptions options;
    options.FightAfterMs = 200;
    options.ThinkTimeMs = 1500;
    options.BusyFight = true;
    EnterDemoWorld(testkit::DemoServerScript(options));
    ASSERT_FALSE(HasFatalFailure());
    fights = fight::FightManage();
    ASSERT_NE(fights, nullptr);
    ASSERT_TRUE(RunUntil([&] { return fights->Field() != nullptr; }, 4000)) << server_->TranscriptHex();
  }
};

// --crowd 20: twenty more players appear around the entry point in their
// mixed items, every fourth on a partner; each walks away from its place and
// back, and one of them greets everyone in a bubble.
TEST_F(ProgramCrowd, TheCrowdAppearsWalksRidesAndGreets) {
  constexpr size_t kCount = 20;
  testkit::DemoOptions options;
  options.Crowd = kCount;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  actors::THumManage& people = *actors::HumManage();
  const std::vector<TPoint> places = testkit::DemoCrowdPlaces(kCount);
  ASSERT_EQ(places.size(), kCount);
  std::vector<actors::THuman*> crowd(kCount);
  ASSERT_TRUE(RunUntil([&] {
    for (size_t n = 0; n < kCount; ++n) {
      const int32_t slot = people.FindPlayerSlot(static_cast<int32_t>(testkit::kDemoCrowdFirstId + n));
      crowd[n] = slot > 0 ? people.Player(slot) : nullptr;
      if (!crowd[n]) return false;
    }
    return true;
  })) << server_->TranscriptHex();
  EXPECT_EQ(people.FindPlayerSlot(static_cast<int32_t>(testkit::kDemoCrowdFirstId + kCount)), 0) << "no more";
  for (size_t n = 0; n < kCount; ++n) {
    EXPECT_EQ((TPoint{crowd[n]->MapX / 20, crowd[n]->MapY / 20}), (TPoint{places[n].X / 20, places[n].Y / 20})) << n;
    EXPECT_EQ(crowd[n]->RiddenRow, n % testkit::kDemoCrowdRideEvery == 0 ? 1 : 0) << n;
  }
  // The items differ from one to the next.
  EXPECT_EQ(crowd[0]->MainEquip[1].ItemId, mkdata::kDemoCoatId);
  EXPECT_EQ(crowd[1]->MainEquip[1].ItemId, mkdata::kDemoRedCoatId);
  EXPECT_EQ(crowd[2]->MainEquip[5].ItemId, mkdata::kDemoShieldId);

  // Each walks from its place and comes back to it; someone greets.
  std::vector<bool> away(kCount), back(kCount);
  const auto at = [&](size_t n) { return TPoint{crowd[n]->MapX / 20, crowd[n]->MapY / 20}; };
  bool greeted = false;
  ASSERT_TRUE(RunUntil(
      [&] {
        for (size_t n = 0; n < kCount; ++n)
          if (!back[n]) return false;
        return greeted;
      },
      2000,
      [&] {
        for (size_t n = 0; n < kCount; ++n) {
          const bool home = at(n) == TPoint{places[n].X / 20, places[n].Y / 20};
          away[n] = away[n] || !home;
          back[n] = back[n] || (away[n] && home && crowd[n]->PathPos == crowd[n]->PathLen);
        }
        for (actors::THuman* h : crowd)
          if (auto* p = dynamic_cast<player::TBasePlayer*>(h); p && !p->BubbleText.empty()) greeted = true;
      }))
      << server_->TranscriptHex();
  ASSERT_TRUE(TransitionOver());
  ASSERT_TRUE(FrameWithoutRain());
  EXPECT_EQ(FrameAgainstGolden("demo_crowd"), "");
}

class ProgramCrowdTown : public app_tests::TownFixture {
 protected:
  // The slots of crowd members 0..count-1 that stand in the table.
  size_t CrowdInTable(size_t count) {
    size_t n = 0;
    for (size_t i = 0; i < count; ++i)
      n += actors::HumManage()->FindPlayerSlot(static_cast<int32_t>(testkit::kDemoCrowdFirstId + i)) > 0;
    return n;
  }
};

// The crowd belongs to the first scene: a door out leaves none of it behind
// in the second, and the door back finds each member again, once, on its
// route, beside the second player.
TEST_F(ProgramCrowdTown, TheCrowdStandsAgainAfterADoorAndBack) {
  constexpr size_t kCount = 20;
  testkit::DemoOptions options;
  options.Crowd = kCount;
  EnterTownUnsettled(options);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(CrowdStanding(kCount, 900)) << Failure();
  actors::THumManage& people = *actors::HumManage();

  WalkInto(mkdata::kFirstSceneDoorAt, mkdata::kSecondSceneId);
  ASSERT_FALSE(HasFatalFailure());
  Frames(20);
  EXPECT_EQ(CrowdInTable(kCount), 0u);
  EXPECT_EQ(people.PresentCount(), 0);

  WalkInto(mkdata::kSecondSceneDoorAt, mkdata::kFirstSceneId);
  ASSERT_FALSE(HasFatalFailure());
  const auto second = static_cast<int32_t>(testkit::kDemoSecondPlayerId);
  EXPECT_TRUE(RunUntil([&] { return CrowdInTable(kCount) == kCount && people.FindPlayerSlot(second) > 0; }, 300))
      << CrowdInTable(kCount) << " of the crowd\n"
      << server_->TranscriptHex();
  EXPECT_EQ(people.PresentCount(), static_cast<int32_t>(kCount + 1)) << "each once";
  const std::vector<TPoint> places = testkit::DemoCrowdPlaces(kCount);
  for (size_t n = 0; n < kCount; ++n) {
    const actors::THuman* p =
        people.Player(people.FindPlayerSlot(static_cast<int32_t>(testkit::kDemoCrowdFirstId + n)));
    if (!p) continue;
    EXPECT_LE(std::abs(p->MapX - places[n].X), testkit::kDemoCrowdRouteDx) << n;
    EXPECT_EQ(p->MapY / 20, places[n].Y / 20) << n;
  }
}

// Every draw in full while it lasts, as without the shortcuts.
struct FullDraws {
  FullDraws() { actors::SetOffViewShortcut(false); }
  ~FullDraws() { actors::SetOffViewShortcut(true); }
};

// What the scene passes set on a player, beside his draws.
std::vector<int64_t> DrawnStates(const player::TBasePlayer& p) {
  int64_t bubbleTime = 0;
  std::memcpy(&bubbleTime, &p.BubbleTime, sizeof bubbleTime);
  return {p.BubbleY,      bubbleTime,     p.BubbleKind, p.BubbleValue, p.BubbleFrameCount, p.DeepWater,
          p.EmotionFrame, p.UnderPointer, p.ScreenX,    p.ScreenY,     p.DrawScale,        p.FrameNo};
}

// Players out of view with nothing over them are left out of the scene's
// draws: in a crowd of 400, half of it past the screen's edges, walking in
// and out of view, riding and greeting, each frame's quiet players' full
// draws, made after the frame without the shortcuts, change no pixel of it
// and no state the frame left on them.
TEST_F(ProgramCrowd, QuietPlayersFullDrawsChangeNothingOfTheFrame) {
  constexpr uint16_t kCount = 400;
  constexpr int kFrames = 150;
  testkit::DemoOptions options;
  options.Crowd = kCount;
  EnterDemoWorld(testkit::DemoServerScript(options));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(CrowdStanding(kCount, 900)) << Failure();
  actors::THumManage& people = *actors::HumManage();
  const platform::Surface& back = form_->Loop().BackBuffer();
  const auto pixels = [&] {
    return std::vector<uint16_t>(back.Pixels(), back.Pixels() + size_t(back.Width()) * size_t(back.Height()));
  };
  size_t quiet = 0, least = SIZE_MAX, most = 0, riders = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    Frames(1);
    const std::vector<uint16_t> drawn = pixels();
    const std::vector<actors::THumManage::TQuietPlayer> slots = people.QuietPlayers();
    quiet += slots.size();
    least = std::min(least, slots.size());
    most = std::max(most, slots.size());
    const FullDraws full;
    for (const actors::THumManage::TQuietPlayer& q : slots) {
      auto* p = dynamic_cast<player::TBasePlayer*>(people.Player(q.Slot));
      ASSERT_NE(p, nullptr) << q.Slot;
      riders += p->RidePartner == 1;
      const std::vector<int64_t> kept = DrawnStates(*p);
      {
        const actors::TPeoplePass pass;
        const actors::TOverheadPass lines;
        p->UpdateOverlay();
        p->DrawEmotion();
        p->DrawEmblem();
        p->DrawInfo(0, 0, 0);
        base::Service<seams::ItemObjects>().DrawStallSign(p->Id);
        p->DrawBubble();
      }
      ASSERT_EQ(DrawnStates(*p), kept) << "frame " << frame << ", " << p->ScreenX << "," << p->ScreenY;
      ASSERT_TRUE(pixels() == drawn) << "frame " << frame << ", " << p->ScreenX << "," << p->ScreenY;
    }
  }
  EXPECT_GT(quiet / kFrames, size_t{100}) << "most of the players out of view are quiet";
  EXPECT_GT(riders, 0u);
  EXPECT_LT(least, most) << "players walk in and out of the quiet ones";
}

// --busy-fight: fight 1 is ten against ten, and its first round, on the
// clock, plays the allies' skills: their lights load, numbers float over the
// monsters and the poison strike leaves its status.
TEST_F(ProgramCrowd, TheBusyFightIsTenAgainstTenWithSkillsInRoundOne) {
  fight::TFightManage* fights = nullptr;
  ASSERT_NO_FATAL_FAILURE(EnterTheBusyFight(fights));
  fight::TFightField& field = *fights->Field();
  int sides[3] = {};
  for (int32_t slot = 1; slot <= 100; ++slot)
    if (const fight::TFightHum* f = field.Fighter(slot); f->Used && f->Side >= 1 && f->Side <= 2) ++sides[f->Side];
  EXPECT_EQ(sides[1], 10);
  EXPECT_EQ(sides[2], 10);

  const auto monsters = [&](const auto& holds) {
    for (int32_t slot = 1; slot <= 100; ++slot)
      if (const fight::TFightHum* f = field.Fighter(slot); f->Used && f->Side == 2 && holds(*f)) return true;
    return false;
  };
  bool light = false, numbers = false;
  ASSERT_TRUE(RunUntil([&] { return light && numbers && field.RoundCounter.RoundNumber == 1; }, 4000,
                       [&] {
                         light = light || (field.RoundCounter.RoundNumber == 1 && !fights->SkillLights().empty());
                         numbers = numbers || monsters([](const fight::TFightHum& f) {
                                     return f.HitState[1] != 0 && f.HitHp[1] != 0;
                                   });
                       }))
      << "light " << light << ", numbers " << numbers << ", round " << field.RoundCounter.RoundNumber;
  ASSERT_TRUE(RunUntil(
      [&] { return monsters([](const fight::TFightHum& f) { return f.Statuses[2].Kind == mkdata::kPoisonKind; }); },
      2000))
      << server_->TranscriptHex();
  EXPECT_EQ(field.RoundCounter.RoundNumber, 1);
  EXPECT_EQ(FrameAgainstGolden("demo_busy_fight"), "");
}

// The busy fight's close-up camera takes the view away to the monsters, and
// the allies left behind off the screen take their names with them: none is
// drawn where the ally stood before the camera moved.
TEST_F(ProgramCrowd, TheCloseUpLeavesNoAllysNameWhereHeStoodBefore) {
  fight::TFightManage* fights = nullptr;
  ASSERT_NO_FATAL_FAILURE(EnterTheBusyFight(fights));
  fight::TFightField& field = *fights->Field();
  const auto nameOfOne = [&](const std::string& name) {
    int32_t n = 0;
    for (int32_t slot = 1; slot <= 100; ++slot) n += field.Fighter(slot)->Used && field.Fighter(slot)->Name == name;
    return n == 1;
  };
  // An ally of a name no other fighter has, whose screen point has gone far
  // off the screen's left.
  const auto offScreenAlly = [&]() -> fight::TFightHum* {
    for (int32_t slot = 1; slot <= 100; ++slot) {
      fight::TFightHum* f = field.Fighter(slot);
      if (f->Used && f->Side == 1 && !f->Name.empty() && !f->Acting && f->FightScreenX() < -200 && nameOfOne(f->Name))
        return f;
    }
    return nullptr;
  };
  fight::TFightHum* ally = nullptr;
  ASSERT_TRUE(RunUntil([&] { return (ally = offScreenAlly()) != nullptr; }, 4000)) << "the camera never left them";
  std::vector<int32_t> drawnAt;
  media::SetTextOutHook([&](const media::TTextOutCall& call) {
    if (call.Text.find(ally->Name) != std::string::npos) drawnAt.push_back(call.X);
  });
  Frames(1);
  media::SetTextOutHook({});
  ASSERT_EQ(offScreenAlly(), ally) << "still off the screen";
  for (const int32_t x : drawnAt) EXPECT_LT(x, 0) << "the name stays with its fighter, off the screen";
}

}  // namespace
