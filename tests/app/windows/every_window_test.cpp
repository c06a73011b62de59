// Every window of the set-up's list, made as the program makes it (the
// program's own seams and makers, on the sample data), shown, drawn, moved to
// the large screen and closed. A window joins by being listed; one that breaks
// a rule on purpose says so below, with the reason.
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "app/install_seams.h"
#include "base/big5_text.h"
#include "media/frame/frame_loop.h"
#include "media/pictures/database/picture_database.h"
#include "platform/devices/input.h"
#include "platform/files/files.h"
#include "platform/headless/headless_backend.h"
#include "platform/system/clock.h"
#include "readable_text.h"
#include "sample_dir.h"
#include "shell/frame/main_form.h"
#include "shell/startup/window_setup.h"
#include "widgets/boxes/story_boxes.h"
#include "widgets/boxes/talk_msg_form.h"
#include "widgets/buttons/button.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_base.h"
#include "widgets/widget_state.h"

namespace shell {
// Failures name the entry, not its bytes.
void PrintTo(const TWindowEntry& entry, std::ostream* out) { *out << entry.Number << " " << entry.ClassName; }
}  // namespace shell

namespace app_tests {
namespace {

using shell::kWindowList;
using shell::TWindowEntry;

// Classes listed more than once on purpose: each entry is its own window.
struct TSharedClass {
  // Compared whole with an entry's ClassName, upper and lower case included.
  std::string_view ClassName;
  const char* Why;
};
// A row lets its class name stand in several entries; without one, each entry sharing the name
// fails. It excuses the name only: two entries must still hold two different window objects.
constexpr TSharedClass kSharedClasses[] = {
    {"TRW_Form", "one bag window class, three bags: tools, materials and pledges"},
    {"TQo_ReadMailForm", "one reading window per mail kind: friends' and the organisation's"},
    {"TQo_TalkMsgFormPlus", "the question boxes: every feature that asks has its own box"},
    {"Tqo_MapFrame", "the two map frames, the scene's and the world's"},
    {"TTalkForm", "the chat window once on the main screen and once on the side window"},
    {"TPlayerRBForm", "the player menu once on the main screen and once on the side window"},
    {"TPF_StageForm",
     "two stage windows: the battle page's and the mini-map's, and the dungeon, mission and "
     "teleport pages'"},
};

// The result points into the constant table, so it stays valid for the whole run. Null means the
// class may be listed once only.
const TSharedClass* SharedClass(std::string_view className) {
  for (const TSharedClass& shared : kSharedClasses)
    if (shared.ClassName == className) return &shared;
  return nullptr;
}

// What every window must hold, and a window may break on purpose.
enum class TRule : uint8_t {
  // Tested at 800 x 600 and at 1024 x 748. Touching the edge is still inside.
  Screen,         // inside the screen, small and large
  // Each shown child is held against its direct parent, at every depth. A hidden child is passed
  // over together with all that lies below it.
  ChildInParent,  // its shown children inside it
  // Esc is tried only when no shown close button is found; otherwise every such button is clicked
  // in turn.
  ClosePath,      // a close button or Esc hides it
  // Judged at the small screen size only, and not for the windows of the side window.
  Readable,       // its text stands out from what lies under it
  // Hidden buttons are judged too, unlike under the rule for placing children.
  ButtonLooks,    // each button's picture holds its look under the pointer
};

// A window that breaks a rule on purpose, and why. The child is named by its
// class and picture as NamesOf gives them, by its Name or by its hint.
// Without a child: a window with no area of its own holds its children on
// the screen instead; a window without a close path is not closed. With a
// child, the close path is that button.
struct TOnPurpose {
  // The entry's Number from the window list, not its position in that list.
  int16_t Entry;
  TRule Rule;
  // Empty means the row speaks of the window itself. A row with a child excuses that child and
  // leaves the window's other children under the rule.
  std::string_view Child;
  const char* Why;
};
using R = TRule;
// The order of rows has no meaning, and one entry may have several for the same rule. The two
// kinds act differently: {28, ChildInParent, ""} changes the room that the children are measured
// in, while {45, ChildInParent, "離開"} drops one button from the check and keeps the window's own
// area for the rest.
constexpr TOnPurpose kOnPurpose[] = {
    {248, R::ButtonLooks, "TQo_FixedButton[Icon_Element_0_1]",
     "a row's element mark is an element icon, one look, as the windows that draw it whole need it"},
    {73, R::ButtonLooks, "TQo_FixedButton[PokeCardBack]",
     "the card-flip game draws each card's back and its light under the pointer itself, beneath the button"},
    {28, R::ChildInParent, "", "the role page has no area of its own: its back button stands on the screen"},
    {45, R::ChildInParent, "離開", "the exit button sits in the strip the window keeps free at the bottom"},
    {45, R::ChildInParent, "安排本課程", "the course buttons stand to the right of the timetable they belong to"},
    {47, R::ChildInParent, "HealMethod",
     "the healing keys keep the places of the wider automatic-battle window; no control shows this one"},
    {54, R::Screen, "", "beside the role window, right of it when the left has no room: 3 pixels past the edge"},
    {55, R::Screen, "", "beside the role window, right of it when the left has no room: 3 pixels past the edge"},
    {56, R::Screen, "", "beside the role window, right of it when the left has no room: 3 pixels past the edge"},
    {62, R::ChildInParent, "TQo_FixedButton[Btn_ArrowR_1]", "the tactics pages' arrows hang below its bottom edge"},
    {268, R::ChildInParent, "TQo_FixedButton[Btn_VillMap]", "the city bar's map button stands left of the bar"},
    {268, R::ChildInParent, "TQo_FixedButton[LISTticon]", "the city bar's blueprint button stands left of the bar"},
    {62, R::ChildInParent, "TQo_FixedButton[Btn_ArrowL_1]", "the tactics pages' arrows hang below its bottom edge"},
    {83, R::ClosePath, "", "the timed-effect strip: Esc never closes it, the main screen shows and hides it"},
    {94, R::ClosePath, "", "the exit mark: Esc never closes it, a click on the mark or a scene entry hides it"},
    {96, R::ClosePath, "", "the photo book: Esc never closes it, only its exit button (the program test leaves by it)"},
    {95, R::ChildInParent, "", "the town pad has no area of its own: its arrows stand above its corner"},
    {95, R::ClosePath, "", "the town pad: nothing shows it and nothing but the program closes it"},
    {120, R::ClosePath, "Btn_Close_s_3", "the globe: Esc never closes it, its close button does"},
    {349, R::ClosePath, "", "the tile mini-map: Esc never closes it, the frame hides it every frame"},
    {350, R::ClosePath, "", "the world mini-map: Esc never closes it, the frame hides it every frame"},
    {89, R::ChildInParent, "", "the line popup has no area of its own: its buttons stand beside the clicked line"},
    {89, R::ClosePath, "TQo_FixedButton[Btn_Cancel_4]", "its cancel button closes it"},
    {126, R::ClosePath, "", "its buttons are the only ways on: leave the game or go back to the login"},
    {157, R::ChildInParent, "TQo_FixedButton[Btn_AvgAuto_1]", "the cut-scene box's buttons sit on its top edge"},
    {157, R::ChildInParent, "TQo_FixedButton[btn_AvgHide]", "the cut-scene box's buttons sit on its top edge"},
    {157, R::ChildInParent, "TQo_FixedButton[btn_AvgMax]", "the cut-scene box's buttons sit on its top edge"},
    {157, R::ChildInParent, "TQo_FixedButton[btn_AvgPhoto]", "the cut-scene box's buttons sit on its top edge"},
    {158, R::ClosePath, "TQo_FixedButton[btn_cancel_s]", "the maid box hides its Close button: an answer closes it"},
    {159, R::ClosePath, "TQo_FixedButton[btn_cancel_s]",
     "the game choice box hides its Close button: an answer closes it"},
    {24, R::ChildInParent, "TQo_Editor", "the third slot's name field is 225 wide from X 646, past the right edge"},
    {178, R::ChildInParent, "TQo_Editor", "the own name field is 160 wide from X 310, past the right edge"},
    {178, R::ChildInParent, "TNB_EquipImage", "the own sublimation icon stands at Y 450, below the 440-high frame"},
    {188, R::ChildInParent, "TNB_EquipImage",
     "the bag's rows 8 to 10 reach below the frame, where the layout has them"},
    {302, R::ChildInParent, "TQo_Editor", "the third column's name field is 225 wide from X 443, past the right edge"},
    {302, R::ChildInParent, "TNB_EquipImage", "the third column's sixth item stands at X 579, past the 577-wide frame"},
    {176, R::ChildInParent, "TNB_TradeImage",
     "the old trade window's sides lay ten rows of 36 px from 60 down, past its 321 px: it is never shown"},
    {110, R::ChildInParent, "TQo_FixedButton[Btn_Cancel_1]",
     "the transfer's buttons stand at Y 227, below its 223-high frame"},
    {110, R::ChildInParent, "TQo_FixedButton[btn_ok_1]",
     "the transfer's buttons stand at Y 227, below its 223-high frame"},
    {181, R::ChildInParent, "TNB_WareImage", "both 5 x 10 grids reach below the 299-high frame from row 7 on"},
    {177, R::ChildInParent, "TQo_Memo", "each description stands 5 in from its panel at the panel's own 170 x 100"},
    {40, R::ChildInParent, "TQo_Memo", "each description stands 5 in from its panel at the panel's own 170 x 100"},
    {229, R::ClosePath, "", "the buy-quantity dialog has no close of its own: the interaction window hides it"},
    {214, R::ClosePath, "", "the sale-quantity dialog has no close of its own and is never shown"},
    {258, R::ChildInParent, "TWy_ImgListItem", "the goods list is 419 wide from X 21, past the 409-wide frame"},
    {258, R::ChildInParent, "TQo_FixedButton[Btn_Close_s_1]",
     "the small close button stands at X 435, right of the frame"},
    {36, R::ChildInParent, "TQo_FixedButton[Btn_Close_1]",
     "the package window's close button stands at Y 409, 25 high, over the 427-high frame's edge"},
    {191, R::ClosePath, "", "a sub-window of the stage window: it closes with the stage window, never by Esc"},
    {192, R::ClosePath, "", "a sub-window of the stage window: it closes with the stage window, never by Esc"},
    {194, R::ClosePath, "", "a sub-window of the stage window: it closes with the stage window, never by Esc"},
    {195, R::ClosePath, "", "a sub-window of the stage window: it closes with the stage window, never by Esc"},
    {197, R::ClosePath, "", "the help-mode overlay: left by its leave button or the server's end of help mode"},
    {197, R::ChildInParent, "TQo_FixedButton[Btn_Leave_2]",
     "the leave button is made at (740, 550), past the edge; the picture story places it when help mode starts"},
    {176, R::ClosePath, "", "the old trade window's close buttons only send the cancel; Esc hides it"},
    {326, R::ClosePath, "", "a betting table: left only by its own quit button, which tells the server"},
    {328, R::ClosePath, "", "a betting table: left only by its own quit button, which tells the server"},
    {329, R::ClosePath, "", "a betting table: left only by its own exit button, which tells the server"},
    {337, R::ClosePath, "", "a betting table: left only by its own quit button, which tells the server"},
    {264, R::ClosePath, "", "the utensil trade's close buttons only send the cancel; the server's verdict closes it"},
    {206, R::ClosePath, "", "a step of the login road: left only by its own buttons, on or back"},
    {207, R::ClosePath, "", "a step of the login road: left only by its own buttons, on or back"},
    {208, R::ClosePath, "", "a step of the login road: left only by its own buttons, on or back"},
    {215, R::ChildInParent, "TQo_SelectTextPlus",
     "the step list runs past the window's right edge where its layout puts it"},
    {222, R::ChildInParent, "TQo_ScrollButton[rail_H3]", "the rail stands at the list's right edge, 20 wide"},
    {241, R::ChildInParent, "TQo_FixedButton[Btn_Close_1]", "the [ESC] button hangs below the frame"},
    {244, R::Screen, "", "placed over the command bar's fifth button, which only a fight lays out"},
    {245, R::Screen, "", "placed over the command bar's fifth button, which only a fight lays out"},
    {246, R::Screen, "", "placed beside the line-up window's row it opens for"},
    {249, R::ChildInParent, "", "the status panel has no area of its own: it draws at its place on the screen"},
    {249, R::ClosePath, "", "the status panel is not closed: it hides with the main screen's panels"},
    {255, R::ChildInParent, "", "the main button bar has no area of its own: its buttons stand on the screen"},
    {255, R::ClosePath, "", "the main button bar is not closed: it hides with the main screen's panels"},
    {256, R::ChildInParent, "", "the function bar has no area of its own: its buttons stand on the screen"},
    {256, R::ClosePath, "", "the function bar is not closed: it hides with the main screen's panels"},
    {250, R::ChildInParent, "", "a whole-screen page with no area of its own"},
    {250, R::ClosePath, "", "a step of the login road: its own buttons lead on or back"},
    {251, R::ChildInParent, "", "a whole-screen page with no area of its own"},
    {251, R::ClosePath, "", "a step of the login road: its own buttons lead on or back"},
    {299, R::ChildInParent, "TQo_FixedButton[Btn_Close_1]", "the close button sits on the frame's bottom edge"},
    {303, R::Screen, "", "the input bar stands at the screen's foot, a pixel of its 26 below the edge"},
    {303, R::ChildInParent, "攻擊[Alt+A]",
     "the fight buttons wait past the screen's right edge until a fight slides them in"},
    {303, R::ChildInParent, "特技攻擊[Alt+S]",
     "the fight buttons wait past the screen's right edge until a fight slides them in"},
    {303, R::ChildInParent, "防禦[Alt+D]",
     "the fight buttons wait past the screen's right edge until a fight slides them in"},
    {303, R::ChildInParent, "網羅[Alt+C]",
     "the fight buttons wait past the screen's right edge until a fight slides them in"},
    {303, R::ChildInParent, "脫逃[Alt+R]",
     "the fight buttons wait past the screen's right edge until a fight slides them in"},
    {303, R::ChildInParent, "求救[Alt+E]",
     "the fight buttons wait past the screen's right edge until a fight slides them in"},
    {303, R::ClosePath, "", "the input bar is not closed: it hides with the main screen's panels"},
    {304, R::ClosePath, "", "the hot-key bar is not closed: it hides with the main screen's panels"},
    {305, R::ClosePath, "", "the chat window is not closed: it hides with the main screen's panels"},
    {309, R::ChildInParent, "",
     "the map frame's minimise and enlarge buttons sit on its top edge, its four buttons on the strip under it"},
    {310, R::ChildInParent, "",
     "the battle frame's minimise and enlarge buttons sit on its top edge, its two buttons under it"},
    {314, R::ChildInParent, "TQo_FixedButton[btn_ok_2]", "the answer buttons hang below the panel"},
    {314, R::ChildInParent, "TQo_FixedButton[Btn_Cancel_s]", "the answer buttons hang below the panel"},
    {319, R::ChildInParent, "DonateSlot", "the bag grid's ten rows of 36 px from 60 down pass the 325 px frame"},
    {320, R::ChildInParent, "DonateSlot", "the bag grid's ten rows of 36 px from 70 down pass the 325 px frame"},
    {322, R::ChildInParent, "TQo_FixedButton[btn_051]", "the plus buttons are 70 wide around a 20-pixel picture"},
    {353, R::ClosePath, "", "the side window's chat is not closed: it goes with the side window"},
    {354, R::ClosePath, "", "the side window's input bar is not closed: it goes with the side window"},
    {355, R::ChildInParent, "", "the side line popup has no area of its own: its buttons stand beside the line"},
    {355, R::ClosePath, "",
     "on the side window the main window's clicks never reach its cancel button (entry 89, the same class, "
     "is closed by it)"},
    {357, R::ChildInParent, "TQo_FixedButton[Btn_Close_2]",
     "the question box places its Close button by the box's place on the screen, under its lines"},
    {358, R::ClosePath, "", "the story box only offers choices: a picked choice closes it"},
    {369, R::ClosePath, "", "on the login screen: left only by its own buttons"},
    {376, R::ClosePath, "", "the phone lock is left only by unlocking"},
    {378, R::ChildInParent, "", "the sky's exit has no area of its own: its one button stands on the screen"},
    {2, R::ClosePath, "", "the mini-game start window's buttons act only on a running game; the game's end hides it"},
    {167, R::ChildInParent, "TQo_Button[btn_module_1]",
     "the item list's close button stands at Y 130, on the 130-high panel's foot"},
    {71, R::Screen, "", "the lucky game's window without a picture, 832 x 640, kept at (0, -65) once shown"},
    {72, R::Screen, "", "the tree game's window without a picture, 832 x 640, kept at (0, -65) once shown"},
    {74, R::Screen, "", "the memory game's whole-screen window, 640 high, lifted to (0, -65) as it shows"},
    {75, R::Screen, "", "the pumpkin game's window without a picture, 832 x 640, kept at (0, -65) once shown"},
    {66, R::Screen, "", "the boxing machine's window without a picture, 583 x 600, kept at (217, -25) once shown"},
    {67, R::Screen, "", "the claw machine's window without a picture, 588 x 600, kept at (212, -25) once shown"},
    {68, R::Screen, "", "the reel machine's window without a picture, 800 x 600, kept at (0, -25) once shown"},
    {69, R::Screen, "", "the reel machine's window without a picture, 800 x 600, kept at (0, -25) once shown"},
    {70, R::Screen, "", "the reel machine's window without a picture, 800 x 600, kept at (0, -25) once shown"},
    {73, R::Screen, "", "the card-flip machine's window without a picture, 832 x 640, kept at (0, -65) once shown"},
    {73, R::ChildInParent, "TQo_FixedButton[Poke_Exit_Btn]",
     "the exit button reaches 6 pixels below the frame, at the screen's (696, 532) once the window is lifted"},
    {76, R::Screen, "", "the dig machine's window without a picture, 583 x 600, kept at (217, -25) once shown"},
    {78, R::Screen, "", "the bird game's window, sized like its 800 x 600 background, kept at (0, -25) once shown"},
    {79, R::Screen, "", "the sheep game's window without a picture, 800 x 600, lifted to (0, -25) as play starts"},
    {80, R::Screen, "", "the ice-cream shop's whole-screen window, 800 x 600, kept at (0, -25) once shown"},
    {347, R::ChildInParent, "", "the machine window has no area of its own: its buttons stand on the screen"},
    {346, R::Screen, "", "the mini-games' exit window covers the screen and is lifted to (0, -25) as it shows"},
    {346, R::ChildInParent, "TQo_FixedButton[Btn_Leave_1]",
     "the exit button is made at (750, 120), past the edge; each game places it when it starts"},
    {31, R::ChildInParent, "TQo_FixedButton[MiniGame_Exit_Btn]",
     "the quiz's exit button stands at 665 less its picture's whole height, past a short picture's bottom"},
    {31, R::ClosePath, "", "the server closes the quiz (57/8 type 4); its exit button only asks to leave"},
    {32, R::ClosePath, "", "the server closes the watermelon event (57/10 type 2); leaving the scene asks it to"},
    {77, R::ChildInParent, "TQo_FixedButton[btn_Gobang_T]", "the hall's join buttons stand above their tables' row"},
    {77, R::ChildInParent, "TQo_Editor", "the hall's table labels start left of and run past their columns"},
    {77, R::ChildInParent, "TQo_FixedButton[btn_Gobang_Exit]", "the hall's leave button stands right of its window"},
    {77, R::ChildInParent, "TQo_FixedButton[Btn_ExitGuest_1]", "the board's back button stands right of its window"},
    {326, R::ChildInParent, "", "the three-dice table has no area of its own: its buttons stand on the screen"},
    {328, R::ChildInParent, "", "the lotto's betting window has no area of its own: its buttons stand on the screen"},
    {329, R::ChildInParent, "", "the lotto's draw window has no area of its own: its button stands on the screen"},
    {337, R::ChildInParent, "", "the dice table has no area of its own: its buttons stand on the screen"},
    // Texts in the colours their windows give, on sample pictures that do
    // not suit them yet: gaps of the sample data of those windows.
    {57, R::Readable, "", "black key captions on the sample's dark shared key \"btn_module_1\""},
    {64, R::Readable, "", "black key captions on the sample's dark shared key \"btn_module_1\""},
    {114, R::Readable, "", "black key captions on the sample's dark shared key \"btn_module_1\""},
    {115, R::Readable, "", "black key captions on the sample's dark shared key \"btn_module_1\""},
    {345, R::Readable, "", "black captions on the sample's dark shared key \"btn_module_1\""},
    {121, R::Readable, "Npc標記測試", "the title in blue 0xFF0000 on the sample's dark \"Form_onLineInfo_1\""},
    {121, R::Readable, "1/0", "the page memo in black on the sample's dark \"Form_onLineInfo_1\""},
    {155, R::Readable, "music:10", "blue 0xFF0000 on the sample's dark panel"},
    {155, R::Readable, "sound:10", "blue 0xFF0000 on the sample's dark panel"},
    {211, R::Readable, "您休息需要      0金", "the memo's black on the sample's dark shared \"panel10\""},
    {212, R::Readable, "謝謝,歡迎再來.", "the memo's black on the sample's dark shared \"panel10\""},
    {220, R::Readable, "使用合約", "the title memo in blue 0xFF0000 on the sample's dark window"},
    {286, R::Readable, "1", "white on the sample's light lilac cell: 2.95 of the 3 asked"},
    {295, R::Readable, "生活技能", "the title in blue 0xFF0000 on the sample's dark \"form_module\""},
    {295, R::Readable, "等級:     熟練度: ", "blue 0xFF0000 on the sample's dark \"form_module\""},
    {295, R::Readable, "採集", "the progress text in black on the sample's dark \"form_module\""},
    {308, R::Readable, "1/0", "the page counter in blue 0xFF0000 on the sample's dark window"},
    {337, R::Readable, "     0", "the amount boxes in blue 0xFF0000 on the sample's dark \"panel16\""},
};

// The window's names of a widget, as the table may name it.
struct TWidgetNames {
  // Identity is the class without its namespace, followed by the picture's name in brackets when
  // there is one, as in TQo_FixedButton[Btn_Close_1]. Hint holds Big5 text, and the readability
  // check also uses it to carry a drawn text.
  std::string Identity, Name, Hint;
  // Picture names are looked up without case.
  bool Named(std::string_view child) const {
    // The table's text is turned into Big5 before it meets the hint, because the hint is in that
    // encoding and the table is not. Name must match exactly. OnPurpose keeps an empty child text
    // away from here, since that would equal an empty Name.
    return Lower(child) == Lower(Identity) || child == Name || (!Hint.empty() && Hint == base::Big5Text(child));
  }
  static std::string Lower(std::string_view text) {
    std::string lower(text);
    // The parameter is an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which bytes above 127 would be where char is signed.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
  }
};

// Without a child this asks for a row about the whole window, with one for a row naming that
// child, and neither kind answers for the other. For entry 45 the call without a child is false
// although it has rows for two children; for entry 28 the call with a child is false although the
// window itself is excused.
bool OnPurpose(int16_t entry, TRule rule, const TWidgetNames* child = nullptr) {
  for (const TOnPurpose& p : kOnPurpose)
    if (p.Entry == entry && p.Rule == rule && (child ? !p.Child.empty() && child->Named(p.Child) : p.Child.empty()))
      return true;
  return false;
}

// The first scene's ground, RGB 64, 72, 56 in RGB565.
constexpr uint16_t kSceneGround = (64 >> 3) << 11 | (72 >> 2) << 5 | (56 >> 3);

// The message boxes open as their callers open them: with a question as
// long as the program's and its three answers, so that every button they
// can show is laid out; the story boxes with choices.
void Open(widgets::TQo_GrBasic& window) {
  const std::string question = base::Big5Text("這件物品交給倉庫保管嗎？確定、取消或者關閉");
  // The opener is chosen by the object's real class, so a class derived from one of the boxes
  // opens as that box does. The story box is asked for first, and a window that is neither kind is
  // just shown.
  if (auto* story = dynamic_cast<widgets::THJ_TalkMsgFormPlus*>(&window)) {
    // The CR LF parts the two choices. The callbacks do nothing, so whatever happens after a pick
    // is the box's own doing.
    story->AskChoice(
        question, base::Big5Text("交給倉庫\r\n留在身上"), [](int32_t, int32_t) {}, [] {}, 0, 0);
    return;
  }
  if (auto* box = dynamic_cast<widgets::TQo_TalkMsgFormPlus*>(&window)) {
    // All three answers are given empty callbacks, so a click on any of them tests how the box
    // itself behaves, with no feature behind it.
    box->Ask3(
        question, 0, [] {}, [] {}, [] {}, 0);
    return;
  }
  window.Show();
}

// The whole program, started once for the suite and left on the server list.
struct TProgram {
  // Files takes Sample.Path(), which works because members are built in the order they are
  // declared and Sample stands before Files. Only the user directory's creation waits for the
  // body.
  explicit TProgram(const std::filesystem::path& user) : User(user), Files(Sample.Path(), user) {
    std::filesystem::create_directories(User);
    Form = std::make_unique<shell::TForm1>(Files, Loop);
    // The order matters: InstallSeams needs the finished form, and the form must hold the seams
    // before FormCreate runs.
    Form->AdoptSeams(app::InstallSeams(*Form));
    // A constructor cannot return the result, so it is kept, and each test asserts it before
    // touching a window.
    Started = Form->FormCreate();
    Loop.RunStepped(2);
  }
  ~TProgram() {
    // The form goes first because it was built on Files and Loop, which are destroyed only after
    // this body. The user directory is removed once the form that was given it is gone.
    Form.reset();
    std::filesystem::remove_all(User);
  }

  // Standing first, the clock and its scope are in place before the other members are built and
  // are destroyed after them, since members go in reverse order.
  platform::TestClock Clock{5000};
  platform::ScopedClock ClockScope{Clock};
  // Must stay above Files, whose initialiser reads its path.
  SampleDir Sample{"every_window_data"};
  std::filesystem::path User;
  platform::FileSystem Files;
  // The same 800 x 600 that the first placement check measures against.
  platform::HeadlessBackend Backend{800, 600};
  media::FrameLoop Loop{Backend.MainDisplay()};
  // A pointer, so that the form can be made last, after all that it uses, and released first by
  // the destructor.
  std::unique_ptr<shell::TForm1> Form;
  bool Started = false;
};

// There is one test for each entry of the list, but all of them share one program. What a test
// leaves behind is met by the next, so a test that opened its window ends by hiding it and sets
// the screen back to the small size before the closing checks.
class EveryWindow : public ::testing::TestWithParam<TWindowEntry> {
 protected:
  static void SetUpTestSuite() {
    // Built once for the suite, as starting the program for each entry would repeat the whole
    // set-up. The process id in the directory's name keeps test processes running side by side out
    // of each other's files.
    program_ =
        new TProgram(std::filesystem::path(::testing::TempDir()) / ("every_window_" + std::to_string(::getpid())));
  }
  static void TearDownTestSuite() {
    // Deleted here and not left to the end of the process, so that the destructor runs and the
    // directories are removed.
    delete program_;
    program_ = nullptr;
  }

  shell::TForm1& Form() { return *program_->Form; }
  // The entry's mark decides which of the two handlers holds the window. Fault count, drawing
  // order and device must all come from that one; the other handler's count would say nothing
  // about this window.
  widgets::TQo_UIHandler& Manager(const TWindowEntry& entry) {
    shell::TGameWindows& windows = Form().Windows();
    return entry.Mark == shell::TEntryMark::Side ? *windows.ChatUIHandler : *windows.UIHandler;
  }
  // Used after opening and again after Esc or a click, so a window that takes some frames to open
  // or close has the same time for both.
  static constexpr int kSettleFrames = 20;
  // The window alone over the ground of a scene, every text it writes
  // judged against what lies under it: its own picture, or the scene where
  // it has none. The side window's windows draw on a surface of their own
  // and are left out.
  void ExpectReadable(const TWindowEntry& entry, widgets::TQo_GrBasic& window) {
    // A Readable row without a child excuses the whole window here; rows that name a text are
    // looked at one by one further down.
    if (entry.Mark == shell::TEntryMark::Side || OnPurpose(entry.Number, TRule::Readable)) return;
    widgets::TQo_UIHandler& manager = Manager(entry);
    std::span<uint16_t> back = program_->Loop.BackBuffer().Span();
    // The whole buffer is painted over so that nothing from earlier frames lies under the text. A
    // window without a picture is then judged against this one known colour.
    std::fill(back.begin(), back.end(), kSceneGround);
    // The probe is not handed to the window, so it has to be alive before the pass whose texts it
    // reports.
    TReadabilityProbe probe;
    window.FramePass(*manager.Device);
    for (const TUnreadableText& t : probe.Unreadable()) {
      // The drawn text is put in the Hint place, the one that Named compares in Big5. A row
      // matches the whole text: "music:10" for entry 155 would not excuse "music:9".
      const TWidgetNames text{"", "", base::Big5Text(t.Text)};
      if (OnPurpose(entry.Number, TRule::Readable, &text)) continue;
      ADD_FAILURE() << DescribeUnreadable(t);
    }
  }
  void Frames(int n) { program_->Loop.RunStepped(static_cast<uint64_t>(n)); }
  void Push(platform::InputEvent event, std::initializer_list<platform::InputKind> kinds) {
    // A frame runs after each kind, so the program meets the move, the press and the release in
    // separate frames. The event is a copy, and changing its Kind does not reach the caller.
    for (platform::InputKind kind : kinds) {
      event.Kind = kind;
      program_->Backend.Headless().PushInput(event);
      Frames(1);
    }
  }
  void Click(const widgets::TQo_GrBasic& widget) {
    // Aims at the middle of the rectangle on the screen: (10, 20) - (30, 50) gives (20, 35). The
    // move comes before the press so that the pointer already rests on the widget when the button
    // goes down.
    const TRect r = widget.GetScreenRect();
    platform::InputEvent click;
    click.X = (r.Left + r.Right) / 2, click.Y = (r.Top + r.Bottom) / 2;
    Push(click, {platform::InputKind::MouseMove, platform::InputKind::MouseDown, platform::InputKind::MouseUp});
  }
  void Escape() {
    platform::InputEvent key;
    key.Key = platform::VK_ESCAPE;
    Push(key, {platform::InputKind::KeyDown, platform::InputKind::KeyUp});
  }
  // The window drawn shown by its manager, as the frame draws it; the faults
  // its manager swallowed in that pass.
  uint32_t DrawFaults(const TWindowEntry& entry) {
    widgets::TQo_UIHandler& manager = Manager(entry);
    // The manager swallows the faults of a pass and only counts them, so the difference between
    // before and after is the one sign that a draw went wrong. The count runs on through the suite
    // and is never compared with zero itself.
    const uint32_t before = manager.FaultCount;
    entry.Mark == shell::TEntryMark::Side ? manager.DrawAllPlain() : manager.DrawAll();
    return manager.FaultCount - before;
  }

  // Null outside the suite's set-up and tear-down; the tests themselves only borrow it.
  static inline TProgram* program_ = nullptr;
};

std::string Describe(const TRect& r) {
  return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ") - (" + std::to_string(r.Right) + ", " +
         std::to_string(r.Bottom) + ")";
}

// A widget as the table names it: its class, and its picture when it has
// one; its Name and its hint.
TWidgetNames NamesOf(const widgets::TQo_GrBasic& widget, const media::TQo_CachePicDB& pictures) {
  // __cxa_demangle returns memory from malloc, which is why std::free releases it; freeing null is
  // harmless. When it fails, the raw type name is used instead.
  int status = 0;
  char* demangled = abi::__cxa_demangle(typeid(widget).name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : typeid(widget).name();
  std::free(demangled);
  // Cuts everything up to the last "::", so widgets::TQo_FixedButton becomes TQo_FixedButton, the
  // form in which the table writes it.
  if (const size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
  // The index is checked first because a widget may have no picture; its identity is then the bare
  // class name.
  if (pictures.ValidIndex(widget.PicIndex))
    name += "[" + pictures.Pics[static_cast<size_t>(widget.PicIndex)].Name + "]";
  return {name, widget.Name, widget.Hint};
}

// Every shown widget below the window whose rectangle leaves its parent's,
// but for the children the table lets out; a window with no area of its own
// holds its children on the screen instead.
void ChildrenOutside(const widgets::TQo_GrBasic& parent, const TRect& room, const std::string& path,
                     const media::TQo_CachePicDB& pictures, int16_t entry, std::vector<std::string>& out) {
  for (const widgets::TQo_GrBasic* child : parent.Children) {
    // Passes over the whole branch: what lies below a hidden child cannot be seen, even if its own
    // Visible is set.
    if (!child->Visible) continue;
    const TWidgetNames names = NamesOf(*child, pictures);
    const std::string where = path + "/" + names.Identity;
    // X and Y count from the parent's corner, as does `room`, so no screen position enters. In a
    // room 100 wide, a child at X 90 with W 20 ends at 110 and is reported.
    const TRect at{child->X, child->Y, child->X + child->W, child->Y + child->H};
    const bool inside =
        at.Left >= room.Left && at.Top >= room.Top && at.Right <= room.Right && at.Bottom <= room.Bottom;
    if (!inside && !OnPurpose(entry, TRule::ChildInParent, &names))
      out.push_back(where + " at " + Describe(at) + " in " + Describe(room));
    // The walk goes on below an excused or reported child as well. From here down the room is the
    // child's own size from (0, 0), even where the window's children were measured against the
    // screen.
    ChildrenOutside(*child, {0, 0, child->W, child->H}, where, pictures, entry, out);
  }
}

// Every button below the window, fixed or skinned, shown or not (a page
// shows its own later), whose picture holds only the row of its normal
// look: its look under the pointer is the row below, so the button would
// vanish while the pointer rests on it. Animated buttons draw frames of a
// strip instead.
void ButtonsWithoutLooks(const widgets::TQo_GrBasic& parent, const std::string& path,
                         const media::TQo_CachePicDB& pictures, int16_t entry, std::vector<std::string>& out) {
  for (const widgets::TQo_GrBasic* child : parent.Children) {
    const TWidgetNames names = NamesOf(*child, pictures);
    const std::string where = path + "/" + names.Identity;
    const auto* fixed = dynamic_cast<const widgets::TQo_FixedButton*>(child);
    // Animating is asked of fixed buttons only; a TQo_Button counts whatever it draws. A button
    // without a valid picture has no rows to measure and is left out by the next condition.
    const bool button = (fixed && !fixed->Animating) || dynamic_cast<const widgets::TQo_Button*>(child);
    if (button && pictures.ValidIndex(child->PicIndex) && !OnPurpose(entry, TRule::ButtonLooks, &names)) {
      // With SrcY 0 and SrcH 25 the second row starts at 25: a picture 25 high is reported, one 50
      // high passes. Only the start of that row is tested, not that it fits in full. The sum is
      // taken in 64 bits so that it cannot overflow.
      const int64_t hoverTop = int64_t{child->SrcY} + child->SrcH;
      const int32_t height = pictures.GetPicHeight(child->PicIndex);
      if (height <= hoverTop)
        out.push_back(where + ": its picture is " + std::to_string(height) +
                      " high, its look under the pointer starts at " + std::to_string(hoverTop));
    }
    ButtonsWithoutLooks(*child, where, pictures, entry, out);
  }
}

bool Inside(const TRect& r, int32_t width, int32_t height) {
  // Right and bottom may equal the size, as they are the position plus the width or height. A
  // window 800 wide passes at X 0 on the small screen and fails at X 3, where it ends at 803.
  return r.Left >= 0 && r.Top >= 0 && r.Right <= width && r.Bottom <= height;
}

bool ShownOnScreen(const widgets::TQo_GrBasic& widget) {
  // A widget's own flag is not enough: a button on a hidden page may have Visible set, so every
  // ancestor up to the window has to be shown too.
  for (const widgets::TQo_GrBasic* w = &widget; w; w = w->Parent)
    if (!w->Visible) return false;
  return true;
}

// The window's shown close buttons: buttons drawn with a close picture, or
// the button the table names for a window that closes otherwise.
void CloseButtons(const widgets::TQo_GrBasic& parent, const media::TQo_CachePicDB& pictures, int16_t entry,
                  std::vector<const widgets::TQo_GrBasic*>& out) {
  for (const widgets::TQo_GrBasic* child : parent.Children) {
    const TWidgetNames names = NamesOf(*child, pictures);
    // The name must begin with this text, so Btn_Close_1 and Btn_Close_s_3 both count. Names are
    // compared in lower case because the pictures' names differ in it. The identity carries the
    // real class, so a class derived from TQo_FixedButton does not match by this rule.
    const bool closes = dynamic_cast<const widgets::TQo_FixedButton*>(child) &&
                        TWidgetNames::Lower(names.Identity).rfind("tqo_fixedbutton[btn_close", 0) == 0;
    // The second way in is a ClosePath row with a child, as for entry 158, where the button with
    // the picture btn_cancel_s is what closes the box. A button that is not shown is left out,
    // since it could not be clicked.
    if (ShownOnScreen(*child) && (closes || OnPurpose(entry, TRule::ClosePath, &names))) out.push_back(child);
    // Each button is added before those below it, and hidden branches are walked too, where
    // ShownOnScreen turns everything away.
    CloseButtons(*child, pictures, entry, out);
  }
}

// Inside the screen, and every shown child inside its parent.
void ExpectPlaced(const TWindowEntry& entry, const widgets::TQo_GrBasic& window, int32_t width, int32_t height) {
  if (!OnPurpose(entry.Number, TRule::Screen)) {
    EXPECT_TRUE(Inside(window.GetScreenRect(), width, height))
        << Describe(window.GetScreenRect()) << " on " << width << " x " << height;
  }
  // For a window excused as a whole, the room is the screen written in the window's own
  // coordinates. A window at (100, 50) on 800 x 600 gets (-100, -50) - (700, 550), so a child at X
  // -100 stands exactly on the screen's left edge and passes.
  const TRect room = OnPurpose(entry.Number, TRule::ChildInParent)
                         ? TRect{-window.X, -window.Y, width - window.X, height - window.Y}
                         : TRect{0, 0, window.W, window.H};
  std::vector<std::string> outside;
  ChildrenOutside(window, room, window.Name, *widgets::PictureDatabase(), entry.Number, outside);
  // Each child gets a failure of its own, and the test goes on, so one run shows all that is out
  // of place.
  for (const std::string& child : outside) ADD_FAILURE() << child << " on " << width << " x " << height;
}

TEST_P(EveryWindow, IsMadeShownDrawnAndClosedAsEveryWindowMust) {
  // Has to come first: if the program did not start, there may be no windows to look up.
  ASSERT_TRUE(program_->Started);
  const TWindowEntry& entry = GetParam();
  shell::TGameWindows& windows = Form().Windows();
  // The number is the index into Windows, so two entries with the same one would both be tested on
  // a single window.
  EXPECT_EQ(std::count_if(kWindowList.begin(), kWindowList.end(),
                          [&](const TWindowEntry& e) { return e.Number == entry.Number; }),
            1)
      << "entry " << entry.Number << " is listed more than once";
  widgets::TQo_GrBasic* window = windows.Windows[static_cast<size_t>(entry.Number)];
  // Such an entry must leave its slot null. There is nothing to draw or close, and the test ends
  // here.
  if (entry.Mark == shell::TEntryMark::Object) {
    EXPECT_EQ(window, nullptr) << "an object entry is no window";
    return;
  }
  ASSERT_NE(window, nullptr);
  for (const TWindowEntry& other : kWindowList) {
    if (other.Number == entry.Number) continue;
    // `window` is known not to be null by now, so the empty slots of object entries cannot match
    // it by chance.
    EXPECT_NE(windows.Windows[static_cast<size_t>(other.Number)], window) << "also entry " << other.Number;
    // A name shared with another entry is allowed only if the table of shared classes has it. Both
    // entries report the clash, each in its own test.
    if (other.ClassName == entry.ClassName) {
      EXPECT_NE(SharedClass(entry.ClassName), nullptr) << "shares its name with entry " << other.Number;
    }
  }
  EXPECT_EQ(window->Name, entry.ClassName);

  widgets::TQo_UIHandler& manager = Manager(entry);
  // Taken before the window opens. DrawFaults covers a single pass, while the comparison with this
  // value also takes in the settling frames that the loop draws by itself.
  const uint32_t faults = manager.FaultCount;
  // Opened on top, and left to settle as the frames draw it (boxes grow open
  // before their buttons show).
  const auto open = [&] {
    Open(*window);
    // Windows of earlier tests and the main screen share the same handler. Moving this one to the
    // end of the order after it is shown keeps the others from lying over it when it is clicked.
    manager.SetZIndex(window, static_cast<int32_t>(manager.ZOrder.size()));
    EXPECT_EQ(DrawFaults(entry), 0u);
    Frames(kSettleFrames);
  };
  open();
  EXPECT_EQ(manager.FaultCount, faults) << "the frames drawing it faulted";
  // Only after settling, because a box that is still growing has neither its final size nor its
  // buttons.
  ExpectPlaced(entry, *window, 800, 600);
  ExpectReadable(entry, *window);
  std::vector<std::string> lookless;
  ButtonsWithoutLooks(*window, window->Name, Form().Pictures(), entry.Number, lookless);
  for (const std::string& button : lookless) ADD_FAILURE() << button;
  // The size changes while the window is open, so this tests that an open window finds its place
  // again, not just that it opens well on a large screen.
  ASSERT_TRUE(Form().SetScreenSize(1));
  EXPECT_EQ(DrawFaults(entry), 0u);
  ExpectPlaced(entry, *window, 1024, 748);
  // Back to the small size before the close buttons are looked for and clicked, and for the tests
  // that follow.
  ASSERT_TRUE(Form().SetScreenSize(0));
  EXPECT_EQ(DrawFaults(entry), 0u);

  // A class not built yet stands in as a placeholder that nothing opens and
  // nothing closes.
  if (dynamic_cast<shell::TPlaceholderWindow*>(window) || OnPurpose(entry.Number, TRule::ClosePath)) {
    // Hidden by the test itself, since no close path is expected, and left standing it would be in
    // the way of the next entry.
    window->Hide();
    return;
  }
  // Gathered once, from the window as it stands open. The pointers are used again after each
  // reopening, so they rely on the window keeping its buttons when it is closed and opened.
  std::vector<const widgets::TQo_GrBasic*> closers;
  CloseButtons(*window, Form().Pictures(), entry.Number, closers);
  // A window with a shown close button is not asked about Esc, so this test does not show whether
  // Esc closes it as well.
  if (closers.empty()) {
    Escape();
    Frames(kSettleFrames);
    EXPECT_FALSE(window->Visible) << "Esc leaves it shown, and it has no close button";
  }
  for (size_t i = 0; i < closers.size(); ++i) {
    // The first button finds the window still open from above. Each further one needs it opened
    // again, because the click before should have closed it.
    if (i > 0) open();
    Click(*closers[i]);
    Frames(kSettleFrames);
    // An EXPECT, so the remaining buttons are still tried after one fails. The text gives the
    // button's name and place, as a window may have several close buttons with the same picture.
    EXPECT_FALSE(window->Visible) << "its close button " << NamesOf(*closers[i], Form().Pictures()).Identity << " at "
                                  << Describe(closers[i]->GetScreenRect());
  }
  // Does nothing new after a good close, but after a failed one it keeps the window from staying
  // open for the next entry.
  window->Hide();
}

std::string EntryName(const ::testing::TestParamInfo<TWindowEntry>& info) {
  std::string number = std::to_string(info.param.Number);
  // Pads the number to three digits so that names sort in number order: 7 gives "007_" and 45
  // gives "045_" before the class name. The min stops the unsigned subtraction from wrapping round
  // for a number longer than three digits. The number also keeps the names apart for classes
  // listed more than once, as googletest requires unique names.
  return std::string(3 - std::min<size_t>(3, number.size()), '0') + number + "_" + std::string(info.param.ClassName);
}

// The tests come straight from the program's own list, so a new entry is tested without any change
// here, and has to keep every rule unless it is given a row above.
INSTANTIATE_TEST_SUITE_P(Listed, EveryWindow, ::testing::ValuesIn(kWindowList), EntryName);

}  // namespace
}  // namespace app_tests
