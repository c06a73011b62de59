#pragma once
// The widget framework's two talk boxes, as the scene entry resets them.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "base/service.h"
#include "seams/actors_people.h"

namespace seams {

class TalkBoxes {
 public:
  static constexpr std::string_view kOwner = "widgets";
  virtual ~TalkBoxes() = default;
  virtual void ResetTalkBoxes() {}
  // TQo_TalkMsgFormPlus.Ask: the yes/no question with its two answers.
  virtual void Ask(const std::string& /*big5*/, std::function<void()> /*onOk*/, std::function<void()> /*onCancel*/) {}
  // TQo_TalkMsgFormPlus.AskChoice: one choice per "\r"-separated line of
  // Choices; the picked line (0-based) goes to onChoice, Close to onCancel.
  virtual void AskChoice(const std::string& /*big5*/, const std::string& /*choices*/,
                         std::function<void(int32_t)> /*onChoice*/, std::function<void()> /*onCancel*/) {}
  // The adventure message window's notice slot (TAvgMsgForm).
  virtual void ShowAdventureNotice(const std::string& /*big5*/, int32_t /*milliseconds*/) {}
  // TQo_TalkMsgFormPlus.AskTimed with the NPC as the speaker (modes 0, 0):
  // not modal; after the time the box closes and onHide runs unless a button ran.
  virtual void AskTimed(const std::string& /*big5*/, int32_t /*milliseconds*/, uint16_t /*speakerNpcId*/,
                        std::function<void()> /*onOk*/, std::function<void()> /*onCancel*/,
                        std::function<void()> /*onHide*/) {}
  // The fight dialogue box (TAvgMsgForm): the text with the player (npcId 0)
  // or an NPC as the speaker, modal; onClosed runs when the text is closed.
  virtual void ShowFightTalk(const std::string& /*big5*/, uint16_t /*speakerNpcId*/,
                             std::function<void()> /*onClosed*/) {}
  virtual bool FightTalkShown() { return false; }
  // The dialogue box shows the text for that long with the person as the
  // speaker and its large portrait (TQo_TalkMsgFormPlus.SetSpeaker, modes 1, 1).
  virtual void ShowSpeech(const TTalkPerson& /*speaker*/, const std::string& /*big5*/, int32_t /*milliseconds*/) {}
  // Hides the box and ends its text, running its closing step.
  virtual void CloseFightTalk() {}
  // The question box out of its dialogue-only mode with the person beside the
  // text (SetDialogOnly 0, SetSpeaker mode 0), asked modally (Ask).
  virtual void AskWithSpeaker(const TTalkPerson& /*speaker*/, const std::string& /*big5*/,
                              std::function<void()> /*onOk*/, std::function<void()> /*onCancel*/) {}

  // ---- the dialogue boxes with a speaker beside the text (dialogue mode,
  // indented): AskBox, TalkBox, StoryTalkBox (THJ_TalkMsgFormPlus_2) and
  // CgMsgBox (TAvgMsgForm)
  enum class Dialogue : uint8_t { Ask, Talk, Story, Cg };
  // TQo_TalkMsgFormPlus.AskChoice: one choice per "\r"-ended line; the picked
  // line (0-based) goes to onChoice, the box's Close to onClose.
  virtual void AskChoiceAs(Dialogue /*box*/, const TTalkPerson& /*speaker*/, const std::string& /*big5*/,
                           const std::string& /*choices*/, std::function<void(int32_t)> /*onChoice*/,
                           std::function<void()> /*onClose*/) {}
  // The text stays until the box is closed; onClosed (may be empty) runs then.
  virtual void SayAs(Dialogue /*box*/, const TTalkPerson& /*speaker*/, const std::string& /*big5*/,
                     std::function<void()> /*onClosed*/) {}
};

using WidgetsTalkBoxSeams = base::ServiceList<TalkBoxes>;

}  // namespace seams
