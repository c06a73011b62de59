#pragma once
// The three calculators. TKX_Compute and TKV_CalForm are four-function
// whole-number calculators with immediate execution (each operator key
// completes the pending operation); they differ in where they keep their
// state and in several edge rules. TBq_ComputerForm1 collects decimal
// operands and leaves the arithmetic to the server (group 78).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "widgets/buttons/button.h"
#include "widgets/text/editor.h"
#include "widgets/windows/form.h"

namespace net {
class TFConnect;
}

namespace hud {

// ---- the engines, one key at a time; the display's text after each

// TKX_Compute's: the operand kept as digits are typed; a key whose result
// would leave int32 or divide by zero is refused whole.
struct TComputeEngine {
  int32_t Accumulator = 0, Operand = 0, PendingOp = 0;  // 0 +, 1 -, 2 *, 3 /
  bool HasAccumulator = false, Entering = false;
  std::string EntryText, Display = "0";
  void Key(char key);  // '0'..'9', '+', '-', '*', '/', '=', 'C'

 private:
  bool ComputeStep();
};

// TKV_CalForm's: the operand read from the display at each operator key; a
// second operator key in a row only replaces the pending one.
struct TCalEngine {
  int32_t Count = 0, LeftValue = 0, RightValue = 0, Result = 0;
  std::string OpText;
  bool Typed = false, ClearNext = true;
  std::string Display = "0";
  void Key(char key);
};

// TBq_ComputerForm1's: what a key asks of the server. A request carries the
// accumulator, the operand and an operator code (1 +, 2 -, 3 /, 4 *).
struct TServerCalcEngine {
  struct Request {
    bool Pending = false;  // 78/1 (the pending operator), else 78/2
    double Accumulator = 0, Operand = 0;
    int32_t Operator = 0;
  };
  struct Outcome {
    bool Send = false;
    Request Sent;
    bool DivideByZero = false;  // the message box
  };
  double Accumulator = 0, Operand = 0, LastResult = 0;
  int32_t Op = 0, PendingOp = 0;
  std::string EntryText = " ";
  std::string Display = "0";
  bool DotEnabled = true;
  Outcome Key(char key);      // '0'..'9', '.', '+', '-', '*', '/', '=', 'C'
  void Result(double value);  // 78/1 received
};

// A decimal number as the server calculator reads it: leading blanks, a sign,
// digits with one point; none for anything else.
bool ReadDecimal(std::string_view text, double& value);
// The general format: 15 significant digits, no trailing zeros, the exponent
// form past 15 digits before the point or below 0.00001.
std::string GeneralFormat(double value);

// ---- the windows

class TCalculatorWindow : public widgets::TQo_Form {
 public:
  ~TCalculatorWindow() override;
  widgets::TQo_Editor* Display = nullptr;
  // By caption: "0".."9", "+", "-", "*", "/", "=", "C" (and ".", "停車場", "內文").
  widgets::TQo_Button* KeyButton(std::string_view caption) const;

 protected:
  TCalculatorWindow(const char* name, int32_t w, int32_t h, TPoint at, int32_t closeX, int32_t displayY);
  widgets::TQo_Button* AddKey(const std::string& caption, int32_t x, int32_t y);
  // The four-by-four pad of both whole-number calculators.
  void AddPad(const std::function<void(char)>& press);
  std::array<widgets::TQo_Button*, 20> keys_{};
  std::array<std::string, 20> captions_{};
  size_t count_ = 0;
};

class TKX_Compute : public TCalculatorWindow {
 public:
  TKX_Compute();
  void Press(char key);
  // Kept for the whole unit, not the window.
  static TComputeEngine& Engine();
};

class TKV_CalForm : public TCalculatorWindow {
 public:
  TKV_CalForm();
  void Press(char key);
  TCalEngine Engine;
};

class TBq_ComputerForm1 : public TCalculatorWindow {
 public:
  TBq_ComputerForm1();
  ~TBq_ComputerForm1() override;
  void Press(char key);
  void RevComputeResult(double value);  // 78/1
  TServerCalcEngine Engine;
};

TBq_ComputerForm1* ServerCalculator();
// 78/1 and 78/2.
void RegisterCalculatorMessages(net::TFConnect& connect);

}  // namespace hud
