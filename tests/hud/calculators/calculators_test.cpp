// The calculators: key sequences through each engine as tables, the server
// calculator's requests and the number format, and its window over the wire
// (the 21-byte bodies, the result received while hidden, the division
// refusal in the message box, the parking key's cabin fields).
#include "hud/calculators/calculators.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/big5_text.h"
#include "base/service.h"
#include "housing/cabins/change_camp_form.h"
#include "net/field_codec.h"
#include "net/protocol.h"
#include "seams/shell.h"
#include "testkit/bytes.h"
#include "testkit/widget_harness.h"

namespace hud {
namespace {

using testkit::Bytes;

template <class Engine>
std::string Keys(Engine& engine, std::string_view keys) {
  for (char k : keys) engine.Key(k);
  return engine.Display;
}

TEST(CalculatorsTest, TheComputeKeysShowTheirResults) {
  struct Case {
    const char* Keys;
    const char* Shown;
  };
  const Case cases[] = {
      {"12+3=", "15"},
      {"12+3=+5=", "20"},  // on from the result
      {"12+3=7", "7"},     // a digit after "=" starts anew
      {"5**3=", "0"},      // the second "*" took an operand of 0
      {"8/0=", "0"},       // refused at "="
      {"8/0=5", "05"},     // the refused key left the entry open
      {"-7=", "-7"},
      {"7-9=", "-2"},
      {"05", "05"},
      {"C=", "0"},
      {"9/2=", "4"},
      {"0-9/2=", "-4"},  // division truncates towards zero
      {"2147483647", "2147483647"},
      {"21474836470", "2147483647"},   // the digit past int32 is refused
      {"214748364701", "2147483647"},  // and so is every one after it
      {"21474836470-1=", "2147483646"},
      {"2147483647+1=", "1"},  // the sum is refused; "1" stays shown
  };
  for (const Case& c : cases) {
    TComputeEngine engine;
    EXPECT_EQ(Keys(engine, c.Keys), c.Shown) << c.Keys;
  }
}

TEST(CalculatorsTest, TheCalFormKeysShowTheirResults) {
  struct Case {
    const char* Keys;
    const char* Shown;
  };
  const Case cases[] = {
      {"007", "7"},
      {"9/0=", "0"},
      {"5+-3=", "2"},
      {"C=", "0"},
      {"12+3=", "15"},
      {"12+3+", "15"},
      {"6*7=", "42"},
      {"-3=", "-3"},
      {"7-9=", "-2"},
      {"2147483647+1=", "1"},              // refused at "=": the display keeps 1
      {"99999999999+1=", "999999999991"},  // past int32: every operator key refused
      {"99999999999C5", "5"},
  };
  for (const Case& c : cases) {
    TCalEngine engine;
    EXPECT_EQ(Keys(engine, c.Keys), c.Shown) << c.Keys;
  }
  // A refused sum keeps its operator and operand for the next operator key.
  TCalEngine engine;
  Keys(engine, "2147483647+1=");
  EXPECT_EQ(engine.OpText, "+");
  EXPECT_TRUE(engine.Typed);
  EXPECT_EQ(engine.LeftValue, 2147483647);
}

TEST(CalculatorsTest, TheServerCalculatorAsksOnlyWhatTheServerComputes) {
  using Request = TServerCalcEngine::Request;
  struct Case {
    const char* Keys;
    std::vector<Request> Sent;
    const char* Shown;
  };
  const Case cases[] = {
      {"5+3=", {{false, 5, 3, 1}}, "3"},
      {"5+3*", {{true, 5, 3, 1}}, "3"},
      {"5+3+", {{false, 5, 3, 1}}, "3"},
      {"0+3=", {}, "3"},
      {"C=", {}, "0"},
      {"-4=", {}, "4"},
      {"-4+", {{true, 0, 4, 2}}, "4"},
      {"+", {}, "0"},  // no number to read: refused
      {"1.5", {}, "1.5"},
      {"1.5.", {}, "1.5"},  // one point until an operator key
      {"1.5+.2=", {{false, 1.5, 0.2, 1}}, "0.2"},
      {"6*-", {}, "6"},  // no number: the accumulator shown
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Keys);
    TServerCalcEngine engine;
    std::vector<Request> sent;
    for (const char* k = c.Keys; *k; ++k)
      if (const TServerCalcEngine::Outcome out = engine.Key(*k); out.Send) sent.push_back(out.Sent);
    ASSERT_EQ(sent.size(), c.Sent.size());
    for (size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(sent[i].Pending, c.Sent[i].Pending);
      EXPECT_EQ(sent[i].Accumulator, c.Sent[i].Accumulator);
      EXPECT_EQ(sent[i].Operand, c.Sent[i].Operand);
      EXPECT_EQ(sent[i].Operator, c.Sent[i].Operator);
    }
    EXPECT_EQ(engine.Display, c.Shown);
  }
  // The answer replaces the accumulator; the next calculation starts there.
  TServerCalcEngine engine;
  Keys(engine, "5+3*");
  engine.Result(8);
  EXPECT_EQ(engine.Display, "8");
  const TServerCalcEngine::Outcome two = engine.Key('2'), equals = engine.Key('=');
  EXPECT_FALSE(two.Send);
  ASSERT_TRUE(equals.Send);
  EXPECT_EQ(equals.Sent.Accumulator, 8);
  EXPECT_EQ(equals.Sent.Operand, 2);
  EXPECT_EQ(equals.Sent.Operator, 4);
  // Dividing by a typed zero is refused before the server.
  TServerCalcEngine divide;
  Keys(divide, "7/");
  EXPECT_FALSE(divide.Key('0').DivideByZero);
  const TServerCalcEngine::Outcome refused = divide.Key('/');
  EXPECT_TRUE(refused.DivideByZero);
  EXPECT_FALSE(refused.Send);
}

TEST(CalculatorsTest, NumbersInTheGeneralFormat) {
  struct Case {
    double Value;
    const char* Text;
  };
  const Case cases[] = {
      {0, "0"},
      {1.5, "1.5"},
      {-2, "-2"},
      {100, "100"},
      {0.1 + 0.2, "0.3"},  // 15 significant digits
      {1.0 / 3, "0.333333333333333"},
      {123456789012345, "123456789012345"},
      {1234567890123456, "1.23456789012346E15"},
      {0.00001, "0.00001"},
      {0.000001, "1E-6"},
      {-0.0000015, "-1.5E-6"},
      {1e20, "1E20"},
  };
  for (const Case& c : cases) EXPECT_EQ(GeneralFormat(c.Value), c.Text) << c.Value;
  double v = 0;
  EXPECT_TRUE(ReadDecimal("  1.5", v));
  EXPECT_EQ(v, 1.5);
  for (const char* bad : {" ", "", "1.2.3", "1 ", "abc", "."}) EXPECT_FALSE(ReadDecimal(bad, v)) << bad;
}

struct CalculatorsSink final : net::OutgoingSink {
  void NB_AddSedQueue(std::string body) override { Bodies.push_back(std::move(body)); }
  std::vector<std::string> Bodies;
};

std::string Le64(double v) {
  net::BodyWriter w(0);
  return w.Double(v).Take().substr(1);
}

class ServerCalculatorTest : public testkit::WidgetFixture, public seams::MessageBox {
 protected:
  void SetUp() override {
    connect.SetOutgoingSink(&sink);
    net::SetFConnect(&connect);
    net::ServerChosen = true;
    RegisterCalculatorMessages(connect);
    calc = new TBq_ComputerForm1;
    h.UI.Register(calc);
  }
  void TearDown() override {
    net::ServerChosen = false;
    net::SetFConnect(nullptr);
    testkit::WidgetFixture::TearDown();
  }
  void ShowMessage(std::string_view text) override { Shown.emplace_back(text); }
  void Press(std::string_view keys) {
    for (char k : keys) calc->KeyButton(std::string(1, k))->OnClick();
  }

  CalculatorsSink sink;
  net::TFConnect connect;
  base::ScopedService<seams::MessageBox> boxes{*this};
  std::vector<std::string> Shown;
  TBq_ComputerForm1* calc = nullptr;
};

TEST_F(ServerCalculatorTest, TheWindowSendsTheOperandsAndShowsTheAnswer) {
  Press("5+3*");
  ASSERT_EQ(sink.Bodies.size(), 1u);
  EXPECT_EQ(sink.Bodies[0], Bytes({78}) + Le64(5) + Le64(3) + Bytes({1, 0, 0, 0}));
  EXPECT_EQ(sink.Bodies[0].size(), 21u);
  // The answer comes while the window is hidden.
  EXPECT_FALSE(calc->Visible);
  ASSERT_TRUE(connect.DispatchMsg(Bytes({78, 1}) + Le64(8)));
  EXPECT_EQ(calc->Display->Text, "8");
  Press("2=");
  ASSERT_EQ(sink.Bodies.size(), 2u);
  EXPECT_EQ(sink.Bodies[1], Bytes({78}) + Le64(8) + Le64(2) + Bytes({4, 0, 0, 0}));
  // The point key stays off until an operator key.
  Press("1.");
  EXPECT_EQ(calc->KeyButton(".")->Enabled, 0);
  Press("+");
  EXPECT_EQ(calc->KeyButton(".")->Enabled, 1);
}

TEST_F(ServerCalculatorTest, DivisionByZeroGoesToTheMessageBox) {
  Press("7/0/");
  EXPECT_TRUE(sink.Bodies.empty());
  EXPECT_EQ(Shown, std::vector<std::string>{base::Big5Text("除數不可為零")});
  // The server's refusal: the same box and nothing else.
  ASSERT_TRUE(connect.DispatchMsg(Bytes({78, 2})));
  EXPECT_EQ(Shown.size(), 2u);
  EXPECT_EQ(Shown[1], base::Big5Text("除數不可為零"));
  EXPECT_EQ(calc->Display->Text, "0");
}

// The parking key sends the cabin window's bag slot and set as the last
// cabin item's use left them: both 0 without a window or before any use.
TEST_F(ServerCalculatorTest, TheParkingKeySendsWhatTheCabinWindowHolds) {
  const auto park = [&] {
    sink.Bodies.clear();
    calc->KeyButton(base::Big5Text("停車場"))->OnClick();
    return sink.Bodies;
  };
  EXPECT_EQ(park(), std::vector<std::string>{Bytes({23, 94, 0, 0})}) << "no cabin window";
  auto* cabin = new housing::TChangeCampForm;
  h.UI.Register(cabin);
  EXPECT_EQ(park(), std::vector<std::string>{Bytes({23, 94, 0, 0})}) << "no cabin item used";
  cabin->Request(7, 2);
  EXPECT_EQ(park(), std::vector<std::string>{Bytes({23, 94, 7, 2})});
}

}  // namespace
}  // namespace hud
