#pragma once
// The floating notice every subsystem shows for a refusal, a confirmation or
// a hint: it holds the most recent notice lines (at most five), each with its
// own life time, shows them together in one box and closes after the time-out
// of the newest notice.
//   TWy_TalkMsgFormPlus_1: NoticeBox, top centre, or under the talk box while
//     that is shown.
//   TWy_TalkMsgFormPlus_2: CentreNoticeBox, at the middle of the screen.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "widgets/boxes/talk_msg_form.h"

namespace widgets {

struct TNoticeLine {
  int32_t LifeTime = 0;  // milliseconds
  double Stamp = 0;      // date-time of the push
  std::string NoticeText;
};

inline constexpr int32_t kNoticeHeld = 5;

class TWy_TalkMsgFormPlus_1 : public TQo_TalkMsgFormPlus {
 public:
  TWy_TalkMsgFormPlus_1();

  // Pushes the notice (a text of several lines replaces every held line and
  // keeps its last five) and shows the held lines, restarting the box.
  void ShowText(const std::string& Text, int32_t TimeMs, uint8_t AModal, uint8_t Indent) override;
  // Appends a line while fewer than five are held: the first 255 bytes of
  // Text, never ending in half a character. A negative life time counts as 0.
  void PushLine(int32_t TimeMs, const std::string& Text);
  // Removes held line N (1-based, 0 means 1) and lays the rest out again.
  void RemoveLine(int32_t N);
  void ClearLines();
  // Follows the talk box, empties the stack while closing, lets one line
  // whose life time passed drop out (never the last one), then the panel pass.
  void FramePass(TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }

  // ---- fields, in declaration order
  std::array<TNoticeLine, 10> NoticeLines;  // slots 0..4 used, oldest first
  uint8_t NoticeCount = 0;
  uint8_t FollowTalkBox = 1;
  // The talk box it sits under; followed only while registered with the same
  // window manager.
  TQo_GrBasic* TalkBox = nullptr;

 private:
  std::string HeldText() const;
  uint8_t LastIndent = 0;
};

class TWy_TalkMsgFormPlus_2 : public TWy_TalkMsgFormPlus_1 {
 public:
  TWy_TalkMsgFormPlus_2();
};

// The floating notice boxes as the program shows its notices on them:
// NoticeBox.ShowText(text, ms, 0, 0). The box is looked up at each notice (the
// window set-up makes it after start-up); a notice while there is none is
// dropped.
class TNoticeBoxes {
 public:
  explicit TNoticeBoxes(std::function<TQo_ShortMsgPanel*()> Box = {},
                        std::function<TQo_ShortMsgPanel*()> SecondBox = {})
      : box_(std::move(Box)), secondBox_(std::move(SecondBox)) {}
  void ShowText(const std::string& big5, int32_t milliseconds) { Show(box_, big5, milliseconds); }
  // The second box of the same kind (TWy_TalkMsgFormPlus_2): gained items and
  // the city-attack notices.
  void ShowSecondText(const std::string& big5, int32_t milliseconds) { Show(secondBox_, big5, milliseconds); }
  // The same box, modal (NoticeBox.ShowText with the modal argument 1); until
  // the box takes it, the notice shows as an ordinary one.
  void ShowModalText(const std::string& big5, int32_t milliseconds) { ShowText(big5, milliseconds); }

 private:
  static void Show(const std::function<TQo_ShortMsgPanel*()>& which, const std::string& big5, int32_t milliseconds) {
    if (TQo_ShortMsgPanel* box = which ? which() : nullptr) box->ShowText(big5, milliseconds, 0, 0);
  }
  std::function<TQo_ShortMsgPanel*()> box_, secondBox_;
};

// The program's notice boxes: the installed ones, or none made.
TNoticeBoxes& NoticeBoxes();
// Installs the notice boxes (nullptr: none); the ones installed before.
TNoticeBoxes* SetNoticeBoxes(TNoticeBoxes* boxes);

// A floating notice of the system's own text, written in the source as UTF-8,
// or of Big5 bytes from a table or the server.
void Notice(const char* utf8, int32_t milliseconds);
void Notice(const std::string& big5, int32_t milliseconds);

}  // namespace widgets
