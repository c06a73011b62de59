#pragma once
// seams::TalkBoxes on the real boxes of the window set-up: the yes/no
// questions go to the general question box, the timed questions with a
// speaking NPC to the talk box, and the adventure notice to the cut-scene box.
// The boxes are looked up at each call (the window set-up makes them after
// start-up).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "seams/widgets_talk_boxes.h"

namespace widgets {

class TQo_TalkMsgFormPlus;

struct TTalkBoxLinks {
  std::function<TQo_TalkMsgFormPlus*()> AskBox;
  std::function<TQo_TalkMsgFormPlus*()> TalkBox;
  std::function<TQo_TalkMsgFormPlus*()> AdventureBox;  // TAvgMsgForm
  std::function<TQo_TalkMsgFormPlus*()> StoryBox;      // THJ_TalkMsgFormPlus_2
};

class TTalkBoxService final : public seams::TalkBoxes {
 public:
  explicit TTalkBoxService(TTalkBoxLinks links) : links_(std::move(links)) {}

  // Clears the handlers of the talk box and the question box. A timed
  // question still waiting counts as closed: its hide answer runs.
  void ResetTalkBoxes() override;
  void Ask(const std::string& big5, std::function<void()> onOk, std::function<void()> onCancel) override;
  void ShowAdventureNotice(const std::string& big5, int32_t milliseconds) override;
  // Exactly one of the three answers runs, also when another timed question
  // replaces this one or the box is missing.
  void AskTimed(const std::string& big5, int32_t milliseconds, uint16_t speakerNpcId, std::function<void()> onOk,
                std::function<void()> onCancel, std::function<void()> onHide) override;
  void ShowSpeech(const seams::TTalkPerson& speaker, const std::string& big5, int32_t milliseconds) override;
  void AskWithSpeaker(const seams::TTalkPerson& speaker, const std::string& big5, std::function<void()> onOk,
                      std::function<void()> onCancel) override;
  // A missing box answers as closed.
  void AskChoiceAs(Dialogue box, const seams::TTalkPerson& speaker, const std::string& big5, const std::string& choices,
                   std::function<void(int32_t)> onChoice, std::function<void()> onClose) override;
  void SayAs(Dialogue box, const seams::TTalkPerson& speaker, const std::string& big5,
             std::function<void()> onClosed) override;

 private:
  struct TPending {
    bool Answered = false;
    std::function<void()> OnHide;
  };
  // Runs the waiting timed question's hide answer, once.
  void CloseWaitingQuestion();
  // The box in dialogue mode with the speaker beside it; none when not made.
  TQo_TalkMsgFormPlus* DialogueBox(Dialogue box, const seams::TTalkPerson& speaker);
  static TQo_TalkMsgFormPlus* Get(const std::function<TQo_TalkMsgFormPlus*()>& which) {
    return which ? which() : nullptr;
  }

  TTalkBoxLinks links_;
  std::shared_ptr<TPending> waiting_;
};

}  // namespace widgets
