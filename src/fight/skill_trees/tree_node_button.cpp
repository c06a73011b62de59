/*
 * Keeps one planner node's look and draws it: the frame pass settles ButtonState and paints at
 * once, and painting uses that number as the row of the frame picture. Being selected outranks
 * being empty, and being empty outranks hover. Two helpers serve the planners that hold the nodes,
 * one for the help topic and one for the description under the pointer.
 */
#include "fight/skill_trees/tree_node_button.h"

#include "base/service.h"
#include "media/pictures/database/picture_database.h"
#include "media/text/text_writer.h"
#include "seams/hud_settings.h"
#include "widgets/input_device.h"
#include "widgets/widget_state.h"

namespace fight {

namespace {

constexpr int32_t kTreeNodeButtonOutline = 2;

}  // namespace

TQo_TreeNodeBtn::TQo_TreeNodeBtn(widgets::TQo_GrBasic* parent) : widgets::TQo_FixedButton(parent) {
  Name = "TQo_TreeNodeBtn";
  PixelHitTest = 0;
}

void TQo_TreeNodeBtn::FramePass(widgets::TQo_HInputDevice& device) {
  if (!Visible) return;
  const bool blocked = IsBlockedByModal();
  HitAndFocus(device, false, !blocked);
  if (Selected()) {
    ButtonState = kSelected;
  } else if (Empty) {
    ButtonState = kEmptyLook;
  } else if (device.FStopObject == this && !blocked) {
    if (ButtonState != kSelected) ButtonState = kHover;  // a press keeps its look
  } else {
    ButtonState = kNormal;
    // Once the pointer is off the node or a modal window blocks it, a press or drag begun here is
    // dropped.
    Pressed = 0;
    Dragging = 0;
  }
  Paint();
}

void TQo_TreeNodeBtn::Paint() {
  media::TQo_CachePicDB* db = widgets::PictureDatabase();
  const TPoint at = GetScreenPos();
  if (db) {
    if (IconPic != -1) db->Draw(IconPic, at.X, at.Y, 1, 0);
    if (PicIndex != -1) {
      // The looks are stacked SrcH apart: at a height of 32, hover (1) is cut from SrcY + 32 and
      // the empty look (3) from SrcY + 96.
      const int32_t top = SrcY + ButtonState * SrcH;
      db->DrawClipped(PicIndex, at.X, at.Y, {SrcX, top, SrcX + SrcW, top + SrcH}, 1, 0);
    }
  }
  Caption = std::to_string(LevelPlusPlanned());
  if (Selected() || Empty) return;
  // Eight pixels a digit: level 12 is 16 wide and starts at W - 19, which leaves three pixels at
  // the right edge.
  const int32_t width = 8 * static_cast<int32_t>(Caption.size());
  media::TextWriter.TextOut(at.X + W - width - 3, at.Y + H - CharH - 3, kTreeNodeButtonOutline, Color, 0, width, 16,
                            Caption, nullptr, 0, 0);
}

void TQo_TreeNodeBtn::MouseDown(uint8_t shift, int32_t ax, int32_t ay) {
  widgets::TQo_FixedButton::MouseDown(shift, ax, ay);
  if (!Empty) return;
  ButtonState = kEmptyLook;
  Pressed = 0;
}

void ToggleHelpTopic(int32_t topic) {
  seams::HudSettings& hud = base::Service<seams::HudSettings>();
  if (hud.HelpShown())
    hud.HideHelp();
  else
    hud.OpenHelpTopic(topic);
}

std::string NodeInfoUnderPointer(const widgets::TQo_GrBasic& planner, const widgets::TQo_HInputDevice& device) {
  const auto* node = dynamic_cast<const TQo_TreeNodeBtn*>(device.FStopObject);
  // The cast gives null for no widget or one of another type, so Contains is asked about real
  // nodes only.
  return node && planner.Contains(node) && node->SkillId != 0 ? node->InfoText : std::string();
}

}  // namespace fight
