/*
 * Draws the letter, mailbox and wedding pictures, writes them as BMP files into both skin folders,
 * and supplies the two item rows that go with them. WriteLetterPictures first collects the
 * canvases with their names in a list and then saves that list once for each skin, so both receive
 * the same set. The mailbox and the letter paper tie the two public functions together: the
 * picture number in an item row is also the file name of its icon.
 */
#include "sample_letters.h"

#include <string>
#include <utility>
#include <vector>

#include "sample_canvas.h"
#include "sample_output.h"
#include "testkit/item_rows.h"

namespace mkdata {
namespace {

constexpr Rgb kSampleLettersPaper{236, 226, 200}, kPaperDark{200, 186, 150}, kSampleLettersEdge{150, 110, 70},
    kSampleLettersEdgeDark{80, 56, 30};
constexpr Rgb kSampleLettersWell{250, 246, 232}, kSampleLettersInk{60, 40, 20}, kSampleLettersLight{255, 255, 255},
    kBand{110, 80, 50};

// A letter sheet: the paper, its frame, a title and the text well; with a
// header band (height above 0) the white date and name over the well stand
// on a dark strip.
Canvas Sheet(int32_t w, int32_t h, const char* title, int32_t wellX, int32_t wellY, int32_t wellW, int32_t wellH,
             int32_t bandY = 0, int32_t bandH = 0) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kSampleLettersPaper, kPaperDark);
  c.Bevel(0, 0, w, h, kSampleLettersEdge, kSampleLettersEdgeDark);
  // The same two colours swapped, 3 pixels further in, so the frame reads as a raised rim.
  c.Bevel(3, 3, w - 6, h - 6, kSampleLettersEdgeDark, kSampleLettersEdge);
  if (title) c.TextCentred(0, 14, w, title, 16, kSampleLettersInk, false);
  // The band takes the well's x and width, and the well is painted after it, so the band has to
  // end where the well begins: 42 + 40 and 58 + 24 both give 82, the wellY of those two sheets.
  if (bandH > 0) {
    c.Gradient(wellX, bandY, wellW, bandH, kBand, Mix(kBand, Rgb{0, 0, 0}, 1, 3));
    c.Outline(wellX, bandY, wellW, bandH, kSampleLettersEdgeDark);
  }
  c.Fill(wellX, wellY, wellW, wellH, kSampleLettersWell);
  c.Outline(wellX, wellY, wellW, wellH, kSampleLettersEdge);
  return c;
}

// Normal, hover and pressed looks stacked.
Canvas SampleLettersButton(int32_t w, int32_t h, const char* caption, Rgb colour) {
  // A button of 67 x 25 becomes a picture of 67 x 75, with the hover look from y 25 and the
  // pressed look from y 50.
  Canvas c(w, h * 3);
  for (int32_t row = 0; row < 3; ++row) {
    const Rgb face = row == 1   ? Mix(colour, kSampleLettersLight, 1, 4)
                     : row == 2 ? Mix(colour, Rgb{0, 0, 0}, 1, 3)
                                : colour;
    c.Gradient(0, row * h, w, h, face, Mix(face, Rgb{0, 0, 0}, 1, 3));
    // The pressed row swaps the edge colours, so the button seems to sink.
    c.Bevel(0, row * h, w, h, row == 2 ? kSampleLettersEdgeDark : kSampleLettersEdge,
            row == 2 ? kSampleLettersEdge : kSampleLettersEdgeDark);
    c.TextCentred(0, row * h + (h - 12) / 2, w, caption, 12, kSampleLettersLight);
  }
  return c;
}

// One look instead of three, at the size of a single row of the button it stands in for.
Canvas Greyed(int32_t w, int32_t h, const char* caption) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, {120, 116, 110});
  c.Bevel(0, 0, w, h, {160, 156, 150}, {70, 66, 60});
  c.TextCentred(0, (h - 12) / 2, w, caption, 12, {180, 176, 170});
  return c;
}

// A small picture with a caption on a coloured plate.
Canvas Plate(int32_t w, int32_t h, const char* caption, Rgb colour) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, colour);
  c.Outline(0, 0, w, h, kSampleLettersEdgeDark);
  c.TextCentred(0, (h - 12) / 2, w, caption, 12, kSampleLettersLight);
  return c;
}

Canvas Mark(int32_t size, Rgb colour) {
  Canvas c(size, size);
  // The radius stops one pixel short of the half size: a size of 10 gives centre 5 and radius 4.
  c.Disc(size / 2, size / 2, size / 2 - 1, colour);
  return c;
}

constexpr uint16_t kMailboxItem = 39084, kLetterPaperItem = 39109;
constexpr uint16_t kMailboxPicture = 508, kLetterPaperPicture = 509;

// A red post box on its foot.
Canvas MailboxIcon() {
  Canvas c(40, 40);
  c.Fill(17, 28, 6, 12, {90, 70, 50});
  // Painted after the foot, whose top two rows it covers, so that no gap shows between them.
  c.Fill(8, 6, 24, 24, {190, 40, 40});
  c.Outline(8, 6, 24, 24, {90, 20, 20});
  c.Fill(12, 12, 16, 3, {40, 20, 20});
  return c;
}

// A folded sheet.
Canvas LetterPaperIcon() {
  Canvas c(40, 40);
  c.Fill(6, 10, 28, 20, {250, 246, 232});
  c.Outline(6, 10, 28, 20, {150, 110, 70});
  for (int32_t y = 15; y < 28; y += 4) c.Fill(10, y, 20, 1, {150, 110, 70});
  return c;
}

}  // namespace

// Returns the number of files, not of pictures: 31 pictures in two skins give 62. Names must stay
// unique, since a repeated name would share a path and still be counted.
int WriteLetterPictures(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  const Rgb blue{60, 90, 150}, green{60, 120, 70}, red{150, 60, 50}, brown{130, 96, 60}, rose{200, 80, 110};
  // The date (y 46) and the correspondent's name (y 63) stand on the band.
  add("form_MailReceive_1", Sheet(250, 376, "來信", 24, 82, 198, 200, 42, 40));
  add("Form_MailSend_1", Sheet(249, 376, "寫信", 24, 82, 198, 200, 58, 24));
  add("Form_MailBox", Sheet(257, 350, "郵筒", 28, 86, 208, 196));
  add("form_MailReceive", Sheet(300, 315, "喜帖", 16, 54, 175, 175));
  Canvas card(120, 30);
  // Not a Plate, because this caption is 14 high and the card has no outline; (30 - 14) / 2 puts
  // the text at y 8.
  card.Fill(0, 0, 120, 30, rose);
  card.TextCentred(0, 8, 120, "喜帖", 14, kSampleLettersLight);
  add("form_invitation2", std::move(card));
  add("btn_reply_1", SampleLettersButton(67, 25, "回信", green));
  add("btn_PrevMail_1", SampleLettersButton(67, 25, "上一封", blue));
  add("btn_NextMail_1", SampleLettersButton(67, 25, "下一封", blue));
  add("btn_PrevMail_Gray_1", Greyed(67, 25, "上一封"));
  add("btn_NextMail_Gray_1", Greyed(67, 25, "下一封"));
  add("icon_PrevMail_1", Mark(10, {120, 120, 120}));
  add("icon_NextMail_1", Mark(10, {120, 120, 120}));
  add("btn_PastMail_1", SampleLettersButton(67, 25, "舊信", brown));
  add("btn_Clear_1", SampleLettersButton(67, 25, "清除", red));
  add("icon_bado02", Mark(40, {90, 120, 200}));
  // The marriage windows.
  add("Btn_Other", SampleLettersButton(55, 30, "其他", blue));
  add("btn_weddingInvitation", SampleLettersButton(55, 30, "喜帖", rose));
  add("btn_Check", Plate(17, 17, "v", green));
  add("Btn_UpdateAllyInfo", SampleLettersButton(70, 25, "更新", blue));
  add("icon_invitation", Plate(60, 20, "喜帖", rose));
  add("icon_allies", Plate(60, 20, "新人", rose));
  add("icon_Gift", Plate(60, 20, "禮金", rose));
  add("icon_InputPlayerName", Plate(60, 16, "名字", brown));
  add("icon_SelectCouple", Plate(120, 18, "選擇新人", rose));
  add("icon_inputCashGift", Plate(120, 18, "輸入禮金", rose));
  add("icon_male", Plate(30, 20, "男", blue));
  add("icon_female", Plate(30, 20, "女", rose));
  add("icon_Resource1", Mark(20, {230, 190, 60}));
  add("partner", Plate(60, 20, "伴侶", rose));
  add(std::to_string(kMailboxPicture), MailboxIcon());
  add(std::to_string(kLetterPaperPicture), LetterPaperIcon());
  int written = 0;
  for (const char* skin : {"default", "white"}) {
    for (const auto& [name, canvas] : pictures) {
      // The mailbox icon, for example, goes to menu/skins/default/508.bmp and to the same name
      // under white.
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
      ++written;
    }
  }
  return written;
}

std::vector<testkit::TableRow> LetterItemRows() {
  // The rows use the constants that also name the icon files, so a new picture number changes both
  // together.
  return {testkit::ItemRow({.Id = kMailboxItem, .NameUtf8 = "郵筒", .Picture = kMailboxPicture}),
          testkit::ItemRow({.Id = kLetterPaperItem, .NameUtf8 = "信紙", .Picture = kLetterPaperPicture})};
}

}  // namespace mkdata
