#pragma once
// The message panel with buttons: the yes/no question, questions with Close
// and Complete, the dialogue with a speaking person beside the text (a small
// figure, or a large portrait in a wide frame). The caller passes the text and
// the handlers; the handlers decide which buttons show, exactly one of them
// runs, and the box clears itself. A box may switch its window manager into
// dialog-only mode while it is shown.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/files/files.h"
#include "seams/actors_people.h"
#include "widgets/boxes/message_panel.h"
#include "widgets/buttons/button.h"
#include "widgets/buttons/scroll_button.h"
#include "widgets/lists/select_text.h"
#include "widgets/windows/panel.h"

namespace widgets {

// The talk lines' outline colour: a Windows colour value cut to 16 bits.
inline constexpr TColor kTalkYellow = 0xFFFF;

// The picked choice line (0-based); the second integer carries no value.
using TChooseEvent = std::function<void(int32_t Index, int32_t Unused)>;

// The number on a message skin file's first line (spaces around it
// allowed); nothing when it is not a number of 0..255.
std::optional<uint8_t> MsgSkinNumber(const std::vector<uint8_t>& bytes);

class TQo_TalkMsgFormPlus : public TQo_ShortMsgPanel {
 public:
  TQo_TalkMsgFormPlus();
  // With a given blink interval, drawing nothing from the random stream: for
  // a box the program makes but never shows, so the draws of the boxes it
  // does show stay as they were.
  explicit TQo_TalkMsgFormPlus(int32_t blinkInterval);

  // ---- ask operations: each runs Reset, stores the handlers and shows the
  // text; a button shows exactly when its handler is set.
  void Ask(const std::string& Text, uint8_t AModal, TNotifyEvent AOnOk, TNotifyEvent AOnCancel, uint8_t Indent);
  void Ask3(const std::string& Text, uint8_t AModal, TNotifyEvent AOnOk, TNotifyEvent AOnCancel,
            TNotifyEvent AOnCloseClick, uint8_t Indent);
  void Ask4(const std::string& Text, uint8_t AModal, TNotifyEvent AOnOk, TNotifyEvent AOnCancel,
            TNotifyEvent AOnComplete, TNotifyEvent AOnCloseClick, uint8_t Indent);
  // Closes itself after TimeMs and then runs AOnHide, unless a button ran.
  void AskTimed(const std::string& Text, int32_t TimeMs, TNotifyEvent AOnOk, TNotifyEvent AOnCancel,
                TNotifyEvent AOnHide, uint8_t AModal, uint8_t Indent);
  // The choice list: one choice per line of Choices, with a Close button.
  void AskChoice(const std::string& Text, const std::string& Choices, TChooseEvent AOnChoose,
                 TNotifyEvent AOnCloseClick, uint8_t AModal, uint8_t Indent);
  // The same without a Close button.
  void AskList(const std::string& Text, const std::string& Choices, TChooseEvent AOnChoose, uint8_t AModal,
               uint8_t Indent);
  // Nobody speaks when Human is null. Mode 1 asks for the large portrait.
  void SetSpeaker(const seams::TTalkPerson* Human, uint8_t Mode, uint8_t APortraitFlag);
  void SetDialogOnly(uint8_t Flag) { DialogOnly = Flag; }
  // The message skin file "user\<player id>MsgSkin.txt" in the user root: its
  // first line is the skin number. Made with "1" when missing; rewritten with
  // "1" when its first line is not a skin number, so that entering a scene
  // goes on.
  void LoadMsgSkin(platform::FileSystem& Files);
  void SetHomeX(int32_t AX) { HomeX = AX; }
  // Stops every voice and plays "<Number>.ogg" for this box when the voice
  // archives hold it.
  void PlayVoice(int32_t Number);

  // ---- the button handlers
  void OkClick();
  void CancelClick();
  void CloseClick();
  void CompleteClick();
  void ChoiceClick(int32_t Index);
  // Hides the buttons and clears every handler.
  void Reset();
  uint32_t Resets = 0;  // counts the clean-ups, so a button sees a question asked from its handler
  // Called from a button's handler that refuses its answer: the question
  // stays as it stands, open, with its buttons and handlers.
  void KeepAsked() { keepAsked_ = true; }

  // ---- overrides
  void ShowTextThen(const std::string& Text, int32_t TimeMs, TNotifyEvent AOnClosed, uint8_t AModal,
                    uint8_t Indent) override;
  void ShowLines(uint8_t Shown) override;
  void FitToText() override;
  void Paint() override;
  void Show() override;
  void Hide() override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void KeyDown(uint16_t& Key, uint8_t Shift) override;

  // ---- fields, in declaration order
  uint8_t ChoiceMode = 0;
  TNotifyEvent OnOk, OnCancel, OnCloseClick;
  TChooseEvent OnChoose;
  TNotifyEvent OnHide;
  TNotifyEvent OnComplete;
  TQo_ScrollButton* ChoiceScroll = nullptr;
  TQo_panel* ChoicePanel = nullptr;
  uint8_t DialogOnly = 1;
  TQo_FixedButton* OkButton = nullptr;
  TQo_FixedButton* CancelButton = nullptr;
  TQo_FixedButton* CloseButton = nullptr;
  TQo_FixedButton* AutoButton = nullptr;
  TQo_FixedButton* CompleteButton = nullptr;
  TQo_FixedButton* HideButton = nullptr;
  TQo_FixedButton* EnlargeButton = nullptr;
  TQo_FixedButton* PhotoButton = nullptr;
  seams::TTalkPerson Speaker, Speaker2;  // Id 0: nobody speaks
  TQo_SelectText* ChoiceList = nullptr;
  uint8_t LargePortrait = 0, PortraitFlag = 0, PortraitShown = 0, PartyScene = 0, CutSceneTalk = 0;
  int32_t BlinkInterval = 6000;
  double BlinkAt = 0;
  uint8_t Blinking = 0, SelfTalk = 0;
  int32_t NextMark = -1, NextMarkW = 0, NextMarkH = 0;
  int32_t NextFrame = 0;
  uint32_t NextFrameAt = 0;
  int32_t OkPicture = -1, CancelPicture = -1, ClosePicture = -1, CompletePicture = -1;
  uint8_t SkinKind = 1;
  std::string VoiceName;
  uint8_t AutoTalk = 0, PhotoPending = 0;
  // The global TalkBox: prepares its dialogue frame and writes its lines by
  // the message skin.
  uint8_t IsTalkBox = 0;
  // The global TalkBox alone shows its speaker as a small figure whatever
  // the caller asks; the maid's box, prepared like it, keeps the portrait.
  uint8_t SmallFigureOnly = 0;
  // The dialog-only mode this box turned on, and so turns off again.
  uint8_t DialogOnlyOwned = 0;

 protected:
  void PrepareDialogue() override;
  TLineStyle LineStyle(int32_t X0, int32_t Y0) override;
  // Places the choice list under the text; answers the height it takes.
  virtual int32_t PlaceChoices(int32_t FW, int32_t FH);
  // The speaker beside the text, then the "more" mark.
  void DrawSpeaker();
  void DrawNextMark();
  // Where the speaker stands: a figure's foot (Default from the box's own
  // layout) and the large portrait's corner. The scripted boxes move them.
  virtual TPoint FigureStand(TPoint Default, int32_t /*FigureHeight*/) { return Default; }
  virtual TPoint PortraitStand(TPoint Default) { return Default; }
  // Added to the "more" mark's place.
  virtual TPoint NextMarkShift() { return {0, 0}; }
  // The wide frame of the talk box's dialogue preparation.
  virtual void SetWideFrame();
  bool IsNpc(const seams::TTalkPerson& P) const { return P.BodyKind == 0; }

 private:
  TQo_FixedButton* MakeButton(const std::string& PicName, int32_t AW, int32_t AH, uint8_t ReleaseSound,
                              void (TQo_TalkMsgFormPlus::*Handler)());
  // Runs one button: starts the close, runs its handler, clears the handlers.
  void ButtonClick(TNotifyEvent Handler, bool ClearsOnHide);
  void RestorePictures();
  bool HasButtons() const { return OnOk || OnCancel || OnCloseClick; }
  bool keepAsked_ = false;
  uint16_t RecordId(const seams::TTalkPerson& P) const;
  void PlaceButtons(int32_t FW, int32_t FH);
  void MakeChoiceList();
  void DrawFigure();
  void DrawLargePortrait();
  void DrawSpeakerName(int32_t FootX, int32_t FootY);
  void StepBlink();
  void StopVoice();
};

}  // namespace widgets
