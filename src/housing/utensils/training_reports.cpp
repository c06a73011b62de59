#include "housing/utensils/training_reports.h"

#include <string>

#include "actors/hum_manage.h"
#include "base/big5_text.h"
#include "housing/housing_owner.h"
#include "net/message_groups.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/protocol.h"
#include "player/player.h"
#include "player/values/state_records.h"
#include "widgets/boxes/notice_box.h"

namespace housing {
namespace {

constexpr uint8_t kTrainingReportSub = 162;
constexpr uint8_t kTrainingEndPose = 8;
constexpr const char* kTrainingGainWord = "ExpUp";

void TrainingNotice(const char* utf8) { widgets::NoticeBoxes().ShowText(base::Big5Text(utf8), 2000); }

// The actor of the report leaves the training utensil; the local player
// hears how it ended: 1 his own training, 2 his main partner's, whose figure
// beside the utensil goes.
void EndTraining(player::TPlayer& me, const net::TrainingReport& report) {
  actors::THuman* actor = nullptr;
  if (report.ActorId == static_cast<uint32_t>(me.Id)) {
    actor = &me;
  } else if (actors::THumManage* people = actors::HumManage()) {
    actor = people->Player(people->FindPlayerSlot(static_cast<int32_t>(report.ActorId)));
  }
  if (!actor) return;
  actor->WorkUtensilNo = 0;
  actor->StartPose(kTrainingEndPose, 255);
  if (actor != &me) return;
  if (report.Value == 1) return TrainingNotice("訓練已結束");
  if (report.Value != 2) return;
  if (actors::THuman* partner = me.PartnerFollower(me.MainPartnerRow))
    player::StartFloatWord(*partner, kTrainingGainWord);
  if (me.SeatFigure) me.SeatFigure->Id = 0;
  TrainingNotice("訓練已結束");
}

}  // namespace

// The state byte of 2 and 3 is the training percent the machine's bar shows,
// with the floating word when the step gained; 4 and 5 end it. The utensil
// in training (TrainUtensil) is the one in use (WorkUtensilNo); the partner
// in training is the main partner, and the figure beside the training
// utensil (SeatFigure) is its training follower.
void ApplyTrainingReport(player::TPlayer& me, const net::TrainingReport& report) {
  switch (report.Action) {
    case 1:
      return EndTraining(me, report);
    case 2:
      me.TrainCount = report.Value;
      if (report.Flag == 1) player::StartFloatWord(me, kTrainingGainWord);
      return;
    case 3:
      me.PartnerTrainCounts[report.Row] = report.Value;
      if (report.Flag == 1 && me.SeatFigure) player::StartFloatWord(*me.SeatFigure, kTrainingGainWord);
      return;
    case 4:
      me.TrainCount = 0;
      return;
    case 5:
      me.PartnerTrainCounts[report.Row] = 0;
      return;
    case 6:
      me.RevTraining(report.Rest);
      return;
    case 7:
      me.TrainingTable[report.Row] = report.Value;
      return;
    case 8:
      TrainingNotice("夥伴訓練中，不可執行此功能");
      return;
    default:
      return;
  }
}

void RegisterTrainingReports(net::TFConnect& connect) {
  connect.RegisterReceiver(net::MsgItem, kTrainingReportSub, [](const net::BodyReader& body) {
    THousing* house = Housing();
    player::TPlayer* me = house ? house->Player() : nullptr;
    if (me) ApplyTrainingReport(*me, net::TrainingReport::Decode(body));
  });
}

}  // namespace housing
