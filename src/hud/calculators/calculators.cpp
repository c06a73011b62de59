/*
 * Runs three calculators: two whole-number ones that compute locally, and a decimal one that sends
 * its operands to the server. A key button calls Press, which feeds one character to an engine and
 * then copies the engine's display text into the editor. The whole-number engines share helpers
 * that hand back no value when a result would leave int32, so a refused key does not wrap. The
 * server's answer arrives later through the receivers registered here, which look up the current
 * window and pass the value to its engine.
 */
#include "hud/calculators/calculators.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>

#include "base/big5_text.h"
#include "base/service.h"
#include "housing/housing_access.h"
#include "net/field_codec.h"
#include "net/message_groups.h"
#include "net/messages/housing/furniture_messages.h"
#include "net/messages/trade/mall_messages.h"
#include "net/protocol.h"
#include "seams/shell.h"

namespace hud {

namespace {

// Set by the first window built while this is null and cleared by that same window's destructor; a
// second window built meanwhile does not take its place.
TBq_ComputerForm1* theServerCalculator = nullptr;

// Decimal digits with an optional leading minus; none past int32.
std::optional<int32_t> ReadInt(std::string_view text) {
  size_t i = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) i = 1;
  // Both an empty text and a lone "-" end here as unreadable.
  if (i >= text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // The bound is one past the int32 maximum so that the digits of -2147483648 get through; a
    // positive 2147483648 is turned away by the range check below. Stopping inside the loop also
    // keeps a long digit string from overflowing the 64-bit value.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  value = negative ? -value : value;
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(value);
}

// a (op) b in 64 bits; none past int32. Division truncates towards zero.
std::optional<int32_t> Apply(int32_t a, char op, int32_t b, bool zeroOnDivideByZero) {
  int64_t r = 0;
  switch (op) {
    case '+':
      r = int64_t{a} + b;
      break;
    case '-':
      r = int64_t{a} - b;
      break;
    case '*':
      r = int64_t{a} * b;
      break;
    case '/':
      if (b == 0) return zeroOnDivideByZero ? std::optional<int32_t>(0) : std::nullopt;
      // In 64 bits the int32 minimum divided by -1 is simply 2147483648, which the range check
      // below refuses; in 32 bits the division itself would overflow.
      r = int64_t{a} / b;
      break;
    default:
      // An operator that is none of the four leaves the left value as it is. TCalEngine passes a
      // blank here when it has no pending operator.
      return a;
  }
  if (r < std::numeric_limits<int32_t>::min() || r > std::numeric_limits<int32_t>::max()) return std::nullopt;
  return static_cast<int32_t>(r);
}

// The position in this array is the value kept in PendingOp, so the order must stay as it is.
constexpr char kComputeOps[] = {'+', '-', '*', '/'};

// The server's codes put division before multiplication, unlike kComputeOps, so the two numberings
// must not be mixed. Any other character comes out as 4; call it with the four operators only.
int32_t ServerOpCode(char key) { return key == '+' ? 1 : key == '-' ? 2 : key == '/' ? 3 : 4; }

}  // namespace

// ---- TKX_Compute

bool TComputeEngine::ComputeStep() {
  // With no accumulator yet, the operand becomes the left value; otherwise the pending operator is
  // applied to both. A refused result returns before any field changes, so the key that asked for
  // it has no effect.
  if (HasAccumulator) {
    const std::optional<int32_t> r = Apply(Accumulator, kComputeOps[PendingOp & 3], Operand, false);
    if (!r) return false;
    Accumulator = *r;
  } else {
    Accumulator = Operand;
    HasAccumulator = true;
  }
  Operand = 0;
  EntryText = std::to_string(Accumulator);
  Entering = false;
  return true;
}

// Operators run strictly left to right. For 2 + 3 * 4 =, "+" stores 2, "*" first completes 2 + 3 =
// 5, and "=" gives 5 * 4 = 20.
void TComputeEngine::Key(char key) {
  if (key >= '0' && key <= '9') {
    EntryText = Entering ? EntryText + key : std::string(1, key);
    Entering = true;
    // Past int32 the operand and the display stay; the text keeps the digit.
    if (const std::optional<int32_t> v = ReadInt(EntryText)) {
      Operand = *v;
      Display = EntryText;
    }
    return;
  }
  for (int32_t op = 0; op < 4; ++op) {
    if (key != kComputeOps[op]) continue;
    if (!ComputeStep()) return;
    Display = EntryText;
    // Set after ComputeStep, which still has to apply the operator pressed before this one.
    PendingOp = op;
    return;
  }
  if (key == '=') {
    if (!ComputeStep()) return;
    Display = EntryText;
    // The result goes back into the operand, so an operator pressed next takes it as its left
    // value: after 7 + 5 =, pressing "+" carries on from 12. A digit starts a new entry instead,
    // because Entering is already false.
    Operand = Accumulator;
    Accumulator = 0;
    HasAccumulator = false;
  } else if (key == 'C') {
    Accumulator = Operand = 0;
    Entering = HasAccumulator = false;
    EntryText = Display = "0";
  }
}

// ---- TKV_CalForm

void TCalEngine::Key(char key) {
  // ClearNext makes the next digit replace the display rather than extend it. A display that reads
  // as zero is cut to a single "0" with ClearNext set again, so 0, 0, 7 shows "7".
  if (key >= '0' && key <= '9') {
    if (ClearNext) {
      Display.clear();
      ClearNext = false;
    }
    Display += key;
    if (const std::optional<int32_t> v = ReadInt(Display); v && *v == 0) {
      Display = "0";
      ClearNext = true;
    }
    Typed = true;
    return;
  }
  if (key == 'C') {
    Count = Result = LeftValue = 0;
    Display = "0";
    ClearNext = true;
    return;
  }
  if (key != '+' && key != '-' && key != '*' && key != '/' && key != '=') return;
  ++Count;
  // A display past int32 cannot be read: refused until "C".
  const std::optional<int32_t> right = ReadInt(Display);
  if (!right) return;
  RightValue = *right;
  // Count tells the first operator key from the later ones: the first takes the display as the
  // left value, a later one applies the pending operator. For 5 + 3 =, "+" stores 5 at Count 1,
  // and "=" at Count 2 computes 8. With nothing typed in between, both branches are skipped and
  // just the operator changes.
  if (Typed && Count < 2) Result = RightValue;
  if (Typed && Count >= 2) {
    // Division by zero yields 0 here instead of a refusal, so 8 / 0 = shows "0".
    const std::optional<int32_t> r = Apply(LeftValue, OpText.empty() ? ' ' : OpText[0], RightValue, true);
    if (!r) return;  // tried again at the next operator key
    Result = *r;
    // Back to 1 and not 0, so that the next operator key counts as a second one and applies the
    // operator stored below.
    Count = 1;
  }
  OpText = std::string(1, key);
  LeftValue = Result;
  ClearNext = true;
  Display = std::to_string(Result);
  Typed = false;
  if (key == '=') {
    OpText.clear();
    Count = LeftValue = 0;
  }
}

// ---- TBq_ComputerForm1

bool ReadDecimal(std::string_view text, double& value) {
  // Leading blanks are skipped because the server engine's entry text starts with one. "5." is
  // accepted and a lone "." is not, since at least one digit is needed; value is left untouched on
  // failure.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  std::string number(text.substr(i));
  if (number.empty()) return false;
  size_t digits = 0, points = 0;
  for (size_t k = 0; k < number.size(); ++k) {
    const char c = number[k];
    if (c >= '0' && c <= '9') {
      ++digits;
    } else if (c == '.') {
      ++points;
    } else if (!((c == '-' || c == '+') && k == 0)) {
      return false;
    }
  }
  if (digits == 0 || points > 1) return false;
  value = std::strtod(number.c_str(), nullptr);
  // A number too large for a double reads as infinity and is refused here.
  return std::isfinite(value);
}

std::string GeneralFormat(double value) {
  if (value == 0 || !std::isfinite(value)) return "0";
  char buf[40];
  // One digit before the point and fourteen after it make the 15 significant digits, already
  // rounded. The digits and the exponent are then taken apart and laid out again: 12.5 becomes
  // digits "125" with exponent 1, so two digits stand before the point.
  std::snprintf(buf, sizeof buf, "%.14e", value);
  std::string_view s = buf;
  std::string sign;
  if (s.front() == '-') {
    sign = "-";
    s.remove_prefix(1);
  }
  const size_t e = s.find('e');
  std::string digits = std::string(1, s[0]) + std::string(s.substr(2, e - 2));
  const int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  if (exponent < -5 || exponent >= 15) {
    std::string text = sign + digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    return text + "E" + std::to_string(exponent);
  }
  // The point stands before the first digit: 0.05 has digit "5" and exponent -2, which puts one
  // zero between them.
  if (exponent < 0) return sign + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  const auto whole = static_cast<size_t>(exponent) + 1;
  // Zeros trimmed above are put back where they carry the magnitude: 1200 has digits "12" and
  // needs four places, so two zeros follow.
  if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
  return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

namespace {
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

// A single blank in EntryText means that no operand has been typed, which is why each finished
// operand resets it to " " and not to an empty string. Digits are appended after the blank, and
// Trimmed removes it for the display.
TServerCalcEngine::Outcome TServerCalcEngine::Key(char key) {
  Outcome out;
  const bool typed = EntryText != " ";
  if (key >= '0' && key <= '9') {
    EntryText = EntryText == "0" ? std::string(1, key) : EntryText + key;
    // A nonzero LastResult means "=" was the last step, so a digit begins a new calculation and
    // drops the old left value. An operator key clears LastResult but keeps the accumulator, and
    // so continues from the result.
    if (LastResult != 0) Accumulator = LastResult = 0;
    Display = Trimmed(EntryText);
  } else if (key == '.') {
    if (!DotEnabled) return out;
    EntryText = typed ? EntryText + "." : "0.";
    DotEnabled = false;
    Display = Trimmed(EntryText);
  } else if (key == '+' || key == '-' || key == '*' || key == '/') {
    const int32_t c = ServerOpCode(key);
    LastResult = 0;
    Op = c;
    if (Accumulator == 0 && PendingOp == 0) {
      // Minus may come first with nothing typed and leaves the accumulator at 0; the other
      // operators then fail in ReadDecimal and are refused.
      if (!(key == '-' && !typed)) {
        double v = 0;
        if (!ReadDecimal(EntryText, v)) return out;
        Accumulator = v;
      }
      EntryText = " ";
      PendingOp = c;
    } else {
      if (PendingOp == 0) PendingOp = c;
      if (typed) {
        double v = 0;
        if (!ReadDecimal(EntryText, v)) return out;
        if (key == '/' && v == 0) {
          Operand = 0;
          out.DivideByZero = true;
          DotEnabled = true;
          return out;
        }
        Operand = v;
        out.Send = true;
        // Built before PendingOp is replaced, because the request needs the operator that stood
        // between the two operands. For 2 + 3 * it carries 2, 3 and code 1, and "*" (4) waits for
        // the answer.
        out.Sent = {PendingOp != c, Accumulator, Operand, PendingOp};
        if (PendingOp != c) PendingOp = c;
        EntryText = " ";
      } else {
        PendingOp = c;
        if (key == '-' || key == '*' || (key == '/' && Operand != 0)) Display = GeneralFormat(Accumulator);
      }
    }
    DotEnabled = true;
  } else if (key == '=') {
    if (typed) {
      double v = 0;
      if (!ReadDecimal(EntryText, v)) return out;
      Operand = v;
    }
    if (Accumulator != 0) {
      out.Send = true;
      out.Sent = {false, Accumulator, Operand, Op};
    }
    LastResult = Accumulator;
    Op = PendingOp = 0;
    Operand = 0;
    EntryText = " ";
  } else if (key == 'C') {
    Op = PendingOp = 0;
    Accumulator = Operand = 0;
    EntryText = " ";
    Display = "0";
    DotEnabled = true;
  }
  return out;
}

// The server's value becomes the left operand, so the next operator key works on it.
void TServerCalcEngine::Result(double value) {
  Display = GeneralFormat(value);
  Accumulator = value;
  Operand = 0;
  EntryText = " ";
}

// ---- the windows

TCalculatorWindow::TCalculatorWindow(const char* name, int32_t w, int32_t h, TPoint at, int32_t closeX,
                                     int32_t displayY) {
  Name = name;
  widgets::SetUpForm(*this, {.Picture = "form_module_1", .W = w, .H = h, .SrcW = 223, .SrcH = 223}, at);
  SetBorders(75, 90, 80, 53);
  widgets::TQo_FixedButton* close = widgets::PictureButton(this, "Btn_Close_s_1", closeX, 25, 17, 17);
  close->SoundOnRelease = 1;
  close->CanBeDefault = 0;
  close->OnClick = [this] { Hide(); };
  Display = new widgets::TQo_Editor(this);
  Display->SetPicture("editorBG", 25, displayY, 200, 20, 1, 0, 0, 50, 20);
  Display->Color = 0xFFFFFF;
  Display->SetText("0");
  Display->Relayout();
}

TCalculatorWindow::~TCalculatorWindow() = default;

// The first 20 keys are remembered for KeyButton; one beyond that would still be built and
// returned but could not be found by caption. The server calculator uses 19.
widgets::TQo_Button* TCalculatorWindow::AddKey(const std::string& caption, int32_t x, int32_t y) {
  auto* key = new widgets::TQo_Button(this);
  key->SetPicture("btn_module_1", x, y, 30, 30, 1, 0, 0, 56, 20);
  key->SetColor(0);
  key->CaptionEffect = 0;
  key->SetCaption(caption);
  if (count_ < keys_.size()) {
    keys_[count_] = key;
    captions_[count_++] = caption;
  }
  return key;
}

// Each button's handler keeps its own copy of press, so the argument need not outlive the call.
// The key passed on is the first character of the caption.
void TCalculatorWindow::AddPad(const std::function<void(char)>& press) {
  static constexpr const char* kRows[4][4] = {
      {"1", "2", "3", "+"}, {"4", "5", "6", "-"}, {"7", "8", "9", "*"}, {"C", "0", "=", "/"}};
  static constexpr int32_t kX[4] = {25, 80, 140, 195}, kY[4] = {70, 115, 160, 205};
  for (size_t r = 0; r < 4; ++r)
    for (size_t k = 0; k < 4; ++k)
      AddKey(kRows[r][k], kX[k], kY[r])->OnClick = [press, key = kRows[r][k][0]] { press(key); };
}

widgets::TQo_Button* TCalculatorWindow::KeyButton(std::string_view caption) const {
  for (size_t i = 0; i < count_; ++i)
    if (captions_[i] == caption) return keys_[i];
  return nullptr;
}

TComputeEngine& TKX_Compute::Engine() {
  // One engine shared by all TKX_Compute windows, so a calculation in progress outlasts the window
  // it was typed in.
  static TComputeEngine engine;
  return engine;
}

TKX_Compute::TKX_Compute() : TCalculatorWindow("TKX_Compute", 300, 300, {230, 260}, 250, 40) {
  AddPad([this](char key) { Press(key); });
}

void TKX_Compute::Press(char key) {
  Engine().Key(key);
  Display->SetText(Engine().Display);
}

TKV_CalForm::TKV_CalForm() : TCalculatorWindow("TKV_CalForm", 300, 300, {230, 30}, 250, 40) {
  AddPad([this](char key) { Press(key); });
}

void TKV_CalForm::Press(char key) {
  // The display is the operand: what it holds is what the keys read.
  Engine.Display = Display->Text;
  Engine.Key(key);
  Display->SetText(Engine.Display);
}

TBq_ComputerForm1* ServerCalculator() { return theServerCalculator; }

TBq_ComputerForm1::TBq_ComputerForm1() : TCalculatorWindow("TBq_ComputerForm1", 260, 350, {230, 233}, 210, 60) {
  struct Place {
    const char* Caption;
    int32_t X, Y;
  };
  static constexpr Place kKeys[] = {{"C", 195, 90},  {"7", 25, 135},  {"8", 80, 135},  {"9", 140, 135}, {"/", 195, 135},
                                    {"4", 25, 180},  {"5", 80, 180},  {"6", 140, 180}, {"*", 195, 180}, {"1", 25, 220},
                                    {"2", 80, 220},  {"3", 140, 220}, {"-", 195, 220}, {"0", 25, 260},  {".", 80, 260},
                                    {"=", 140, 260}, {"+", 195, 260}};
  for (const Place& p : kKeys) AddKey(p.Caption, p.X, p.Y)->OnClick = [this, k = p.Caption[0]] { Press(k); };
  // What the cabin window holds from the last cabin item used; both 0 when
  // none was.
  AddKey(base::Big5Text("停車場"), 0, 90)->OnClick = [] {
    const housing::CabinItem cabin = housing::LastCabinItem();
    net::SendCabinItem(cabin.Slot, cabin.StyleSet);
  };
  AddKey(base::Big5Text("內文"), 50, 90)->OnClick = [] {
    base::Service<seams::MainForm>().ShowWindow("TNoticeBoardForm");
  };
  // The last step of building, so the receivers find a window whose display already exists.
  if (!theServerCalculator) theServerCalculator = this;
}

TBq_ComputerForm1::~TBq_ComputerForm1() {
  if (theServerCalculator == this) theServerCalculator = nullptr;
}

void TBq_ComputerForm1::Press(char key) {
  const TServerCalcEngine::Outcome out = Engine.Key(key);
  Display->SetText(Engine.Display);
  // The point key follows the engine: it is off from the first point until the engine allows
  // another.
  if (widgets::TQo_Button* dot = KeyButton(".")) dot->Enabled = Engine.DotEnabled ? 1 : 0;
  if (out.DivideByZero) base::Service<seams::MessageBox>().ShowMessage(base::Big5Text(net::kDivideByZeroText));
  if (out.Send)
    net::SendComputerRequest({out.Sent.Accumulator, out.Sent.Operand, static_cast<uint32_t>(out.Sent.Operator)});
}

void TBq_ComputerForm1::RevComputeResult(double value) {
  Engine.Result(value);
  Display->SetText(Engine.Display);
}

void RegisterCalculatorMessages(net::TFConnect& connect) {
  // The window is looked up when the message arrives, not at registration, so it may be built or
  // destroyed in between; with none, the answer is dropped.
  connect.RegisterReceiver(net::MsgComputer, 1, [](const net::BodyReader& body) {
    if (TBq_ComputerForm1* calc = ServerCalculator()) calc->RevComputeResult(body.Double(2));
  });
  connect.RegisterReceiver(net::MsgComputer, 2, [](const net::BodyReader&) {
    base::Service<seams::MessageBox>().ShowMessage(base::Big5Text(net::kDivideByZeroText));
  });
}

}  // namespace hud
