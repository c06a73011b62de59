// Routing of mouse, keyboard and wheel events by the input device: which
// widget gets which slot, what a press reports to the form, the drag item and
// the house pillar's edit mode.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/devices/input.h"
#include "probe_widget.h"
#include "seams/housing.h"
#include "testkit/widget_harness.h"
#include "widgets/component.h"
#include "widgets/input_device.h"

namespace widgets_test {
namespace {

using platform::MouseButton;
using widgets::TQo_GrBasic;
using Names = std::vector<std::string>;

struct FakePillars : seams::Housing {
  uint8_t mode = 0;
  std::vector<std::string>& log;
  explicit FakePillars(std::vector<std::string>& l) : log(l) {}
  uint8_t PillarMode() override { return mode; }
  void SetPillarMode(uint8_t m) override { log.push_back("mode " + std::to_string(m)); }
  void PillarRightPress(uint8_t, int32_t x, int32_t y) override {
    log.push_back("pillar press " + std::to_string(x) + "," + std::to_string(y));
  }
  void PillarConfirm() override { log.push_back("pillar confirm"); }
};

class InputDeviceTest : public testkit::WidgetFixture {
 protected:
  InputDeviceTest() : pillars(Calls), pillarScope(pillars) {
    window = new Probe(Calls, "win");
    window->SetSize(100, 100);
    h.UI.Register(window);
    target = new Probe(Calls, "w", window);
    target->SetPos(10, 10);
    target->SetSize(20, 20);
  }
  // The target hovered, as the last frame left it.
  void HoverTarget() {
    h.Move(15, 15);
    h.Frame();
    ASSERT_EQ(h.Device.FStopObject, target);
    Calls.clear();
  }
  void HoverNothing() {
    h.Move(150, 140);
    h.Frame();
    ASSERT_EQ(h.Device.FStopObject, nullptr);
    Calls.clear();
  }
  FakePillars pillars;
  base::ScopedService<seams::Housing> pillarScope;
  Probe* window = nullptr;
  Probe* target = nullptr;
};

TEST_F(InputDeviceTest, PressOnNothingIsTheWorldsAndClearsTheKeyboardTarget) {
  h.Device.FFocusedObject = target;
  HoverNothing();
  for (MouseButton b : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
    EXPECT_FALSE(h.Press(150, 140, b));
    EXPECT_EQ(h.Device.FFocusedObject, nullptr);
  }
  h.Char('a');
  EXPECT_TRUE(Calls.empty());
}

// Which widgets a left press reaches: components (after the deactivation
// request) and the ground objects; any widget reports the press as taken.
TEST_F(InputDeviceTest, LeftPressReachesComponentsAndGroundObjects) {
  struct Case {
    bool component;
    TGroundKind ground;
    Names expected;
  };
  const Case cases[] = {
      {false, TGroundKind::None, {}},
      {true, TGroundKind::None, {"w:SetActive(0)", "w:MouseDown"}},
      {false, TGroundKind::StallItem, {"w:MouseDown"}},
      {true, TGroundKind::StallItem, {"w:MouseDown"}},
      {false, TGroundKind::HousePillar, {"w:MouseDown"}},
      {false, TGroundKind::GroundUtensil, {"w:MouseDown"}},
      {false, TGroundKind::CityBuilding, {"w:MouseDown"}},
  };
  HoverTarget();
  for (const Case& c : cases) {
    target->Component = c.component;
    target->Ground = c.ground;
    h.Device.FFocusedObject = nullptr;
    Calls.clear();
    EXPECT_TRUE(h.Press(15, 15));
    EXPECT_EQ(Calls, c.expected) << c.component << " " << int(c.ground);
    EXPECT_EQ(h.Device.FFocusedObject, target);
  }
}

TEST_F(InputDeviceTest, RightPressReachesAnyWidgetAndMiddleNone) {
  HoverTarget();
  EXPECT_TRUE(h.Press(15, 15, MouseButton::Right));
  EXPECT_FALSE(h.Press(15, 15, MouseButton::Middle));
  EXPECT_EQ(h.Device.FFocusedObject, target);
  h.Release(15, 15, MouseButton::Middle);
  EXPECT_EQ(Calls, (Names{"w:RightMouseDown"}));
}

TEST_F(InputDeviceTest, PillarEditModeOnRightPressAndRelease) {
  target->Ground = TGroundKind::HousePillar;
  HoverTarget();
  struct Case {
    uint8_t mode;
    Names press, release;
  };
  const Case cases[] = {
      {0, {"w:RightMouseDown"}, {"w:RightMouseUp"}},
      {1, {"w:RightMouseDown", "pillar press 15,15"}, {"w:RightMouseUp"}},
      {2, {"w:RightMouseDown", "pillar press 15,15"}, {"w:RightMouseUp", "w:MouseDown", "pillar confirm", "mode 3"}},
  };
  for (const Case& c : cases) {
    pillars.mode = c.mode;
    Calls.clear();
    h.Press(15, 15, MouseButton::Right);
    EXPECT_EQ(Calls, c.press) << int(c.mode);
    Calls.clear();
    h.Release(15, 15, MouseButton::Right);
    EXPECT_EQ(Calls, c.release) << int(c.mode);
  }
  // Another widget in the same modes is only pressed.
  target->Ground = TGroundKind::None;
  Calls.clear();
  h.Press(15, 15, MouseButton::Right);
  h.Release(15, 15, MouseButton::Right);
  EXPECT_EQ(Calls, (Names{"w:RightMouseDown", "w:RightMouseUp"}));
}

// The drop reaches the dragged item whether or not anything is hovered; the
// click is a release over the hovered widget.
TEST_F(InputDeviceTest, ReleaseDropsTheDragItemThenClicksTheHover) {
  Probe drag(Calls, "drag");
  h.Device.DragObject = &drag;
  HoverTarget();
  h.Release(15, 15);
  EXPECT_EQ(Calls, (Names{"drag:MouseUp", "w:MouseUp"}));
  HoverNothing();
  h.Release(150, 140);
  h.Release(150, 140, MouseButton::Right);
  EXPECT_EQ(Calls, (Names{"drag:MouseUp"}));
  h.Device.DragObject = nullptr;
}

// Moves go to the hovered widget with no button held, and to the drag item
// only while it is a drag item that is dragging. A fault is swallowed.
TEST_F(InputDeviceTest, MovesReachTheHoverAndTheDraggingItem) {
  Probe drag(Calls, "drag");
  h.Device.DragObject = &drag;
  HoverTarget();
  struct Case {
    bool dragItem;
    uint8_t dragging;
    Names expected;
  };
  const Case cases[] = {
      {true, 1, {"drag:MouseMove(16,17)", "w:MouseMove(16,17)"}},
      {true, 0, {"w:MouseMove(16,17)"}},
      {false, 1, {"w:MouseMove(16,17)"}},
  };
  for (const Case& c : cases) {
    drag.DragItem = c.dragItem;
    drag.Dragging = c.dragging;
    Calls.clear();
    h.Move(16, 17);
    EXPECT_EQ(Calls, c.expected);
  }
  EXPECT_EQ(h.Device.GetMousePos(), (TPoint{16, 17}));
  target->ThrowOnMove = true;
  h.Move(18, 18);
  EXPECT_EQ(h.Device.MouseX, 18);
  h.Device.DragObject = nullptr;
}

// Keys, characters and the wheel go to the widget pressed last, wherever the
// pointer is now.
TEST_F(InputDeviceTest, KeyboardAndWheelFollowTheWidgetPressedLast) {
  HoverTarget();
  h.Press(15, 15);
  h.Release(15, 15);
  h.Move(150, 140);
  h.Frame();
  Calls.clear();
  h.KeyDown(platform::VK_RETURN);
  h.KeyUp(platform::VK_RETURN);
  h.Wheel(true);  // not a component: nothing
  target->Component = true;
  h.Wheel(true);
  h.Wheel(false);
  EXPECT_EQ(Calls, (Names{"w:KeyDown(13)", "w:KeyUp(13)", "w:WheelUp", "w:WheelDown"}));

  struct Case {
    bool editor, memo;
    Names expected;
  };
  const Case cases[] = {
      {false, false, {}},
      {true, false, {"w:InputChar(65)"}},
      {false, true, {"w:CharInput(65)"}},
  };
  for (const Case& c : cases) {
    target->Editor = c.editor;
    target->Memo = c.memo;
    Calls.clear();
    h.Char('A');
    EXPECT_EQ(Calls, c.expected);
  }
}

TEST_F(InputDeviceTest, ClickAndDoubleClickGoToTheHover) {
  HoverTarget();
  h.Device.Click();
  h.Device.DblClick();
  const Names before = Calls;
  HoverNothing();
  h.Device.Click();
  Calls.insert(Calls.begin(), before.begin(), before.end());
  EXPECT_EQ(Calls, (Names{"w:Click", "w:DblClick"}));
}

// A full click through the frame driver: the base widget's click needs only
// the release over it.
TEST_F(InputDeviceTest, ScriptedClickFiresTheBaseEvents) {
  Names fired;
  target->OnMouseDown = [&] { fired.push_back("down"); };
  target->OnClickTag = [&](int32_t tag) { fired.push_back("click " + std::to_string(tag)); };
  target->Tag = 9;
  target->Component = true;
  h.ClickAt(15, 15);
  EXPECT_EQ(fired, (Names{"down", "click 9"}));
  fired.clear();
  h.Move(150, 140);
  h.Frame();
  h.Press(150, 140);
  h.Move(15, 15);
  h.Frame();
  h.Release(15, 15);
  EXPECT_EQ(fired, (Names{"click 9"}));
}

// Behind a modal panel a component's base events still fire through the
// routing, but its window is not activated and its focus flag is kept.
TEST_F(InputDeviceTest, ModalPanelLeavesBaseEventsButBlocksActivationAndFocus) {
  auto* other = new Probe(Calls, "other");
  other->SetPos(120, 100);
  other->SetSize(40, 40);
  auto* component = new widgets::TQo_Component(other);
  component->SetPos(5, 5);
  component->SetSize(10, 10);
  component->PressSound = 255;
  Names fired;
  component->OnMouseDown = [&] { fired.push_back("down"); };
  component->OnClick = [&] { fired.push_back("click"); };
  h.UI.Register(other);
  h.UI.SetModal(true, window);
  h.Move(128, 108);
  h.Frame();
  ASSERT_EQ(h.Device.FStopObject, component);
  ASSERT_EQ(h.UI.Top(), window);
  Calls.clear();
  EXPECT_TRUE(h.Press(128, 108));
  h.Frame();
  h.Release(128, 108);
  EXPECT_EQ(fired, (Names{"down", "click"}));
  EXPECT_EQ(std::count(Calls.begin(), Calls.end(), "other:SetActive(1)"), 0);
  EXPECT_EQ(h.UI.Top(), window);
  EXPECT_EQ(h.Device.FFocusedObject, component);
  EXPECT_EQ(component->Focused, 0);

  h.UI.SetModal(false, nullptr);
  Calls.clear();
  h.Press(128, 108);
  EXPECT_EQ(Calls, (Names{"other:SetActive(1)"}));
  h.Frame();
  EXPECT_EQ(component->Focused, 1);
}

// A widget freed while referenced leaves no dangling reference in any device.
TEST_F(InputDeviceTest, FreedWidgetsLeaveNoReference) {
  HoverTarget();
  h.Press(15, 15);
  h.Device.DragObject = target;
  h.SideDevice.FFocusedObject = target;
  delete target;
  EXPECT_EQ(h.Device.FStopObject, nullptr);
  EXPECT_EQ(h.Device.FFocusedObject, nullptr);
  EXPECT_EQ(h.Device.DragObject, nullptr);
  EXPECT_EQ(h.SideDevice.FFocusedObject, nullptr);
  h.Release(15, 15);
  h.KeyDown(platform::VK_ESCAPE);
}

}  // namespace
}  // namespace widgets_test
