#include "sample_community_window.h"

#include <string>
#include <utility>
#include <vector>

#include "sample_canvas.h"
#include "sample_output.h"

namespace mkdata {
namespace {

constexpr Rgb kSampleCommunityWindowFrame{58, 72, 104}, kFrameDark{30, 38, 60}, kPanel{84, 100, 140},
    kSampleCommunityWindowWell{40, 50, 76};
constexpr Rgb kSampleCommunityWindowLight{255, 255, 255}, kSampleCommunityWindowGold{236, 200, 90};
constexpr int32_t kWidth = 334, kHeight = 538, kIcon = 32;

Canvas Bordered(int32_t w, int32_t h) {
  Canvas c(w, h);
  c.Gradient(0, 0, w, h, kPanel, kSampleCommunityWindowFrame);
  c.Bevel(0, 0, w, h, kPanel, kFrameDark);
  c.Bevel(3, 3, w - 6, h - 6, kFrameDark, kPanel);
  return c;
}

// The action tab: the emotion and action grids, the slot row with slot 9
// above it, and the five phrase lines.
Canvas ActionFrame() {
  Canvas c = Bordered(kWidth, kHeight);
  c.Fill(28, 77, 140, 210, kSampleCommunityWindowWell);
  c.Fill(171, 77, 140, 210, kSampleCommunityWindowWell);
  c.TextCentred(28, 292, 140, "表情", 12, kSampleCommunityWindowGold);
  c.TextCentred(171, 292, 140, "動作", 12, kSampleCommunityWindowGold);
  for (int32_t i = 1; i <= 9; ++i) {
    const int32_t x = i == 9 ? 32 : 32 + 35 * (i - 1), y = i == 9 ? 278 : 337;
    c.Fill(x, y, 34, 34, kSampleCommunityWindowWell);
    c.Outline(x, y, 34, 34, kSampleCommunityWindowGold);
  }
  for (int32_t i = 0; i < 5; ++i) c.Fill(74, 393 + 21 * i, 239, 17, kSampleCommunityWindowWell);
  return c;
}

// The friend tab: the profile strip and five rows of 65 pixels.
Canvas FriendFrame() {
  Canvas c = Bordered(kWidth, kHeight);
  c.Fill(16, 74, 302, 70, kSampleCommunityWindowWell);
  c.Text(24, 78, "生日", 12, kSampleCommunityWindowGold);
  // After the year, month and day editors at 100, 161 and 203.
  c.Text(147, 78, "年", 12, kSampleCommunityWindowGold);
  c.Text(188, 78, "月", 12, kSampleCommunityWindowGold);
  c.Text(229, 78, "日", 12, kSampleCommunityWindowGold);
  c.Text(24, 100, "自介", 12, kSampleCommunityWindowGold);
  c.Text(150, 125, "上線", 12, kSampleCommunityWindowGold);
  c.Text(205, 125, "忙碌", 12, kSampleCommunityWindowGold);
  for (int32_t r = 0; r < 5; ++r) c.Outline(16, 148 + 65 * r, 302, 63, kPanel);
  return c;
}

// Normal, hover and pressed looks stacked.
Canvas SampleCommunityWindowButton(int32_t w, int32_t h, const char* caption, Rgb colour) {
  Canvas c(w, h * 3);
  for (int32_t row = 0; row < 3; ++row) {
    const Rgb face = row == 1   ? Mix(colour, kSampleCommunityWindowLight, 1, 4)
                     : row == 2 ? Mix(colour, Rgb{0, 0, 0}, 1, 3)
                                : colour;
    c.Gradient(0, row * h, w, h, face, Mix(face, Rgb{0, 0, 0}, 1, 3));
    c.Bevel(0, row * h, w, h, kPanel, kFrameDark);
    c.TextCentred(0, row * h + (h - 12) / 2, w, caption, 12, kSampleCommunityWindowLight);
  }
  return c;
}

// A tab: the three looks drawn on the left 50 pixels only, the rest clear,
// since the tabs stand 51 pixels apart and 86 wide.
Canvas Tab(const char* caption, Rgb colour) {
  constexpr int32_t kW = 86, kH = 31, kShown = 50;
  Canvas c(kW, kH * 3);
  const Canvas looks = SampleCommunityWindowButton(kShown, kH, caption, colour);
  c.Paste(looks, 0, 0);
  return c;
}

Canvas SampleCommunityWindowPlate(int32_t w, int32_t h, const char* caption, Rgb colour) {
  Canvas c(w, h);
  c.Fill(0, 0, w, h, colour);
  c.Outline(0, 0, w, h, kFrameDark);
  if (caption) c.TextCentred(0, (h - 12) / 2, w, caption, 12, kSampleCommunityWindowLight);
  return c;
}

// Four square frames stacked, the mark growing from frame to frame, so a
// strip that moves or rests on the wrong frame shows.
Canvas SampleCommunityWindowStrip(int32_t number, Rgb colour) {
  Canvas c(kIcon, kIcon * 4);
  for (int32_t f = 0; f < 4; ++f) {
    const int32_t top = f * kIcon;
    c.Fill(0, top, kIcon, kIcon, Mix(colour, Rgb{0, 0, 0}, 1, 2));
    c.Disc(kIcon / 2, top + kIcon / 2, 6 + 2 * f, colour);
    c.TextCentred(0, top + 10, kIcon, std::to_string(number), 12, kSampleCommunityWindowLight);
  }
  return c;
}

// Two frames, the second the beat.
Canvas Heart() {
  Canvas c(24, 48);
  c.Disc(8, 10, 6, {200, 60, 90});
  c.Disc(16, 10, 6, {200, 60, 90});
  c.Triangle(2, 12, 20, 10, Arrow::Down, {200, 60, 90});
  c.Disc(8, 34, 7, {250, 90, 120});
  c.Disc(16, 34, 7, {250, 90, 120});
  c.Triangle(1, 36, 22, 11, Arrow::Down, {250, 90, 120});
  return c;
}

// The organisation tab's information page: the name strip with the emblem
// at its left, the leader and the rules.
Canvas OrgInfoFrame() {
  Canvas c = Bordered(kWidth, kHeight);
  c.Fill(16, 74, 302, 72, kSampleCommunityWindowWell);
  c.Outline(24, 77, 26, 26, kPanel);
  c.Text(230, 84, "人數", 12, kSampleCommunityWindowGold);
  c.Text(24, 109, "組織長", 12, kSampleCommunityWindowGold);
  c.Fill(24, 149, 304, 290, kSampleCommunityWindowWell);
  return c;
}

// The member page: the count, five rows of 65 pixels and the page arrows.
Canvas OrgMemberFrame() {
  Canvas c = Bordered(kWidth, kHeight);
  c.Text(90, 80, "成員", 12, kSampleCommunityWindowGold);
  for (int32_t r = 0; r < 5; ++r) {
    c.Fill(16, 92 + 65 * r, 302, 63, kSampleCommunityWindowWell);
    c.Outline(20, 96 + 65 * r, 60, 60, kPanel);
  }
  return c;
}

// The emblem page: the template strip, the preview and the tool row.
Canvas OrgEmblemFrame() {
  Canvas c = Bordered(kWidth, kHeight);
  c.Fill(61, 79, 146, 32, kSampleCommunityWindowWell);
  for (int32_t i = 0; i < 5; ++i) c.Outline(66 + 28 * i, 82, 26, 26, kPanel);
  c.Fill(33, 390, 272, 34, kSampleCommunityWindowWell);
  c.Fill(100, 418, 130, 40, kSampleCommunityWindowWell);
  return c;
}

// The notice page: six rows, the author's portrait on the left of each.
Canvas OrgNoticeFrame() {
  Canvas c = Bordered(kWidth, kHeight);
  for (int32_t r = 0; r < 6; ++r) {
    c.Fill(20, 77 + 65 * r, 299, 60, kSampleCommunityWindowWell);
    c.Outline(81, 77 + 65 * r, 238, 60, kPanel);
  }
  return c;
}

// The canvas frame: the grid lines between the 24 x 24 cells of 10 pixels.
Canvas DraftingFrame() {
  Canvas c(248, 248);
  c.Fill(0, 0, 248, 248, kFrameDark);
  c.Fill(4, 4, 240, 240, kPanel);
  return c;
}

// A rights dialog: the title, the name line and the rights' labels beside
// their boxes (rights 3 and 4 have none, right 5 stands at y 137).
Canvas RightsFrame(const char* title) {
  Canvas c = Bordered(186, 333);
  c.TextCentred(0, 14, 186, title, 12, kSampleCommunityWindowGold);
  c.Fill(16, 36, 154, 24, kSampleCommunityWindowWell);
  c.Text(40, 80, "權限設定", 12, kSampleCommunityWindowLight);
  c.Text(42, 108, "邀請成員", 12, kSampleCommunityWindowLight);
  c.Text(42, 138, "更改組織徽", 12, kSampleCommunityWindowLight);
  c.Text(42, 168, "副組織長", 12, kSampleCommunityWindowLight);
  return c;
}

Canvas SampleCommunityWindowMark(int32_t side, Rgb colour) {
  Canvas c(side, side);
  c.Fill(0, 0, side, side, kSampleCommunityWindowWell);
  c.Outline(0, 0, side, side, kPanel);
  c.Fill(3, 3, side - 6, side - 6, colour);
  return c;
}

}  // namespace

int WriteCommunityWindowPictures(const std::filesystem::path& dataDir) {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&pictures](std::string name, Canvas c) { pictures.emplace_back(std::move(name), std::move(c)); };
  const Rgb blue{60, 90, 150}, green{60, 140, 80}, red{160, 60, 50}, grey{120, 120, 120}, amber{210, 150, 40};
  add("Form_Emotion_1", ActionFrame());
  add("Form_Friend_2", FriendFrame());
  add("btn_friend_tab", Tab("好友", blue));
  add("btn_Action_tab", Tab("動作", blue));
  add("btn_Army_tab", Tab("組織", blue));
  add("Btn_EmuationalIcon_1", SampleCommunityWindowButton(66, 22, "表情", green));
  add("Btn_FriendIcon_1", SampleCommunityWindowButton(66, 22, "好友", green));
  // "E119" is the fight's angle mark, made with the general pictures; the
  // emotion tab shows that one.
  for (int32_t i = 1; i <= 24; ++i) {
    if (i != 19) add("E" + std::to_string(100 + i), SampleCommunityWindowStrip(i, {230, 190, 60}));
    add("btn_Action_" + std::to_string(i), SampleCommunityWindowStrip(i, {90, 170, 220}));
  }
  for (int32_t i = 1; i <= 5; ++i)
    add("Btn_Alt" + std::to_string(i) + "_1",
        SampleCommunityWindowButton(43, 16, ("Alt" + std::to_string(i)).c_str(), amber));
  add("Icon_online_1", ButtonRows(SampleCommunityWindowPlate(32, 16, "上線", green)));
  add("Icon_Busy_1", ButtonRows(SampleCommunityWindowPlate(32, 16, "忙碌", red)));
  add("Icon_inline_1", ButtonRows(SampleCommunityWindowPlate(32, 16, "離開", amber)));
  add("icon_offline_1", ButtonRows(SampleCommunityWindowPlate(32, 16, "離線", grey)));
  add("icon_mail_1", ButtonRows(SampleCommunityWindowPlate(20, 15, nullptr, {240, 230, 200})));
  add("icon_mailGary_1", ButtonRows(SampleCommunityWindowPlate(20, 15, nullptr, grey)));
  add("btn_sendmail_3", SampleCommunityWindowButton(88, 25, "寄信", blue));
  add("btn_delFriend_1", SampleCommunityWindowButton(88, 25, "刪除", red));
  add("icon_Jumpheart_1", Heart());
  // The organisation tab.
  add("Form_ArmyGrounpInfo_1", OrgInfoFrame());
  add("Form_ArmyGrounp_1", OrgMemberFrame());
  add("Form_Emblem_1", OrgEmblemFrame());
  add("Form_OrgNotice", OrgNoticeFrame());
  static constexpr std::pair<const char*, const char*> kSubPages[] = {{"Btn_ArmyGrounpinfo_1", "資訊"},
                                                                      {"Btn_ArmyGrounpHum_1", "成員"},
                                                                      {"Btn_Emblem_1", "徽章"},
                                                                      {"Btn_OrgNotice", "公告"}};
  for (const auto& [name, caption] : kSubPages) add(name, SampleCommunityWindowButton(44, 22, caption, green));
  static constexpr std::pair<const char*, const char*> kWide[] = {
      {"Btn_InviteJoin_1", "邀請"},  {"Btn_myauthority_1", "我的權限"},  {"btn_exitgroup_1", "離開"},
      {"Btn_groupMail_1", "群組信"}, {"Btn_setauthority_1", "設定權限"}, {"Btn_Abdicate", "讓位"},
      {"Btn_fireMember_1", "開除"}};
  for (const auto& [name, caption] : kWide) add(name, SampleCommunityWindowButton(75, 25, caption, blue));
  static constexpr std::pair<const char*, const char*> kGrey[] = {
      {"Btn_InviteJoin_gary_1", "邀請"},       {"Btn_GoStronghold", "據點"},
      {"Btn_GoStronghold_g", "據點"},          {"btn_exitgroup_gary_1", "離開"},
      {"Btn_setauthority_gary_1", "設定權限"}, {"Btn_Abdicate_Gary", "讓位"},
      {"Btn_fireMember_gary_1", "開除"}};
  for (const auto& [name, caption] : kGrey) add(name, SampleCommunityWindowButton(75, 25, caption, grey));
  add("Btn_dismiss_1", SampleCommunityWindowButton(88, 25, "解散", red));
  add("Btn_edit_Rule_1", SampleCommunityWindowButton(88, 25, "編輯規章", blue));
  // The emblem sub-page's tools, files and frames.
  static constexpr std::pair<const char*, const char*> kTools[] = {
      {"Btn_drawpoint_1", "點"}, {"Btn_drawLine_1", "線"}, {"Btn_drawsquare_1", "方"}, {"Btn_darwcircle_1", "圓"},
      {"btn_fillColor_1", "填"}, {"Btn_Updo_1", "上"},     {"Btn_ReDo_1", "下"},       {"Btn_Delete_2", "刪"},
      {"Btn_readFile_1", "載"},  {"Btn_saveFile_1", "存"}, {"Btn_UpLoad_1", "傳"}};
  for (const auto& [name, caption] : kTools) add(name, SampleCommunityWindowButton(33, 26, caption, amber));
  add("Icon_drafting_1", DraftingFrame());
  add("icon_portentFram_1", ButtonRows(SampleCommunityWindowMark(28, kSampleCommunityWindowWell)));
  // The rights dialogs (their OK button and marks are the general skins').
  add("Form_setauthority_1", RightsFrame("設定權限"));
  add("Form_MYauthority_1", RightsFrame("我的權限"));
  add("Icon_Organ_1", SampleCommunityWindowPlate(24, 24, "組", amber));
  add("Btn_Close_s", SampleCommunityWindowButton(67, 25, "取消", red));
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
