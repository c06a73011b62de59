/*
 * Front door through which other code talks and asks questions: it picks a box from the links,
 * sets the speaker, then hands over text and handlers. A link may be empty, and the methods differ
 * in what a caller then gets: plain questions are logged and dropped, while timed questions and
 * scripted dialogues run a closing or cancelling handler at once so that a script is not left
 * waiting. Timed questions also share waiting_, a record that lets one of their handlers run and
 * no more. Tickets and numbers let a caller close its own question without touching a later one.
 */
#include "widgets/boxes/talk_box_service.h"

#include <utility>

#include "platform/system/log.h"
#include "seams/actors_people.h"
#include "seams/gamedb_tables.h"
#include "widgets/boxes/talk_msg_form.h"

namespace widgets {
namespace {

constexpr uint8_t kMapNpc = 3;

// Not owned: whoever installs a service keeps it alive until another, or null, replaces it.
TTalkBoxService* installed = nullptr;

}  // namespace

// Callers need no null test, since a default-built service stands in. A reference kept across
// SetTalkBoxes still names the old service, so fetch it anew.
TTalkBoxService& TalkBoxes() {
  static TTalkBoxService none;
  return installed ? *installed : none;
}

// Hands back the previous service, so a temporary one can be swapped out again.
TTalkBoxService* SetTalkBoxes(TTalkBoxService* boxes) { return std::exchange(installed, boxes); }

void TTalkBoxService::CloseWaitingQuestion() {
  // Taken out of the member before the handler runs: OnHide may ask a new question, and that one
  // must find waiting_ free and not be cleared afterwards.
  std::shared_ptr<TPending> waiting = std::move(waiting_);
  if (!waiting || waiting->Answered) return;
  // Marked before the call, so a handler the box still holds finds the question answered and does
  // nothing.
  waiting->Answered = true;
  if (waiting->OnHide) waiting->OnHide();
}

void TTalkBoxService::ResetTalkBoxes() {
  for (const auto* which : {&links_.TalkBox, &links_.AskBox})
    if (TQo_TalkMsgFormPlus* box = Get(*which)) box->Reset();
  // Comes after the resets: if a reset ran a handler, the question is already answered; if it
  // dropped them unrun, the asker gets its OnHide here.
  CloseWaitingQuestion();
}

bool TTalkBoxService::ScreenshotRequested() const {
  const TQo_TalkMsgFormPlus* box = CgBox();
  // The flag stays up until ClearScreenshotRequest, so polling twice reports the same request
  // twice.
  return box && box->PhotoPending != 0;
}

void TTalkBoxService::ClearScreenshotRequest() {
  if (TQo_TalkMsgFormPlus* box = CgBox()) box->PhotoPending = 0;
}

void TTalkBoxService::Ask(const std::string& big5, std::function<void()> onOk, std::function<void()> onCancel) {
  TQo_TalkMsgFormPlus* box = Get(links_.AskBox);
  if (!box) {
    platform::LogWarning("question box not made: question dropped");
    // Neither handler runs here, unlike in AskAs, so the caller must not count on an answer.
    return;
  }
  box->Ask(big5, 0, std::move(onOk), std::move(onCancel), 0);
}

void TTalkBoxService::AskModal(const std::string& big5, std::function<void()> onOk, std::function<void()> onCancel) {
  TQo_TalkMsgFormPlus* box = Get(links_.AskBox);
  if (!box) {
    platform::LogWarning("question box not made: question dropped");
    return;
  }
  box->Ask(big5, 1, std::move(onOk), std::move(onCancel), 0);
}

// Every answer, close and new question cleans the box up again, so its count
// of clean-ups tells one question from the next.
uint32_t TTalkBoxService::AskedTicket() {
  TQo_TalkMsgFormPlus* box = Get(links_.AskBox);
  // 0 stands for no open question, which is why CloseAsked refuses it.
  return box && box->Visible ? box->Resets : 0;
}

bool TTalkBoxService::CloseAsked(uint32_t ticket) {
  TQo_TalkMsgFormPlus* box = Get(links_.AskBox);
  // With ticket 7, an answer followed by a new question has moved the count past 7, so the late
  // call returns false and leaves the new question open.
  if (ticket == 0 || !box || !box->Visible || box->Resets != ticket) return false;
  box->Hide();
  return true;
}

void TTalkBoxService::Ask3(const std::string& big5, std::function<void()> onOk, std::function<void()> onCancel,
                           std::function<void()> onClose, const std::string& closePicture) {
  TQo_TalkMsgFormPlus* box = Get(links_.AskBox);
  if (!box) {
    platform::LogWarning("question box not made: question dropped");
    return;
  }
  box->Ask3(big5, 1, std::move(onOk), std::move(onCancel), std::move(onClose), 0);
  // Done after Ask3, taking the place and size the button has by then; only the picture changes.
  // An empty name keeps the button's own.
  if (TQo_FixedButton* close = box->CloseButton; close && !closePicture.empty())
    close->SetPicture(closePicture, close->X, close->Y, close->W, close->H, 1, 0, 0, close->W, close->H);
}

void TTalkBoxService::Ask4(const std::string& big5, std::function<void()> onOk, std::function<void()> onCancel,
                           std::function<void()> onComplete, std::function<void()> onClose,
                           const std::string& closePicture) {
  TQo_TalkMsgFormPlus* box = Get(links_.AskBox);
  if (!box) {
    platform::LogWarning("question box not made: question dropped");
    return;
  }
  // The handlers go in the order OK, cancel, complete, close; the last two are both functions
  // without arguments, so a swap would still compile.
  box->Ask4(big5, 1, std::move(onOk), std::move(onCancel), std::move(onComplete), std::move(onClose), 0);
  if (TQo_FixedButton* close = box->CloseButton; close && !closePicture.empty())
    close->SetPicture(closePicture, close->X, close->Y, close->W, close->H, 1, 0, 0, close->W, close->H);
}

void TTalkBoxService::AskChoice(const std::string& big5, const std::string& choices,
                                std::function<void(int32_t)> onChoice, std::function<void()> onCancel) {
  TQo_TalkMsgFormPlus* box = Get(links_.AskBox);
  if (!box) {
    platform::LogWarning("question box not made: question dropped");
    return;
  }
  box->AskChoice(
      big5, choices,
      [onChoice = std::move(onChoice)](int32_t index, int32_t) {
        // The second number from the box is dropped. The test is needed because calling an empty
        // std::function throws.
        if (onChoice) onChoice(index);
      },
      std::move(onCancel), 0, 0);
}

void TTalkBoxService::ShowFightTalk(const seams::TTalkPerson& speaker, const std::string& big5,
                                    std::function<void()> onClosed) {
  TQo_TalkMsgFormPlus* box = Get(links_.AdventureBox);
  if (!box) {
    // onClosed is not run in this case, unlike in SayAs.
    platform::LogWarning("fight dialogue box not made: fight talk dropped");
    return;
  }
  box->SetSpeaker(&speaker, 1, 1);
  box->ShowTextThen(big5, 0, std::move(onClosed), 1, 0);
}

bool TTalkBoxService::FightTalkShown() const {
  const TQo_TalkMsgFormPlus* box = Get(links_.AdventureBox);
  // True for anything in this box, including an adventure notice or a dialogue sent to
  // Dialogue::Cg, which use it too.
  return box && box->Visible;
}

void TTalkBoxService::CloseFightTalk() {
  if (TQo_TalkMsgFormPlus* box = Get(links_.AdventureBox)) box->CloseText();
}

void TTalkBoxService::ShowAdventureNotice(const std::string& big5, int32_t milliseconds) {
  // No speaker is set, so the box keeps the one it had, and a missing box passes without a log
  // line.
  if (TQo_TalkMsgFormPlus* box = Get(links_.AdventureBox)) box->ShowText(big5, milliseconds, 0, 0);
}

uint32_t TTalkBoxService::AskTimed(const std::string& big5, int32_t milliseconds, uint16_t speakerNpcId,
                                   std::function<void()> onOk, std::function<void()> onCancel,
                                   std::function<void()> onHide, uint8_t modal) {
  seams::TTalkPerson npc;
  npc.Id = speakerNpcId;
  npc.PersonKind = kMapNpc;
  npc.NpcId = speakerNpcId;
  // Id 0 means nobody speaks: the name lookup is skipped and a null speaker is passed on.
  if (speakerNpcId != 0) npc.Name = base::Service<seams::TableLookups>().NpcName(speakerNpcId);
  return AskTimedBy(speakerNpcId != 0 ? &npc : nullptr, big5, milliseconds, std::move(onOk), std::move(onCancel),
                    std::move(onHide), 0, modal);
}

uint32_t TTalkBoxService::AskTimedBy(const seams::TTalkPerson* speaker, const std::string& big5, int32_t milliseconds,
                                     std::function<void()> onOk, std::function<void()> onCancel,
                                     std::function<void()> onHide, uint8_t portraitFlag, uint8_t modal) {
  // The box drops a replaced question's handlers unrun; its asker still gets
  // the one answer it waits for.
  CloseWaitingQuestion();
  // Counted before the box is looked up, so the caller gets a number of its own even for a
  // question that was never shown.
  const uint32_t number = ++lastNumber_;
  TQo_TalkMsgFormPlus* box = Get(links_.TalkBox);
  if (!box) {
    platform::LogWarning("talk box not made: timed question closed unasked");
    // Runs before this method returns, so the caller does not have the number yet when its handler
    // is called.
    if (onHide) onHide();
    return number;
  }
  auto pending = std::make_shared<TPending>();
  pending->Number = number;
  // Copied, not moved, because the same handler is wrapped for the box below. Whichever path comes
  // first uses it.
  pending->OnHide = onHide;
  // Stored before the box is asked, so the record is in place should a handler run during that
  // call.
  waiting_ = pending;
  // The first answer of the three claims the question.
  const auto once = [&pending](std::function<void()> answer) -> std::function<void()> {
    // The inner capture copies the shared pointer, so the record outlives waiting_ for as long as
    // the box holds a handler.
    return [pending, answer = std::move(answer)] {
      if (pending->Answered) return;
      // Set before the answer runs: if OK leads to the box being hidden, the wrapped onHide finds
      // the question answered and stays silent.
      pending->Answered = true;
      if (answer) answer();
    };
  };
  box->SetSpeaker(speaker, 0, portraitFlag);
  box->AskTimed(big5, milliseconds, once(std::move(onOk)), once(std::move(onCancel)), once(std::move(onHide)), modal,
                0);
  return number;
}

bool TTalkBoxService::WithdrawTimed(uint32_t number) {
  // An answered question stays in waiting_, hence the last test. Once question 6 has replaced 5,
  // withdrawing 5 returns false and 6 stays open.
  if (!waiting_ || number == 0 || waiting_->Number != number || waiting_->Answered) return false;
  // Marked before Hide, so closing the box runs none of the asker's handlers: a withdrawn question
  // ends without an answer.
  waiting_->Answered = true;
  waiting_.reset();
  if (TQo_TalkMsgFormPlus* box = Get(links_.TalkBox); box && box->Visible) box->Hide();
  return true;
}

void TTalkBoxService::ShowSpeech(const seams::TTalkPerson& speaker, const std::string& big5, int32_t milliseconds) {
  TQo_TalkMsgFormPlus* box = Get(links_.TalkBox);
  if (!box) {
    platform::LogWarning("talk box not made: speech dropped");
    return;
  }
  box->SetSpeaker(&speaker, 1, 1);
  box->ShowText(big5, milliseconds, 0, 0);
}

void TTalkBoxService::AskWithSpeaker(const seams::TTalkPerson& speaker, const std::string& big5,
                                     std::function<void()> onOk, std::function<void()> onCancel, uint8_t mode,
                                     uint8_t portraitFlag) {
  TQo_TalkMsgFormPlus* box = Get(links_.AskBox);
  if (!box) {
    platform::LogWarning("question box not made: question dropped");
    return;
  }
  // Undoes the 1 that DialogueBox leaves on this same box after a scripted Dialogue::Ask.
  box->SetDialogOnly(0);
  box->SetSpeaker(&speaker, mode, portraitFlag);
  box->Ask(big5, 1, std::move(onOk), std::move(onCancel), 0);
}

TQo_TalkMsgFormPlus* TTalkBoxService::BoxOf(Dialogue which) {
  switch (which) {
    // Leaves the switch for the final return, which also catches a value outside the list. The
    // result may be null.
    case Dialogue::Ask:
      break;
    case Dialogue::Talk:
      return Get(links_.TalkBox);
    case Dialogue::Story:
      return Get(links_.StoryBox);
    case Dialogue::Cg:
      return Get(links_.AdventureBox);
    case Dialogue::Maid:
      return Get(links_.MaidBox);
    case Dialogue::StoryChoice:
      return Get(links_.StoryChoiceBox);
  }
  return Get(links_.AskBox);
}

void TTalkBoxService::SetTalkSpeaker(const seams::TTalkPerson& speaker) {
  // Shows nothing by itself; it only sets who speaks in the talk box.
  if (TQo_TalkMsgFormPlus* box = Get(links_.TalkBox)) box->SetSpeaker(&speaker, 0, 1);
}

void TTalkBoxService::HideTalkBox() {
  if (TQo_TalkMsgFormPlus* box = Get(links_.TalkBox); box && box->Visible) box->Hide();
}

void TTalkBoxService::PlayTalkVoice(Dialogue which, int32_t talkId) {
  if (TQo_TalkMsgFormPlus* box = BoxOf(which)) box->PlayVoice(talkId);
}

TQo_TalkMsgFormPlus* TTalkBoxService::DialogueBox(Dialogue which, const seams::TTalkPerson& speaker, bool large) {
  TQo_TalkMsgFormPlus* box = BoxOf(which);
  if (!box) {
    platform::LogWarning("dialogue box not made: its question counts as closed");
    // The caller has to make that true by running its own closing or cancelling handler on null.
    return nullptr;
  }
  box->SetDialogOnly(1);
  // One flag drives both settings, so a large figure and the portrait flag go together here.
  box->SetSpeaker(&speaker, large ? 1 : 0, large ? 1 : 0);
  return box;
}

void TTalkBoxService::AskChoiceAs(Dialogue which, const seams::TTalkPerson& speaker, const std::string& big5,
                                  const std::string& choices, std::function<void(int32_t)> onChoice,
                                  std::function<void()> onClose, bool large) {
  TQo_TalkMsgFormPlus* box = DialogueBox(which, speaker, large);
  if (!box) {
    // Run at once, inside the call, so a script must be ready to go on before AskChoiceAs returns.
    if (onClose) onClose();
    return;
  }
  box->AskChoice(
      big5, choices,
      [onChoice = std::move(onChoice)](int32_t index, int32_t) {
        if (onChoice) onChoice(index);
      },
      std::move(onClose), 0, 1);
}

void TTalkBoxService::SayAs(Dialogue which, const seams::TTalkPerson& speaker, const std::string& big5,
                            std::function<void()> onClosed, bool large, uint8_t modal, uint8_t indent) {
  TQo_TalkMsgFormPlus* box = DialogueBox(which, speaker, large);
  if (!box) {
    if (onClosed) onClosed();
    return;
  }
  // Clears what the box still had from its last use before the new text and its handler go in.
  box->Reset();
  box->ShowTextThen(big5, 0, std::move(onClosed), modal, indent);
}

void TTalkBoxService::AskAs(Dialogue which, const seams::TTalkPerson& speaker, const std::string& big5,
                            std::function<void()> onOk, std::function<void()> onCancel, std::function<void()> onClose,
                            bool large, uint8_t indent) {
  TQo_TalkMsgFormPlus* box = DialogueBox(which, speaker, large);
  if (!box) {
    // A missing box counts as a refusal: onCancel runs, and onClose does not, even if it was
    // given.
    if (onCancel) onCancel();
    return;
  }
  // Only a caller that passes onClose gets the three-way question; for others closing is not told
  // apart by a handler of its own.
  if (onClose)
    box->Ask3(big5, 0, std::move(onOk), std::move(onCancel), std::move(onClose), indent);
  else
    box->Ask(big5, 0, std::move(onOk), std::move(onCancel), indent);
}

}  // namespace widgets
