#pragma once
// The part of a person (THuman) that the sprite drawing reads and writes. The
// person class derives from this and overrides the operations that belong to
// its own movement, action and after-image code; the defaults stand in until
// then and answer "nothing".
#include <array>
#include <cstdint>
#include <cstring>

#include "actors/dress/equip.h"
#include "actors/sprites/sprite_file.h"

namespace actors {

class Trole_show;

// Whose frame a kept frame is: the set (by its serial, never 0) and shape
// this person was last drawn with.
struct TKeptFrameKey {
  uint32_t SetSerial = 0;
  int32_t ShapeId = 0;
};
inline constexpr std::size_t kKeptFrames = 10;  // body, seven layers and props
// A kept frame with its key, a cache line each: a draw that keeps a frame
// writes one line.
struct alignas(64) TKeptEntry {
  TKeptFrameKey Key;
  TKeptFrame Frame;
};

inline constexpr int32_t kLookPatternSize = 45;
using TLookPattern = std::array<uint8_t, kLookPatternSize>;

// The class an object was made as, the most derived of these: set by their
// constructors, so that the frame's paths ask a byte instead of casting.
enum class TPersonClass : uint8_t {
  Sprite,    // only the sprite part
  Human,     // THuman or a class of it not named below
  Follower,  // TFollowNpc or a class of it
  Player,    // the player subsystem's local player class (player::TPlayer)
  // The player subsystem's other player-like classes (player::TBasePlayer
  // and its classes other than the local player's)
  OtherPlayer,
};

// A class tag that stays with its object: copying a person's fields into
// another never carries it over.
struct TPersonClassTag {
  TPersonClass Value = TPersonClass::Sprite;
  TPersonClassTag() = default;
  TPersonClassTag(const TPersonClassTag&) {}
  TPersonClassTag& operator=(const TPersonClassTag&) { return *this; }
};

class TSpritePerson;
// The same for a yes-or-no kind of the object, which only the person sets.
class TPersonFlagTag {
 public:
  TPersonFlagTag() = default;
  TPersonFlagTag(const TPersonFlagTag&) {}
  TPersonFlagTag& operator=(const TPersonFlagTag&) { return *this; }

 private:
  friend class TSpritePerson;
  bool value_ = false;
};

// Where a cache keeps something of its person, for the cache to check and use
// before it searches. Copying a person's fields into another never carries it over.
struct TKeptHint {
  void* Entry = nullptr;
  uint64_t Epoch = 0;
  TKeptHint() = default;
  TKeptHint(const TKeptHint&) {}
  TKeptHint& operator=(const TKeptHint&) { return *this; }
};

// On cache-line bounds, so that the fields a draw reads take the fewest lines.
class alignas(64) TSpritePerson {
 public:
  virtual ~TSpritePerson() = default;

  // ---- Identity and kind
  TPersonClass Class() const { return class_.Value; }
  int32_t Id = 0;
  uint8_t Kind = 0;  // 1 local player, 2 other player, 3 NPC, 4/14/24 followers, 19 vehicle
  uint8_t BodyKind = 0;
  uint8_t NpcKind = 0;   // 23: never drawn, only pointed at
  uint8_t Spare1 = 0;    // the drawn fields are compared as bytes: no padding among them
  int32_t SlotCode = 0;  // the pick code; -2 is never highlighted
  int32_t ShapeId = 0;   // a player's transformation shape; 0 none
  int32_t LookNo = 0;    // players: their chosen look, also the style of the previews

  // ---- Screen place and scale
  int32_t ScreenX = 0, ScreenY = 0;
  int32_t DrawOffsetX = 0, DrawOffsetY = 0;
  int32_t FloatOffset = 0;
  int32_t DrawScale = 10;  // tenths (hundredths where a rule says so)
  int32_t DrawScaleY = 10;
  uint8_t ScaleMark = 0;
  uint8_t DrawMode = 0;
  uint8_t Terrain = 0;

  // ---- Action and animation
  uint8_t ActionRow = 0;
  uint8_t Action = 0;  // the action code of ActionRow (a group base)
  uint8_t FightRow = 0;
  uint8_t FrameNo = 0;
  uint8_t FrameCount = 0;
  uint8_t StillMode = 0;
  uint8_t FightSavedRow = 0;
  uint8_t FightRowFlag = 0;
  uint8_t FrameRange = 0;

  // ---- Look switches
  uint8_t ShadowOn = 0;
  uint8_t SkillTint = 0;
  uint8_t UnderPointer = 0;

  // ---- Riding, swimming, working
  uint8_t VehicleState = 0;  // 2: seated on Vehicle
  uint8_t Seat = 0;          // 1..4
  uint8_t VehicleKind = 0;
  uint8_t Swimming = 0;
  uint8_t Digging = 0;

  // ---- Local player only
  uint8_t MoveOn = 1;
  uint8_t FightState = 0;
  uint8_t Spare2[2]{};

  // ---- Fight presentation
  int32_t FightPlateX = 0;  // the plate x stored before FightPlate
  int32_t FightPlate = 0;
  int32_t StripOffset = 0;
  uint8_t AfterImageStep = 0;

  // ---- The person's own last good frames: a look-up that fails (a damaged
  // file, a block that did not load) shows these instead of nothing, and never
  // the frame another person's look-up left on the set.
  // Every draw looks for its key: a byte per entry that its key hashes to
  // (KeptFrameTag) sits among the drawn fields, so that the look compares them
  // all at once and reads an entry's key only where its byte matches.
  uint8_t NextKeptFrame = 0;
  std::array<uint8_t, 16> KeptFrameTags{};  // entries past kKeptFrames unused
  uint8_t Spare3[2]{};

  // ---- The rare looks: a figure with all of these 0 is drawn by the plain
  // render, which never asks them (PlainLooks). Kept together, 22 bytes:
  // the lift and the after-image bytes first, then the looks' 16.
  int32_t PlateLift = 0;
  uint8_t AfterImageMode = 0;
  uint8_t AfterImagePass = 0;
  uint8_t FightPlateOn = 0;
  uint8_t RidePartner = 0;
  uint8_t Fishing = 0;
  uint8_t FigureFlag = 0;
  uint8_t FlipVertical = 0;
  uint8_t MirrorHorizontal = 0;
  uint8_t SideWindow = 0;
  uint8_t DisplayByte1 = 0, DisplayByte2 = 0, DisplayByte3 = 0, DisplayByte4 = 0, DisplayByte5 = 0;
  uint8_t StripCount = 0;
  uint8_t StripDirection = 0;
  uint8_t StripStyle = 0;
  TPersonFlagTag FighterKind;  // IsFighter

  TLookPattern LookPattern{};
  // Every field above is read by a figure's draw, which starts reading them
  // all at once (PrefetchDrawFields) so that their cache misses overlap; fields
  // only some draws read go below, so that these take three cache lines.

  // ---- Riding: read by the draw of a seated or riding person only
  TSpritePerson* Vehicle = nullptr;
  int32_t VehicleOwnerId = 0;           // of a vehicle: the player who owns it
  TSpritePerson* Partner = nullptr;     // the ridden partner of a player
  std::array<TEquip, 7> MainEquip{};    // slots 1..6 (index 0 is no slot); slot 6 the hand
  std::array<TEquip, 13> ExtraEquip{};  // slots 1..12 (index 0 is no slot)
  std::array<TKeptEntry, kKeptFrames> KeptFrames{};
  // Where the kept figures and the kept plate hold the person's pictures.
  mutable TKeptHint FigureHint, PlateHint;

  // No rare look is set, no lift and no after-image: one test of the 22
  // bytes, as three words (the last overlapping).
  bool PlainLooks() const {
    static_assert(sizeof(TPersonFlagTag) == 1 && sizeof PlateLift == 4);
    const auto* at = reinterpret_cast<const char*>(&PlateLift);
    uint64_t word[3];
    std::memcpy(&word[0], at, 8);
    std::memcpy(&word[1], at + 8, 8);
    std::memcpy(&word[2], at + 14, 8);
    return (word[0] | word[1] | word[2]) == 0;
  }

  void PrefetchDrawFields() const {
    const auto* from = reinterpret_cast<const char*>(this);
    const auto* end = reinterpret_cast<const char*>(&LookPattern) + sizeof LookPattern;
    for (const char* at = from; at < end; at += 64) __builtin_prefetch(at);
    __builtin_prefetch(end - 1);
  }

  // ---- Operations of the person's own code
  // The frame to show; may advance counter (THuman.NextFrame).
  virtual uint8_t NextFrame(uint8_t& counter, uint8_t frameOverride, int32_t /*shapeId*/) {
    return frameOverride != 255 ? frameOverride : counter;
  }
  // The action code (group base) of a row, and whether that action's group is set.
  virtual uint8_t ActionBase(uint8_t row) const { return row; }
  virtual bool ActionGroup(uint8_t /*action*/) const { return false; }
  // Before (true) and after (false) the frame.
  virtual void DrawAfterImages(bool /*before*/) {}
  virtual bool IsOnWater() const { return false; }
  virtual bool IsSwimming() const { return Swimming != 0; }
  // The terrain class under the person; 0 plain ground.
  virtual uint8_t UpdateTerrain() { return 0; }
  // True when it drew its own ground mark in place of a shadow.
  virtual bool DrawFightMark() { return false; }
  // TBasePlayer or a class derived from it: a player's kind, which no class
  // answers otherwise, so that a draw asks it without a call.
  bool IsPlayerObject() const { return Kind == 1 || Kind == 2; }
  // TFightHum and its fighter bytes. The kind is marked by the fighter's
  // constructor (MarkFighter), so that a draw asks it without a call.
  bool IsFighter() const { return FighterKind.value_; }
  virtual uint8_t SilhouetteByte() const { return 0; }
  virtual uint8_t GuardByte1() const { return 0; }
  virtual uint8_t GuardByte2() const { return 0; }
  // A fighter's own robot id, which wins over its NPC record's; 0 none.
  virtual uint16_t FighterRobotId() const { return 0; }
  // A fighter's robot flag: it fights in its robot form.
  virtual bool FighterRobotFlag() const { return false; }

 protected:
  void SetClass(TPersonClass c) { class_.Value = c; }
  void MarkFighter() { FighterKind.value_ = true; }

 private:
  TPersonClassTag class_;
};

}  // namespace actors
