#pragma once
// The widgets' notice boxes for a test above them: two real boxes (the notice
// box and the centre one) installed as the program's while the fixture lives,
// with the notice seam of the message handlers on them as the widgets install
// it. Every notice the boxes are given also goes to the test's receiver: its
// ShowText(big5, ms), and its ShowSecondText(big5, ms) when it has one.
#include <cstdint>
#include <functional>
#include <string>

#include "base/service.h"
#include "seams/widgets.h"
#include "widgets/boxes/notice_box.h"

namespace testkit {

class NoticeBoxes {
 public:
  using Shown = std::function<void(const std::string& big5, int32_t milliseconds)>;

  template <class Receiver>
  explicit NoticeBoxes(Receiver& receiver)
      : NoticeBoxes([&receiver](const std::string& big5, int32_t ms) { receiver.ShowText(big5, ms); },
                    SecondOf(receiver)) {}
  NoticeBoxes(Shown first, Shown second);
  ~NoticeBoxes();
  NoticeBoxes(const NoticeBoxes&) = delete;
  NoticeBoxes& operator=(const NoticeBoxes&) = delete;

 private:
  class Box final : public widgets::TWy_TalkMsgFormPlus_1 {
   public:
    explicit Box(Shown shown) : shown_(std::move(shown)) {}
    void ShowText(const std::string& Text, int32_t TimeMs, uint8_t AModal, uint8_t Indent) override;

   private:
    Shown shown_;
  };

  template <class Receiver>
  static Shown SecondOf(Receiver& receiver) {
    if constexpr (requires(const std::string& big5, int32_t ms) { receiver.ShowSecondText(big5, ms); })
      return [&receiver](const std::string& big5, int32_t ms) { receiver.ShowSecondText(big5, ms); };
    return {};
  }

  class Seam final : public seams::Notices {
   public:
    explicit Seam(widgets::TNoticeBoxes& boxes) : boxes_(boxes) {}
    void ShowText(const std::string& big5, int32_t ms) override { boxes_.ShowText(big5, ms); }
    void ShowModalText(const std::string& big5, int32_t ms) override { boxes_.ShowModalText(big5, ms); }

   private:
    widgets::TNoticeBoxes& boxes_;
  };

  Box first_, second_;
  widgets::TNoticeBoxes boxes_;
  widgets::TNoticeBoxes* previous_;
  Seam seam_{boxes_};
  base::ScopedService<seams::Notices> seamScope_{seam_};
};

}  // namespace testkit
