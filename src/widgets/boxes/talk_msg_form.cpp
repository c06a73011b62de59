/*
 * Turns a text panel into a question or dialogue box whose stored handlers drive everything: they
 * decide the room FitToText reserves, the buttons ShowLines reveals and what a click runs. An
 * asking call wipes the previous question through Reset, stores the new handlers and passes the
 * text to the base panel. A click goes through ButtonClick, which runs the handler and then Reset
 * unless the handler asked anew or refused. Reset leaves the speaker alone, so SetSpeaker belongs
 * before the asking call, because the size depends on who speaks. Hide ends the cycle: it runs the
 * pending hide handler, forgets the speaker, stops the voice and gives back dialog-only mode.
 */
#include "widgets/boxes/talk_msg_form.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "base/big5_text.h"
#include "base/time_utils.h"
#include "media/pictures/database/picture_database.h"
#include "media/sound/sound_system.h"
#include "media/sound/voice_player.h"
#include "media/text/text_writer.h"
#include "platform/system/clock.h"
#include "platform/system/log.h"
#include "platform/system/random.h"
#include "seams/actors_people.h"
#include "seams/events.h"
#include "seams/gamedb_tables.h"
#include "seams/player_values.h"
#include "seams/shell.h"
#include "widgets/boxes/talk_box_service.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"

namespace widgets {
namespace {

constexpr uint16_t kEsc = 27;

// Sizes and places are summed in 64 bits and saturated here, so a very long text or a far-off
// position ends at the int32 limit instead of overflowing.
int32_t TalkMsgFormClamp32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// Rounds toward zero, so a button 67 wide counts as 33 on either side of the middle.
int32_t Half(int32_t v) { return v / 2; }

// The control states in which PrepareDialogue also applies the cut-scene flags.
bool TalkMsgFormBusy(uint8_t state) { return state == 1 || state == 3 || state == 4; }

}  // namespace

// Reads up to the first CR or LF, or the whole content when there is none, and trims spaces but
// not tabs. " 2 \r\n" gives 2. "2x" fails because the parse must reach the end of the digits,
// "256" fails the range check, and a blank line or an empty file gives nothing.
std::optional<uint8_t> MsgSkinNumber(const std::vector<uint8_t>& bytes) {
  std::string line(bytes.begin(), bytes.end());
  line = line.substr(0, line.find_first_of("\r\n"));
  const size_t first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const std::string_view digits(line.data() + first, last - first + 1);
  int value = 0;
  // from_chars takes a minus sign but no plus: "-1" parses and is turned down by the range check,
  // "+1" is an error, and so is a number too large for int.
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size() || value < 0 || value > 255) return std::nullopt;
  return static_cast<uint8_t>(value);
}

// The -1 asks for a random blink interval, which takes one draw from the random stream.
TQo_TalkMsgFormPlus::TQo_TalkMsgFormPlus() : TQo_TalkMsgFormPlus(-1) {}

TQo_TalkMsgFormPlus::TQo_TalkMsgFormPlus(int32_t blinkInterval) : TQo_ShortMsgPanel(nullptr) {
  Name = "TalkMsgFormPlus";
  BlinkInterval = blinkInterval >= 0 ? blinkInterval : 6000 + platform::Random(2000);
  BlinkAt = platform::GetClock().Now();
  DefaultY = 250;
  MessageWindow = 1;
  DialogOnly = 1;
  EscClosable = 0;
  SetPicture("panel22", 0, 25, 170, 68, 1, 0, 0, 314, 152);
  SetBorders(50, 32, 60, 32);
  SetMargins(50, 31, 50, 31);
  EffectMode = 1;
  CharsPerLine = 32;
  Face = 0;
  OkButton = MakeButton("btn_ok_2", 67, 25, 0, &TQo_TalkMsgFormPlus::OkClick);
  CancelButton = MakeButton("btn_cancel_s", 67, 25, 1, &TQo_TalkMsgFormPlus::CancelClick);
  CloseButton = MakeButton("Btn_Close_2", 67, 25, 1, &TQo_TalkMsgFormPlus::CloseClick);
  CompleteButton = MakeButton("Icon_Complete1", 88, 25, 1, &TQo_TalkMsgFormPlus::CompleteClick);
  // The cut-scene box's buttons; their handlers belong to that box.
  AutoButton = MakeButton("Btn_AvgAuto_1", 44, 15, 0, nullptr);
  // The row is laid out for the 700-pixel wide frame, each button ending where the next begins:
  // 594 + 44 = 638, 638 + 44 = 682, 682 + 18 = 700. The hide and enlarge buttons share one place,
  // so only one of them can usefully show at a time.
  AutoButton->SetPos(594, -10);
  AutoButton->SetHint(base::Big5Text("自動對話"));
  HideButton = MakeButton("btn_AvgHide", 18, 15, 0, nullptr);
  HideButton->SetPos(682, -10);
  HideButton->SetHint(base::Big5Text("隱藏對話框"));
  EnlargeButton = MakeButton("btn_AvgMax", 18, 15, 0, nullptr);
  EnlargeButton->SetPos(682, -10);
  PhotoButton = MakeButton("btn_AvgPhoto", 44, 15, 0, nullptr);
  PhotoButton->SetPos(638, -10);
  PhotoButton->SetHint(base::Big5Text("拍圖"));
  MakeChoiceList();
  // Remembers the pictures the buttons were made with, so that RestorePictures can undo a picture
  // swapped in for a single question.
  OkPicture = OkButton->PicIndex;
  CancelPicture = CancelButton->PicIndex;
  ClosePicture = CloseButton->PicIndex;
  CompletePicture = CompleteButton->PicIndex;
  // Has to follow the making of the buttons and the choice list, since Reset uses all of them
  // without a null check.
  Reset();
  // Without a picture database NextMark stays -1 and DrawNextMark draws nothing.
  if (media::TQo_CachePicDB* db = PictureDatabase()) {
    NextMark = db->GetPicIndex("Icon_Nextone_1");
    NextMarkW = db->GetPicWidth(NextMark);
    // The picture holds two animation frames one above the other, so one frame is half its height.
    NextMarkH = db->GetPicHeight(NextMark) / 2;
  }
  NextFrame = 0;
  NextFrameAt = platform::GetClock().TickCount();
}

// The button starts hidden; ShowLines reveals it once its handler is set. A null Handler leaves
// OnClick unset for someone else to fill. The click closure holds this box's pointer, so the
// button must not outlive the box.
TQo_FixedButton* TQo_TalkMsgFormPlus::MakeButton(const std::string& PicName, int32_t AW, int32_t AH,
                                                 uint8_t ReleaseSound, void (TQo_TalkMsgFormPlus::*Handler)()) {
  auto* b = PictureButton(this, PicName, 0, 0, AW, AH);
  b->SoundOnRelease = ReleaseSound;
  b->SetVisible(0);
  if (Handler) b->OnClick = [this, Handler] { (this->*Handler)(); };
  return b;
}

// The list and its scroll bar sit inside ChoicePanel, so their places are relative to it.
// PlaceChoices later sets the list's width and height for each question but keeps the corner (6,
// 8) given here.
void TQo_TalkMsgFormPlus::MakeChoiceList() {
  ChoicePanel = new TQo_panel(this);
  ChoicePanel->SetBorders(50, 55, 60, 60);
  ChoicePanel->HoverHighlight = 0;
  ChoiceList = new TQo_SelectText(ChoicePanel);
  ChoiceList->SetBounds(6, 8, 200, 135);
  ChoiceList->SetColor(0xFFFF);
  ChoiceList->FrameAlways = 1;
  ChoiceList->OnSelect = [this](int32_t Index) { ChoiceClick(Index); };
  ChoiceScroll = new TQo_ScrollButton(ChoicePanel);
  ChoiceScroll->SetThumbPicture("bar_H4", 0, 0, 13, 0);
  ChoiceScroll->SetPicture("rail_H4", 0, 0, 13, 170, 1, 0, 0, 13, 152);
  ChoiceScroll->SetCapSizes(7, 16);
  ChoiceScroll->CanBeDefault = 0;
  ChoiceList->SetScrollBar(ChoiceScroll);
}

// Clears the question only: the text, the speaker and the box's own visibility stay. A pending
// OnHide is dropped here without being run, which is why Hide takes it out first.
void TQo_TalkMsgFormPlus::Reset() {
  // ButtonClick compares this count before and after a handler. Only a difference matters, so
  // wrapping round does no harm.
  ++Resets;
  ChoiceMode = 0;
  for (TQo_GrBasic* w : std::initializer_list<TQo_GrBasic*>{OkButton, CancelButton, CloseButton, CompleteButton,
                                                            ChoiceList, ChoiceScroll, ChoicePanel, AutoButton,
                                                            HideButton, EnlargeButton, PhotoButton})
    w->SetVisible(0);
  OnOk = OnCancel = OnCloseClick = OnHide = OnComplete = nullptr;
  OnChoose = nullptr;
  ChoiceList->Clear();
}

void TQo_TalkMsgFormPlus::RestorePictures() {
  OkButton->PicIndex = OkPicture;
  CancelButton->PicIndex = CancelPicture;
  CloseButton->PicIndex = ClosePicture;
  CompleteButton->PicIndex = CompletePicture;
}

// ---- asking

void TQo_TalkMsgFormPlus::Ask(const std::string& Text, uint8_t AModal, TNotifyEvent AOnOk, TNotifyEvent AOnCancel,
                              uint8_t Indent) {
  // Reset comes first because it would wipe the handlers stored below, and ShowText comes last
  // because layout and button visibility read them. The other asking calls keep the same order.
  Reset();
  OnOk = std::move(AOnOk);
  OnCancel = std::move(AOnCancel);
  RestorePictures();
  ShowText(Text, 0, AModal, Indent);
}

void TQo_TalkMsgFormPlus::Ask3(const std::string& Text, uint8_t AModal, TNotifyEvent AOnOk, TNotifyEvent AOnCancel,
                               TNotifyEvent AOnCloseClick, uint8_t Indent) {
  Reset();
  OnOk = std::move(AOnOk);
  OnCancel = std::move(AOnCancel);
  OnCloseClick = std::move(AOnCloseClick);
  RestorePictures();
  ShowText(Text, 0, AModal, Indent);
}

void TQo_TalkMsgFormPlus::Ask4(const std::string& Text, uint8_t AModal, TNotifyEvent AOnOk, TNotifyEvent AOnCancel,
                               TNotifyEvent AOnComplete, TNotifyEvent AOnCloseClick, uint8_t Indent) {
  Reset();
  OnOk = std::move(AOnOk);
  OnCancel = std::move(AOnCancel);
  OnComplete = std::move(AOnComplete);
  OnCloseClick = std::move(AOnCloseClick);
  RestorePictures();
  ShowText(Text, 0, AModal, Indent);
}

void TQo_TalkMsgFormPlus::AskTimed(const std::string& Text, int32_t TimeMs, TNotifyEvent AOnOk, TNotifyEvent AOnCancel,
                                   TNotifyEvent AOnHide, uint8_t AModal, uint8_t Indent) {
  Reset();
  OnOk = std::move(AOnOk);
  OnCancel = std::move(AOnCancel);
  // Kept until Hide runs it. A button that ends the question clears it through Reset, so the
  // hiding that follows finds nothing to run.
  OnHide = std::move(AOnHide);
  RestorePictures();
  ShowText(Text, TimeMs, AModal, Indent);
}

void TQo_TalkMsgFormPlus::AskChoice(const std::string& Text, const std::string& Choices, TChooseEvent AOnChoose,
                                    TNotifyEvent AOnCloseClick, uint8_t AModal, uint8_t Indent) {
  Reset();
  // Must come after Reset, which empties the list and turns ChoiceMode off.
  ChoiceList->SetText(Choices);
  ChoiceMode = 1;
  OnChoose = std::move(AOnChoose);
  OnCloseClick = std::move(AOnCloseClick);
  RestorePictures();
  ShowText(Text, 0, AModal, Indent);
}

void TQo_TalkMsgFormPlus::AskList(const std::string& Text, const std::string& Choices, TChooseEvent AOnChoose,
                                  uint8_t AModal, uint8_t Indent) {
  // The null close handler is what keeps the Close button hidden and its room unreserved.
  AskChoice(Text, Choices, std::move(AOnChoose), nullptr, AModal, Indent);
}

void TQo_TalkMsgFormPlus::ShowTextThen(const std::string& Text, int32_t TimeMs, TNotifyEvent AOnClosed, uint8_t AModal,
                                       uint8_t Indent) {
  // Plain text must not inherit buttons or choices from the question before it.
  Reset();
  TQo_ShortMsgPanel::ShowTextThen(Text, TimeMs, std::move(AOnClosed), AModal, Indent);
}

// ---- the buttons

void TQo_TalkMsgFormPlus::ButtonClick(TNotifyEvent Handler, bool ClearsOnHide) {
  const uint8_t opening = Opening;
  const int32_t speaker = Speaker.Id;
  if (Opening) {
    Opening = 0;
    Speaker.Id = 0;
  }
  // Run from a copy: the handler may ask again and so replace itself; the
  // question it asked then stays whole, buttons and handlers.
  const uint32_t resets = Resets;
  // Drops a request left by an earlier click, for instance from a handler that called KeepAsked
  // and then asked again, which leaves through the Resets check with the flag still set.
  keepAsked_ = false;
  if (Handler) Handler();
  // If Resets was 7 and the handler called Ask, it is now 8. Returning here keeps the new
  // question's handlers, which the Reset below would wipe. A handler that hid the box ends here
  // too.
  if (Resets != resets) return;
  // A refused answer puts Opening and the speaker's id back as they were before the click; the
  // handlers were not touched, so the buttons work again.
  if (keepAsked_) {
    keepAsked_ = false;
    Opening = opening;
    Speaker.Id = speaker;
    return;
  }
  if (ClearsOnHide) OnHide = nullptr;
  Reset();
}

void TQo_TalkMsgFormPlus::OkClick() { ButtonClick(OnOk, true); }
void TQo_TalkMsgFormPlus::CancelClick() { ButtonClick(OnCancel, true); }
void TQo_TalkMsgFormPlus::CloseClick() { ButtonClick(OnCloseClick, false); }
void TQo_TalkMsgFormPlus::CompleteClick() { ButtonClick(OnComplete, true); }

// Wraps the choice handler with its index so that a pick follows the same path as a button. With
// no choice handler nothing is called, but the question is still cleared.
void TQo_TalkMsgFormPlus::ChoiceClick(int32_t Index) {
  TChooseEvent choose = OnChoose;
  ButtonClick(choose ? TNotifyEvent([choose, Index] { choose(Index, 0); }) : TNotifyEvent(), false);
}

void TQo_TalkMsgFormPlus::ShowLines(uint8_t Shown) {
  TQo_ShortMsgPanel::ShowLines(Shown);
  const std::pair<TQo_FixedButton*, const TNotifyEvent*> buttons[] = {
      {OkButton, &OnOk}, {CancelButton, &OnCancel}, {CloseButton, &OnCloseClick}, {CompleteButton, &OnComplete}};
  for (const auto& [button, handler] : buttons) {
    // Buttons without a handler are not touched; they stay hidden from Reset.
    if (*handler) button->SetVisible(Shown);
  }
  if (!ChoiceMode) return;
  ChoicePanel->SetVisible(Shown);
  ChoiceList->SetVisible(Shown);
  // Five rows fit without scrolling, the same limit PlaceChoices uses; the two have to agree.
  ChoiceScroll->SetVisible(Shown && ChoiceList->Count() > 5 ? 1 : 0);
}

// ---- size and places

uint16_t TQo_TalkMsgFormPlus::RecordId(const seams::TTalkPerson& P) const {
  if ((P.PersonKind == 1 || P.PersonKind == 2) && P.DisguiseId != 0) return P.DisguiseId;
  return P.NpcId;
}

// Derives the full size from the wrapped lines, then adds room for speaker, buttons and choices in
// that order, since each part is placed from the bottom reached so far. Speaker, margins and
// handlers must be set before.
void TQo_TalkMsgFormPlus::FitToText() {
  const bool cutTalk = base::Service<seams::Events>().CutSceneTalk();
  // The wide frame has a fixed size, so nothing is measured for it.
  if (PortraitFlag && (WideFrame || SelfTalk || cutTalk)) return;
  LongestLine = 0;
  for (const std::string& line : Lines)
    LongestLine = std::max(LongestLine, TalkMsgFormClamp32(static_cast<int64_t>(line.size())));
  const int64_t lines = static_cast<int64_t>(Lines.size());
  // Lines are counted in bytes at 8 pixels each, so a two-byte Big5 character takes 16. A longest
  // line of 20 bytes with side margins of 50 gives 160 + 100 + 10 = 270.
  int64_t fw = int64_t{LongestLine} * 8 + MarginLeft + MarginRight + 10;
  int64_t fh = lines * LineHeight + MarginTop + MarginBottom + 4;
  if (Speaker.Id != 0) {
    if (LargePortrait) {
      if (fh < 130) fh = 156;
      fw += 120;
    } else {
      fh = std::max<int64_t>(fh, int64_t{base::Service<seams::People>().FigureHeight(Speaker)} + 70);
      fw += int64_t{base::Service<seams::People>().FigureWidth(Speaker)} + 30;
    }
    if (IsNpc(Speaker) && base::Service<seams::TableLookups>().NpcTalkLook(RecordId(Speaker)).Byte93 == 1) fh += 68;
  }
  if (OnOk || OnCancel) {
    fh += 40;
    fw = std::max<int64_t>(fw, 170);
  }
  const int32_t FW = TalkMsgFormClamp32(fw);
  int32_t FH = TalkMsgFormClamp32(fh);
  PlaceButtons(FW, FH);
  // The choices go below the height found so far. With three choices the list takes 60, so FH
  // grows by 68, and by another 32 with a Close button. The panel then ends 54 below the old FH
  // and Close starts at 55.
  if (ChoiceMode) FH = TalkMsgFormClamp32(int64_t{FH} + PlaceChoices(FW, FH) + 8);
  if (OnCloseClick) {
    if (ChoiceMode) FH = TalkMsgFormClamp32(int64_t{FH} + 32);
    CloseButton->SetPos((FW - CloseButton->W) / 2, OnComplete ? FH - 55 : FH - 45);
  }
  // Spreads the text's width over one step fewer than WidthSteps: 160 pixels in 5 steps give 40
  // each. Fewer than two steps take the whole width at once, which also avoids dividing by zero.
  WidthStep =
      TalkMsgFormClamp32(WidthSteps < 2 ? int64_t{LongestLine} * 8 : int64_t{LongestLine} * 8 / (WidthSteps - 1));
  HeightStep = TalkMsgFormClamp32(HeightSteps < 2 ? lines * LineHeight : lines * LineHeight / (HeightSteps - 1));
  FullWidth = FW;
  FullHeight = TalkMsgFormClamp32(int64_t{FH} + 5);
  // Centres the box unless its place is fixed: a box 270 wide on a screen of 800 starts at 265.
  if (!FixedPos) HomeX = TalkMsgFormClamp32((int64_t{base::Service<seams::MainForm>().ScreenWidth()} - FW) / 2);
}

// OK and Cancel stand 20 pixels either side of the middle, or of the Close button when there is
// one. For FW 270 and buttons 67 wide, OK starts at 48 and Cancel at 155; with Close in the middle
// they move to 15 and 188.
void TQo_TalkMsgFormPlus::PlaceButtons(int32_t FW, int32_t FH) {
  const int32_t okW = OkButton->W, cancelW = CancelButton->W, closeW = CloseButton->W;
  if (OnCloseClick) {
    OkButton->SetPos(Half(FW) - Half(closeW) - 20 - okW, OnComplete ? FH - 55 : FH - 45);
  } else {
    OkButton->SetPos(Half(FW) - 20 - okW, FH - 45);
  }
  if (OnCloseClick && OnComplete) {
    // With both Close and Complete, the upper row holds OK, Close and Complete, and Cancel goes to
    // the middle 30 pixels lower.
    CancelButton->SetPos(Half(FW) - Half(cancelW), FH - 25);
  } else if (OnCloseClick) {
    CancelButton->SetPos(Half(FW) + Half(closeW) + 20, FH - 45);
  } else {
    CancelButton->SetPos(Half(FW) + 20, FH - 45);
  }
  CompleteButton->SetPos(OnCloseClick ? Half(FW) + Half(closeW) + 20 : Half(FW) + 20, FH - 55);
}

// Returns the list's height, not the panel's; FitToText adds the spacing. Up to five choices take
// 20 pixels each, more are held at 100 with 28 pixels of width given up for the scroll bar.
int32_t TQo_TalkMsgFormPlus::PlaceChoices(int32_t FW, int32_t FH) {
  const int32_t n = ChoiceList->Count();
  const bool scrolls = n > 5;
  const int32_t listH = scrolls ? 100 : TalkMsgFormClamp32(int64_t{n} * 20);
  ChoicePanel->SetPos(10, FH - 18);
  ChoicePanel->W = FW - 33;
  ChoicePanel->H = scrolls ? 110 : TalkMsgFormClamp32(int64_t{listH} + 12);
  ChoiceList->SetBounds(ChoiceList->X, ChoiceList->Y, ChoicePanel->W - (scrolls ? 40 : 12), listH);
  if (scrolls) {
    ChoiceScroll->SetPos(ChoiceList->Right() + 2, ChoiceList->Y);
    ChoiceScroll->SetRailHeight(listH);
    // The bar's page was the six rows of the list as made; it shows five now.
    ChoiceScroll->SetRange(n, ChoiceList->VisibleRows);
  }
  ChoiceList->ScrollToTop();
  return listH;
}

// ---- the speaker

void TQo_TalkMsgFormPlus::SetSpeaker(const seams::TTalkPerson* Human, uint8_t Mode, uint8_t APortraitFlag) {
  Face = 0;
  // Has to precede every use of Mode below, because the basic look and the portrait both depend on
  // it.
  if (SmallFigureOnly) Mode = 0;
  PortraitFlag = APortraitFlag;
  Speaker = Human ? *Human : seams::TTalkPerson{};
  // The local player also stands in the second preview person.
  Speaker2 = Human && Human->PersonKind == 1 ? *Human : seams::TTalkPerson{};
  Speaker.BasicLook = Human && (Human->PersonKind == 1 ? Mode == 1 : Human->BodyKind == 250);
  Speaker2.BasicLook = Speaker.BasicLook;
  LargePortrait = Mode;
  // An NPC whose record has no large portrait falls back to the small figure, whatever Mode asked
  // for.
  if (Human && IsNpc(*Human) && !base::Service<seams::TableLookups>().NpcTalkLook(RecordId(*Human)).HasLargePortrait)
    LargePortrait = 0;
  const uint8_t state = base::Service<seams::MainForm>().ControlState();
  // In other control states SelfTalk keeps the value it had.
  if (state == 0 || state == 2)
    SelfTalk = Human && Human->PersonKind == 1 && base::Service<seams::PlayerValues>().PlayerCanTalkToSelf() ? 1 : 0;
  // Only forgets the name; the sound plays on, and Show or Hide will no longer stop it for this
  // box.
  VoiceName.clear();
}

void TQo_TalkMsgFormPlus::PrepareDialogue() {
  if (!IsTalkBox) return;
  const bool cutTalk = base::Service<seams::Events>().CutSceneTalk();
  if (!cutTalk && Speaker.Id != 0 && Speaker.PersonKind == 1 && PortraitFlag &&
      base::Service<seams::People>().WearsStartGarment(Speaker))
    WideFrame = 1;
  PortraitShown = WideFrame;
  // None of the wide conditions holds here, so FitToText cannot leave early. The margins are set
  // first because it adds them to the size.
  if (!SelfTalk && !cutTalk && !WideFrame) {
    if (SkinKind == 1) {
      SetPicture("panel22", 0, 25, 170, 68, 1, 0, 0, 314, 152);
    } else {
      SetPicture("Form_Talk_3", 0, 25, 170, 68, 1, 0, 0, 332, 168);
    }
    SetMargins(50, 31, 50, 31);
    CharsPerLine = 40;
    FitToText();
    EffectMode = 1;
  } else {
    SetWideFrame();
  }
  if (TalkMsgFormBusy(base::Service<seams::MainForm>().ControlState())) {
    // Changes the flags only: a wide frame picture chosen above stays in place.
    if (base::Service<seams::Events>().CutSceneCastsParty()) {
      WideFrame = 0;
      PortraitShown = 0;
      PartyScene = 1;
    }
    if (cutTalk) CutSceneTalk = 1;
  }
}

void TQo_TalkMsgFormPlus::SetWideFrame() {
  SetPicture("Form_AvgOutFrame", 0, 405, 700, 169, 1, 0, 0, 700, 169);
  EffectMode = 1;
  SetMargins(10, 45, 100, 45);
  CharsPerLine = 45;
}

TQo_ShortMsgPanel::TLineStyle TQo_TalkMsgFormPlus::LineStyle(int32_t X0, int32_t Y0) {
  if (!IsTalkBox) return TQo_ShortMsgPanel::LineStyle(X0, Y0);
  if (SkinKind == 2) return {X0 - 3, Y0, 0, 0};
  if (Speaker.Id == 0) return {X0, Y0, 2, kTalkYellow};
  // The text moves away from the speaker: left of a large portrait or an NPC, who stand on the
  // right, and right for others, whose figure stands on the left.
  if (LargePortrait) return {X0 - 33, Y0 + 20, 2, kTalkYellow};
  return {IsNpc(Speaker) ? X0 - 7 : X0 + 7, Y0 + 20, 2, kTalkYellow};
}

// The name follows the talk box's message skin in every box but the maid's,
// which has a skin of its own.
void TQo_TalkMsgFormPlus::DrawSpeakerName(int32_t FootX, int32_t FootY) {
  // Centres the name under the foot at 8 pixels a byte: a name of 6 bytes is 48 wide and starts 24
  // left of FootX. If the talk box is not made, this box's own skin decides.
  const int64_t len = static_cast<int64_t>(Speaker.Name.size());
  TTalkBoxService& boxes = TalkBoxes();
  const TQo_TalkMsgFormPlus* skinned =
      boxes.Box(TTalkBoxService::Dialogue::Maid) == this ? this : boxes.Box(TTalkBoxService::Dialogue::Talk);
  const bool light = (skinned ? skinned : this)->SkinKind == 1;
  media::TextWriter.TextOut(TalkMsgFormClamp32(FootX - 4 * len), TalkMsgFormClamp32(int64_t{FootY} + 16), light ? 2 : 0,
                            light ? kWhite : 0, 0, TalkMsgFormClamp32(8 * len), 20, Speaker.Name, nullptr, 1, 0);
}

void TQo_TalkMsgFormPlus::DrawFigure() {
  const bool cutTalk = base::Service<seams::Events>().CutSceneTalk();
  const int32_t fw = base::Service<seams::People>().FigureWidth(Speaker),
                fh = base::Service<seams::People>().FigureHeight(Speaker);
  const TPoint at = GetScreenPos();
  const seams::TNpcTalkLook look =
      IsNpc(Speaker) ? base::Service<seams::TableLookups>().NpcTalkLook(RecordId(Speaker)) : seams::TNpcTalkLook{};
  int64_t x = int64_t{at.X} + 30 + Half(fw);
  // NPCs stand at the right edge, others at the left. With a box 400 wide and a figure 60 wide,
  // the NPC's middle is at 400 - 30 - 40 = 330, or 270 in the wide frame or a cut-scene talk.
  if (IsNpc(Speaker)) x = int64_t{at.X} + FullWidth - Half(fw) - (PortraitShown || cutTalk ? 100 : 40);
  auto footY = [&](int32_t cutSceneDrop) {
    int64_t y = int64_t{at.Y} + fh + 20;
    if (!IsNpc(Speaker)) return y;
    // Cancels the figure's height out of the sum: at.Y + fh + 20 - (fh - 86) is at.Y + 106 for a
    // figure of any height.
    if (look.Byte92 == 1) y -= int64_t{fh} - 86;
    if (look.Byte93 == 1 && look.Value14 == 2068) y -= 50;
    if (cutTalk) y += cutSceneDrop;
    return y;
  };
  // In a cut-scene talk an NPC's figure drops 20 pixels but its name only 10, so the two are
  // placed separately.
  const TPoint figure = FigureStand({TalkMsgFormClamp32(x), TalkMsgFormClamp32(footY(20))}, fh);
  const TPoint name = FigureStand({TalkMsgFormClamp32(x), TalkMsgFormClamp32(footY(10))}, fh);
  base::Service<seams::People>().DrawFigure(Speaker, figure.X, figure.Y);
  DrawSpeakerName(name.X, name.Y);
}

// Ends a blink after about 50 ms and starts the next once the interval since the last start has
// passed. Ending is checked first, so a blink begun in this call is drawn at least once. It is
// driven by painting, so it stands still while no large portrait is drawn.
void TQo_TalkMsgFormPlus::StepBlink() {
  if (Blinking && base::MsElapsedSince(50, BlinkAt)) Blinking = 0;
  if (base::MsElapsedSince(static_cast<uint32_t>(std::max(BlinkInterval, 0)), BlinkAt)) {
    BlinkInterval = 6000 + platform::Random(2000);
    BlinkAt = platform::GetClock().Now();
    Blinking = 1;
  }
}

void TQo_TalkMsgFormPlus::DrawLargePortrait() {
  StepBlink();
  const TPoint at = GetScreenPos();
  const TPoint stand =
      PortraitStand({TalkMsgFormClamp32(int64_t{at.X} + W - 73), TalkMsgFormClamp32(int64_t{at.Y} + H)});
  const int32_t x = stand.X, y = stand.Y;
  if (SelfTalk) {
    base::Service<seams::People>().DrawSelfPortrait(Speaker, x, y);
  } else {
    // Nobody blinks while PortraitShown is set; the second person is then drawn at the same spot
    // after the first.
    const uint8_t blink = !PortraitShown && Blinking ? 1 : 0;
    base::Service<seams::People>().DrawPortrait(Speaker, x, y, Face, blink, false);
    if (PortraitShown && Speaker2.Id != 0) base::Service<seams::People>().DrawPortrait(Speaker2, x, y, Face, 0, true);
  }
  DrawSpeakerName(x, y);
}

void TQo_TalkMsgFormPlus::DrawSpeaker() {
  if (LargePortrait) {
    DrawLargePortrait();
  } else {
    DrawFigure();
  }
}

void TQo_TalkMsgFormPlus::DrawNextMark() {
  // The mark is for plain speech that waits for a click; a question shows its buttons or choices
  // instead.
  if (OkButton->Visible || CancelButton->Visible || CloseButton->Visible || ChoiceMode) return;
  media::TQo_CachePicDB* db = PictureDatabase();
  if (Speaker.Id == 0 || NextMark == -1 || !db) return;
  const uint32_t now = platform::GetClock().TickCount();
  // The unsigned difference stays right when the tick counter wraps round.
  if (now - NextFrameAt >= 250) {
    NextFrame = NextFrame ? 0 : 1;
    NextFrameAt = now;
  }
  const TPoint at = GetScreenPos();
  const TPoint shift = NextMarkShift();
  // Picks the upper or lower half of the picture: with frames 24 high, rows 0 to 24 or 24 to 48.
  const int32_t top = NextFrame * NextMarkH;
  db->DrawClipped(NextMark, TalkMsgFormClamp32(int64_t{at.X} + Half(FullWidth) - Half(NextMarkW) + shift.X),
                  TalkMsgFormClamp32(int64_t{at.Y} + FullHeight - NextMarkH - 25 + shift.Y),
                  {0, top, NextMarkW, top + NextMarkH}, 1, 0);
}

void TQo_TalkMsgFormPlus::Paint() {
  TQo_ShortMsgPanel::Paint();
  // Drawn after the panel so that the speaker lies on top of it, and only once the text is shown.
  if (TextShown && Speaker.Id != 0) DrawSpeaker();
  DrawNextMark();
}

// ---- showing and hiding

void TQo_TalkMsgFormPlus::StopVoice() {
  // StopVoices silences every voice, so a box that started none must not call it and cut off
  // another box's line.
  if (VoiceName.empty()) return;
  media::StopVoices();
  VoiceName.clear();
}

void TQo_TalkMsgFormPlus::PlayVoice(int32_t Number) {
  // Stops the previous line even when the new one has no clip. Call this after Show, which would
  // stop the voice again.
  media::StopVoices();
  const std::string name = std::to_string(Number) + ".ogg";
  if (!media::VoiceClipExists(name)) return;
  VoiceName = name;
  media::PlaySoundEffect(name);
}

void TQo_TalkMsgFormPlus::Show() {
  StopVoice();
  TQo_ShortMsgPanel::Show();
  // Takes the mode only when nobody else holds it, and notes that so Hide knows whether to give it
  // back.
  if (Handler && !Handler->DialogOnly && DialogOnly) {
    Handler->SetDialogOnly(1);
    DialogOnlyOwned = 1;
  }
}

void TQo_TalkMsgFormPlus::Hide() {
  TQo_ShortMsgPanel::Hide();
  // Taken out before the call, so the handler runs once even if it leads back into Hide. Whatever
  // it sets on this box is cleared by the steps below.
  TNotifyEvent hidden = std::move(OnHide);
  OnHide = nullptr;
  if (hidden) hidden();
  Reset();
  Speaker = {};
  Speaker2 = {};
  LargePortrait = PortraitFlag = PortraitShown = PartyScene = CutSceneTalk = 0;
  StopVoice();
  // Only the box that turned dialog-only mode on turns it off: a notice that
  // closes must not bring every window back in the middle of a dialogue.
  if (DialogOnlyOwned && Handler) Handler->SetDialogOnly(0);
  DialogOnlyOwned = 0;
}

// ---- input

void TQo_TalkMsgFormPlus::MouseUp(uint8_t Shift, int32_t AX, int32_t AY) {
  // A question takes its answer from the buttons or the list, so releasing the mouse elsewhere on
  // the box does not reach the panel's own handling.
  if (ChoiceMode || HasButtons()) return;
  TQo_ShortMsgPanel::MouseUp(Shift, AX, AY);
}

void TQo_TalkMsgFormPlus::MouseDown(uint8_t Shift, int32_t AX, int32_t AY) {
  TQo_ShortMsgPanel::MouseDown(Shift, AX, AY);
  // Without buttons, a press while Opening is set does what ButtonClick does first: it clears
  // Opening and the speaker's id.
  if (HasButtons() || !Opening) return;
  Opening = 0;
  Speaker.Id = 0;
}

void TQo_TalkMsgFormPlus::KeyDown(uint16_t& Key, uint8_t Shift) {
  TQo_ShortMsgPanel::KeyDown(Key, Shift);
  // Esc counts as a click on Close and runs its handler, but only while that button shows. The
  // base panel sees the key first and may change it.
  if (Key == kEsc && CloseButton->Visible) CloseClick();
}

// ---- the message skin

void TQo_TalkMsgFormPlus::LoadMsgSkin(platform::FileSystem& Files) {
  // The name carries the player's id, such as user\42MsgSkin.txt for id 42, so the player's values
  // must be loaded before this runs.
  const std::string path = "user\\" + std::to_string(base::Service<seams::PlayerValues>().Id()) + "MsgSkin.txt";
  const std::optional<std::vector<uint8_t>> bytes = Files.ReadAll(path);
  if (!bytes) {
    static constexpr uint8_t kFirst[] = {'1', '\r', '\n'};
    Files.WriteAll(path, kFirst);
    SkinKind = 1;
    return;
  }
  // A file that does not say a number is the player's: it stays as it is,
  // and so does the skin.
  if (const std::optional<uint8_t> skin = MsgSkinNumber(*bytes))
    SkinKind = *skin;
  else
    platform::LogWarning("message skin file " + path + ": the first line is not a skin number");
}

}  // namespace widgets
