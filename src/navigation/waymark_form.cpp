/*
 * Shows an exit mark at the map's door point and turns a click on it into a passage through that
 * door. DrawMark first fetches the door point, placing the mark anew only after a new load, and
 * then paints it. Pointer moves set Hover, which picks the frame and the label. MarkX and MarkY
 * are map coordinates, so drawing and hit tests both subtract the current view origin.
 */
#include "navigation/waymark_form.h"

#include "base/big5_text.h"
#include "base/service.h"
#include "events/event_entry.h"
#include "gamedb/rules/rule_predicates.h"
#include "media/pictures/database/picture_database.h"
#include "minigames/minigame_seams.h"
#include "navigation/navigation_seams.h"
#include "navigation/small_map_pictures.h"
#include "player/local_player_seam.h"
#include "player/player.h"
#include "seams/shell.h"
#include "widgets/drawing/text_tips.h"
#include "widgets/pointer/pointer.h"
#include "widgets/widget_state.h"
#include "world/world_objects.h"

namespace navigation {

namespace {

constexpr int32_t kRows = 3;  // normal, pointed at, unused
constexpr TColor kTipFill = 0xF98B3D;
constexpr int32_t kDoorCursor = 10;

bool MiniGameRuns() {
  minigames::TMiniGameServices* games = minigames::MiniGameServices();
  return games && games->MiniGameRunning();
}

// Cut-scene states 1, 3 and 4.
bool ControlBusy() {
  const uint8_t state = base::Service<seams::MainForm>().ControlState();
  return state == 1 || state == 3 || state == 4;
}

uint8_t SceneMode() {
  const player::TPlayer* me = player::LocalPlayer();
  return me ? me->RoomByte : 0;
}

}  // namespace

TWaymarkForm::TWaymarkForm(TNavigation& owner) : owner_(owner) {
  if (media::TQo_CachePicDB* db = widgets::PictureDatabase()) {
    // Both are read from the bitmap archives when they are not loaded yet.
    const TNamedPicture mark = FindOrLoadPicture(*db, "btn_WayMark");
    markPic_ = mark.PicIndex;
    wayPic_ = FindOrLoadPicture(*db, "WayMark").PicIndex;
    if (markPic_ >= 0) {
      FrameWidth = mark.W;
      // The frames are stacked vertically, so a picture 96 high gives frames of 32. This size also
      // serves the other picture that Place may switch to.
      FrameHeight = mark.H / kRows;
    }
  }
  PicIndex = markPic_;
  FrameRect = {0, 0, FrameWidth, FrameHeight};
  owner_.SetWaymark(this);
}

TWaymarkForm::~TWaymarkForm() {
  // Only its own registration is withdrawn; a mark that has taken its place stays known to the
  // owner.
  if (owner_.Waymark() == this) owner_.SetWaymark(nullptr);
}

TPoint TWaymarkForm::MarkOffset(uint8_t sceneMode) { return sceneMode > 1 ? TPoint{8, 6} : TPoint{37, 27}; }

bool TWaymarkForm::Hits(int32_t rx, int32_t ry, int32_t frameW, int32_t frameH) {
  // The comparisons are strict, so a frame 20 wide is hit from 1 to 19 and its outermost left
  // column and top row do not count.
  return rx > 0 && ry > 0 && rx < frameW && ry < frameH;
}

void TWaymarkForm::Place(int32_t x, int32_t y) {
  const uint8_t mode = SceneMode();
  PicIndex = mode > 1 ? wayPic_ : markPic_;
  const TPoint offset = MarkOffset(mode);
  // ClickMark takes the same offset off again. In mode 0, a door at (100, 200) puts the mark at
  // (137, 227), and the click leads back to (100, 200).
  MarkX = x + offset.X;
  MarkY = y + offset.Y;
}

void TWaymarkForm::TakeDoor() {
  const std::optional<TPoint> point = events::HomeWaymark();
  const uint32_t load = events::WaymarkLoads();
  if (!point) {
    // Without a door point the mark is neither drawn nor hit.
    placed_ = false;
    return;
  }
  // An unchanged load counter leaves everything as it is, so the Visible that a click has cleared
  // is not set again until the next load.
  if (placed_ && load == placedLoad_) return;
  placed_ = true;
  placedLoad_ = load;
  Visible = 1;
  Place(point->X, point->Y);
}

void TWaymarkForm::Refresh() {
  Show();
  Hide();
  // Makes the next TakeDoor place the mark again even when the load counter has not moved.
  placed_ = false;
}

void TWaymarkForm::DrawMark() {
  TakeDoor();
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  if (!db || !placed_ || PicIndex < 0 || MiniGameRuns() || ControlBusy()) return;
  // Hover is 0 or 1 and selects the frame: with a height of 32, rows 0 to 32 or 32 to 64.
  FrameRect = {0, Hover * FrameHeight, FrameWidth, (Hover + 1) * FrameHeight};
  const TPoint view = world::CurrentViewOrigin();
  const int32_t x = MarkX - view.X, y = MarkY - view.Y;
  db->DrawRectTo(PicIndex, x, y, FrameRect, nullptr);
  if (Hover) widgets::DrawTextBox(x, y - 20, base::Big5Text("出口"), 4, 8, 0xFFFFFF, kTipFill, 0xFF0000);
}

bool TWaymarkForm::HitsScreenPoint(int32_t x, int32_t y) const {
  const TPoint view = world::CurrentViewOrigin();
  return placed_ && Hits(x - (MarkX - view.X), y - (MarkY - view.Y), FrameWidth, FrameHeight);
}

void TWaymarkForm::PointerMove(int32_t x, int32_t y) { Hover = HitsScreenPoint(x, y) ? 1 : 0; }

void TWaymarkForm::ClickAt(int32_t x, int32_t y) {
  const player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  // A team member follows his leader; furnishings, stalls and mini-games hold
  // the player. The furnishing is the furniture in use, not a seat.
  if ((me->TeamState != 0 && me->TeamState != 1) || me->WorkUtensilNo != 0 || me->StallOpen() || MiniGameRuns()) return;
  if (HitsScreenPoint(x, y)) ClickMark();
  // Cleared whether or not the click hit, so the label goes until the pointer moves over the mark
  // again.
  Hover = 0;
}

void TWaymarkForm::ClickMark() {
  player::TPlayer* me = player::LocalPlayer();
  if (!me) return;
  const TPoint offset = MarkOffset(SceneMode());
  // CheckDoors is given no position, so the player has to be put on the door point before it is
  // called.
  me->MapX = MarkX - offset.X;
  me->MapY = MarkY - offset.Y;
  events::CheckDoors();
  if (widgets::Txw_Cursor* cursor = widgets::AnimatedCursor()) cursor->SetKind(kDoorCursor);
  Visible = 0;
}

}  // namespace navigation
