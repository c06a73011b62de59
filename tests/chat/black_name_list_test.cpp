// The server's black list: the add and delete buttons with their refusals
// and requests, the one pending request, the lists and confirmations the
// server answers with, the refusal notices, and the chat lines it drops.
#include "chat/black_name_list.h"

#include <gtest/gtest.h>

#include <memory>

#include "board_fixture.h"
#include "net/field_codec.h"
#include "net/messages/community/community_messages.h"
#include "testkit/board_bodies.h"

namespace chat {
namespace {

using Notices = std::vector<std::pair<std::string, int32_t>>;

// The body a click should send, built field by field for an exact comparison: action 1 adds and 2
// deletes, followed by the 32-bit id, the length of the name in one byte, and the name.
std::string Request(uint8_t action, uint32_t id, const std::string& name) {
  return net::BodyWriter(14, 5).U8(action).U32(id).U8(static_cast<uint32_t>(name.size())).Bytes(name).Take();
}

using testkit::BlackListBody;
using testkit::NumberedBlackEntries;

// Runs a live form against server bodies: Receive feeds them in, and TakeNotices and TakeSent
// collect what the player was told and what went out.
class BlackNameListTest : public BoardFixture {
 protected:
  BlackNameListTest() {
    form = std::make_unique<TZK_BlackNameListForm>();
    h.UI.Register(form.get());
    form->Show();
  }
  // The UI was given a plain pointer, so the form is unregistered while it still exists; the
  // unique_ptr frees it only after this body has run.
  ~BlackNameListTest() override { h.UI.Unregister(form.get()); }

  void Add(const std::string& name) {
    form->NameEditor->SetText(name);
    form->AddButton->PerformClick();
  }
  std::unique_ptr<TZK_BlackNameListForm> form;
};

TEST_F(BlackNameListTest, AddingRefusesLocallyOrAsksTheServer) {
  players.Set({{5002, "Moon"}, {150, "Cupid"}, {5, "Staff"}, {92, "Keeper"}});
  struct Case {
    const char* Name;
    int Listed;  // entries the server sent before
    std::string Typed;
    Notices Want;
    std::vector<std::string> Sent;
  };
  // The rows also fix the order of the checks: b0 is not among the known players, yet the answer
  // is that it is already listed, so the list is searched before the players. The sending row must
  // stay last, because the steps after the loop need its request still waiting.
  const Case cases[] = {
      {"empty", 0, "", {{B5("請先輸入玩家名稱"), 1000}}, {}},
      {"full", 20, "Moon", {{B5("您的黑名單已滿"), 1000}}, {}},
      {"listed", 1, "b0", {{B5("該玩家已紀錄於清單中，無法新增"), 1200}}, {}},
      {"game master 150", 0, "Cupid", {{B5("禁止將GM列入黑名單"), 1200}}, {}},
      {"staff kind 2", 0, "Staff", {{B5("禁止將GM列入黑名單"), 1200}}, {}},
      {"staff kind 3", 0, "Keeper", {{B5("禁止將GM列入黑名單"), 1200}}, {}},
      {"unknown, letter case counts", 0, "moon", {{B5("找不到該玩家，無法新增"), 1000}}, {}},
      {"sent", 0, "Moon", {}, {Request(1, 5002, "Moon")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // This list sets the number of entries and also ends any waiting request, so each case starts
    // idle.
    ASSERT_TRUE(Receive(BlackListBody(3, NumberedBlackEntries(c.Listed))));
    TakeNotices();
    Add(c.Typed);
    EXPECT_EQ(TakeNotices(), c.Want);
    EXPECT_EQ(TakeSent(), c.Sent);
    EXPECT_EQ(form->Pending(), !c.Sent.empty());
    if (!c.Sent.empty()) {
      EXPECT_EQ(form->NameEditor->Text, "") << "a sent name leaves the editor";
    }
  }
  // The request waits: neither button does anything until any 14/13.
  Add("Moon");
  // A row is marked first because an idle form answers an unmarked delete with a notice of its
  // own.
  form->List->Chosen = 0;
  form->DeleteButton->PerformClick();
  EXPECT_TRUE(TakeSent().empty());
  EXPECT_TRUE(TakeNotices().empty());
  // The confirmation carries no entry: the name and id come from the request the form kept.
  ASSERT_TRUE(Receive(BlackListBody(1, {})));
  EXPECT_EQ(TakeNotices(), (Notices{{B5("已新增玩家 [") + "Moon" + B5("] 至黑名單中"), 2400}}));
  EXPECT_FALSE(form->Pending());
  EXPECT_EQ(form->List->Items, std::vector<std::string>{"Moon"});
  EXPECT_TRUE(form->IsListed(5002, "Moon"));
}

TEST_F(BlackNameListTest, DeletingTheMarkedRowAsksAndTheConfirmationRemovesIt) {
  ASSERT_TRUE(Receive(BlackListBody(3, {{6001, "one"}, {6002, "two"}, {6003, "three"}})));
  form->DeleteButton->PerformClick();
  EXPECT_EQ(TakeNotices(), (Notices{{B5("請先選擇欲刪除的玩家名稱"), 1000}}));
  form->List->Chosen = 1;
  form->DeleteButton->PerformClick();
  EXPECT_EQ(TakeSent(), std::vector<std::string>{Request(2, 6002, "two")});
  EXPECT_EQ(form->List->Chosen, -1) << "the list is unmarked";
  // PendingIndex counts from 1 while Chosen counts from 0, so row 1 becomes entry 2.
  EXPECT_EQ(form->PendingIndex, 2);
  ASSERT_TRUE(Receive(BlackListBody(2, {})));
  EXPECT_EQ(TakeNotices(), (Notices{{B5("已將玩家 [") + "two" + B5("] 至黑名單中移除"), 2400}}));
  EXPECT_EQ(form->List->Items, (std::vector<std::string>{"one", "three"}));
  EXPECT_EQ(form->Count, 2);
  EXPECT_FALSE(form->Pending());
}

TEST_F(BlackNameListTest, ReceivedListsReplaceTheTable) {
  struct Case {
    const char* Name;
    std::string Body;
    std::vector<std::string> Shown;
    Notices Want;
  };
  std::vector<std::string> twenty;
  for (const auto& entry : NumberedBlackEntries(20)) twenty.push_back(entry.second);
  // The four extra bytes read as the id of a second entry whose length byte is missing. This
  // discards even the complete first entry.
  const std::string cutEntry = BlackListBody(3, {{6001, "one"}}) + std::string("\x11\x22\x33\x44", 4);
  // Here the second entry still promises 6 bytes of name and only 3 are left, so "sec" is kept.
  const std::string cutName = testkit::ShortenBody(BlackListBody(3, {{6001, "one"}, {6002, "second"}}), 3);
  // One entry over the limit of 20 discards the whole list, not just the surplus.
  const Case cases[] = {
      {"20 entries show 20", BlackListBody(3, NumberedBlackEntries(20)), twenty, {}},
      {"21 entries leave it empty", BlackListBody(3, NumberedBlackEntries(21)), {}, {}},
      {"kind 0 tells the failure and takes the list",
       BlackListBody(0, {{6001, "one"}}),
       {"one"},
       {{B5("操作失敗"), 1000}}},
      {"game masters are skipped, the rest kept",
       BlackListBody(3, {{6001, "one"}, {150, "gm"}, {6003, "three"}}),
       {"one", "three"},
       {}},
      {"a long name is kept to 14 bytes", BlackListBody(3, {{6001, "abcdefghijklmnopq"}}), {"abcdefghijklmn"}, {}},
      {"an entry without its length byte empties it", cutEntry, {}, {}},
      {"a cut name is kept as far as it goes", cutName, {"one", "sec"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // With a known entry in place first, an empty result proves that the body cleared the table
    // and did not merely fail to fill it.
    ASSERT_TRUE(Receive(BlackListBody(3, {{7000, "before"}})));
    ASSERT_TRUE(Receive(c.Body));
    EXPECT_EQ(form->List->Items, c.Shown);
    EXPECT_EQ(form->Count, static_cast<int32_t>(c.Shown.size()));
    EXPECT_EQ(TakeNotices(), c.Want);
  }
  // Other kinds change nothing but end the request.
  ASSERT_TRUE(Receive(BlackListBody(3, {{6001, "one"}})));
  form->PendingId = 6001;
  ASSERT_TRUE(Receive(BlackListBody(9, {{6005, "five"}})));
  EXPECT_EQ(form->List->Items, std::vector<std::string>{"one"});
  EXPECT_FALSE(form->Pending());
}

TEST_F(BlackNameListTest, RefusalCodesOneToNineTellThePlayer) {
  // Both ends of the range 1 to 9 are tried together with their neighbours 0 and 10, which must
  // stay silent.
  for (int code : {0, 1, 5, 9, 10, 255}) {
    SCOPED_TRACE(code);
    ASSERT_TRUE(Receive(testkit::BlackRefusalBody(static_cast<uint8_t>(code))));
    const Notices want = code >= 1 && code <= 9 ? Notices{{B5("您已被該玩家列為拒絕往來戶"), 2000}} : Notices{};
    EXPECT_EQ(TakeNotices(), want);
  }
}

TEST_F(BlackNameListTest, ListedSpeakersLoseTheirChatLinesButNeverSystemOrGameMasterLines) {
  ASSERT_TRUE(Receive(BlackListBody(3, {{6001, "one"}})));
  for (int kind = 0; kind <= 11; ++kind) {
    // Kinds 0, 4, 8, 9 and 11 pass even when the speaker is listed.
    const bool dropped = kind == 1 || kind == 2 || kind == 3 || (kind >= 5 && kind <= 7) || kind == 10;
    EXPECT_EQ(IsBlackListedLine(kind, 6001, "one"), dropped) << kind;
  }
  // Id and name must both match: "One" comes with the listed id and 6002 with the listed name, and
  // neither is enough alone.
  EXPECT_FALSE(IsBlackListedLine(1, 6001, "One")) << "the name must match exactly";
  EXPECT_FALSE(IsBlackListedLine(1, 6002, "one"));
  EXPECT_FALSE(form->IsListed(0, ""));
  EXPECT_FALSE(form->IsListed(6001, ""));
  // The logout forgets the table and any waiting request.
  form->PendingId = 6001;
  ResetBlackList();
  // The reset has to reach the line filter, the waiting request and the visible rows alike; an
  // entry left behind would go on dropping chat lines.
  EXPECT_FALSE(IsBlackListedLine(1, 6001, "one"));
  EXPECT_FALSE(form->Pending());
  EXPECT_EQ(form->List->Count(), 0);
}

}  // namespace
}  // namespace chat
