/*
 * Turns the numbered production messages from the server into changes to the job records, the
 * local player's making fields, his pose and the animation of the utensil in use. RevMakingReply
 * is the entry: it checks the job index and hands over to one handler per event. The question
 * methods run the other way, from a talk box through PendingJob to a request, and leave the
 * records alone until a message comes back. WorkPicture and DrawProgressIcons read the state that
 * Start and the player's timers set up. Handlers must take what they need from a record, and test
 * the working partner, before they clear either.
 */
#include "housing/utensils/making_jobs.h"

#include <algorithm>
#include <string>

#include "actors/persons/human.h"
#include "base/big5_text.h"
#include "base/fault.h"
#include "base/service.h"
#include "base/text_cut.h"
#include "crafting/crafting_entry.h"
#include "gamedb/game_tables.h"
#include "gamedb/table_files/table_format.h"
#include "housing/housing_owner.h"
#include "housing/utensils/home_windows.h"
#include "media/pictures/database/picture_database.h"
#include "net/field_codec.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/housing/house_feature_messages.h"
#include "net/messages/housing/utensil_messages.h"
#include "platform/system/clock.h"
#include "player/player.h"
#include "seams/fight_autoplay.h"
#include "seams/hud.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/pointer/pointer.h"

namespace housing {
namespace {

namespace CompoundOff = gamedb::CompoundOffset;

constexpr uint8_t kMakingPose = 46, kStandPose = 8;
// A player sitting on one of these items keeps his present pose when a job starts; see Start.
constexpr uint16_t kTrainingSeats[] = {39105, 39100};
// Used for work kind 1, so its three frames go round in about a second.
constexpr uint32_t kShortFrameMs = 300;
constexpr uint8_t kHourglassBit = 32;
// One record in the list message is index 1, product 2, workbench 2, time 4 and mode 1, together
// 10 bytes.
constexpr int32_t kRecordBytes = 10;
constexpr int32_t kIconSize = 30;

using widgets::Notice;

}  // namespace

// Guards array access for indexes that come from the wire. Index 0 passes and lands in the spare
// record, 5 is the last real job, and 6 or a negative number throws before Jobs is touched.
int32_t TMakingJobs::CheckedJob(int32_t job) const {
  if (job < 0 || job > kMakingJobs) throw RangeFault("making job " + std::to_string(job) + " outside 0..5");
  return job;
}

// Unlike CheckedJob this refuses the spare record too, so a MakingJobNo of 0, meaning no current
// job, gives null.
const TMakingJobRecord* TMakingJobs::Job(int32_t index) const {
  return index >= 1 && index <= kMakingJobs ? &Jobs[static_cast<size_t>(index)] : nullptr;
}

int32_t TMakingJobs::FindMakingJob(uint32_t makerId) const {
  for (int32_t j = 1; j <= kMakingJobs; ++j) {
    const TMakingJobRecord& r = Jobs[static_cast<size_t>(j)];
    // A paused job keeps its product but has Active 0, so it is passed over here.
    if (r.Product != 0 && r.Active != 0 && r.MakerId == makerId) return j;
  }
  return 0;
}

// A slot counts as taken as long as it has a product, running or paused. Returns 0 when the five
// are taken, which is never a valid job.
int32_t TMakingJobs::FreeJobIndex() const {
  for (int32_t j = 1; j <= kMakingJobs; ++j)
    if (Jobs[static_cast<size_t>(j)].Product == 0) return j;
  return 0;
}

void TMakingJobs::ClearJobs() {
  Jobs.fill({});
  // Must go back to 0 with the jobs, because AskPause stays silent while it is nonzero.
  GiveUpCount = 0;
}

// Row 0 means no recipe. A nonzero result also proves that the tables exist, and that is why
// callers use owner_.Tables() without a test once they have a row.
uint16_t TMakingJobs::RecipeRow(uint16_t product) const {
  const gamedb::TGameTables* tables = owner_.Tables();
  return tables && product != 0 ? tables->Compound2.FindRow(product, 0) : 0;
}

// A cut of 0 or less gives the full name; a positive one shortens it for display. Without tables
// the name is empty and the notices still appear.
std::string TMakingJobs::ProductName(uint16_t product, int32_t cut) const {
  const gamedb::TGameTables* tables = owner_.Tables();
  const std::string name = tables ? tables->Item.NameOf(product) : std::string();
  return cut > 0 ? base::CutForDisplay(name, cut) : name;
}

void TMakingJobs::RevMakingReply(const net::BodyReader& body) {
  const uint8_t sub = body.Sub();
  if (sub == 1) {
    // Records written one by one: a bad index stops at that record.
    const size_t count = body.Size() < 2 ? 0 : (body.Size() - 2) / kRecordBytes;
    for (size_t k = 0; k < count; ++k) {
      const size_t at = 2 + k * kRecordBytes;
      TMakingJobRecord& r = Jobs[static_cast<size_t>(CheckedJob(body.U8(at)))];
      // Active and MakerId are not in the message and keep their values, so a fresh list does not
      // stop a job that runs.
      r.Product = body.U16(at + 1);
      r.Workbench = body.U16(at + 3);
      r.Time = body.I32(at + 5);
      r.Mode = body.U8(at + 9);
    }
    return;
  }
  if (sub == 9) return PartnerStops(true);
  if (sub == 10) return PartnerStarts(body.U8(2), body.U32(3));
  if (sub == 11) {
    if (player::TPlayer* me = owner_.Player()) me->MakingReplyPending = 0;
    return;
  }
  // Unknown numbers leave before the job byte is read, so they can't raise a range fault.
  if (sub < 2 || sub > 8) return;
  // The one check for the handlers below, which index Jobs directly with this number.
  const int32_t job = CheckedJob(body.U8(2));
  switch (sub) {
    case 2:
      return Start(job);
    case 3:
      return Pause(job);
    case 4:
      return Finished(job);
    case 5:
      return GivenUp(job);
    default:
      // What is left here is 6, 7 or 8. CannotFinish uses the number to pick its text, so the
      // range test above must stay in step with its list of reasons.
      return CannotFinish(job, sub);
  }
}

// Leaves a player alone who has since changed to another pose or who is on a utensil, since
// standing him up would break that pose.
void TMakingJobs::StandFromMaking(player::TPlayer& me) const {
  if (me.Action == kMakingPose && me.UtensilNo == 0) me.SetAction(kStandPose);
}

void TMakingJobs::ClearCurrent(player::TPlayer& me) const {
  me.MakingJobNo = 0;
  me.MakingInProgress = 0;
  me.MakingTotalSeconds = me.MakingLeftSeconds = 0;
}

// Finds the partner by id over the follower rows and stands him up if he still has the making
// pose. The search has to come before the two fields are zeroed, as it depends on the id.
void TMakingJobs::ClearMakingPartner(player::TPlayer& me) {
  if (me.WorkingPartnerId != 0)
    for (int32_t row = 1; row <= player::kPartnerRows; ++row)
      if (actors::TFollowNpc* f = me.PartnerFollower(row);
          f && static_cast<uint32_t>(f->Id) == me.WorkingPartnerId && f->Action == kMakingPose)
        f->SetAction(kStandPose);
  me.WorkingPartnerRow = 0;
  me.WorkingPartnerId = 0;
}

// With the computer's schedule the job's order byte empties; without it the
// making partner is let go.
void TMakingJobs::ScheduleDone(player::TPlayer& me, int32_t job) {
  if (me.ComputerMaking != 0) {
    // The byte is emptied before StartNextJob, so that the finished job is no longer in the
    // schedule when the next one is chosen.
    me.ComputerSchedule[static_cast<size_t>(job)] = 0;
    if (VX_ComputerForm* computer = ComputerForm()) {
      computer->ClearEditor(job);
      computer->StartNextJob(static_cast<uint8_t>(me.MakerRow & 0xFF), me.MakerId);
    }
    return;
  }
  ClearMakingPartner(me);
}

// Stops the first working utensil with this item; a second one of the same kind goes on. Item 0
// matches nothing, which lets callers pass an empty recipe field. Once Working is 0, WorkPicture
// falls back to the plain picture.
void TMakingJobs::StopWorkingAt(uint16_t item, bool clearKind) {
  TUtensilManage& utensils = owner_.Utensils;
  for (int32_t s = 1; s <= kMaxFurniture && item != 0; ++s) {
    TGdUtensil& u = utensils.Utensils[static_cast<size_t>(s)];
    if (u.Working == 0 || u.ItemId != item) continue;
    u.Working = 0;
    if (clearKind) u.WorkKind = 0;
    return;
  }
}

// Marks the job as running, puts the player or his partner to work, sets up the utensil's
// animation and makes this the current job. Without a player or tables just the record changes.
void TMakingJobs::Start(int32_t job) {
  TMakingJobRecord& r = Jobs[static_cast<size_t>(job)];
  r.Active = 1;
  player::TPlayer* me = owner_.Player();
  const gamedb::TGameTables* tables = owner_.Tables();
  if (!me || !tables) return;
  TUtensilManage& utensils = owner_.Utensils;
  const uint16_t row = RecipeRow(r.Product);
  // A recipe with zero minutes is not timed: it leaves the making windows open and gives a partner
  // the fixed room value.
  const bool timed = row != 0 && tables->Compound2.Rows().U16(row, CompoundOff::MakingMinutes) != 0;
  TGdUtensil* selected = utensils.SelectedSlot >= 1 && utensils.SelectedSlot <= kMaxFurniture
                             ? &utensils.Utensils[utensils.SelectedSlot]
                             : nullptr;
  // With a working partner the player himself is neither turned nor posed and his movement is not
  // interrupted.
  if (me->WorkingPartnerRow != 0) {
    if (job == 1) me->WorkingPartnerRoom = timed ? owner_.HomeZone() : 250;
  } else {
    // A held button or hold-to-walk would walk him off the job.
    if (widgets::TMouseInfo* mouse = widgets::MouseInfo()) {
      mouse->ButtonHeld = 0;
      mouse->ReleaseHoldToWalk();
    }
    // Automatic play stops only when it runs: stopping sends its own requests.
    if (me->RemotePlay.Bytes[0] != 0) base::Service<seams::FightAutoPlay>().StopRemotePlay();
    const int32_t seatSlot = me->UtensilNo ? utensils.IndexOfUtensil(me->UtensilNo) : 0;
    const uint32_t seat = seatSlot ? utensils.Utensils[static_cast<size_t>(seatSlot)].ItemId : 0;
    // On a training seat the pose stays as it is. Elsewhere, or with no seat at all (item 0), he
    // turns to the selected utensil and takes the making pose.
    if (std::find(std::begin(kTrainingSeats), std::end(kTrainingSeats), seat) == std::end(kTrainingSeats)) {
      if (selected && selected->ItemId != 0) me->FacePoint(selected->WorldX, selected->WorldY);
      me->SetAction(kMakingPose);
    }
  }
  if (row != 0 && selected && selected->ItemId != 0) {
    const uint8_t kind = ItemByte(owner_.Items(), static_cast<uint16_t>(selected->ItemId), gamedb::ItemOffset::Byte417);
    const bool upgrade = tables->Compound2.Rows().U16(row, CompoundOff::UpgradeSource) != 0;
    // Byte417 says which work the item can show: 1 making, 2 upgrading, 3 both. A utensil with 1
    // that gets an upgrade recipe therefore ends with kind 0 and shows no animation.
    const int32_t workKind = upgrade ? (kind == 2 || kind == 3 ? 2 : 0) : (kind == 1 || kind == 3 ? 1 : 0);
    if (workKind != 0) {
      selected->Working = 1;
      selected->WorkKind = static_cast<uint32_t>(workKind);
      // An upgrade spreads its three frames over the making time. For 3 minutes that is 180000 / 3
      // + 5000 = 65000 ms a frame. The unsigned type matters: the largest 16-bit minute count
      // times 60000 still fits it, but not a signed 32-bit number.
      selected->FrameTime =
          workKind == 1
              ? kShortFrameMs
              : static_cast<uint32_t>(tables->Compound2.Rows().U16(row, CompoundOff::MakingMinutes)) * 60000 / 3 + 5000;
      LoadWorkFrames(selected->Slot, workKind);
    }
  }
  me->MakingJobNo = job;
  me->MakingInProgress = static_cast<uint32_t>(job);
  me->MakingStart = platform::GetClock().Now();
  // Zero stands for a length not known yet. Until the total is filled in, AskFinishNow does
  // nothing and DrawProgressIcons shows no icon.
  me->MakingTotalSeconds = me->MakingLeftSeconds = 0;
  Notice(base::Big5Text("開始製作") + ProductName(r.Product, 22), 1500);
  if (timed) crafting::HideMakingWindows();
  me->MakingReplyPending = 0;
}

// Keeps the record's product and time, so the slot stays taken and the job can be resumed; just
// Active goes to 0.
void TMakingJobs::Pause(int32_t job) {
  TMakingJobRecord& r = Jobs[static_cast<size_t>(job)];
  player::TPlayer* me = owner_.Player();
  // The partner row has to be tested here, because ClearMakingPartner zeroes it further down.
  if (me && me->WorkingPartnerRow == 0) StandFromMaking(*me);
  Notice(base::Big5Text("暫停製作") + ProductName(r.Product, 0), 1500);
  r.Active = 0;
  if (me) {
    ClearCurrent(*me);
    ClearMakingPartner(*me);
  }
  TUtensilManage& utensils = owner_.Utensils;
  if (utensils.SelectedSlot >= 1 && utensils.SelectedSlot <= kMaxFurniture)
    utensils.Utensils[utensils.SelectedSlot].Working = 0;
  // An upgrade works on the item named as its source, which need not be the selected one. Its work
  // kind is kept.
  if (const uint16_t row = RecipeRow(r.Product))
    StopWorkingAt(owner_.Tables()->Compound2.Rows().U16(row, CompoundOff::UpgradeSource), false);
}

void TMakingJobs::Finished(int32_t job) {
  // A copy, since the record is emptied below while its workbench and product are still needed at
  // the end.
  const TMakingJobRecord r = Jobs[static_cast<size_t>(job)];
  player::TPlayer* me = owner_.Player();
  if (me && me->WorkingPartnerRow == 0) StandFromMaking(*me);
  if (r.Mode == 1) {
    Notice(base::Big5Text("製作") + ProductName(r.Product, 18) + base::Big5Text("完成"), 1500);
  } else {
    const uint16_t row = RecipeRow(r.Product);
    const int32_t per = row ? owner_.Tables()->Compound2.Rows().U8(row, CompoundOff::PerMaking) : 0;
    // Mode counts the batches here. With 2 per making, 1 extra and mode 3 the notice says (1 + 2)
    // * 3 = 9.
    const int32_t n = (crafting::MakingExtraCount(r.Product, false) + per) * r.Mode;
    Notice(base::Big5Text("製作") + ProductName(r.Product, 0) + std::to_string(n) + base::Big5Text("個") +
               base::Big5Text("完成"),
           1500);
  }
  Jobs[static_cast<size_t>(job)] = {};
  crafting::HideMakingWindows();
  if (me) {
    // The current job is cleared first, because ScheduleDone may start the next one and that must
    // not be wiped afterwards.
    ClearCurrent(*me);
    ScheduleDone(*me, job);
  }
  // The working utensil is looked for under the workbench item and under the product item, so one
  // that carries the product's item stops too.
  StopWorkingAt(r.Workbench, true);
  StopWorkingAt(r.Product, true);
}

void TMakingJobs::GivenUp(int32_t job) {
  const TMakingJobRecord r = Jobs[static_cast<size_t>(job)];
  player::TPlayer* me = owner_.Player();
  // A job can be given up while another one is current. Pose, timers and partner are then left to
  // the job they belong to.
  const bool current = me && me->MakingJobNo == job;
  if (current) StandFromMaking(*me);
  Notice(base::Big5Text("放棄製作") + ProductName(r.Product, 0), 1500);
  Jobs[static_cast<size_t>(job)] = {};
  if (current) ClearCurrent(*me);
  // A computer schedule drops the job even when it was not the current one; without a schedule the
  // partner is let go for the current job alone.
  if (me && me->ComputerMaking != 0)
    ScheduleDone(*me, job);
  else if (current)
    ClearMakingPartner(*me);
}

// The job stays in its slot with its product, ready to be finished later, but no longer runs.
void TMakingJobs::CannotFinish(int32_t job, uint8_t reason) {
  static constexpr const char* kReasons[] = {"身上空間不足", "住宅空間不足", "已達器具上限"};
  TMakingJobRecord& r = Jobs[static_cast<size_t>(job)];
  player::TPlayer* me = owner_.Player();
  if (me) me->SetAction(kStandPose);
  // Reason 6 is the first text, so 8 gives index 2, the last.
  Notice(base::Big5Text(kReasons[reason - 6]) + ", " + base::Big5Text("製作") + ProductName(r.Product, 0) +
             base::Big5Text("無法完成"),
         2500);
  const uint16_t row = RecipeRow(r.Product);
  // Milliseconds from minutes: a recipe of 5 minutes gives 300000, as if the work were done.
  // Without a recipe row it is 0.
  r.Time = row ? int32_t{owner_.Tables()->Compound2.Rows().U16(row, CompoundOff::MakingMinutes)} * 60000 : 0;
  r.Active = 0;
  crafting::HideMakingWindows();
  if (me) {
    ClearCurrent(*me);
    ScheduleDone(*me, job);
  }
}

// Stands the partner up whatever his pose, unlike ClearMakingPartner. With clear false the partner
// fields survive for the caller to overwrite.
void TMakingJobs::PartnerStops(bool clear) {
  player::TPlayer* me = owner_.Player();
  if (!me) return;
  if (me->WorkingPartnerId != 0)
    for (int32_t row = 1; row <= player::kPartnerRows; ++row)
      if (actors::TFollowNpc* f = me->PartnerFollower(row); f && static_cast<uint32_t>(f->Id) == me->WorkingPartnerId)
        f->SetAction(kStandPose);
  if (clear) me->WorkingPartnerRow = 0, me->WorkingPartnerId = 0;
}

void TMakingJobs::PartnerStarts(uint8_t slot, uint32_t id) {
  player::TPlayer* me = owner_.Player();
  if (!me) return;
  if (slot > player::kPartnerRows) throw RangeFault("making partner row " + std::to_string(slot));
  // Has to run before the new id is stored, as it finds the previous partner by the old one.
  PartnerStops(false);
  me->WorkingPartnerRow = slot;
  me->WorkingPartnerId = id;
  // The follower is moved to the player just when the row really holds the partner the message
  // names; otherwise the fields alone are set.
  if (actors::TFollowNpc* f = me->PartnerFollower(slot); f && static_cast<uint32_t>(f->Id) == id) {
    f->MapX = me->MapX;
    f->MapY = me->MapY;
  }
}

// Rounds up to whole minutes: 60 seconds cost 1 point, 61 cost 2 and 0 cost none.
int32_t TMakingJobs::FinishNowPoints(int32_t secondsLeft) { return secondsLeft / 60 + (secondsLeft % 60 != 0 ? 1 : 0); }

void TMakingJobs::AskPauseMaking() { AskPause("製作物品中，請問要暫停製作嗎？"); }
void TMakingJobs::AskWalkPausesMaking() { AskPause("移動會暫停製作, 確定嗎? "); }
void TMakingJobs::AskTentPausesMaking() { AskPause("物品製作中，收回帳棚將暫停製作！"); }

void TMakingJobs::AskPause(const char* question) {
  // While the give-up question is open a new pause question would change PendingJob under it, so
  // none is asked.
  if (GiveUpCount != 0) return;
  // Nothing here writes MakerId, so 0 matches the first running job. The result may be 0, which
  // PauseMaking handles.
  PendingJob = static_cast<uint8_t>(FindMakingJob(0));
  widgets::TalkBoxes().Ask4(
      base::Big5Text(question), [this] { PauseMaking(); }, [] {}, [this] { AskFinishNow(); },
      [this] { AskGiveUpMaking(); }, "btn_Abort_1");
}

void TMakingJobs::PauseMaking() {
  player::TPlayer* me = owner_.Player();
  if (PendingJob == 0 && me) {
    uint8_t best = 0;
    // With no running job the scheduled one with the lowest nonzero order is taken. Orders 0, 3,
    // 1, 0, 2 for jobs 1 to 5 pick job 3; on equal orders the lower job stays.
    for (int32_t j = 1; j <= kMakingJobs; ++j) {
      const uint8_t order = me->ComputerSchedule[static_cast<size_t>(j)];
      if (order != 0 && (best == 0 || order < me->ComputerSchedule[best])) best = static_cast<uint8_t>(j);
    }
    PendingJob = best;
  }
  // Nothing names a job to pause: nothing is sent.
  if (PendingJob != 0) net::SendMakeJob(3, PendingJob);
  // Pausing ends the whole computer schedule, otherwise the next job in it would start by itself.
  if (me && me->ComputerMaking != 0) {
    me->ComputerMaking = 0;
    me->ComputerSchedule.fill(0);
    if (VX_ComputerForm* computer = ComputerForm()) computer->ClearEditors();
  }
}

void TMakingJobs::AskFinishNow() {
  player::TPlayer* me = owner_.Player();
  if (!me || me->MakingJobNo == 0 || me->MakingTotalSeconds == 0) return;
  const int32_t points = FinishNowPoints(me->MakingLeftSeconds);
  widgets::TalkBoxes().Ask(
      base::Big5Text("立即完成功能，需花費商城點數") + std::to_string(points) + base::Big5Text("點，請問確定嗎?"),
      [this] { FinishNow(); }, [] {});
}

void TMakingJobs::FinishNow() {
  player::TPlayer* me = owner_.Player();
  if (!me) return;
  // The request text is a single byte, the job number.
  net::SendStoveRequest(std::string(1, static_cast<char>(me->MakingJobNo & 0xFF)));
  owner_.Utensils.CoinRequest.clear();
}

void TMakingJobs::AskGiveUpMaking() {
  // Blocks AskPause until this question is answered; both answers set it back to 0.
  ++GiveUpCount;
  widgets::TalkBoxes().Ask(
      base::Big5Text("選擇放棄製作將無法歸還使用掉的原料, 確定嗎? "), [this] { GiveUpMaking(); },
      [this] { GiveUpCount = 0; });
  crafting::HideMakingWindows();
}

void TMakingJobs::GiveUpMaking() {
  GiveUpCount = 0;
  // Sends the job that AskPause stored. The record is emptied later, when message 5 reaches
  // GivenUp.
  net::SendMakeJob(4, PendingJob);
  crafting::HideMakingWindows();
}

void TMakingJobs::OpenMakingWindow() {
  player::TPlayer* me = owner_.Player();
  if (!me) return;
  if (me->MakingJobNo != 0) return Notice("一次只能做一個物品", 2000);
  crafting::ShowPartnerMaking();
}

void TMakingJobs::UseHourglass() {
  player::TPlayer* me = owner_.Player();
  if (!me) return;
  // The bit shows that an earlier hourglass is still in effect, so a second is refused and nothing
  // is sent.
  if (me->HourglassSlots & kHourglassBit) return Notice("還有效果沒有使用，不可重復使用", 2000);
  owner_.Utensils.HourglassFlag = 1;
  net::SendUtensilService({owner_.Utensils.HourglassFlag, owner_.Utensils.HourglassUtensil});
  Notice("沙漏的使用減緩時間的流動", 2000);
}

// Fills the frame pictures for a kind: 1 needs frames 1 to 3, 2 needs 4 to 6 and 3 needs both
// sets. A slot or kind out of range is ignored.
void TMakingJobs::LoadWorkFrames(int32_t slot, int32_t kind) {
  if (slot < 1 || slot > kMaxFurniture || kind < 1 || kind > 3) return;
  TGdUtensil& u = owner_.Utensils.Utensils[static_cast<size_t>(slot)];
  TWY_FurnitureMng* grid = owner_.Furniture();
  const RecFurniture* record = grid ? grid->Record(u.UtensilId) : nullptr;
  const uint8_t turned = record ? record->Turned() : 0;
  const uint16_t item = static_cast<uint16_t>(u.ItemId);
  // The picture number depends on how the furniture is turned. For a turn other than 0 or 1 it is
  // 0, and then no frame is loaded.
  const uint16_t number = turned == 0   ? ItemWord(owner_.Items(), item, gamedb::ItemOffset::MakingWord1)
                          : turned == 1 ? ItemWord(owner_.Items(), item, gamedb::ItemOffset::MakingWord2)
                                        : 0;
  const int32_t first = kind == 2 ? 4 : 1, last = kind == 1 ? 3 : 6;
  static constexpr const char* kSuffix[] = {"", "-01", "-02", "-03", "-04", "-05", "-06"};
  for (int32_t k = first; k <= last; ++k) {
    int32_t& picture = u.WorkPictures[static_cast<size_t>(k)];
    // A negative entry means not loaded, so loaded frames are kept and missing ones are looked up
    // again on the next call. Number 500 with frame 4 gives the name 500-04.
    if (picture < 0 && number != 0) picture = owner_.Utensils.PictureNamed(std::to_string(number) + kSuffix[k]);
  }
}

int32_t TMakingJobs::WorkPicture(TGdUtensil& u) {
  if (u.Working != 1) return u.Picture;
  if (u.WorkKind == 2) {
    // Brings a frame left over from the other work kind into this kind's range, so the index below
    // is valid.
    if (u.WorkFrame < 4 || u.WorkFrame > 6) u.WorkFrame = 4;
  } else if (u.WorkFrame < 1 || u.WorkFrame > 3) {
    u.WorkFrame = 1;
  }
  const uint32_t now = platform::GetClock().TickCount();
  if (u.FrameStart == 0) {
    u.FrameStart = now;
  } else if (now - u.FrameStart > u.FrameTime) {
    u.FrameStart = 0;
    // Each set loops within itself: 3 goes back to 1 and 6 to 4.
    u.WorkFrame = u.WorkFrame == 3 ? 1 : u.WorkFrame == 6 ? 4 : u.WorkFrame + 1;
  }
  const int32_t picture = u.WorkPictures[static_cast<size_t>(u.WorkFrame)];
  // A frame without a picture shows the plain one, so the utensil does not vanish.
  return picture >= 0 ? picture : u.Picture;
}

bool TMakingJobs::CurrentJobAt(uint16_t utensilItem) const {
  const player::TPlayer* me = owner_.Player();
  const TMakingJobRecord* job = me ? Job(me->MakingJobNo) : nullptr;
  const uint16_t row = job ? RecipeRow(job->Product) : 0;
  // Row 0 covers no player, no current job and no recipe, so the tables are read just when they
  // exist.
  return row != 0 && owner_.Tables()->Compound2.Rows().U16(row, CompoundOff::Utensil) == utensilItem;
}

int32_t TMakingJobs::ProgressIcons(int32_t percent) {
  if (percent < 10) return 0;
  if (percent <= 40) return 1;
  if (percent <= 70) return 2;
  return 3;
}

void TMakingJobs::DrawProgressIcons(const TGdUtensil& u, int32_t x, int32_t y) {
  (void)u;
  player::TPlayer* me = owner_.Player();
  const gamedb::TGameTables* tables = owner_.Tables();
  media::TQo_CachePicDB* pictures = owner_.Pictures();
  const TMakingJobRecord* job = me ? Job(me->MakingJobNo) : nullptr;
  if (!job || !tables || !pictures) return;
  const int64_t total = me->MakingTotalSeconds;
  // Done share of the total: 600 seconds with 240 left give 60 percent, thus two icons. A total of
  // 0 is caught before the division.
  const int64_t percent = total == 0 ? 0 : (total - me->MakingLeftSeconds) * 100 / total;
  const int32_t icon = tables->Item.IconOf(job->Product, *pictures);
  if (icon < 0) return;
  static constexpr TPoint kAt[] = {{-43, 10}, {-15, -7}, {5, 15}};
  // Clamped before it is narrowed to 32 bits, so an extreme value cannot change its sign; negative
  // ones end as no icons.
  const int32_t n = ProgressIcons(static_cast<int32_t>(std::clamp<int64_t>(percent, INT32_MIN, INT32_MAX)));
  for (int32_t k = 0; k < n; ++k)
    pictures->DrawClipped(icon, x + kAt[k].X, y + kAt[k].Y, {0, 0, kIconSize, kIconSize}, 1, 0);
}

}  // namespace housing
