#pragma once
// The root of every widget and window drawn on a drawing surface: the widget
// tree, the rectangle relative to the parent, an optional picture, the event
// slots feature code fills in, the hint, and the per-frame pass that paints the
// widget and finds the one under the pointer in the same walk.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/types.h"

namespace widgets {

class TQo_HInputDevice;
class TQo_UIHandler;

// Argument-less events get nothing, not even the sender; Tag events get only
// the widget's Tag, so that one handler serves many widgets.
using TNotifyEvent = std::function<void()>;
using TTagEvent = std::function<void(int32_t Tag)>;

// The ground objects of later subsystems that a left press reaches.
enum class TGroundKind : uint8_t {
  None,
  StallItem,      // TVenderItem, a player's stall sign on the map
  HousePillar,    // THomePillar
  GroundUtensil,  // TGdUtensil, a placed utensil
  CityBuilding,   // TGdStruct
};

// Which information pop-up the hovered widget asks for.
enum class THoverInfo : uint8_t {
  None,
  ItemSlot,         // the TNB_ItemImage family
  SkillTreeButton,  // TSkillTreeButton
  SkillTreeView,    // TSkillTreeView
  SkillStudy,       // TSkillStudy
  NpcSkillStudy,    // TSkillNpcStudy, TSkillNpcStudyg
  RoleWindow,       // TQo_EquipForm2 itself
  StructTreeList,   // TStructTreeList (shows nothing)
  TreeList,         // any other TWy_TreeList
  CityWindow,       // TStructBottomForm, TSelectedStructForm, TStructProduceForm
};

// Windows of later subsystems that the framework treats apart.
enum class TWindowRole : uint8_t {
  Plain,
  MainButtonBar,   // TWY_MainBtnForm: never closed by Esc
  FuncButtonBar,   // TWY_FuncBtnForm: never closed by Esc
  HotKeyBar,       // TQo_HotKeyForm: never closed by Esc
  ChatOutput,      // TTalkMsgForm: never closed by Esc
  Waymark,         // TWaymarkForm: never closed by Esc
  MiniMap,         // KP_TMiniMapForm: never closed by Esc
  SideChatOutput,  // ThjTalkMsgForm, on the side surface
  SideInputBar,    // THJ_InputBar, on the side surface
  SidePlayerMenu,  // TPlayerRBForm, on the side surface
};

// Every change of a watched counted flag. The window manager keeps the shown
// state of its windows beside its order, watches their flags, and reads the
// windows again only once this has moved.
inline std::atomic<uint32_t> CountedFlagChanges{0};

class TCountedFlag;
// A flag may be watched more than once; each watch is ended on its own.
void WatchCountedFlag(const TCountedFlag& Flag, bool Watch);
void NoteCountedFlagChange(const TCountedFlag& Flag);

// A widget's Visible and StayOnTop: a byte as before, whose changes are counted
// while the flag is watched.
class TCountedFlag {
 public:
  constexpr explicit TCountedFlag(uint8_t AValue) : Value(AValue) {}
  TCountedFlag(const TCountedFlag&) = default;
  TCountedFlag& operator=(const TCountedFlag& Other) { return *this = Other.Value; }
  TCountedFlag& operator=(uint8_t AValue) {
    if (AValue != Value) {
      Value = AValue;
      NoteCountedFlagChange(*this);
    }
    return *this;
  }
  TCountedFlag& operator^=(uint8_t Bits) { return *this = static_cast<uint8_t>(Value ^ Bits); }
  constexpr operator uint8_t() const { return Value; }

 private:
  uint8_t Value;
};

class TQo_GrBasic {
 public:
  // Appends itself to AParent's children through AParent's AddChild.
  explicit TQo_GrBasic(TQo_GrBasic* AParent = nullptr);
  // Destroys the children from the last to the first, then leaves the parent.
  // Input devices drop every reference to the widget.
  virtual ~TQo_GrBasic();
  TQo_GrBasic(const TQo_GrBasic&) = delete;
  TQo_GrBasic& operator=(const TQo_GrBasic&) = delete;

  // ---- virtual operations, in slot order
  virtual void SetSize(int32_t AW, int32_t AH);
  virtual void SetColor(TColor AColor);
  virtual void SetPicture(const std::string& PicName, int32_t AX, int32_t AY, int32_t AW, int32_t AH, uint8_t AUseSrc,
                          int32_t ASrcX, int32_t ASrcY, int32_t ASrcW, int32_t ASrcH);
  virtual void AddChild(TQo_GrBasic* Child);
  virtual void Paint();
  virtual void Tick() {}
  virtual void FramePass(TQo_HInputDevice& Device);
  virtual void DrawHint();
  virtual void Show() { Visible = 1; }
  virtual void Hide() { Visible = 0; }
  // Esc on the top window: a hide, unless its close button does more (a
  // window a script step waits on ends the step as its button would).
  virtual void CloseByEsc() { Hide(); }
  virtual void Click() {}
  virtual void DblClick();
  virtual void MouseUp(uint8_t Shift, int32_t AX, int32_t AY);
  virtual void MouseAux1(uint8_t, int32_t, int32_t) {}
  virtual void MouseDown(uint8_t Shift, int32_t AX, int32_t AY);
  virtual void RightMouseUp(uint8_t Shift, int32_t AX, int32_t AY);
  virtual void MouseAux2(uint8_t, int32_t, int32_t) {}
  virtual void RightMouseDown(uint8_t Shift, int32_t AX, int32_t AY);
  virtual void MouseMove(uint8_t, int32_t, int32_t) {}
  virtual void MouseAux3(uint8_t, int32_t, int32_t) {}
  virtual void MouseWheelDown(uint8_t Shift, TPoint MousePos, bool& Handled);
  virtual void MouseWheelUp(uint8_t Shift, TPoint MousePos, bool& Handled);
  virtual void KeyAux(uint16_t&, uint8_t) {}
  virtual void KeyDown(uint16_t& /*Key*/, uint8_t /*Shift*/) {}
  virtual void KeyUp(uint16_t& /*Key*/, uint8_t /*Shift*/) {}
  virtual bool HitTest(int32_t PX, int32_t PY);

  // ---- window hooks the manager and the input device call. The component
  // level and the windows override them; a bare widget answers as below.
  // TQo_Component.SetActive; empty here.
  virtual void SetActive(bool /*Active*/) {}
  // TQo_Component.SetHandler: here only passed on to the children.
  virtual void SetHandler(TQo_UIHandler* Handler);
  // TQo_Component.FocusChild; a bare widget is its own.
  virtual TQo_GrBasic* FocusChild() { return this; }
  // Typed character of a one-line text input (TQo_Editor.InputChar) and of a
  // memo (TQo_Memo.CharInput); reached only when IsEditor / IsMemo answer true.
  virtual void InputChar(uint16_t /*Code*/) {}
  virtual void CharInput(uint16_t /*Code*/) {}

  // ---- class traits (what the original asks with class tests)
  virtual bool IsComponent() const { return false; }      // TQo_Component and below
  virtual bool IsWindowForm() const { return false; }     // TQo_Form or TQo_FixedForm
  virtual bool IsMessageWindow() const { return false; }  // MessageWindow of a component
  virtual bool IsEscClosable() const { return false; }    // EscClosable of a component
  virtual int8_t GetCursorKind() const { return 2; }      // CursorKind of a component
  virtual bool IsEditor() const { return false; }         // TQo_Editor
  virtual bool IsMemo() const { return false; }           // TQo_Memo
  virtual bool IsDragItem() const { return false; }       // TQo_DragItem
  virtual TGroundKind GroundKind() const { return TGroundKind::None; }
  // The 16-bit utensil id of a ground utensil.
  virtual uint16_t GroundUtensilId() const { return 0; }
  virtual THoverInfo HoverInfo() const { return THoverInfo::None; }
  virtual bool IsDungeonOrderList() const { return false; }  // TDupOrderList
  virtual TWindowRole WindowRole() const { return TWindowRole::Plain; }
  // The manager leaves out of its walks what would do nothing there: Tick
  // reaches only a window answering TicksEachFrame, and a hidden window's
  // FramePass only one answering PassesWhileHidden. A class whose Tick does
  // anything, or whose FramePass does anything while the window is hidden,
  // answers true. Asked once, when the window is registered.
  virtual bool TicksEachFrame() const { return false; }
  virtual bool PassesWhileHidden() const { return false; }

  // ---- non-virtual operations
  // Deletes Child from the list; clears its Parent when it was there.
  void RemoveChild(TQo_GrBasic* Child);
  // Writes Visible with none of the side effects of Show and Hide.
  void SetVisible(uint8_t Value) { Visible = Value; }
  void SetPos(int32_t AX, int32_t AY) {
    X = AX;
    Y = AY;
  }
  void SetHint(const std::string& Text);
  TPoint GetParentOrigin() const;
  TPoint GetScreenPos() const;
  // Left, top, exclusive right and bottom on the screen.
  TRect GetScreenRect() const;
  int32_t Right() const { return X + W; }
  int32_t Bottom() const { return Y + H; }
  int32_t CenterX() const { return X + W / 2; }
  int32_t CenterY() const { return Y + H / 2; }
  // The outermost ancestor; events fire only while it is visible.
  TQo_GrBasic* TopForm();
  const TQo_GrBasic* TopForm() const;
  // True when Other is this widget or lies below it in the tree.
  bool Contains(const TQo_GrBasic* Other) const;
  // The widget and its top-level window are both visible.
  bool EventsLive() const;
  // Not virtual: the window pass asks every window each frame.
  bool IsStayOnTop() const { return StayOnTop != 0; }

  // ---- fields, in declaration order
  std::string Name = "Tqo_GrBasic";
  TQo_GrBasic* Parent = nullptr;
  std::vector<TQo_GrBasic*> Children;  // owned
  int32_t ChildCount = 0;
  TCountedFlag Visible{1};
  TCountedFlag StayOnTop{0};  // set by panels only
  uint8_t Focused = 0;
  uint8_t Dragging = 0;
  int32_t X = 0, Y = 0, W = 0, H = 0;
  TColor Color = 0xFFFFFF;
  TColor Color2 = 0;
  TColor Color3 = 0;
  int32_t SrcX = 0, SrcY = 0, SrcW = 0, SrcH = 0;
  int32_t CaptionX = 0, CaptionY = 0;
  std::string Caption;
  int32_t PicIndex = -1;
  TNotifyEvent OnClick, OnMouseDown, OnRightClick, OnRightMouseDown;
  TTagEvent OnClickTag, OnMouseDownTag, OnRightClickTag, OnRightMouseDownTag, OnDblClickTag;
  TNotifyEvent OnWheelUp, OnWheelDown;
  uint8_t PixelHitTest = 1;
  uint8_t HasHint = 0;
  std::string Hint;
  int32_t Tag = 0;
  uint8_t UseSrc = 0;
  uint8_t MouseOver = 0;

 protected:
  // The base pass: hover, focus flag, paint, then the children last to first.
  // HoverFlag false leaves MouseOver alone (the component pass).
  void HitAndFocus(TQo_HInputDevice& Device, bool HoverFlag, bool FocusFlag);
  void ChildPasses(TQo_HInputDevice& Device);
  // Fires the argument-less event, then the Tag event, while EventsLive.
  void Fire(const TNotifyEvent& Plain, const TTagEvent& Tagged);
};

// The hint box of a widget whose screen position is (SX, SY): where it lands
// after the screen clamps, and where its text starts.
struct THintBox {
  TRect Box;    // left, top, exclusive right and bottom
  TPoint Text;  // top-left of the text
};
THintBox PlaceHintBox(int32_t SX, int32_t SY, int32_t HintBytes, int32_t ScreenWidth);

}  // namespace widgets
