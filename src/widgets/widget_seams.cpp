#include "widgets/widget_seams.h"

#include <memory>
#include <utility>

#include "seams/widgets.h"
#include "widgets/notice_box.h"
#include "widgets/pointer.h"

namespace widgets {

void InstallWidgetsSeams(base::ServiceSet& seams, TMouseInfo& pointer, std::function<TQo_ShortMsgPanel*()> noticeBox,
                         std::function<TQo_ShortMsgPanel*()> secondNoticeBox, TTalkBoxLinks talkBoxes) {
  seams.Install<seams::Pointer>(pointer);
  seams.Own<seams::Notices>(std::make_unique<TNoticeBoxService>(std::move(noticeBox), std::move(secondNoticeBox)));
  seams.Own<seams::TalkBoxes>(std::make_unique<TTalkBoxService>(std::move(talkBoxes)));
}

}  // namespace widgets
