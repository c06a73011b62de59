// The film's objects on a stepped date-time: moves, arrivals, records and
// their sounds, facing, shadows, picture frames, the ground's clamp.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/persons/human.h"
#include "base/fault.h"
#include "events/films/movie_objects.h"

namespace {

using events::MovieElapsedMs;
using events::MovieFaceTowards;
using events::MovieNpcLift;
using events::MovieRemapFacing;
using events::SliceJmaName;
using events::TJmaName;
using events::TMover;
using events::TMovieSounds;
using events::TNpcLift;
using events::TRoleStep;
using events::TShadowPlace;
using events::TShadowQuery;
using events::Twv_Ground;
using events::Twv_Picture;
using events::Twv_Role;

constexpr double kDay = 46000.0;
double At(int64_t ms) { return kDay + static_cast<double>(ms) / 86400000.0; }

TEST(MovieClock, ElapsedRoundsHalfToEven) {
  // 1/2048 and 3/2048 of a day are exact: 42187.5 and 126562.5 ms.
  EXPECT_EQ(MovieElapsedMs(kDay, kDay + 1.0 / 2048), 42188);
  EXPECT_EQ(MovieElapsedMs(kDay, kDay + 3.0 / 2048), 126562);
  EXPECT_EQ(MovieElapsedMs(kDay, At(30)), 30);
}

struct MoveCase {
  const char* name;
  int32_t speed, tx, ty;
  int64_t ms;
  int32_t x, y;
};

TEST(MovieMover, Steps) {
  const std::vector<MoveCase> cases = {
      {"a large step snaps onto the target", 7, 100, 37, 30, 100, 37},
      {"class 7 moves 1200 px in 30 ms", 7, 5000, 0, 30, 1200, 0},
      {"the longer axis takes the whole step", 4, 3, 10, 30, 1, 4},
      {"a 45 degree move is not normalised", 3, 100, 100, 30, 2, 2},
      {"an unknown class moves as 4", 9, 100, 0, 30, 4, 0},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMover m;
    m.SpeedClass = c.speed;
    m.TargetX = c.tx, m.TargetY = c.ty;
    m.MoveClock = kDay;
    m.Move(At(c.ms));
    EXPECT_EQ(m.X, c.x);
    EXPECT_EQ(m.Y, c.y);
  }
}

// Every 30 ms frame's step is rounded on its own and its time is spent:
// classes 1 and 2 round to no pixel and never leave their place, class 3
// goes 2 px a frame.
TEST(MovieMover, ThirtyMsFramesRoundEachStep) {
  const std::vector<std::pair<int32_t, int32_t>> cases = {{1, 0}, {2, 0}, {3, 20}};
  for (const auto& [speed, x] : cases) {
    SCOPED_TRACE(speed);
    TMover m;
    m.SpeedClass = speed;
    m.TargetX = 300;
    m.MoveClock = kDay;
    for (int64_t t = 30; t <= 300; t += 30) m.Move(At(t));
    EXPECT_EQ(m.X, x);
  }
}

TEST(MovieFacing, SlopesAndModes) {
  EXPECT_EQ(MovieFaceTowards(0, 0, 100, 25, 255, 0), 6);   // slope 0.25: horizontal
  EXPECT_EQ(MovieFaceTowards(0, 0, 100, 200, 255, 0), 5);  // slope 2: still diagonal
  EXPECT_EQ(MovieFaceTowards(0, 0, 100, 201, 255, 0), 4);
  EXPECT_EQ(MovieFaceTowards(100, 100, 0, 0, 255, 0), 1);
  EXPECT_EQ(MovieFaceTowards(5, 5, 5, 5, 255, 11), 3);  // no move keeps the facing
  EXPECT_EQ(MovieFaceTowards(0, 0, 100, 0, 2, 0), 2);   // a fixed mode wins
  uint8_t offset = 0;
  EXPECT_EQ(MovieRemapFacing(1000, 16, 1, offset), -7);
  EXPECT_EQ(offset, 4);
  EXPECT_EQ(MovieRemapFacing(2000, 16, 1, offset), 1);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(MovieRemapFacing(1000, 26, 5, offset), 2);
  EXPECT_EQ(offset, 0);
}

class RecordedSounds : public TMovieSounds {
 public:
  void PlayOnce(int32_t entry) override { Log.push_back("once " + std::to_string(entry)); }
  int32_t PlayLooped(int32_t entry, int32_t previous) override {
    Log.push_back("loop " + std::to_string(entry) + " after " + std::to_string(previous));
    return 5;
  }
  void StopLoop(int32_t channel) override { Log.push_back("stop " + std::to_string(channel)); }
  std::vector<std::string> Log;
};

std::unique_ptr<Twv_Role> RoleWith(std::vector<TRoleStep> steps) {
  auto role = std::make_unique<Twv_Role>(2);
  std::copy(steps.begin(), steps.end(), role->Steps.begin());
  role->LastIndex = static_cast<int32_t>(steps.size()) - 1;
  return role;
}

TEST(MovieRole, KeepActionIsWrittenBack) {
  TRoleStep a, b, c;
  a.Action = 16;
  b.Action = 255;
  auto role = RoleWith({a, b, c});
  RecordedSounds sounds;
  role->TakeNextRecord(sounds);
  EXPECT_EQ(role->CurAction, 16);
  EXPECT_EQ(role->Steps[1].Action, 16);
  // The last record is never a move target: it copies the frame and stands.
  role->Steps[1].Frame = 3;
  role->TakeNextRecord(sounds);
  EXPECT_EQ(role->Arrived, 1);
  EXPECT_EQ(role->Steps[2].Frame, 3);
}

TEST(MovieRole, ArrivalStandsUnlessHeldFrame) {
  for (const auto& [frame, action] : std::vector<std::pair<int32_t, uint8_t>>{{0, 8}, {4, 8}, {5, 0}}) {
    SCOPED_TRACE(frame);
    TRoleStep s;
    s.Frame = frame;
    auto role = RoleWith({s, s});
    EXPECT_TRUE(role->TestArrival());
    EXPECT_EQ(role->CurAction, action);
    EXPECT_EQ(role->Steps[0].Done, 1);
  }
}

TEST(MovieRole, RecordSounds) {
  TRoleStep quiet, loop7, loop7again, once9, end;
  loop7.Sound = loop7again.Sound = 7;
  loop7.SoundLoop = loop7again.SoundLoop = 1;
  once9.Sound = 9;
  auto role = RoleWith({quiet, loop7, loop7again, once9, end});
  RecordedSounds sounds;
  for (int i = 0; i < 3; ++i) role->TakeNextRecord(sounds);
  EXPECT_EQ(sounds.Log, (std::vector<std::string>{"loop 7 after 0", "once 9", "stop 5"}));

  TRoleStep loud;
  loud.Sound = 1001;
  auto bad = RoleWith({quiet, loud, end});
  EXPECT_THROW(bad->TakeNextRecord(sounds), RangeFault);
}

// Trail entries 0..5 fade from 255 to 40; ghost modes 1..3 draw blended,
// additive and tinted, any other keyed.
TEST(MovieGhost, BlendAndAlpha) {
  struct Case {
    int32_t Index, GhostMode;
    uint8_t Mode, Alpha;
  } cases[] = {{0, 1, 2, 255}, {1, 1, 2, 200}, {3, 2, 3, 120}, {5, 3, 4, 40}, {2, 0, 1, 160}, {4, 4, 1, 80}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Index << "/" << c.GhostMode);
    const events::TRoleBlend blend = events::MovieGhostBlend(c.Index, c.GhostMode);
    EXPECT_EQ(blend.Mode, c.Mode);
    EXPECT_EQ(blend.Alpha, c.Alpha);
  }
}

TEST(MovieShadow, Rules) {
  TShadowQuery q;
  q.X = 100, q.Y = 200, q.PersonKind = 1, q.BodyKind = 1, q.RoleId = 65535;
  EXPECT_EQ(MovieShadow(q).Y, 196);
  TShadowQuery big = q;
  big.Mode = 5;
  EXPECT_EQ(MovieShadow(big).Y, 140);  // 56 px higher
  EXPECT_TRUE(MovieShadow(big).ClearsFlag);
  TShadowQuery ghost = q;
  ghost.Ghost = true;
  EXPECT_EQ(MovieShadow(ghost).What, TShadowPlace::None);
  EXPECT_FALSE(MovieShadow(ghost).ClearsFlag);
  TShadowQuery e199 = q;
  e199.Effect = 199;
  EXPECT_EQ(MovieShadow(e199).What, TShadowPlace::None);
  TShadowQuery party = q;
  party.RoleId = 99902;
  EXPECT_EQ(MovieShadow(party).What, TShadowPlace::None);
  TShadowQuery npc;
  npc.X = 100, npc.Y = 200, npc.RoleId = 20001, npc.NpcShadowByte = 1;
  EXPECT_EQ(MovieShadow(npc).What, TShadowPlace::Whole);
  EXPECT_EQ(MovieShadow(npc).X, 53);
  npc.NpcShadowByte = 0, npc.NpcLowByte = 1;
  EXPECT_EQ(MovieShadow(npc).Y, 264);

  const TNpcLift lift = MovieNpcLift(200, 1, 1);
  EXPECT_EQ(lift.DrawY, 368);
  EXPECT_EQ(lift.Size, 20);
  EXPECT_EQ(lift.EndY, 300);  // 100 px lower at the end of the frame
}

// The frames a picture shows on successive draws 101 ms apart (the first
// draw comes before its first frame is due); 0 = not drawn.
std::vector<int32_t> Frames(Twv_Picture p, int draws) {
  std::vector<int32_t> shown;
  p.FrameMs = 100;
  p.FrameClock = kDay;
  for (int i = 0; i < draws; ++i) shown.push_back(p.SelectFrame(At(i * 101)) ? p.CurFrame : 0);
  return shown;
}

Twv_Picture PictureOf(const std::string& name, int32_t first, int32_t last, int32_t repeat) {
  Twv_Picture p;
  p.PicName = name;
  p.FirstFrame = first, p.LastFrame = last, p.Repeat = repeat;
  p.Endless = repeat == 255 ? 1 : 0;
  p.CurFrame = p.Numbered() ? first : 1;
  return p;
}

TEST(MoviePicture, FrameSequences) {
  EXPECT_EQ(Frames(PictureOf("Fire", 3, 7, 2), 12), (std::vector<int32_t>{3, 4, 5, 6, 7, 3, 4, 5, 6, 7, 0, 0}));
  EXPECT_EQ(Frames(PictureOf("Fire", 7, 3, 255), 11), (std::vector<int32_t>{7, 6, 5, 4, 3, 7, 6, 5, 4, 3, 7}));
  EXPECT_EQ(Frames(PictureOf("Bar.BMP", 4, 1, 255), 9), (std::vector<int32_t>{1, 2, 3, 4, 1, 2, 3, 4, 1}));
  EXPECT_EQ(Frames(PictureOf("Fire", 5, 5, 255), 3), (std::vector<int32_t>{5, 5, 5}));
  EXPECT_EQ(Frames(PictureOf("Fire", 3, 7, -1), 4), (std::vector<int32_t>{3, 3, 3, 3}));  // a negative count stands
  EXPECT_EQ(Frames(PictureOf("Bar.BMP", 4, 1, -2), 3), (std::vector<int32_t>{1, 1, 1}));
  Twv_Picture held = PictureOf("Fire", 1, 8, 255);
  held.Steps[0].Frame = 2;
  EXPECT_EQ(Frames(held, 4), (std::vector<int32_t>{2, 2, 2, 2}));
  held.Repeat = 0;
  EXPECT_EQ(Frames(held, 2), (std::vector<int32_t>{0, 0}));
}

// "<set><look:3><row:2><frame:2>.JMA": the set is what lies before the seven
// digits; a name too short or with a field that is not decimal has none.
TEST(MoviePicture, JmaNamesSlice) {
  struct Case {
    const char* Name;
    bool Valid;
    const char* Set;
    int32_t Look, Row, Frame;
  } cases[] = {
      {"hero0120305.JMA", true, "hero", 12, 3, 5},
      {"004CG0000107.jma", true, "004CG", 0, 1, 7},
      {"x9990000.JMA", true, "x", 999, 0, 0},
      {"0120305.JMA", false, "", 0, 0, 0},  // no set name before the digits
      {"hero01a0305.JMA", false, "hero", 0, 0, 0},
      {"hero0120305", false, "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const TJmaName n = SliceJmaName(c.Name);
    EXPECT_EQ(n.Valid, c.Valid) << c.Name;
    EXPECT_EQ(n.Set, c.Set) << c.Name;
    if (!c.Valid) continue;
    EXPECT_EQ(n.Look, c.Look) << c.Name;
    EXPECT_EQ(n.Row, c.Row) << c.Name;
    EXPECT_EQ(n.Frame, c.Frame) << c.Name;
  }
}

TEST(MovieGround, ClampsToTheGround) {
  Twv_Ground g;
  g.View.MoveClock = kDay;
  g.View.SpeedClass = 7;
  g.View.TargetX = 500, g.View.TargetY = -40;
  g.Move(At(30), 600, 2000);
  EXPECT_EQ(g.View.X, -200);  // a ground 800 wide or less keeps width - 800
  EXPECT_EQ(g.View.TargetX, -200);
  EXPECT_EQ(g.View.Y, 0);
  g.TakeRecord(1);  // (400, 300) at the centre: the origin
  EXPECT_EQ(g.View.TargetY, 0);
}

}  // namespace
