/*
 * Lays out the three monitor pages and ties their widgets to the state in TMonitorManager. Memos,
 * captions and bound fields are given the addresses of that state, and buttons call straight into
 * the manager, so the manager has to outlive the window. FramePass brings over what the server's
 * answers changed, also while the window is hidden.
 */
#include "tools/gm/monitor_window.h"

#include "base/big5_text.h"
#include "tools/gm/monitor.h"
#include "tools/tool_widgets.h"
#include "tools/tools_seams.h"
#include "widgets/plain/line_memo.h"

namespace tools {

namespace {

// Index of the page in Pages; it has to match the order of the captions added in the constructor,
// and it is also the page shown first.
constexpr int kPlayerPage = 1;

}  // namespace

TMonitorWindow::TMonitorWindow(TMonitorManager& monitor) : Monitor(monitor) {
  Name = "TForm5";
  SetPicture("form_module", 80, 60, kW, kH, 1, 0, 0, 200, 180);
  Visible = 0;
  Label(this, 12, 6, "Form5");
  CloseButton(this, W - 25, 5);
  Pages = new widgets::TQo_TabPages(this, 10, 28, kW - 20, kH - 38);
  // All pages are added before any is filled, because the Make functions take them by index and
  // size their memos from the page.
  for (const char* caption : {"伺服器監控", "玩家監控", "支援工具"}) Pages->AddPage(base::Big5Text(caption));
  MakeServerPage(Pages->Page(0));
  MakePlayerPage(Pages->Page(kPlayerPage));
  MakeSupportPage(Pages->Page(2));
  Pages->SetActivePage(kPlayerPage);
  if (TGameMasterTools* tools = GameMasterTools()) tools->Windows.Monitor = this;
}

TMonitorWindow::~TMonitorWindow() {
  // Clears the shared pointer only if it still names this window, so one registered later is not
  // lost when an older one goes.
  if (TGameMasterTools* tools = GameMasterTools(); tools && tools->Windows.Monitor == this)
    tools->Windows.Monitor = nullptr;
}

void TMonitorWindow::MakeServerPage(widgets::TQo_GrBasic* page) {
  struct TQuery {
    const char* Caption;
    int32_t X, W;
    uint8_t Sub;
  };
  static constexpr TQuery kQueries[] = {
      {"查連線狀態", 5, 90, 2}, {"查上/連線數", 100, 90, 3}, {"查戰場數", 195, 80, 4}, {"查場景人數", 280, 90, 5}};
  // The sub number is copied into the handler; a reference to q would be dead by the time of the
  // click.
  for (const TQuery& q : kQueries)
    TextButton(page, q.Caption, q.X, 5, q.W)->OnClick = [this, sub = q.Sub] { Monitor.ServerButtonClick(sub); };
  Label(page, 5, 32, "命令用:");
  new widgets::TQo_LineMemo(page, &Monitor.Memo1, 5, 50, 300, 350);
  Label(page, 315, 32, "持續監控用:");
  new widgets::TQo_LineMemo(page, &Monitor.Memo2, 315, 50, 300, 250);
  Label(page, 315, 306, "持續監控項目");
  fields_.Bind(new widgets::TQo_CheckBox(page, base::Big5Text("伺服器連線狀態"), 315, 324, 150),
               &Monitor.ServerWatchBox);
  // The label keeps the address of the string, so a mark is changed by writing to marks_, and the
  // array has to stay in place.
  new TTextLabel(page, 470, 324, "", &marks_[0]);
  TextButton(page, "設定監控", 315, 350, 80)->OnClick = [this] { Monitor.Button8Click(); };
  TextButton(page, "取消監控", 400, 350, 80)->OnClick = [this] { Monitor.Button22Click(); };
}

void TMonitorWindow::MakePlayerPage(widgets::TQo_GrBasic* page) {
  Label(page, 5, 8, "ID:");
  fields_.Bind(TextEditor(page, 30, 5, 100, 20, "", 0, 10), &Monitor.IdEdit);
  Label(page, 140, 8, "Str:");
  fields_.Bind(TextEditor(page, 175, 5, 140, 20, "", 0, 15), &Monitor.StrEdit);
  TextButton(page, "查所在分流", 325, 5, 90)->OnClick = [this] { Monitor.Button10Click(); };
  TextButton(page, "查同IP角色", 420, 5, 90)->OnClick = [this] { Monitor.Button17Click(); };
  new widgets::TQo_LineMemo(page, &Monitor.Memo5, 5, 30, page->W - 10, 100);
  PageControl2 = new widgets::TQo_TabPages(page, 5, 135, page->W - 10, page->H - 140);
  for (int slot = 0; slot < TMonitorManager::kSlots; ++slot) {
    const auto i = static_cast<std::size_t>(slot);
    widgets::TQo_TabPage* trace = PageControl2->AddPage(base::Big5Text("監控") + std::to_string(slot + 1));
    TTraceSlot& state = Monitor.Traces[i];
    new TTextLabel(trace, 5, 2, "", &state.Caption);
    fields_.Bind(new widgets::TQo_CheckBox(trace, base::Big5Text("協定追蹤"), 5, 22, 90), &state.ProtocolBox);
    // Slot i has its protocol mark at 1 + 2i and its chat mark at 2 + 2i: 1 and 2, 3 and 4, 5 and
    // 6. Index 0 is the server watch's. FramePass must use the same layout.
    new TTextLabel(trace, 100, 22, "", &marks_[1 + 2 * i]);
    fields_.Bind(new widgets::TQo_CheckBox(trace, base::Big5Text("對話內容"), 130, 22, 90), &state.ChatBox);
    new TTextLabel(trace, 225, 22, "", &marks_[2 + 2 * i]);
    SetButtons[i] = TextButton(trace, "設定監控", 260, 20, 80, 20, "btn_module_1", 0xFF0000);
    // The buttons of all three pages share one handler that takes no slot; the manager goes by its
    // TracePage, which therefore has to match the page shown.
    SetButtons[i]->OnClick = [this] { Monitor.Button5Click(); };
    TextButton(trace, "取消監控", 345, 20, 80, 20, "btn_module_1", 0x0000FF)->OnClick = [this] {
      Monitor.Button12Click();
    };
    Label(trace, 5, 46, "協定追蹤用:");
    new widgets::TQo_LineMemo(trace, &state.ProtocolMemo, 5, 64, 295, 160);
    SaveProtocolButtons[i] = TextButton(trace, "協定存檔", 5, 228, 80);
    SaveProtocolButtons[i]->OnClick = [this] { Monitor.Button7Click(); };
    Label(trace, 305, 46, "對話監控用:");
    new widgets::TQo_LineMemo(trace, &state.ChatMemo, 305, 64, 295, 160);
    SaveChatButtons[i] = TextButton(trace, "對話存檔", 305, 228, 80);
    SaveChatButtons[i]->OnClick = [this] { Monitor.Button6Click(); };
  }
  // Passes the player's change of page on to the manager, which then puts that slot's id into the
  // ID field.
  PageControl2->OnChange = [this] { Monitor.PageControl2Change(PageControl2->ActivePage); };
}

void TMonitorWindow::MakeSupportPage(widgets::TQo_GrBasic* page) {
  TextButton(page, "金錢增幅", 5, 5, 80)->OnClick = [this] { Monitor.IncreaseButtonClick(1); };
  TextButton(page, "經驗值增幅", 90, 5, 90)->OnClick = [this] { Monitor.IncreaseButtonClick(2); };
  TextButton(page, "IV增幅", 185, 5, 70)->OnClick = [this] { Monitor.IncreaseButtonClick(3); };
  new widgets::TQo_LineMemo(page, &Monitor.Memo8, 5, 30, page->W - 10, page->H - 35);
}

void TMonitorWindow::Show() {
  // The manager's flag is kept in step with the form, so code that holds only the manager can tell
  // whether the window is open.
  Monitor.Visible = true;
  TQo_Form::Show();
}

void TMonitorWindow::Hide() {
  Monitor.Visible = false;
  TQo_Form::Hide();
}

void TMonitorWindow::FramePass(widgets::TQo_HInputDevice& Device) {
  // The other direction of OnChange: when the manager's page was changed elsewhere, the tabs
  // follow it. The comparison avoids setting the page anew every frame.
  if (PageControl2->ActivePage != Monitor.TracePage) PageControl2->SetActivePage(Monitor.TracePage);
  marks_[0] = Monitor.ServerWatchMark ? "v" : "";
  for (std::size_t i = 0; i < Monitor.Traces.size(); ++i) {
    marks_[1 + 2 * i] = Monitor.Traces[i].ProtocolMark ? "v" : "";
    marks_[2 + 2 * i] = Monitor.Traces[i].ChatMark ? "v" : "";
  }
  // Comes before the form's own pass, so that pass already works with this frame's marks and field
  // values.
  fields_.Follow();
  TQo_Form::FramePass(Device);
}

}  // namespace tools
