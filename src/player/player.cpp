/*
 * Builds the local player, clears what belongs to one scene and runs the short steps of each
 * frame. The constructor sets the lasting defaults and numbers the item lists, then calls
 * ResetSceneState for the values that scene entry clears again. The lookups at the end answer
 * null, zero, false or the empty look for a number out of range, so callers need no range test of
 * their own.
 */
#include "player/player.h"

#include <cstring>

#include "actors/messages/player_cache.h"
#include "base/service.h"
#include "media/effects/frame_lights.h"
#include "media/effects/light.h"
#include "platform/system/clock.h"
#include "player/traffic/traffic_tool.h"
#include "seams/housing_goods.h"
#include "seams/hud_settings.h"

namespace player {
namespace {

constexpr uint8_t kLocalKind = 1;
// Row 1 gets key 3450, row 2 gets 3451.
constexpr int32_t kOwnFollowerKeyBase = 3449;  // + row
constexpr uint8_t kBattleSwitchOff = 1;

// Rebuilds each element with its own index as its number, slot 0 included. The number is a byte,
// so a list may have at most 256 elements.
template <class Thing, size_t N>
void Number(std::array<Thing, N>& list) {
  for (size_t n = 0; n < N; ++n) list[n] = Thing(static_cast<uint8_t>(n));
}

}  // namespace

TPlayer::TPlayer(int32_t pickKey, media::TQo_CachePicDB* pictures) : TBasePlayer(pickKey, pictures) {
  SetClass(actors::TPersonClass::Player);
  CornerNoticePic = -1;
  FightByte = 0;
  PartnerFightBytes.fill(0);
  SetAutoPlayDefaults();
  ResetAutoFightSets();
  Kind = kLocalKind;
  for (size_t row = 0; row < Followers.size(); ++row) {
    Followers[row] =
        std::make_unique<actors::TFollowNpc>(kOwnFollowerKeyBase + static_cast<int32_t>(row), pickKey, pictures);
    Followers[row]->Present = 0;
  }
  Number(Bag);
  Number(TradeOffer);
  Number(TradePeerOffer);
  Number(BankItems);
  WorkerFigureCount = 0;
  WorkerTick = platform::GetClock().TickCount();
  Number(CityStoreItems);
  Number(SecondStoreItems);
  Number(SaleItems);
  // The home's furniture and building layouts are made by their owners.
  Number(GarageItems);
  GiveVehicle(*this, pictures);
  BookcaseBooks.fill(0);
  BookDeskBooks.fill(0);
  PackItems.fill(actors::TThing(0));
  // Made before ResetSceneState, which resets the light if there is one.
  if (pictures) FightLight = std::make_unique<media::TMLight>(*pictures);
  // Reaches the housing and HUD services too, so making a window's private copy also clears the
  // special floor items and sets the battle switch.
  ResetSceneState();
  ClearRoute();
  AutoWalk = false;
  GainedItems = {};
  ChatLogSavedChars = 0;
  ChatLogChars = 0;
  ChatLog.clear();
  SaveChatMessage = false;
}

// What the chat log collected since its last block is written as the player goes.
TPlayer::~TPlayer() { WriteChatLog(); }

void TPlayer::CloseItemStall() {
  for (int32_t slot = 1; slot <= kBagSlots; ++slot) {
    Bag[static_cast<size_t>(slot)].OnStall = 0;
    Bag[static_cast<size_t>(slot)].StallPrice = 0;
  }
  // The base's close does not run by itself once overridden, so it is called here after the bag's
  // marks are gone.
  TBasePlayer::CloseItemStall();
}

void TPlayer::SetAutoPlayDefaults() {
  TAutoPlaySettings& s = AutoPlaySettings;
  // Everything is zeroed first; the lines below set just the values that differ.
  s = {};
  for (size_t i = 0; i < 4; ++i) s.Ints[i] = 50;
  s.Ints[4] = s.Ints[5] = 3;
  s.Ints[6] = s.Ints[7] = 0;
  s.BagFirst = 1;
  s.BagLast = 50;
  s.Records[1] = s.Records[2] = RecAutoFightSetPlus::Fresh();
  s.Further.fill(0);
}

void TPlayer::ResetAutoFightSets() {
  AutoFightSet = RecAutoFightSet::Fresh();
  for (size_t row = 1; row < PartnerAutoFightSets.size(); ++row) PartnerAutoFightSets[row] = RecAutoFightSet::Fresh();
  // Element 0 is no partner row and stays zeroed instead of getting a fresh record.
  PartnerAutoFightSets[0] = {};
}

// Bag, gold, skills and automatic-play settings are left alone, so a value that must survive a
// scene change does not belong in this list.
void TPlayer::ResetSceneState() {
  ClickedFlag = false;
  ShowAllStars = 0;
  VillageBytes.fill(0);
  ItemConvertFlag = 0;
  WalkReport = false;
  FightRecord = {};
  WatchingFight = 0;
  // Only the counter is cleared; the other FightHold fields carry over.
  FightHold.Counter = 0;
  // The old ids and counts stay in their arrays, so readers must go by Count.
  GainedItems.Count = 0;
  ScriptFlag = false;
  ScriptValue = 0;
  CornerNoticeOn = 0;
  CornerNoticePic = -1;
  CornerNoticeTime = 0;
  ParkedPartnerScene = ParkedPartnerNpc = 0;
  CutSceneFlags.fill(0);
  MenuFlags.fill(0);
  DreamPillFlags.fill(0);
  IceBox.fill(0);
  for (std::array<uint8_t, 78>& bag : ExtraBags) bag.fill(0);
  StallWindowValues = {};
  PointBalance = GiftBalance = 0;
  BookDeskBooks.fill(0);
  ExpressFlag = ItemSearchFlag = 0;
  StallCase.fill(0);
  DungeonState = {};
  CityFlags.fill(0);
  AtmGold = 0;
  Lineup.fill(0);
  CityEditValues = {};
  ClickTarget = 0;
  base::Service<seams::HousingGoods>().ClearSpecialFloorItems();
  if (FightLight) FightLight->Reset();
  base::Service<seams::HudSettings>().SetBattleSwitch(kBattleSwitchOff);
}

}  // namespace player

namespace player {

actors::TThing* TPlayer::BagSlot(int32_t slot) {
  // The pointer leads into the player's own array and is valid only as long as the player.
  return slot >= 1 && slot <= kBagSlots ? &Bag[static_cast<size_t>(slot)] : nullptr;
}

// SpecialPartnerPatterns holds the look number of each pet type 1..9.
uint32_t TPlayer::PetLookNo(uint8_t petType) const {
  return petType >= 1 && petType <= 9 ? SpecialPartnerPatterns[petType] : actors::kEmptyLookNo;
}

void TPlayer::FrameChecks() {
  TrackHotSpring();
  TickRoute();
  TickAutoWalk();
}

void TPlayer::PeriodicSteps() {
  RetryClickTarget();
  CheckChatLogTime(platform::GetClock().TickCount());
}

void TPlayer::EndGuidedWalk() {
  if (RouteActive || AutoWalk) StopRoute();
}

uint8_t TPlayer::LearnedSkillLevel(int32_t position) const {
  // The upper bound is inclusive because Skills has 501 elements, 0..500.
  return position >= 0 && position <= kSkillEntries ? Skills[static_cast<size_t>(position)].Level : 0;
}

bool TPlayer::LearnedSkill(int32_t key) const {
  // Key 0 is refused although entry 0 can hold a level, so LearnedSkillLevel(0) may be above 0
  // while this is false.
  return key >= 1 && key <= kSkillEntries && Skills[static_cast<size_t>(key)].Level > 0;
}

}  // namespace player
