#pragma once
// The widgets' talk boxes for a test above them: the question, talk, adventure,
// story, maid and story question boxes are real boxes that note each text they are given, and the
// program's talk boxes ask and speak on them while the fixture lives. A test
// answers as the player would, with a box's own buttons (OkClick,
// CancelClick, ChoiceClick, CloseClick), by closing its text (Close) or by
// letting it go (Hide, as a time-out does).
#include <cstddef>
#include <string>
#include <vector>

#include "widgets/boxes/talk_box_service.h"
#include "widgets/boxes/talk_msg_form.h"

namespace testkit {

class TalkBoxes {
 public:
  class Box final : public widgets::TQo_TalkMsgFormPlus {
   public:
    void ShowText(const std::string& Text, int32_t TimeMs, uint8_t AModal, uint8_t Indent) override;
    // The last text given; empty when none.
    std::string Text() const { return Shown.empty() ? std::string() : Shown.back(); }
    // The choice lines, each ended by "\r" as they were given.
    std::string Choices() const;
    // The Close button of a question, or the closing of a text.
    void Close();

    // Every text given, in order.
    std::vector<std::string> Shown;
    uint64_t ShownAt = 0;  // the order of the last text among all boxes
  };

  TalkBoxes();
  ~TalkBoxes();
  TalkBoxes(const TalkBoxes&) = delete;
  TalkBoxes& operator=(const TalkBoxes&) = delete;

  // The box given the latest text.
  Box& Last();
  // The texts given to all of them, and their forgetting.
  size_t Count() const;
  void Clear();

  Box Ask, Talk, Adventure, Story, Maid, StoryChoice;

 private:
  widgets::TTalkBoxService service_;
  widgets::TTalkBoxService* previous_;
};

}  // namespace testkit
