/*
 * Keeps a fixed table of cabins by slot, fills and empties it from server messages, and draws each
 * cabin with its label. Requests only send a message; the table changes when the answer reaches
 * AddFromMessage, AddList, RemoveCamp or SetStyles. Adding and removing keep Count and the highest
 * slot in step with the table, and for the player's own cabins also the scene and item pair
 * remembered in the player. Draw stores the screen position and scale that DrawLabel reads, so a
 * slot's Draw has to run before its DrawLabel in a frame.
 */
#include "housing/cabins/camp_manage.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "actors/messages/player_cache.h"
#include "actors/sprite_world.h"
#include "actors/sprites/sprite_set.h"
#include "base/big5_text.h"
#include "base/semantics.h"
#include "gamedb/items/item_table.h"
#include "gamedb/rules/rule_predicates.h"
#include "gamedb/table_files/table_format.h"
#include "housing/cabins/change_camp_form.h"
#include "housing/housing_owner.h"
#include "items/item_state.h"
#include "items/slots/drag_item.h"
#include "media/text/text_writer.h"
#include "net/field_codec.h"
#include "net/messages/housing/house_feature_messages.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "seams/hud_settings.h"
#include "seams/shell.h"
#include "widgets/boxes/notice_box.h"

namespace housing {
namespace {

constexpr int32_t kGeneralFigure = 9083, kCampManagePlainLook = 9001;
constexpr uint16_t kPoseTwoScene = 10122;
constexpr int32_t kHomeDrop = 70, kTiltedLift = 20, kTiltedTop = 100, kTiltedLabelTop = 130;
constexpr TColor kNameColour = 0x00FF00, kSubtitleColour = 0xFFFF00;
constexpr int32_t kOneLine = 800;

bool Tilted() { return actors::SpriteWorld().ListedScene(true, false); }

// OwnCampScene / OwnCampItem for a 36002 cabin, OwnHomeScene / OwnHomeItem
// for a 36003 home; none for other items.
uint16_t* RememberedPair(player::TPlayer* me, uint16_t itemId) {
  // The result points at two neighbouring words, scene first and item second, which callers read
  // and write as pair[0] and pair[1]. Null covers both a missing player and an item that is not
  // remembered.
  if (!me || (itemId != kCabinItem && itemId != kHomeItem)) return nullptr;
  return &me->CampPlace[itemId == kHomeItem ? 2 : 0];
}

}  // namespace

// Grows linearly with y, by about 12 percent per 100 pixels. At y = 0, 29900 / 841 rounds to 36
// and gives 6; at y = 542 it is exactly 100 and gives 70; at y = 1000 it rounds to 154 and gives
// 124.
int32_t CampPerspectiveScale(int32_t y) {
  return static_cast<int32_t>(base::Round(static_cast<double>(y + 299) * 100 / 841)) - 30;
}

int32_t TCampFigure::FigureHeightOf(int32_t look) {
  actors::Trole_show* set = look > 0 ? actors::SpriteWorld().SelectRoleShowOf(look, "001") : nullptr;
  if (!set) return 0;
  // The frame information has to be loaded before Current() and FrameHeight are read, since both
  // are taken from the set's present state.
  set->LoadFrameInfo(look, 0, 0);
  return set->Current().Valid ? set->FrameHeight : 0;
}

void TCampFigure::DrawLook(int32_t look, uint8_t pose) {
  if (look <= 0) return;
  actors::TDrawArgs a;
  a.SceneFlag = 1;
  a.Mode = 1;
  a.Alpha = 255;
  a.FrameOverride = 0;
  DrawSprite(actors::SpriteWorld().SelectRoleShowOf(look, "001"), look, pose, a);
}

// A style number past its table gives 0, which Draw treats like the plain look, so an unknown
// style falls back to the item's own figure.
int32_t TWy_Camp::Look() const {
  return StyleB != 0 ? TChangeCampForm::StyleLook(2, StyleB) : TChangeCampForm::StyleLook(1, StyleA);
}

// Moves MapY itself and keeps the distance in BobOffset. Ten steps lead down and ten back, so a
// full swing takes at least 2 seconds. A late call still moves one pixel only, with no catching
// up.
void TWy_Camp::StepBob(uint32_t now) {
  const uint32_t last = static_cast<uint32_t>(BobTime);
  // The unsigned difference stays right when the tick counter wraps: from 4294967290 to 100 it is
  // 106, which is enough for a step.
  if (now - last < kBobStepMs) return;
  BobTime = now;
  if (BobDirection == 1) {
    if (BobOffset < kBobRange) ++MapY, ++BobOffset;
    // The direction turns in the same step that reaches the end, so the cabin does not rest an
    // extra 100 ms there.
    if (BobOffset >= kBobRange) BobDirection = 2;
  } else {
    if (BobOffset > 0) --MapY, --BobOffset;
    if (BobOffset <= 0) BobDirection = 1;
  }
}

// ---------------------------------------------------------------- the table

uint32_t TWy_CampManage::LocalId() const {
  // Gives 0 without a player. Cabins with owner 0 would match that, which is why AddCamp and Owned
  // test for a non-zero owner first.
  const player::TPlayer* me = house_.Player();
  return me ? static_cast<uint32_t>(me->Id) : 0;
}

// Slots are 1-based and entry 0 of the array stays empty, so 0 can mean "no slot" throughout. The
// pointer is owned by the table and dies with RemoveSlot or Clear.
TWy_Camp* TWy_CampManage::Camp(int32_t slot) const {
  return slot >= 1 && slot <= kCampSlots ? camps_[static_cast<size_t>(slot)].get() : nullptr;
}

// Searches upward only and does not wrap round: with slots 1, 2 and 4 taken, start 0 gives 3, and
// start 4 gives 5. A start outside the table gives 0.
int32_t TWy_CampManage::FirstFree(int32_t start) const {
  for (int32_t slot = start == 0 ? 1 : start; slot >= 1 && slot <= kCampSlots; ++slot)
    if (!Camp(slot)) return slot;
  return 0;
}

int32_t TWy_CampManage::FindByOwner(uint32_t ownerId) const {
  int32_t seen = 0;
  // Stops once as many cabins were seen as Count states, so empty slots behind the last one are
  // not visited. This relies on Count matching the occupied slots; a value too low would hide
  // cabins.
  for (int32_t slot = 1; slot <= kCampSlots && seen < Count; ++slot) {
    const TWy_Camp* c = Camp(slot);
    if (!c) continue;
    ++seen;
    if (c->OwnerId == ownerId) return slot;
  }
  return 0;
}

int32_t TWy_CampManage::FindByOwnerItem(uint32_t ownerId, uint16_t itemId) const {
  for (int32_t slot = 1; slot <= kCampSlots; ++slot)
    if (const TWy_Camp* c = Camp(slot); c && c->OwnerId == ownerId && c->ItemId == itemId) return slot;
  return 0;
}

int32_t TWy_CampManage::AddCamp(uint32_t ownerId, uint16_t itemId, int32_t slot, uint8_t styleA, uint8_t styleB,
                                int32_t y, int32_t x) {
  if (slot == 0) slot = FirstFree(1);
  // A full table ends here as well, because FirstFree then gave 0. An occupied slot is refused and
  // not overwritten.
  if (slot < 1 || slot > kCampSlots || Camp(slot)) return 0;
  auto camp = std::make_unique<TWy_Camp>(slot);
  camp->OwnerId = ownerId;
  camp->ItemId = itemId;
  camp->Id = itemId;
  camp->MapX = x;
  camp->MapY = y;
  camp->StyleA = styleA;
  camp->StyleB = styleB;
  camp->FigureId = ItemWord(house_.Items(), itemId, gamedb::ItemOffset::Link);
  // Measured once, from the item's figure, so FigureId must be set before. DrawLabel keeps using
  // this height when a style's look is drawn instead.
  camp->FigureHeight = camp->FigureHeightOf(camp->FigureId);
  if (ownerId != 0 && ownerId == LocalId()) {
    if (uint16_t* pair = RememberedPair(house_.Player(), itemId)) {
      // Remembers where the own tent stands. RemoveCamp and TakeBackSelectedTent compare against
      // this pair later.
      pair[0] = house_.Scene();
      pair[1] = itemId;
    }
    HideBagWindows();
  }
  camps_[static_cast<size_t>(slot)] = std::move(camp);
  highest_ = std::max(highest_, slot);
  ++Count;
  return slot;
}

// Runs when the player's own tent has been added. A drag still in progress is ended with its hint,
// so no dragged item stays on screen without its window.
void TWy_CampManage::HideBagWindows() const {
  seams::MainForm& form = base::Service<seams::MainForm>();
  for (std::string_view window : {"TQo_EquipForm2", "TKV_RepairForm", "TBQ_plierForm", "TGPSForm", "TGPS2Form"})
    form.HideWindow(window);
  if (items::TQo_DragItem* drag = items::DragItem()) {
    drag->Hide();
    drag->SetHint({});
  }
}

void TWy_CampManage::RemoveSlot(int32_t slot) {
  if (!Camp(slot)) return;
  camps_[static_cast<size_t>(slot)].reset();
  // The slot must be emptied before this call, or the search would stop at it at once. With cabins
  // in slots 1 and 5, removing 5 brings the highest slot down to 1.
  LowerHighest();
  if (Count > 0) --Count;
}

void TWy_CampManage::LowerHighest() {
  while (highest_ > 0 && !camps_[static_cast<size_t>(highest_)]) --highest_;
}

// Empties the table only: the pairs remembered in the player and a pending ItemAction are left as
// they are.
void TWy_CampManage::Clear() {
  for (auto& camp : camps_) camp.reset();
  highest_ = 0;
  Count = 0;
}

void TWy_CampManage::Notice(const std::string& big5, int32_t ms) const { widgets::NoticeBoxes().ShowText(big5, ms); }

// The three refusals return before anything is stored, so EnterOwner and EnterItem keep the last
// request that was really sent. Without a player there is nothing to refuse and the request goes
// out.
void TWy_CampManage::RequestEnter(uint32_t ownerId, uint16_t itemId) {
  if (const actors::THuman* me = house_.Player()) {
    if (me->Fishing) return Notice(base::Big5Text("正在釣魚中，取消動作"), 2000);
    if (me->AutoGathering) return Notice(base::Big5Text("自動採集中，取消動作"), 2000);
    if (me->Digging) return Notice(base::Big5Text("挖掘中，取消動作"), 2000);
  }
  EnterOwner = ownerId;
  EnterItem = itemId;
  const std::string body = net::CampRequestBody{ownerId, itemId}.Encode();
  Send ? Send(body) : net::SendCampRequest({ownerId, itemId});
}

void TWy_CampManage::UseCampItem(uint8_t bagSlot) {
  // Marks the coming removal as asked for through the item, so that RemoveCamp shows its notice.
  // TakeBackTent called directly leaves the flag alone.
  ItemAction = 1;
  TakeBackTent(bagSlot);
}

void TWy_CampManage::TakeBackTent(uint8_t bagSlot) {
  ItemSlot = bagSlot;
  const std::string body = net::CampByte{net::MsgCamp, static_cast<uint8_t>(net::CampOut::UseItem), bagSlot}.Encode();
  Send ? Send(body) : net::SendCampByte(static_cast<uint8_t>(net::CampOut::UseItem), bagSlot);
}

void TWy_CampManage::AddFromMessage(const net::BodyReader& body) {
  const net::CampRecord r = net::CampAppear::Decode(body).Camp;
  // AddCamp takes y before x; swapping the two would compile without complaint and misplace the
  // cabin.
  AddCamp(r.OwnerId, r.ItemId, 0, r.StyleA, r.StyleB, static_cast<int32_t>(r.Y), static_cast<int32_t>(r.X));
}

// Each record asks for the first free slot, so a 0 from AddCamp means the table is full and the
// remaining records could not be placed either.
void TWy_CampManage::AddList(const net::BodyReader& body) {
  for (const net::CampRecord& r : net::CampList::Decode(body).Camps)
    if (AddCamp(r.OwnerId, r.ItemId, 0, r.StyleA, r.StyleB, static_cast<int32_t>(r.Y), static_cast<int32_t>(r.X)) == 0)
      return;
}

void TWy_CampManage::RemoveCamp(uint32_t ownerId, uint16_t itemId) {
  uint16_t* pair = ownerId == LocalId() ? RememberedPair(house_.Player(), itemId) : nullptr;
  if (!pair) {
    RemoveSlot(FindByOwner(ownerId));
    return;
  }
  // The own item's use is answered by this removal even when the cabin is not
  // in the table: a flag left set would put "順利收回" on a later removal.
  const uint8_t asked = ItemAction;
  ItemAction = 0;
  // When the tent was pitched in another scene there is no entry to remove here; the notice and
  // the clearing of the pair still follow.
  if (pair[0] == house_.Scene()) {
    // The player can have a cabin and a home in the same scene, so the item has to match too.
    const int32_t slot = FindByOwnerItem(ownerId, itemId);
    if (slot == 0) return;
    RemoveSlot(slot);
  }
  if (asked == 1) {
    const gamedb::TFItem* items = house_.Items();
    Notice((items ? items->NameOf(itemId) : std::string()) + base::Big5Text("順利收回"), 2000);
  }
  // Zeroing the pair makes TakeBackSelectedTent refuse from now on, as its item no longer matches.
  pair[0] = pair[1] = 0;
}

// Changes all cabins of the owner, whatever their item. Nothing needs rebuilding, as Draw asks
// Look() anew each frame.
void TWy_CampManage::SetStyles(const net::BodyReader& body) {
  const net::CampStyles s = net::CampStyles::Decode(body);
  for (int32_t slot = 1; slot <= kCampSlots; ++slot) {
    if (TWy_Camp* c = Camp(slot); c && c->OwnerId == s.OwnerId) {
      c->StyleA = s.StyleA;
      c->StyleB = s.StyleB;
    }
  }
  if (s.OwnerId == LocalId()) Notice(base::Big5Text("小木屋樣式更改成功"), 1500);
}

// ---------------------------------------------------------------- drawing

bool TWy_CampManage::Owned(const TWy_Camp& camp) const { return camp.OwnerId != 0 && camp.OwnerId == LocalId(); }

// While the local player's FightState is set, no cabin or label shows. Otherwise only other
// owners' 36002 cabins are hidden, while their 36003 homes stay visible.
bool TWy_CampManage::Hidden(const TWy_Camp& camp) const {
  const actors::THuman* me = house_.Player();
  if (me && me->FightState != 0) return true;
  return camp.ItemId == kCabinItem && !Owned(camp);
}

void TWy_CampManage::Draw(int32_t slot) {
  TWy_Camp* c = Camp(slot);
  if (!c || Hidden(*c)) return;
  const TPoint view = house_.ViewOrigin();
  const int32_t x = c->MapX - view.X, y = c->MapY - view.Y + (c->ItemId == kHomeItem ? kHomeDrop : 0);
  c->ScreenX = x;
  c->ScreenY = y;
  c->ScalePercent = 100;
  // With HumInfo9() at 0, other owners' cabins share one general figure. It is drawn at the
  // unprojected position, and the return also skips the bobbing.
  if (base::Service<seams::HudSettings>().HumInfo9() == 0 && !Owned(*c)) {
    c->DrawLook(kGeneralFigure, 0);
    return;
  }
  // A look other than the plain one shows as the style window previews it.
  const int32_t look = c->Look();
  const bool plain = look == kCampManagePlainLook || look == 0;
  const int32_t figure = plain ? c->FigureId : look;
  // The second pose belongs to the item's own figure; a chosen style is drawn in pose 0 in every
  // scene.
  const uint8_t pose = plain && house_.Scene() == kPoseTwoScene ? 2 : 0;
  if (Tilted()) {
    c->ScreenY = -1;  // no label for a cabin left undrawn
    // Outside 0 to 1000 the point is not projected, and the ScreenY of -1 set above keeps
    // DrawLabel from showing anything.
    if (y >= 0 && y <= 1000) {
      const TPoint at = gamedb::PerspectivePoint({x, y});
      c->ScalePercent = CampPerspectiveScale(y);
      c->ScreenX = at.X;
      c->ScreenY = at.Y - kTiltedLift;
      c->DrawScale = c->ScalePercent;
      if (c->ScreenY > kTiltedTop) c->DrawLook(figure, pose);
    }
  } else {
    c->DrawLook(figure, pose);
  }
  // The still picture under a bobbing cabin is an entry of the actor manager's
  // list of fifty that nothing names or fills: none is drawn; the cabin bobs.
  if (c->ItemId != kHomeItem) c->StepBob(platform::GetClock().TickCount());
}

void TWy_CampManage::DrawLabel(int32_t slot) {
  const TWy_Camp* c = Camp(slot);
  if (!c || Hidden(*c) || c->OwnerId == 0) return;
  std::string name, subtitle;
  if (Owned(*c)) {
    const player::TPlayer* me = house_.Player();
    if (c->ItemId == kHomeItem) {
      name = me ? me->Name : std::string();
      subtitle = me ? me->ProfileText : std::string();
    } else {
      static const std::string ship = base::Big5Text("戰艦");  // asked every frame: converted once
      name = ship;
    }
  } else if (actors::TWHumManage* cache = actors::WHumManage()) {
    if (const actors::TWorldPlayer* p = cache->FindPlayer(static_cast<int32_t>(c->OwnerId))) {
      name = p->Name;
      subtitle = p->ProfileText;
    }
  }
  static const std::string home = base::Big5Text("的家");
  if (c->ItemId == kHomeItem) name += home;
  int32_t h = c->FigureHeight;
  if (Tilted()) {
    // Labels begin lower than figures: at ScreenY 110 the cabin is drawn without a label, from 130
    // on with one.
    if (c->ScreenY < kTiltedLabelTop) return;
    // The height shrinks or grows with the figure so that the label stays near its top: at 70
    // percent a height of 200 counts as 140.
    h = static_cast<int32_t>(base::Round(static_cast<double>(c->ScalePercent) * c->FigureHeight / 100));
  }
  const bool general = base::Service<seams::HudSettings>().HumInfo9() == 0 && !Owned(*c);
  const int32_t y = general ? c->ScreenY - h + 47 : c->ScreenY - h - 30;
  // Centres the text by counting 4 pixels to the left per byte, so a name of 4 bytes starts 16
  // pixels left of ScreenX. The subtitle does the same with its own length, 16 pixels higher.
  const int32_t x = c->ScreenX - static_cast<int32_t>(name.size()) * 4;
  // Drawn every frame and changed rarely: from the lines' kept pictures.
  media::TextWriter.TextOutKept(x, y, 1, kNameColour, 0, kOneLine, 16, name);
  if (!subtitle.empty())
    media::TextWriter.TextOutKept(c->ScreenX - static_cast<int32_t>(subtitle.size()) * 4, y - 16, 1, kSubtitleColour, 0,
                                  kOneLine, 16, subtitle);
}

}  // namespace housing
