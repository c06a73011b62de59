#include "widgets/widget_seams.h"

#include <memory>
#include <utility>

#include "seams/widgets.h"
#include "widgets/notice_box.h"
#include "widgets/pointer.h"

namespace widgets {
namespace {

// The program's talk boxes for as long as the seams are installed.
class TInstalledTalkBoxes {
 public:
  explicit TInstalledTalkBoxes(TTalkBoxLinks links) : boxes_(std::move(links)), previous_(SetTalkBoxes(&boxes_)) {}
  ~TInstalledTalkBoxes() {
    if (&TalkBoxes() == &boxes_) SetTalkBoxes(previous_);
  }

 private:
  TTalkBoxService boxes_;
  TTalkBoxService* previous_;
};

}  // namespace

void InstallWidgetsSeams(base::ServiceSet& seams, TMouseInfo& pointer, std::function<TQo_ShortMsgPanel*()> noticeBox,
                         std::function<TQo_ShortMsgPanel*()> secondNoticeBox, TTalkBoxLinks talkBoxes) {
  seams.Install<seams::Pointer>(pointer);
  seams.Own<seams::Notices>(std::make_unique<TNoticeBoxService>(std::move(noticeBox), std::move(secondNoticeBox)));
  seams.Own<>(std::make_unique<TInstalledTalkBoxes>(std::move(talkBoxes)));
}

}  // namespace widgets
