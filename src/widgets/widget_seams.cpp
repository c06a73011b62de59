#include "widgets/widget_seams.h"

#include <memory>
#include <utility>

#include "seams/widgets.h"
#include "widgets/boxes/notice_box.h"
#include "widgets/pointer/pointer.h"

namespace widgets {
namespace {

// The notices of the message handlers go to the program's notice boxes.
class TNoticeSeam final : public seams::Notices {
 public:
  void ShowText(const std::string& big5, int32_t milliseconds) override { NoticeBoxes().ShowText(big5, milliseconds); }
  void ShowModalText(const std::string& big5, int32_t milliseconds) override {
    NoticeBoxes().ShowModalText(big5, milliseconds);
  }
};

// The program's pointer, notice boxes and talk boxes for as long as the seams
// are installed.
class TInstalledWidgets {
 public:
  TInstalledWidgets(TMouseInfo& pointer, TNoticeBoxes notices)
      : pointer_(pointer),
        notices_(std::move(notices)),
        previousPointer_(SetMouseInfo(&pointer)),
        previousNotices_(SetNoticeBoxes(&notices_)) {}
  ~TInstalledWidgets() {
    if (&NoticeBoxes() == &notices_) SetNoticeBoxes(previousNotices_);
    if (MouseInfo() == &pointer_) SetMouseInfo(previousPointer_);
  }

 private:
  TMouseInfo& pointer_;
  TNoticeBoxes notices_;
  TMouseInfo* previousPointer_;
  TNoticeBoxes* previousNotices_;
};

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
  seams.Own<>(
      std::make_unique<TInstalledWidgets>(pointer, TNoticeBoxes(std::move(noticeBox), std::move(secondNoticeBox))));
  seams.Own<seams::Notices>(std::make_unique<TNoticeSeam>());
  seams.Own<>(std::make_unique<TInstalledTalkBoxes>(std::move(talkBoxes)));
}

}  // namespace widgets
