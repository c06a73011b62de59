#include "housing/utensils/training_reports.h"

#include <string>

#include "base/big5_text.h"
#include "housing/housing_owner.h"
#include "net/message_groups.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/protocol.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "widgets/boxes/notice_box.h"

namespace housing {
namespace {

constexpr uint8_t kTrainingReportSub = 162;

}  // namespace

// The state byte of 2 and 3 is the training percent the machine's bar shows;
// 4 and 5 end it. The floating "ExpUp" word and the ending, table and whole
// body reports (1, 6, 7) are not shown yet and log once.
void ApplyTrainingReport(player::TPlayer& me, const net::TrainingReport& report) {
  switch (report.Action) {
    case 2:
      me.TrainCount = report.Value;
      return;
    case 3:
      me.PartnerTrainCounts[report.Row] = report.Value;
      return;
    case 4:
      me.TrainCount = 0;
      return;
    case 5:
      me.PartnerTrainCounts[report.Row] = 0;
      return;
    case 8:
      widgets::NoticeBoxes().ShowText(base::Big5Text("夥伴訓練中，不可執行此功能"), 2000);
      return;
    case 1:
    case 6:
    case 7: {
      static bool logged = false;
      if (!logged) platform::LogInfo("23/162 action " + std::to_string(report.Action) + ": not handled yet");
      logged = true;
      return;
    }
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
