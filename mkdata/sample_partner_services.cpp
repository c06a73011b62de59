/*
 * Draws the pictures of the partner services, such as training courses, rebirth and prayer, and
 * saves them where each is looked up. Two lists sort the work: add collects pictures for an
 * archive, skin collects those that go as single files into both skin folders. The course room
 * goes into a JPEG archive of its own, and the course scenes and icons become single bitmaps in
 * the picture folder. All saving runs through SaveFile, so a clash with another sample file's
 * contents stops the run.
 */
#include "sample_partner_services.h"

#include <string>
#include <utility>
#include <vector>

#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/bmp_writer.h"
#include "testkit/jpeg_writer.h"
#include "testkit/picture_archive_writer.h"

namespace mkdata {
namespace {

const Rgb kSamplePartnerServicesWood{120, 84, 50}, kWoodLight{190, 150, 100},
    kSamplePartnerServicesWoodDark{60, 40, 24};
const Rgb kSamplePartnerServicesPaper{236, 226, 196}, kSamplePartnerServicesInk{40, 30, 20},
    kSamplePartnerServicesWhite{250, 250, 250};
// Colours and names are parallel: courses are numbered 1 to 6 and both arrays are read at course -
// 1, with no range check in the helpers.
const Rgb kCourseColours[] = {{180, 70, 60},  {70, 140, 70},  {170, 110, 50},
                              {90, 110, 170}, {200, 180, 90}, {140, 80, 170}};
const char* const kCourseNames[] = {"軍訓", "射擊", "格鬥", "劍術", "神學", "魔法"};

Canvas SamplePartnerServicesPanel(int32_t w, int32_t h, const char* title, Rgb back) {
  Canvas c(w, h);
  // The ground runs from a lightened shade of the given colour to the colour itself, so one colour
  // sets the whole panel, edges included.
  c.Gradient(0, 0, w, h, Mix(back, kSamplePartnerServicesWhite, 1, 4), back);
  c.Bevel(0, 0, w, h, Mix(back, kSamplePartnerServicesWhite, 1, 2), Mix(back, kSamplePartnerServicesInk, 1, 2));
  // A null title gives a plain panel, as for the course frames, which get their text later.
  if (title) c.TextCentred(0, 4, w, title, 16, kSamplePartnerServicesWhite, true);
  return c;
}

// Three looks stacked: normal, hover (lighter), pressed (darker).
Canvas SamplePartnerServicesButton(int32_t w, int32_t h, const char* text, Rgb back) {
  Canvas c(w, 3 * h);
  // The order of this array is the order of the looks from top to bottom; look r starts at y = r *
  // h.
  const Rgb looks[] = {back, Mix(back, kSamplePartnerServicesWhite, 1, 3), Mix(back, kSamplePartnerServicesInk, 1, 3)};
  for (int32_t r = 0; r < 3; ++r) {
    c.Fill(0, r * h, w, h, looks[r]);
    c.Bevel(0, r * h, w, h, Mix(looks[r], kSamplePartnerServicesWhite, 1, 2),
            Mix(looks[r], kSamplePartnerServicesInk, 1, 2));
    // Unlike the panel's title, the caption is not tested for null, so callers must pass one.
    c.TextCentred(0, r * h + (h - 12) / 2, w, text, 12, kSamplePartnerServicesWhite);
  }
  return c;
}

Canvas CourseIcon(int32_t course) {
  Canvas c(32, 32);
  c.Fill(0, 0, 32, 32, kCourseColours[course - 1]);
  c.Bevel(0, 0, 32, 32, Mix(kCourseColours[course - 1], kSamplePartnerServicesWhite, 1, 2),
          kSamplePartnerServicesWoodDark);
  // Three bytes are one Chinese character in UTF-8, so the icon shows just the first character of
  // the two-character name. A shorter cut would split the character. At size 16, y = 8 centres it
  // in 32 px.
  c.TextCentred(0, 8, 32, std::string(kCourseNames[course - 1]).substr(0, 3), 16, kSamplePartnerServicesWhite);
  return c;
}

// The course scene: a coloured stage with the course's name.
Canvas CourseScene(int32_t course) {
  Canvas c(240, 130);
  c.Gradient(0, 0, 240, 130, Mix(kCourseColours[course - 1], kSamplePartnerServicesWhite, 1, 2),
             kCourseColours[course - 1]);
  c.Bevel(0, 0, 240, 130, kWoodLight, kSamplePartnerServicesWoodDark);
  c.Text(10, 8, kCourseNames[course - 1], 24, kSamplePartnerServicesWhite, true);
  return c;
}

// A red ring with a bar: the course is closed.
Canvas SamplePartnerServicesForbidMark() {
  Canvas c(32, 32);
  c.Disc(16, 16, 15, {210, 40, 40});
  c.Disc(16, 16, 11, {250, 250, 250});
  c.Clear(6, 6, 20, 20);
  // The bar comes last because the cleared square spans rows 6 to 25 and would wipe out the bar's
  // rows 14 to 17.
  c.Fill(5, 14, 22, 4, {210, 40, 40});
  return c;
}

// The full-screen course room, a JPEG picture.
Canvas CourseRoom() {
  Canvas c(800, 600);
  c.Gradient(0, 0, 800, 600, {90, 120, 150}, {40, 50, 70});
  c.Fill(0, 420, 800, 180, kSamplePartnerServicesWood);
  for (int32_t x = 0; x < 800; x += 80) c.Fill(x, 420, 2, 180, kSamplePartnerServicesWoodDark);
  return c;
}

// A star of light that grows over the priest, frame 1..12.
Canvas PrayerFrame(int32_t frame) {
  Canvas c(96, 96);
  // The radius goes from 9 at frame 1 to 42 at frame 12, which stays inside the 48 px from the
  // centre to the edge. More frames or a bigger step need a larger canvas.
  const int32_t r = 6 + frame * 3;
  // The outer disc shifts toward white as the frames go on; the white core of half its radius is
  // drawn over it and must follow it.
  c.Disc(48, 48, r, Mix({250, 240, 160}, kSamplePartnerServicesWhite, frame, 12));
  c.Disc(48, 48, r / 2, kSamplePartnerServicesWhite);
  return c;
}

// A 28 px disc with one character of size 16 on it; y = 6 centres the character.
Canvas ElementIcon(Rgb colour, const char* name) {
  Canvas c(28, 28);
  c.Disc(14, 14, 13, colour);
  c.TextCentred(0, 6, 28, name, 16, kSamplePartnerServicesWhite);
  return c;
}

}  // namespace

// Returns the number of files written, not of pictures: all archived pictures together count as
// one file.
int WritePartnerServicePictures(const std::filesystem::path& dataDir) {
  const std::filesystem::path pic = dataDir / "pic";
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  // The windows and buttons that take their pictures by name alone, as every
  // skin picture: nothing loads them from an archive.
  std::vector<std::pair<std::string, Canvas>> skinned;
  const auto skin = [&skinned](std::string name, Canvas c) { skinned.emplace_back(std::move(name), std::move(c)); };
  // The partner chooser and the course window.
  skin("Form_NPCMake", SamplePartnerServicesPanel(240, 292, "選擇受訓夥伴", kSamplePartnerServicesWood));
  add("Btn_Close_S_1", SamplePartnerServicesButton(17, 17, "x", {150, 50, 40}));
  skin("Form_class_chk", SamplePartnerServicesPanel(209, 115, "確定安排這些課程？", {70, 90, 130}));
  add("btn_ok_2", SamplePartnerServicesButton(67, 25, "確定", {60, 120, 70}));
  add("btn_cancel_s", SamplePartnerServicesButton(67, 25, "取消", {130, 60, 50}));
  add("Hunting_Exit_Btn", SamplePartnerServicesButton(57, 26, "離開", {130, 60, 50}));
  add("Form_Train", SamplePartnerServicesPanel(600, 40, "夥伴訓練課程", kSamplePartnerServicesWood));
  add("bg_cls_brd", SamplePartnerServicesPanel(254, 215, "課表", kSamplePartnerServicesWoodDark));
  add("bg_cls_act", SamplePartnerServicesPanel(254, 145, nullptr, {60, 70, 90}));
  add("bg_cls_msg", SamplePartnerServicesPanel(330, 40, nullptr, {50, 50, 60}));
  // The course frames: the course names are written on them in white.
  add("bg_cls_set", SamplePartnerServicesPanel(95, 48, nullptr, kSamplePartnerServicesWoodDark));
  add("Icon_Forbid_1", SamplePartnerServicesForbidMark());
  skin("Form_LoveDetail_3", SamplePartnerServicesPanel(200, 130, nullptr, {70, 60, 90}));
  skin("Form_LoveDetail_2", SamplePartnerServicesPanel(200, 40, nullptr, {70, 60, 90}));
  // The rebirth window.
  skin("form_NPCUpgrade", SamplePartnerServicesPanel(422, 360, "夥伴轉生", {80, 70, 110}));
  add("btn_cancel", SamplePartnerServicesButton(70, 25, "取消", {130, 60, 50}));
  // The attribute give-back window's icon.
  add("icon_Ability", ElementIcon({200, 170, 70}, "能"));
  // The prayer over the priest.
  for (int32_t f = 1; f <= 12; ++f) add("S10035" + std::string(f < 10 ? "0" : "") + std::to_string(f), PrayerFrame(f));
  // These buttons share colours and names with the course scenes and icons, so a course looks the
  // same in all three.
  for (int32_t n = 1; n <= 6; ++n)
    skin("btn_cls_" + std::to_string(n),
         SamplePartnerServicesButton(32, 32, kCourseNames[n - 1], kCourseColours[n - 1]));
  std::vector<testkit::ArchiveMember> members;
  for (const auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  // This writes the archive directly, without SavePictureArchive's sorting out of long names, so
  // each name added above must fit the 23 bytes itself. The longest, "Hunting_Exit_Btn.bmp", has
  // 20.
  SaveFile(pic / "item3_b01.Bmg", testkit::WritePictureArchive(members));
  SaveFile(pic / "bgp.Jmg", testkit::WritePictureArchive(
                                {testkit::ArchiveMember("bgp10050.jpg", testkit::WriteJpeg(CourseRoom().Jpeg()))}));
  // Both skins get identical pictures, so a window looks the same under either.
  for (const char* folder : {"default", "white"})
    for (const auto& [name, canvas] : skinned)
      SaveFile(dataDir / "menu" / "skins" / folder / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
  // The course pictures and icons are picture files of the folder.
  for (int32_t n = 1; n <= 6; ++n) {
    SaveFile(pic / ("bg_cls_" + std::to_string(n) + ".bmp"), testkit::WriteBmp(CourseScene(n).Bmp()));
    SaveFile(pic / ("icon_cls_" + std::to_string(n) + ".bmp"), testkit::WriteBmp(CourseIcon(n).Bmp()));
  }
  // Two archives, six scenes with six icons, and each skinned picture twice: with 11 skinned
  // pictures that makes 36. The 2 and the 12 are written out and must follow any change to the
  // saves above.
  return 2 + 12 + 2 * static_cast<int>(skinned.size());
}

}  // namespace mkdata
