// Partner foraging: which partner goes, what the window sends for each
// chosen item in turn, the settings file it remembers them in (broken files
// included), and the marks it frees.
#include "crafting/item_windows/forage_form.h"

#include <gtest/gtest.h>

#include "../items/items_fixture.h"
#include "items/bag/bag_busy.h"
#include "items/bag/forage_partner.h"
#include "items/role_window/role_window.h"
#include "net/messages/items/crafting_messages.h"
#include "seams/shell.h"
#include "testkit/bytes.h"
#include "testkit/forage_file_writer.h"
#include "widgets/pointer/pointer.h"

namespace crafting {
namespace {

using items::test::kNeverDrop;
using items::test::kOre;
using items::test::kPotion;
using testkit::Bytes;

// Drives the partner search from the bag slot holding the forage item, kBone, through choosing, OK
// and the server's answers. Open picks a partner and marks the slot busy, drops on the window fill
// ChosenItems, and OkClick saves them and sends the first request. Messages given to Receive then
// send the next request or end the search. The state is spread over the window, the bag's busy
// mark, the player's ForageState and ForagingPartnerId, and has to be cleared together at the end.
constexpr uint8_t kBone = 5;
// Flags bit 2: never searched for.
constexpr uint16_t kHidden = 30230;

TEST(ForageSettingsFile, ReadsWhatTheTestKitWritesAndStopsAtACutEntry) {
  // The test kit has its own copy of the scramble value. If the two differed, the file comparisons
  // would fail for the wrong reason, so the build stops instead.
  static_assert(testkit::kForageFileScramble == kForageScramble);
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    TForageItems want;
  };
  // Lengths are stored plain and characters XORed. The fourth entry claims 5 characters but brings
  // one, so it is dropped whole: the last slot reads 0, not 3.
  std::vector<uint8_t> cut = testkit::ForageFile({"0", "30001", "11001"});
  cut.push_back(5);  // a length with too few bytes after it
  cut.push_back('3' ^ kForageScramble);
  // A bad entry keeps its place: 3x1 gives 0 rather than 3, and 70000, more than a 16-bit id can
  // hold, gives 0 rather than 4464. Missing entries read 0 and a fifth is ignored.
  const Case cases[] = {
      {"four entries", testkit::ForageFile({"0", "30001", "11001", "7"}), {0, 30001, 11001, 7}},
      {"fewer than four", testkit::ForageFile({"0", "30001"}), {0, 30001, 0, 0}},
      {"a cut entry ends the file", cut, {0, 30001, 11001, 0}},
      {"not a number reads 0", testkit::ForageFile({"0", "3x1", "", "70000"}), {0, 0, 0, 0}},
      {"more than four", testkit::ForageFile({"1", "2", "3", "4", "5"}), {1, 2, 3, 4}},
      {"empty", {}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadForageSettings(c.file), c.want) << c.what;
  }
  EXPECT_EQ(WriteForageSettings({0, 30001, 0, 12}), testkit::ForageFile({"0", "30001", "0", "12"}));
  EXPECT_EQ(ForageSettingsPath(4270), "User\\4270Forage");
}

// Lets the window reach the temporary files through the shell service. It keeps only a reference;
// roots_ belongs to the base fixture and outlasts it.
struct Shell : seams::RoadShell {
  explicit Shell(platform::FileSystem& files) : files_(files) {}
  platform::FileSystem* Files() override { return &files_; }
  platform::FileSystem& files_;
};

class ForageTest : public items::test::ItemsTest {
 public:
  ForageTest() {
    std::vector<testkit::ItemSpec> specs = items::test::FixtureItems();
    items::test::PutItemSpec(specs, {.Id = kForageItem, .NameUtf8 = "狗骨頭", .Picture = 501});
    specs.push_back({.Id = kHidden, .NameUtf8 = "秘石", .Picture = 501, .Flags = 0x04});
    roots_.Write("Data\\Item.Dat", testkit::ItemTableFile(specs));
    tables_.Item.LoadFromFile(roots_.Files());
    // The widgets hold a pointer to the mouse state, so the old one is kept and put back before
    // mouse_ goes away.
    before_ = widgets::SetMouseInfo(&mouse_);
    P().Id = 4270;
    role_ = std::make_unique<items::TQo_EquipForm2>();
    form_ = std::make_unique<TForageForm>();
    RegisterForageHandlers(connect_);
    net::RegisterCraftingMessages(connect_);
    Put(kBone, kForageItem, 1);
    Put(7, kPotion, 9);
    Put(8, kOre, 3);
  }
  ~ForageTest() override {
    form_.reset();
    role_.reset();
    widgets::SetMouseInfo(before_);
  }
  // Builds a new partner, so flags set on the one before, such as Mounted, are gone. The returned
  // reference dies when the same row is filled again.
  actors::TFollowNpc& AddPartner(uint8_t row, int32_t npcId) {
    auto& f = P().Followers[row];
    f = std::make_unique<actors::TFollowNpc>(-1, 0);
    f->Present = 1;
    f->PartnerNo = row;
    f->Id = npcId;
    f->Name = B("小白");
    f->Kind = 4;
    return *f;
  }
  // The pointer over window slot n.
  void PointAtSlot(int32_t n) {
    // Slots 1, 2 and 3 are hit at x 55, 95 and 135 inside the window. DropItem gets no slot number
    // and goes by the pointer, so this has to come first.
    const TPoint at = form_->GetScreenPos();
    mouse_.X = at.X + 40 * n + 15;
    mouse_.Y = at.Y + 135;
  }
  void Choose(int32_t n, uint8_t bagSlot) {
    PointAtSlot(n);
    form_->DropItem(bagSlot, static_cast<uint16_t>(P().Bag[bagSlot].ItemId));
  }

  widgets::TMouseInfo mouse_;
  widgets::TMouseInfo* before_ = nullptr;
  Shell shell_{roots_.Files()};
  // Declared after shell_, so the service is withdrawn before the object behind it is destroyed.
  base::ScopedService<seams::RoadShell> shellScope_{shell_};
  std::unique_ptr<items::TQo_EquipForm2> role_;
  std::unique_ptr<TForageForm> form_;
};

TEST_F(ForageTest, OnlyAFreePartnerOtherThanTheMainOneIsPicked) {
  struct Case {
    const char* what;
    // Takes the test too, since some reasons lie in the player or the window and not in the
    // partner.
    std::function<void(ForageTest&, actors::TFollowNpc&)> change;
  };
  const Case unsuitable[] = {
      {"the main partner", [](ForageTest& t, actors::TFollowNpc&) { t.P().MainPartnerRow = 2; }},
      {"ridden", [](ForageTest&, actors::TFollowNpc& f) { f.Mounted = 1; }},
      {"in the partner stall", [](ForageTest&, actors::TFollowNpc& f) { f.ForSale = 1; }},
      {"out searching", [](ForageTest& t, actors::TFollowNpc&) { t.form_->ForageOut[2] = 1; }},
      {"not present", [](ForageTest&, actors::TFollowNpc& f) { f.Present = 0; }},
  };
  for (const Case& c : unsuitable) {
    SCOPED_TRACE(c.what);
    // The row, ForageOut and the partner are renewed each round, so just one reason is in force
    // and no other partner can step in.
    P().MainPartnerRow = 0;
    form_->ForageOut = {};
    actors::TFollowNpc& f = AddPartner(2, 12002);
    c.change(*this, f);
    form_->Open(kBone);
    EXPECT_FALSE(form_->Visible);
    EXPECT_EQ(LastNotice(), B("無適合的夥伴可派出"));
    EXPECT_EQ(items::BagBusy(kBone), 0) << "the bone is freed again";
    EXPECT_EQ(form_->Choosing, 0);
  }
  P().MainPartnerRow = 1;
  AddPartner(1, 12001);
  AddPartner(2, 12002);
  form_->Open(kBone);
  EXPECT_TRUE(form_->Visible);
  EXPECT_EQ(form_->PartnerRow, 2);
  EXPECT_EQ(items::ForagingPartnerId(), 12002u) << "the partner the other windows refuse to let go";
  EXPECT_EQ(items::BagBusy(kBone), kForageBusy);
  form_->Open(kBone);
  EXPECT_EQ(LastNotice(), B("狗骨頭已點選中"));

  // OK picks again: partner 1, free by now, goes in place of partner 2.
  P().MainPartnerRow = 0;
  PointAtSlot(1);
  form_->DropItem(7, kPotion);
  form_->OkClick();
  ASSERT_EQ(Sent().size(), 1u);
  // After 23 and 88 come the bag slot, the partner's row and the item id, low byte first: 30001
  // goes out as 49, 117.
  EXPECT_EQ(Sent()[0], Bytes({23, 88, kBone, 1, kPotion & 0xFF, kPotion >> 8, 1, 1}));
  EXPECT_EQ(items::ForagingPartnerId(), 12001u);
}

// Only Cancel gives its click sound on release.
TEST_F(ForageTest, OnlyCancelSoundsOnRelease) {
  const std::pair<widgets::TQo_FixedButton*, uint8_t> buttons[] = {
      {form_->OkButton, 0}, {form_->CancelButton, 1}, {form_->CloseButton, 0}};
  for (const auto& [button, onRelease] : buttons) EXPECT_EQ(button->SoundOnRelease, onRelease) << button->X;
}

TEST_F(ForageTest, ThePartnerSearchesEachChosenItemInTurnUntilNoneIsLeft) {
  AddPartner(3, 12003);
  form_->Open(kBone);
  ASSERT_TRUE(form_->Visible);
  // The gap left at slot 2 shows that the search passes over empty slots and goes on to slot 3.
  Choose(1, 7);
  Choose(3, 8);
  PointAtSlot(2);
  form_->DropItem(kBone, kNeverDrop);  // not carried: nothing
  EXPECT_EQ(form_->ChosenItems, (TForageItems{0, kPotion, 0, kOre}));
  mouse_.X = form_->GetScreenPos().X + 5;
  form_->DropItem(7, kPotion);  // outside the three slots
  EXPECT_EQ(form_->ChosenItems, (TForageItems{0, kPotion, 0, kOre}));

  form_->OkClick();
  EXPECT_FALSE(form_->Visible);
  ASSERT_EQ(Sent().size(), 1u);
  // The last two bytes are 2, 1 for the first of two searches and 1, 2 for the second: one counts
  // down, the other up.
  EXPECT_EQ(Sent()[0], Bytes({23, 88, kBone, 3, kPotion & 0xFF, kPotion >> 8, 2, 1}));
  EXPECT_EQ(form_->Searching, 1);
  EXPECT_NE(P().ForageState, 0) << "the timed-effect strip's forage icon";
  EXPECT_EQ(form_->ForageOut[3], 1);
  // The choices were remembered, slot 0 as "0".
  EXPECT_EQ(*roots_.Files().ReadAll("User\\4270Forage"), testkit::ForageFile({"0", "30001", "0", "30110"}));

  // Searching: Open refuses, a found item sends the partner on for the next.
  form_->Open(kBone);
  EXPECT_EQ(LastNotice(), B("找尋物品夥伴已派出"));
  ASSERT_TRUE(Receive(Bytes({23, 146, kPotion & 0xFF, kPotion >> 8, 4})));
  // One answer gives two notices, the find and then the next search. The size is asserted because
  // size - 2 would wrap on a shorter list.
  ASSERT_GE(rec_.Notices.size(), 2u);
  EXPECT_EQ(rec_.Notices[rec_.Notices.size() - 2].Text, B("小白找回4個藥水"));
  EXPECT_EQ(rec_.Notices.back().Text, B("夥伴出去找尋鐵礦"));
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Sent()[1], Bytes({23, 88, kBone, 3, kOre & 0xFF, kOre >> 8, 1, 2}));
  // The last find: nothing more to search, everything is freed.
  ASSERT_TRUE(Receive(Bytes({23, 146, kOre & 0xFF, kOre >> 8, 1})));
  // Still two requests: with no chosen item left, the answer must end the search and undo the
  // marks set by Open and OkClick, or the bone and the partner would stay blocked.
  EXPECT_EQ(Sent().size(), 2u);
  EXPECT_EQ(form_->Searching, 0);
  EXPECT_EQ(P().ForageState, 0);
  EXPECT_EQ(items::ForagingPartnerId(), 0u);
  EXPECT_EQ(form_->ForageOut[3], 0);
  EXPECT_EQ(items::BagBusy(kBone), 0);

  // Next time the remembered items are offered again.
  form_->Open(kBone);
  EXPECT_EQ(form_->ChosenItems, (TForageItems{0, kPotion, 0, kOre}));
}

TEST_F(ForageTest, OnlyItemsThatCanBeSearchedAreSent) {
  AddPartner(1, 12001);
  // Remembered from an older file: an item never searched and one that does not stack.
  ASSERT_TRUE(roots_.Files().WriteAll("User\\4270Forage", testkit::ForageFile({"0", "30230", "11002", "0"})));
  form_->Open(kBone);
  // Remembered ids are shown even if they cannot be searched for; they are sorted out at OK, where
  // none remains to be sent.
  EXPECT_EQ(form_->ChosenItems, (TForageItems{0, kHidden, items::test::kSword, 0}));
  form_->OkClick();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(form_->Searching, 0);
  // The window hides but stays in choosing: the bone is refused until a
  // scene entry resets it.
  EXPECT_FALSE(form_->Visible);
  EXPECT_EQ(form_->Choosing, 1);
  form_->Open(kBone);
  EXPECT_EQ(LastNotice(), B("狗骨頭已點選中"));
  EXPECT_FALSE(form_->Visible);
  form_->Reset();
  // Dropped from the bag they are refused at once.
  form_->Open(kBone);
  ASSERT_TRUE(form_->Visible);
  Put(9, kHidden, 2);
  Choose(1, 9);
  // The two refusals differ in text: this one is for the hidden flag, the later one for an item
  // that does not stack.
  EXPECT_EQ(LastNotice(), B("此物無法放置"));
  Put(10, items::test::kSword, 1);
  Choose(2, 10);
  EXPECT_EQ(LastNotice(), B("無法放置此物品"));
}

TEST_F(ForageTest, TheServersEndAndLockNameOnlyRealSlotsAndRows) {
  AddPartner(1, 12001);
  form_->Open(kBone);
  Choose(1, 7);
  form_->OkClick();
  // Message 152 makes the named bag slot unusable; the failure message 147 below releases it and
  // frees the partner's row.
  ASSERT_TRUE(Receive(Bytes({23, 152, kBone})));
  EXPECT_FALSE(I().Things.IsBagSlotUsable(kBone));
  // Slots 0, 51 and 200 and rows 0 and 30 name nothing real, yet the messages have to be taken
  // without a fault.
  for (const std::string& body :
       {Bytes({23, 152, 0}), Bytes({23, 152, 51}), Bytes({23, 147, 0, 0, 1}), Bytes({23, 147, 200, 30, 1})})
    EXPECT_TRUE(Receive(body));
  EXPECT_FALSE(Receive(Bytes({23, 147, kBone})));  // cut: the guard logs it
  ASSERT_TRUE(Receive(Bytes({23, 147, kBone, 1, 1})));
  EXPECT_EQ(LastNotice(), B("夥伴找尋失敗"));
  EXPECT_TRUE(I().Things.IsBagSlotUsable(kBone));
  EXPECT_EQ(form_->ForageOut[1], 0);
  // Cancel while searching sends 23/91 once.
  form_->Open(kBone);
  Choose(1, 7);
  form_->OkClick();
  // Drops the earlier requests, so the list compared holds just what Cancel sends.
  Sent().clear();
  form_->CancelClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({23, 91})});
  EXPECT_EQ(form_->Searching, 0);
}

}  // namespace
}  // namespace crafting
