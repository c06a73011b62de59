/*
 * Draws small bitmaps in memory with shared colours and packs them as named BMP members for an
 * archive writer. The helpers in the unnamed namespace each return a finished Canvas and keep no
 * state, so they can be called in any order. MapFramePictures gathers their canvases under bare
 * names, then encodes the whole list in one pass, while LooseMapFramePictures builds its single
 * file directly. Neither function writes to disk; the caller receives the encoded bytes with their
 * names.
 */
#include "sample_map_frame.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "sample_canvas.h"
#include "sample_events.h"
#include "testkit/bmp_writer.h"

namespace mkdata {

namespace {

// Every Bevel call here takes kGoldDark as its second colour and either the light or the gold tone
// as its first, so changing kGoldDark alters the border of every bevelled picture.
const Rgb kSampleMapFrameGold{200, 160, 70}, kGoldDark{110, 80, 30}, kSampleMapFrameLight{250, 235, 190},
    kPanel{60, 50, 40}, kSampleMapFrameInk{245, 235, 210};

Canvas Edge(int32_t w, int32_t h) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, kSampleMapFrameGold);
  c.Bevel(0, 0, w, h, kSampleMapFrameLight, kGoldDark);
  return c;
}

// A corner ornament: an edge piece with a dark jewel.
Canvas SampleMapFrameCorner(int32_t w, int32_t h) {
  Canvas c = Edge(w, h);
  // The radius comes from the shorter side so that the jewel fits narrow pieces: 8 x 34 gives 8 /
  // 3 = 2, and 44 x 20 gives 20 / 3 = 6.
  c.Disc(w / 2, h / 2, std::min(w, h) / 3, kGoldDark);
  return c;
}

Canvas SampleMapFramePanel() {
  Canvas c(146, 22);
  c.Gradient(0, 0, 146, 22, kPanel, Mix(kPanel, kGoldDark, 1, 2));
  c.Bevel(0, 0, 146, 22, kSampleMapFrameGold, kGoldDark);
  return c;
}

// Normal, hover and pressed looks stacked, a letter mark on each.
Canvas SampleMapFrameButton(int32_t w, int32_t h, const char* mark, Rgb face) {
  // The strip is three times the height of one look, so callers pass the size of a single look: 67
  // x 25 yields a 67 x 75 picture.
  Canvas c(w, 3 * h);
  for (int32_t k = 0; k < 3; ++k) {
    // Row 0 keeps the plain face, row 1 moves a third of the way to the pale ink and row 2 half of
    // the way to the dark panel colour.
    const Rgb f = k == 1 ? Mix(face, kSampleMapFrameInk, 1, 3) : k == 2 ? Mix(face, kPanel, 1, 2) : face;
    c.Fill(0, k * h, w, h, f);
    c.Bevel(0, k * h, w, h, kSampleMapFrameLight, kGoldDark);
    // Half of the height left over by the 12-pixel text goes above it, rounded down: 2 pixels for
    // a height of 16, 6 for 25. A look lower than 12 would push the text into the row above.
    c.TextCentred(0, k * h + (h - 12) / 2, w, mark, 12, kSampleMapFrameInk, true);
  }
  return c;
}

Canvas Sign(Rgb colour) {
  Canvas c(9, 9);
  // Centre 4 with radius 4 spans pixels 0 to 8, the full 9-pixel canvas; the 5 x 5 outline from 2
  // to 6 shares that centre.
  c.Disc(4, 4, 4, colour);
  c.Outline(2, 2, 5, 5, kSampleMapFrameInk);
  return c;
}

// A flashing function button, drawn in its place 2 pixels larger each way:
// frames of 34 x 20 stacked, a glowing face with a mark that brightens and
// fades over the loop.
Canvas Flash() {
  // 34 x 20 is the 30 x 16 of btn_Activity plus 2 pixels on each side, so a change to that
  // button's size needs a matching change here.
  constexpr int32_t kFrames = 4, kW = 34, kH = 20;
  Canvas c(kW, kFrames * kH);
  for (int32_t k = 0; k < kFrames; ++k) {
    // The light tone's share runs 0/2, 1/2, 2/2, 1/2: frame 3 repeats frame 1, so the loop returns
    // to frame 0 without a jump.
    const Rgb glow = Mix(kSampleMapFrameGold, kSampleMapFrameLight, k == 3 ? 1 : k, 2);
    c.Fill(0, k * kH, kW, kH, Mix(glow, kPanel, 1, 3));
    c.Outline(0, k * kH, kW, kH, glow);
    c.Outline(1, k * kH + 1, kW - 2, kH - 2, Mix(glow, kGoldDark, 1, 2));
    c.TextCentred(0, k * kH + 4, kW, "!", 12, glow, true);
  }
  return c;
}

// The sea chart of the magic map: deep water with a few islands.
Canvas SeaChart() {
  constexpr int32_t kSize = 526;
  Canvas c(kSize, kSize);
  c.Gradient(0, 0, kSize, kSize, {60, 110, 170}, {30, 60, 120});
  // Each tuple is centre x, centre y and radius. All four islands stay inside the 526-pixel
  // square; the lowest reaches 460 + 25 = 485.
  for (const auto& [x, y, r] : {std::tuple{290, 130, 40}, {120, 300, 60}, {400, 380, 30}, {220, 460, 25}})
    c.Disc(x, y, r, {150, 170, 100});
  c.Bevel(0, 0, kSize, kSize, kSampleMapFrameGold, kGoldDark);
  return c;
}

// The navigator's two tabs: a panel with a list area on the left.
Canvas Navigator(Rgb tint) {
  Canvas c(340, 300);
  c.Gradient(0, 0, 340, 300, Mix(kPanel, tint, 1, 3), kPanel);
  c.Bevel(0, 0, 340, 300, kSampleMapFrameGold, kGoldDark);
  // The list area covers x 28 to 232 and y 56 to 260, the same for both tabs, which differ only in
  // tint.
  c.Fill(28, 56, 204, 204, Mix(kPanel, kGoldDark, 1, 2));
  return c;
}

// A picture with one look, no rows.
Canvas SampleMapFramePlate(int32_t w, int32_t h, const char* mark, Rgb face) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, face);
  c.Bevel(0, 0, w, h, kSampleMapFrameLight, kGoldDark);
  c.TextCentred(0, (h - 12) / 2, w, mark, 12, kSampleMapFrameInk, true);
  return c;
}

// The exit mark: a door-shaped plate in a strip of three rows (normal,
// pointed at, unused).
Canvas ExitMark(int32_t w, int32_t h, Rgb face) {
  Canvas c(w, 3 * h);
  for (int32_t k = 0; k < 3; ++k) {
    // Only row 1 is brightened; row 2 repeats row 0, so the strip still has its full three rows.
    c.Fill(0, k * h, w, h, k == 1 ? Mix(face, kSampleMapFrameInk, 1, 2) : face);
    c.Bevel(0, k * h, w, h, kSampleMapFrameLight, kGoldDark);
    c.TextCentred(0, k * h + (h - 12) / 2, w, "EXIT", 12, kSampleMapFrameInk, true);
  }
  return c;
}

// A window face with a darker list area.
Canvas SampleMapFrameWindow(int32_t w, int32_t h, TRect list, Rgb tint) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, Mix(kPanel, tint, 1, 3), kPanel);
  c.Bevel(0, 0, w, h, kSampleMapFrameGold, kGoldDark);
  // Right and Bottom are exclusive edges: {8, 24, 222, 172} fills 214 x 148 pixels, leaving 8 free
  // at the left, right and bottom of a 230 x 180 window.
  c.Fill(list.Left, list.Top, list.Right - list.Left, list.Bottom - list.Top, Mix(kPanel, kGoldDark, 1, 2));
  return c;
}

}  // namespace

std::vector<testkit::ArchiveMember> MapFramePictures() {
  std::vector<std::pair<std::string, Canvas>> pictures;
  // Names are given without an extension, since the closing loop appends ".bmp" to each one.
  auto add = [&](const std::string& name, Canvas canvas) { pictures.emplace_back(name, std::move(canvas)); };
  add("MiniMap_LowBound", Edge(5, 3));
  add("MiniMap_LeftDown", SampleMapFrameCorner(8, 34));
  add("MiniMap_RightDown", SampleMapFrameCorner(8, 8));
  add("MiniMap_RightUp", SampleMapFrameCorner(44, 20));
  add("MiniMap_RightUp_1", SampleMapFrameCorner(64, 20));
  add("BBSPanel_1", SampleMapFramePanel());
  add("btn_GuideStory", SampleMapFrameButton(31, 16, "G", {70, 110, 150}));
  add("btn_Top100", SampleMapFrameButton(30, 16, "T", {150, 90, 60}));
  add("btn_Activity", SampleMapFrameButton(30, 16, "A", {80, 130, 80}));
  add("btn_forum", SampleMapFrameButton(30, 16, "F", {120, 80, 130}));
  add("Btn_WinLose", SampleMapFrameButton(125, 19, "W/L", {150, 70, 60}));
  add("btn_forum2", SampleMapFrameButton(22, 22, "F", {120, 80, 130}));
  add("Icon_ActivityFlash", Flash());
  add("GlobaMap", SeaChart());
  add("GPS_Form", Navigator({70, 110, 150}));
  add("GPS_Form2", Navigator({80, 130, 80}));
  add("Btn_Teleport_Tab", SampleMapFrameButton(86, 31, "Teleport", {80, 130, 80}));
  add("Btn_GPS_Tab", SampleMapFrameButton(86, 31, "GPS", {70, 110, 150}));
  add("Btn_Order", SampleMapFrameButton(67, 25, "Record", {150, 90, 60}));
  add("Btn_Teleport", SampleMapFrameButton(67, 25, "Teleport", {120, 80, 130}));
  add("Btn_Goto", SampleMapFrameButton(67, 25, "Go", {70, 110, 150}));
  // The grey plates share the 67 x 25 size of the buttons above but hold one look, so they must
  // not be read as three-row strips.
  add("Btn_Order2", SampleMapFramePlate(67, 25, "Record", {90, 90, 90}));
  add("Btn_Teleport2", SampleMapFramePlate(67, 25, "Teleport", {90, 90, 90}));
  add("Icon_Goto_Gray", SampleMapFramePlate(67, 25, "Go", {90, 90, 90}));
  add("paymoney", SampleMapFramePlate(120, 22, "1 point", {150, 120, 50}));
  add("GlobaBtn", SampleMapFrameButton(18, 17, "", {220, 60, 50}));
  add("Icon_Sign_1", Sign({220, 60, 50}));
  add("Icon_Sign_5", Sign({60, 120, 230}));
  add("Icon_Sign_10", Sign({230, 200, 60}));
  // The number comes from the events' constant, so the picture's name follows it. It must differ
  // from 1, 5, 10 and the door's sign, or two members would share a name.
  add("Icon_Sign_" + std::to_string(kEventGuardSign), Sign({240, 240, 240}));
  add("Icon_Sign_" + std::to_string(kEventDoorSign), Sign({80, 200, 90}));
  add("btn_WayMark", ExitMark(40, 20, {150, 70, 60}));
  add("WayMark", ExitMark(40, 20, {80, 130, 80}));
  add("Form_onLineInfo_1", SampleMapFrameWindow(469, 300, {23, 68, 440, 238}, {120, 80, 130}));
  add("MiniMapForm", SampleMapFrameWindow(230, 180, {8, 24, 222, 172}, {80, 130, 80}));
  add("Icon_Submarine", SampleMapFramePlate(40, 30, "Sub", {60, 120, 230}));
  add("Icon_LandingCraft", SampleMapFramePlate(40, 30, "LC", {150, 90, 60}));
  std::vector<testkit::ArchiveMember> members;
  for (auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

std::vector<testkit::ArchiveMember> LooseMapFramePictures() {
  std::vector<testkit::ArchiveMember> files;
  // The full file name is written out because this picture does not pass through the loop that
  // adds the extension.
  files.emplace_back("From_Transmi.bmp",
                     testkit::WriteBmp(SampleMapFrameWindow(290, 459, {28, 74, 208, 374}, {70, 110, 150}).Bmp()));
  return files;
}

}  // namespace mkdata
