// A person's actions: the row of an action code, fight rows, poses with their
// messages, turning towards a point and the emotion pictures.
#include <string>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/time_utils.h"
#include "base/vehicles.h"
#include "gamedb/rules/staff_rights.h"
#include "media/pictures/database/picture_database.h"
#include "net/message_groups.h"
#include "net/messages/player/pose_options_messages.h"
#include "net/protocol.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "seams/player_scene.h"
#include "seams/player_values.h"
#include "seams/shell.h"

namespace actors {
namespace {

constexpr uint8_t kRideAction = 18;
constexpr uint8_t kResetAction = 99;
constexpr uint8_t kFightPose = 80;
constexpr int32_t kEmotionSide = 32;
constexpr uint32_t kEmotionFrameMs = 200;
constexpr uint8_t kEmotionPasses = 4;

bool IsPoseAction(uint8_t action) { return action == 26 || action == 27; }
bool HoldsPoses(uint8_t afterImageMode) { return afterImageMode == 7 || afterImageMode == 8; }

bool IsStaff(int32_t id) {
  const uint8_t kind = gamedb::StaffKindOf(id);
  return kind >= gamedb::kStaffGmFirst && kind <= gamedb::kStaffGmLast;
}

THuman* LocalPerson() {
  THumManage* m = HumManage();
  return m ? &m->LocalPlayer() : nullptr;
}

// The state read is the local player's, whoever the caller is handling. State 4 counts as peace,
// and so does having no person manager.
bool LocalAtPeace() {
  const THuman* local = LocalPerson();
  const uint8_t state = local ? local->FightState : 0;
  return state == 0 || state == 4;
}

// A fight row as the action code of a person drawn in its own figure; the
// frame byte changes with some groups.
uint8_t FightRowToAction(uint8_t row, uint8_t& frame) {
  // Rows 0..7 and those above 87 come back as they are. In the other groups the eight facings fold
  // onto fewer: row 21 is group 16 with f = 5, so it gives 5 / 2 + 34 = 36, and frame 6 becomes 6
  // / 2 + 4 = 7.
  if (row > 87) return row;
  const uint8_t g = static_cast<uint8_t>(row - row % 8), f = static_cast<uint8_t>(row % 8);
  switch (g) {
    case 8:
      frame = static_cast<uint8_t>(frame + 4);
      return static_cast<uint8_t>(9 + 2 * (f / 2));
    case 16:
      frame = static_cast<uint8_t>(frame / 2 + 4);
      return static_cast<uint8_t>(f / 2 + 34);
    case 24:
      frame = static_cast<uint8_t>(frame / 2 + 4);
      return static_cast<uint8_t>(f / 2 + 62);
    case 32:
      return static_cast<uint8_t>(f / 4 + 28);
    case 40:
      frame = 4;
      return static_cast<uint8_t>(f / 2 + 30);
    case 48:
      frame = 4;
      return static_cast<uint8_t>(f / 2 + 26);
    case 56:
      return static_cast<uint8_t>(f / 4 + 38);
    case 64:
    case 72:
      frame = 4;
      return f;
    case 80:
      frame = 5;
      return static_cast<uint8_t>(f / 2 + 26);
    default:
      return row;
  }
}

// Where the emotion of a number sits against its anchor.
TPoint EmotionOffset(uint8_t n) {
  if (n >= 101 && n <= 111) return {30, -5};
  if (n == 112 || n == 113 || n == 116) return {7, 22};
  if (n == 114 || n == 115) return {20, 0};
  if (n >= 117 && n <= 119) return {-2, -25};
  return {};
}

}  // namespace

void THuman::SetAction(uint8_t code) {
  // The action it has, on a row of it: every standing person is set to his
  // stand action every frame, and nothing changes.
  if (code == Action && !Riding && code != kResetAction && !IsPoseAction(code) &&
      static_cast<uint8_t>(code + ActionDirection(ActionRow)) == ActionRow)
    return;
  // A rider keeps the riding action whatever is asked, the reset code included, until the local
  // player is in a fight.
  if (Riding && LocalAtPeace()) code = kRideAction;
  if (HoldsPoses(AfterImageMode) && IsPoseAction(Action)) return;
  // The same action keeps its facing: both are of one group.
  const bool oldEight = code == Action || ActionGroup(Action), newEight = code == Action || ActionGroup(code);
  // The facing is taken from the old row before ActionRow is overwritten. Between an eight-facing
  // and another action it is converted: part 6 becomes 1, and on the way back 0 becomes 1 and
  // anything else 5. While a work utensil is set, the way back gives 0.
  const uint8_t d = ActionDirection(ActionRow);
  uint8_t f = 0;
  if (oldEight == newEight)
    f = d;
  else if (oldEight)
    f = d >= 4 ? 1 : 0;
  else if (WorkUtensilNo == 0)
    f = d == 0 ? 1 : 5;
  // Leaving a pose, or setting it again, starts from frame 0 unless PoseKeep holds the frame. This
  // is why the early return above lets pose actions through.
  if (PoseKeep == 0 && IsPoseAction(Action)) {
    PosePhase = 255;
    FrameNo = 0;
  }
  // The reset code carries no facing, so the row becomes exactly 99.
  if (code == kResetAction) f = 0;
  Action = code;
  ActionRow = static_cast<uint8_t>(code + f);
}

// A person in its own figure gets the fight row translated, with FrameNo adjusted through the
// reference before SetAction runs. Otherwise the row is kept as the action.
void THuman::DoAction(uint8_t row) {
  if (DrawsOwnFigure(1)) {
    SetAction(FightRowToAction(row, FrameNo));
    return;
  }
  if (HoldsPoses(AfterImageMode) && Action == kFightPose) return;
  if (PoseKeep == 0 && Action == kFightPose) PosePhase = 255;
  if (PoseKeep == 0 && row == kFightPose) FrameNo = 0;
  Action = row;
  // The facing is the low three bits of FightRow, not of the old ActionRow: row 16 with FightRow
  // 43 gives 16 + 3 = 19.
  ActionRow = static_cast<uint8_t>(row + (FightRow & 7));
}

void THuman::StartPose(uint8_t code, uint8_t frame) {
  const bool inWorld = base::Service<seams::MainForm>().InWorld();
  if (RidePartner == 1 || (Kind == 1 && WorkUtensilNo != 0) || IsStaff(Id) ||
      (!inWorld && IsStaff(static_cast<int32_t>(base::Service<seams::PlayerValues>().Id()))))
    return;
  // PoseKeep must be settled before SetAction, which clears FrameNo and PosePhase when a pose is
  // replaced while PoseKeep is 0.
  PoseKeep = 0;
  if (frame != 255) {
    FrameNo = frame;
    PosePhase = frame;
    PoseKeep = 1;
  }
  PoseOn = 1;
  SetAction(code);
  if (Kind == 1) {
    seams::PlayerScene& playerScene = base::Service<seams::PlayerScene>();
    playerScene.HaltWalk(playerScene.WalkLocked());  // the lock stays as it is
    // The row is sent rather than the code, since SetAction adds the facing and may have put the
    // riding action in its place.
    net::SendPose(ActionRow);
    return;
  }
  // Anyone else is stopped here by dropping the waypoints and making the present map point the
  // target.
  Standing = 1;
  PathLen = PathPos = 0;
  TargetX = MapX;
  TargetY = MapY;
  WalkFacing = ActionRow;
}

void THuman::EndPose() {
  // A second call does nothing, so the end of a pose is sent once.
  if (!PoseOn) return;
  PoseOn = 0;
  SetAction(0);
  if (Kind == 1) net::FConnect().SendMsg(net::MsgPose, 3, 0);
}

void THuman::FacePoint(int32_t x, int32_t y) {
  // Only the facing part is replaced: a row of base 18 turned to facing 5 becomes 23.
  ActionRow = static_cast<uint8_t>(FacingTo(MapX, MapY, x, y) + ActionBase(ActionRow));
}

void THuman::FaceDiagonalPoint(int32_t x, int32_t y) {
  ActionRow = static_cast<uint8_t>(DiagonalFacing(MapX, MapY, x, y) + ActionBase(ActionRow));
}

// A running emotion is replaced and starts over at its first frame and pass. Number 7 looks up the
// picture "E7"; without a picture database the index is -1.
void THuman::ShowEmotion(uint8_t number) {
  EmotionNo = number;
  EmotionFrame = 0;
  EmotionStep = 1;
  EmotionStart = platform::GetClock().Now();
  const THumManage* m = HumManage();
  media::TQo_CachePicDB* pictures = m ? m->Pictures() : nullptr;
  EmotionPic = pictures ? pictures->GetPicIndex("E" + std::to_string(number)) : -1;
}

void THuman::DrawEmotion() {
  if (EmotionNo == 0) return;
  const THuman* local = LocalPerson();
  // The height depends on the local player's MoveOn, not on this person's.
  const int32_t h = local && local->MoveOn ? NamePlateHeight : NamePlateHeight / 2;
  TPoint anchor{ScreenX, ScreenY};
  // A seated rider's emotion hangs over its seat: the seat offset added to the
  // person's own x and y, in that order.
  if (VehicleState == 2 && (Seat == 1 || Seat == 2)) {
    // On a RangeFault the assignment never happens, so the anchor stays at the person's own screen
    // position.
    try {
      anchor = base::GetRideOffset(BodyKind, ActionRow, Seat, VehicleKind, ScreenX, ScreenY);
    } catch (const RangeFault&) {
    }
  }
  int32_t x = anchor.X - 12, y = anchor.Y - h - 20;
  const TPoint d = EmotionOffset(EmotionNo);
  const int32_t dy = d.Y + (DeepWater ? 50 : 0);
  const THumManage* m = HumManage();
  media::TQo_CachePicDB* pictures = m ? m->Pictures() : nullptr;
  if (pictures) {
    // The frames lie below one another in one picture, 32 px each: frame 2 is cut from y 64 to 96.
    const int32_t top = kEmotionSide * EmotionFrame;
    pictures->DrawClipped(EmotionPic, x + d.X, y + dy, {0, top, kEmotionSide, top + kEmotionSide}, 1, 0);
  }
  // Time is counted only here, so an emotion that is not drawn does not advance, and a late call
  // still steps a single frame.
  if (!base::MsElapsedSince(kEmotionFrameMs, EmotionStart)) return;
  ++EmotionFrame;
  // A picture 128 px high has 4 frames, so the pass ends when EmotionFrame reaches 4; the emotion
  // goes after the fourth pass. Without a database the count is 0 and each step ends a pass, so it
  // still runs out.
  const int32_t frames = pictures ? pictures->GetPicHeight(EmotionPic) / kEmotionSide : 0;
  if (frames - 1 < EmotionFrame) {
    if (++EmotionStep > kEmotionPasses) {
      EmotionNo = 0;
      return;
    }
    EmotionFrame = 0;
  }
  EmotionStart = platform::GetClock().Now();
}

}  // namespace actors
