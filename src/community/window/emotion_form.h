#pragma once
// TQo_EmotiomForm, the community window: one window, three tabs. The action
// tab shows emotions and poses, keeps nine shortcut slots and five stored
// chat phrases (the hot-key file); the friend tab pages through the friends
// with their presence, mail and ticks, and holds the own profile with the
// birthday, its sun sign and the fate heart; the organisation tab stands
// beside them while the player belongs to an organisation.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "community/window/hot_key_file.h"
#include "community/window/profile_rules.h"
#include "media/pictures/emblems/ensign_editor.h"
#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace actors {
class THuman;
}
namespace player {
class TWy_MiniPetInfo;
}
namespace net {
class BodyReader;
class TFConnect;
struct IdByteList;
}  // namespace net
namespace widgets {
class TQo_Memo;
}

namespace community {

class TAnimateImage;
class TEmotionImage;
class TActionImage;
class TShortCutImage;
struct TFriendTable;

// An editor that reports a typed Backspace.
class TBackspaceEditor : public widgets::TQo_Editor {
 public:
  using TQo_Editor::TQo_Editor;
  void KeyDown(uint16_t& Key, uint8_t Shift) override;
  widgets::TNotifyEvent OnBackspace;
};

inline constexpr int32_t kFriendRows = 5;
inline constexpr int32_t kStateOffline = 3;
inline constexpr uint32_t kIdleMs = 30000;

class TQo_EmotiomForm : public widgets::TQo_FixedForm {
 public:
  TQo_EmotiomForm();
  ~TQo_EmotiomForm() override;

  void Paint() override;
  void FramePass(widgets::TQo_HInputDevice& Device) override;
  void Show() override;
  void Hide() override;
  void DblClick() override;
  // The emblem editor's pointer work follows the window's own.
  void MouseDown(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseUp(uint8_t Shift, int32_t AX, int32_t AY) override;
  void MouseMove(uint8_t Shift, int32_t AX, int32_t AY) override;
  // The sun sign goes to the star sky, then Hide.
  void Close();

  // ---- tabs
  void OpenActionPage();
  void OpenFriendPage();
  void ShowFriendPage();
  // Outside an organisation only the organisation buttons hide.
  void OpenOrgPage();
  // The organisation tab's widgets hidden and its flag cleared.
  void HideOrgPage();
  void PlaceTabButtons();

  // ---- friend states (14/9) and scene entry
  // More than 255 records: a range fault before anything is applied.
  void SetFriendStates(const net::BodyReader& body);
  void ResetStates();
  // 1..count of the friend with the id; 0 for none or id <= 0. Record 0,
  // the service row, is never searched.
  int32_t FriendIndexOf(int64_t id) const;
  // The friend at index left the list of last friends: the states behind it
  // move one place forward, the freed last place holds offline (3) and no
  // member state (0).
  void RemoveFriendStates(int32_t index, int32_t last);

  // ---- the action tab
  void ClickEmotion(int32_t i);
  void ClickAction(int32_t i);
  void PerformEmotion(int32_t i);
  void PutPhraseInInputBar(int32_t i);
  // At scene entry a missing file gives action 13 in slots 1 and 9; Show
  // reads an existing file only.
  void LoadHotKeyFile(bool sceneEntry);
  void SaveHotKeyFile();
  void SaveEmotionKeys();
  void ResetSlots();
  void SetSlot(int32_t i, TShortcutSlot content);
  void EmptySlot(int32_t i);
  // Strictly inside slot i's 34 x 34 square, in screen coordinates.
  bool OnSlot(int32_t i, int32_t x, int32_t y) const;
  // The shortcut drops of a release over the action tab's icons; false when
  // the release ended over the slot that was used itself (nothing saved).
  bool DropOnSlots(int32_t x, int32_t y);
  // The main window's left release, after its widgets: the slot used by a
  // click empties.
  void EmotionRelease();
  // The 30 s idle use of slot 9, once per idle stretch.
  void IdleEmotion(uint32_t now, uint32_t lastInput);
  void StartDragToShortcut();
  void StartDragFromShortcut();

  // ---- the friend tab
  void RefreshFriendPage();
  void FriendPagePrev();
  void FriendPageNext();
  void ToggleRowCheck(int32_t r);
  void OpenRowMail(int32_t r);
  void WhisperRow(int32_t row);
  void MailTickedFriends();
  void AskDeleteTicked();
  void DeleteTickedFriends();
  void SendDeleteFriend();
  void SetOnline();
  void SetBusy();
  void SetOwnState(int32_t n);
  // The five rows unticked (the letter to ticked friends has taken them).
  void ClearRowTicks();

  // ---- the own profile
  // The blood type, birth year - 1900, month and day the scene entry brings.
  void StoreProfileBytes(const std::array<uint8_t, 4>& bytes);
  void LoadProfile();
  void ComputeSunSign();
  void ClampBirthday();
  void BirthdayChanged();
  void ApplyProfile();
  void RevertProfile();
  void RememberProfile();
  // Every frame while HeartSwitch is set, shown or not.
  void UpdateFateHeart();

  // ---- the organisation tab: sub-pages 1 information, 2 members, 3 emblem,
  // 4 notices. The member, emblem and notice pages need the organisation.
  void ShowOrgInfoPage();
  void ShowOrgMemberPage();
  void ShowEmblemPage();
  void ShowOrgNoticePage();
  void DrawOrgInfoPage();
  void DrawMemberPage();
  void DrawNoticePage();
  void HighlightNoticeRow();
  // Also known as SetOrganRulesText.
  void SetOrgRulesText(const std::string& big5);
  void StartOrgInvite();
  void ToggleMyRights();
  void AskLeaveOrg();
  void AskDissolveOrg();
  void OpenRulesEditor();
  void SendGroupMail();
  void OpenSetRights();
  void AskAbdicate();
  void AskFireMembers();
  void FireCheckedMembers();
  void FireMember(int32_t record);
  void MemberPageBack();
  void MemberPageForward();
  void ToggleMemberCheck(int32_t row);
  // The member's tick goes with the row's: ticks live in the records, and a
  // record left ticked behind an unticked row would be expelled or granted
  // rights unseen; the count falls only for a member that was ticked.
  void MemberMailClicked(int32_t row);
  // Row 1..5 whose portrait square holds the screen point; 0 for none.
  int32_t MemberRowAt(int32_t x, int32_t y) const;
  // The window's double click on the member or the notice sub-page.
  void OrgDoubleClick(int32_t x, int32_t y);
  // The first record 0..100 with the id takes the state. Also known as
  // SetMemberValue.
  void SetMemberState(uint32_t id, uint8_t state);
  // 39/61; more than 255 entries is a range fault before any is applied.
  void RevMemberStates(const net::IdByteList& states);
  // The ticked members' ids for the organisation letter: ticks and count
  // cleared.
  std::vector<uint32_t> TakeTickedMembers();
  // The five row boxes unticked.
  void ClearMemberRowTicks();
  // A record's tick and online state as this window keeps them: a record
  // rewritten with another member starts unticked and offline.
  bool MemberTicked(int32_t record) const;
  void SetMemberTicked(int32_t record, bool ticked);
  uint8_t MemberState(int32_t record) const;
  // The record holding the player, 1..count; 0 when none.
  int32_t OwnMemberRecord() const;
  bool OwnRight(int32_t right) const;
  // The notice board's post number of a member slot: the leader's and the
  // filled deputy places' own numbers 1..5, else 0.
  uint8_t OrgPostNumber(int32_t slot) const;

  // ---- the emblem sub-page, over the shared editor engine
  void ResetEmblemEditor();
  void SelectTool(media::TEnsignEditor::TTool tool);
  void UndoEmblem();
  void RedoEmblem();
  void ClearEmblem();
  void LoadEmblemTemplates();
  void ReloadEmblemTemplates();
  void SaveEmblemTemplate();
  void UploadEmblem();
  void ScrollTemplatesLeft();
  // Only while the last template's index - 1 reaches past the strip.
  void ScrollTemplatesRight();
  void PaintEmblemPage();
  // The frame's emblem work: colour frame, canvas, preview, strip, the
  // stroke's preview and the template name under the pointer.
  void EmblemFrameWork();
  void DrawColourFrame();
  void DrawEmblemCanvas();
  void DrawEmblemPreview();
  void RenderTemplateStrip();
  void EmblemMouseDown(int32_t x, int32_t y);
  void EmblemMouseMove(int32_t x, int32_t y);
  void EmblemMouseUp();

  // ---- fields shared by the tabs
  int32_t CurrentTab = 2;  // 1 action, 2 friend
  uint8_t OrgTabShown = 0;
  uint8_t OrgSubPage = 1;
  uint8_t ProfileEdited = 0;
  std::array<uint8_t, 51> FriendStates{};
  std::array<uint8_t, 51> OrgMemberStates{};
  int32_t CheckedFriends = 0, CheckedMembers = 0;
  int32_t BlinkPhase = 0, FlashCount = 0;

  // ---- the action tab
  std::array<TEmotionImage*, kIconCount + 1> EmotionIcons{};
  std::array<TActionImage*, kIconCount + 1> ActionIcons{};
  std::array<TEmotionImage*, kSlotCount + 1> Slots{};
  std::array<TShortCutImage*, 10> ShortCuts{};
  std::array<TBackspaceEditor*, kPhraseCount + 1> PhraseEditors{};
  std::array<widgets::TQo_FixedButton*, kPhraseCount + 1> PhraseButtons{};
  std::array<TShortcutSlot, kSlotCount + 1> SlotContent{};
  std::array<std::string, kPhraseCount + 1> LastPhrases{};
  uint8_t LastEmotionIcon = 0;
  uint8_t EmotionHeld = 0, ActionHeld = 0, SlotUsed = 0;
  int32_t HeldEmotion = 0, HeldAction = 0, UsedSlot = 0;
  uint8_t IdleMark = 0;

  // ---- the friend tab
  int32_t FriendPage = 1, FriendPageCount = 1;
  std::array<uint8_t, kFriendRows + 1> RowTicked{};
  std::array<int32_t, kFriendRows + 1> RowState{};
  struct TFriendRow {
    widgets::TQo_Editor* Name = nullptr;
    widgets::TQo_Editor* Line1 = nullptr;
    widgets::TQo_Editor* Line2 = nullptr;
    widgets::TQo_FixedButton* Element = nullptr;
    widgets::TQo_FixedButton* State = nullptr;
    widgets::TQo_FixedButton* Mail = nullptr;
    widgets::TQo_FixedButton* GreyMail = nullptr;
    widgets::TQo_FixedButton* Tick = nullptr;
    std::unique_ptr<actors::THuman> Portrait;
  };
  std::array<TFriendRow, kFriendRows + 1> Rows;
  widgets::TQo_FixedButton *PagePrev = nullptr, *PageNext = nullptr, *MailTicked = nullptr, *DeleteTicked = nullptr;
  widgets::TQo_FixedButton *OnlineBox = nullptr, *BusyBox = nullptr;

  // ---- the own profile
  TBackspaceEditor *OwnText = nullptr, *YearEditor = nullptr, *MonthEditor = nullptr, *DayEditor = nullptr;
  widgets::TQo_FixedButton *ProfileOk = nullptr, *ProfileCancel = nullptr;
  std::string SavedOwnText, SavedYear, SavedMonth, SavedDay;
  uint8_t SavedBlood = 0, BloodType = 0;
  uint8_t SunSign = 0, FateNumber = 0, ProfileComplete = 0;
  uint8_t HeartSwitch = 0;
  // The partner a rename names: the name dialog's 18/1 carries these, not
  // the name typed into it. Nothing in the window sets them.
  uint32_t RenamePartnerId = 0;
  std::string RenamePartnerName;
  // The player's profile bytes: blood type 1..4 (0 none), birth year - 1900,
  // month and day (0 none), the fate number last applied.
  struct TProfileBytes {
    uint8_t Blood = 0, Year = 0, Month = 0, Day = 0, Fate = 0;
  } Profile;
  int32_t HeartPic = -1, HeartWidth = 0, HeartHalfHeight = 0;
  uint8_t HeartFrame = 0;
  double LastBeat = 0;

  // ---- the organisation tab
  struct TMemberMark {
    uint32_t Id = 0;  // the record's id when the mark was set
    uint8_t Ticked = 0;
    uint8_t State = kStateOffline;
  };
  std::array<TMemberMark, 101> MemberMarks{};
  std::vector<int32_t> MemberOrder;  // display position - 1 -> record
  int32_t MemberPage = 1, MemberPageCount = 1;
  std::array<uint8_t, kFriendRows + 1> MemberRowTicked{};
  int32_t FireRecord = 0;
  int32_t MemberBlinkTicks = 0, MemberBlinkPhase = 0;
  std::array<std::unique_ptr<actors::THuman>, 7> OrgPortraits;
  std::array<widgets::TQo_FixedButton*, 5> SubPageButtons{};  // [1..4]
  widgets::TQo_FixedButton *InviteButton = nullptr, *InviteGrey = nullptr, *MyRightsButton = nullptr;
  widgets::TQo_FixedButton *StrongholdButton = nullptr, *StrongholdGrey = nullptr;
  widgets::TQo_FixedButton *ExitButton = nullptr, *ExitGrey = nullptr;
  widgets::TQo_FixedButton *DismissButton = nullptr, *EditRulesButton = nullptr;
  widgets::TQo_Memo* RulesMemo = nullptr;
  widgets::TQo_FixedButton *GroupMailButton = nullptr, *SetRightsButton = nullptr, *SetRightsGrey = nullptr;
  widgets::TQo_FixedButton *AbdicateButton = nullptr, *AbdicateGrey = nullptr;
  widgets::TQo_FixedButton *FireButton = nullptr, *FireGrey = nullptr;
  struct TMemberRow {
    widgets::TQo_FixedButton* Element = nullptr;
    widgets::TQo_Editor* Name = nullptr;
    widgets::TQo_Editor* Text = nullptr;
    widgets::TQo_Editor* Rank = nullptr;
    widgets::TQo_FixedButton* State = nullptr;
    widgets::TQo_FixedButton* Mail = nullptr;
    widgets::TQo_FixedButton* GreyMail = nullptr;
    widgets::TQo_FixedButton* Tick = nullptr;
  };
  std::array<TMemberRow, kFriendRows + 1> MemberRows;
  widgets::TQo_FixedButton *MemberPrev = nullptr, *MemberNext = nullptr;
  widgets::TQo_FixedButton *NoticeAdd = nullptr, *NoticeRefresh = nullptr, *NoticePrev = nullptr, *NoticeNext = nullptr;

  // ---- the emblem sub-page
  media::TEnsignEditor Emblem;
  std::array<widgets::TQo_FixedButton*, 5> ToolButtons{};  // by tool number
  std::vector<widgets::TQo_FixedButton*> EmblemWidgets;    // every widget of the sub-page
  std::vector<media::TEnsign> PackedTemplates;             // the list's emblems, packed
  widgets::TQo_FixedButton* UploadButton = nullptr;

  // Small partner panels for the carried partner rows 0..10. No tab shows
  // them: they are made with the window and stay hidden.
  std::array<player::TWy_MiniPetInfo*, 11> PartnerPanels{};

  // ---- the frame
  widgets::TQo_FixedButton *LargeClose = nullptr, *SmallClose = nullptr;
  std::array<widgets::TQo_FixedButton*, 3> ActionTabs{}, OrgTabs{};  // sets 1 and 2
  widgets::TQo_FixedButton *FriendTab = nullptr, *ActionTitle = nullptr, *FriendTitle = nullptr;

 private:
  void CreateFrame();
  void CreateActionPage();
  void CreateFriendPage();
  void CreateProfile();
  void BuildOrgPage();
  void BuildEmblemPage();
  void CreatePartnerPanels();
  // Sets the sub-page, its buttons and the visibility table's column.
  void SwitchOrgSubPage(uint8_t page);
  void ShowOrgWidgets(uint8_t page);
  void RefreshMemberTicks();
  void DrawOrgNumbers();
  // The member page's buttons by the player's rights and rank.
  void MemberPageButtons();
  void FillPortrait(actors::THuman& figure, int32_t record) const;
  void PackTemplates();
  void ShowActionWidgets(bool shown);
  void ShowFriendWidgets(bool shown);
  void RefreshFriendRows();
  void ClearRows();
  void FillRow(int32_t r, int32_t t);
  void DrawPageNumber();
  void TicksFromRecords();
  void ShowEmotionIcon(uint8_t icon);
  bool ActionRefused() const;
  uint32_t PlayerId() const;
};

TQo_EmotiomForm* EmotiomForm();
void RegisterEmotionWindowMessages(net::TFConnect& connect);
// The table the friend tab shows; an empty one before the friends window exists.
TFriendTable& ShownFriends();

}  // namespace community
