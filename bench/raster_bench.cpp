// The raster primitives against SDL2's software blitter and memcpy on the same
// 800x600 RGB565 surfaces: a full-screen blit and a sprite-sized one. Prints
// ours / peer for every pair after the runs.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "media/raster/blits.h"
#include "media/raster/display_convert.h"
#include "media/raster/fills.h"
#include "media/raster/row_kernels.h"
#include "media/raster/stretch_blits.h"
#include "ratio_report.h"

namespace {

// The full-size sources share these dimensions with the destination, so one memcpy call can cover
// the whole screen.
constexpr int kScreenW = 800, kScreenH = 600;
constexpr int kSpriteW = 64, kSpriteH = 96;
// A crowd figure: its rows end two and a half groups of the AVX2 lanes in.
constexpr int kFigureW = 40, kFigureH = 64;
// A name plate's glyph cell: rows narrower than one group.
constexpr int kGlyphW = 12, kGlyphH = 14;
// Blits smaller than the screen land here. The largest of them, the sprite doubled to 128x192,
// covers x 300 to 428 and y 200 to 392 and so stays inside 800x600. The memcpy and StretchBlit16
// runs pass no screen size, so a new position or size has to keep that true.
constexpr int kSpriteX = 300, kSpriteY = 200;
constexpr uint8_t kAlpha = 160;  // not 128, which SDL2 special-cases

// Ends the process on failure, so callers use the result without a null check. The caller owns the
// surface.
SDL_Surface* NewSurface(int w, int h, Uint32 format = SDL_PIXELFORMAT_RGB565) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, SDL_BITSPERPIXEL(format), format);
  if (!s) {
    std::fprintf(stderr, "surface: %s\n", SDL_GetError());
    std::exit(1);
  }
  return s;
}

// Only meaningful for the 16-bit surfaces; screen32 has to go through its raw pixels pointer. The
// pitch stays in bytes even though this pointer steps in pixels.
uint16_t* Pixels(SDL_Surface* s) { return static_cast<uint16_t*>(s->pixels); }

// Random opaque pixels; with keyRuns, about half of them in runs of key 0.
void Paint(SDL_Surface* s, std::mt19937& rng, bool keyRuns) {
  for (int y = 0; y < s->h; ++y) {
    // The pitch counts bytes, so the row offset is added before the cast to 16-bit pixels.
    uint16_t* row = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
    // There is no increment here because the inner loop advances x by each run it writes.
    for (int x = 0; x < s->w;) {
      // Runs are 3 to 16 pixels long and are cut at the row's end, so a 12-pixel glyph row may
      // hold a single run.
      const int run = 3 + static_cast<int>(rng() % 14);
      const bool transparent = keyRuns && rng() % 2 == 0;
      for (int i = 0; i < run && x < s->w; ++i, ++x) {
        // 0x0821 sets the lowest bit of the red, green and blue fields (bits 11, 5 and 0), so an
        // opaque pixel can never equal the key 0.
        row[x] = transparent ? 0 : static_cast<uint16_t>(rng() | 0x0821);
      }
    }
  }
}

// Surfaces shared by the benchmarks. The member initialisers create them all before the
// constructor body paints them. The sources keep their pixels, while screen is the common
// destination and carries whatever the previous run left in it.
struct Scene {
  SDL_Surface* screen = NewSurface(kScreenW, kScreenH);
  SDL_Surface* screen32 = NewSurface(kScreenW, kScreenH, SDL_PIXELFORMAT_XRGB8888);
  SDL_Surface* opaqueFull = NewSurface(kScreenW, kScreenH);
  SDL_Surface* keyedFull = NewSurface(kScreenW, kScreenH);
  SDL_Surface* opaqueSprite = NewSurface(kSpriteW, kSpriteH);
  SDL_Surface* keyedSprite = NewSurface(kSpriteW, kSpriteH);
  SDL_Surface* opaqueFigure = NewSurface(kFigureW, kFigureH);
  SDL_Surface* keyedFigure = NewSurface(kFigureW, kFigureH);
  SDL_Surface* opaqueGlyph = NewSurface(kGlyphW, kGlyphH);
  SDL_Surface* keyedGlyph = NewSurface(kGlyphW, kGlyphH);
  SDL_Surface* shade = NewSurface(kScreenW, kScreenH);
  Scene() {
    // The same colour that shade/full/ours passes to MakeARGB, so both sides of that pair blend
    // the same shade.
    SDL_FillRect(shade, nullptr, SDL_MapRGB(shade->format, 40, 80, 120));
    // A fixed seed makes the pixels repeat from one process to the next. All the surfaces draw
    // from this one generator in turn, so adding or reordering a Paint call changes the contents
    // of those after it.
    std::mt19937 rng(2024);
    Paint(screen, rng, false);
    Paint(opaqueFull, rng, false);
    Paint(keyedFull, rng, true);
    Paint(opaqueSprite, rng, false);
    Paint(keyedSprite, rng, true);
    Paint(opaqueFigure, rng, false);
    Paint(keyedFigure, rng, true);
    Paint(opaqueGlyph, rng, false);
    Paint(keyedGlyph, rng, true);
  }
};

// Built on the first call, which comes from a benchmark body ahead of its timing loop, so
// registration allocates no surfaces and no run times the painting.
Scene& TheScene() {
  static Scene scene;
  return scene;
}

// How the peer blitter is configured for one kind of blit.
enum class PeerMode { Plain, Key, KeyRle, Alpha, KeyAlpha, KeyAdd };

// Sets key, alpha and blend mode on every call, because the sources are shared and keep the state
// of the last peer that used them. KeyAlpha, for example, gives key on, alpha 160 and BLEND, and a
// later Plain gives key off, alpha 255 and NONE. Run-length encoding is only ever switched on, so
// KeyRle belongs on a private copy.
void Configure(SDL_Surface* src, PeerMode mode) {
  const bool key =
      mode == PeerMode::Key || mode == PeerMode::KeyRle || mode == PeerMode::KeyAlpha || mode == PeerMode::KeyAdd;
  // Key 0 is the value Paint writes for transparent pixels and the one Ours stores in
  // media::ColorKey.
  SDL_SetColorKey(src, key ? SDL_TRUE : SDL_FALSE, 0);
  // Run-length encoding is SDL2's fastest keyed path; it encodes on the first blit.
  if (mode == PeerMode::KeyRle) SDL_SetSurfaceRLE(src, 1);
  SDL_SetSurfaceAlphaMod(src,
                         mode == PeerMode::Plain || mode == PeerMode::Key || mode == PeerMode::KeyRle ? 255 : kAlpha);
  // The alpha set above has an effect only under a blending mode, so the two have to be chosen
  // together.
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  if (mode == PeerMode::Alpha || mode == PeerMode::KeyAlpha) blend = SDL_BLENDMODE_BLEND;
  if (mode == PeerMode::KeyAdd) blend = SDL_BLENDMODE_ADD;
  SDL_SetSurfaceBlendMode(src, blend);
}

// Times SDL2 blitting the whole source to (x, y) on the shared screen. Configuration and the first
// blit come before the loop, so one-time setup is not measured.
void PeerBlit(benchmark::State& state, SDL_Surface* shared, PeerMode mode, int x, int y) {
  // An encoded surface gives up its plain pixels, so the encoding peer works
  // on a copy of its own and our blits keep reading the shared source.
  SDL_Surface* src = mode == PeerMode::KeyRle ? SDL_DuplicateSurface(shared) : shared;
  Configure(src, mode);
  SDL_Surface* dst = TheScene().screen;
  SDL_Rect first{x, y, src->w, src->h};
  SDL_BlitSurface(src, nullptr, dst, &first);  // any encoding happens here, untimed
  for (auto _ : state) {
    // SDL_BlitSurface writes the clipped rectangle back into its argument, so each iteration
    // starts from a fresh one.
    SDL_Rect at{x, y, src->w, src->h};
    SDL_BlitSurface(src, nullptr, dst, &at);
    benchmark::ClobberMemory();
  }
  // Only the KeyRle copy is owned here; the shared surface belongs to the scene.
  if (src != shared) SDL_FreeSurface(src);
}

using OurBlit = std::function<void(SDL_Surface* src, SDL_Surface* dst, int x, int y, const TRect& r)>;

// Times one of our blits under the same conditions as PeerBlit: same source, position and
// destination. The call through std::function is inside the loop and so is part of the measured
// time.
void Ours(benchmark::State& state, SDL_Surface* src, int x, int y, const OurBlit& blit) {
  SDL_Surface* dst = TheScene().screen;
  // TRect holds left, top, right and bottom, unlike SDL_Rect with its width and height. Starting
  // at 0, 0 the two look alike.
  const TRect r{0, 0, src->w, src->h};
  // The key is a global and not an argument of the blits, so it is set before the loop to match
  // the painted sources.
  media::ColorKey = 0;
  for (auto _ : state) {
    blit(src, dst, x, y, r);
    // Makes the compiler treat the written pixels as observed, so it cannot drop or merge the
    // blits.
    benchmark::ClobberMemory();
  }
}

// The same sized pair of operations for a sprite and for the full screen.
struct Size {
  const char* name;
  // Pointers to members, not surfaces: the table can exist before the scene does, and each
  // benchmark resolves them when it runs.
  SDL_Surface* Scene::*opaque;
  SDL_Surface* Scene::*keyed;
  int x, y;
};
const Size kSizes[] = {{"full", &Scene::opaqueFull, &Scene::keyedFull, 0, 0},
                       {"sprite", &Scene::opaqueSprite, &Scene::keyedSprite, kSpriteX, kSpriteY},
                       {"figure", &Scene::opaqueFigure, &Scene::keyedFigure, kSpriteX, kSpriteY},
                       {"glyph", &Scene::opaqueGlyph, &Scene::keyedGlyph, kSpriteX, kSpriteY}};

using Pair = bench::RatioPair;
// Filled during registration and handed over by main. Each pair names two benchmarks, ours first,
// and those names have to match the registered ones exactly.
std::vector<Pair>& Pairs() {
  static std::vector<Pair> pairs;
  return pairs;
}

// The function is captured by value because the benchmark runs long after this call has returned.
void Register(const std::string& name, std::function<void(benchmark::State&)> fn) {
  benchmark::RegisterBenchmark(name.c_str(), [fn](benchmark::State& s) { fn(s); })->Unit(benchmark::kMicrosecond);
}

// One blit kind: ours against SDL2 for both sizes, and against each further
// SDL2 configuration given.
struct Peer {
  const char* tag;  // "sdl2", "sdl2-rle"
  PeerMode mode;
  // The wanted ratio of ours to this peer: 0.5 asks for half the peer's time.
  double target;
};

// For "keyed" and the sprite this registers keyed/sprite/ours, keyed/sprite/sdl2 and
// keyed/sprite/sdl2-rle, plus two pairs that share the one run of ours. The lambdas copy size,
// peer and blit, since the references end with this function.
void RegisterBlit(const char* kind, std::vector<Peer> peers, bool keyedSource, const OurBlit& blit) {
  for (const Size& size : kSizes) {
    const std::string base = std::string(kind) + "/" + size.name;
    // Looks the surface up at run time; calling it here would build the scene during registration.
    auto source = [size, keyedSource] { return TheScene().*(keyedSource ? size.keyed : size.opaque); };
    Register(base + "/ours", [=](benchmark::State& s) { Ours(s, source(), size.x, size.y, blit); });
    for (const Peer& peer : peers) {
      Register(base + "/" + peer.tag, [=](benchmark::State& s) { PeerBlit(s, source(), peer.mode, size.x, size.y); });
      Pairs().push_back({base + "/ours", base + "/" + peer.tag, base + " vs " + peer.tag, peer.target});
    }
  }
}

int32_t Pitch(SDL_Surface* s) { return s->pitch; }

void RegisterAll() {
  RegisterBlit("copy", {{"sdl2", PeerMode::Plain, 0}}, false,
               [](SDL_Surface* src, SDL_Surface* dst, int x, int y, const TRect& r) {
                 media::BlitCopy16(dst->w, dst->h, Pixels(dst), Pixels(src), Pitch(dst), Pitch(src), x, y, r);
               });
  // memcpy as the floor of a plain copy: one call for the packed screen, one per row for a sprite.
  for (const Size& size : kSizes) {
    // Has to repeat the base name that RegisterBlit makes for "copy", as the pair below reuses its
    // "/ours" run.
    const std::string base = std::string("copy/") + size.name;
    Register(base + "/memcpy", [size](benchmark::State& s) {
      SDL_Surface* src = TheScene().*size.opaque;
      SDL_Surface* dst = TheScene().screen;
      for (auto _ : s) {
        // True only for the full size. Equal width and format give both surfaces the same pitch,
        // so pitch times height covers the same rows in each.
        if (src->w == dst->w) {
          std::memcpy(dst->pixels, src->pixels, static_cast<size_t>(src->pitch) * src->h);
        } else {
          for (int y = 0; y < src->h; ++y) {
            // Two bytes per pixel: the sprite's first row starts 200 pitches plus 600 bytes into
            // the screen.
            std::memcpy(static_cast<uint8_t*>(dst->pixels) + (size.y + y) * dst->pitch + size.x * 2,
                        static_cast<uint8_t*>(src->pixels) + y * src->pitch, src->w * 2);
          }
        }
        benchmark::ClobberMemory();
      }
    });
    Pairs().push_back({base + "/ours", base + "/memcpy", base + " vs memcpy", 1.10});
  }
  RegisterBlit("keyed", {{"sdl2", PeerMode::Key, 1.0}, {"sdl2-rle", PeerMode::KeyRle, 0.5}}, true,
               [](SDL_Surface* src, SDL_Surface* dst, int x, int y, const TRect& r) {
                 media::BlitKeyed16(dst->w, dst->h, Pixels(dst), Pixels(src), Pitch(dst), Pitch(src), x, y, r);
               });
  RegisterBlit("alpha", {{"sdl2", PeerMode::Alpha, 0.5}}, false,
               [](SDL_Surface* src, SDL_Surface* dst, int x, int y, const TRect& r) {
                 media::BlitAlpha16(dst->w, dst->h, Pixels(dst), Pixels(src), Pitch(dst), Pitch(src), x, y, r, kAlpha);
               });
  RegisterBlit("key+alpha", {{"sdl2", PeerMode::KeyAlpha, 0.3}}, true,
               [](SDL_Surface* src, SDL_Surface* dst, int x, int y, const TRect& r) {
                 media::BlitAlpha16(dst->w, dst->h, Pixels(dst), Pixels(src), Pitch(dst), Pitch(src), x, y, r, kAlpha);
               });
  // SDL2's additive mode scales by its alpha and saturates like ours, with other rounding.
  RegisterBlit("key+additive", {{"sdl2", PeerMode::KeyAdd, 0}}, true,
               [](SDL_Surface* src, SDL_Surface* dst, int x, int y, const TRect& r) {
                 // Additive strength is passed as 160 / 8 = 20, where BlitAlpha16 takes the 160
                 // itself.
                 media::BlitAdditive16(dst->w, dst->h, Pixels(dst), Pixels(src), Pitch(dst), Pitch(src), x, y, r,
                                       kAlpha / 8);
               });

  // Fills: a solid fill and a blended shade of the whole screen.
  Register("fill/full/ours", [](benchmark::State& s) {
    SDL_Surface* dst = TheScene().screen;
    for (auto _ : s) {
      media::FillRectRaw16(dst->w, dst->h, Pixels(dst), Pitch(dst), 0x0841, 0, 0, {0, 0, kScreenW, kScreenH});
      benchmark::ClobberMemory();
    }
  });
  Register("fill/full/sdl2", [](benchmark::State& s) {
    SDL_Surface* dst = TheScene().screen;
    for (auto _ : s) {
      // SDL_FillRect takes a colour already in the surface's format, so both sides write the same
      // raw 16-bit value.
      SDL_FillRect(dst, nullptr, 0x0841);
      benchmark::ClobberMemory();
    }
  });
  Pairs().push_back({"fill/full/ours", "fill/full/sdl2", "fill/full vs SDL2", 0});
  Register("shade/full/ours", [](benchmark::State& s) {
    SDL_Surface* dst = TheScene().screen;
    for (auto _ : s) {
      media::FillRectAlpha16(dst->w, dst->h, Pixels(dst), Pitch(dst), 0, 0, kScreenW, kScreenH,
                             media::MakeARGB(kAlpha, 40, 80, 120), false);
      benchmark::ClobberMemory();
    }
  });
  // SDL2's surface API shades by blitting a plain-coloured surface at an alpha.
  Register("shade/full/sdl2", [](benchmark::State& s) {
    SDL_Surface* shade = TheScene().shade;
    Configure(shade, PeerMode::Alpha);
    SDL_Surface* dst = TheScene().screen;
    for (auto _ : s) {
      SDL_BlitSurface(shade, nullptr, dst, nullptr);
      benchmark::ClobberMemory();
    }
  });
  Pairs().push_back({"shade/full/ours", "shade/full/sdl2", "shade/full vs SDL2", 0});

  // Presentation: the RGB565 frame to a 32-bit display surface.
  Register("convert32/full/ours", [](benchmark::State& s) {
    SDL_Surface* src = TheScene().opaqueFull;
    SDL_Surface* dst = TheScene().screen32;
    for (auto _ : s) {
      // The destination goes in untyped because its pixels are 32 bits wide, with the depth as an
      // argument of its own.
      media::ConvertPixels16(kScreenW, kScreenH, dst->pixels, Pixels(src), 32, dst->pitch, src->pitch);
      benchmark::ClobberMemory();
    }
  });
  Register("convert32/full/sdl2", [](benchmark::State& s) {
    SDL_Surface* src = TheScene().opaqueFull;
    // The alpha benchmark uses this same surface and leaves it blending at 160. Without the reset
    // this run would time a blend instead of a conversion.
    Configure(src, PeerMode::Plain);
    SDL_Surface* dst = TheScene().screen32;
    for (auto _ : s) {
      SDL_BlitSurface(src, nullptr, dst, nullptr);
      benchmark::ClobberMemory();
    }
  });
  Pairs().push_back({"convert32/full/ours", "convert32/full/sdl2", "convert32/full vs SDL2", 0});

  // Unscaled keyed palette blits (the figures' layers) of a crowd figure's
  // size and of a sprite's: ours against the per-pixel loop of the plain
  // path, and the AVX2 path's two look-ups against each other.
  struct Indexed {
    const char* name;
    int w, h;
  };
  enum class Way { Ours, PerPixel, Gather, Shuffle };
  for (const Indexed& size : {Indexed{"figure", kFigureW, kFigureH}, Indexed{"sprite", kSpriteW, kSpriteH}}) {
    const std::string base = std::string("palette/") + size.name;
    // Runs one palette blit in the given way. Raster path and look-up are switched outside the
    // arguments of the blit, so they are changed before the loop and put back after it.
    const auto blit = [size](benchmark::State& s, Way way) {
      // Built once and shared by both sizes. The data is always 64 indices wide, so the figure
      // reads the top left 40x64 of it with the sprite's stride.
      static const std::vector<uint8_t> source = [] {
        std::vector<uint8_t> v(static_cast<size_t>(kSpriteW) * kSpriteH);
        std::mt19937 rng(9);
        for (size_t i = 0; i < v.size();) {
          const size_t run = 3 + rng() % 14;
          const bool clear = rng() % 2 == 0;
          for (size_t k = 0; k < run && i < v.size(); ++k, ++i)
            v[i] = clear ? 0 : static_cast<uint8_t>(1 + rng() % 255);
        }
        return v;
      }();
      static const std::vector<uint16_t> palette = [] {
        std::vector<uint16_t> p(256);
        std::mt19937 rng(10);
        // The low bit keeps entries 1 to 255 non-zero, so only index 0 maps to colour 0.
        for (auto& v : p) v = static_cast<uint16_t>(rng() | 1);
        p[0] = 0;
        return p;
      }();
      const media::RasterPath path = media::ActiveRasterPath();
      const media::PaletteLookup lookup = media::ActivePaletteLookup();
      if (way == Way::PerPixel) media::UseRasterPath(media::RasterPath::Scalar);
      if (way == Way::Gather || way == Way::Shuffle) {
        if (!media::UseRasterPath(media::RasterPath::Avx2)) {
          s.SkipWithError("no AVX2");
          return;
        }
        media::UsePaletteLookup(way == Way::Gather ? media::PaletteLookup::Gather : media::PaletteLookup::Shuffle);
      }
      SDL_Surface* dst = TheScene().screen;
      for (auto _ : s) {
        TRect to{kSpriteX, kSpriteY, kSpriteX + size.w, kSpriteY + size.h}, from{0, 0, size.w, size.h};
        media::StretchBlitIndexed8(dst->w, dst->h, Pixels(dst), source.data(), palette.data(), dst->pitch, kSpriteW, to,
                                   from, 1, 0, true);
        benchmark::ClobberMemory();
      }
      // Later benchmarks would otherwise run on the path or look-up forced here, and their "ours"
      // would no longer mean the active one.
      media::UseRasterPath(path);
      media::UsePaletteLookup(lookup);
    };
    Register(base + "/ours", [blit](benchmark::State& s) { blit(s, Way::Ours); });
    Register(base + "/per-pixel", [blit](benchmark::State& s) { blit(s, Way::PerPixel); });
    Register(base + "/avx2-gather", [blit](benchmark::State& s) { blit(s, Way::Gather); });
    Register(base + "/avx2-shuffle", [blit](benchmark::State& s) { blit(s, Way::Shuffle); });
    Pairs().push_back({base + "/ours", base + "/per-pixel", base + " vs the per-pixel loop", 0});
    // Here the ratio is shuffle over gather, so a value below 1 means the shuffles were faster.
    Pairs().push_back({base + "/avx2-shuffle", base + "/avx2-gather", base + " AVX2 shuffles vs gathers", 0});
  }

  // A sprite scaled to twice its size.
  Register("stretch/sprite/ours", [](benchmark::State& s) {
    SDL_Surface* src = TheScene().opaqueSprite;
    SDL_Surface* dst = TheScene().screen;
    const TRect to{kSpriteX, kSpriteY, kSpriteX + 2 * kSpriteW, kSpriteY + 2 * kSpriteH};
    for (auto _ : s) {
      media::StretchBlit16(Pixels(dst), Pixels(src), dst->pitch, src->pitch, to, {0, 0, kSpriteW, kSpriteH});
      benchmark::ClobberMemory();
    }
  });
  Register("stretch/sprite/sdl2", [](benchmark::State& s) {
    SDL_Surface* src = TheScene().opaqueSprite;
    // Undoes the blend mode and alpha that alpha/sprite/sdl2 leaves on this surface.
    Configure(src, PeerMode::Plain);
    SDL_Surface* dst = TheScene().screen;
    for (auto _ : s) {
      // Width and height here, where our version takes the right and bottom edges. It is rebuilt
      // each time because SDL_BlitScaled may write the clipped result back.
      SDL_Rect to{kSpriteX, kSpriteY, 2 * kSpriteW, 2 * kSpriteH};
      SDL_BlitScaled(src, nullptr, dst, &to);
      benchmark::ClobberMemory();
    }
  });
  Pairs().push_back({"stretch/sprite/ours", "stretch/sprite/sdl2", "stretch/sprite vs SDL2", 0});
}

}  // namespace

// Registration has to come before the run, since it fills both the benchmark list and the pairs.
// The path is printed first, before any palette run switches it for a while.
int main(int argc, char** argv) {
  std::printf("raster path: %s (GAME_RASTER_PATH picks another)\n",
              std::string(media::RasterPathName(media::ActiveRasterPath())).c_str());
  RegisterAll();
  return bench::RunWithRatios(argc, argv, Pairs());
}
