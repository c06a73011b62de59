/*
 * Answers the figure drawing's questions from the form, the actor manager, the game tables and the
 * fight, guild, chat and mini-game code. Where a source does not exist yet, the answer is a
 * neutral one such as null, zero, false or an empty span, or the base class's own. Three kinds of
 * answer are kept between calls, each with its own key: weather effects by scene, sprite-set
 * choices by set name, shape and load of the sets, and the attack marks by pass over the people.
 * Questions about a ridden partner find its rider through RiderOf.
 */
#include "shell/frame/form_sprite_world.h"

#include <limits>

#include "actors/hum_manage.h"
#include "actors/persons/follow_npc.h"
#include "actors/persons/pass_clock.h"
#include "actors/sprites/startup_sprite_sets.h"
#include "base/service.h"
#include "chat/chat_calls.h"
#include "events/event_entry.h"
#include "fight/fight_calls.h"
#include "gamedb/figures/equip_layer_offsets.h"
#include "gamedb/figures/sprite_sets.h"
#include "gamedb/rules/rule_predicates.h"
#include "guild/guild_calls.h"
#include "hud/main_screen/main_panels.h"
#include "items/role_window/role_window.h"
#include "media/effects/weather.h"
#include "media/frame/frame_loop.h"
#include "media/pictures/database/picture_database.h"
#include "minigames/minigame_seams.h"
#include "platform/system/clock.h"
#include "player/partners/follower_draw.h"
#include "player/player.h"
#include "shell/frame/form_effects.h"
#include "shell/frame/main_form.h"

namespace shell {

namespace {

// Guards the casts to uint16_t: without it 65537 would wrap to 1 and fetch another row's data.
// Zero is refused too.
bool FitsId(int32_t id) { return id > 0 && id <= std::numeric_limits<uint16_t>::max(); }

}  // namespace

bool TFormSpriteWorld::ClientBusy() {
  const uint8_t state = form_.Ctrl().SceneState;
  // The same three states as TFCtrl::IsStateBusy, so the two tests have to change together; state
  // 2 does not count as busy.
  return state == 1 || state == 3 || state == 4;
}

uint32_t TFormSpriteWorld::FrameTick() {
  // While FrameTicks is 0 each call reads the clock, so two calls may differ; afterwards the calls
  // of one frame share one tick.
  return form_.FrameTicks != 0 ? form_.FrameTicks : platform::GetClock().TickCount();
}
uint8_t TFormSpriteWorld::DataLevel() { return form_.Content.ContentLevel; }
uint8_t TFormSpriteWorld::MemoryMode() { return form_.Modes.MemoryMode; }
bool TFormSpriteWorld::DisplayIs555() { return media::PicDisplayIs555; }
bool TFormSpriteWorld::RoleWindowShown() {
  const items::TQo_EquipForm2* window = items::CurrentRoleWindow();
  return window && window->Visible;
}
uint8_t TFormSpriteWorld::StarMapMode() { return events::StarViewMode(); }
bool TFormSpriteWorld::PersonInfoShown() { return events::PlayerInfoPanelShown(); }
uint8_t TFormSpriteWorld::MiniGame() {
  minigames::TMiniGameServices* games = minigames::MiniGameServices();
  return games ? static_cast<uint8_t>(games->MiniGameId()) : 0;
}
bool TFormSpriteWorld::ConundrumShown() { return minigames::ConundrumShown(); }
bool TFormSpriteWorld::FightFieldExists() { return fight::FightFieldExists(); }
bool TFormSpriteWorld::FightFieldShown() { return form_.Ctrl().FightScreen != 0; }

actors::TSpriteTarget TFormSpriteWorld::MainSurface() {
  platform::Surface& back = form_.Loop().BackBuffer();
  return {back.Pixels(), back.Width(), back.Height(), back.Pitch()};
}

// The chat side window's buffer and the pointer over it (ChatMouse).
actors::TSpriteTarget TFormSpriteWorld::SideSurface() {
  // Without a side window the target is an empty one, so its buffer is not asked for.
  if (!chat::SideWindowMade()) return {};
  const media::TDrawTarget t = chat::SideWindowTarget();
  return {t.Pixels, t.Width, t.Height, t.Pitch};
}
TPoint TFormSpriteWorld::SidePointer() { return chat::SideWindowPointer(); }

TPoint TFormSpriteWorld::MainPointer() { return form_.InputDevice().GetMousePos(); }
void TFormSpriteWorld::SetMainPointer(TPoint point) { form_.InputDevice().SetMousePos(point.X, point.Y); }

const gamedb::TGameTables* TFormSpriteWorld::Tables() { return &form_.Tables(); }

int32_t TFormSpriteWorld::ItemIcon(int32_t itemId) {
  media::TQo_CachePicDB* pictures = form_.PicturesIfMade();
  // The upper bound stops 65536 from wrapping to item 0. Unlike FitsId, this test lets id 0
  // through to the table.
  if (!pictures || itemId < 0 || itemId > 0xFFFF) return -1;
  return form_.Tables().Item.IconOf(static_cast<uint16_t>(itemId), *pictures);
}

// Asked for each layer of each figure: the row is looked up once.
std::span<const uint8_t> TFormSpriteWorld::NpcRecord(int32_t npcId) {
  const gamedb::TFNpc& npcs = form_.Tables().Npc;
  // Row 0 stands for "not found", so an id of zero or below and an unknown id both end in an empty
  // span.
  const uint16_t row = npcId > 0 ? npcs.IndexOf(npcId) : 0;
  return row != 0 ? npcs.Rows().Record(row) : std::span<const uint8_t>{};
}

std::span<const uint8_t> TFormSpriteWorld::ItemRecord(int32_t itemId) {
  const gamedb::TFItem& items = form_.Tables().Item;
  const uint16_t row = FitsId(itemId) ? items.IndexOf(static_cast<uint16_t>(itemId)) : 0;
  return row != 0 ? items.Rows().Record(row) : std::span<const uint8_t>{};
}

uint8_t TFormSpriteWorld::RobotByte43(int32_t robotId) {
  const gamedb::TFRobot& robots = form_.Tables().Robot;
  // A robot the table does not list gets the base class's answer, not a byte from row 0.
  if (!FitsId(robotId) || robots.IndexOf(static_cast<uint16_t>(robotId)) == 0)
    return TSpriteWorld::RobotByte43(robotId);
  return robots.Byte43Of(static_cast<uint16_t>(robotId));
}

std::span<const uint8_t> TFormSpriteWorld::RobotRecord(int32_t robotId) {
  const gamedb::TFRobot& robots = form_.Tables().Robot;
  if (!FitsId(robotId) || robots.IndexOf(static_cast<uint16_t>(robotId)) == 0) return {};
  // The record is copied into the member robot_ and the span views that copy, so a second call
  // overwrites what an earlier span shows.
  robots.GetRecord(static_cast<uint16_t>(robotId), robot_);
  return robot_;
}

int32_t TFormSpriteWorld::RobotOfShape(int32_t shape) { return form_.Tables().Robot.IndexOfFigure(shape); }

TPoint TFormSpriteWorld::RobotPartOffset(int32_t robotItem, int32_t partItem, uint8_t row, uint8_t frame) {
  // Both ids must fit before the casts below; if either does not, the part is drawn unshifted.
  if (!FitsId(robotItem) || !FitsId(partItem)) return {};
  const gamedb::TFItem& items = form_.Tables().Item;
  const auto robot = static_cast<uint16_t>(robotItem), part = static_cast<uint16_t>(partItem);
  return {gamedb::EquipLayerOffsetX(items, robot, part, row, frame),
          gamedb::EquipLayerOffsetY(items, robot, part, row, frame)};
}

int32_t TFormSpriteWorld::WorkingPartnerId() {
  actors::THumManage* manager = actors::HumManage();
  const player::TPlayer* local = manager ? player::AsPlayer(&manager->LocalPlayer()) : nullptr;
  return local ? static_cast<int32_t>(local->WorkingPartnerId) : 0;
}

actors::TSpritePerson* TFormSpriteWorld::LocalPlayer() {
  actors::THumManage* manager = actors::HumManage();
  return manager ? &manager->LocalPlayer() : nullptr;
}

actors::TSpritePerson* TFormSpriteWorld::PlayerById(int32_t id) {
  actors::THumManage* manager = actors::HumManage();
  // Slot 0 means no such player, which also covers a missing manager, so the manager is used below
  // only after a real slot was found.
  const int32_t slot = manager ? manager->FindPlayerSlot(id) : 0;
  return slot > 0 ? manager->Player(slot) : nullptr;
}

int32_t TFormSpriteWorld::LocalScene() {
  actors::THumManage* manager = actors::HumManage();
  const player::TPlayer* local = manager ? player::AsPlayer(&manager->LocalPlayer()) : nullptr;
  return local ? local->SceneNo : 0;
}

bool TFormSpriteWorld::ListedScene(bool fightAllowed, bool anyState) {
  // Before the local player exists the scene asked about is 0.
  return gamedb::IsListedSceneUsable(static_cast<uint16_t>(LocalScene()), fightAllowed, anyState);
}

bool TFormSpriteWorld::SceneHasEffect(uint8_t kind, int32_t scene) {
  TFormEffects* effects = form_.Effects();
  const media::TWV_EffectManage* weather = effects ? effects->Weather() : nullptr;
  // Leaving here before the cache is touched matters: an empty mask stored while the weather is
  // missing would go on being used for that scene afterwards. Negative scenes also stop here, so
  // the initial -1 in effectsScene_ never matches a real scene.
  if (!weather || scene < 0 || scene > std::numeric_limits<uint16_t>::max()) return false;
  const auto id = static_cast<uint16_t>(scene);
  // These kinds bypass the mask: the house effect can change while the scene stays the same, and a
  // kind of 16 or more has no bit in the 16-bit mask.
  if (kind == kHouseEffect || kind >= kKeptEffects) return weather->SceneHasEffect(kind, id);
  // A new scene rebuilds the whole mask at once, and further questions about that scene only test
  // a bit.
  if (scene != effectsScene_) {
    sceneEffects_ = 0;
    for (uint8_t k = 0; k < kKeptEffects; ++k) {
      if (k != kHouseEffect && weather->SceneHasEffect(k, id)) sceneEffects_ |= uint16_t(1u << k);
    }
    effectsScene_ = scene;
  }
  // With kinds 3 and 5 present the mask is 8 + 32 = 40: for kind 3, 40 >> 3 is 5 and its low bit
  // is set; for kind 4, 40 >> 4 is 2 and its low bit is clear.
  return (sceneEffects_ >> kind & 1u) != 0;
}

void TFormSpriteWorld::DrawShadow(actors::TShadowSize size, int32_t x, int32_t y) {
  static constexpr uint8_t kSmallShadowLevel = 90;
  static constexpr TRect kSmallShadowPart{49, 88, 80, 105};
  media::TQo_CachePicDB* pictures = form_.PicturesIfMade();
  if (!pictures) return;
  const char* name = size == actors::TShadowSize::Small    ? "Shadow_B"
                     : size == actors::TShadowSize::Medium ? "Monster_Shadow"
                                                           : "Robot_Shadow";
  const int32_t pic = pictures->GetPicIndex(name);
  // A negative index means the picture was not found, and no shadow is drawn.
  if (pic < 0) return;
  // The small shadow is blended from one part of its picture; the other two sizes are written
  // straight to the drawing surface's pixels, hence the check that it is usable.
  if (size == actors::TShadowSize::Small) {
    pictures->DrawRectAlpha(pic, x, y, kSmallShadowLevel, kSmallShadowPart);
  } else if (pictures->DXDraw.Usable()) {
    pictures->DrawTo(pic, x, y, pictures->DXDraw.Pixels);
  }
}

actors::TSpritePerson* TFormSpriteWorld::MountedPartner(const actors::TSpritePerson& owner) {
  auto* ridden = actors::AsFollower(owner.Partner);
  // A partner that is not a follower, or is one but not mounted, gives null.
  return ridden && ridden->Mounted != 0 ? ridden : nullptr;
}

actors::THuman* TFormSpriteWorld::RiderOf(const actors::TSpritePerson& partner) {
  const auto* ridden = actors::AsFollower(&partner);
  // Owner id 0 marks a follower without an owner, so no player is searched for.
  if (!ridden || ridden->OwnerId == 0) return nullptr;
  const int32_t ownerId = static_cast<int32_t>(ridden->OwnerId);
  actors::TSpritePerson* local = LocalPlayer();
  // The local player is matched by id first; the search through the player slots is needed only
  // for others.
  return actors::AsHuman(local && local->Id == ownerId ? local : PlayerById(ownerId));
}

void TFormSpriteWorld::DrawFollowNpc(actors::TSpritePerson& partner) {
  auto* ridden = actors::AsFollower(&partner);
  auto* rider = player::AsBasePlayer(RiderOf(partner));
  actors::THumManage* manager = actors::HumManage();
  auto* local = manager ? player::AsPlayer(&manager->LocalPlayer()) : nullptr;
  // The call below dereferences all three, so a missing follower, rider or local player means
  // nothing is drawn.
  if (!ridden || !rider || !local) return;
  player::DrawFollowNpc(*local, *rider, *ridden);
}

int32_t TFormSpriteWorld::RidingAction(const actors::TSpritePerson& partner) {
  actors::THumManage* manager = actors::HumManage();
  const actors::THuman* rider = RiderOf(partner);
  // Without a manager or a rider the base class's answer stands.
  return manager && rider ? manager->RidingAction(*rider) : TSpriteWorld::RidingAction(partner);
}

actors::TSpritePerson* TFormSpriteWorld::PartnerOwner(const actors::TSpritePerson& partner) {
  actors::THumManage* manager = actors::HumManage();
  auto* local = manager ? player::AsBasePlayer(&manager->LocalPlayer()) : nullptr;
  // Compares the object's address, not an id. While RidePartner is non-zero the local player is
  // not reported as the owner, and the same holds for other players below.
  if (local && local->RidePartner == 0 && local->ActivePartner() == &partner) return local;
  const auto* follower = actors::AsFollower(&partner);
  if (!follower) return nullptr;
  // The owner id only finds a candidate. The test below excludes the local player, whose case was
  // settled above: otherwise its row 1 follower would count as shown even when another one is
  // active.
  auto* owner = player::AsBasePlayer(PlayerById(static_cast<int32_t>(follower->OwnerId)));
  // Another player shows its partner row 1.
  if (owner && owner != local && owner->RidePartner == 0 && owner->Followers[1].get() == &partner) return owner;
  return nullptr;
}

void TFormSpriteWorld::SetHovered(int32_t slotCode) {
  if (actors::THumManage* manager = actors::HumManage()) manager->SetHovered(slotCode);
}

void TFormSpriteWorld::SetPendingSlot(int32_t slotCode) { fight::SetPendingSlot(slotCode); }

actors::Trole_show* TFormSpriteWorld::SetNamed(std::string_view name) { return form_.StartupSprites().SetNamed(name); }

// The family's choice for the "001" set, kept apart from SelectRoleShowOf's
// own, which falls back to the named set.
constexpr std::string_view kBodyChoice =
    "\x01"
    "001";

actors::Trole_show* TFormSpriteWorld::SelectRoleShow(int32_t shape) {
  const actors::TStartupSprites& sets = form_.StartupSprites();
  // The lambda runs only when no answer is kept for this key, and a new load changes the
  // generation, so pointers into replaced sets are not handed out. The key's literal is split in
  // two because "\x01001" would be read as one long hex escape.
  return choices_.Find(kBodyChoice, shape, sets.Generation(), [&]() -> actors::Trole_show* {
    const seams::TRoleShowSet* chosen = gamedb::SelectRoleShow(shape, sets.RoleShowSet("001"));
    return chosen ? SetNamed(chosen->Name()) : nullptr;
  });
}

actors::Trole_show* TFormSpriteWorld::SelectRoleShowOf(int32_t shape, std::string_view setName) {
  const actors::TStartupSprites& sets = form_.StartupSprites();
  // The key is the plain set name, so asking for "001" here does not share an answer with
  // SelectRoleShow, which gives null where this falls back to the named set.
  return choices_.Find(setName, shape, sets.Generation(), [&] {
    const seams::TRoleShowSet* chosen = gamedb::SelectRoleShow(shape, sets.RoleShowSet(setName));
    // A set of no family (the hair and accessory sets) holds its own shapes.
    return SetNamed(chosen ? chosen->Name() : setName);
  });
}

bool TFormSpriteWorld::DebugTintBox() { return form_.DebugPanel && form_.DebugPanel->Switches.CheckBox1; }
bool TFormSpriteWorld::DebugRobotBox() { return form_.DebugPanel && form_.DebugPanel->Switches.HJ_ShowRobot; }
// The control block starts its switches at 1, so the overlay is off until this one is cleared.
bool TFormSpriteWorld::PathOverlayOff() { return form_.Ctrl().DebugSwitches[2] != 0; }

bool TFormSpriteWorld::FightAwaitsCommand() { return fight::FieldAwaitsCommand(); }

bool TFormSpriteWorld::CastleCanAttack(int32_t id) { return guild::CastleCanAttackPlayer(id); }

// The people the attack marks name, the siege and the arena asked once a pass.
bool TFormSpriteWorld::HidesPerson(int32_t id) { return MarkedAttackable(id); }

bool TFormSpriteWorld::MarkedAttackable(int32_t id) {
  const uint64_t pass = actors::PeoplePassNumber();
  // Pass 0 is never treated as kept, so outside a numbered pass each call asks the guild code
  // afresh; within a pass the first person asked about fills the record for the rest.
  if (pass == 0 || attackPass_ != pass) {
    attackScene_ = guild::AttackScene();
    attackPass_ = pass;
  }
  // A siege marks everyone whatever the id; only the royale has to be asked person by person.
  return attackScene_.Siege || (attackScene_.Royale && guild::RoyaleHidesPerson(id));
}

uint8_t TFormSpriteWorld::SystemDisplayByte() { return hud::PlayerNameMode(); }

bool TFormSpriteWorld::ShowsInfo(TInfoBox box) {
  // The human-info switch of each box, in the boxes' order.
  static constexpr std::array<int32_t, 7> kSwitches{4, 5, 6, 7, 8, 10, 11};
  const size_t at = static_cast<size_t>(box);
  // The range test comes first and guards the subscript, so an unlisted box shows nothing. The
  // sixth box, index 5, reads switch 10, since 9 is not in the list.
  return at < kSwitches.size() && hud::HumInfoOn(kSwitches[at]);
}

}  // namespace shell
