// The window manager: registration, z-order and activation, the guarded tick
// and draw passes with their filters, the hovered widget's pop-up and pointer
// kind, Esc, unregistering, and the side surface's own manager.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

#include "probe_widget.h"
#include "seams/fight.h"
#include "seams/housing_utensils.h"
#include "seams/hud.h"
#include "seams/hud_hotkeys.h"
#include "seams/items.h"
#include "seams/missions.h"
#include "seams/player_values.h"
#include "testkit/heard_sounds.h"
#include "testkit/widget_harness.h"
#include "widgets/input_device.h"

namespace widgets_test {
namespace {

using testkit::Rgb565;
using widgets::TQo_GrBasic;

constexpr uint16_t kSky = Rgb565(1, 2, 3);
constexpr uint16_t kRed = Rgb565(31, 0, 0);
constexpr uint16_t kGreen = Rgb565(0, 63, 0);

class UiHandlerTest : public testkit::WidgetFixture {
 protected:
  UiHandlerTest() {
    h.Background = kSky;
    h.AddSolid("red", 20, 20, kRed);
    h.AddSolid("green", 20, 20, kGreen);
  }
  // A registered window drawn from a 20 x 20 picture at (x, y).
  Probe* Window(const std::string& name, int32_t x = 0, int32_t y = 0, const std::string& pic = "red",
                widgets::TQo_UIHandler* ui = nullptr) {
    auto* p = new Probe(Calls, name);
    p->SetPicture(pic, x, y, 20, 20, 0, 0, 0, 0, 0);
    (ui ? *ui : h.UI).Register(p);
    return p;
  }
  std::vector<std::string> Order(const widgets::TQo_UIHandler& ui) const {
    std::vector<std::string> names;
    for (const TQo_GrBasic* w : ui.ZOrder) names.push_back(w->Name);
    return names;
  }
  using Names = std::vector<std::string>;
};

TEST_F(UiHandlerTest, RegisterPutsOnTopAndHandsOverManagerAndColour) {
  h.UI.SetColorAll(0x123456);
  auto* a = new Probe(Calls, "a");
  auto* child = new Probe(Calls, "child", a);
  h.UI.Register(a);
  Probe* b = Window("b");
  EXPECT_EQ(Order(h.UI), (Names{"a", "b"}));
  EXPECT_EQ(h.UI.Registered, (std::vector<TQo_GrBasic*>{a, b}));
  EXPECT_EQ(h.UI.Count, 2);
  EXPECT_EQ(child->Handler, &h.UI);
  EXPECT_EQ(a->Color, 0x123456u);
  h.UI.Register(a);  // twice: nothing
  EXPECT_EQ(h.UI.Count, 2);
  h.UI.SetColorAll(0x0000FF);
  EXPECT_EQ(b->Color, 0x0000FFu);
}

TEST_F(UiHandlerTest, ShowAndHideMoveTopAndActiveWindow) {
  Probe* a = Window("a");
  Probe* b = Window("b");
  Probe* c = Window("c");
  a->SetVisible(0);
  b->SetVisible(0);
  c->SetVisible(0);
  a->Show();
  b->Show();
  EXPECT_EQ(Order(h.UI), (Names{"c", "a", "b"}));
  EXPECT_EQ(h.UI.ActiveWindow, b);
  b->Hide();
  EXPECT_EQ(Order(h.UI), (Names{"c", "b", "a"}));
  EXPECT_EQ(h.UI.ActiveWindow, a);
  a->Hide();  // nothing visible below: a stays on top and active
  EXPECT_EQ(Order(h.UI), (Names{"c", "b", "a"}));
  EXPECT_EQ(h.UI.ActiveWindow, a);
  // SetVisible shows without bringing to the front.
  c->SetVisible(1);
  EXPECT_EQ(Order(h.UI), (Names{"c", "b", "a"}));
  // Activating a window that is not registered only sets the active window.
  Probe loose(Calls, "loose");
  h.UI.Activate(&loose, true);
  EXPECT_EQ(h.UI.ActiveWindow, &loose);
  EXPECT_EQ(Order(h.UI), (Names{"c", "b", "a"}));
}

TEST_F(UiHandlerTest, ActivationAsksTheFormsBelowToDeactivate) {
  Probe* form = Window("form");
  form->WindowForm = true;
  Window("plain");
  Probe* top = Window("top");
  top->WindowForm = true;
  Calls.clear();
  h.UI.Activate(top, true);
  EXPECT_EQ(Calls, (Names{"form:SetActive(0)"}));
}

TEST_F(UiHandlerTest, ModalZIndexAndHideAll) {
  Probe* a = Window("a");
  Probe* b = Window("b");
  Probe* c = Window("c");
  h.UI.SetModal(true, a);
  EXPECT_EQ(h.UI.ModalPanel, a);
  EXPECT_EQ(Order(h.UI), (Names{"b", "c", "a"}));
  h.UI.SetModal(false, b);
  EXPECT_EQ(h.UI.ModalPanel, nullptr);

  h.UI.SetZIndex(a, 0);
  EXPECT_EQ(Order(h.UI), (Names{"a", "b", "c"}));
  h.UI.SetZIndex(a, 99);
  EXPECT_EQ(Order(h.UI), (Names{"b", "c", "a"}));
  h.UI.SetZIndex(b, -5);
  EXPECT_EQ(Order(h.UI), (Names{"b", "c", "a"}));

  h.UI.HideAll();
  EXPECT_EQ((std::vector<int>{a->Visible, b->Visible, c->Visible}), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Order(h.UI), (Names{"b", "c", "a"}));
}

TEST_F(UiHandlerTest, KeyFocusModeFocusesTheActiveWindowsDefaultChild) {
  Probe* a = Window("a");
  auto* child = new Probe(Calls, "child", a);
  a->Focus = child;
  h.UI.Activate(a, true);
  h.UI.SetKeyFocusMode(true);
  EXPECT_EQ(h.UI.KeyFocusMode, 1);
  EXPECT_EQ(h.Device.FStopObject, child);
  EXPECT_EQ(h.Device.FFocusedObject, child);
  h.Device.SetFocus(nullptr);
  h.UI.SetKeyFocusMode(false);
  EXPECT_EQ(h.Device.FFocusedObject, nullptr);
}

// Bottom to top, the stay-on-top windows after all others; in dialog-only mode
// only message windows and stay-on-top windows are drawn or hovered.
TEST_F(UiHandlerTest, DrawOrderStayOnTopAndDialogOnly) {
  Probe* pinned = Window("pinned", 0, 0, "green");
  pinned->StayOnTop = true;
  Probe* plain = Window("plain", 10, 0, "red");
  Probe* message = Window("message", 40, 0, "red");
  message->MessageWindow = true;
  h.Move(12, 5);
  h.Frame();
  EXPECT_EQ(h.Main.At(12, 5), kGreen);  // over the later window
  EXPECT_EQ(h.Main.At(25, 5), kRed);
  EXPECT_EQ(h.Device.FStopObject, pinned);

  h.UI.SetDialogOnly(1);
  h.Move(25, 5);
  h.Frame();
  EXPECT_EQ(h.Main.At(12, 5), kGreen);
  EXPECT_EQ(h.Main.At(25, 5), kSky);
  EXPECT_EQ(h.Main.At(45, 5), kRed);
  EXPECT_EQ(h.Device.FStopObject, nullptr);  // the plain window is not hit-tested
  (void)plain;
}

// A window that logs each pass it gets and runs a step once, inside its pass.
class PassProbe : public Probe {
 public:
  using Probe::Probe;
  std::function<void()> DuringPass;
  bool PassesWhileHidden() const override { return true; }
  void FramePass(widgets::TQo_HInputDevice& d) override {
    Note("Pass");
    if (auto step = std::exchange(DuringPass, nullptr)) step();
    Probe::FramePass(d);
  }
};

// The pinned windows are drawn after the others in the order the list has
// once the others have drawn, even when a pass adds, frees or moves windows;
// a hidden window still gets its pass.
TEST_F(UiHandlerTest, PinnedWindowsFollowTheOrderAsPassesChangeIt) {
  struct Case {
    const char* what;
    const char* actor;  // whose pass runs the step
    int step;
    Names passes;
  };
  enum { kNothing, kHideTop2, kAddPinned, kFreeTop2, kRaiseTop1 };
  const Case cases[] = {
      {"nothing", "plain", kNothing, {"plain", "upper", "top1", "top2"}},
      {"hidden still passed", "plain", kHideTop2, {"plain", "upper", "top1", "top2"}},
      {"added below", "plain", kAddPinned, {"plain", "upper", "top1", "top2", "late"}},
      {"freed below", "plain", kFreeTop2, {"plain", "upper", "top1"}},
      {"raised below", "plain", kRaiseTop1, {"plain", "upper", "top2", "top1"}},
      {"added among pinned", "top1", kAddPinned, {"plain", "upper", "top1", "top2", "late"}},
      {"freed among pinned", "top1", kFreeTop2, {"plain", "upper", "top1"}},
      {"raised among pinned", "top1", kRaiseTop1, {"plain", "upper", "top1", "top2", "top1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.UI.FreeAll();
    std::map<std::string, PassProbe*> w;
    for (const char* name : {"plain", "top1", "upper", "top2"}) {
      w[name] = new PassProbe(Calls, name);
      w[name]->StayOnTop = name[0] == 't';
      h.UI.Register(w[name]);
    }
    PassProbe* top1 = w["top1"];
    PassProbe* top2 = w["top2"];
    w[c.actor]->DuringPass = [&, step = c.step] {
      switch (step) {
        case kHideTop2:
          top2->Visible = 0;
          break;
        case kAddPinned: {
          auto* late = new PassProbe(Calls, "late");
          late->StayOnTop = true;
          h.UI.Register(late);
          break;
        }
        case kFreeTop2:
          h.UI.Unregister(top2);
          delete top2;
          break;
        case kRaiseTop1:
          h.UI.Activate(top1, true);
          break;
      }
    };
    Calls.clear();
    h.Frame();
    Names passes;
    for (const std::string& call : Calls) {
      if (call.ends_with(":Pass")) passes.push_back(call.substr(0, call.size() - 5));
    }
    EXPECT_EQ(passes, c.passes);
  }
}

// A form's pass as the windows have it: nothing at all while hidden, so the
// manager may leave it out; shown, it logs and may run a step once.
class FormProbe : public PassProbe {
 public:
  using PassProbe::PassProbe;
  bool PassesWhileHidden() const override { return false; }
  void FramePass(widgets::TQo_HInputDevice& d) override {
    if (Visible) PassProbe::FramePass(d);
  }
};

// Windows shown, hidden, raised, pinned or registered by another window's pass
// get their passes in the frame and the order they always had, though the
// manager no longer reads the hidden ones: a window shown above the one that
// shows it is drawn in that frame, one below it from the next frame on.
TEST_F(UiHandlerTest, HiddenWindowsLeftOutAreReachedOnceTheyChange) {
  struct Case {
    const char* what;
    const char* actor;
    int step;
    bool dialogOnly;
    Names first, second;  // the passes of the frame the step runs in, and of the next
  };
  enum { kNothing, kShowB, kHideC, kShowBBelow, kShowP, kPinC, kAddE, kRaiseB, kHideQ, kShowAndPinB };
  // Bottom to top: a c d q shown, b p hidden, p and q stay on top.
  const Names all = {"a", "c", "d", "q"};
  const Case cases[] = {
      {"nothing", "a", kNothing, false, all, all},
      {"shown above", "a", kShowB, false, {"a", "b", "c", "d", "q"}, {"a", "b", "c", "d", "q"}},
      {"hidden above", "a", kHideC, false, {"a", "d", "q"}, {"a", "d", "q"}},
      {"shown below", "d", kShowBBelow, false, all, {"a", "b", "c", "d", "q"}},
      {"pinned one shown", "a", kShowP, false, {"a", "c", "d", "p", "q"}, {"a", "c", "d", "p", "q"}},
      {"pinned", "a", kPinC, false, {"a", "d", "c", "q"}, {"a", "d", "c", "q"}},
      {"registered", "a", kAddE, false, {"a", "c", "d", "e", "q"}, {"a", "c", "d", "e", "q"}},
      {"raised and shown", "a", kRaiseB, false, {"a", "c", "d", "b", "q"}, {"a", "c", "d", "b", "q"}},
      {"pinned one hidden", "a", kHideQ, false, {"a", "c", "d"}, {"a", "c", "d"}},
      {"shown by a pinned one", "q", kShowB, false, all, {"a", "b", "c", "d", "q"}},
      {"pinned shown by a pinned one", "q", kShowP, false, all, {"a", "c", "d", "p", "q"}},
      {"shown and pinned", "c", kShowAndPinB, false, all, {"a", "c", "d", "b", "q"}},
      {"dialog only, shown above", "a", kShowB, true, {"a", "b", "q"}, {"a", "b", "q"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.UI.FreeAll();
    h.UI.SetDialogOnly(c.dialogOnly ? 1 : 0);
    std::map<std::string, FormProbe*> w;
    for (const char* name : {"a", "b", "c", "d", "p", "q"}) {
      w[name] = new FormProbe(Calls, name);
      w[name]->StayOnTop = name[0] == 'p' || name[0] == 'q';
      w[name]->MessageWindow = name[0] == 'a' || name[0] == 'b';
      w[name]->Visible = name[0] != 'b' && name[0] != 'p';
      h.UI.Register(w[name]);
    }
    const auto passes = [&] {
      Calls.clear();
      h.Frame();
      Names got;
      for (const std::string& call : Calls)
        if (call.ends_with(":Pass")) got.push_back(call.substr(0, call.size() - 5));
      return got;
    };
    EXPECT_EQ(passes(), (c.dialogOnly ? Names{"a", "q"} : all)) << "before";
    w[c.actor]->DuringPass = [&, step = c.step] {
      switch (step) {
        case kShowB:
        case kShowBBelow:
          w["b"]->Visible = 1;
          break;
        case kHideC:
          w["c"]->SetVisible(0);
          break;
        case kShowP:
          w["p"]->SetVisible(1);
          break;
        case kPinC:
          w["c"]->StayOnTop = 1;
          break;
        case kAddE: {
          auto* e = new FormProbe(Calls, "e");
          h.UI.Register(e);
          break;
        }
        case kRaiseB:
          w["b"]->Show();
          break;
        case kHideQ:
          w["q"]->Visible = 0;
          break;
        case kShowAndPinB:
          w["b"]->StayOnTop = 1;
          w["b"]->Visible = 1;
          break;
      }
    };
    EXPECT_EQ(passes(), c.first);
    EXPECT_EQ(passes(), c.second);
  }
  h.UI.SetDialogOnly(0);
}

// The tick reaches only the windows whose Tick does something, by index as
// before: one registered above by a tick ticks in the same walk, and one taken
// out below shifts the walk over the window that slid into its place.
TEST_F(UiHandlerTest, TheTickReachesTheTickingWindowsAsTheListChanges) {
  struct Case {
    const char* what;
    int step;
    Names ticks;
  };
  enum { kNothing, kAddAbove, kRemoveAbove, kRemoveBelow, kRaiseBelow };
  const Case cases[] = {
      {"nothing", kNothing, {"t1", "t2", "t3"}},           {"registered above", kAddAbove, {"t1", "t2", "t3", "t4"}},
      {"removed above", kRemoveAbove, {"t1", "t2", "t3"}}, {"removed below", kRemoveBelow, {"t1", "t2"}},
      {"raised below", kRaiseBelow, {"t1", "t2", "t1"}},
  };
  // A window that steps once in its tick.
  class Ticker : public Probe {
   public:
    using Probe::Probe;
    std::function<void()> DuringTick;
    void Tick() override {
      Probe::Tick();
      if (auto step = std::exchange(DuringTick, nullptr)) step();
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.UI.FreeAll();
    // Plain windows, whose Tick is the empty one, between the ticking ones.
    std::map<std::string, TQo_GrBasic*> w;
    for (const char* name : {"t1", "x1", "t2", "t3", "x2"}) {
      w[name] = name[0] == 't' ? static_cast<TQo_GrBasic*>(new Ticker(Calls, name)) : new TQo_GrBasic();
      w[name]->Name = name;
      h.UI.Register(w[name]);
    }
    static_cast<Ticker*>(w["t2"])->DuringTick = [&, step = c.step] {
      switch (step) {
        case kAddAbove:
          h.UI.Register(new Ticker(Calls, "t4"));
          break;
        case kRemoveAbove:
        case kRemoveBelow: {
          TQo_GrBasic* gone = w[step == kRemoveAbove ? "x2" : "x1"];
          h.UI.Unregister(gone);
          delete gone;
          break;
        }
        case kRaiseBelow:
          h.UI.SetZIndex(w["t1"], 5);
          break;
      }
    };
    Calls.clear();
    h.UI.TickAll();
    Names ticks;
    for (const std::string& call : Calls)
      if (call.ends_with(":Tick")) ticks.push_back(call.substr(0, call.size() - 5));
    EXPECT_EQ(ticks, c.ticks);
  }
}

// A faulty window is skipped, counted and reported; the windows above it still
// tick and draw.
TEST_F(UiHandlerTest, EachWindowIsGuardedOnItsOwn) {
  Probe* faulty = Window("faulty", 0, 0, "green");
  Probe* above = Window("above", 10, 0, "red");
  faulty->ThrowOnTick = true;
  faulty->ThrowOnPaint = true;
  std::vector<std::string> reported;
  h.UI.OnFault = [&](const TQo_GrBasic& w, const std::string& what) { reported.push_back(w.Name + " " + what); };
  Calls.clear();
  h.Move(15, 5);
  h.Frame();
  EXPECT_EQ(Calls, (Names{"faulty:Tick", "above:Tick"}));
  EXPECT_EQ(h.Main.At(25, 5), kRed);
  EXPECT_EQ(h.Device.FStopObject, above);
  EXPECT_EQ(reported, (Names{"faulty tick fault", "faulty paint fault"}));
  EXPECT_EQ(h.UI.FaultCount, 2u);
  h.UI.OnFault = nullptr;
}

TEST_F(UiHandlerTest, GuardedFaultsReachTheHarnessLog) {
  Window("faulty")->ThrowOnPaint = true;
  h.Frame();
  ASSERT_EQ(h.Faults.size(), 1u);
  EXPECT_EQ(h.Faults[0], "faulty: paint fault");
  ExpectedFaults = 1;
}

// Hover is rebuilt by each draw pass; events in between use the last one.
TEST_F(UiHandlerTest, HoverComesFromTheLastDrawPass) {
  Probe* a = Window("a", 0, 0);
  Probe* b = Window("b", 50, 0);
  h.Move(5, 5);
  h.Frame();
  ASSERT_EQ(h.Device.FStopObject, a);
  h.Move(55, 5);  // no frame yet
  EXPECT_EQ(h.Device.FStopObject, a);
  Calls.clear();
  EXPECT_TRUE(h.Press(55, 5));
  EXPECT_TRUE(Calls.empty());  // a plain widget gets no press
  a->Component = true;
  Calls.clear();
  h.Press(55, 5);
  EXPECT_EQ(Calls, (Names{"a:SetActive(0)", "a:MouseDown"}));
  h.Frame();
  EXPECT_EQ(h.Device.FStopObject, b);
  // A widget no longer drawn is no longer hovered, and the pointer goes back
  // to the primary kind.
  b->SetVisible(0);
  h.Pointer.Calls.clear();
  h.Frame();
  EXPECT_EQ(h.Device.FStopObject, nullptr);
  EXPECT_EQ(h.Pointer.Calls, (Names{"cursor -1"}));
}

struct FakePopups : seams::Hud, seams::HudHotKeys {
  std::vector<std::string> calls;
  void ShowItemInfo(TQo_GrBasic& w) override { calls.push_back("item " + w.Name); }
  void ShowSkillTreeButton(TQo_GrBasic& w) override { calls.push_back("skill button " + w.Name); }
  void ShowSkillTreeView(TQo_GrBasic& w) override { calls.push_back("skill view " + w.Name); }
  void ShowSkillStudy(TQo_GrBasic& w) override { calls.push_back("study " + w.Name); }
  void ShowNpcSkillStudy(TQo_GrBasic& w) override { calls.push_back("npc study " + w.Name); }
  void ShowTreeNode(TQo_GrBasic& w) override { calls.push_back("tree " + w.Name); }
  void ShowBuilding(TQo_GrBasic& w, widgets::TQo_HInputDevice&) override { calls.push_back("building " + w.Name); }
  void HideItemInfo() override { calls.push_back("hide item"); }
  void HideSkillInfo() override { calls.push_back("hide skill"); }
};

struct FakeItems : seams::Items {
  TQo_GrBasic* chosen = nullptr;
  bool hasSlot = false;
  TQo_GrBasic* RoleWindowChosenItem() override { return chosen; }
  bool RoleWindowHasChosenSlot() override { return hasSlot; }
};

struct FakeFightAndDungeon : seams::Fight, seams::Missions {
  std::vector<std::string> calls;
  void SetPointerOverWidget(bool over) override { calls.push_back(over ? "over" : "not over"); }
  void ClearOrderHover() override { calls.push_back("clear order hover"); }
};

TEST_F(UiHandlerTest, HoveredClassChoosesTheInfoPopup) {
  FakePopups popups;
  FakeItems items;
  base::ScopedService<seams::Hud> p(popups);
  base::ScopedService<seams::HudHotKeys> hotKeys(popups);
  base::ScopedService<seams::Items> i(items);
  Probe* w = Window("w");
  Probe slotItem(Calls, "slot");
  struct Case {
    THoverInfo info;
    bool chosen, hasSlot;
    Names expected;
  };
  const Case cases[] = {
      {THoverInfo::ItemSlot, false, false, {"item w"}},
      {THoverInfo::SkillTreeButton, false, false, {"skill button w"}},
      {THoverInfo::SkillTreeView, false, false, {"skill view w"}},
      {THoverInfo::SkillStudy, false, false, {"study w"}},
      {THoverInfo::NpcSkillStudy, false, false, {"npc study w"}},
      {THoverInfo::RoleWindow, true, true, {"item slot"}},
      {THoverInfo::RoleWindow, false, true, {"hide skill"}},
      {THoverInfo::StructTreeList, false, false, {}},
      {THoverInfo::TreeList, false, false, {"tree w"}},
      {THoverInfo::CityWindow, false, false, {"building w"}},
      {THoverInfo::None, false, false, {"hide item", "hide skill"}},
      {THoverInfo::None, false, true, {"hide skill"}},
  };
  h.Move(5, 5);
  for (const Case& c : cases) {
    w->Info = c.info;
    items.chosen = c.chosen ? &slotItem : nullptr;
    items.hasSlot = c.hasSlot;
    popups.calls.clear();
    h.Frame();
    EXPECT_EQ(popups.calls, c.expected) << static_cast<int>(c.info);
  }
}

TEST_F(UiHandlerTest, FightFlagAndDungeonMarkFollowTheHover) {
  FakeFightAndDungeon fake;
  base::ScopedService<seams::Fight> f(fake);
  base::ScopedService<seams::Missions> d(fake);
  Probe* w = Window("w");
  h.Move(5, 5);
  h.Frame();
  w->OrderList = true;
  h.Frame();
  h.Move(100, 100);
  h.Frame();
  EXPECT_EQ(fake.calls, (Names{"over", "clear order hover", "over", "not over", "clear order hover"}));
}

struct FakeUtensils : seams::PlayerValues, seams::HousingUtensils {
  uint16_t inUse = 0, namedPlayers = 0;
  uint16_t UtensilInUse() override { return inUse; }
  bool NamedPlayerUsesUtensil(uint16_t id) override { return id == namedPlayers; }
};

TEST_F(UiHandlerTest, PointerKindOfTheHoveredWidget) {
  FakeUtensils fake;
  base::ScopedService<seams::PlayerValues> lp(fake);
  base::ScopedService<seams::HousingUtensils> hs(fake);
  Probe* w = Window("w");
  struct Case {
    TGroundKind ground;
    uint16_t id, inUse, named;
    int8_t cursor;
    Names expected;
  };
  const Case cases[] = {
      {TGroundKind::None, 0, 0, 0, 2, {"alt 2"}},
      {TGroundKind::None, 0, 0, 0, 0, {"alt 0"}},
      {TGroundKind::GroundUtensil, 7, 7, 0, 2, {}},             // the player's own utensil: unchanged
      {TGroundKind::GroundUtensil, 7, 3, 7, 2, {"cursor -1"}},  // another player uses it
      {TGroundKind::GroundUtensil, 7, 3, 9, 5, {"alt 5"}},
      {TGroundKind::HousePillar, 7, 7, 7, 4, {"alt 4"}},
  };
  h.Move(5, 5);
  for (const Case& c : cases) {
    w->Ground = c.ground;
    w->Utensil = c.id;
    w->Cursor = c.cursor;
    fake.inUse = c.inUse;
    fake.namedPlayers = c.named;
    h.Pointer.Calls.clear();
    h.Pointer.AltKind = -7, h.Pointer.UseAlt = 0;  // no alternate kind set
    h.Frame();
    Names seen = h.Pointer.Calls;
    if (h.Pointer.UseAlt) seen.push_back("alt " + std::to_string(h.Pointer.AltKind));
    EXPECT_EQ(seen, c.expected) << int(c.ground) << " " << c.id;
  }
}

TEST_F(UiHandlerTest, EscHidesTheTopClosableWindowPassesTheExemptOnesAndStopsAtTheMiniMap) {
  struct Case {
    const char* name;
    std::vector<TWindowRole> roles;  // bottom to top
    std::vector<bool> closable;
    uint8_t memory;
    std::string closed;  // empty: none
  };
  const Case cases[] = {
      {"chat and hot keys on top",
       {TWindowRole::Plain, TWindowRole::ChatOutput, TWindowRole::HotKeyBar},
       {true, true, true},
       0,
       "w0"},
      {"every exempt bar",
       {TWindowRole::Plain, TWindowRole::MainButtonBar, TWindowRole::FuncButtonBar, TWindowRole::Waymark},
       {true, true, true, true},
       0,
       "w0"},
      {"not closable", {TWindowRole::Plain, TWindowRole::Plain}, {true, false}, 0, "w0"},
      {"mini-map on top, full memory", {TWindowRole::Plain, TWindowRole::MiniMap}, {true, true}, 0, ""},
      {"mini-map on top, half memory", {TWindowRole::Plain, TWindowRole::MiniMap}, {true, true}, 1, ""},
      {"mini-map on top, short memory", {TWindowRole::Plain, TWindowRole::MiniMap}, {true, true}, 2, "w1"},
      {"mini-map below the top, full memory",
       {TWindowRole::Plain, TWindowRole::MiniMap, TWindowRole::Plain},
       {true, true, true},
       0,
       "w2"},
      {"mini-map not closable", {TWindowRole::Plain, TWindowRole::MiniMap}, {true, false}, 0, "w0"},
      {"nothing qualifies", {TWindowRole::ChatOutput}, {true}, 0, ""},
  };
  testkit::HeardSounds sounds({"sound\\wav0154.wav"});
  for (const Case& c : cases) {
    h.UI.FreeAll();
    sounds.Heard();
    h.Shell.Memory = c.memory;
    for (size_t i = 0; i < c.roles.size(); ++i) {
      auto* w = new Probe(Calls, "w" + std::to_string(i));
      w->Role = c.roles[i];
      w->EscClosable = c.closable[i];
      h.UI.Register(w);
    }
    Calls.clear();
    h.UI.CloseTopByEsc();
    const Names hidden = c.closed.empty() ? Names{} : Names{c.closed + ":Hide"};
    const Names closing = c.closed.empty() ? Names{} : Names{"sound\\wav0154.wav"};
    EXPECT_EQ(Calls, hidden) << c.name;
    EXPECT_EQ(sounds.Heard(), closing) << c.name;
  }
}

TEST_F(UiHandlerTest, EscSkipsHiddenWindows) {
  testkit::HeardSounds sounds({"sound\\wav0154.wav"});
  Probe* low = Window("low");
  Probe* high = Window("high");
  low->EscClosable = high->EscClosable = true;
  high->SetVisible(0);
  h.UI.CloseTopByEsc();
  EXPECT_EQ(low->Visible, 0);
  EXPECT_EQ(sounds.Heard().size(), 1u);
}

// The device forgets the window and everything below it; the window can then
// be freed by its owner.
TEST_F(UiHandlerTest, UnregisterForgetsTheWindowAndItsDescendants) {
  Probe* keep = Window("keep", 50, 50);
  Probe* game = Window("game");
  auto* child = new Probe(Calls, "child", game);
  auto* grandchild = new Probe(Calls, "grandchild", child);
  struct Refs {
    TQo_GrBasic *hover, *drag, *focus;
  };
  const Refs cases[] = {{grandchild, child, game}, {game, grandchild, child}, {keep, grandchild, keep}};
  for (const Refs& r : cases) {
    h.UI.Register(game);
    h.UI.SetModal(true, game);
    h.Device.FStopObject = r.hover;
    h.Device.DragObject = r.drag;
    h.Device.FFocusedObject = r.focus;
    h.UI.Unregister(game);
    EXPECT_EQ(h.Device.FStopObject, r.hover == keep ? keep : nullptr);
    EXPECT_EQ(h.Device.DragObject, nullptr);
    EXPECT_EQ(h.Device.FFocusedObject, r.focus == keep ? keep : nullptr);
    EXPECT_EQ(h.UI.ModalPanel, nullptr);
    EXPECT_EQ(h.UI.ActiveWindow, nullptr);
    EXPECT_EQ(grandchild->Handler, nullptr);
  }
  EXPECT_EQ(Order(h.UI), (Names{"keep"}));
  EXPECT_EQ(h.UI.Registered, (std::vector<TQo_GrBasic*>{keep}));
  EXPECT_EQ(h.UI.Count, 1);
  delete game;
  h.Move(55, 55);
  h.Frame();
  h.Press(55, 55);
  h.Release(55, 55);
}

TEST_F(UiHandlerTest, FreeAllDestroysEveryWindow) {
  Window("a");
  Window("b");
  h.Device.FFocusedObject = h.UI.ZOrder[0];
  Calls.clear();
  h.UI.FreeAll();
  EXPECT_EQ(Calls, (Names{"a:destroyed", "b:destroyed"}));
  EXPECT_EQ(h.UI.Count, 0);
  EXPECT_EQ(h.Device.FFocusedObject, nullptr);
}

// The side surface has its own manager and device: its windows draw onto the
// side surface only, get no tick, and its hover is rebuilt every refresh.
TEST_F(UiHandlerTest, SideSurfaceHasItsOwnManagerAndDevice) {
  Probe* side = Window("side", 10, 10, "green", &h.SideUI);
  Probe* main = Window("main", 10, 10, "red");
  h.SideMove(15, 15);
  h.Move(15, 15);
  h.Side.Fill(kSky);
  Calls.clear();
  h.Frame();
  h.SideFrame();
  EXPECT_EQ(h.Side.At(15, 15), kGreen);
  EXPECT_EQ(h.Main.At(15, 15), kRed);
  EXPECT_EQ(h.SideDevice.FStopObject, side);
  EXPECT_EQ(h.Device.FStopObject, main);
  EXPECT_EQ(Calls, (Names{"main:Tick"}));
  // The main frame left the picture database on the main surface.
  EXPECT_EQ(h.Pictures().DXDraw.Pixels, h.Main.Target().Pixels);

  side->SetVisible(0);
  h.SideFrame();
  EXPECT_EQ(h.SideDevice.FStopObject, nullptr);
  EXPECT_FALSE(h.SidePress(15, 15));

  // Without a side surface its windows are not drawn into the main buffer.
  side->SetVisible(1);
  h.Shell.Side = {};
  h.Main.Fill(kSky);
  h.SideFrame();
  EXPECT_EQ(h.Main.At(15, 15), kSky);
}

}  // namespace
}  // namespace widgets_test
