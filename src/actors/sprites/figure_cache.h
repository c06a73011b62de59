#pragma once
// A person's composed figures kept as keyed 16-bit pictures, a few a person.
//
// While a figure is drawn (TFigureDraw around its draw), the keyed palette
// blits of its layers are taken here instead of being made on the screen.
// When they are the blits one of the person's kept pictures was composed of
// (the same frames of the same sets, recoloured alike, each at the same place
// from the first layer's corner), that picture is copied once instead; when
// they are those of another person's picture, he keeps a copy of it;
// otherwise they are composed again and the new picture is kept beside the
// others. The layers are opaque where
// their colour is not 0 and keyed where it is, so one keyed copy of their
// composition leaves the same pixels as drawing each in turn.
//
// The picture holds only the layers' own pixels. Anything else the draw
// puts on the screen while layers are held (a highlight, a blend or an
// overlay over the scene, a mirrored or scaled layer, another drawer's
// pass, such as a shadow or an effect) first puts the held layers there as
// they would have been drawn, and the rest of that figure is drawn as it
// comes. A pass before the first layer lies below the figure and changes
// nothing; a ground shadow there (TFigureDraw::Shadow) is put again under
// the picture of a replayed walk, moved with the person.
//
// A figure can also be put on the screen without walking its layers at all:
// when a walk started from the person's inputs (TFigureInputs) and left them
// as they were (but for the row's frame count, which it sets), drew nothing
// but the kept picture, and the pointer touched none of its layers, a walk
// from the same inputs with the pointer off the layers draws the same
// picture, moved with the person, and leaves the same flags and frame count.
// TFigureDraw::Replay does that. A walk that stepped the person's frame once
// and left the inputs as they were but for the frame is replayed likewise
// where the frame is due again, and steps it as the walk did. A person keeps
// a few such walks, two for each frame it steps through, so that the walk of
// each step and those after it are replayed as well. The time the person's
// frame was stamped is no input: a walk reads it only to ask whether a frame
// is due, and a walk is replayed only where each period its walk asked about
// comes out as it did: run out for the one it stepped at, not for those before.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "actors/persons/sprite_person.h"
#include "actors/sprite_world.h"
#include "actors/sprites/colour_tables.h"
#include "actors/sprites/sprite_file.h"
#include "base/types.h"
#include "media/pictures/database/held_pictures.h"
#include "media/raster/raster_trace.h"

namespace actors {

class Trole_show;

// One keyed layer blit as the picture's key holds it: what decides its
// pixels, and where they land from the first layer's corner.
struct TFigureLayer {
  uint32_t SetSerial = 0;
  int32_t ShapeRow = -1;
  int64_t FrameIndex = 0;
  TColourKey Colour;
  TRect Dst{}, Src{};
  bool operator==(const TFigureLayer&) const = default;
};

// A layer held by an open figure draw: its set and frame, to draw it again.
struct TFigureHeldLayer {
  Trole_show* Set = nullptr;
  JmaFrameHeader Header;
  TFigureLayer Layer;  // Dst on the screen
};

// What a person's figure walk reads beyond the person's place: its own
// fields, the world's answers and the draw's arguments, as raw bytes.
class TFigureInputs {
 public:
  static constexpr std::size_t kCapacity = 1536;  // a kept walk holds its size and places in 16 bits
  template <typename T>
  void Add(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    AddBytes(&value, sizeof value);
  }
  void AddBytes(const void* from, std::size_t n) {
    if (size_ + n > kCapacity) {
      overflow_ = true;
      return;
    }
    std::memcpy(bytes_.data() + size_, from, n);
    size_ += n;
  }
  // Full inputs never match: their walk is never replayed.
  bool Complete() const { return !overflow_; }
  std::size_t Size() const { return size_; }
  const uint8_t* Data() const { return bytes_.data(); }
  uint8_t* MutableData() { return bytes_.data(); }
  bool operator==(const TFigureInputs& o) const {
    return !overflow_ && !o.overflow_ && size_ == o.size_ && std::memcmp(bytes_.data(), o.bytes_.data(), size_) == 0;
  }

 private:
  std::array<uint8_t, kCapacity> bytes_;
  std::size_t size_ = 0;
  bool overflow_ = false;
};

// Adds the world's answers a figure's walk reads (the local player's state,
// the scene's, the fight's, the screen's).
void AddFigureWorld(TFigureInputs& inputs);

// The scope of a pass that draws the scene's people: the world's answers
// that no person's draw changes (the screen, the scene, the tables, the
// fight's and the client's state, the scene's effects) are read once at its
// start for every figure's inputs, not once a figure, and those a draw reads
// (TSteadyWorld) for every draw. Passes nest.
class TFigureWorldPass {
 public:
  TFigureWorldPass();
  ~TFigureWorldPass();
  TFigureWorldPass(const TFigureWorldPass&) = delete;
  TFigureWorldPass& operator=(const TFigureWorldPass&) = delete;
};

// A ground shadow put under a figure.
struct TShadowPass {
  TShadowSize Size = TShadowSize::Small;
  int32_t X = 0, Y = 0;
};

// The kept pictures of a scene: a few per person, so that a figure cycling
// through its frames is composed once for each; the least recently drawn let
// go past the budget or the person's count; all of them when the scene
// changes or the local player's fight begins or ends. A person keeps four
// pictures and four walks (a rider up to eight): each one more a person costs
// a crowd of 200 about 0.1 MB beyond the pictures' pixels.
class TFigureCache {
 public:
  TFigureCache() { live_ = this; }
  ~TFigureCache() {
    if (live_ == this) live_ = nullptr;
  }
  TFigureCache(const TFigureCache&) = delete;
  TFigureCache& operator=(const TFigureCache&) = delete;

  static constexpr std::size_t kBudgetBytes = 8u << 20;
  static constexpr std::size_t kPicturesPerPerson = 4;
  static constexpr std::size_t kReplaysPerPerson = 4;
  // Up to this many for a rider whose mount steps apart from him
  // (TFigureDraw::PartnerFramed).
  static constexpr std::size_t kMostReplaysPerPerson = 8;
  // A picture larger than this is drawn as it comes, never kept.
  static constexpr int32_t kLargestSide = 512;

  // Pixels counted among the pictures the program holds.
  using TPixels = std::vector<uint16_t, media::THeldNoClearAllocator<uint16_t, media::THeldPictures::Figures>>;
  // A walk that can stand for the next ones (see TFigureDraw::Replay).
  struct TReplay {
    // What a walk is matched by comes first, on one cache line as far as may
    // be: a person's walks are looked through at each of his draws. The rest
    // goes by size, so that the hundreds a crowd keeps hold no padding to
    // speak of.
    static constexpr std::size_t kPatches = 8;
    static constexpr std::size_t kShadows = 2;
    // The inputs it started from: Base, shared with the person's other kept
    // walks, with the 8-byte words at PatchAt as given here instead. Its
    // bytes, size and words are held here as well, so that a walk from other
    // inputs is told apart without reaching beyond the person's entry.
    const uint8_t* Bytes = nullptr;
    uint64_t Head = 0;  // a hash of their first bytes, where a person's walks differ most
    uint64_t SetGeneration = 0;
    int32_t Patience = 0;     // the shortest frame period the walk asked about before any step
    int32_t StepPeriod = -1;  // the period it stepped the frame at, -1 none
    uint32_t LastStep = 0;    // the person's steps (TPerson::Steps) when it was last used
    uint16_t Size = 0;
    uint16_t PatchCount = 0;
    std::array<uint16_t, kPatches> PatchAt{};
    uint16_t FramesKept = 0;  // the person's kept frames its walk wrote, a bit each
    bool Valid = false;
    uint8_t FrameNo = 0;     // the frame it stepped to
    uint8_t FrameCount = 0;  // the row's frame count the walk left
    uint8_t ShadowCount = 0;
    uint8_t Slot = 0;  // the picture's place among the person's
    std::array<uint64_t, kPatches> PatchWord{};
    uint64_t LastUsed = 0;
    uint64_t Picture = 0;                         // the kept picture it put
    int32_t PlaceX = 0, PlaceY = 0;               // the person's screen place then
    TRect First{};                                // the first layer's on the screen then
    TRect Tested{};                               // the layers' pointer tests then, together
    std::array<TShadowPass, kShadows> Shadows{};  // from the person's place then
    std::shared_ptr<const std::vector<uint8_t>> Base;
    std::vector<TKeptFrame> Frames;          // what it wrote to the person's kept frames, in their order
    std::vector<Trole_show*> Sets;           // every set drawn, its pointer flags left at 0
    std::vector<const Trole_show*> Leaders;  // group leaders whose flags the tests read
  };
  struct TEntry {
    std::vector<TFigureLayer> Layers;    // Dst from the first layer's corner
    int32_t X = 0, Y = 0, W = 0, H = 0;  // the picture's corner from the first layer's
    // The block of the W x H picture that any layer inks, and its pixels
    // alone (0 where no layer inks): the rest is copied neither in nor out.
    // Shared with the people who took the picture; written only while no
    // one else holds it.
    TRect Inked{};
    std::shared_ptr<TPixels> Pixels;
    uint64_t LastDrawn = 0;  // 0: no picture kept here
    uint64_t Serial = 0;
    // Cut by the screen's edge: it holds only what showed, so it serves only
    // where the screen cuts the layers alike (along the edge that cut them,
    // say), or, holding nothing, wherever none of them shows.
    bool Anchored = false;
    TRect Whole{};      // the layers' block uncut, from the first layer's corner
    uint64_t Hash = 0;  // of Layers (FigureLayersHash), by which the scene finds it
  };
  struct TPerson {
    const void* Owner = nullptr;
    std::vector<TEntry> Pictures;  // grown up to kPicturesPerPerson; LastDrawn 0 where free
    std::size_t Kept = 0;
    std::vector<TReplay> Replays;  // grown up to kReplaysPerPerson or kMostReplaysPerPerson (KeepReplay)
    uint32_t Steps = 0;            // of his frame, walked or replayed
    std::shared_ptr<const std::vector<uint8_t>> Inputs;  // the inputs the last base was made of
  };

  // Off, figures are drawn layer by layer; the kept pictures stay as they are.
  void SetEnabled(bool on) { enabled_ = on; }
  bool Enabled() const { return enabled_; }
  void SetBudget(std::size_t bytes) { budget_ = bytes; }
  void Clear();
  // A person is going away: its pictures and walks go with it, not left to
  // fill the budget until the scene changes. Nothing while no cache lives
  // (at exit, a person may outlive it).
  static void Forget(const void* person);

  // Pictures kept, of every person.
  std::size_t Entries() const { return pictures_; }
  std::size_t HeldBytes() const { return heldBytes_; }
  // Pictures composed, copied from a kept picture, and let go for the budget.
  uint64_t Composed() const { return composed_; }
  // Pictures a person took from another's instead of composing them.
  uint64_t Shared() const { return shared_; }
  uint64_t Copied() const { return copied_; }
  uint64_t Evicted() const { return evicted_; }
  // Of those copied, the ones put on the screen without walking their layers.
  uint64_t Replayed() const { return replayed_; }

  // A sprite set is going away: no kept walk names it any more.
  static void SetGone() { ++setGeneration_; }

 private:
  friend class TFigureDraw;
  // The person's pictures; a new scene lets every picture go first, and so
  // does the local player's fight beginning or ending: the fight's field
  // hides the world's people, whose pictures would only wait out the fight.
  // A hint the cache left with the person is used when it still holds, else
  // left.
  TPerson* Find(const void* person, int32_t scene, bool fighting, TKeptHint* hint);
  // The place the person's next picture goes, free: filled, it is Kept. The
  // buffers of a picture let go there stay with it, emptied, to be filled
  // again rather than freed and taken anew.
  TEntry& Place(const void* person);
  void Kept(const void* person, TEntry& slot);
  // Another person's kept picture of these layers (Dst from the first
  // layer's corner, hashed to `hash`), if any, and what it serves decides.
  template <class Serves>
  const TEntry* OthersPicture(const void* person, uint64_t hash, std::span<const TFigureLayer> layers,
                              Serves serves) const;
  void LetGo(TPerson& person, TEntry& picture, bool keepBuffers = false);
  static void LetGoBuffers(TEntry& picture, bool keepBuffers);
  // A screen-sized canvas, 0 everywhere but while a figure is composed on it.
  TPixels& Canvas(std::size_t pixels);

  bool enabled_ = true;
  std::size_t budget_ = kBudgetBytes;
  std::size_t heldBytes_ = 0;
  int32_t scene_ = 0;
  bool fighting_ = false;
  uint64_t epoch_ = 1;  // moves on whenever a person's pictures go, so that no hint names them
  uint64_t draws_ = 0;
  uint64_t serials_ = 0;
  std::size_t pictures_ = 0;
  uint64_t composed_ = 0, copied_ = 0, evicted_ = 0, replayed_ = 0, shared_ = 0;
  static inline uint64_t setGeneration_ = 0;
  static inline TFigureCache* live_ = nullptr;
  std::unordered_map<const void*, TPerson> entries_;
  // The last kept picture of each hash of layers: people dressed alike cycle
  // through the same pictures, and each takes a copy of another's rather
  // than composing it again. Checked against the picture's serial, so a
  // picture let go is never taken.
  struct TPictureRef {
    const void* Owner;
    uint64_t Serial;
    uint8_t Slot;
  };
  std::unordered_map<uint64_t, TPictureRef> byLayers_;
  std::vector<TFigureLayer> relative_;  // the open draw's layers from the first one's corner, reused
  TPixels canvas_;
  std::vector<TFigureHeldLayer> heldLayers_;  // the open draw's, reused so that a draw allocates nothing
  std::vector<Trole_show*> replaySets_;       // likewise, for a walk kept to be replayed
};

TFigureCache& FigureCache();

// What a layer's draw does with its keyed blit while a figure is drawn.
enum class TFigureTake : uint8_t {
  Skip,  // held: nothing to draw now
  Draw,  // drawn on the screen as usual
};
struct TFigureTaken {
  TFigureTake Take = TFigureTake::Draw;
  // Other blocks of the figure's sets were read: the layer's own block is
  // to be asked for again before its pixels are read.
  bool BlocksRead = false;
};

// The scope of one person's figure draw. Inert while the cache is off or
// another figure's draw is open (a figure drawn inside another is part of it).
class TFigureDraw final : public media::TRasterTrace {
 public:
  // hint: where the person keeps the cache's hint to its pictures, if it does.
  explicit TFigureDraw(const void* person, TKeptHint* hint = nullptr);
  ~TFigureDraw() override;
  TFigureDraw(const TFigureDraw&) = delete;
  TFigureDraw& operator=(const TFigureDraw&) = delete;

  // A layer's keyed blit of the frame onto the screen at dst. plain: the
  // layer puts nothing else on the screen, at unit scale and unmirrored.
  TFigureTaken Take(Trole_show& set, int32_t shapeRow, int64_t frameIndex, const JmaFrameHeader& header,
                    const TColourKey& colour, const TRect& dst, const TRect& src, bool plain);

  // Draws a ground shadow (TSpriteWorld::DrawShadow) at (x, y); one drawn
  // before the figure's first layer is put again by a replay of this walk.
  void Shadow(TShadowSize size, int32_t x, int32_t y);

  // A taken layer could not be drawn after all: the picture is not kept.
  void Incomplete() { whole_ = false; }

  // A layer's pointer test: the rectangle it tested on the screen, and
  // whether it or its group counted as pointed at.
  void Tested(const Trole_show& set, const TRect& rect, bool pointed, const Trole_show* leader);
  // The set of a layer's draw that ran to its end (it sets the person's
  // pointer flag from the set's).
  void Drawn(Trole_show& set) { lastSet_ = &set; }

  // Whether the draw is open (not inert).
  bool Open() const { return active_; }
  // The inputs of this walk, filled by the person before Replay.
  TFigureInputs& Inputs() { return inputs_; }
  // Before the walk: when a kept walk of the person started from the same
  // inputs and can stand for this one, puts its picture on the screen where
  // the person now stands, leaves the flags it left, and answers true: the
  // walk is not to be made. Otherwise answers false and keeps the inputs.
  // (placeX, placeY): the person's screen place; frameAge: the milliseconds
  // since its frame was stamped; due: whether its frame is due now, by the
  // period its frames last now (which may hang on another person).
  bool Replay(int32_t placeX, int32_t placeY, int64_t frameAge, bool due);
  // After the walk: whether it left the person's inputs as they were, but
  // for the frame count it left and the frame it stepped to.
  void Walked(bool inputsKept, uint8_t frameCount, uint8_t frameNo) {
    inputsKept_ = inputsKept;
    frameCount_ = frameCount;
    frameNo_ = frameNo;
  }
  // The inputs hold another person's frame that steps apart from this one's
  // (a rider's mount's): the walks between his steps may outnumber the few
  // a person keeps.
  void PartnerFramed() { partnerFramed_ = true; }
  // After the walk: the person's kept frame k (TSpritePerson::KeptFrames) it wrote.
  void KeptFrameWritten(std::size_t k, const TKeptFrame& frame) {
    std::construct_at(&written_.Frames[k], frame);
    writtenMask_ = static_cast<uint16_t>(writtenMask_ | 1u << k);
  }
  // After a replay: writes the person's kept frames as its walk wrote them.
  void WriteKeptFrames(std::array<TKeptEntry, kKeptFrames>& frames) const;
  // Whether the walk stepped the person's frame, once.
  bool SteppedOnce() const { return steps_ == 1; }
  // After a replay: the frame count its walk left, and whether it stepped
  // the frame, to which.
  uint8_t ReplayedFrameCount() const { return frameCount_; }
  bool ReplayedStep() const { return steps_ == 1; }
  uint8_t ReplayedFrameNo() const { return frameNo_; }
  // The walk asks whether a person's frame is due after period milliseconds,
  // and it is or is not.
  void FrameAsked(const void* person, int32_t period, bool due);

  void Note(const media::TRasterCall& call) override;

 private:
  enum class TState : uint8_t { Matching, Composing, Direct };
  bool Holding() const { return state_ == TState::Matching && !held_->empty(); }
  // Puts what is held on the screen; the rest of the figure is drawn as it comes.
  void Break();
  // Draws the held layers again from their sets, onto target.
  void DrawHeld(const TSpriteTarget& target);
  void Finish();
  // Back to 0 where the figure was composed, or in a block of it that
  // holds all its ink.
  void ClearCanvas();
  void ClearCanvas(const TRect& block);
  TSpriteTarget CanvasTarget() const;
  void CopyToScreen(const uint16_t* pixels, int32_t pitch, int32_t x, int32_t y, int32_t w, int32_t h);
  // A kept picture with its corner at (x, y).
  void CopyToScreen(const TFigureCache::TEntry& picture, int32_t x, int32_t y);
  // Another of the person's pictures whose first `count` layers are those
  // held; with next, its layer after them is next, else it has no more.
  TFigureCache::TEntry* OtherPicture(std::size_t count, const TFigureLayer* next, const TRect& first) const;
  // Whether the picture serves a figure whose first layer lies at first.
  bool Serves(const TFigureCache::TEntry& picture, const TRect& first) const;

  bool active_ = false;
  bool own_ = false;   // our own raster calls
  bool whole_ = true;  // every held layer read its pixels
  TState state_ = TState::Matching;
  const void* person_ = nullptr;
  TFigureCache::TPerson* figures_ = nullptr;
  TFigureCache::TEntry* entry_ = nullptr;  // the picture the held layers match so far
  TSpriteTarget screen_;
  uint16_t* canvas_ = nullptr;
  media::TRasterTrace* outer_ = nullptr;
  std::vector<TFigureHeldLayer>* held_ = nullptr;
  TRect union_{};
  // For a replay of this walk: what it read, and whether it qualifies.
  TFigureInputs inputs_;
  bool inputsGiven_ = false;
  uint64_t head_ = 0;  // the inputs' head (TReplay::Head)
  int32_t placeX_ = 0, placeY_ = 0;
  bool foreign_ = false;     // another drawer put something on the screen
  bool pointed_ = false;     // a layer was pointed at
  bool inputsKept_ = false;  // the walk left the inputs as they were
  bool partnerFramed_ = false;
  uint8_t frameCount_ = 0;
  uint8_t frameNo_ = 0;
  // Set only where writtenMask_ says: a draw put from a kept walk, as most
  // are, writes none of them.
  union TWritten {
    TWritten() {}
    std::array<TKeptFrame, kKeptFrames> Frames;
  } written_;
  uint16_t writtenMask_ = 0;
  const TFigureCache::TReplay* replay_ = nullptr;  // the kept walk put, if any
  bool replayed_ = false;
  bool testedAny_ = false;
  TRect tested_{};
  int32_t patience_ = INT32_MAX;  // before any step
  int32_t stepPeriod_ = -1;
  int32_t steps_ = 0;
  bool otherTimed_ = false;  // another person's frame was asked about
  // A figure with more shadows under it than these is not replayed.
  static constexpr std::size_t kShadows = TFigureCache::TReplay::kShadows;
  std::array<TShadowPass, kShadows> shadows_{};
  std::size_t shadowCount_ = 0;
  static constexpr std::size_t kLeaders = 4;
  std::array<const Trole_show*, kLeaders> leaders_{};
  std::size_t leaderCount_ = 0;
  Trole_show* lastSet_ = nullptr;
  void KeepReplay(const TFigureCache::TEntry& entry);
  // Keeps a copy of another person's picture of the held layers and puts it.
  void KeepOthersPicture(const TFigureCache::TEntry& others);
  // Picks entry_, the picture to match first, when a layer or the end first asks.
  void ChooseEntry();
  bool entryChosen_ = false;
  // The person's kept walk from these inputs that stepped the frame or not, if any.
  TFigureCache::TReplay* SameInputs(bool stepped) const;
  bool StartedFromInputs(const TFigureCache::TReplay& r) const;
};

namespace detail {
extern TFigureDraw* openFigureDraw;
}
// The open figure draw, if any. Inline: every layer's draw asks it at
// several steps.
inline TFigureDraw* ActiveFigureDraw() { return detail::openFigureDraw; }

}  // namespace actors
