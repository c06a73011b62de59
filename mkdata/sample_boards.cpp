/*
 * Draws the windows and buttons of message boards and a name list and writes them to disk as loose
 * bitmaps, not as archive members. Window and SampleBoardsWell give the windows a common look, and
 * the button painters add three-look strips and greyed single looks. WriteBoardPictures gathers
 * everything in one list and then saves that list once per skin folder, so both skins receive
 * identical files.
 */
#include "sample_boards.h"

#include <string>
#include <utility>
#include <vector>

#include "sample_canvas.h"
#include "sample_output.h"

namespace mkdata {
namespace {

constexpr Rgb kFace{40, 64, 70}, kFaceDark{18, 30, 36}, kSampleBoardsEdge{210, 190, 120},
    kSampleBoardsEdgeDark{90, 76, 40};
constexpr Rgb kSampleBoardsWell{12, 20, 24}, kTitle{255, 232, 160}, kSampleBoardsInk{236, 240, 236};

// Paints background, double edge and, if there is one, the title. The title may be null, as for
// Form_BlackBoard_2, and is then left out; the check keeps a null pointer from reaching the text
// call.
Canvas Window(int32_t w, int32_t h, const char* title) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kFace, kFaceDark);
  c.Bevel(0, 0, w, h, kSampleBoardsEdge, kSampleBoardsEdgeDark);
  c.Bevel(2, 2, w - 4, h - 4, kSampleBoardsEdgeDark, kSampleBoardsEdge);
  if (title) c.TextCentred(0, 10, w, title, 16, kTitle, true);
  return c;
}

void SampleBoardsWell(Canvas& c, int32_t x, int32_t y, int32_t w, int32_t h) {
  c.Fill(x, y, w, h, kSampleBoardsWell);
  c.Bevel(x, y, w, h, kSampleBoardsEdgeDark, kSampleBoardsEdge);
}

// Draws a caption by its top left corner in the title colour, where button captions are centred
// and use the ink colour.
void SampleBoardsLabel(Canvas& c, int32_t x, int32_t y, const char* text) { c.Text(x, y, text, 12, kTitle); }

// Normal, hover and pressed looks stacked.
Canvas SampleBoardsButton(int32_t w, int32_t h, const char* caption, Rgb colour) {
  Canvas c(w, h * 3);
  for (int32_t row = 0; row < 3; ++row) {
    // Hover mixes the colour with white and pressed mixes it with black. Pressed also swaps the
    // bevel colours, so the two differ in their edge as well as in brightness.
    const Rgb face = row == 1   ? Mix(colour, Rgb{255, 255, 255}, 1, 4)
                     : row == 2 ? Mix(colour, Rgb{0, 0, 0}, 1, 3)
                                : colour;
    c.Gradient(0, row * h, w, h, face, Mix(face, Rgb{0, 0, 0}, 1, 3));
    c.Bevel(0, row * h, w, h, row == 2 ? kSampleBoardsEdgeDark : kSampleBoardsEdge,
            row == 2 ? kSampleBoardsEdge : kSampleBoardsEdgeDark);
    c.TextCentred(0, row * h + (h - 12) / 2, w, caption, 12, kSampleBoardsInk);
  }
  return c;
}

// A greyed button: one look only.
Canvas Greyed(int32_t w, int32_t h, const char* caption) {
  // Greys are fixed here and take no base colour, so a greyed button looks the same whichever
  // coloured one it stands for. Callers give it the size of that button and pass it through
  // ButtonRows.
  Canvas c(w, h);
  c.Fill(0, 0, w, h, {96, 96, 96});
  c.Bevel(0, 0, w, h, {140, 140, 140}, {60, 60, 60});
  c.TextCentred(0, (h - 12) / 2, w, caption, 12, {170, 170, 170});
  return c;
}

Canvas BlackList() {
  Canvas c = Window(262, 391, "黑名單");
  SampleBoardsLabel(c, 20, 49, "玩家名稱");
  SampleBoardsWell(c, 22, 86, 212, 246);
  return c;
}

// The list window: ten rows of title, writer and time.
Canvas NoticeList() {
  Canvas c = Window(658, 385, "公共留言版");
  SampleBoardsLabel(c, 25, 76, "標題");
  SampleBoardsLabel(c, 277, 76, "留言者");
  SampleBoardsLabel(c, 398, 76, "時間");
  // The well keeps 15 px free on both sides (658 - 2 * 15 = 628) and starts below the column
  // labels, which end at row 88. Its 204 px give ten rows 20 px each with 4 px over.
  SampleBoardsWell(c, 15, 92, 628, 204);
  return c;
}

// The notice windows: the title line and the text well.
Canvas NoticePage(int32_t w, int32_t h, const char* title, int32_t memoY) {
  Canvas c = Window(w, h, title);
  SampleBoardsLabel(c, 30, 62, "標題");
  SampleBoardsWell(c, 72, 56, 258, 26);
  // memoY is where the text begins; the well starts 6 px above it. For memoY = 105 it covers rows
  // 99 to 210 of a window 252 px high.
  SampleBoardsWell(c, 20, memoY - 6, 390, 112);
  return c;
}

}  // namespace

int WriteBoardPictures(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  const Rgb blue{60, 90, 150}, green{60, 120, 70}, red{130, 60, 50}, brown{120, 96, 60};
  add("Notice", NoticeList());
  add("Form_BlackBoard_2", NoticePage(418, 252, nullptr, 105));
  add("notice1", NoticePage(416, 281, "新增留言", 118));
  add("notice2", NoticePage(416, 296, "閱讀留言", 85));
  add("Btn_PrePage_1", SampleBoardsButton(67, 25, "上一頁", blue));
  add("Btn_NextPage_1", SampleBoardsButton(67, 25, "下一頁", blue));
  add("Btn_AddNew_1", SampleBoardsButton(67, 25, "新增", green));
  add("Btn_UPdata_1", SampleBoardsButton(67, 25, "更新", blue));
  add("Btn_deleteMail_1", SampleBoardsButton(67, 25, "刪除", red));
  add("Btn_Del_B", ButtonRows(Greyed(67, 25, "刪除")));
  add("Btn_sendMail_2", SampleBoardsButton(67, 25, "回信", green));
  add("btn_Send_B", ButtonRows(Greyed(67, 25, "回信")));
  add("Btn_Delete_1", SampleBoardsButton(67, 25, "刪除", red));
  add("btn_Close_2", SampleBoardsButton(67, 25, "關閉", brown));
  add("btn_SeekName", SampleBoardsButton(70, 25, "搜尋", blue));
  add("btn_clear", SampleBoardsButton(70, 25, "刪除", red));
  // The black list's skin is read from the white skin's folder by name; the
  // default skin holds it too, as both skins hold the same pictures.
  add("form_BlackNameList", BlackList());
  // Counts files, not pictures: 17 pictures in two skins return 34. A picture added to the list
  // raises the result by 2.
  int written = 0;
  for (const char* skin : {"default", "white"}) {
    for (const auto& [name, canvas] : pictures) {
      SaveFile(dataDir / "menu" / "skins" / skin / (name + ".bmp"), testkit::WriteBmp(canvas.Bmp()));
      ++written;
    }
  }
  return written;
}

}  // namespace mkdata
