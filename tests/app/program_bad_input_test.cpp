// Bad bodies from the server in the running program over the loopback demo:
// a point store list, a friend letter, a lottery line and a named chat line
// cut short, and a trade offer of more items than the window has cells. Each
// is refused or read whole with one log line, opens and keeps nothing it
// should not, and the program goes on handling the bodies behind it.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "base/big5_text.h"
#include "chat/input_bar.h"
#include "chat/talk_msg_form.h"
#include "community/letters/mail_forms.h"
#include "demo/demo_trade.h"
#include "demo/login_scripts.h"
#include "mkdata/sample_tables.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/community/chat_messages.h"
#include "net/messages/community/community_messages.h"
#include "net/messages/trade/trade_messages.h"
#include "platform/system/log.h"
#include "player/player.h"
#include "program_trade_fixture.h"
#include "shops/business/money_menu.h"
#include "shops/stores/eight_twelve_form.h"
#include "testkit/loopback_server.h"
#include "trade/trade_item_form.h"

namespace {

using testkit::BodyPattern;

// The test's word to the server, in a group no client sends: the server's
// standing answer to word n is the n-th batch of bodies.
std::string BadInputAsk(size_t n) { return std::string{char(0xFE), char(n)}; }
// The reminder line the server sends behind batch n: once it shows, every
// body before it was handled.
std::string BadInputMark(size_t n) { return "bad input batch " + std::to_string(n) + " handled"; }

// The warnings and errors logged while it stands; the traffic the program
// traces at the lower levels is passed over.
class BadInputFaultLog {
 public:
  BadInputFaultLog() {
    platform::SetLogSink([this](platform::LogLevel level, const std::string& line) {
      if (level >= platform::LogLevel::Warning) lines_.push_back(line);
    });
  }
  ~BadInputFaultLog() { platform::SetLogSink({}); }
  BadInputFaultLog(const BadInputFaultLog&) = delete;
  BadInputFaultLog& operator=(const BadInputFaultLog&) = delete;
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

class ProgramBadInput : public app_tests::ProgramTradeFixture {
 protected:
  // The demo world, with each batch of bodies the server sends at the test's word.
  void EnterServing(std::vector<std::vector<std::string>> batches) {
    testkit::LoopbackScript script = testkit::DemoServerScript();
    for (size_t n = 0; n < batches.size(); ++n) {
      std::vector<std::string> bodies = std::move(batches[n]);
      bodies.push_back(net::ChatReminder{BadInputMark(n)}.Encode());
      script.Answer(BodyPattern::Exact(BadInputAsk(n)), std::move(bodies));
    }
    EnterDemoWorld(std::move(script));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(RunUntil([this] { return Me().Bag[testkit::kDemoPotionSlot].Count != 0; })) << server_->TranscriptHex();
    ASSERT_TRUE(TransitionOver());
    ASSERT_TRUE(RunUntil([this] { return Me().Gold != 0; })) << server_->TranscriptHex();
  }
  // What the program did with a batch: its warnings and errors, and the chat
  // lines it showed besides the reminder.
  struct Handled {
    std::vector<std::string> Logged;
    std::vector<std::string> Shown;
  };
  // The server sends batch n; the frames run until its reminder shows.
  Handled Serve(size_t n) {
    const size_t logged = log_.Lines().size(), shown = ChatLines().size();
    form_->Connection().NB_AddSedQueue(BadInputAsk(n));
    EXPECT_TRUE(RunUntil([&] { return ChatShows(BadInputMark(n)); }, 400)) << "the program stopped handling bodies\n"
                                                                           << server_->TranscriptHex();
    // What the bodies asked for goes out (a body each 100 ms) and reaches the server.
    EXPECT_TRUE(RunUntil([this] { return form_->Connection().SendQueue().empty(); }, 400));
    Frames(2);
    Handled handled;
    handled.Logged.assign(log_.Lines().begin() + static_cast<std::ptrdiff_t>(logged), log_.Lines().end());
    const std::vector<std::string> lines = ChatLines();
    for (size_t i = shown; i < lines.size(); ++i)
      if (lines[i].find(BadInputMark(n)) == std::string::npos) handled.Shown.push_back(lines[i]);
    return handled;
  }
  // The chat window's lines (far fewer here than it keeps).
  static std::vector<std::string> ChatLines() {
    std::vector<std::string> lines;
    if (const chat::TTalkMsgForm* talk = chat::TalkMsgForm())
      for (const chat::Tqo_MsgData& m : talk->List->Messages) lines.push_back(m.Text);
    return lines;
  }
  // The chat window holds a line with this Big5 text in it.
  static bool ChatShows(const std::string& big5) {
    for (const std::string& line : ChatLines())
      if (line.find(big5) != std::string::npos) return true;
    return false;
  }
  // One log line that says this, and no chat line.
  static void ExpectSaidOnce(const Handled& handled, const std::string& says) {
    EXPECT_TRUE(handled.Shown.empty()) << "shown:\n" << Joined(handled.Shown);
    ASSERT_EQ(handled.Logged.size(), 1u) << "log lines:\n" << Joined(handled.Logged);
    EXPECT_NE(handled.Logged[0].find(says), std::string::npos) << handled.Logged[0];
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& line : lines) all += line + "\n";
    return all;
  }

  BadInputFaultLog log_;
};

std::string PointStoreList(const std::vector<std::pair<uint16_t, int32_t>>& goods) {
  net::BodyWriter list(net::MsgEightTwelve, 1);
  list.U8(static_cast<uint32_t>(goods.size()));
  for (const auto& [item, points] : goods) list.U16(item).I32(points).U8(1);
  return list.Take();
}

// A cut list leaves the point store shut and asks the server for no points
// (34/1); the whole list behind them opens it with its rows.
TEST_F(ProgramBadInput, ACutPointStoreListOpensNothing) {
  const std::string whole = PointStoreList({{mkdata::kDemoPotionId, 10}, {mkdata::kDemoHerbId, 30}});
  struct Case {
    const char* Name;
    std::string Body;
    const char* Logged;
  };
  const std::vector<Case> cases = {
      {"cut before its count", whole.substr(0, 2), "error: 80,"},
      {"cut inside its first entry", whole.substr(0, 3 + 4), "point store list cut at entry 1"},
      {"cut inside its second entry", whole.substr(0, 3 + 7 + 6), "point store list cut at entry 2"},
  };
  std::vector<std::vector<std::string>> batches;
  for (const Case& c : cases) batches.push_back({c.Body});
  batches.push_back({whole});
  EnterServing(batches);
  ASSERT_FALSE(HasFatalFailure());
  shops::TEightTwelveForm* store = shops::EightTwelveForm();
  ASSERT_NE(store, nullptr);
  ASSERT_FALSE(store->Visible);
  const size_t asked = SentBodies(net::MsgPoints, 1).size();
  for (size_t n = 0; n < cases.size(); ++n) {
    SCOPED_TRACE(cases[n].Name);
    ExpectSaidOnce(Serve(n), cases[n].Logged);
    EXPECT_FALSE(store->Visible);
    EXPECT_TRUE(store->Rows.empty());
    EXPECT_EQ(SentBodies(net::MsgPoints, 1).size(), asked) << "the points were asked for";
    // Each case on its own, should one open the window after all.
    if (store->Visible) store->Hide();
  }
  EXPECT_TRUE(Serve(cases.size()).Logged.empty());
  EXPECT_TRUE(store->Visible);
  ASSERT_EQ(store->Rows.size(), 2u);
  EXPECT_EQ(store->Rows[1].ItemId, mkdata::kDemoHerbId);
  EXPECT_EQ(store->Rows[1].Price, 30);
  EXPECT_EQ(SentBodies(net::MsgPoints, 1).size(), asked + 1);
}

// A friend letter cut before its text is no letter: none is held, no mail
// sound plays and the mail icon does not blink; the whole letter behind
// them is held and does all three. (The text runs to the body's end: a cut
// inside it cannot be told from a shorter text.)
TEST_F(ProgramBadInput, ACutLetterIsRefused) {
  const std::string text = base::Big5Text("明天一起去釣魚吧!");
  const std::string whole = net::MailLetter{testkit::kDemoSecondPlayerId, 46000.25, text}.Encode();
  struct Case {
    const char* Name;
    size_t Bytes;
  };
  const std::vector<Case> cases = {
      {"cut inside its sender", 4},
      {"cut inside its time", 10},
      {"cut inside the last byte of its time", 13},
  };
  std::vector<std::vector<std::string>> batches;
  for (const Case& c : cases) batches.push_back({whole.substr(0, c.Bytes)});
  batches.push_back({whole});
  HearEffects = true;
  EnterServing(batches);
  ASSERT_FALSE(HasFatalFailure());
  community::TQo_ReadMailForm* reader = community::ReadMailForm(0);
  chat::TQo_InputBar* bar = chat::InputBar();
  ASSERT_TRUE(reader && bar);
  ASSERT_EQ(reader->HeldCount(), 0);
  ASSERT_EQ(bar->MailBlink, 0);
  const std::string mailSound = "wav0155.wav";
  for (size_t n = 0; n < cases.size(); ++n) {
    SCOPED_TRACE(cases[n].Name);
    EffectsHeard.clear();
    ExpectSaidOnce(Serve(n), "letter cut short");
    EXPECT_EQ(reader->HeldCount(), 0);
    EXPECT_EQ(EffectCount(mailSound), 0);
    EXPECT_EQ(bar->MailBlink, 0);
    // Each case on its own, should one be held after all.
    reader->Clear();
    bar->StopMailBlink();
  }
  EffectsHeard.clear();
  EXPECT_TRUE(Serve(cases.size()).Logged.empty());
  EXPECT_EQ(reader->HeldCount(), 1);
  EXPECT_EQ(EffectCount(mailSound), 1);
  EXPECT_EQ(bar->MailBlink, 1);
  EXPECT_TRUE(reader->HeldFrom(testkit::kDemoSecondPlayerId));
}

// A lottery line whose winner's name runs past the body, and a named chat
// line cut in its name or before its flag, show nothing and say so once;
// the whole lines behind them show.
TEST_F(ProgramBadInput, CutChatLinesShowNothing) {
  const std::string winner = base::Big5Text("月影");
  const std::string lottery = net::LotteryLine{mkdata::kDemoPotionId, mkdata::kDemoHerbId, 1, winner}.Encode();
  const std::string speaker = base::Big5Text("阿土");
  const std::string named = net::ChatNamedLine{testkit::kDemoSecondPlayerId, speaker, false, "hello"}.Encode();
  struct Case {
    const char* Name;
    std::string Body;
    const char* Logged;
  };
  const std::vector<Case> cases = {
      {"a lottery winner's name cut in half", lottery.substr(0, lottery.size() - 2), "a lottery line dropped"},
      {"a lottery line cut after the name's length", lottery.substr(0, 8), "a lottery line dropped"},
      {"a named line cut before the name's length", named.substr(0, 6), "a named line dropped"},
      {"a named line's name cut in half", named.substr(0, 7 + 2), "a named line dropped"},
      {"a named line cut before its flag", named.substr(0, 7 + speaker.size()), "a named line dropped"},
  };
  std::vector<std::vector<std::string>> batches;
  for (const Case& c : cases) batches.push_back({c.Body});
  batches.push_back({lottery, named});
  EnterServing(batches);
  ASSERT_FALSE(HasFatalFailure());
  for (size_t n = 0; n < cases.size(); ++n) {
    SCOPED_TRACE(cases[n].Name);
    ExpectSaidOnce(Serve(n), cases[n].Logged);
  }
  const Handled whole = Serve(cases.size());
  EXPECT_TRUE(whole.Logged.empty()) << Joined(whole.Logged);
  ASSERT_EQ(whole.Shown.size(), 2u) << Joined(whole.Shown);
  EXPECT_NE(whole.Shown[0].find(base::Big5Text("恭喜玩家[") + winner + "]"), std::string::npos) << whole.Shown[0];
  EXPECT_EQ(whole.Shown[1], speaker + ":hello");
}

// The second player's offer (25/3) holds a potion for each of the window's
// twenty cells and a herb beyond them: the potions fill the cells, the herb
// goes to the spare slot no cell shows, and one line says so.
TEST_F(ProgramBadInput, ATradeOfferBeyondTheCellsKeepsTheRestInTheSpareSlot) {
  net::TradeItems offer{testkit::kDemoTradeGold, {}};
  for (int32_t c = 0; c < trade::TWy_TradeItemForm::kCells; ++c)
    offer.Items.push_back({.ItemId = mkdata::kDemoPotionId, .A = 1});
  offer.Items.push_back({.ItemId = mkdata::kDemoHerbId, .A = 1});
  EnterServing({{offer.Encode()}});
  ASSERT_FALSE(HasFatalFailure());
  Click(*OpenMenu().TradeItemButton);
  ClickSecondPlayer();
  ASSERT_FALSE(HasFatalFailure());
  trade::TWy_TradeItemForm* form = trade::TradeItemForm();
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(RunUntil([&] { return form->Visible && form->OfferReceived == 1; })) << server_->TranscriptHex();

  ExpectSaidOnce(Serve(0), "item " + std::to_string(mkdata::kDemoHerbId) + " is shown nowhere");
  EXPECT_TRUE(form->Visible);
  EXPECT_EQ(form->OfferReceived, 1);
  for (int32_t c = 1; c <= trade::TWy_TradeItemForm::kCells; ++c) {
    SCOPED_TRACE("cell " + std::to_string(c));
    EXPECT_EQ(Me().TradePeerOffer[static_cast<size_t>(c)].ItemId, mkdata::kDemoPotionId);
    EXPECT_EQ(form->PeerImages[static_cast<size_t>(c)]->ItemId, mkdata::kDemoPotionId);
    EXPECT_EQ(form->PeerImages[static_cast<size_t>(c)]->Count, 1);
  }
  EXPECT_EQ(Me().TradePeerOffer[0].ItemId, mkdata::kDemoHerbId);
  EXPECT_EQ(Me().TradePeerOffer[0].Count, 1);
  EXPECT_EQ(form->PeerGold->Text, std::to_string(testkit::kDemoTradeGold));
}

}  // namespace
