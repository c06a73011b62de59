// The kept figure pictures: every change of what a figure's layers show
// reaches the next frame exactly as a draw without the cache makes it, the
// passes over the scene stay outside the kept picture, and a picture let go
// for the budget is composed again right.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <functional>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/human.h"
#include "actors/sprites/figure_cache.h"
#include "actors/sprites/person_sprite.h"
#include "media/raster/fills.h"
#include "platform/system/clock.h"
#include "sprite_support.h"

namespace actors::test {
namespace {

constexpr int32_t kFigureW = 160, kFigureH = 140;

// A frame whose holes and inks follow its look, row and frame, in the first
// dye band (entries 16..31), so a recolour of that band shows. A body is 12 x
// 20 from 6 left of the person's point and 8 above it; a head 10 x 8 from 4
// left and 14 above, reaching over the body's top.
testkit::SpriteFrame FigureFrame(bool head, int look, int row, int frame) {
  const uint32_t w = head ? 10 : 12, h = head ? 8 : 20;
  return testkit::MakeSpriteFrame(24, 60, head ? 8 : 6, head ? 14 : 20, w, h, [=](uint32_t x, uint32_t y) {
    if ((x + 2 * y + look + row + 3 * frame) % 5 == 0) return 0;
    return 16 + int((x * look + y + row * 3 + frame * 7) % 16);
  });
}

// Rows 0..15 (standing and walking, eight ways each) with four frames each.
constexpr int kFrames = 4;
// Those rows, each frame made by make(row, frame).
template <class Make>
testkit::SpriteShape FigureRows(int frames, Make make) {
  testkit::SpriteShape s;
  for (int row = 0; row < 16; ++row) {
    s.RowCounts[size_t(row)] = uint8_t(frames);
    for (int frame = 0; frame < frames; ++frame) s.Frames.push_back(make(row, frame));
  }
  s.LastRow = 15;
  return s;
}
testkit::SpriteShape FigureShape(bool head, int look, int frames = kFrames) {
  return FigureRows(frames, [&](int row, int frame) { return FigureFrame(head, look, row, frame); });
}

class FigureCacheTest : public SpriteTest {
 protected:
  FigureCacheTest() : surface(kFigureW, kFigureH) {
    world.Main = surface.Target();
    local.Kind = 1, local.Id = 77, local.MoveOn = 1;
    world.Local = &local;
    Open("004", testkit::ShapesAtRows({{1, FigureShape(false, 1)}, {2, FigureShape(false, 2)}}))->ShapeIdBase = 4000;
    Open("004h", testkit::ShapesAtRows({{1, FigureShape(true, 3)}, {2, FigureShape(true, 4)}}))->ShapeIdBase = 4100;
    FigureCache().Clear();
    FigureCache().SetEnabled(true);
  }
  ~FigureCacheTest() override {
    FigureCache().SetBudget(TFigureCache::kBudgetBytes);
    FigureCache().Clear();
  }

  static void Dress(THuman& person, int32_t id, int32_t x) {
    person.Kind = 2, person.Id = id, person.SlotCode = id;
    person.BodyKind = 3, person.LookNo = 1, person.SecondLookNo = 1;
    person.MapX = 1000, person.MapY = 1000, person.ScreenX = x, person.ScreenY = 70;
    person.LookPattern.fill(4);
    person.FrameTime = 1e9;  // its frame moves only when the test moves it
  }

  // One frame of the scene: the background, then each person.
  std::vector<uint16_t> Frame(std::initializer_list<THuman*> persons) { return FrameOf(std::vector<THuman*>(persons)); }
  std::vector<uint16_t> FrameOf(const std::vector<THuman*>& persons) {
    surface.Clear();
    for (THuman* person : persons) person->Draw(scene, 1, 0, 0);
    return {surface.Pixels(), surface.Pixels() + kFigureW * kFigureH};
  }
  // The same frame as a draw that never kept a picture makes it.
  std::vector<uint16_t> Uncached(std::initializer_list<THuman*> persons) {
    return UncachedOf(std::vector<THuman*>(persons));
  }
  std::vector<uint16_t> UncachedOf(const std::vector<THuman*>& persons) {
    FigureCache().SetEnabled(false);
    std::vector<uint16_t> frame = FrameOf(persons);
    FigureCache().SetEnabled(true);
    return frame;
  }

  // Under the pointer the figure is lit, as a draw without the cache lights
  // it; the pointer away, its kept picture serves again.
  void ExpectLitUnderThePointerAndKeptAfter(THuman& p) {
    const std::vector<uint16_t> plain = Frame({&p});
    world.Pointer = {p.ScreenX + 1, p.ScreenY + 2};  // an inked pixel of the body
    const std::vector<uint16_t> lit = Frame({&p});
    EXPECT_NE(lit, plain);
    EXPECT_EQ(lit, Uncached({&p}));
    world.Pointer = {-1, -1};
    const uint64_t copied = FigureCache().Copied();
    EXPECT_EQ(Frame({&p}), plain);
    EXPECT_EQ(FigureCache().Copied(), copied + 1);
  }

  Surface surface;
  THuman local{0};
  uint8_t scene = 1;  // the fight draws its fighters with 0
};

TEST_F(FigureCacheTest, EachChangeOfTheFigureShowsInTheNextFrame) {
  const struct {
    const char* what;
    std::function<void(THuman&)> change;
    bool composed;  // a new picture, rather than the kept one in a new place
  } cases[] = {
      {"a new body look", [](THuman& h) { h.LookNo = 2; }, true},
      {"a new hair look", [](THuman& h) { h.SecondLookNo = 2; }, true},
      {"walking instead of standing", [](THuman& h) { h.ActionRow = 8; }, true},
      {"another direction", [](THuman& h) { h.ActionRow = 3; }, true},
      {"the next frame", [](THuman& h) { h.FrameNo = 1; }, true},
      {"a recolour of the first band", [](THuman& h) { h.LookPattern[0] = 9; }, true},
      {"a step aside", [](THuman& h) { h.ScreenX += 7, h.ScreenY -= 3; }, false},
      {"half past the screen's edge", [](THuman& h) { h.ScreenX = kFigureW - 4; }, false},
  };
  for (const auto& c : cases) {
    THuman p(5);
    Dress(p, 500, 80);
    const std::vector<uint16_t> before = Frame({&p});
    ASSERT_EQ(Frame({&p}), before) << c.what;
    const uint64_t composed = FigureCache().Composed(), copied = FigureCache().Copied();
    c.change(p);
    const std::vector<uint16_t> next = Frame({&p});
    EXPECT_NE(next, before) << c.what;
    EXPECT_EQ(next, Uncached({&p})) << c.what;
    EXPECT_EQ(FigureCache().Composed() - composed, c.composed ? 1u : 0u) << c.what;
    EXPECT_EQ(FigureCache().Copied() - copied, c.composed ? 0u : 1u) << c.what;
  }
}

// Under the pointer the figure is lit by an additive pass over each layer:
// drawn layer by layer that frame, and kept again once the pointer leaves.
TEST_F(FigureCacheTest, APointedFigureIsLitOverTheSceneAndKeptAgainAfter) {
  THuman p(5);
  Dress(p, 500, 80);
  ExpectLitUnderThePointerAndKeptAfter(p);
}

// Another drawer's pass while layers are held goes over those layers and
// under the later ones, as it does without the cache; a pass before the first
// layer leaves the kept picture in use.
TEST_F(FigureCacheTest, AnotherPassAmongTheLayersKeepsItsPlace) {
  THuman p(5);
  Dress(p, 500, 80);
  Trole_show& body = *world.Sets["004"];
  Trole_show& hair = *world.Sets["004h"];
  const auto tint = [&] {
    media::FillRectAlpha16(kFigureW, kFigureH, surface.Target().Pixels, 2 * kFigureW, 60, 40, 40, 40, 0x80FF0000u,
                           false);
  };
  const auto layer = [&](Trole_show& set, int32_t shape) {
    Draw(set, shape, p.ActionRow, p.FrameCount, p.FrameNo, p, 1, 255, 1, 0, 0, 0, 0, 0);
  };
  for (const bool between : {false, true}) {
    const auto figure = [&] {
      surface.Clear();
      {
        const TFigureDraw kept(&p);
        if (!between) tint();
        layer(body, 4001);
        if (between) tint();
        layer(hair, 4101);
      }
      return std::vector<uint16_t>(surface.Pixels(), surface.Pixels() + kFigureW * kFigureH);
    };
    FigureCache().Clear();
    figure();
    const uint64_t copied = FigureCache().Copied();
    const std::vector<uint16_t> second = figure();
    FigureCache().SetEnabled(false);
    EXPECT_EQ(second, figure()) << "tint between the layers: " << between;
    FigureCache().SetEnabled(true);
    EXPECT_EQ(FigureCache().Copied() - copied, between ? 0u : 1u) << "tint between the layers: " << between;
  }
}

// A figure that stays as it was is put on the screen without walking its
// layers, moved with the person, and leaves the pointer flags of its sets and
// of the person as its walk does, beside a neighbour under the pointer.
TEST_F(FigureCacheTest, AFigureNotWalkedLeavesWhatItsWalkLeaves) {
  THuman a(5), b(5);
  Dress(a, 501, 40), Dress(b, 502, 110);
  b.LookNo = 2;
  Trole_show& body = *world.Sets["004"];
  Trole_show& hair = *world.Sets["004h"];
  struct TSeen {
    std::vector<uint16_t> Pixels;
    uint8_t BodyLayer, BodyFigure, HairLayer, HairFigure, UnderA, UnderB;
    std::vector<int32_t> Hovered;
    bool operator==(const TSeen&) const = default;
  };
  const auto seen = [&](std::vector<uint16_t> pixels) {
    TSeen s{std::move(pixels), body.LayerHit,  body.FigureHit, hair.LayerHit,
            hair.FigureHit,    a.UnderPointer, b.UnderPointer, world.Hovered};
    world.Hovered.clear();
    return s;
  };
  const struct {
    const char* what;
    TPoint pointer;
    int32_t stepA;
    uint64_t replayed;  // of the two figures: one pointed at is walked, and so is the next after it
    int32_t hovered;    // the slot pointed at, 0 none
  } steps[] = {
      {"nobody pointed at", {-1, -1}, 0, 2, 0},           {"a step aside", {-1, -1}, 5, 2, 0},
      {"the neighbour pointed at", {111, 72}, 0, 1, 502}, {"the figure itself pointed at", {46, 72}, 0, 0, 501},
      {"the pointer gone again", {-1, -1}, -3, 1, 0},     {"and once more", {-1, -1}, 0, 2, 0},
  };
  for (int warm = 0; warm < 2; ++warm) Frame({&b, &a});
  for (const auto& step : steps) {
    world.Pointer = step.pointer;
    a.ScreenX += step.stepA;
    const uint64_t replayed = FigureCache().Replayed();
    const TSeen kept = seen(Frame({&b, &a}));
    EXPECT_EQ(FigureCache().Replayed() - replayed, step.replayed) << step.what;
    EXPECT_EQ(kept.Hovered, step.hovered ? std::vector<int32_t>{step.hovered} : std::vector<int32_t>{}) << step.what;
    EXPECT_TRUE(kept == seen(Uncached({&b, &a}))) << step.what;
  }
}

// A person's ground shadow lies under his figure: a figure not walked puts it
// again, moved with the person, and the frame is the one its walk makes.
TEST_F(FigureCacheTest, AFigureNotWalkedPutsItsShadowAgainUnderIt) {
  world.PaintShadow = [this](int32_t x, int32_t y) {
    media::FillRectAlpha16(kFigureW, kFigureH, surface.Target().Pixels, 2 * kFigureW, x, y, 31, 17, 0x5A141418u, false);
  };
  THuman p(5);
  Dress(p, 500, 80);
  for (int warm = 0; warm < 2; ++warm) Frame({&p});
  for (const int32_t step : {0, 6}) {
    p.ScreenX += step;
    const uint64_t replayed = FigureCache().Replayed();
    world.Shadows.clear();
    const std::vector<uint16_t> kept = Frame({&p});
    EXPECT_EQ(FigureCache().Replayed(), replayed + 1) << "step " << step;
    EXPECT_EQ(world.Shadows, (std::vector<ShadowCall>{{TShadowSize::Small, p.ScreenX - 15, p.ScreenY - 4}}))
        << "step " << step;
    EXPECT_EQ(kept, Uncached({&p})) << "step " << step;
  }
}

// Whatever the inputs of a figure's walk, a change among them is walked again.
TEST_F(FigureCacheTest, AFigureIsWalkedAgainWhenItsInputsChange) {
  const struct {
    const char* what;
    std::function<void(THuman&, FakeWorld&)> change;
  } cases[] = {
      {"its frame is due", [](THuman& h, FakeWorld&) { h.FrameTime = 0; }},
      {"a new look", [](THuman& h, FakeWorld&) { h.LookNo = 2; }},
      {"a recolour", [](THuman& h, FakeWorld&) { h.LookPattern[1] = 7; }},
      {"the local player stops moving", [](THuman&, FakeWorld& w) { w.Local->MoveOn = 0; }},
      {"a listed scene", [](THuman&, FakeWorld& w) { w.Listed = true; }},
  };
  for (const auto& c : cases) {
    THuman p(5);
    Dress(p, 500, 80);
    for (int warm = 0; warm < 2; ++warm) Frame({&p});
    uint64_t replayed = FigureCache().Replayed();
    Frame({&p});
    ASSERT_EQ(FigureCache().Replayed(), replayed + 1) << c.what;
    c.change(p, world);
    replayed = FigureCache().Replayed();
    const std::vector<uint16_t> next = Frame({&p});
    EXPECT_EQ(FigureCache().Replayed(), replayed) << c.what;
    EXPECT_EQ(next, Uncached({&p})) << c.what;
    world.Local->MoveOn = 1;
    world.Listed = false;
  }
}

// A ridden partner is drawn after its rider has put the rider's frame count
// on it, which its walk sets to its row's again: from its second frame on it
// is put without walking its layers, leaves the count its walk leaves, and
// each change reaches the next frame.
TEST_F(FigureCacheTest, ARiddenPartnerIsWalkedOnlyWhenItChanges) {
  constexpr int32_t kMount = 3450;
  PutWord(world.Npc(kMount), 14, 4001);
  world.ShapeSets[4001] = world.Sets["004"];
  THuman rider(6);
  Dress(rider, 600, 20);
  const struct {
    const char* what;
    std::function<void(TFollowNpc&, uint8_t& riderCount)> change;
    bool shows;
  } cases[] = {
      {"it turns", [](TFollowNpc& m, uint8_t&) { m.ActionRow = 3; }, true},
      {"its next frame", [](TFollowNpc& m, uint8_t&) { m.FrameNo = 2; }, true},
      {"its frame is due", [](TFollowNpc& m, uint8_t&) { m.FrameTime = 0; }, true},
      {"its rider walks", [](TFollowNpc&, uint8_t& riderCount) { riderCount = 1; }, false},
      {"a player of its id, who rides it",
       [&](TFollowNpc& m, uint8_t&) { world.Players[kMount] = &rider, rider.Partner = &m; }, true},
  };
  for (const auto& c : cases) {
    FigureCache().Clear();
    TFollowNpc mount(7, 0);
    mount.Kind = 4, mount.Id = kMount, mount.SlotCode = kMount, mount.Mounted = 1, mount.RidePartner = 1;
    mount.MapX = 1000, mount.MapY = 1000, mount.ScreenX = 80, mount.ScreenY = 70;
    mount.LookPattern.fill(4);
    mount.FrameTime = 1e9;
    uint8_t riderCount = 6;
    const auto frame = [&](bool cached) {
      mount.FrameCount = riderCount;
      std::vector<uint16_t> pixels = cached ? Frame({&mount}) : Uncached({&mount});
      return std::pair{std::move(pixels), mount.FrameCount};
    };
    frame(true);
    const auto first = frame(true);
    ASSERT_EQ(first.second, kFrames) << c.what;
    uint64_t replayed = FigureCache().Replayed();
    ASSERT_EQ(frame(true), first) << c.what;
    ASSERT_EQ(FigureCache().Replayed(), replayed + 1) << c.what;
    c.change(mount, riderCount);
    replayed = FigureCache().Replayed();
    const auto next = frame(true);
    EXPECT_EQ(FigureCache().Replayed(), replayed) << c.what;
    EXPECT_EQ(next.first != first.first, c.shows) << c.what;
    EXPECT_EQ(next, frame(false)) << c.what;
    world.Players.clear();
    rider.Partner = nullptr;
  }
}

// In a pass over the scene's people the world's steady answers are read once,
// at the pass's start: one changed between two passes walks the figure again
// in the next, and the local player's state, which a draw earlier in the
// same pass may change, reaches the figures drawn after it.
TEST_F(FigureCacheTest, AFigureInAPassIsWalkedAgainWhenTheWorldChanges) {
  const struct {
    const char* what;
    bool withinThePass;
    std::function<void(FakeWorld&)> change;
    bool listed = false;  // the scene, all along
  } cases[] = {
      {"the scene's effects", false, [](FakeWorld& w) { w.SceneEffect = 4; }},
      {"the data level", false, [](FakeWorld& w) { w.Level = 2; }},
      {"the scene turns listed", false, [](FakeWorld& w) { w.Listed = true; }},
      {"the local player stops moving", true, [](FakeWorld& w) { w.Local->MoveOn = 0; }},
      {"the local player swims in a listed scene", true, [](FakeWorld& w) { w.Local->Swimming = 1; }, true},
  };
  for (const auto& c : cases) {
    world.Listed = c.listed;
    THuman first(5), p(6);
    Dress(first, 500, 40);
    Dress(p, 501, 110);
    const auto pass = [&](const std::function<void()>& between) {
      surface.Clear();
      const TFigureWorldPass people;
      first.Draw(1, 1, 0, 0);
      between();
      p.Draw(1, 1, 0, 0);
      return std::vector<uint16_t>(surface.Pixels(), surface.Pixels() + kFigureW * kFigureH);
    };
    for (int warm = 0; warm < 3; ++warm) pass([] {});
    uint64_t replayed = FigureCache().Replayed();
    pass([] {});
    ASSERT_EQ(FigureCache().Replayed(), replayed + 2) << c.what;
    const auto reset = [&] {
      world.SceneEffect = 0, world.Level = 3, world.Local->MoveOn = 1;
      world.Listed = c.listed, world.Local->Swimming = 0;
    };
    const auto changed = [&] {
      if (!c.withinThePass) c.change(world);
      return pass([&] {
        if (c.withinThePass) c.change(world);
      });
    };
    replayed = FigureCache().Replayed();
    const std::vector<uint16_t> next = changed();
    EXPECT_EQ(FigureCache().Replayed(), replayed + (c.withinThePass ? 1u : 0u)) << c.what;
    reset();
    FigureCache().SetEnabled(false);
    EXPECT_EQ(next, changed()) << c.what;
    FigureCache().SetEnabled(true);
    reset();
  }
}

// A figure stepping through its frames, walking as it goes, is composed once
// for each frame and copied from then on; any other change among its layers
// composes it anew in that very frame.
TEST_F(FigureCacheTest, AFigureCyclingItsFramesIsCopiedFromItsSecondCycleOn) {
  const struct {
    const char* what;
    std::function<void(THuman&)> change;
  } cases[] = {
      {"a new body look", [](THuman& h) { h.LookNo = 2; }},
      {"a new hair look only", [](THuman& h) { h.SecondLookNo = 2; }},
      {"walking another way", [](THuman& h) { h.ActionRow = 9; }},
      {"a recolour of the first band", [](THuman& h) { h.LookPattern[0] = 9; }},
  };
  for (const auto& c : cases) {
    FigureCache().Clear();
    THuman p(5);
    Dress(p, 500, 40);
    p.ActionRow = 8;
    // One cycle of frames, each checked against a draw that keeps nothing;
    // answers how many of them were composed.
    const auto cycle = [&](const char* when) {
      const uint64_t composed = FigureCache().Composed();
      for (int frame = 0; frame < kFrames; ++frame) {
        p.FrameNo = uint8_t(frame);
        p.ScreenX += 3;
        const std::vector<uint16_t> kept = Frame({&p});
        EXPECT_EQ(kept, Uncached({&p})) << c.what << ", " << when << ", frame " << frame;
      }
      return FigureCache().Composed() - composed;
    };
    EXPECT_EQ(cycle("first cycle"), uint64_t(kFrames)) << c.what;
    const uint64_t copied = FigureCache().Copied();
    EXPECT_EQ(cycle("second cycle"), 0u) << c.what;
    EXPECT_EQ(FigureCache().Copied() - copied, uint64_t(kFrames)) << c.what;
    c.change(p);
    EXPECT_EQ(cycle("changed"), uint64_t(kFrames)) << c.what;
    EXPECT_EQ(cycle("changed, again"), 0u) << c.what;
  }
}

// A walker stepping through its frames on the clock shows each step in the
// frame it falls in, and from its second cycle on frames are put without
// walking its layers, walking one way or there and back; the frame, its
// count, its stamp and the step count are left as a walker walked all along
// leaves them.
TEST_F(FigureCacheTest, AWalkerIsWalkedOnlyInItsFirstCycle) {
  platform::TestClock clock;
  const platform::ScopedClock installed(clock);
  THuman p(5), walked(5);
  // The walking frame lasts 100 ms: three program frames of 40 ms, the
  // third one stepping.
  constexpr int kFramesPerStep = 3;
  std::vector<uint16_t> last;
  // A cycle of frames in each row of the route; answers the figures replayed.
  const auto cycle = [&](const std::vector<uint8_t>& route, const char* when) {
    const uint64_t replayed = FigureCache().Replayed();
    for (const uint8_t row : route) {
      p.ActionRow = walked.ActionRow = row;
      for (int frame = 1; frame <= kFrames * kFramesPerStep; ++frame) {
        clock.Advance(40);
        const uint8_t before = p.FrameNo;
        const std::vector<uint16_t> kept = Frame({&p});
        const std::string at = std::string(when) + ", row " + std::to_string(row) + ", frame " + std::to_string(frame);
        EXPECT_EQ(kept, Uncached({&walked})) << at;
        EXPECT_EQ(p.FrameNo != before, frame % kFramesPerStep == 0) << at;
        if (frame > 1 || route.size() == 1) EXPECT_EQ(p.FrameNo != before, kept != last) << at;
        EXPECT_EQ(p.FrameNo, walked.FrameNo) << at;
        EXPECT_EQ(p.FrameCount, walked.FrameCount) << at;
        EXPECT_EQ(p.FrameTime, walked.FrameTime) << at;
        EXPECT_EQ(p.TickCount, walked.TickCount) << at;
        EXPECT_EQ(p.UnderPointer, walked.UnderPointer) << at;
        last = kept;
      }
    }
    return FigureCache().Replayed() - replayed;
  };
  for (const std::vector<uint8_t>& route : {std::vector<uint8_t>{8}, std::vector<uint8_t>{8, 12}}) {
    FigureCache().Clear();
    for (THuman* h : {&p, &walked}) {
      Dress(*h, 500, 40);
      h->ActionRow = route.front(), h->Standing = 0, h->FrameNo = 0, h->TickCount = 0;
      h->FrameTime = clock.Now();
    }
    last = Frame({&p});
    Uncached({&walked});
    cycle(route, "first cycle");
    // A cycle holds more walks than a person keeps: at least as many frames
    // as it has steps are put from kept walks.
    const uint64_t steps = route.size() * kFrames;
    EXPECT_GE(cycle(route, "second cycle"), steps) << route.size() << " rows";
    EXPECT_GE(cycle(route, "third cycle"), steps) << route.size() << " rows";
  }
  // Between two steps a change anywhere among the inputs walks the figure
  // again and shows at once, however close the kept walks' inputs are.
  for (const auto& change : std::vector<std::function<void()>>{[&] { p.LookPattern[1] = 7; },
                                                               [&] { p.SecondLookNo = 2; }, [&] { p.ActionRow = 9; }}) {
    clock.Advance(40);
    Frame({&p});
    const uint64_t replayed = FigureCache().Replayed();
    change();
    const std::vector<uint16_t> changed = Frame({&p});
    EXPECT_EQ(FigureCache().Replayed(), replayed);
    EXPECT_EQ(changed, Uncached({&p}));
  }
}

// A walker who turns keeps the walks of his new row in place of the old
// row's: where his cycle of frames fits among the walks a person keeps, its
// steps are put from kept walks as well; where it does not, the walks
// between its steps are, and the steps never push them out.
TEST_F(FigureCacheTest, AWalkerWhoTurnsKeepsTheWalksOfHisNewRow) {
  platform::TestClock clock;
  const platform::ScopedClock installed(clock);
  constexpr int kFramesPerStep = 3;  // 100 ms a frame, program frames of 40 ms
  const struct {
    int frames;    // a row's
    int replayed;  // of a cycle in the new row, once settled
  } cases[] = {{2, 2 * kFramesPerStep}, {4, 4 * (kFramesPerStep - 1)}};
  for (const auto& c : cases) {
    Open("004", testkit::ShapesAtRows({{1, FigureShape(false, 1, c.frames)}}))->ShapeIdBase = 4000;
    Open("004h", testkit::ShapesAtRows({{1, FigureShape(true, 3, c.frames)}}))->ShapeIdBase = 4100;
    FigureCache().Clear();
    THuman p(5), walked(5);
    for (THuman* h : {&p, &walked}) {
      Dress(*h, 500, 40);
      h->ActionRow = 12, h->Standing = 0, h->FrameNo = 0, h->TickCount = 0;
      h->FrameTime = clock.Now();
    }
    // A cycle of the row; answers the figures put from kept walks.
    const auto cycle = [&](uint8_t row, const std::string& when) {
      p.ActionRow = walked.ActionRow = row;
      const uint64_t replayed = FigureCache().Replayed();
      for (int frame = 1; frame <= c.frames * kFramesPerStep; ++frame) {
        clock.Advance(40);
        const std::string at = when + ", " + std::to_string(c.frames) + " frames, frame " + std::to_string(frame);
        EXPECT_EQ(Frame({&p}), Uncached({&walked})) << at;
        EXPECT_EQ(p.FrameNo, walked.FrameNo) << at;
        EXPECT_EQ(p.FrameCount, walked.FrameCount) << at;
        EXPECT_EQ(p.FrameTime, walked.FrameTime) << at;
        EXPECT_EQ(p.TickCount, walked.TickCount) << at;
      }
      return FigureCache().Replayed() - replayed;
    };
    for (int i = 0; i < 3; ++i) cycle(12, "the first row");
    for (int i = 0; i < 2; ++i) cycle(8, "turned");
    EXPECT_EQ(cycle(8, "turned, third cycle"), uint64_t(c.replayed)) << c.frames << " frames";
    EXPECT_EQ(cycle(8, "turned, fourth cycle"), uint64_t(c.replayed)) << c.frames << " frames";
  }
}

// A rider's inputs hold his mount's frame, which steps apart from his own:
// once both cycles came round, he is put from kept walks between his steps
// whatever frame the mount shows, each frame as his walk shows it.
TEST_F(FigureCacheTest, ARiderIsPutFromKeptWalksWhateverFrameHisMountShows) {
  platform::TestClock clock;
  const platform::ScopedClock installed(clock);
  constexpr int kFramesPerStep = 3;  // 100 ms a frame, program frames of 40 ms
  TFollowNpc mount(7, 0);
  mount.Kind = 4, mount.Id = 3450;
  THuman rider(6), walked(6);
  for (THuman* h : {&rider, &walked}) {
    Dress(*h, 600, 40);
    h->ActionRow = 8, h->Standing = 0, h->FrameNo = 0, h->TickCount = 0;
    h->FrameTime = clock.Now();
    h->RidePartner = 1, h->Partner = &mount;
  }
  world.Players[600] = &rider;
  // A cycle of his frames; the mount's goes 0, 1 every two program frames.
  // Answers the figures put from kept walks.
  const auto cycle = [&](const std::string& when) {
    const uint64_t replayed = FigureCache().Replayed();
    for (int frame = 1; frame <= kFrames * kFramesPerStep; ++frame) {
      clock.Advance(40);
      mount.FrameNo = uint8_t(frame / 2 % 2);
      const std::string at = when + ", frame " + std::to_string(frame);
      EXPECT_EQ(Frame({&rider}), Uncached({&walked})) << at;
      EXPECT_EQ(rider.FrameNo, walked.FrameNo) << at;
      EXPECT_EQ(rider.FrameTime, walked.FrameTime) << at;
      EXPECT_EQ(rider.TickCount, walked.TickCount) << at;
    }
    return FigureCache().Replayed() - replayed;
  };
  for (int i = 0; i < 3; ++i) cycle("settling, cycle " + std::to_string(i));
  EXPECT_EQ(cycle("settled"), uint64_t(kFrames * (kFramesPerStep - 1)));
  EXPECT_EQ(cycle("settled, again"), uint64_t(kFrames * (kFramesPerStep - 1)));
  world.Players.clear();
}

// A walker put from his kept walks keeps his last good frames as his walks
// keep them: a look-up that fails then brings back the frame a walker walked
// all along brings back.
TEST_F(FigureCacheTest, AWalkerPutFromKeptWalksKeepsHisLastGoodFrames) {
  platform::TestClock clock;
  const platform::ScopedClock installed(clock);
  // Look 3's last row is damaged: its frames lie past the block's end.
  testkit::SpriteShape damaged = FigureShape(false, 3);
  damaged.Frames.resize(15 * kFrames);
  Open("004", testkit::ShapesAtRows({{1, FigureShape(false, 1)}, {2, FigureShape(false, 2)}, {3, damaged}}))
      ->ShapeIdBase = 4000;
  THuman p(5), walked(5);
  for (THuman* h : {&p, &walked}) {
    Dress(*h, 500, 40);
    h->LookNo = 3, h->ActionRow = 8, h->Standing = 0;
    h->FrameTime = clock.Now();
  }
  // Two and a half cycles of three program frames a step, the later ones
  // put from kept walks.
  for (int frame = 1; frame <= 10 * 3 + 2; ++frame) {
    clock.Advance(40);
    const std::vector<uint16_t> kept = Frame({&p});
    EXPECT_EQ(kept, Uncached({&walked})) << "frame " << frame;
  }
  ASSERT_GT(FigureCache().Replayed(), 0u);
  p.ActionRow = walked.ActionRow = 15;
  clock.Advance(40);
  const std::vector<uint16_t> failed = Frame({&p});
  EXPECT_EQ(failed, Uncached({&walked}));
}

// A ridden mount steps at its rider's pace while he walks, which is none of
// its own inputs: when he starts or stops walking, its frame steps in the
// frame it falls due by the new pace, kept walks or not.
TEST_F(FigureCacheTest, ARiddenMountStepsAtItsRidersPaceAsHeChangesIt) {
  platform::TestClock clock;
  const platform::ScopedClock installed(clock);
  THumManage manager;
  const struct TRunning {
    explicit TRunning(THumManage& m) { SetHumManage(&m); }
    ~TRunning() { SetHumManage(nullptr); }
  } running(manager);
  THuman& rider = manager.LocalPlayer();
  constexpr int32_t kMount = 3450;
  PutWord(world.Npc(kMount), 14, 4001);
  world.ShapeSets[4001] = world.Sets["004"];
  TFollowNpc mount(7, 0), walked(7, 0);
  for (TFollowNpc* m : {&mount, &walked}) {
    m->Kind = kFollowerKind, m->Id = kMount, m->SlotCode = kMount, m->Mounted = 1, m->RidePartner = 1;
    m->MapX = 1000, m->MapY = 1000, m->ScreenX = 80, m->ScreenY = 70;
    m->LookPattern.fill(4);
    m->Standing = 1, m->ActionRow = 8;
    m->FrameTime = clock.Now();
  }
  // Standing, a mount's frame lasts 230 ms; under a walking rider 100 ms.
  const auto frames = [&](bool riderWalks, int count, const char* when) {
    rider.Standing = riderWalks ? 0 : 1;
    for (int frame = 0; frame < count; ++frame) {
      clock.Advance(40);
      const std::vector<uint16_t> kept = Frame({&mount});
      const std::string at = std::string(when) + ", frame " + std::to_string(frame);
      EXPECT_EQ(kept, Uncached({&walked})) << at;
      EXPECT_EQ(mount.FrameNo, walked.FrameNo) << at;
      EXPECT_EQ(mount.FrameTime, walked.FrameTime) << at;
    }
  };
  frames(false, 60, "the rider stands");
  const uint64_t replayed = FigureCache().Replayed();
  frames(false, 24, "the rider stands, again");
  EXPECT_GT(FigureCache().Replayed() - replayed, 0u) << "the pace changes below meet kept walks";
  frames(true, 24, "the rider walks");
  frames(false, 24, "the rider stands once more");
  frames(true, 24, "the rider walks once more");
}

// A person holds no more than his share of pictures, and pictures of a
// cycling figure let go for the budget are composed again right; a figure
// that then stands still is still put without walking its layers.
TEST_F(FigureCacheTest, ACyclingFigureStaysWithinItsShareAndTheBudget) {
  THuman p(5);
  Dress(p, 500, 60);
  const auto draw = [&](int row, int frame) {
    p.ActionRow = uint8_t(row), p.FrameNo = uint8_t(frame);
    const std::vector<uint16_t> kept = Frame({&p});
    EXPECT_EQ(kept, Uncached({&p})) << "row " << row << ", frame " << frame;
  };
  // More pictures than his share, each row a cycle of frames.
  const int rows = int(TFigureCache::kPicturesPerPerson) / kFrames + 1;
  for (int row = 8; row < 8 + rows; ++row)
    for (int frame = 0; frame < kFrames; ++frame) draw(row, frame);
  EXPECT_EQ(FigureCache().Entries(), TFigureCache::kPicturesPerPerson);
  EXPECT_EQ(FigureCache().Evicted(), 0u);

  FigureCache().Clear();
  draw(8, 0);
  FigureCache().SetBudget(2 * FigureCache().HeldBytes() + 64);
  const uint64_t evicted = FigureCache().Evicted();
  for (int round = 0; round < 2; ++round)
    for (int frame = 0; frame < kFrames; ++frame) draw(8, frame);
  EXPECT_EQ(FigureCache().Evicted() - evicted, uint64_t(2 * kFrames - 2));
  EXPECT_EQ(FigureCache().Entries(), 2u);
  for (int still = 0; still < 2; ++still) draw(8, kFrames - 1);
  const uint64_t replayed = FigureCache().Replayed();
  draw(8, kFrames - 1);
  EXPECT_EQ(FigureCache().Replayed(), replayed + 1);
}

// A picture composed where another of the person's was let go takes its
// place whole, whether larger or smaller than the one before: each frame is
// the one a draw without the cache makes, and the pictures last composed
// serve the next cycle.
TEST_F(FigureCacheTest, APictureComposedInTheLetGoPlaceOfAnotherShowsWhole) {
  // Frames of a size of their own: the body grows with the frame, and on the
  // second row shrinks.
  const auto shape = [](bool head, int look) {
    return FigureRows(kFrames, [=](int row, int frame) {
      const int size = row % 2 == 0 ? frame : kFrames - 1 - frame;
      const uint32_t w = (head ? 10 : 12) + 5 * size, h = (head ? 8 : 20) + 7 * size;
      return testkit::MakeSpriteFrame(80, 100, uint16_t(head ? 8 : 6 + 2 * size), uint16_t(head ? 14 : 20 + 3 * size),
                                      w, h, [=](uint32_t x, uint32_t y) {
                                        if ((x + 2 * y + look + row + 3 * frame) % 5 == 0) return 0;
                                        return 16 + int((x * look + y + row * 3 + frame * 7) % 16);
                                      });
    });
  };
  Open("004", testkit::ShapesAtRows({{1, shape(false, 1)}, {2, shape(false, 2)}}))->ShapeIdBase = 4000;
  Open("004h", testkit::ShapesAtRows({{1, shape(true, 3)}, {2, shape(true, 4)}}))->ShapeIdBase = 4100;
  static_assert(TFigureCache::kPicturesPerPerson == kFrames, "a row's cycle fills the person's share");
  THuman p(5);
  Dress(p, 500, 60);
  // Each frame walked (a field among the drawn ones that no layer reads is
  // new each time, so no walk kept stands for it): the kept pictures are
  // matched by their layers.
  const auto cycle = [&](int row, const char* when) {
    const uint64_t composed = FigureCache().Composed();
    for (int frame = 0; frame < kFrames; ++frame) {
      p.ActionRow = uint8_t(row), p.FrameNo = uint8_t(frame);
      ++p.FightPlateX;
      const std::vector<uint16_t> kept = Frame({&p});
      EXPECT_EQ(kept, Uncached({&p})) << when << ", row " << row << ", frame " << frame;
    }
    return FigureCache().Composed() - composed;
  };
  EXPECT_EQ(cycle(8, "first"), uint64_t(kFrames));
  // Each of the next row's pictures goes where one of the first row's was.
  EXPECT_EQ(cycle(9, "in the places of the first row's"), uint64_t(kFrames));
  EXPECT_EQ(cycle(9, "again"), 0u);
  EXPECT_EQ(cycle(8, "back in their places"), uint64_t(kFrames));
  EXPECT_EQ(cycle(8, "back, again"), 0u);
  EXPECT_EQ(FigureCache().Entries(), TFigureCache::kPicturesPerPerson);
}

// A figure cut by the screen's edge, or wholly past it, is kept as it
// showed: it serves while the screen cuts it alike (he stays, steps along
// the edge that cuts him, or stays wholly past it), and a step across the
// edge makes it anew; a picture kept whole serves wherever he stands.
TEST_F(FigureCacheTest, AFigureCutByTheScreensEdgeServesWhereTheEdgeCutsItAlike) {
  struct Step {
    const char* what;
    int32_t x, y;
    uint64_t composed;
  };
  const std::vector<Step> walks[] = {
      {
          {"cut by the right edge", kFigureW - 4, 70, 1},
          {"still there", kFigureW - 4, 70, 0},
          {"and still", kFigureW - 4, 70, 0},
          {"a step further out", kFigureW - 2, 70, 1},
          {"a step back", kFigureW - 3, 70, 1},
          {"wholly past the edge", kFigureW + 30, 70, 1},
          {"still past it", kFigureW + 30, 70, 0},
          {"further past it", kFigureW + 40, 66, 0},
          {"back where it was first cut", kFigureW - 4, 70, 0},
          {"cut by the top", 60, 2, 1},
          {"wholly on the screen", 60, 70, 1},
          {"cut by the top again", 60, 2, 0},
          {"and by the right edge", kFigureW - 2, 70, 0},
      },
      {
          {"cut by the bottom", 60, kFigureH - 8, 1},
          {"a step along the bottom", 66, kFigureH - 8, 0},
          {"and another", 40, kFigureH - 8, 0},
          {"a step further down", 40, kFigureH - 6, 1},
          {"into the corner", kFigureW - 2, kFigureH - 6, 1},
          {"up along the right edge", kFigureW - 2, 70, 1},
          {"and up again", kFigureW - 2, 50, 0},
          {"back down the right edge into the corner", kFigureW - 2, kFigureH - 6, 0},
          {"out of it along the bottom", 20, kFigureH - 8, 0},
      },
      {
          {"cut by the left edge", 2, 70, 1},
          {"a step along it", 2, 60, 0},
          {"cut by the top", 30, 8, 1},
          {"further along it", 50, 8, 0},
          {"wholly past the top", 50, -40, 1},
          {"and the left edge", -40, -40, 0},
      },
  };
  for (const std::vector<Step>& steps : walks) {
    FigureCache().Clear();
    THuman p(5);
    Dress(p, 500, 80);
    for (const Step& step : steps) {
      p.ScreenX = step.x, p.ScreenY = step.y;
      const uint64_t composed = FigureCache().Composed();
      const std::vector<uint16_t> kept = Frame({&p});
      EXPECT_EQ(FigureCache().Composed() - composed, step.composed) << step.what;
      EXPECT_EQ(kept, Uncached({&p})) << step.what;
    }
  }
}

// A person's figure inputs are his fields alone: two persons alike give the
// same bytes whatever their memory held before they were made, so that no
// kept walk is refused for bytes no field owns.
TEST_F(FigureCacheTest, TwoPersonsAlikeGiveTheSameFigureInputsWhateverTheirMemoryHeld) {
  const auto inputsOfOneMadeOver = [](std::byte fill) {
    alignas(THuman) std::array<std::byte, sizeof(THuman)> storage;
    storage.fill(fill);
    THuman* p = new (storage.data()) THuman(5);
    Dress(*p, 501, 30);
    p->MainEquip[1] = TEquip{.ItemId = 7, .Wear = 3};
    TFigureInputs in;
    p->FigureInputs(in, TDrawArgs{});
    std::vector<uint8_t> bytes(in.Data(), in.Data() + in.Size());
    p->~THuman();
    return bytes;
  };
  EXPECT_EQ(inputsOfOneMadeOver(std::byte{0xAA}), inputsOfOneMadeOver(std::byte{0x55}));
}

// People dressed alike take a copy of each other's pictures instead of
// composing them: only a picture nobody holds, or one that the screen's edge
// cut elsewhere, is composed, and a picture let go is never taken.
TEST_F(FigureCacheTest, PeopleDressedAlikeTakeEachOthersPicturesInsteadOfComposingThem) {
  THuman a(5), b(5), other(5);
  Dress(a, 501, 30), Dress(b, 502, 80), Dress(other, 503, 130);
  other.LookNo = 2;
  auto leaving = std::make_unique<THuman>(5);
  Dress(*leaving, 504, 110);
  struct Step {
    const char* what;
    std::function<void()> change;
    std::function<std::vector<THuman*>()> drawn;
    uint64_t composed, shared;
  };
  const auto third = [&] { return std::vector<THuman*>{leaving.get()}; };
  const Step steps[] = {
      {"the first of them", [] {}, [&] { return std::vector<THuman*>{&a}; }, 1, 0},
      {"another alike beside him", [] {},
       [&] {
         return std::vector<THuman*>{&a, &b};
       },
       0, 1},
      {"one dressed otherwise", [] {},
       [&] {
         return std::vector<THuman*>{&a, &b, &other};
       },
       1, 0},
      {"the second steps first", [&] { b.FrameNo = 1; }, [&] { return std::vector<THuman*>{&b}; }, 1, 0},
      {"the first follows him", [&] { a.FrameNo = 1; }, [&] { return std::vector<THuman*>{&a}; }, 0, 1},
      {"a third on a frame nobody holds", [&] { leaving->FrameNo = 2; }, third, 1, 0},
      {"the third gone, a fourth on that frame",
       [&] {
         leaving = std::make_unique<THuman>(5);
         Dress(*leaving, 505, 110);
         leaving->FrameNo = 2;
       },
       third, 1, 0},
      {"the fourth cut by the screen's edge, on a frame held whole",
       [&] { leaving->FrameNo = 0, leaving->ScreenX = kFigureW - 4; }, third, 0, 1},
      {"the fourth at the edge on a frame nobody holds", [&] { leaving->FrameNo = 3; }, third, 1, 0},
      {"the first on that frame, in full view", [&] { a.FrameNo = 3; }, [&] { return std::vector<THuman*>{&a}; }, 1, 0},
  };
  for (const Step& step : steps) {
    step.change();
    const uint64_t composed = FigureCache().Composed(), shared = FigureCache().Shared();
    const std::vector<uint16_t> kept = FrameOf(step.drawn());
    EXPECT_EQ(FigureCache().Composed() - composed, step.composed) << step.what;
    EXPECT_EQ(FigureCache().Shared() - shared, step.shared) << step.what;
    EXPECT_EQ(kept, UncachedOf(step.drawn())) << step.what;
  }
}

// A picture taken by another stays his when its first holder lets it go
// and composes a new one in its place.
TEST_F(FigureCacheTest, APictureTakenByAnotherStaysWhenItsFirstHolderComposesInItsPlace) {
  THuman a(5), b(5);
  Dress(a, 501, 30), Dress(b, 502, 100);
  Frame({&a});
  const uint64_t shared = FigureCache().Shared();
  const std::vector<uint16_t> kept = Frame({&b});
  ASSERT_EQ(FigureCache().Shared(), shared + 1);
  // As many new pictures as a person keeps: the first one's place is filled again.
  const uint64_t before = FigureCache().Composed();
  for (uint8_t row = 1; row <= TFigureCache::kPicturesPerPerson; ++row) {
    a.ActionRow = row;
    Frame({&a});
  }
  const uint64_t composed = FigureCache().Composed();
  EXPECT_EQ(composed - before, TFigureCache::kPicturesPerPerson);
  EXPECT_EQ(Frame({&b}), kept);
  EXPECT_EQ(FigureCache().Composed(), composed);
  EXPECT_EQ(kept, Uncached({&b}));
}

// A person going away takes his pictures with him: they do not hold the
// budget until the scene changes.
TEST_F(FigureCacheTest, APersonGoingAwayTakesHisPicturesWithHim) {
  THuman stays(5);
  auto leaving = std::make_unique<THuman>(5);
  Dress(stays, 501, 30), Dress(*leaving, 502, 80);
  leaving->LookNo = 2;
  Frame({&stays, leaving.get()});
  ASSERT_EQ(FigureCache().Entries(), 2u);
  const std::size_t held = FigureCache().HeldBytes();
  leaving.reset();
  EXPECT_EQ(FigureCache().Entries(), 1u);
  EXPECT_LT(FigureCache().HeldBytes(), held);
  const uint64_t composed = FigureCache().Composed();
  const std::vector<uint16_t> kept = Frame({&stays});
  EXPECT_EQ(FigureCache().Composed(), composed) << "the one who stays keeps his";
  EXPECT_EQ(kept, Uncached({&stays}));
}

TEST_F(FigureCacheTest, AFigureLetGoForTheBudgetIsComposedAgainRight) {
  THuman a(5), b(5), c(5);
  Dress(a, 501, 30), Dress(b, 502, 80), Dress(c, 503, 130);
  b.LookNo = 2, c.SecondLookNo = 2;
  Frame({&a});
  // Room for two pictures: the third lets the least recently drawn go.
  FigureCache().SetBudget(2 * FigureCache().HeldBytes() + 64);
  Frame({&a, &b});
  const uint64_t evicted = FigureCache().Evicted();
  Frame({&b, &c});
  EXPECT_EQ(FigureCache().Evicted(), evicted + 1);
  EXPECT_EQ(FigureCache().Entries(), 2u);
  const uint64_t composed = FigureCache().Composed();
  const std::vector<uint16_t> again = Frame({&a, &b, &c});
  EXPECT_GE(FigureCache().Composed(), composed + 1);
  EXPECT_LE(FigureCache().Entries(), 2u);
  EXPECT_EQ(again, Uncached({&a, &b, &c}));
}

// Frames with bare margins, a bare row across the body and a lone pixel in
// the head's corner: the kept picture holds only the block its layers ink,
// and what it leaves is still the whole figure's, wherever it stands.
TEST_F(FigureCacheTest, AFigureWithBareMarginsFollowsEachChangeInTheNextFrame) {
  const auto shape = [](bool head, int look) {
    return FigureRows(kFrames, [=](int row, int frame) {
      const uint32_t w = head ? 10 : 12, h = head ? 8 : 20;
      return testkit::MakeSpriteFrame(24, 60, head ? 8 : 6, head ? 14 : 20, w, h, [=](uint32_t x, uint32_t y) {
        if (head && x == 0 && y == 0) return 16 + look;
        const bool bare = x < 3 || x + 2 >= w || y < 2 || y + 3 >= h || (!head && y == 9);
        if (bare || (x + 2 * y + look + row + 3 * frame) % 5 == 0) return 0;
        return 16 + int((x * look + y + row * 3 + frame * 7) % 16);
      });
    });
  };
  Open("004", testkit::ShapesAtRows({{1, shape(false, 1)}, {2, shape(false, 2)}}))->ShapeIdBase = 4000;
  Open("004h", testkit::ShapesAtRows({{1, shape(true, 3)}, {2, shape(true, 4)}}))->ShapeIdBase = 4100;
  const struct {
    const char* what;
    std::function<void(THuman&)> change;
  } cases[] = {
      {"a new body look", [](THuman& h) { h.LookNo = 2; }},
      {"a new hair look", [](THuman& h) { h.SecondLookNo = 2; }},
      {"the next frame", [](THuman& h) { h.FrameNo = 1; }},
      {"a step aside", [](THuman& h) { h.ScreenX += 7, h.ScreenY -= 3; }},
      {"cut by the left edge", [](THuman& h) { h.ScreenX = 2; }},
      {"cut by the right edge", [](THuman& h) { h.ScreenX = kFigureW - 3; }},
      {"cut by the top", [](THuman& h) { h.ScreenY = 9; }},
      {"cut by the bottom", [](THuman& h) { h.ScreenY = kFigureH + 5; }},
  };
  for (const auto& c : cases) {
    FigureCache().Clear();
    THuman p(5);
    Dress(p, 500, 80);
    const std::vector<uint16_t> before = Frame({&p});
    ASSERT_EQ(Frame({&p}), before) << c.what;
    ASSERT_EQ(before, Uncached({&p})) << c.what;
    c.change(p);
    const std::vector<uint16_t> next = Frame({&p});
    EXPECT_NE(next, before) << c.what;
    EXPECT_EQ(next, Uncached({&p})) << c.what;
    EXPECT_EQ(Frame({&p}), next) << c.what << ", copied";
  }
}

// A fighter of the player's own fight, with the bytes its flashes read.
struct Fighter : THuman {
  explicit Fighter(int32_t id) : THuman(id) { MarkFighter(); }
  uint8_t SilhouetteByte() const override { return Silhouette; }
  uint8_t Silhouette = 0;
};

// In the player's fight a fighter's figure is copied from its kept picture
// while it stands; each change it shows (an action, a frame, a recolour, a
// look, a flash, a highlight, a mirror) shows in the very next frame as the
// layer-by-layer draw makes it, and once the change is over the kept picture
// serves again.
TEST_F(FigureCacheTest, AFightersEachChangeShowsInTheNextFightFrame) {
  const struct {
    const char* what;
    std::function<void(Fighter&)> change;
    std::function<void(Fighter&)> first = [](Fighter&) {};
  } cases[] = {
      {"another action", [](Fighter& h) { h.ActionRow = 8; }},
      {"another direction", [](Fighter& h) { h.ActionRow = 3; }},
      {"the next frame", [](Fighter& h) { h.FrameNo = 1; }},
      {"a recolour of the first band", [](Fighter& h) { h.LookPattern[0] = 9; }},
      {"a new body look", [](Fighter& h) { h.LookNo = 2; }},
      {"a hit flash", [](Fighter& h) { h.DisplayByte1 = 1; }},
      {"a silhouette", [](Fighter& h) { h.Silhouette = 1; }},
      {"the dark mark of an unguarded fighter", [](Fighter& h) { h.DisplayByte3 = 1; }},
      {"a blended flash", [](Fighter& h) { h.DisplayByte4 = 1, h.DisplayByte1 = 1; }},
      {"turned over", [](Fighter& h) { h.MirrorHorizontal = 1; }},
      {"marked while the role window shows", [](Fighter& h) { h.DisplayByte4 = 1; }},
      {"marked as the role window opens", [this](Fighter&) { world.RoleWindow = true; },
       [this](Fighter& h) { h.DisplayByte4 = 1, world.RoleWindow = false; }},
      {"a step with the shaking ground", [](Fighter& h) { h.ScreenX += 3, h.ScreenY -= 2; }},
  };
  local.FightState = 1;
  scene = 0;
  for (const auto& c : cases) {
    FigureCache().Clear();
    world.RoleWindow = true;
    Fighter p(5);
    Dress(p, 500, 80);
    c.first(p);
    const std::vector<uint16_t> before = Frame({&p});
    ASSERT_EQ(before, Uncached({&p})) << c.what;
    const uint64_t copied = FigureCache().Copied();
    ASSERT_EQ(Frame({&p}), before) << c.what;
    ASSERT_EQ(FigureCache().Copied(), copied + 1) << c.what << ": a standing fighter is copied";
    const uint64_t replayed = FigureCache().Replayed();
    ASSERT_EQ(Frame({&p}), before) << c.what;
    ASSERT_EQ(FigureCache().Replayed(), replayed + 1) << c.what << ": without walking his layers";
    c.change(p);
    const std::vector<uint16_t> next = Frame({&p});
    EXPECT_NE(next, before) << c.what;
    EXPECT_EQ(next, Uncached({&p})) << c.what;
    EXPECT_EQ(Frame({&p}), next) << c.what << ", again";
  }
}

// The fight's field hides the world's people: their pictures go as the
// local player's fight begins, the fighters' as it ends, and each side is
// composed afresh as a draw without the cache makes it.
TEST_F(FigureCacheTest, TheLocalPlayersFightLetsTheWorldsPicturesGoAndItsEndTheFightersPictures) {
  THuman walker(5);
  Dress(walker, 501, 30);
  Frame({&walker});
  ASSERT_EQ(FigureCache().Entries(), 1u);
  const uint64_t composed = FigureCache().Composed();
  local.FightState = 1;
  scene = 0;
  Fighter fighter(5);
  Dress(fighter, 500, 80);
  const std::vector<uint16_t> fight = Frame({&fighter});
  EXPECT_EQ(FigureCache().Entries(), 1u) << "the walker's picture went";
  EXPECT_EQ(FigureCache().Composed(), composed + 1);
  EXPECT_EQ(fight, Uncached({&fighter}));
  local.FightState = 0;
  scene = 1;
  const std::vector<uint16_t> world = Frame({&walker});
  EXPECT_EQ(FigureCache().Entries(), 1u) << "the fighter's picture went";
  EXPECT_EQ(FigureCache().Composed(), composed + 2) << "the walker is composed again";
  EXPECT_EQ(world, Uncached({&walker}));
}

// Under the pointer, while the fight awaits a command, the fighter is lit
// over its layers; the pointer away, the kept picture serves again.
TEST_F(FigureCacheTest, AFighterUnderThePointerIsLitAndKeptAgainAfter) {
  local.FightState = 1;
  scene = 0;
  world.AwaitsCommand = true;
  Fighter p(5);
  Dress(p, 500, 80);
  ExpectLitUnderThePointerAndKeptAfter(p);
}

}  // namespace
}  // namespace actors::test
