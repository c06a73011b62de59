#include "actors/sprites/figure_cache.h"

#include <emmintrin.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <exception>
#include <span>
#include <string>

#include "actors/sprites/sprite_set.h"
#include "actors/sprites/steady_world.h"
#include "media/raster/blits.h"
#include "media/raster/stretch_blits.h"
#include "platform/system/log.h"

namespace actors {

TFigureDraw* detail::openFigureDraw = nullptr;

namespace {

bool FigureRectEmpty(const TRect& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

// The 8 bytes of a walk's inputs from at, those past their end as 0.
uint64_t InputsWord(const uint8_t* bytes, std::size_t size, std::size_t at) {
  uint64_t word = 0;
  if (size - at >= sizeof word) {
    std::memcpy(&word, bytes + at, sizeof word);
  } else {
    for (std::size_t i = 0; at + i < size; ++i) word |= uint64_t{bytes[at + i]} << (8 * i);
  }
  return word;
}
// A hash of the first words of a walk's inputs: the person's own fields
// start them, his row and frame among them, so most of his other walks
// differ there.
uint64_t InputsHead(const uint8_t* bytes, std::size_t size) {
  constexpr std::size_t kHeadWords = 8;
  uint64_t hash = 0;
  for (std::size_t i = 0; i < kHeadWords && i * sizeof(uint64_t) < size; ++i) {
    hash = (hash ^ InputsWord(bytes, size, i * sizeof(uint64_t))) * 0x9E3779B97F4A7C15u;
  }
  return hash;
}
// The most words a kept walk holds apart from the bytes it shares.
constexpr std::size_t kInputPatches = TFigureCache::TReplay::kPatches;
static_assert(TFigureInputs::kCapacity <= UINT16_MAX, "a kept walk's sizes and places are 16-bit");
static_assert(TFigureCache::kPicturesPerPerson <= UINT8_MAX, "a kept walk names its picture's place in 8 bits");

TRect FigureRectUnion(const TRect& a, const TRect& b) {
  return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

TRect FigureRectClip(const TRect& r, int32_t w, int32_t h) {
  return {std::max(r.Left, 0), std::max(r.Top, 0), std::min(r.Right, w), std::min(r.Bottom, h)};
}

TRect FigureRectMoved(const TRect& r, int32_t dx, int32_t dy) {
  return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

// A layer's fields end at its Src, with no padding among them: they are
// hashed as bytes.
constexpr std::size_t kLayerBytes = offsetof(TFigureLayer, Src) + sizeof(TRect);
static_assert(offsetof(TFigureLayer, ShapeRow) == 4 && offsetof(TFigureLayer, FrameIndex) == 8 &&
                  offsetof(TFigureLayer, Colour) == 16 && offsetof(TFigureLayer, Dst) == 16 + sizeof(TColourKey) &&
                  offsetof(TFigureLayer, Src) == offsetof(TFigureLayer, Dst) + sizeof(TRect) && kLayerBytes % 4 == 0,
              "a layer's fields lie back to back");

uint64_t FigureLayersHash(std::span<const TFigureLayer> layers) {
  uint64_t hash = layers.size();
  for (const TFigureLayer& l : layers) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(&l);
    for (std::size_t at = 0; at < kLayerBytes; at += 4) {
      uint32_t word;
      std::memcpy(&word, bytes + at, sizeof word);
      hash = (hash ^ word) * 0x9E3779B97F4A7C15u;
    }
  }
  return hash ^ hash >> 29;
}

std::size_t FigureEntryBytes(const TFigureCache::TEntry& e) {
  return (e.Pixels ? e.Pixels->size() * sizeof(uint16_t) : 0) + e.Layers.size() * sizeof(TFigureLayer);
}

// The picture copied with 0 as its key, whatever key another drawer left set.
class TFigureKeyZero {
 public:
  TFigureKeyZero() : saved_(media::ColorKey) { media::ColorKey = 0; }
  ~TFigureKeyZero() { media::ColorKey = saved_; }
  TFigureKeyZero(const TFigureKeyZero&) = delete;
  TFigureKeyZero& operator=(const TFigureKeyZero&) = delete;

 private:
  uint16_t saved_;
};

}  // namespace

// ---- what a walk reads of the world

namespace {

struct TFigureWorld {
  const void* Tables;
  uint16_t* Screen;
  int32_t Width, Height, Pitch, Scene, WorkingPartner;
  uint8_t DataLevel, Is555, Busy, MiniGame, Conundrum, EventDisplay, Listed, ListedAny, ListedFight, FieldExists,
      Camera, Presentation, FirstPhase, ManagerMode, TintBox, RobotBox, Effect3, Effect4, LocalMoveOn, LocalSwimming,
      LocalFight;
};

// The answers no person's draw changes: read once while a pass of the
// scene's people is open.
void FillSteadyWorld(TSpriteWorld& w, TFigureWorld& world) {
  const TSpriteTarget screen = w.MainSurface();
  world.Tables = w.Tables();
  world.Screen = screen.Pixels;
  world.Width = screen.Width, world.Height = screen.Height, world.Pitch = screen.Pitch;
  world.Scene = w.LocalScene();
  world.WorkingPartner = w.WorkingPartnerId();
  world.DataLevel = w.DataLevel();
  world.Is555 = w.DisplayIs555();
  world.Busy = w.ClientBusy();
  world.MiniGame = w.MiniGame();
  world.Conundrum = w.ConundrumShown();
  world.EventDisplay = w.EventDisplayFlag();
  world.FieldExists = w.FightFieldExists();
  world.Camera = w.FightCameraFlag();
  world.Presentation = w.FightPresentation();
  world.FirstPhase = w.FightFirstPhase();
  world.ManagerMode = w.FightManagerMode();
  world.TintBox = w.DebugTintBox();
  world.RobotBox = w.DebugRobotBox();
  world.Effect3 = w.SceneHasEffect(3, world.Scene);
  world.Effect4 = w.SceneHasEffect(4, world.Scene);
}

int g_worldPasses = 0;
TFigureWorld g_steadyWorld;
TSteadyWorld g_drawWorld;

}  // namespace

TFigureWorldPass::TFigureWorldPass() {
  if (g_worldPasses++ != 0) return;
  TSpriteWorld& w = SpriteWorld();
  std::memset(&g_steadyWorld, 0, sizeof g_steadyWorld);  // the padding too
  FillSteadyWorld(w, g_steadyWorld);
  g_drawWorld.Read(w);
  detail::steadyWorld = &g_drawWorld;
}

TFigureWorldPass::~TFigureWorldPass() {
  if (--g_worldPasses == 0) detail::steadyWorld = nullptr;
}

void AddFigureWorld(TFigureInputs& in) {
  TSpriteWorld& w = SpriteWorld();
  TFigureWorld world;
  if (g_worldPasses != 0) {
    world = g_steadyWorld;
  } else {
    std::memset(&world, 0, sizeof world);  // the padding too
    FillSteadyWorld(w, world);
  }
  // The local player's state, and the listed scene's answers that ask it, as
  // they are now: the local player's own draw may change them. The usable
  // listed scene asks more of that state the fewer states it allows: the one
  // that allows every state asks none of it, and is read as the draws read it.
  const TSpritePerson* local = steady::LocalPlayer();
  world.ListedFight = steady::ListedAnyState();
  world.Listed = world.ListedFight && w.ListedScene(false, false);
  world.ListedAny = world.ListedFight && w.ListedScene(false, true);
  world.LocalMoveOn = local ? local->MoveOn : 2;
  world.LocalSwimming = local && local->IsSwimming();
  world.LocalFight = local ? local->FightState : 0;
  in.Add(world);
}

// ---- the cache

TFigureCache& FigureCache() {
  static TFigureCache cache;
  return cache;
}

void TFigureCache::Clear() {
  entries_.clear();
  byLayers_.clear();
  ++epoch_;
  heldBytes_ = 0;
  pictures_ = 0;
}

void TFigureCache::Forget(const void* person) {
  if (!live_) return;
  TFigureCache& cache = *live_;
  const auto it = cache.entries_.find(person);
  if (it == cache.entries_.end()) return;
  for (TEntry& picture : it->second.Pictures)
    if (picture.LastDrawn != 0) cache.LetGo(it->second, picture);
  cache.entries_.erase(it);
  ++cache.epoch_;
}

TFigureCache::TPerson* TFigureCache::Find(const void* person, int32_t scene, bool fighting, TKeptHint* hint) {
  if (scene != scene_ || fighting != fighting_) {
    Clear();
    scene_ = scene;
    fighting_ = fighting;
  }
  if (hint && hint->Epoch == epoch_) {
    auto* kept = static_cast<TPerson*>(hint->Entry);
    if (kept && kept->Owner == person) return kept;
  }
  const auto it = entries_.find(person);
  if (it == entries_.end()) return nullptr;
  if (hint) hint->Entry = &it->second, hint->Epoch = epoch_;
  return &it->second;
}

TFigureCache::TEntry& TFigureCache::Place(const void* person) {
  TPerson& own = entries_[person];
  own.Owner = person;
  // A free place, a new one, else the person's least recently drawn picture.
  TEntry* slot = nullptr;
  for (TEntry& e : own.Pictures) {
    if (slot == nullptr || e.LastDrawn < slot->LastDrawn) slot = &e;
    if (e.LastDrawn == 0) break;
  }
  if (slot == nullptr || (slot->LastDrawn != 0 && own.Pictures.size() < kPicturesPerPerson)) {
    slot = &own.Pictures.emplace_back();
  } else if (slot->LastDrawn != 0) {
    LetGo(own, *slot, true);
  } else {
    LetGoBuffers(*slot, true);
  }
  return *slot;
}

void TFigureCache::Kept(const void* person, TEntry& slot) {
  TPerson& own = entries_.at(person);
  slot.LastDrawn = ++draws_;
  slot.Serial = ++serials_;
  byLayers_[slot.Hash] = TPictureRef{person, slot.Serial, static_cast<uint8_t>(&slot - own.Pictures.data())};
  ++own.Kept;
  ++pictures_;
  heldBytes_ += FigureEntryBytes(slot);
  while (heldBytes_ > budget_ && pictures_ > 1) {
    auto oldestPerson = entries_.end();
    TEntry* oldest = nullptr;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      for (TEntry& e : it->second.Pictures) {
        if (e.LastDrawn != 0 && &e != &slot && (oldest == nullptr || e.LastDrawn < oldest->LastDrawn)) {
          oldest = &e;
          oldestPerson = it;
        }
      }
    }
    LetGo(oldestPerson->second, *oldest);
    if (oldestPerson->second.Kept == 0) {
      entries_.erase(oldestPerson);
      ++epoch_;
    }
    ++evicted_;
  }
}

void TFigureCache::LetGo(TPerson& person, TEntry& picture, bool keepBuffers) {
  if (const auto it = byLayers_.find(picture.Hash); it != byLayers_.end() && it->second.Serial == picture.Serial)
    byLayers_.erase(it);
  heldBytes_ -= FigureEntryBytes(picture);
  LetGoBuffers(picture, keepBuffers);
  --person.Kept;
  --pictures_;
}

void TFigureCache::LetGoBuffers(TEntry& picture, bool keepBuffers) {
  if (!keepBuffers) {
    picture = TEntry{};
    return;
  }
  std::vector<TFigureLayer> layers = std::move(picture.Layers);
  // Pixels others took stay theirs.
  std::shared_ptr<TPixels> pixels = picture.Pixels.use_count() == 1 ? std::move(picture.Pixels) : nullptr;
  layers.clear();
  if (pixels) pixels->clear();
  picture = TEntry{};
  picture.Layers = std::move(layers);
  picture.Pixels = std::move(pixels);
}

template <class Serves>
const TFigureCache::TEntry* TFigureCache::OthersPicture(const void* person, uint64_t hash,
                                                        std::span<const TFigureLayer> layers, Serves serves) const {
  const auto it = byLayers_.find(hash);
  if (it == byLayers_.end()) return nullptr;
  const TPictureRef& ref = it->second;
  if (ref.Owner == person) return nullptr;
  const auto owner = entries_.find(ref.Owner);
  if (owner == entries_.end() || ref.Slot >= owner->second.Pictures.size()) return nullptr;
  const TEntry& e = owner->second.Pictures[ref.Slot];
  if (e.LastDrawn == 0 || e.Serial != ref.Serial) return nullptr;
  if (!std::equal(e.Layers.begin(), e.Layers.end(), layers.begin(), layers.end()) || !serves(e)) return nullptr;
  return &e;
}

TFigureCache::TPixels& TFigureCache::Canvas(std::size_t pixels) {
  if (canvas_.size() != pixels) canvas_.assign(pixels, 0);
  return canvas_;
}

// ---- one figure's draw

TFigureDraw::TFigureDraw(const void* person, TKeptHint* hint) {
  TFigureCache& cache = FigureCache();
  if (!cache.Enabled() || detail::openFigureDraw != nullptr) return;
  TSpriteWorld& w = SpriteWorld();
  screen_ = steady::MainSurface();
  if (!screen_.Pixels || screen_.Width <= 0 || screen_.Height <= 0 || screen_.Pitch < 2 * screen_.Width) return;
  active_ = true;
  detail::openFigureDraw = this;
  person_ = person;
  figures_ = cache.Find(person, w.LocalScene(), steady::LocalFights(), hint);
  // His walks and pictures are looked through once his inputs are read:
  // their lines are on their way meanwhile.
  if (figures_ != nullptr) {
    for (const TFigureCache::TReplay& r : figures_->Replays) {
      __builtin_prefetch(&r.Bytes);
      __builtin_prefetch(&r.Slot);
    }
    for (const TFigureCache::TEntry& e : figures_->Pictures) __builtin_prefetch(&e.LastDrawn);
  }
  held_ = &cache.heldLayers_;
  held_->clear();
  outer_ = media::RasterTrace;
  media::RasterTrace = this;
}

TFigureDraw::~TFigureDraw() {
  if (!active_) return;
  try {
    Finish();
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("figure not drawn: ") + e.what());
    if (state_ == TState::Composing) ClearCanvas();
  }
  media::RasterTrace = outer_;
  detail::openFigureDraw = nullptr;
  held_->clear();
}

void TFigureDraw::ChooseEntry() {
  if (entryChosen_) return;
  entryChosen_ = true;
  // The last drawn first: a figure that stays as it was matches it.
  if (figures_ == nullptr) return;
  for (TFigureCache::TEntry& e : figures_->Pictures) {
    if (e.LastDrawn != 0 && (entry_ == nullptr || e.LastDrawn > entry_->LastDrawn)) entry_ = &e;
  }
}

TSpriteTarget TFigureDraw::CanvasTarget() const { return {canvas_, screen_.Width, screen_.Height, 2 * screen_.Width}; }

TFigureTaken TFigureDraw::Take(Trole_show& set, int32_t shapeRow, int64_t frameIndex, const JmaFrameHeader& header,
                               const TColourKey& colour, const TRect& dst, const TRect& src, bool plain) {
  if (!active_ || state_ == TState::Direct) return {};
  if (!plain) {
    const bool read = !held_->empty();
    Break();
    return {TFigureTake::Draw, read};
  }
  ChooseEntry();
  // Every plain layer is held: it matches one of his pictures so far, or
  // none, and the end finds the held layers among the others' pictures or
  // composes them.
  const TFigureHeldLayer layer{&set, header, {set.Serial(), shapeRow, frameIndex, colour, dst, src}};
  union_ = held_->empty() ? dst : FigureRectUnion(union_, dst);
  if (entry_) {
    const std::size_t i = held_->size();
    const TRect& first = held_->empty() ? dst : held_->front().Layer.Dst;
    TFigureLayer relative = layer.Layer;
    relative.Dst = FigureRectMoved(dst, -first.Left, -first.Top);
    if (!(i < entry_->Layers.size() && relative == entry_->Layers[i] && Serves(*entry_, first))) {
      entry_ = OtherPicture(i, &relative, first);
    }
  }
  held_->push_back(layer);
  return {TFigureTake::Skip, false};
}

void TFigureDraw::Shadow(TShadowSize size, int32_t x, int32_t y) {
  TSpriteWorld& w = SpriteWorld();
  // Over held layers or a figure drawn as it comes it is another drawer's pass.
  if (!active_ || state_ != TState::Matching || !held_->empty() || shadowCount_ == kShadows) {
    return w.DrawShadow(size, x, y);
  }
  own_ = true;
  w.DrawShadow(size, x, y);
  own_ = false;
  shadows_[shadowCount_++] = {size, x, y};
}

void TFigureDraw::Note(const media::TRasterCall& call) {
  if (!own_ && call.Dst == screen_.Pixels) {
    foreign_ = true;
    if (Holding()) Break();
  }
  if (canvas_ != nullptr && call.Dst == canvas_) return;  // the composition is no screen call
  if (outer_) outer_->Note(call);
}

void TFigureDraw::Break() {
  if (state_ == TState::Direct) return;
  own_ = true;
  DrawHeld(screen_);
  own_ = false;
  state_ = TState::Direct;
}

void TFigureDraw::DrawHeld(const TSpriteTarget& target) {
  const bool ownBefore = own_;
  own_ = true;
  for (const TFigureHeldLayer& h : *held_) {
    const std::span<const uint8_t> block = h.Set->BlockOfRow(h.Layer.ShapeRow);
    const std::span<const uint8_t> pixels = FramePixels(block, h.Header);
    const std::span<const uint8_t> palette = PaletteOf(block);
    if (pixels.empty() || palette.empty()) {
      whole_ = false;
      continue;
    }
    const TColourTable& table = h.Set->ColourTables().Find(h.Layer.Colour, palette);
    TRect dst = h.Layer.Dst, src = h.Layer.Src;
    media::StretchBlitIndexed8(target.Width, target.Height, target.Pixels, pixels.data(), table.data(), target.Pitch,
                               static_cast<int32_t>(FrameStride(h.Header.Width)), dst, src, 1, 0xFFFFFFFFu, true);
  }
  own_ = ownBefore;
}

void TFigureDraw::CopyToScreen(const uint16_t* pixels, int32_t pitch, int32_t x, int32_t y, int32_t w, int32_t h) {
  const TFigureKeyZero key;
  media::BlitKeyed16(screen_.Width, screen_.Height, screen_.Pixels, pixels, screen_.Pitch, pitch, x, y,
                     TRect{0, 0, w, h});
}

void TFigureDraw::CopyToScreen(const TFigureCache::TEntry& picture, int32_t x, int32_t y) {
  if (picture.W <= 0 || picture.H <= 0 || !picture.Pixels) return;
  const TFigureKeyZero key;
  media::BlitKeyedInked16(screen_.Width, screen_.Height, screen_.Pixels, screen_.Pitch, picture.Pixels->data(),
                          2 * (picture.Inked.Right - picture.Inked.Left), x, y, picture.W, picture.H, picture.Inked);
}

bool TFigureDraw::Serves(const TFigureCache::TEntry& picture, const TRect& first) const {
  if (!picture.Anchored) return true;
  // The same part of the layers shows, or none of them does.
  const TRect cut =
      FigureRectClip(FigureRectMoved(picture.Whole, first.Left, first.Top), screen_.Width, screen_.Height);
  if (FigureRectEmpty(cut) || picture.W <= 0 || picture.H <= 0) {
    return FigureRectEmpty(cut) && (picture.W <= 0 || picture.H <= 0);
  }
  return cut == TRect{first.Left + picture.X, first.Top + picture.Y, first.Left + picture.X + picture.W,
                      first.Top + picture.Y + picture.H};
}

TFigureCache::TEntry* TFigureDraw::OtherPicture(std::size_t count, const TFigureLayer* next, const TRect& first) const {
  if (figures_ == nullptr || entry_ == nullptr) return nullptr;
  for (TFigureCache::TEntry& e : figures_->Pictures) {
    if (e.LastDrawn == 0 || &e == entry_ || e.Layers.size() < count + (next ? 1 : 0) || !Serves(e, first)) continue;
    if (next == nullptr && e.Layers.size() != count) continue;
    // The held layers match entry_'s first ones.
    if (!std::equal(e.Layers.begin(), e.Layers.begin() + static_cast<std::ptrdiff_t>(count), entry_->Layers.begin())) {
      continue;
    }
    if (next == nullptr || e.Layers[count] == *next) return &e;
  }
  return nullptr;
}

void TFigureDraw::Finish() {
  TFigureCache& cache = FigureCache();
  if (replayed_) return;
  if (figures_ != nullptr && steps_ != 0) ++figures_->Steps;
  ChooseEntry();
  bool matched = state_ == TState::Matching && entry_ && held_->size() == entry_->Layers.size();
  if (state_ == TState::Matching && entry_ && !held_->empty() && !matched) {
    if (TFigureCache::TEntry* other = OtherPicture(held_->size(), nullptr, held_->front().Layer.Dst)) {
      entry_ = other;
      matched = true;
    }
  }
  const TFigureCache::TEntry* others = nullptr;
  uint64_t hash = 0;  // of cache.relative_, the held layers from the first one's corner
  if (state_ == TState::Matching && !held_->empty() && !matched) {
    const TRect& first = held_->front().Layer.Dst;
    cache.relative_.clear();
    for (const TFigureHeldLayer& l : *held_) {
      cache.relative_.push_back(l.Layer);
      cache.relative_.back().Dst = FigureRectMoved(l.Layer.Dst, -first.Left, -first.Top);
    }
    hash = FigureLayersHash(cache.relative_);
    others = cache.OthersPicture(person_, hash, cache.relative_,
                                 [&](const TFigureCache::TEntry& e) { return Serves(e, first); });
    if (others == nullptr) {
      state_ = TState::Composing;
      canvas_ = cache.Canvas(std::size_t(screen_.Width) * std::size_t(screen_.Height)).data();
      DrawHeld(CanvasTarget());
    }
  }
  // Our own copy below is a screen call like any other.
  media::RasterTrace = outer_;
  detail::openFigureDraw = nullptr;
  own_ = true;
  if (matched && !held_->empty()) {
    const TRect& first = held_->front().Layer.Dst;
    entry_->LastDrawn = ++cache.draws_;
    ++cache.copied_;
    KeepReplay(*entry_);
    CopyToScreen(*entry_, first.Left + entry_->X, first.Top + entry_->Y);
    return;
  }
  if (others != nullptr) return KeepOthersPicture(*others);
  if (TFigureCache::TReplay* same = SameInputs(steps_ != 0)) same->Valid = false;
  if (state_ != TState::Composing) return;
  const TRect shown = FigureRectClip(union_, screen_.Width, screen_.Height);
  const bool none = FigureRectEmpty(shown);
  const int32_t w = none ? 0 : shown.Right - shown.Left, h = none ? 0 : shown.Bottom - shown.Top;
  const uint16_t* from = canvas_ + (none ? 0 : int64_t(shown.Top) * screen_.Width + shown.Left);
  const bool keep = whole_ && union_.Right - union_.Left <= TFigureCache::kLargestSide &&
                    union_.Bottom - union_.Top <= TFigureCache::kLargestSide;
  // The canvas's block that holds ink: the rest of it is 0.
  TRect drawn = shown;
  if (keep) {
    // Kept from the first layer's corner, so that it serves wherever the person stands.
    const TRect& first = held_->front().Layer.Dst;
    TFigureCache::TEntry& e = cache.Place(person_);
    // The buffers of the picture let go here serve where they fit: the
    // layers' exactly, the pixels' with little to spare; others are not
    // held at the size of a larger picture.
    if (e.Layers.capacity() != held_->size()) {
      e.Layers = {};
      e.Layers.reserve(held_->size());
    }
    e.Layers.assign(cache.relative_.begin(), cache.relative_.end());
    if (!none) e.X = shown.Left - first.Left, e.Y = shown.Top - first.Top, e.W = w, e.H = h;
    e.Anchored = !(shown == union_);
    e.Whole = FigureRectMoved(union_, -first.Left, -first.Top);
    if (!none) {
      e.Inked = media::InkedBounds(from, w, h, 2 * screen_.Width, 0);
      drawn = FigureRectMoved(e.Inked, shown.Left, shown.Top);
    }
    const int32_t inkedW = e.Inked.Right - e.Inked.Left, inkedH = e.Inked.Bottom - e.Inked.Top;
    const std::size_t pixels = std::size_t(inkedW) * std::size_t(inkedH);
    if (!e.Pixels || e.Pixels.use_count() > 1 || e.Pixels->capacity() > pixels + pixels / 2)
      e.Pixels = std::make_shared<TFigureCache::TPixels>();
    e.Pixels->resize(pixels);
    const uint16_t* inked = from + int64_t(e.Inked.Top) * screen_.Width + e.Inked.Left;
    for (int32_t y = 0; y < inkedH; ++y)
      std::copy_n(inked + int64_t(y) * screen_.Width, inkedW, e.Pixels->data() + int64_t(y) * inkedW);
    e.Hash = hash;
    cache.Kept(person_, e);
    ++cache.composed_;
    figures_ = &cache.entries_.at(person_);
    KeepReplay(e);
  }
  if (none || FigureRectEmpty(drawn)) return;
  CopyToScreen(canvas_ + int64_t(drawn.Top) * screen_.Width + drawn.Left, 2 * screen_.Width, drawn.Left, drawn.Top,
               drawn.Right - drawn.Left, drawn.Bottom - drawn.Top);
  ClearCanvas(drawn);
}

void TFigureDraw::KeepOthersPicture(const TFigureCache::TEntry& others) {
  TFigureCache& cache = FigureCache();
  if (TFigureCache::TReplay* same = SameInputs(steps_ != 0)) same->Valid = false;
  // His own entry, so that his walks name a picture of his; the pixels are shared.
  TFigureCache::TEntry& e = cache.Place(person_);
  e = others;  // its draw and serial are his own once kept
  cache.Kept(person_, e);
  ++cache.shared_;
  figures_ = &cache.entries_.at(person_);
  KeepReplay(e);
  const TRect& first = held_->front().Layer.Dst;
  CopyToScreen(e, first.Left + e.X, first.Top + e.Y);
}

void TFigureDraw::Tested(const Trole_show& set, const TRect& rect, bool pointed, const Trole_show* leader) {
  if (!active_) return;
  tested_ = testedAny_ ? FigureRectUnion(tested_, rect) : rect;
  testedAny_ = true;
  pointed_ = pointed_ || pointed;
  if (leader && leader->FigureHit != 0) pointed_ = true;
  // A leader tested earlier in this walk was left as the walk left it;
  // another's flag is whatever its last drawer left.
  if (leader == &set ||
      std::any_of(held_->begin(), held_->end(), [leader](const TFigureHeldLayer& l) { return l.Set == leader; })) {
    return;
  }
  const auto end = leaders_.begin() + static_cast<std::ptrdiff_t>(leaderCount_);
  if (leader && std::find(leaders_.begin(), end, leader) == end) {
    if (leaderCount_ < kLeaders) {
      leaders_[leaderCount_++] = leader;
    } else {
      pointed_ = true;  // too many to check again: not replayed
    }
  }
}

void TFigureDraw::FrameAsked(const void* person, int32_t period, bool due) {
  if (!active_) return;
  if (person != person_) otherTimed_ = true;
  // Those asked after a step find the frame just stamped, as a replay's would.
  if (due && steps_++ == 0) stepPeriod_ = period;
  if (steps_ == 0) patience_ = std::min(patience_, period);
}

bool TFigureDraw::StartedFromInputs(const TFigureCache::TReplay& r) const {
  const std::size_t n = inputs_.Size();
  if (r.Bytes == nullptr || r.Size != n) return false;
  const uint8_t* in = inputs_.Data();
  const uint8_t* base = r.Bytes;
  // The words apart first: walks of one person differ most in those.
  for (std::size_t i = 0; i < r.PatchCount; ++i) {
    if (InputsWord(in, n, r.PatchAt[i]) != r.PatchWord[i]) return false;
  }
  std::size_t at = 0;
  for (std::size_t i = 0; i < r.PatchCount; ++i) {
    const std::size_t offset = r.PatchAt[i];
    if (std::memcmp(in + at, base + at, offset - at) != 0) return false;
    at = std::min<std::size_t>(offset + sizeof(uint64_t), n);
  }
  return std::memcmp(in + at, base + at, n - at) == 0;
}

TFigureCache::TReplay* TFigureDraw::SameInputs(bool stepped) const {
  if (!inputsGiven_ || figures_ == nullptr) return nullptr;
  for (TFigureCache::TReplay& r : figures_->Replays) {
    if (r.Valid && r.Head == head_ && (r.StepPeriod >= 0) == stepped && StartedFromInputs(r)) return &r;
  }
  return nullptr;
}

bool TFigureDraw::Replay(int32_t placeX, int32_t placeY, int64_t frameAge, bool due) {
  const TFigureInputs& inputs = inputs_;
  if (!active_ || !inputs.Complete()) return false;
  inputsGiven_ = true;
  head_ = InputsHead(inputs.Data(), inputs.Size());
  placeX_ = placeX, placeY_ = placeY;
  // The kept walk whose frame would come out as it did: stepped at its
  // period, and not before, where the frame is due now; else not stepped.
  if (figures_ == nullptr) return false;
  TFigureCache::TReplay* kept = nullptr;
  for (TFigureCache::TReplay& r : figures_->Replays) {
    if (r.Valid && r.Head == head_ && (r.StepPeriod >= 0) == due && r.Patience >= frameAge &&
        (r.StepPeriod < 0 || r.StepPeriod < frameAge) && StartedFromInputs(r)) {
      kept = &r;
      break;
    }
  }
  if (kept == nullptr || kept->SetGeneration != TFigureCache::setGeneration_) return false;
  const TFigureCache::TReplay& r = *kept;
  if (r.Slot >= figures_->Pictures.size()) return false;
  TFigureCache::TEntry* picture = &figures_->Pictures[r.Slot];
  if (picture->LastDrawn == 0 || picture->Serial != r.Picture) return false;
  const int32_t dx = placeX - r.PlaceX, dy = placeY - r.PlaceY;
  if ((dx != 0 || dy != 0) && !Serves(*picture, FigureRectMoved(r.First, dx, dy))) return false;
  for (const Trole_show* leader : r.Leaders) {
    if (leader->FigureHit != 0) return false;
  }
  const TRect tested = FigureRectMoved(r.Tested, dx, dy);
  const TPoint pointer = steady::MainPointer();
  if (pointer.X >= tested.Left && pointer.X <= tested.Right && pointer.Y >= tested.Top && pointer.Y <= tested.Bottom) {
    return false;
  }
  // The flags each layer's pointer test would leave.
  for (Trole_show* set : r.Sets) set->LayerHit = set->FigureHit = 0;
  TFigureCache& cache = FigureCache();
  picture->LastDrawn = ++cache.draws_;
  kept->LastUsed = cache.draws_;
  if (r.StepPeriod >= 0) ++figures_->Steps;
  kept->LastStep = figures_->Steps;
  ++cache.copied_;
  ++cache.replayed_;
  replayed_ = true;
  replay_ = kept;
  frameCount_ = r.FrameCount;
  frameNo_ = r.FrameNo;
  steps_ = r.StepPeriod >= 0 ? 1 : 0;
  own_ = true;
  for (std::size_t i = 0; i < r.ShadowCount; ++i) {
    const TShadowPass& s = r.Shadows[i];
    SpriteWorld().DrawShadow(s.Size, s.X + placeX, s.Y + placeY);
  }
  CopyToScreen(*picture, r.First.Left + dx + picture->X, r.First.Top + dy + picture->Y);
  own_ = false;
  return true;
}

void TFigureDraw::WriteKeptFrames(std::array<TKeptEntry, kKeptFrames>& frames) const {
  if (replay_ == nullptr) return;
  std::size_t i = 0;
  for (std::size_t k = 0; k < kKeptFrames && i < replay_->Frames.size(); ++k) {
    if ((replay_->FramesKept >> k & 1u) != 0) frames[k].Frame = replay_->Frames[i++];
  }
}

void TFigureDraw::KeepReplay(const TFigureCache::TEntry& entry) {
  TFigureCache::TReplay* same = SameInputs(steps_ != 0);
  if (same) same->Valid = false;
  if (!inputsGiven_ || !inputsKept_ || foreign_ || pointed_ || !whole_ || !testedAny_ || held_->empty() ||
      otherTimed_ || steps_ > 1) {
    return;
  }
  std::vector<Trole_show*>& sets = FigureCache().replaySets_;
  sets.clear();
  for (const TFigureHeldLayer& l : *held_) {
    if (l.Set->LayerHit != 0 || l.Set->FigureHit != 0) return;
    if (std::find(sets.begin(), sets.end(), l.Set) == sets.end()) sets.push_back(l.Set);
  }
  // The person's pointer flag comes from the set drawn last.
  if (std::find(sets.begin(), sets.end(), lastSet_) == sets.end()) return;
  // The same inputs' place, else a free one, a new one, else one let go.
  // The walks between steps outnumber the steps in a cycle: one of them lets
  // go the least recently used stepped walk or one not used through a whole
  // cycle of the row, else, past the few a person keeps, the least recently
  // used (or a new place, for a rider); a stepped walk only the former. So
  // a cycle longer than a person keeps keeps the walks between its steps,
  // and a short one its steps as well.
  TFigureCache::TReplay* slot = same;
  if (slot == nullptr) {
    std::vector<TFigureCache::TReplay>& replays = figures_->Replays;
    // Grown by steps, so that a person who keeps a walk or two holds no more.
    const auto grown = [&replays] {
      if (replays.size() == replays.capacity()) {
        replays.reserve(std::min(TFigureCache::kMostReplaysPerPerson, std::max<std::size_t>(2, 2 * replays.size())));
      }
      return &replays.emplace_back();
    };
    for (TFigureCache::TReplay& r : replays) {
      if (!r.Valid) {
        slot = &r;
        break;
      }
    }
    if (slot == nullptr && replays.size() < TFigureCache::kReplaysPerPerson) slot = grown();
    if (slot == nullptr) {
      TFigureCache::TReplay *spare = nullptr, *oldest = nullptr;
      for (TFigureCache::TReplay& r : replays) {
        const bool idle = figures_->Steps - r.LastStep > frameCount_;
        if ((r.StepPeriod >= 0 || idle) && (spare == nullptr || r.LastUsed < spare->LastUsed)) spare = &r;
        if (oldest == nullptr || r.LastUsed < oldest->LastUsed) oldest = &r;
      }
      if (spare == nullptr && steps_ == 0 && partnerFramed_ && replays.size() < TFigureCache::kMostReplaysPerPerson) {
        slot = grown();
      } else {
        slot = spare != nullptr ? spare : steps_ != 0 ? nullptr : oldest;
      }
      if (slot == nullptr) return;
    }
  }
  TFigureCache::TReplay& r = *slot;
  r.Sets.assign(sets.begin(), sets.end());
  r.Leaders.assign(leaders_.begin(), leaders_.begin() + static_cast<std::ptrdiff_t>(leaderCount_));
  // A person's walks differ in a few words of their inputs (the frame, the
  // direction): they share the bytes of one and keep their own words apart.
  const std::size_t n = inputs_.Size();
  const uint8_t* in = inputs_.Data();
  std::shared_ptr<const std::vector<uint8_t>>& base = figures_->Inputs;
  r.PatchCount = 0;
  bool shared = base && base->size() == n;
  if (shared) {
    const uint8_t* kept = base->data();
    constexpr std::size_t kBlock = 16;  // two words, compared at once
    constexpr std::size_t kGroup = 4 * kBlock;
    const std::size_t whole = n / kBlock * kBlock;
    const auto same = [in, kept](std::size_t at) {
      return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + at)),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(kept + at)));
    };
    for (std::size_t block = 0; block < n && shared; block += kBlock) {
      // Most of the inputs are as the base has them: four blocks at a time
      // are passed over where all of them are.
      while (block % kGroup == 0 && block + kGroup <= whole &&
             _mm_movemask_epi8(_mm_and_si128(_mm_and_si128(same(block), same(block + kBlock)),
                                             _mm_and_si128(same(block + 2 * kBlock), same(block + 3 * kBlock)))) ==
                 0xFFFF) {
        block += kGroup;
      }
      if (block >= n) break;
      if (block < whole && _mm_movemask_epi8(same(block)) == 0xFFFF) continue;
      for (std::size_t at = block; at < std::min(block + kBlock, n); at += sizeof(uint64_t)) {
        const uint64_t word = InputsWord(in, n, at);
        if (word == InputsWord(kept, n, at)) continue;
        if (r.PatchCount == kInputPatches) {
          shared = false;
          break;
        }
        r.PatchAt[r.PatchCount] = static_cast<uint16_t>(at);
        r.PatchWord[r.PatchCount++] = word;
      }
    }
  }
  if (!shared) {
    base = std::make_shared<const std::vector<uint8_t>>(in, in + n);
    r.PatchCount = 0;
  }
  r.Base = base;
  r.Bytes = base->data();
  r.Head = head_;
  r.Size = static_cast<uint16_t>(n);
  r.Patience = patience_;
  r.StepPeriod = steps_ != 0 ? stepPeriod_ : -1;
  r.FramesKept = writtenMask_;
  r.Frames.clear();
  for (std::size_t k = 0; k < kKeptFrames; ++k) {
    if ((writtenMask_ >> k & 1u) != 0) r.Frames.push_back(written_.Frames[k]);
  }
  r.FrameNo = frameNo_;
  r.FrameCount = frameCount_;
  r.PlaceX = placeX_, r.PlaceY = placeY_;
  r.First = held_->front().Layer.Dst;
  r.Tested = tested_;
  r.ShadowCount = static_cast<uint8_t>(shadowCount_);
  for (std::size_t i = 0; i < shadowCount_; ++i)
    r.Shadows[i] = {shadows_[i].Size, shadows_[i].X - placeX_, shadows_[i].Y - placeY_};
  r.SetGeneration = TFigureCache::setGeneration_;
  r.Picture = entry.Serial;
  r.Slot = static_cast<uint8_t>(&entry - figures_->Pictures.data());
  r.LastUsed = FigureCache().draws_;
  r.LastStep = figures_->Steps;
  r.Valid = true;
}

void TFigureDraw::ClearCanvas() { ClearCanvas(FigureRectClip(union_, screen_.Width, screen_.Height)); }

void TFigureDraw::ClearCanvas(const TRect& block) {
  if (canvas_ == nullptr || FigureRectEmpty(block)) return;
  for (int32_t y = block.Top; y < block.Bottom; ++y) {
    std::fill_n(canvas_ + int64_t(y) * screen_.Width + block.Left, block.Right - block.Left, uint16_t{0});
  }
}

}  // namespace actors
