#pragma once
// The boxes of scripted scenes, each with one global instance: the cut-scene
// box of picture stories, the house maid's box, the table games' choice box
// and the two story boxes of event scripts. They differ from the dialogue box
// in size and place, in the frames drawn behind them, in the large print and
// in hiding the main-screen windows while they talk.
#include <cstdint>
#include <string>

#include "widgets/boxes/talk_msg_form.h"

namespace widgets {

// CutSceneBox.
class TAvgMsgForm : public TQo_TalkMsgFormPlus {
 public:
  TAvgMsgForm();

  // With auto-talk on the text closes by itself after its length x 30 + 1000
  // milliseconds.
  void ShowText(const std::string& Text, int32_t TimeMs, uint8_t AModal, uint8_t Indent) override;
  void FitToText() override;
  void Paint() override;
  void Tick() override;
  bool TicksEachFrame() const override { return true; }
  void Show() override;
  void Hide() override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  // A press on the hidden box's strip does not end its text: the release
  // brings the box back.
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;

  // FaceNo 0 or 1.. (shown as FaceNo - 1) for the person in the picture story;
  // also known as SetFace.
  void SetExpression(uint8_t FaceNo, const seams::TTalkPerson& Person);
  void AutoTalkClick();
  void HideBoxClick();
  void EnlargeClick();
  void PhotoClick();

  // ---- fields
  seams::TTalkPerson SceneActor;  // person kind 3
  uint8_t Shown = 0;
  // The talk box whose message skin this box takes and whose voice it stops.
  TQo_TalkMsgFormPlus* TalkBox = nullptr;

 protected:
  void PrepareDialogue() override;
  bool DrawsShade() const override { return false; }
  void DrawLines() override;
  TPoint FigureStand(TPoint Default, int32_t FigureHeight) override;
  TPoint PortraitStand(TPoint Default) override;
  TPoint NextMarkShift() override;

 private:
  void UpdateButtons();
  void SetTags(int32_t Auto, int32_t HideTag, int32_t Enlarge, int32_t Photo);
};

// MaidBox.
class TZK_TalkMsgFormPlus_1 : public TQo_TalkMsgFormPlus {
 public:
  TZK_TalkMsgFormPlus_1();
  void Paint() override;

  int32_t FramePic = -1;  // "Form_AvgFrame", looked up on the first paint

 protected:
  // The wide frame also for a speaker wearing an item's shape, and always for
  // the player's own portrait talk.
  void PrepareDialogue() override;
  // 768 pixels wide, the text beside the speaker.
  void SetWideFrame() override;
  TLineStyle LineStyle(int32_t X0, int32_t Y0) override;
};

// GameChoiceBox: a picked line runs no handler, the game reads the list.
class TZK_TalkMsgFormPlus_2 : public TQo_TalkMsgFormPlus {
 public:
  TZK_TalkMsgFormPlus_2();
  void Show() override;
  void Paint() override;

  int32_t Number = -1;  // drawn under the text; -1 none
};

// StoryChoiceBox; THJ_TalkMsgFormPlus_2 is StoryBox, the lower one that only
// offers choices.
class THJ_TalkMsgFormPlus : public TQo_TalkMsgFormPlus {
 public:
  THJ_TalkMsgFormPlus();

  void FitToText() override;
  void ShowLines(uint8_t Shown) override;
  void Paint() override;
  void Tick() override;
  bool TicksEachFrame() const override { return true; }
  void Show() override;
  void Hide() override;

  // The main form's left press while the box shows choices: outside the list
  // and the Close button the player is told to choose.
  void StoryChoiceOutsideClick(int32_t PX, int32_t PY);
  // The box's place and size, set again on every paint.
  void Place();

  int32_t InnerFramePic = -1, OuterFramePic = -1;
  // The cut-scene box, while which the main-screen windows stay hidden.
  TAvgMsgForm* CutSceneBox = nullptr;

 protected:
  bool DrawsShade() const override { return false; }
  void DrawLines() override;
  int32_t PlaceChoices(int32_t FW, int32_t FH) override;
  TPoint FigureStand(TPoint Default, int32_t FigureHeight) override;
  TPoint PortraitStand(TPoint Default) override;
  // StoryBox: lower on the screen, choices only.
  virtual bool Lower() const { return false; }

 private:
  void DrawFrameStrips();
  int32_t LongestChoice() const;
};

class THJ_TalkMsgFormPlus_2 : public THJ_TalkMsgFormPlus {
 public:
  THJ_TalkMsgFormPlus_2();
  void FramePass(TQo_HInputDevice& Device) override;
  bool PassesWhileHidden() const override { return true; }

 protected:
  bool Lower() const override { return true; }
};

}  // namespace widgets
