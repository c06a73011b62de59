/*
 * Keeps the items and gold lying on the map, draws them and turns a click on one into a pick-up
 * request. The manager owns the objects in a table whose index is also the number sent to the
 * server. Map positions are fixed, while screen positions are derived from them by subtracting the
 * view origin, and the frame pass then places, hit-tests and paints from the screen position. An
 * object that arrives with an animation is hidden first and revealed when its flight or weather
 * drop ends. Picking up just sends the request; the object stays until Remove or ClearAll takes it
 * away.
 */
#include "items/ground/ground_things.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "actors/sprite_world.h"
#include "base/big5_text.h"
#include "base/service.h"
#include "gamedb/game_tables.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/rules/staff_rights.h"
#include "gamedb/screen/draw_helpers.h"
#include "items/ground/item_object.h"
#include "items/items.h"
#include "media/effects/effect_objects.h"
#include "media/effects/light.h"
#include "media/effects/weather.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "net/message_groups.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "player/player.h"
#include "seams/events.h"
#include "seams/fight.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/input_device.h"
#include "world/world_objects.h"

namespace items {

namespace {

constexpr int32_t kFlightTag = 10;
constexpr double kFlightSpeed = 0.24;
constexpr int32_t kIconSize = 32;
// Items that never sparkle on the ground.
constexpr int32_t kNoSparkle[] = {10037, 18776, 19738, 20741, 21737, 22737};

// Clamped to fit the byte fields: 32 gives 16, and a size of 600 gives 255 instead of wrapping to
// 44.
uint8_t Half(int32_t size) { return static_cast<uint8_t>(std::clamp(size / 2, 0, 255)); }

}  // namespace

// ---- TGdThing -----------------------------------------------------------

TGdThing::TGdThing(TGdThingManage& manager, int32_t tableIndex) : TableIndex(tableIndex), manager_(manager) {
  Name = "TGdThing";
  PixelHitTest = 0;
  Visible = 1;
  BlinkPic = manager_.Owner().Catalog().Picture("blink");
  // A random starting phase keeps objects created together from sparkling in step.
  BlinkPhase = static_cast<uint8_t>(platform::Random(100));
}

// The input device holds raw pointers such as FStopObject and FFocusedObject, so a destroyed
// object has to be withdrawn from it.
TGdThing::~TGdThing() { widgets::TQo_HInputDevice::ForgetEverywhere(this); }

std::string TGdThing::GetName() const {
  if (Kind == 2) return std::to_string(Amount) + base::Big5Text(" 金");
  return manager_.Owner().Catalog().Name(static_cast<uint16_t>(ItemId));
}

bool TGdThing::Sparkles() const {
  if (Kind == 2) return true;
  // Gold has already returned true. For items the exclusion list wins over the class test, so a
  // listed id stays dull even if its class is within 1 to 14.
  for (int32_t id : kNoSparkle)
    if (ItemId == id) return false;
  const uint8_t c = manager_.Owner().Catalog().Class(static_cast<uint16_t>(ItemId));
  return c >= 1 && c <= 14;
}

bool TGdThing::HitTest(int32_t px, int32_t py) { return Visible && px >= X && px < X + W && py >= Y && py < Y + H; }

void TGdThing::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  int32_t sx = ScreenX, sy = ScreenY;
  player::TPlayer* p = manager_.Owner().Player();
  // Without a player there is no scene to ask about, and the flat view is used.
  const bool tilted = p && gamedb::IsListedSceneUsable(p->SceneNo, false, false);
  if (tilted) {
    const TPoint t = gamedb::PerspectivePoint({sx, sy});
    sx = t.X;
    sy = t.Y;
  }
  // The screen point is the object's centre, so half the size is taken off to get the top-left
  // corner. The perspective is applied first, to the centre, and the scale is then computed from
  // the resulting top edge.
  DrawX = sx - HalfWidth;
  DrawY = sy - HalfHeight;
  ScalePercent = tilted ? TiltedScale(DrawY) : 100;
  // The position must be set before HitTest, which compares the mouse with X and Y.
  SetPos(DrawX, DrawY);
  const bool hit = HitTest(device.MouseX, device.MouseY);
  // A later object under the mouse replaces an earlier one here, so the last one passed wins.
  // ShowHoveredName reads this field and therefore depends on the frame pass having run.
  if (hit) device.FStopObject = this;
  MouseOver = hit ? 1 : 0;
  Focused = device.FFocusedObject == this ? 1 : 0;
  if (!tilted || TiltedDrawn(DrawY)) Paint();
}

int32_t TGdThing::TiltedScale(int32_t drawY) {
  // Works out as (drawY + 299) * 100 / 841, rounded: 542 gives 100 percent, and 100, the highest
  // line still drawn, gives 47.
  return static_cast<int32_t>(std::nearbyint((drawY + 299) / 29.0 * 100 / 29));
}

void TGdThing::Paint() {
  if (!Visible) return;
  media::TQo_CachePicDB* db = manager_.Owner().Catalog().Pictures();
  if (!db) return;
  // A picture that fails to draw is logged and skipped, so the exception does not leave Paint and
  // the rest of the frame can go on.
  try {
    const TRect source{SrcX, SrcY, SrcX + SrcW, SrcY + SrcH};
    const uint16_t scale = static_cast<uint16_t>(std::clamp(ScalePercent, 0, 1000));
    db->DrawScaled(PicIndex, DrawX, DrawY, source, scale);
    if (MouseOver) db->DrawScaledAdditive(PicIndex, DrawX, DrawY, source, kHoverLevel, scale);
    if (Sparkles()) {
      if (BlinkPhase < 11) {
        // The blink picture is a vertical strip of 32-pixel frames: phase 3 takes the rows from 96
        // to 128.
        const int32_t top = BlinkPhase * kIconSize;
        db->DrawRectAdditive2(BlinkPic, DrawX, DrawY, {0, top, kIconSize, top + kIconSize}, kHoverLevel);
      }
      // The phase runs from 0 to 100 and advances once per paint, so the sparkle shows for 11
      // paints out of 101. Its pace follows the frame rate, not a clock.
      BlinkPhase = static_cast<uint8_t>(BlinkPhase >= 100 ? 0 : BlinkPhase + 1);
    }
  } catch (const std::exception& e) {
    platform::LogWarning(std::string("ground item not drawn: ") + e.what());
  }
}

void TGdThing::MouseDown(uint8_t shift, int32_t ax, int32_t ay) {
  TQo_GrBasic::MouseDown(shift, ax, ay);
  ScreenX = ax;
  ScreenY = ay;
  Pressed = 1;
}

void TGdThing::MouseUp(uint8_t shift, int32_t ax, int32_t ay) {
  TQo_GrBasic::MouseUp(shift, ax, ay);
  manager_.PickUp(*this);
}

void TGdThing::ShowName(int32_t pointerX, int32_t pointerY) {
  const std::string name = GetName();
  // The width allows 8 pixels per byte, so a two-byte Big5 character counts as 16.
  media::TextWriter.TextOut(pointerX + 15, pointerY, 0, 0xFFFFFF, 0, 8 * static_cast<int32_t>(name.size()), 12, name,
                            nullptr, 0, 0);
}

// ---- TGdThingManage -----------------------------------------------------

TGdThingManage::TGdThingManage(TItems& owner) : owner_(owner) {
  table_[0] = std::make_unique<TGdThing>(*this, 0);  // the placeholder, never searched
}

TGdThingManage::~TGdThingManage() = default;

TGdThing* TGdThingManage::At(int32_t index) const {
  return index >= 1 && index < kEntries ? table_[static_cast<size_t>(index)].get() : nullptr;
}

int32_t TGdThingManage::FindFreeIndex() const {
  // The search starts at 1 since entry 0 is the placeholder; that frees 0 to mean that the table
  // is full. The lowest gap is reused first.
  for (int32_t i = 1; i < kEntries; ++i)
    if (!table_[static_cast<size_t>(i)]) return i;
  return 0;
}

TGdThing* TGdThingManage::Make(int32_t index) {
  // An object already at this index is destroyed by the assignment, so pointers to it end here.
  // The index is not checked; callers pass 1 to 255.
  table_[static_cast<size_t>(index)] = std::make_unique<TGdThing>(*this, index);
  highest_ = std::max(highest_, index);
  return table_[static_cast<size_t>(index)].get();
}

std::string TGdThingManage::GoldPictureName(int32_t amount) {
  if (amount >= 1 && amount <= 99) return "GdMoney1";
  if (amount >= 100 && amount <= 999) return "GdMoney2";
  if (amount >= 1000 && amount <= 9999) return "GdMoney3";
  if (amount >= 10000 && amount <= 99999) return "GdMoney4";
  // Reached by amounts of 100000 and more, and also by zero or negative ones.
  return "GdMoney5";
}

int32_t TGdThingManage::ItemIconOf(uint16_t itemId) const { return owner_.Catalog().Icon(itemId, true); }

bool TGdThingManage::SetupItem(TGdThing& thing, uint16_t itemId, int32_t x, int32_t y, uint32_t value) {
  const TItemCatalog catalog = owner_.Catalog();
  // An unknown item is rejected before a field is written.
  if (!catalog.Known(itemId)) return false;
  thing.MapX = x;
  thing.MapY = y;
  thing.ScreenX = x;
  thing.ScreenY = y;
  thing.Kind = 1;
  thing.ItemId = itemId;
  thing.Value = value;
  // The icon is looked up first because ItemIconRect below takes the picture index.
  thing.PicIndex = ItemIconOf(itemId);
  // A multi-cell item shows the footprint's rectangle of its picture, any
  // other a 32 x 32 icon.
  TRect icon{};
  const gamedb::TFItem* items = catalog.Items();
  media::TQo_CachePicDB* pictures = catalog.Pictures();
  if (items && pictures && items->IsMultiCell(itemId) &&
      gamedb::TDrawHelpers(*pictures).ItemIconRect(*items, itemId, icon, thing.PicIndex)) {
    thing.SrcX = icon.Left;
    thing.SrcY = icon.Top;
    thing.W = thing.SrcW = icon.Right - icon.Left;
    thing.H = thing.SrcH = icon.Bottom - icon.Top;
  } else {
    thing.SrcX = thing.SrcY = 0;
    thing.W = thing.SrcW = kIconSize;
    thing.H = thing.SrcH = kIconSize;
  }
  thing.UseSrc = 1;
  thing.HalfWidth = Half(thing.W);
  thing.HalfHeight = Half(thing.H);
  return true;
}

void TGdThingManage::SetupGold(TGdThing& thing, int32_t amount, int32_t x, int32_t y) {
  const TItemCatalog catalog = owner_.Catalog();
  thing.MapX = x;
  thing.MapY = y;
  thing.ScreenX = x;
  thing.ScreenY = y;
  thing.Kind = 2;
  thing.Amount = amount;
  thing.PicIndex = catalog.Picture(GoldPictureName(amount));
  // -1 means the named gold picture was not found; picture "1000" then stands in.
  if (thing.PicIndex == -1) thing.PicIndex = catalog.Picture("1000");
  thing.W = thing.SrcW = kIconSize;
  thing.H = thing.SrcH = kIconSize;
  thing.UseSrc = 1;
  thing.HalfWidth = Half(kIconSize);
  thing.HalfHeight = Half(kIconSize);
}

void TGdThingManage::StartFlight(std::vector<TFlight>& list, int32_t picture, int32_t index, int32_t fromX,
                                 int32_t fromY, int32_t toX, int32_t toY) {
  media::TQo_CachePicDB* db = owner_.Catalog().Pictures();
  if (!db || picture == -1) return;
  media::TLightSettings s;
  s.Interval = 100;
  s.FirstFrame = 1;
  s.LastFrame = 1;
  s.FrameRows = 1;
  s.Mode = 4;
  s.X = fromX;
  s.Y = fromY;
  s.Level = 255;
  s.Loop = 1;
  s.TargetX = toX;
  s.TargetY = toY;
  s.Speed = kFlightSpeed;
  auto light = std::make_unique<media::TLight>(*db);
  light->StartByIndex(picture, s);
  // For a drop flight, index names the object to reveal on landing. Pick-up flights carry
  // kFlightTag instead, and DrawFlights does not read it.
  list.push_back({std::move(light), index});
}

void TGdThingManage::AddItem(uint16_t itemId, int32_t x, int32_t y, uint8_t appearKind, uint32_t value) {
  const int32_t index = FindFreeIndex();
  if (index == 0) return;
  ++Count;
  TGdThing& thing = *Make(index);
  if (!SetupItem(thing, itemId, x, y, value)) return;
  player::TPlayer* p = owner_.Player();
  const TPoint view = world::CurrentViewOrigin();
  // SetupItem left map coordinates in the screen fields. They are converted before the switch
  // because the flights below aim at them: x 900 with a view origin of 600 becomes 300.
  thing.ScreenX = x - view.X;
  thing.ScreenY = y - view.Y;
  switch (appearKind) {
    case 0:
      break;
    case 1:
      thing.Hide();
      if (p) {
        // The item leaves from the middle of the player's figure: MapY 800, view 500 and height 90
        // start it at 255.
        StartFlight(dropFlights_, thing.PicIndex, index, p->MapX - view.X, p->MapY - view.Y - p->FigureHeight() / 2,
                    thing.ScreenX, thing.ScreenY);
      }
      owner_.Things.DropAppeared(itemId);
      break;
    case 2:
      // Dropped by the event NPC: it falls from him. Without one it shows at
      // once rather than lie hidden and out of reach.
      if (const auto npc = base::Service<seams::Events>().CurrentEventNpc()) {
        thing.Hide();
        StartFlight(dropFlights_, thing.PicIndex, index, npc->X - view.X, npc->Y - view.Y - npc->Height / 2,
                    thing.ScreenX, thing.ScreenY);
      }
      break;
    case 3:
      StartAppearDrop(thing);
      break;
    default:
      break;
  }
}

void TGdThingManage::StartAppearDrop(TGdThing& thing) {
  thing.Hide();
  // The weather's falling drop shows the object when it lands.
  if (media::TWV_EffectManage* weather = media::EffectObjects().Weather) {
    // Kind and limit are set before AddDrop. The drop receives the table index, by which the
    // object can be found on landing, and map coordinates, not screen ones.
    weather->DropKind = thing.ItemId == 34082 || thing.ItemId == 34260 ? 2 : 1;
    weather->DropLimit = media::TWV_EffectManage::kDropSlots;
    weather->AddDrop(thing.TableIndex, thing.MapX, thing.MapY);
  }
}

void TGdThingManage::AddGold(int32_t amount, int32_t x, int32_t y, bool animated) {
  const int32_t index = FindFreeIndex();
  if (index == 0) return;
  ++Count;
  TGdThing& thing = *Make(index);
  SetupGold(thing, amount, x, y);
  const TPoint view = world::CurrentViewOrigin();
  thing.ScreenX = x - view.X;
  thing.ScreenY = y - view.Y;
  player::TPlayer* p = owner_.Player();
  if (animated && p) {
    thing.Hide();
    // Gold starts at the player's map position itself, without the half-figure lift that items
    // get.
    StartFlight(dropFlights_, thing.PicIndex, index, p->MapX - view.X, p->MapY - view.Y, thing.ScreenX, thing.ScreenY);
  }
}

void TGdThingManage::SetList(const std::vector<TListEntry>& entries) {
  Count = 0;
  for (const TListEntry& e : entries) {
    // The first bad index ends the whole list; entries before it stay placed and counted.
    if (e.Index < 1 || e.Index >= kEntries) {
      platform::LogWarning("ground list index " + std::to_string(e.Index) + " outside 1..255; list stopped");
      return;
    }
    ++Count;
    TGdThing& thing = *Make(e.Index);
    if (e.Kind == 2) {
      SetupGold(thing, static_cast<int32_t>(e.ItemOrGold), e.X, e.Y);
    } else {
      // Screen fields still equal the map position after this; UpdatePositions brings them into
      // view coordinates.
      SetupItem(thing, static_cast<uint16_t>(e.ItemOrGold), e.X, e.Y, e.Value);
      if (e.Kind == 4) StartAppearDrop(thing);
    }
  }
}

void TGdThingManage::Remove(int32_t index, bool animated) {
  TGdThing* thing = At(index);
  if (!thing) return;
  if (animated) {
    player::TPlayer* p = owner_.Player();
    const TPoint view = world::CurrentViewOrigin();
    if (p) {
      // The flight is set up while the object still exists, since its picture and screen position
      // are read from it; the entry is released afterwards.
      const int32_t picture = thing->Kind == 2 ? thing->PicIndex : ItemIconOf(static_cast<uint16_t>(thing->ItemId));
      // Flights rise to the player's figure: y first, a fifth of its height above its feet.
      StartFlight(pickFlights_, picture, kFlightTag, thing->ScreenX, thing->ScreenY, p->MapX - view.X,
                  p->MapY - view.Y - p->FigureHeight() / 5);
    }
  }
  // Afterwards highest_ walks down over empty entries: with objects at 3 and 7, removing 7 brings
  // it to 3. It stops at 0 at the latest.
  table_[static_cast<size_t>(index)].reset();
  while (highest_ > 0 && !table_[static_cast<size_t>(highest_)]) --highest_;
  if (Count > 0) --Count;
}

void TGdThingManage::ClearAll() {
  // Entry 0 is left in place. Flights already under way are not cancelled.
  for (int32_t i = 1; i < kEntries; ++i) table_[static_cast<size_t>(i)].reset();
  highest_ = 0;
  Count = 0;
}

void TGdThingManage::UpdatePositions(int32_t viewX, int32_t viewY) {
  // highest_ bounds the walk, so it must cover every occupied index; gaps are skipped.
  for (int32_t i = 1; i <= highest_; ++i) {
    if (TGdThing* t = table_[static_cast<size_t>(i)].get()) {
      t->ScreenX = t->MapX - viewX;
      t->ScreenY = t->MapY - viewY;
    }
  }
}

void TGdThingManage::DrawFlights() {
  // Flights are frozen during a fight, not dropped: they neither tick nor end, and a hidden object
  // waiting for its flight appears only afterwards.
  if (base::Service<seams::Fight>().FightFieldExists()) return;
  // Walking backwards lets a finished flight be erased without skipping one that has not been
  // visited yet.
  for (size_t i = pickFlights_.size(); i-- > 0;) {
    media::TLight& light = *pickFlights_[i].Light;
    light.Tick();
    light.Draw(true);
    if (light.Id == 0) pickFlights_.erase(pickFlights_.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (size_t i = dropFlights_.size(); i-- > 0;) {
    media::TLight& light = *dropFlights_[i].Light;
    light.Tick();
    light.Draw(true);
    // An Id of 0 after the tick marks a finished light.
    if (light.Id != 0) continue;
    // The object may have been removed while its flight was in the air; At() then gives nullptr
    // and the flight ends without revealing anything.
    if (TGdThing* thing = At(dropFlights_[i].Index)) thing->Show();
    dropFlights_.erase(dropFlights_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

void TGdThingManage::ShowHoveredName(widgets::TQo_HInputDevice& device) {
  if (actors::SpriteWorld().StarMapMode() != 0) return;  // the star-map view is open
  if (auto* thing = dynamic_cast<TGdThing*>(device.FStopObject)) thing->ShowName(device.MouseX, device.MouseY);
}

void TGdThingManage::PickUp(TGdThing& thing) {
  player::TPlayer* p = owner_.Player();
  if (!p) return;
  const int kind = gamedb::StaffKindOf(p->Id);
  // These staff kinds are turned away without a notice.
  if (kind == 105 || kind == 106 || kind == 107) return;
  // Both axes are tested separately, so the reach is a square: 170 away on each axis is still
  // accepted, 171 on one is not.
  if (std::abs(thing.MapX - p->MapX) > kReach || std::abs(thing.MapY - p->MapY) > kReach) {
    widgets::NoticeBoxes().ShowText(base::Big5Text("距離太遠"), 1500);
    return;
  }
  if (thing.Kind == 1) {
    const uint16_t id = static_cast<uint16_t>(thing.ItemId);
    TThingManage& things = owner_.Things;
    // Slot 0 means no existing stack to add to, and a free bag cell is then required. Gold skips
    // this test, as it takes no cell.
    uint8_t slot = owner_.Catalog().Stackable(id) ? things.FindItemSlot(id, true, 0) : 0;
    if (slot == 0 && things.FindFreeBagCell(id) == 0) {
      widgets::NoticeBoxes().ShowText(base::Big5Text("身上物己滿,無法放置"), 1200);
      return;
    }
  }
  // The index fits a byte because the table ends at 255.
  PickIndex = static_cast<uint8_t>(thing.TableIndex);
  try {
    net::SendGroundPick(PickIndex);
  } catch (const std::logic_error& e) {
    platform::LogWarning(std::string("pick-up not sent: ") + e.what());
  }
}

}  // namespace items
