/*
 * Lets sprite tests look up and draw sets without a running game, by answering the world's
 * questions from plain fields and maps that a test fills in. The fixture writes sets to a
 * temporary root, opens them and registers them by name in the fake world, which keeps raw
 * pointers only. Drawing lands in a small pixel buffer that can be read back as a map of changed
 * pixels, while hover, pending and shadow calls are kept in call order.
 */
#pragma once
// Shared fixtures of the sprite tests: a recording world, sets written by the
// test kit into a fresh data root, and a small 16-bit surface.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/persons/sprite_person.h"
#include "actors/sprite_world.h"
#include "actors/sprites/sprite_set.h"
#include "testkit/sprite_writer.h"
#include "testkit/test_roots.h"

namespace actors::test {

// Keeps the top 5, 6 and 5 bits and drops the rest without rounding: (255, 128, 8) gives 31, 32
// and 1, packed as 0xFC01.
inline uint16_t Rgb565(const testkit::SpriteRgb& c) {
  return static_cast<uint16_t>((c.R >> 3) << 11 | (c.G >> 2) << 5 | (c.B >> 3));
}

struct ShadowCall {
  TShadowSize Size;
  int32_t X, Y;
  friend bool operator==(const ShadowCall&, const ShadowCall&) = default;
};

class FakeWorld : public TSpriteWorld {
 public:
  // Registers itself as the current world, and the destructor sets null instead of restoring an
  // earlier one, so the lives of two fakes must not overlap.
  FakeWorld() { SetSpriteWorld(this); }
  ~FakeWorld() override { SetSpriteWorld(nullptr); }

  bool ClientBusy() override { return Busy; }
  uint8_t DataLevel() override { return Level; }
  uint8_t MemoryMode() override { return Memory; }
  bool DisplayIs555() override { return Is555; }
  TSpriteTarget MainSurface() override { return Main; }
  TSpriteTarget SideSurface() override { return Side; }
  TPoint MainPointer() override { return Pointer; }
  TPoint SidePointer() override { return SidePointerAt; }
  TSpritePerson* LocalPlayer() override { return Local; }
  int32_t LocalScene() override { return Scene; }
  // With Listed set but no Local, the answer is simply anyState. With a Local, fightAllowed false
  // also needs FightState 0, and anyState false also needs Swimming.
  bool ListedScene(bool fightAllowed, bool anyState) override {
    return Listed && (fightAllowed || !Local || Local->FightState == 0) && (anyState || (Local && Local->Swimming));
  }
  bool SceneHasEffect(uint8_t kind, int32_t) override { return kind == SceneEffect; }
  TSpritePerson* PlayerById(int32_t id) override {
    auto it = Players.find(id);
    return it == Players.end() ? nullptr : it->second;
  }
  uint8_t MiniGame() override { return Game; }
  bool RoleWindowShown() override { return RoleWindow; }
  bool FightAwaitsCommand() override { return AwaitsCommand; }
  bool FightPresentation() override { return Presentation; }
  const gamedb::TGameTables* Tables() override { return GameTables; }
  std::span<const uint8_t> NpcRecord(int32_t id) override {
    auto it = Npcs.find(id);
    return it == Npcs.end() ? std::span<const uint8_t>{} : std::span<const uint8_t>(it->second);
  }
  std::span<const uint8_t> ItemRecord(int32_t id) override {
    auto it = Items.find(id);
    return it == Items.end() ? std::span<const uint8_t>{} : std::span<const uint8_t>(it->second);
  }
  // Answers from RobotWithByte43Zero, not from Robots: writing byte 43 of a record leaves this
  // unchanged.
  uint8_t RobotByte43(int32_t id) override { return id == RobotWithByte43Zero ? 0 : 1; }
  std::span<const uint8_t> RobotRecord(int32_t id) override {
    auto it = Robots.find(id);
    return it == Robots.end() ? std::span<const uint8_t>{} : std::span<const uint8_t>(it->second);
  }
  std::vector<uint8_t>& Robot(int32_t id) {
    // Creates the record on first use, zero-filled; a later call returns the same bytes with
    // earlier edits kept. Map nodes stay put, so the reference survives adding other robots.
    auto& r = Robots[id];
    r.resize(78);
    return r;
  }
  // Every set is its own family here.
  Trole_show* SelectRoleShowOf(int32_t, std::string_view name) override { return SetNamed(name); }
  // Reads ShapeSets, which Open does not fill: a test that selects by shape must add the entry
  // itself, or gets null.
  Trole_show* SelectRoleShow(int32_t shape) override {
    auto it = ShapeSets.find(shape);
    return it == ShapeSets.end() ? nullptr : it->second;
  }
  Trole_show* SetNamed(std::string_view name) override {
    auto it = Sets.find(std::string(name));
    return it == Sets.end() ? nullptr : it->second;
  }
  void SetHovered(int32_t slot) override { Hovered.push_back(slot); }
  void SetPendingSlot(int32_t slot) override { Pending.push_back(slot); }
  void DrawShadow(TShadowSize size, int32_t x, int32_t y) override {
    Shadows.push_back({size, x, y});
    if (PaintShadow) PaintShadow(x, y);
  }

  // An NPC record with the given bytes set (offset, value).
  std::vector<uint8_t>& Npc(int32_t id) {
    auto& r = Npcs[id];
    r.resize(179);
    return r;
  }
  std::vector<uint8_t>& Item(int32_t id) {
    auto& r = Items[id];
    r.resize(451);
    return r;
  }

  bool Busy = false;
  bool Is555 = false;
  uint8_t Level = 3, Memory = 0;
  TSpriteTarget Main, Side;
  TPoint Pointer{-1, -1}, SidePointerAt{-1, -1};
  TSpritePerson* Local = nullptr;
  int32_t Scene = 0;
  bool Listed = false;
  uint8_t SceneEffect = 0;
  uint8_t Game = 0;
  bool Presentation = false;
  bool RoleWindow = false, AwaitsCommand = false;
  int32_t RobotWithByte43Zero = -1;
  std::map<int32_t, TSpritePerson*> Players;
  std::map<int32_t, std::vector<uint8_t>> Npcs, Items, Robots;
  const gamedb::TGameTables* GameTables = nullptr;
  std::map<std::string, Trole_show*> Sets;
  std::map<int32_t, Trole_show*> ShapeSets;  // the set SelectRoleShow answers for a shape
  std::vector<int32_t> Hovered, Pending;
  std::vector<ShadowCall> Shadows;
  std::function<void(int32_t, int32_t)> PaintShadow;  // puts a shadow's pixels on the surface; none: only noted
};

// Low byte first: 1000 (0x03E8) at 26 stores 0xE8 at 26 and 0x03 at 27. Indexing is unchecked, so
// at + 1 must lie inside the record.
inline void PutWord(std::vector<uint8_t>& r, std::size_t at, uint16_t v) {
  r[at] = static_cast<uint8_t>(v), r[at + 1] = static_cast<uint8_t>(v >> 8);
}
inline void PutLong(std::vector<uint8_t>& r, std::size_t at, uint32_t v) {
  PutWord(r, at, static_cast<uint16_t>(v)), PutWord(r, at + 2, static_cast<uint16_t>(v >> 16));
}

class Surface {
 public:
  // Drawn tells painted from untouched by this value alone, so a pixel painted 0x1111 counts as
  // not drawn.
  static constexpr uint16_t kBackground = 0x1111;
  Surface(int32_t w, int32_t h) : w_(w), h_(h), px_(std::size_t(w) * h, kBackground) {}
  // Points into px_, which keeps its size, so the target stays valid through Clear but not beyond
  // the life of the Surface. The last value is bytes per row: 200 for width 100.
  TSpriteTarget Target() { return {px_.data(), w_, h_, 2 * w_}; }
  uint16_t At(int32_t x, int32_t y) const { return px_[std::size_t(y) * w_ + x]; }
  const uint16_t* Pixels() const { return px_.data(); }
  // Pixels that are not the background, as (x, y) -> value.
  std::map<std::pair<int32_t, int32_t>, uint16_t> Drawn() const {
    std::map<std::pair<int32_t, int32_t>, uint16_t> out;
    for (int32_t y = 0; y < h_; ++y)
      for (int32_t x = 0; x < w_; ++x)
        if (At(x, y) != kBackground) out[{x, y}] = At(x, y);
    return out;
  }
  void Clear() { std::fill(px_.begin(), px_.end(), kBackground); }

 private:
  int32_t w_, h_;
  std::vector<uint16_t> px_;
};

// The asymmetric 5 x 3 frame most tests draw (stride 8): index 0 is a hole.
//   1 2 0 3 4
//   5 0 0 6 6
//   7 8 9 10 11
inline constexpr uint8_t kAsymmetric[3][5] = {{1, 2, 0, 3, 4}, {5, 0, 0, 6, 6}, {7, 8, 9, 10, 11}};
inline testkit::SpriteFrame AsymmetricFrame(uint16_t canvasW = 20, uint16_t canvasH = 40, uint16_t imageX = 3,
                                            uint16_t imageY = 10) {
  testkit::SpriteFrame f = testkit::MakeSpriteFrame(canvasW, canvasH, imageX, imageY, 5, 3,
                                                    [](uint32_t x, uint32_t y) { return kAsymmetric[y][x]; });
  // The frame's own indices end at 11, so 12 can only come from the padding.
  f.PadByte = 12;  // visible where a mirror shows the padding
  return f;
}

// A shape with `frames` copies of the asymmetric frame in row 0 and last row 0.
inline testkit::SpriteShape OneRowShape(int frames = 1) {
  testkit::SpriteShape s;
  for (int i = 0; i < frames; ++i) s.Frames.push_back(AsymmetricFrame());
  s.RowCounts[0] = static_cast<uint8_t>(frames);
  return s;
}

class SpriteTest : public ::testing::Test {
 protected:
  // Writes the set's two files and opens it; cacheMode 0 whole file.
  // The fixture keeps every set it opened, so the world never names a freed one.
  Trole_show* Open(const std::string& name, const std::vector<testkit::SpriteShape>& shapes, uint8_t cacheMode = 1) {
    const testkit::SpriteSetFiles files = testkit::WriteSpriteSet(shapes);
    roots.Write("jma\\" + name + ".jma", files.Jma);
    roots.Write("jma\\" + name + ".jxa", files.Jxa);
    opened.push_back(std::make_unique<Trole_show>(roots.Files(), name, cacheMode));
    // Reusing a name points the world at the newest set; the older one stays alive in opened, so a
    // pointer a test still holds remains valid.
    world.Sets[name] = opened.back().get();
    return opened.back().get();
  }

  // Declaration order matters: members are destroyed in reverse, so the sets go first, then the
  // world, and last the root they were opened from.
  testkit::TempRoots roots;
  FakeWorld world;
  std::vector<std::unique_ptr<Trole_show>> opened;
};

}  // namespace actors::test
