/*
 * Lays the console's controls over a TGmForm and keeps the two in step. Typing and clicks write
 * straight into the form or call its handlers; in the other direction, FramePass copies what the
 * form has gained since into the controls once per frame. The controls and lambdas hold raw
 * addresses inside the form and this window, so the form must outlive the window. The constructor
 * makes all pages before the first frame and hooks itself to the form, and the destructor undoes
 * that hook.
 */
#include "tools/gm/console_window.h"

#include "base/big5_text.h"
#include "platform/devices/input.h"
#include "tools/gm/gm_form.h"
#include "tools/tool_widgets.h"
#include "tools/tools_seams.h"
#include "widgets/lists/combo_box.h"

namespace tools {

namespace {

std::string Big5(const char* utf8) { return base::Big5Text(utf8); }

}  // namespace

// Fills the editor before setting OnChange, so the first fill does not run `changed`. Both
// pointers are kept for Follow, so the string must stay at its address as long as the editor is in
// use. The editor's OnChange belongs to the binding from here on.
void TFieldBindings::Bind(widgets::TQo_Editor* editor, std::string* text, std::function<void()> changed) {
  editor->SetText(*text);
  editor->OnChange = [editor, text, changed = std::move(changed)] {
    *text = editor->Text;
    // Runs after the state is written, so the handler already reads the new text there.
    if (changed) changed();
  };
  editors_.emplace_back(editor, text);
}

// The same tie for a check box, whose number becomes a bool in the state. The click handler reads
// Checked as it stands, so it counts on the box having switched itself before OnClick runs.
void TFieldBindings::Bind(widgets::TQo_CheckBox* box, bool* checked, std::function<void()> changed) {
  box->Checked = *checked ? 1 : 0;
  box->OnClick = [box, checked, changed = std::move(changed)] {
    *checked = box->Checked != 0;
    if (changed) changed();
  };
  boxes_.emplace_back(box, checked);
}

// The state wins over the control. An editor is rewritten only when the texts differ, so one being
// typed in, whose OnChange has already stored its text, is left alone.
void TFieldBindings::Follow() {
  for (auto& [editor, text] : editors_)
    if (editor->Text != *text) editor->SetText(*text);
  for (auto& [box, checked] : boxes_) box->Checked = *checked ? 1 : 0;
}

TGmConsoleWindow::TGmConsoleWindow(TGmForm& form) : Form(form) {
  Name = "TGmForm";
  SetPicture("form_module", 100, 60, kW, kH, 1, 0, 0, 200, 180);
  Visible = 0;
  Label(this, 12, 6, "GmForm");
  CloseButton(this, W - 25, 5);
  PageControl1 = new widgets::TQo_TabPages(this, 10, 28, kW - 20, kH - 38);
  // The pages are fetched below by TGmForm's page constants, so the order of these captions has to
  // agree with those numbers. A caption put in the middle would shift each page after it.
  static constexpr const char* kPages[] = {"TabSheet1", "留言板", "線上玩家", "組織", "Function",
                                           "瞬移",      "GM中心", "自動發言", "IP:"};
  for (const char* caption : kPages) PageControl1->AddPage(Big5(caption));
  PageControl1->OnChange = [this] { Form.ActivePage = PageControl1->ActivePage; };
  // These builders have to run before the first frame: FramePass uses PageControl2, roles_,
  // ComboBox1 and the broadcast rows without testing them for null.
  MakeRolePage(PageControl1->Page(TGmForm::kRolePage));
  TextButton(PageControl1->Page(TGmForm::kBoardPage), "公共留言版", 5, 5, 90)->OnClick = [this] {
    Form.Button55Click();
  };
  MakeFunctionPage(PageControl1->Page(TGmForm::kFunctionPage));
  MakeTeleportPage(PageControl1->Page(TGmForm::kTeleportPage));
  MakeCentrePage(PageControl1->Page(TGmForm::kCentrePage));
  MakeBroadcastPage(PageControl1->Page(TGmForm::kBroadcastPage));
  MakeIpPage(PageControl1->Page(TGmForm::kIpPage));
  PageControl1->SetActivePage(Form.ActivePage);
  // The form has no pointer to its window; it brings the window up through this hook.
  Form.OnShown = [this] { Show(); };
  if (TGameMasterTools* tools = GameMasterTools()) tools->Windows.Console = this;
}

// The hook holds this window's address and the form lives on, so it is cleared here. The console
// entry is cleared only while it still names this window; one registered later keeps its place.
TGmConsoleWindow::~TGmConsoleWindow() {
  Form.OnShown = nullptr;
  if (TGameMasterTools* tools = GameMasterTools(); tools && tools->Windows.Console == this)
    tools->Windows.Console = nullptr;
}

void TGmConsoleWindow::MakeRolePage(widgets::TQo_GrBasic* page) {
  PageControl3 = new widgets::TQo_TabPages(page, 5, 5, page->W - 10, page->H - 10);
  widgets::TQo_TabPage* first = PageControl3->AddPage(Big5("角色1"));
  widgets::TQo_TabPage* second = PageControl3->AddPage(Big5("角色2"));
  // The memos get the addresses of the form's line lists, so they need no entry in fields_.
  new widgets::TQo_LineMemo(first, &Form.Memo1, 5, 5, first->W - 10, first->H - 10);
  new widgets::TQo_LineMemo(second, &Form.Memo9, 5, 5, second->W - 10, second->H - 10);
}

void TGmConsoleWindow::MakeFunctionPage(widgets::TQo_GrBasic* page) {
  Label(page, 5, 10, "ID:");
  fields_.Bind(TextEditor(page, 30, 8, 80, 20, "", 0, 10), &Form.IDEdit);
  Label(page, 120, 10, "String:");
  fields_.Bind(TextEditor(page, 180, 8, 200, 20, "", 0, 255), &Form.StrEdit);
  // A pick in the list writes the field without an edit: the state follows it.
  ComboBox1 = new widgets::THJ_ComboBox(page);
  ComboBox1->SetPicture("editorBG", 395, 8, 60, 20, 1, 0, 0, 50, 20);
  ComboBox1->SetArrowPicture("");
  ComboBox1->LayoutList();
  for (const char* item : {"1", "3", "5"}) ComboBox1->AddItem(item);
  // FramePass copies the box's text into the state and not the other way round, so the box must
  // start with the state's text or the first frame would overwrite it.
  ComboBox1->SetText(Form.ComboBox1);
  Label(page, 5, 36, "IP:");
  for (std::size_t i = 0; i < Form.IPEdit.size(); ++i) {
    widgets::TQo_Editor* edit = TextEditor(page, 30 + 40 * static_cast<int32_t>(i), 34, 36, 20, "", 1, 3);
    edit->SetHint(Big5("(0~255)"));
    fields_.Bind(edit, &Form.IPEdit[i]);
  }
  static constexpr const char* kAnswers[] = {"答1:", "答2:", "答3:", "答4:"};
  // The loop runs over the form's answers but reads kAnswers by the same index, so Ans may have at
  // most four entries.
  for (std::size_t i = 0; i < Form.Ans.size(); ++i) {
    const int32_t x = 5 + 145 * static_cast<int32_t>(i);
    Label(page, x, 62, kAnswers[i]);
    fields_.Bind(TextEditor(page, x + 36, 60, 100, 20, "", 0, 255), &Form.Ans[i]);
  }
  fields_.Bind(TextEditor(page, 5, 86, 370, 20, "", 0, 255), &Form.Memo6);
  Memo5 = new widgets::TQo_LineMemo(page, &Form.Memo5, 5, 112, 370, 250);
  TextButton(page, "Clear", 5, 366)->OnClick = [this] { Form.Button37Click(); };
  roles_ = new widgets::TQo_RadioGroup(page, Big5("選擇角色"), {Big5("角色1"), Big5("角色2")}, 385, 86, 190);
  roles_->ItemIndex = Form.RoleChoice;
  roles_->OnClick = [this] { Form.RoleChoice = roles_->ItemIndex; };
  Label(page, 385, 150, "禁言頻道");
  static constexpr const char* kChannels[] = {"全(1)", "輕(2)", "密(4)", "隊(8)", "組(16)", "盟(32)", "GM(64)"};
  // `shown` counts visible boxes only, so the hidden one leaves no gap. "GM(64)" has i = 6 but
  // shown = 5, which puts it at x = 385 + 95 = 480 and y = 168 + 36 = 204.
  for (std::size_t i = 0, shown = 0; i < ChannelBoxes.size(); ++i) {
    const int32_t x = 385 + 95 * static_cast<int32_t>(shown % 2), y = 168 + 18 * static_cast<int32_t>(shown / 2);
    ChannelBoxes[i] = new widgets::TQo_CheckBox(page, Big5(kChannels[i]), x, y, 90);
    // The seven boxes share one handler that is not told which box changed; MuteChannels[i] is
    // already written when it runs. The hidden box is bound too and follows its state.
    fields_.Bind(ChannelBoxes[i], &Form.MuteChannels[i], [this] { Form.CheckBox3Click(); });
    // "盟(32)" is made but never shown.
    if (i == 5)
      ChannelBoxes[i]->SetVisible(0);
    else
      ++shown;
  }
  new TTextLabel(page, 480, 222, "", &Form.Label26);
  CheckBox2 = new widgets::TQo_CheckBox(page, Big5("戴耳機"), 385, 222, 90);
  fields_.Bind(CheckBox2, &Form.Headset);
  Label(page, 385, 248, "自定帳號");
  GSIDEdit = TextEditor(page, 385, 266, 120, 20, "", 0, static_cast<int32_t>(TGmForm::kMaxServerIdBytes));
  fields_.Bind(GSIDEdit, &Form.GSIDEdit);
  Button62 = TextButton(page, "查對應Id", 510, 266, 70);
  Button62->OnClick = [this] { Form.Button62Click(); };
  new widgets::TQo_LineMemo(page, &Form.Memo10, 385, 292, 195, 94);
  TextButton(page, "Clear", 385, 390)->OnClick = [this] { Form.Button53Click(); };
}

void TGmConsoleWindow::MakeTeleportPage(widgets::TQo_GrBasic* page) {
  TreeView1 = new widgets::TQo_StringGrid(page, &locations_, {250}, 5, 5, 250, 380);
  // The row number goes to the form as it is, so row i of locations_ must stand for
  // Form.Locations[i]. FramePass fills the rows in that order.
  TreeView1->OnSelectCell = [this](std::size_t row, uint8_t) { Form.TreeView1Click(row); };
  Label(page, 270, 10, "SceneNum:");
  fields_.Bind(TextEditor(page, 350, 8, 80, 20, "", 1, 10), &Form.Edit6);
  Label(page, 270, 36, "X:");
  fields_.Bind(TextEditor(page, 350, 34, 80, 20, "", 1, 10), &Form.Edit7);
  Label(page, 270, 62, "Y:");
  fields_.Bind(TextEditor(page, 350, 60, 80, 20, "", 1, 10), &Form.Edit8);
  TextButton(page, "Close Form", 270, 100, 90)->OnClick = [this] { Form.Button36Click(); };
}

void TGmConsoleWindow::MakeCentrePage(widgets::TQo_GrBasic* page) {
  PageControl2 = new widgets::TQo_TabPages(page, 5, 5, page->W - 10, page->H - 10);
  widgets::TQo_TabPage* online = PageControl2->AddPage(Big5("在線名單"));
  widgets::TQo_TabPage* channels = PageControl2->AddPage(Big5("所有頻道"));
  widgets::TQo_TabPage* letters = PageControl2->AddPage(Big5("信件"));
  PageControl2->OnChange = [this] { Form.CentrePage = PageControl2->ActivePage; };
  // The width of the first inner page serves the other two as well.
  const int32_t w = online->W - 10;
  StringGrid3 = new widgets::TQo_StringGrid(online, &Form.StringGrid3, {100, 200, 100}, 5, 5, w, online->H - 10);
  StringGrid4 = new widgets::TQo_StringGrid(channels, &Form.StringGrid4, {100, 100, 340}, 5, 5, w, 200);
  new widgets::TQo_LineMemo(channels, &Form.Memo7, 5, 210, w, channels->H - 215);
  StringGrid5 = new widgets::TQo_StringGrid(letters, &Form.StringGrid5, {80, 160, 300}, 5, 5, w, 200);
  // The Ctrl state is handed over first, so the form already has it when it handles the click on
  // the row.
  StringGrid5->OnSelectCell = [this](std::size_t row, uint8_t shift) {
    Form.StringGrid5KeyDown((shift & platform::kCtrlDown) != 0);
    Form.StringGrid5Click(row);
  };
  Label(letters, 5, 212, "回信內容");
  fields_.Bind(TextEditor(letters, 80, 210, w - 75, 20, "", 0, 255), &Form.Edit4);
  new widgets::TQo_LineMemo(letters, &Form.Memo8, 5, 236, 300, letters->H - 241);
  Button46 = TextButton(letters, "傳送", 320, 236);
  Button46->OnClick = [this] { Form.Button46Click(); };
  TextButton(letters, "清除", 380, 236)->OnClick = [this] { Form.Button47Click(); };
  TextButton(letters, "查玩家", 440, 236)->OnClick = [this] { Form.Button48Click(); };
}

void TGmConsoleWindow::MakeBroadcastPage(widgets::TQo_GrBasic* page) {
  static constexpr const char* kRows[] = {
      "邱比特吶喊1:", "邱比特吶喊2:", "邱比特吶喊3:", "邱比特吶喊4:", "邱比特吶喊5:"};
  // The button and editor arrays and the captions have five entries, so TGmForm::kRows must not
  // exceed 5. The rows stand at y = 10, 46, 82, 118 and 154, above the stop-all button at 200.
  // Each lambda copies its row number, as the loop variable is gone by the time of a click.
  for (int row = 0; row < TGmForm::kRows; ++row) {
    const int32_t y = 10 + 36 * row;
    const auto i = static_cast<std::size_t>(row);
    Label(page, 5, y + 2, kRows[row]);
    MsgEdit[i] = TextEditor(page, 105, y, 300, 20, "", 0, static_cast<int32_t>(TGmForm::kMaxBroadcastBytes));
    fields_.Bind(MsgEdit[i], &Form.Rows[i].Message);
    TimeEdit[i] = TextEditor(page, 410, y, 40, 20, "", 0, 5);
    fields_.Bind(TimeEdit[i], &Form.Rows[i].Minutes);
    Label(page, 452, y + 2, "分");
    BtnStart[i] = TextButton(page, "開始", 470, y, 50);
    BtnStart[i]->OnClick = [this, row] { Form.BtnStartClick(row); };
    BtnStop[i] = TextButton(page, "停止", 525, y, 50);
    BtnStop[i]->OnClick = [this, row] { Form.BtnStopClick(row); };
  }
  Button59 = TextButton(page, "全停", 5, 200);
  Button59->OnClick = [this] { Form.Button59Click(); };
}

void TGmConsoleWindow::MakeIpPage(widgets::TQo_GrBasic* page) {
  // The memo ends at H - 35, just above the button at H - 30.
  new widgets::TQo_LineMemo(page, &Form.Memo11, 5, 5, page->W - 10, page->H - 40);
  TextButton(page, "Clear", 5, page->H - 30)->OnClick = [this] { Form.Button61Click(); };
}

// Clears the form's flag along with the window's own, so that a console closed from its window
// does not still count as open in the state.
void TGmConsoleWindow::Hide() {
  Form.Visible = false;
  TQo_Form::Hide();
}

void TGmConsoleWindow::FramePass(widgets::TQo_HInputDevice& Device) {
  // The form can be closed without the window being told. This pass runs for a hidden window too,
  // but only hiding is caught here; showing comes through OnShown.
  if (!Form.Visible && Visible) {
    Hide();
    return;
  }
  PageControl1->SetTabVisible(TGmForm::kIpPage, Form.IpPageShown);
  // The pages are switched only on a difference, so an unchanged page is not set again each frame.
  // The IP tab's visibility is settled first, in case the state asks for that page in the same
  // frame.
  if (PageControl1->ActivePage != Form.ActivePage) PageControl1->SetActivePage(Form.ActivePage);
  if (PageControl2->ActivePage != Form.CentrePage) PageControl2->SetActivePage(Form.CentrePage);
  roles_->ItemIndex = Form.RoleChoice;
  // This one goes from control to state, since a pick in the list reports no edit.
  Form.ComboBox1 = ComboBox1->Text;
  fields_.Follow();
  for (std::size_t i = 0; i < Form.Rows.size(); ++i) {
    // A running row can only be stopped: its start button is off and its two fields are locked
    // until the form clears Running.
    const bool running = Form.Rows[i].Running;
    BtnStart[i]->Enabled = running ? 0 : 1;
    BtnStop[i]->Enabled = running ? 1 : 0;
    MsgEdit[i]->Enabled = TimeEdit[i]->Enabled = running ? 0 : 1;
    MsgEdit[i]->ReadOnly = TimeEdit[i]->ReadOnly = running ? 1 : 0;
  }
  // The rows start at one and are taken never to fall below it, hence the max: with no locations,
  // 1 is compared with 1 and not with 0, which would differ in every frame. The captions are
  // refilled only when the number of locations changes.
  if (locations_.size() != std::max<std::size_t>(Form.Locations.size(), 1)) {
    locations_.SetRowCount(Form.Locations.size());
    for (std::size_t i = 0; i < Form.Locations.size(); ++i) locations_[i] = {Form.Locations[i].Caption};
  }
  // The base pass comes last, so the controls handle this frame's input with the state already
  // copied in.
  TQo_Form::FramePass(Device);
}

}  // namespace tools
