#pragma once
// The widget framework's talk boxes as the program asks and speaks on them:
// the yes/no questions and the choice lists go to the general question box,
// the timed questions with a speaking NPC to the talk box, and the adventure
// notice to the cut-scene box. The boxes are looked up at each call (the
// window set-up makes them after start-up); a box not made drops what it was
// given, and a question it would have asked counts as closed.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "seams/actors_people.h"

namespace widgets {

class TQo_TalkMsgFormPlus;

struct TTalkBoxLinks {
  std::function<TQo_TalkMsgFormPlus*()> AskBox;
  std::function<TQo_TalkMsgFormPlus*()> TalkBox;
  std::function<TQo_TalkMsgFormPlus*()> AdventureBox;    // TAvgMsgForm
  std::function<TQo_TalkMsgFormPlus*()> StoryBox;        // THJ_TalkMsgFormPlus_2
  std::function<TQo_TalkMsgFormPlus*()> MaidBox;         // TZK_TalkMsgFormPlus_1
  std::function<TQo_TalkMsgFormPlus*()> StoryChoiceBox;  // THJ_TalkMsgFormPlus (HjTalkBox)
};

class TTalkBoxService final {
 public:
  explicit TTalkBoxService(TTalkBoxLinks links = {}) : links_(std::move(links)) {}

  // Clears the handlers of the talk box and the question box. A timed
  // question still waiting counts as closed: its hide answer runs.
  void ResetTalkBoxes();
  // TQo_TalkMsgFormPlus.Ask: the yes/no question with its two answers.
  void Ask(const std::string& big5, std::function<void()> onOk, std::function<void()> onCancel);
  // The same question, modal: nothing else takes input until it is answered.
  void AskModal(const std::string& big5, std::function<void()> onOk, std::function<void()> onCancel);
  // The ticket of the question the question box shows (taken right after
  // asking it), for CloseAsked; 0 when the box shows none or is not made.
  uint32_t AskedTicket();
  // While the question box still shows the question of that ticket
  // unanswered, it closes with none of its answers run; true then. A
  // question answered, closed or replaced by another is left alone.
  bool CloseAsked(uint32_t ticket);
  // TQo_TalkMsgFormPlus.Ask3, modal: OK, Cancel and the close button, which
  // shows closePicture when one is named.
  void Ask3(const std::string& big5, std::function<void()> onOk, std::function<void()> onCancel,
            std::function<void()> onClose, const std::string& closePicture);
  // TQo_TalkMsgFormPlus.Ask4, modal: Ask3 with a Complete button between.
  void Ask4(const std::string& big5, std::function<void()> onOk, std::function<void()> onCancel,
            std::function<void()> onComplete, std::function<void()> onClose, const std::string& closePicture);
  // TQo_TalkMsgFormPlus.AskChoice: one choice per "\r"-separated line of
  // Choices; the picked line (0-based) goes to onChoice, Close to onCancel.
  void AskChoice(const std::string& big5, const std::string& choices, std::function<void(int32_t)> onChoice,
                 std::function<void()> onCancel);
  // The adventure message window's notice slot (TAvgMsgForm).
  void ShowAdventureNotice(const std::string& big5, int32_t milliseconds);
  // TQo_TalkMsgFormPlus.AskTimed with the NPC as the speaker (modes 0, 0):
  // not modal unless asked; after the time the box closes and onHide runs
  // unless a button ran. Exactly one of the three answers runs, also when
  // another timed question replaces this one or the box is missing. Answers
  // the question's number, which WithdrawTimed takes.
  uint32_t AskTimed(const std::string& big5, int32_t milliseconds, uint16_t speakerNpcId, std::function<void()> onOk,
                    std::function<void()> onCancel, std::function<void()> onHide, uint8_t modal = 0);
  // The same with a person as the speaker (nullptr: nobody), mode 0 with the
  // given portrait flag.
  uint32_t AskTimedBy(const seams::TTalkPerson* speaker, const std::string& big5, int32_t milliseconds,
                      std::function<void()> onOk, std::function<void()> onCancel, std::function<void()> onHide,
                      uint8_t portraitFlag = 0, uint8_t modal = 0);
  // While the box still holds timed question `number` unanswered, it goes out
  // of sight and the question counts as answered with none of its answers
  // run; true then. A question already answered or replaced is left alone.
  bool WithdrawTimed(uint32_t number);
  // The fight dialogue on TAvgMsgForm: modal, the speaker beside the text
  // (SetSpeaker modes 1, 1); onClosed runs as the text closes. Without the
  // box nothing shows and onClosed never runs.
  void ShowFightTalk(const seams::TTalkPerson& speaker, const std::string& big5, std::function<void()> onClosed);
  bool FightTalkShown() const;
  // Hidden and its text ended (its closing step runs).
  void CloseFightTalk();
  // The dialogue box shows the text for that long with the person as the
  // speaker and its large portrait (TQo_TalkMsgFormPlus.SetSpeaker, modes 1, 1).
  void ShowSpeech(const seams::TTalkPerson& speaker, const std::string& big5, int32_t milliseconds);
  // The question box out of its dialogue-only mode with the person beside the
  // text (SetDialogOnly 0, SetSpeaker with the mode and portrait flag given),
  // asked modally (Ask).
  void AskWithSpeaker(const seams::TTalkPerson& speaker, const std::string& big5, std::function<void()> onOk,
                      std::function<void()> onCancel, uint8_t mode = 0, uint8_t portraitFlag = 0);

  // ---- the dialogue boxes with a speaker beside the text (dialogue mode,
  // indented): AskBox, TalkBox, StoryTalkBox (THJ_TalkMsgFormPlus_2, also
  // known as HjTalkBox2), CgMsgBox (TAvgMsgForm), the house maid's MaidBox
  // and the story's question box HjTalkBox (THJ_TalkMsgFormPlus)
  enum class Dialogue : uint8_t { Ask, Talk, Story, Cg, Maid, StoryChoice };
  // The box itself, for an asker that sets its modes and speaker on it as
  // the asking requires; none when not made.
  TQo_TalkMsgFormPlus* Box(Dialogue box) { return BoxOf(box); }
  // The picture story's talk box (TAvgMsgForm), whose place its frames
  // follow; none when not made.
  TQo_TalkMsgFormPlus* CgBox() const { return Get(links_.AdventureBox); }
  // The cut-scene box's photo button asks the frame for a screenshot; the
  // frame takes it after its flip and clears the request, as does a scene
  // change.
  bool ScreenshotRequested() const;
  void ClearScreenshotRequest();
  // One choice per "\r"-ended line; the picked line (0-based) goes to
  // onChoice, the box's Close to onClose. A missing box answers as closed.
  void AskChoiceAs(Dialogue box, const seams::TTalkPerson& speaker, const std::string& big5, const std::string& choices,
                   std::function<void(int32_t)> onChoice, std::function<void()> onClose, bool large = false);
  // The text stays until the box is closed; onClosed (may be empty) runs then.
  // With `large` the speaker shows its large portrait. A modal box takes
  // every click until it is closed; an indented one pushes its wrapped lines
  // in.
  void SayAs(Dialogue box, const seams::TTalkPerson& speaker, const std::string& big5, std::function<void()> onClosed,
             bool large = false, uint8_t modal = 0, uint8_t indent = 1);
  // The two answers OK and Cancel (TQo_TalkMsgFormPlus.Ask), or with onClose
  // also the Close button (Ask3), in the box's dialogue mode, not modal. A
  // missing box answers Cancel.
  void AskAs(Dialogue box, const seams::TTalkPerson& speaker, const std::string& big5, std::function<void()> onOk,
             std::function<void()> onCancel, std::function<void()> onClose = nullptr, bool large = false,
             uint8_t indent = 1);
  // The voice of a talk line on the box (PlayTalkVoice): every voice stops;
  // "<talk id>.ogg" plays when a voice archive holds it, and the box keeps
  // its name until the box shows or hides again.
  void PlayTalkVoice(Dialogue box, int32_t talkId);
  // The NPC dialogue box (TalkBox) hidden, as a scene change leaves it.
  void HideTalkBox();
  // TalkBox's speaker (SetSpeaker, mode 0, portrait flag 1); nothing when
  // the box is not made.
  void SetTalkSpeaker(const seams::TTalkPerson& speaker);

 private:
  struct TPending {
    uint32_t Number = 0;
    bool Answered = false;
    std::function<void()> OnHide;
  };
  // Runs the waiting timed question's hide answer, once.
  void CloseWaitingQuestion();
  TQo_TalkMsgFormPlus* BoxOf(Dialogue box);
  // The box in dialogue mode with the speaker beside it; none when not made.
  TQo_TalkMsgFormPlus* DialogueBox(Dialogue box, const seams::TTalkPerson& speaker, bool large = false);
  static TQo_TalkMsgFormPlus* Get(const std::function<TQo_TalkMsgFormPlus*()>& which) {
    return which ? which() : nullptr;
  }

  TTalkBoxLinks links_;
  std::shared_ptr<TPending> waiting_;
  uint32_t lastNumber_ = 0;
};

// The program's talk boxes: the installed ones, or none made.
TTalkBoxService& TalkBoxes();
// Installs the talk boxes (nullptr: none); the ones installed before.
TTalkBoxService* SetTalkBoxes(TTalkBoxService* boxes);

}  // namespace widgets
