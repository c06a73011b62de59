// The community window on a headless surface: emotions and poses, the nine
// shortcut slots and their hot-key file, the keys and the idle use, the
// friend states of 14/9, the friend page's paging, ticks, mail and deletes,
// and the own profile's messages.
#include <filesystem>
#include <fstream>
#include <functional>

#include "actors/hum_manage.h"
#include "actors/persons/human.h"
#include "emotion_fixture.h"
#include "player/player.h"
#include "seams/housing_utensils.h"
#include "testkit/bmp_writer.h"

namespace community {
namespace {

using emotion_test::EmotionWindowTest;
using emotion_test::kMe;

TEST_F(EmotionWindowTest, StripsAnimateOnlyWhileHoveredAndAtMostEvery200Ms) {
  h.AddSolid("strip2", 32, 64, 0x3333);
  auto* host = new widgets::TQo_FixedForm;
  host->SetPicture("", 400, 400, 200, 100, 0, 0, 0, 0, 0);
  h.UI.Register(host);
  host->Show();
  auto* four = new TAnimateImage(host, nullptr);
  four->SetPicture("E101", 0, 0, 32, 32, 1, 0, 0, 32, 32);
  auto* two = new TAnimateImage(host, nullptr);
  two->SetPicture("strip2", 100, 0, 32, 32, 1, 0, 0, 32, 32);
  struct Step {
    uint32_t clock;
    bool overFour;
    uint8_t fourFrame;
  } steps[] = {{1000, false, 2}, {1100, true, 3}, {1250, true, 3},  {1301, true, 0},
               {1450, true, 0},  {1502, true, 1}, {1600, false, 2}, {1900, false, 2}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.clock);
    widgets::SetFrameTime(s.clock);
    if (s.overFour) {
      h.Move(410, 410);
    } else {
      h.Move(510, 410);  // over the two-frame strip
    }
    h.Frame();
    EXPECT_EQ(four->Frame, s.fourFrame);
    EXPECT_EQ(two->Frame, 0);
  }
  widgets::SetFrameTime(0);
}

// The close and tab buttons never take the keyboard when the window is made
// active, and they sound on release.
TEST_F(EmotionWindowTest, TheFrameButtonsNeverTakeTheFocus) {
  TQo_EmotiomForm& f = *form;
  f.Show();
  const widgets::TQo_GrBasic* focus = f.FocusChild();
  for (widgets::TQo_FixedButton* b : {f.LargeClose, f.SmallClose, f.FriendTab, f.ActionTabs[1], f.ActionTabs[2],
                                      f.OrgTabs[1], f.OrgTabs[2], f.ActionTitle, f.FriendTitle}) {
    EXPECT_NE(focus, b) << b->X << "," << b->Y;
    EXPECT_EQ(b->SoundOnRelease, 1);
  }
}

// Each tab switch shows its own tab button in the pressed look, the others
// raised, with the pointer elsewhere.
TEST_F(EmotionWindowTest, TheSelectedTabShowsPressed) {
  TQo_EmotiomForm& f = *form;
  guild.Put(1, kMe);
  struct Case {
    const char* what;
    void (TQo_EmotiomForm::*open)();
    std::vector<uint8_t> looks;  // friend, action 1, organisation 1, action 2, organisation 2; 9 hidden
  } cases[] = {
      {"the action tab", &TQo_EmotiomForm::OpenActionPage, {0, 2, 0, 9, 9}},
      {"the friend tab", &TQo_EmotiomForm::OpenFriendPage, {2, 9, 9, 0, 0}},
      {"the organisation tab", &TQo_EmotiomForm::OpenOrgPage, {0, 9, 2, 0, 9}},
  };
  f.Show();
  h.Move(5, 5);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (f.*c.open)();
    h.Frame();
    std::vector<uint8_t> looks;
    for (const widgets::TQo_FixedButton* b :
         {f.FriendTab, f.ActionTabs[1], f.OrgTabs[1], f.ActionTabs[2], f.OrgTabs[2]})
      looks.push_back(b->Visible ? b->ButtonState : 9);
    EXPECT_EQ(looks, c.looks);
  }
}

TEST_F(EmotionWindowTest, ANewCharacterGetsAction13AndAFullFileAtTheFirstHide) {
  form->ResetSlots();
  form->LoadHotKeyFile(true);
  for (int32_t i : {1, 9}) EXPECT_EQ(form->SlotContent[static_cast<size_t>(i)], (TShortcutSlot{13, kSlotAction}));
  EXPECT_TRUE(HotKeys().empty());
  form->Show();
  form->Hide();
  const std::vector<uint8_t> file = HotKeys();
  ASSERT_EQ(file.size(), 223u);
  EXPECT_EQ(file[0], 13);
  EXPECT_EQ(file[4], 2);
  // The ten emotion keys went to the settings file.
  const auto settings = roots.Files().ReadAll(base::TUserSettings::PathOf(kMe));
  ASSERT_TRUE(settings);
  const std::string text(settings->begin(), settings->end());
  // Image 0 keeps the widget's tag 0; images 1..9 hold -1.
  EXPECT_NE(text.find("emotion0=0"), std::string::npos);
  EXPECT_NE(text.find("emotion1=-1"), std::string::npos);
  EXPECT_NE(text.find("emotion9=-1"), std::string::npos);
}

TEST_F(EmotionWindowTest, AFileWithoutTheHeartByteKeepsTheSwitchAndPhrasesSurvive) {
  testkit::HotKeyFields fields;
  fields.Slots[3] = {7, kSlotEmotion};
  fields.Phrases[2] = std::string(29, 'p');
  ASSERT_TRUE(roots.Files().WriteAll(HotKeyPath(kMe), testkit::WriteHotKeyFile(fields)));
  form->HeartSwitch = 1;
  form->LoadHotKeyFile(true);
  EXPECT_EQ(form->HeartSwitch, 1);
  EXPECT_EQ(form->SlotContent[3], (TShortcutSlot{7, kSlotEmotion}));
  EXPECT_EQ(form->PhraseEditors[2]->Text, std::string(29, 'p'));
  form->SaveHotKeyFile();
  const std::vector<uint8_t> file = HotKeys();
  ASSERT_EQ(file.size(), 223u);
  EXPECT_EQ(file[72 + 30], 29);
  EXPECT_EQ(file[222], 1);
}

TEST_F(EmotionWindowTest, EmotionsAreShownAndSentActionsStartTheirPose) {
  form->OpenActionPage();
  Taken();
  form->ClickEmotion(3);
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({32, 1, 103})}));
  EXPECT_EQ(form->LastEmotionIcon, 103);
  EXPECT_EQ(form->EmotionHeld, 1);
  form->SetSlot(4, {5, kSlotAction});
  // Every state that holds the player in place refuses an action, clicked or
  // from a slot; an emotion still goes out.
  player::TPlayer& p = me.Player();
  struct Case {
    const char* what;
    std::function<void(bool)> set;
  } cases[] = {
      {"seated", [&](bool on) { p.Seated = on; }},
      {"fishing", [&](bool on) { p.Fishing = on; }},
      {"at the fishing spot", [&](bool on) { p.FishState = on; }},
      {"gathering", [&](bool on) { p.AutoGathering = on; }},
      {"in a bath", [&](bool on) { p.Bathing = on; }},
      {"in the hot spring", [&](bool on) { p.InHotSpring = on; }},
      {"digging", [&](bool on) { p.Digging = on; }},
      {"at the piano", [&](bool on) { p.PlayingPiano = on; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(true);
    p.Action = 0;
    form->ActionHeld = 0;
    form->ClickAction(5);
    form->PerformEmotion(4);
    EXPECT_EQ(form->ActionHeld, 0);
    EXPECT_EQ(p.Action, 0);
    form->ClickEmotion(1);
    EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({32, 1, 101})}));
    c.set(false);
  }
  // A cut-scene or a fight refuses a slot's action too, with no utensil in use.
  struct Moment {
    const char* what;
    std::function<void(bool)> set;
  } moments[] = {
      {"a cut-scene plays", [&](bool on) { shell.Control = on ? 3 : 0; }},
      {"in a fight", [&](bool on) { p.FightState = on ? 1 : 0; }},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    m.set(true);
    p.Action = 0;
    form->PerformEmotion(4);
    EXPECT_EQ(p.Action, 0);
    m.set(false);
  }
  form->ClickAction(5);
  EXPECT_EQ(form->ActionHeld, 1);
  EXPECT_EQ(p.Action, 28);
  p.Action = 0;
  form->PerformEmotion(4);
  EXPECT_EQ(p.Action, 28);
}

// The furniture in use holds a clicked action and starts no slot's action
// (the training equipment refuses it outright). A seat taken on a utensil
// that is not placed leaves only the seat's copy of its id: no hold.
TEST_F(EmotionWindowTest, TheFurnitureInUseHoldsActionsAndTrainingRefusesSlots) {
  struct Placed : seams::HousingUtensils {
    UtensilArea UtensilAreaOf(uint16_t id) override {
      return id == 7 ? UtensilArea{0, 0, 40, 40, item} : UtensilArea{};
    }
    uint16_t item = 0;
  } placed;
  base::ScopedService<seams::HousingUtensils> placedScope{placed};
  form->OpenActionPage();
  form->SetSlot(4, {5, kSlotAction});
  player::TPlayer& p = me.Player();
  struct Case {
    const char* what;
    uint16_t furniture, seat, item;
    uint8_t clicked, fromSlot;  // the action each way starts (0 none)
  } cases[] = {
      {"at the partner training", 7, 0, 39105, 0, 0},
      {"at the player training", 7, 0, 39100, 0, 0},
      {"at a sofa", 7, 0, 39060, 0, 0},
      {"the seat's copy alone", 0, 8, 0, 28, 28},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p.WorkUtensilNo = c.furniture, p.PlayerUtensilInUse = c.seat, placed.item = c.item;
    p.Action = 0;
    form->ActionHeld = 0;
    form->ClickAction(5);
    EXPECT_EQ(form->ActionHeld, 1);
    EXPECT_EQ(p.Action, c.clicked);
    p.Action = 0;
    form->PerformEmotion(4);
    EXPECT_EQ(p.Action, c.fromSlot);
  }
  p.WorkUtensilNo = 0, p.PlayerUtensilInUse = 0;
}

TEST_F(EmotionWindowTest, DraggedOntoASlotSavedAndAClickPerformsAndEmptiesIt) {
  form->ResetSlots();
  form->OpenActionPage();
  const TPoint action5 = form->ActionIcons[5]->GetScreenPos();
  Drag({action5.X + 10, action5.Y + 10}, SlotPoint(2));
  EXPECT_EQ(form->SlotContent[2], (TShortcutSlot{5, kSlotAction}));
  std::vector<uint8_t> file = HotKeys();
  ASSERT_EQ(file.size(), 223u);
  EXPECT_EQ(file[8], 5);
  EXPECT_EQ(file[12], 2);
  // The icon has its picture back.
  EXPECT_GE(form->ActionIcons[5]->PicIndex, 0);

  me.Player().Action = 0;
  Click(SlotPoint(2));
  EXPECT_EQ(me.Player().Action, 28);
  EXPECT_EQ(form->SlotContent[2], TShortcutSlot{});
  EXPECT_EQ(form->Slots[2]->PicIndex, -1);
}

TEST_F(EmotionWindowTest, ReleasesOnSlotEdgesAndOnTheUsedSlotItself) {
  form->OpenActionPage();
  form->SetSlot(9, {4, kSlotEmotion});
  struct Case {
    const char* what;
    TPoint at;
    bool hits;
  } cases[] = {{"left edge", SlotPoint(3, 0, 10), false},
               {"top edge", SlotPoint(3, 10, 0), false},
               {"one inside", SlotPoint(3, 1, 1), true},
               {"right edge", SlotPoint(3, 34, 10), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(form->OnSlot(3, c.at.X, c.at.Y), c.hits);
  }
  // A release over the used slot itself saves nothing.
  form->UsedSlot = 9;
  form->SlotUsed = 1;
  EXPECT_FALSE(form->DropOnSlots(SlotPoint(9).X, SlotPoint(9).Y));
  EXPECT_TRUE(HotKeys().empty());
  // From slot 9 onto slot 3: copied, slot 9 emptied in its place.
  EXPECT_TRUE(form->DropOnSlots(SlotPoint(3).X, SlotPoint(3).Y));
  EXPECT_EQ(form->SlotContent[3], (TShortcutSlot{4, kSlotEmotion}));
  EXPECT_EQ(form->SlotContent[9], TShortcutSlot{});
  EXPECT_EQ(form->Slots[9]->X, 32);
  EXPECT_EQ(form->Slots[9]->Y, 278);
  EXPECT_EQ(HotKeys().size(), 223u);
}

// The drop handlers of the shortcut images, run as a release runs them:
// picture, second picture, hint, tag and click handler move together.
TEST_F(EmotionWindowTest, ShortcutDropsMoveTheWholeContent) {
  TShortCutImage& a = *form->ShortCuts[1];
  TShortCutImage& b = *form->ShortCuts[2];
  int clicked = 0;
  const auto carry = [&](int32_t pic, int32_t second, int32_t tag) {
    drag.Source = &a;
    drag.Visible = 1;
    drag.PicIndex = pic;
    drag.OverlayPic = second;
    drag.Tag = tag;
    drag.SetHint("h");
    drag.OnClickTag = [&](int32_t) { ++clicked; };
  };
  struct Case {
    const char* what;
    widgets::TQo_GrBasic* target;
    int32_t aPic, aSecond, aTag, bPic, bSecond;
  } cases[] = {
      {"onto another shortcut: exchanged", &b, 9, 8, 4, 3, 2},
      {"onto another widget: back to its source", form->EmotionIcons[1], 3, 2, 5, 9, 8},
      {"onto nothing: the source emptied", nullptr, -1, -1, -1, 9, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    b.PicIndex = 9, b.SecondPic = 8, b.Tag = 4;
    b.OnClickTag = nullptr;
    form->StartDragFromShortcut();
    carry(3, 2, 5);
    drag.OnDrop(drag, c.target);
    EXPECT_EQ(a.PicIndex, c.aPic);
    EXPECT_EQ(a.SecondPic, c.aSecond);
    EXPECT_EQ(a.Tag, c.aTag);
    EXPECT_EQ(b.PicIndex, c.bPic);
    EXPECT_EQ(b.SecondPic, c.bSecond);
    EXPECT_EQ(drag.Source, nullptr);
  }
  // Onto a shortcut image from an icon: the image takes the content, the
  // icon has its own back.
  TEmotionImage& icon = *form->EmotionIcons[2];
  form->StartDragToShortcut();
  carry(6, 7, 2);
  drag.Source = &icon;
  drag.OnDrop(drag, &b);
  EXPECT_EQ(b.PicIndex, 6);
  EXPECT_EQ(b.SecondPic, 7);
  EXPECT_EQ(b.Tag, 2);
  ASSERT_TRUE(b.OnClickTag);
  b.OnClickTag(2);
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(icon.PicIndex, 6);
  EXPECT_EQ(icon.SecondPic, 7);

  // A press on a phrase button makes the icons' drop the drag item's.
  form->OpenActionPage();
  drag.OnDrop = nullptr;
  const TPoint at = form->PhraseButtons[3]->GetScreenPos();
  h.Move(at.X + 5, at.Y + 5);
  h.Frame();
  h.Press(at.X + 5, at.Y + 5);
  EXPECT_TRUE(drag.OnDrop);
}

TEST_F(EmotionWindowTest, KeysKeepTheSlotAndTheIdleUseRunsOncePerStretch) {
  form->SetSlot(3, {6, kSlotEmotion});
  form->SetSlot(9, {2, kSlotEmotion});
  Taken();
  // Ctrl+3 through the side window's route: performed and kept.
  base::Service<seams::CommunityWindow>().PerformEmotion(3);
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({32, 1, 106})}));
  form->Show();
  form->EmotionRelease();
  EXPECT_EQ(form->SlotContent[3], (TShortcutSlot{6, kSlotEmotion}));

  struct Step {
    uint32_t now, lastInput;
    bool runs;
  } steps[] = {{30000, 0, false}, {30001, 0, true}, {60000, 0, false}, {60001, 30001, false}, {90002, 60001, true}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.now);
    form->IdleEmotion(s.now, s.lastInput);
    EXPECT_EQ(Taken().size(), s.runs ? 1u : 0u);
  }
  EXPECT_EQ(form->SlotContent[9], (TShortcutSlot{2, kSlotEmotion}));
}

TEST_F(EmotionWindowTest, AMutedPlayerGetsALineInsteadOfThePhrase) {
  form->PhraseEditors[1]->SetText("hello");
  TQo_SendMailForm writer;
  writer.MailMuted = 1;
  form->PutPhraseInInputBar(1);
  EXPECT_TRUE(form->LastPhrases[1].empty());
  writer.MailMuted = 0;
  form->PutPhraseInInputBar(1);
  EXPECT_EQ(form->LastPhrases[1], "hello");
}

TEST_F(EmotionWindowTest, FriendStatesApplyOnlyToFriendsAndBoundedBodies) {
  Friends(2);
  struct Case {
    const char* what;
    std::vector<net::FriendStates::Record> records;
    std::array<uint8_t, 3> expected;  // entries 0..2
  } cases[] = {
      {"a friend", {{502, 0}}, {3, 3, 0}},
      {"a stranger and the service row", {{999, 1}, {101, 1}, {0, 1}}, {3, 3, 0}},
      {"two", {{501, 2}, {502, 1}}, {3, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Receive(net::FriendStates{c.records}.Encode()));
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(form->FriendStates[i], c.expected[i]) << i;
  }
  ASSERT_TRUE(Receive(testkit::Bytes({14, 9})));
  EXPECT_EQ(form->FriendStates[1], 2);
  // 256 records are refused before any is applied.
  net::FriendStates many;
  many.Records.assign(256, {501, 0});
  EXPECT_FALSE(Receive(many.Encode()));
  EXPECT_EQ(form->FriendStates[1], 2);
  form->ResetStates();
  EXPECT_EQ(form->FriendStates[1], 3);
}

TEST_F(EmotionWindowTest, TheFriendPagePagesTicksMailsAndDeletes) {
  Friends(5);
  form->OpenFriendPage();
  form->Show();
  EXPECT_EQ(form->FriendPageCount, 2);
  EXPECT_FALSE(form->Rows[1].Tick->Visible);  // the service row
  form->FriendPageNext();
  EXPECT_EQ(form->FriendPage, 2);
  EXPECT_EQ(form->Rows[1].Name->Text, "f505");
  EXPECT_FALSE(form->Rows[2].Name->Visible);
  form->FriendPageNext();
  EXPECT_EQ(form->FriendPage, 2);
  form->FriendPagePrev();

  form->AskDeleteTicked();
  EXPECT_EQ(notices.Shown.back(), base::Big5Text("請先勾選好友，才可以刪除"));
  form->ToggleRowCheck(2);
  form->ToggleRowCheck(3);
  list->SelectTab(1);
  form->OpenRowMail(4);
  EXPECT_EQ(form->CheckedFriends, 2);
  EXPECT_EQ(list->CurrentTab, 0) << "the list window shows the friends";
  EXPECT_EQ(list->TabButtons[0]->HeldDown, 1);
  EXPECT_EQ(list->TabButtons[1]->HeldDown, 0);
  Taken();
  form->AskDeleteTicked();
  EXPECT_EQ(talk.Last().Text(), base::Big5Text("您確定要刪除這些好友嗎？"));
  form->DeleteTickedFriends();
  EXPECT_EQ(Taken(),
            (std::vector<std::string>{testkit::Bytes({14, 4, 0xF5, 1, 0, 0}), testkit::Bytes({14, 4, 0xF6, 1, 0, 0})}));
  EXPECT_EQ(form->CheckedFriends, 0);

  for (int r = 1; r <= 5; ++r) list->Table.Entries[static_cast<size_t>(r)].MailPick = 0;
  form->ToggleRowCheck(5);
  form->AskDeleteTicked();
  EXPECT_EQ(talk.Last().Text(), base::Big5Text("你確定要刪除此好友?") + "f504");
  talk.Last().OkClick();
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({14, 4, 0xF8, 1, 0, 0})}));

  form->SetBusy();
  EXPECT_EQ(Taken(), (std::vector<std::string>{testkit::Bytes({5, 7, 1})}));
  EXPECT_EQ(list->OnlineState, 1);
}

// A friend's name and lines are labels: a press on one takes no keyboard, so
// what is typed next still reaches the chat bar.
TEST_F(EmotionWindowTest, AFriendsRowLabelsTakeNoKeyboard) {
  Friends(2);
  form->OpenFriendPage();
  form->Show();
  h.Frame();
  for (widgets::TQo_Editor* label : {form->Rows[1].Name, form->Rows[1].Line1}) {
    ASSERT_TRUE(label->Visible);
    const TRect r = label->GetScreenRect();
    h.ClickAt((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    EXPECT_NE(h.Device.FFocusedObject, label);
  }
}

TEST_F(EmotionWindowTest, TheProfileSendsItsTextAndThePreviousBirthdaysFate) {
  me.Player().Name = "abcd";
  form->Profile = {2, 90, 6, 15, 0};
  form->LoadProfile();
  EXPECT_EQ(form->SunSign, 3);
  form->OwnText->SetText("hi");
  form->MonthEditor->SetText("7");
  Taken();
  form->ApplyProfile();
  // The fate of 1990-06-15 with blood 2: (1990 div 23) x 3 x 2 + (4321 mod 10 + 4) = 521.
  EXPECT_EQ(Taken(),
            (std::vector<std::string>{testkit::Bytes({10, 1, 2, 'h', 'i'}), testkit::Bytes({10, 2, 1, 2, 90, 7, 15})}));
  EXPECT_EQ(form->Profile.Month, 7);

  form->OwnText->SetText("bad");
  form->ApplyProfile();
  EXPECT_TRUE(Taken().empty());
  EXPECT_EQ(notices.Shown.back(), base::Big5Text("請勿使用不合法的字眼"));

  form->OwnText->SetText("hi");
  form->YearEditor->SetText("");
  form->ApplyProfile();
  EXPECT_EQ(form->FateNumber, 255);
  EXPECT_EQ(form->Profile.Fate, 255);
  EXPECT_TRUE(Taken().empty());
}

// The fate heart looks through the players in view: a player whose fate
// number adds up to 9 with the own and of the other sex makes it beat; the
// same number of the same sex does not.
TEST_F(EmotionWindowTest, TheFateHeartBeatsForAFatedPlayerInView) {
  player::TPlayer& p = me.Player();
  p.Name = "abcd";
  p.BodyKind = 3;
  p.MapX = 100, p.MapY = 100;
  // Fate (1990 div 23) x 3 x 2 + (4321 mod 10 + 4) = 521: 1.
  form->Profile = {2, 90, 6, 15, 0};
  form->LoadProfile();
  actors::THumManage& people = me.Manager();
  actors::THuman& other = people.EnsurePlayer(7);
  people.SetPlayerId(7, 77);
  people.UpdateCount();
  other.MapX = 300, other.MapY = 100;
  struct Case {
    const char* what;
    uint8_t fate, bodyKind;
    bool beats;
  } cases[] = {
      {"fated, the other sex", 8, 4, true},
      {"fated, the same sex", 8, 3, false},
      {"not fated", 7, 4, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    other.FateNumber = c.fate;
    other.BodyKind = c.bodyKind;
    form->HeartFrame = 0;
    form->LastBeat = 0;
    form->UpdateFateHeart();
    EXPECT_EQ(form->FateNumber, 1);
    EXPECT_EQ(form->HeartFrame, c.beats ? 1 : 0);
    EXPECT_EQ(form->LastBeat > 0, c.beats);
  }
}

// A heart picture the archives lack is read from the default skin folder
// when the window is made.
TEST_F(EmotionWindowTest, TheHeartPictureComesFromTheSkinFolderWhenMissing) {
  const std::filesystem::path folder = h.Pictures().Files.UserRoot() / "Menu" / "Skins" / "default";
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "icon_Jumpheart_1.bmp";
  const std::vector<uint8_t> bmp = testkit::WriteBmp(testkit::SolidBmp(24, 48, {200, 60, 90}));
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  TQo_EmotiomForm second;
  std::filesystem::remove(file);
  EXPECT_GE(second.HeartPic, 0);
  EXPECT_EQ(second.HeartWidth, 24);
  EXPECT_EQ(second.HeartHalfHeight, 24);
}

}  // namespace
}  // namespace community
