#pragma once
// The widget objects the main form owns behind the widgets' seams: the
// pointer and the floating notice box.
#include <functional>

#include "base/service.h"
#include "widgets/boxes/talk_box_service.h"

namespace widgets {

class TMouseInfo;
class TQo_ShortMsgPanel;

// The notice box is made by the window set-up, after start-up: it is looked
// up when a notice is shown, and a notice before it exists is dropped.
// The second notice box (gained items, city attacks) and the talk boxes
// (TalkBoxes(), the program's while the seams are installed) are looked up
// the same way.
void InstallWidgetsSeams(base::ServiceSet& seams, TMouseInfo& pointer, std::function<TQo_ShortMsgPanel*()> noticeBox,
                         std::function<TQo_ShortMsgPanel*()> secondNoticeBox = {}, TTalkBoxLinks talkBoxes = {});

}  // namespace widgets
