// 150 dyed player figures per frame, each a body and seven layers (the hair
// and six equipment slots) through the layer painter, against the raw palette
// blits of the same eight frames per figure with ready colour tables.
// Prints ours / raw after the runs.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/dress/equip_layers.h"
#include "actors/sprite_world.h"
#include "actors/sprites/person_sprite.h"
#include "actors/sprites/sprite_palette.h"
#include "media/raster/blits.h"
#include "media/raster/stretch_blits.h"
#include "platform/files/files.h"
#include "ratio_report.h"
#include "testkit/sprite_writer.h"

namespace {

constexpr int32_t kScreenW = 800, kScreenH = 600;
// A width of 62 is not a multiple of 4, so stored rows are wider than the picture; the raw side
// has to work out that stride itself.
constexpr int32_t kFrameW = 62, kFrameH = 96;
constexpr int kFigures = 150;
// Each raw frame therefore makes 150 x 8 = 1200 blits, to match one body and seven layers for each
// figure.
constexpr int kLayers = 8;  // body, hair, slots 1..6 (slot 6 as a held figure)

// Set, first shape and the row of the one shape each set holds.
struct TSetSpec {
  const char* Name;
  // Base becomes the set's ShapeIdBase, and Row is how many blank shapes come before the real one:
  // for 004, base 4000 and row 1 give shape 4001, the id both benchmarks ask for.
  int32_t Base, Row;
};
constexpr TSetSpec kSets[] = {{"004", 4000, 1},  {"004h", 4100, 1}, {"004c", 4200, 1}, {"004e", 4300, 1},
                              {"004w", 4800, 0}, {"004a", 4500, 1}, {"004s", 4400, 1}};

// Answers the layer painter's lookups from two maps that the fixture fills. An unknown item gives
// an empty span and an unknown set a null pointer.
class BenchWorld : public actors::TSpriteWorld {
 public:
  actors::TSpriteTarget MainSurface() override { return {Screen.data(), kScreenW, kScreenH, 2 * kScreenW}; }
  std::span<const uint8_t> ItemRecord(int32_t id) override {
    auto it = Items.find(id);
    return it == Items.end() ? std::span<const uint8_t>{} : std::span<const uint8_t>(it->second);
  }
  // The first argument plays no part: a set is found by its name alone.
  actors::Trole_show* SelectRoleShowOf(int32_t, std::string_view name) override { return SetNamed(name); }
  actors::Trole_show* SetNamed(std::string_view name) override {
    auto it = Sets.find(std::string(name));
    return it == Sets.end() ? nullptr : it->second;
  }
  std::vector<uint16_t> Screen = std::vector<uint16_t>(std::size_t(kScreenW) * kScreenH);
  std::map<int32_t, std::vector<uint8_t>> Items;
  // Plain pointers into Fixture::sets, which owns the objects.
  std::map<std::string, actors::Trole_show*> Sets;
};

// Writes the sprite sets to a temporary folder and loads them back through the real file code,
// then dresses and places the people. The world is installed only once its sets and items are
// filled in.
struct Fixture {
  Fixture() {
    root = std::filesystem::temp_directory_path() / "layers_bench";
    std::filesystem::create_directories(root / "jma");
    fs = std::make_unique<platform::FileSystem>(root, root / "user");
    for (const TSetSpec& spec : kSets) {
      // Row + 1 shapes put the real one last: two for row 1, the first left without a name or
      // frames, and a single one for row 0.
      std::vector<testkit::SpriteShape> shapes(spec.Row + 1);
      for (testkit::SpriteShape& s : shapes) s.Name.clear();
      testkit::SpriteShape& s = shapes[spec.Row];
      s.Name = "layer";
      s.RowCounts[0] = 1;
      // Every set gets the same pixel pattern, so one frame can stand for all layers on the raw
      // side. About one pixel in thirteen has index 0; the others run from 16 to 215, for example
      // 17 at x = 1, y = 0.
      s.Frames.push_back(testkit::MakeSpriteFrame(
          80, 120 + (spec.Row == 0 ? 68 : 0), 9, 12, kFrameW, kFrameH,
          [](uint32_t x, uint32_t y) { return (x * 5 + y * 3) % 13 == 0 ? 0 : 16 + (x + 2 * y) % 200; }));
      const testkit::SpriteSetFiles files = testkit::WriteSpriteSet(shapes);
      // The unnamed stream closes at the end of the statement, so the file is fully written before
      // the set is opened below.
      std::ofstream(root / "jma" / (std::string(spec.Name) + ".jma"), std::ios::binary)
          .write(reinterpret_cast<const char*>(files.Jma.data()), files.Jma.size());
      std::ofstream(root / "jma" / (std::string(spec.Name) + ".jxa"), std::ios::binary)
          .write(reinterpret_cast<const char*>(files.Jxa.data()), files.Jxa.size());
      // Held by unique_ptr so that the address put into world.Sets stays valid when this vector
      // grows.
      sets.push_back(std::make_unique<actors::Trole_show>(*fs, spec.Name, 1));
      sets.back()->ShapeIdBase = spec.Base;
      world.Sets[spec.Name] = sets.back().get();
    }
    // Slot items with their body-kind-3 figures; slot 6 a held figure of the extra set.
    const int32_t figures[7] = {0, 4201, 4301, 4801, 4501, 4401, 4301};
    for (int s = 1; s <= 6; ++s) {
      std::vector<uint8_t>& r = world.Items[100 + s];
      // Zero-filled, and long enough for the highest offset written below, 408.
      r.resize(451);
      // The figure number is stored low byte first: 4201 is 0x1069, so byte 26 gets 0x69 and byte
      // 27 gets 0x10.
      r[26] = static_cast<uint8_t>(figures[s]), r[27] = static_cast<uint8_t>(figures[s] >> 8);
      look.Equip[s].ItemId = 100 + s;
    }
    // Must follow the loop, which gives the record its size. Item 106 is the one worn in slot 6.
    world.Items[106][15] = 12, world.Items[106][408] = 0x10;
    look.SecondLookNo = 1;
    actors::SetSpriteWorld(&world);
    people.resize(kFigures);
    for (int i = 0; i < kFigures; ++i) {
      actors::TSpritePerson& p = people[i];
      p.Kind = 2, p.BodyKind = 3, p.LookNo = 1;
      // X stays within 40..759 and Y within 120..519, so the raw rectangles span at most 9..790 by
      // 44..539 and are never clipped by the screen.
      p.ScreenX = 40 + (i * 53) % 720, p.ScreenY = 120 + (i * 37) % 400;
      // Nine dye patterns in turn: person i has the same one as person i % 9, which lets the raw
      // side prepare just nine tables.
      p.LookPattern.fill(static_cast<uint8_t>(i % 9));
    }
  }
  // The world is detached before its sets go, and the sets before their folder. The error_code
  // form keeps a failed removal from throwing out of a destructor.
  ~Fixture() {
    actors::SetSpriteWorld(nullptr);
    sets.clear();
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  std::filesystem::path root;
  std::unique_ptr<platform::FileSystem> fs;
  std::vector<std::unique_ptr<actors::Trole_show>> sets;
  BenchWorld world;
  actors::TLayerLook look;
  std::vector<actors::TSpritePerson> people;
};

// Built on the first call, which both benchmarks make before their timed loop, so the set-up is
// not measured.
Fixture& Shared() {
  static Fixture f;
  return f;
}

void BM_DressedFigures(benchmark::State& state) {
  Fixture& f = Shared();
  actors::Trole_show& body = *f.world.Sets["004"];
  for (auto _ : state) {
    for (actors::TSpritePerson& p : f.people) {
      // A fresh zero for each figure, so nothing left in it carries over to the next.
      uint8_t frame = 0;
      actors::Draw(body, 4001, 0, p.FrameCount, frame, p, 1, 255, 1, 0, 0, 0, 0, 0);
      actors::DrawLayers(p, f.look, 3, actors::TDrawArgs{});
    }
    benchmark::ClobberMemory();
  }
  state.counters["figures_per_s"] =
      benchmark::Counter(double(state.iterations()) * kFigures, benchmark::Counter::kIsRate);
}

// Palette work and the pixel fetch are done before the loop, leaving only the blits to be timed.
void BM_RawLayerBlits(benchmark::State& state) {
  Fixture& f = Shared();
  std::vector<uint8_t> pixels;
  actors::Trole_show& body = *f.world.Sets["004"];
  // Has to come first: the shape row and frame header read below are those of the current frame it
  // selects.
  body.LoadFrameInfo(4001, 0, 0);
  const std::span<const uint8_t> block = body.BlockOfRow(body.Current().ShapeRow);
  const std::span<const uint8_t> px = actors::FramePixels(block, body.Current().FrameHeader);
  pixels.assign(px.begin(), px.end());
  // Rounds up to a multiple of 4: 62 % 4 is 2, so 2 is added and the stride is 64. The outer % 4
  // adds nothing to a width that already fits.
  const uint32_t stride = kFrameW + ((4 - kFrameW % 4) % 4);
  std::vector<actors::TColourTable> tables(9);
  for (int d = 0; d < 9; ++d) {
    // A copy, so that recolouring cannot alter the people the other benchmark draws.
    actors::TSpritePerson dyed = f.people[d];
    // The dyed colours land in body.Palette, which the next pass overwrites, so each table must be
    // taken before the loop goes on.
    actors::RecolourPalette(body, block, 4001, dyed, 0);
    actors::PaletteToTable(body.Palette, tables[d], false);
  }
  for (auto _ : state) {
    for (int i = 0; i < kFigures; ++i) {
      const actors::TSpritePerson& p = f.people[i];
      // The first figure, at (40, 120), covers 9..71 by 44..140. Source and target sizes are
      // equal, so nothing is scaled.
      TRect dst{p.ScreenX - 31, p.ScreenY - 76, p.ScreenX - 31 + kFrameW, p.ScreenY - 76 + kFrameH};
      TRect src{0, 0, kFrameW, kFrameH};
      for (int layer = 0; layer < kLayers; ++layer) {
        media::StretchBlitIndexed8(kScreenW, kScreenH, f.world.Screen.data(), pixels.data(), tables[i % 9].data(),
                                   2 * kScreenW, static_cast<int32_t>(stride), dst, src, 1,
                                   media::MakeARGB(255, 255, 255, 255), true);
      }
    }
    benchmark::ClobberMemory();
  }
  state.counters["figures_per_s"] =
      benchmark::Counter(double(state.iterations()) * kFigures, benchmark::Counter::kIsRate);
}

BENCHMARK(BM_DressedFigures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawLayerBlits)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The names must match the registered functions for the two times to be paired.
  return bench::RunWithRatios(
      argc, argv, {{"BM_DressedFigures", "BM_RawLayerBlits", "dressed figures vs the raw palette blits", 1.3}});
}
