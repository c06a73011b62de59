#pragma once
// What the window benches with figures share: one body sprite set of 64
// rows of four frames, given for every set and shape a figure asks for,
// drawn into the widget harness's main surface.
#include <cstdint>
#include <memory>
#include <string_view>

#include "actors/sprite_world.h"
#include "actors/sprites/sprite_set.h"
#include "bench_roots.h"
#include "testkit/sprite_writer.h"
#include "testkit/widget_harness.h"

namespace bench {

// The body set written to the roots and loaded.
inline std::unique_ptr<actors::Trole_show> BodySpriteSet(BenchRoots& roots) {
  testkit::SpriteShape shape;
  shape.Name = "body";
  shape.LastRow = 63;
  for (size_t row = 0; row <= 63; ++row) shape.RowCounts[row] = 4;
  for (uint32_t frame = 0; frame < 64 * 4; ++frame)
    shape.Frames.push_back(testkit::MakeSpriteFrame(80, 120, 9, 12, 62, 96, [frame](uint32_t x, uint32_t y) {
      return (x * 5 + y * 3 + frame) % 13 == 0 ? 0 : 16 + (x + 2 * y + frame) % 200;
    }));
  const testkit::SpriteSetFiles set = testkit::WriteSpriteSet({shape});
  roots.Files().WriteAll("jma\\body.jma", set.Jma);
  roots.Files().WriteAll("jma\\body.jxa", set.Jxa);
  return std::make_unique<actors::Trole_show>(roots.Files(), "body", 1);
}

class FigureWorld final : public actors::TSpriteWorld {
 public:
  FigureWorld(BenchRoots& roots, testkit::WidgetHarness& h, const gamedb::TGameTables* tables)
      : h_(h), tables_(tables), body_(BodySpriteSet(roots)) {
    actors::SetSpriteWorld(this);
  }
  ~FigureWorld() override { actors::SetSpriteWorld(nullptr); }
  FigureWorld(const FigureWorld&) = delete;
  FigureWorld& operator=(const FigureWorld&) = delete;

  actors::TSpriteTarget MainSurface() override {
    const media::TDrawTarget t = h_.Main.Target();
    return {t.Pixels, t.Width, t.Height, t.Pitch};
  }
  const gamedb::TGameTables* Tables() override { return tables_; }
  actors::Trole_show* SelectRoleShow(int32_t) override { return body_.get(); }
  actors::Trole_show* SelectRoleShowOf(int32_t, std::string_view) override { return body_.get(); }
  actors::Trole_show* SetNamed(std::string_view) override { return body_.get(); }

 private:
  testkit::WidgetHarness& h_;
  const gamedb::TGameTables* tables_;
  std::unique_ptr<actors::Trole_show> body_;
};

// Any pixel drawn in the 40 x 80 above a figure's foot: the bench's figure
// really draws.
inline bool FigureDrawn(const testkit::Canvas16& surface, int32_t footX, int32_t footY) {
  for (int32_t y = footY - 80; y < footY; ++y)
    for (int32_t x = footX - 20; x < footX + 20; ++x)
      if (surface.At(x, y) != 0) return true;
  return false;
}

}  // namespace bench
