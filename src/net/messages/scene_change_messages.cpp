/*
 * Carries out a scene change from the server's body to the installed scene. A change for another
 * player updates that player's cache entry and slot and ends there. One for the local player
 * starts the leaving effects, stores the scene values, fills the connection's pending fields,
 * marks the change pending and holds the receive queue. FinishSceneChange then loads the scene
 * from those pending fields, clears what belonged to the old one, reports 12/1 and refreshes the
 * views. The pending flag and the hold must be released together, on success as on failure.
 */
#include "net/messages/scene_change_messages.h"

#include "base/fault.h"
#include "base/text_cut.h"
#include "media/effects/effect_objects.h"
#include "net/control_fields.h"
#include "net/message_groups.h"
#include "net/messages/move_messages.h"
#include "net/protocol.h"
#include "seams/actors_people.h"
#include "seams/events.h"
#include "seams/gamedb_tables.h"
#include "seams/housing.h"
#include "seams/hud.h"
#include "seams/items.h"
#include "seams/navigation.h"
#include "seams/player.h"
#include "seams/shell.h"
#include "seams/world.h"

namespace net {

namespace {

// The pairs follow the group byte, the 4-byte id and four 16-bit fields: 1 + 4 + 8 = 13.
constexpr std::size_t kValuesStart = 13;
constexpr std::size_t kMaxValuePairs = 8;
constexpr int kLastSceneValue = 6;
constexpr uint32_t kCampOfHouseMode5 = 36003;
constexpr int kLastSceneRecord = 3801;
constexpr int kLastHouseMode = 255;
constexpr int kSceneNameBytes = 20;
// Any non-zero value holds the queue; a scene change uses 1.
constexpr uint8_t kSceneChangeHold = 1;

uint8_t CheckedHouseMode(uint16_t mode) {
  // The mode has 16 bits on the wire but is kept in a byte: 255 passes, while 256 would turn into
  // 0 in the cast and is refused.
  if (mode > kLastHouseMode) throw RangeFault("house display mode " + std::to_string(mode));
  return static_cast<uint8_t>(mode);
}

void StartLocalEffects() {
  seams::LocalPlayer& player = base::Service<seams::LocalPlayer>();
  if (base::Service<seams::TableLookups>().FuelIndexOf(player.FuelItem()) !=
          base::Service<seams::Navigation>().TeleporterFuelKind() &&
      player.WarpEffectFlag()) {
    player.BeginWarpEffect();
    base::Service<seams::Navigation>().SetTeleporterUsed();
  }
  if (player.TeleportEffectFlag()) player.BeginTeleportEffect(1, 0);
  // Taken before the new scene is loaded, so that it records the scene the player is leaving.
  player.SetPreviousScene(player.Scene());
}

void StoreSceneValues(const BodyReader& body, const SceneChange& change) {
  // A body of exactly 13 bytes has no pairs and leaves the stored values alone. A longer one
  // replaces the whole set, so values it does not name are cleared.
  if (body.Size() <= kValuesStart) return;
  base::Service<seams::Events>().ClearSceneValues();
  for (const SceneChange::SceneValue& pair : change.Values) {
    if (pair.Index > kLastSceneValue) throw RangeFault("scene value index " + std::to_string(pair.Index));
    base::Service<seams::Events>().SetSceneValue(pair.Index, pair.Value);
  }
  // Thrown after the whole pairs are stored. The caller has not yet set a pending field or the
  // hold, so the change stops here without blocking the queue.
  if (change.Truncated) throw RangeFault("scene value pair without its index");
}

void StartLocalChange(TFConnect& connect, const BodyReader& body, const SceneChange& change) {
  seams::LocalPlayer& player = base::Service<seams::LocalPlayer>();
  StartLocalEffects();
  StoreSceneValues(body, change);
  uint8_t mode = 0;
  if (std::optional<uint32_t> camp = base::Service<seams::Housing>().CampRecordId(); camp && *camp == kCampOfHouseMode5)
    mode = 5;
  // A home scene takes its mode from the body even when the camp record has just chosen 5. Any
  // other scene ignores the body's mode and gets 5 or 0.
  if (base::Service<seams::TableLookups>().IsHomeScene(change.Scene)) mode = CheckedHouseMode(change.HouseMode);
  player.SetHouseMode(mode);
  base::Service<seams::Housing>().PlaceFurnitureGrid(mode >= 2);
  // FinishSceneChange takes no arguments and reads these fields, so they must all be set before it
  // is called.
  connect.PendingScene = change.Scene;
  connect.PendingMapX = change.X;
  connect.PendingMapY = change.Y;
  connect.PendingHouseMode = mode;
  base::Service<seams::Events>().SetSceneChangePending(true);
  // Persons stay undrawn until the server's entered-world message.
  base::Service<seams::People>().SetShowActors(false);
  // Set before the load begins; LoadPendingScene drops it at its end, and FinishSceneChange drops
  // it if a step throws.
  Control().RecvHold = kSceneChangeHold;
  connect.FinishSceneChange();
}

// Another player's change touches only that player, never the local one.
void MoveOtherPlayer(const SceneChange& change) {
  seams::People& others = base::Service<seams::People>();
  // The cache entry gets the new scene first, whether or not the player will be shown here.
  others.SetCachedScene(change.Id, change.Scene);
  if (change.Scene == base::Service<seams::LocalPlayer>().Scene())
    others.AddPlayerFromCache(change.Id);
  else
    others.RemovePlayer(change.Id);
  const int slot = others.FindPlayerSlot(change.Id);
  // No slot means the player is not in the local scene, so there is nothing to position. The
  // cached scene has been updated all the same.
  if (slot <= 0) return;
  others.CopyLook(change.Id, slot);
  others.SetPosition(slot, change.X, change.Y);
  others.InitSpeed(slot);
  others.PlaceWithPartners(slot, change.X, change.Y);
  // The body's mode is range-checked for home scenes only; for others its value is neither used
  // nor refused.
  if (base::Service<seams::TableLookups>().IsHomeScene(change.Scene))
    others.SetHouseMode(slot, CheckedHouseMode(change.HouseMode));
  const int kind = base::Service<seams::TableLookups>().SceneKindOf(change.Id);
  if (kind >= 105 && kind <= 107) others.SetStaffAction(slot);
}

void RevSceneChange(TFConnect& connect, const BodyReader& body, WalkMemory& memory) {
  // A cut body would read as id 0, the local player's id before login, and
  // start a change nothing completes: refused before any state changes.
  if (body.Size() < kValuesStart) throw RangeFault("scene change of " + std::to_string(body.Size()) + " bytes");
  const SceneChange change = SceneChange::Decode(body);
  if (change.Id != base::Service<seams::LocalPlayer>().Id()) return MoveOtherPlayer(change);
  memory.Forget();
  StartLocalChange(connect, body, change);
}

std::string PendingSceneName(const TFConnect& connect) {
  // Checked before the cast to 16 bits, which would otherwise turn 65537 into scene 1 and load the
  // wrong one.
  if (connect.PendingScene < 0 || connect.PendingScene > 0xFFFF)
    throw RangeFault("pending scene " + std::to_string(connect.PendingScene));
  const int32_t index = base::Service<seams::TableLookups>().SceneIndexOf(static_cast<uint16_t>(connect.PendingScene));
  if (index < 0 || index > kLastSceneRecord) throw RangeFault("scene record " + std::to_string(index));
  return base::CutForWire(base::Service<seams::TableLookups>().SceneName(index), kSceneNameBytes);
}

void LoadPendingScene(TFConnect& connect) {
  seams::People& others = base::Service<seams::People>();
  seams::Events& events = base::Service<seams::Events>();
  others.ResetObjectListCount();
  // The mode and the scene name are both validated before StoreSceneEntry, so a bad pending field
  // throws while the stored entry is still the old one.
  if (connect.PendingHouseMode < 0 || connect.PendingHouseMode > kLastHouseMode)
    throw RangeFault("pending house display mode " + std::to_string(connect.PendingHouseMode));
  const std::string name = PendingSceneName(connect);
  events.StoreSceneEntry(name, static_cast<uint16_t>(connect.PendingScene), connect.PendingMapX, connect.PendingMapY,
                         events.SceneModeOfRow(connect.PendingHouseMode));
  events.ClearScriptMusic();
  others.SetSceneName(name);
  events.LoadNewScene();
  events.ReplaySceneMusic();
  events.ClearEventCheckSuspension();
  events.SetSceneChangePending(false);
  // Released last, once the scene is loaded and no longer pending. If an earlier step throws, this
  // line is not reached and the catch in FinishSceneChange releases the hold.
  Control().RecvHold = 0;
}

// Runs after the new scene has loaded, so a failed load leaves the old scene's players, ground
// items and objects in place.
void ClearOldScene() {
  seams::LocalPlayer& player = base::Service<seams::LocalPlayer>();
  base::Service<seams::People>().FreeAllPlayers();
  base::Service<seams::Items>().FreeGroundItems();
  player.ResetVehicles();
  player.ForgetTeam();
  player.ClearChatBarFlag();
  player.FreeSceneObjects();
  media::ClearDrops();
}

void UpdateSceneViews(const TFConnect& connect) {
  seams::LocalPlayer& player = base::Service<seams::LocalPlayer>();
  // Both conditions must hold: a suspension under any other scene state is left as it is, and so
  // is that state.
  if (base::Service<seams::RoadShell>().DrawingSuspended() && Control().SceneState == 2) {
    base::Service<seams::RoadShell>().ClearDrawingSuspended();
    Control().SceneState = 0;
  }
  if (!player.Moving()) {
    media::PrepareClouds();
  }
  base::Service<seams::People>().SetLastScene(player.Scene());
  base::Service<seams::People>().ClearSceneFlags();
  if (base::Service<seams::RoadShell>().SmallMapChecked()) base::Service<seams::Navigation>().LoadSmallMap();
  base::Service<seams::People>().ClearObjectList();
  seams::Hud& panels = base::Service<seams::Hud>();
  for (SceneWindow window : {SceneWindow::Inter, SceneWindow::ArmyRecruit, SceneWindow::MoneyAccount,
                             SceneWindow::WareMenu, SceneWindow::ThingSale, SceneWindow::InnAsk, SceneWindow::InnFNpc})
    panels.HideIfShown(window);
  // Ownership is asked only when the pending scene is a home scene; in every other scene the
  // furniture button is hidden.
  const bool ownHome = base::Service<seams::TableLookups>().IsHomeScene(static_cast<uint16_t>(connect.PendingScene)) &&
                       base::Service<seams::Housing>().HomeOwnedByLocalPlayer();
  if (!ownHome) base::Service<seams::Housing>().HideFurnitureButton();
  panels.HideIfShown(SceneWindow::RetainFur);
}

}  // namespace

// Completes the pending change, or only lifts its hold when none is pending. A second call after a
// finished change takes that early return, so the scene is not installed twice.
void TFConnect::FinishSceneChange() {
  if (!base::Service<seams::Events>().SceneChangePending()) {
    // Nothing will complete the change (no event system took it): its hold
    // must not stop the receive queue for good.
    if (ControlFields* control = base::Service<seams::MainForm>().Control();
        control && control->RecvHold == kSceneChangeHold)
      control->RecvHold = 0;
    return;
  }
  try {
    LoadPendingScene(*this);
    ClearOldScene();
    // Sent once the load and the clearing have both returned, so a change that fails in either
    // never tells the server that the scene is ready.
    SendMsg(MsgSceneChange, 1, 0);
    UpdateSceneViews(*this);
  } catch (...) {
    // A scene that cannot be installed must not hold the receive queue for
    // good, nor be installed again by a later completion.
    Control().RecvHold = 0;
    base::Service<seams::Events>().SetSceneChangePending(false);
    // Passed on after the cleanup, so the caller still learns of the failure.
    throw;
  }
}

SceneChange SceneChange::Decode(const BodyReader& body) {
  SceneChange change;
  change.Id = body.U32(1);
  change.Scene = body.U16(5);
  change.X = body.U16(7);
  change.Y = body.U16(9);
  change.HouseMode = body.U16(11);
  std::size_t pos = kValuesStart;
  // With 15 bytes there is one whole pair; with 14 the lone value byte is dropped and Truncated is
  // set, which StoreSceneValues later turns into a fault.
  for (std::size_t n = 0; n < kMaxValuePairs && pos < body.Size(); ++n, pos += 2) {
    if (pos + 1 >= body.Size()) {
      change.Truncated = true;
      break;
    }
    change.Values.push_back({body.U8(pos), body.U8(pos + 1)});
  }
  return change;
}

std::string SceneChange::Encode() const {
  BodyWriter body(MsgSceneChange);
  body.U32(Id).U16(Scene).U16(X).U16(Y).U16(HouseMode);
  for (const SceneValue& pair : Values) body.U8(pair.Value).U8(pair.Index);
  return body.Take();
}

std::string SceneReadyBody() { return BodyWriter(MsgSceneChange, 1).Take(); }

void RegisterSceneChangeMessages(TFConnect& connect, std::shared_ptr<WalkMemory> memory) {
  // The handler holds its own share of the walk memory, which therefore lives as long as the
  // handler does. The connection is captured by reference and must outlive the registration.
  connect.RegisterReceiver(MsgSceneChange,
                           [&connect, memory](const BodyReader& body) { RevSceneChange(connect, body, *memory); });
  connect.RegisterSender(MsgSceneChange, 1, [](const SendCall& call) { call.Queue(SceneReadyBody()); });
}

}  // namespace net
