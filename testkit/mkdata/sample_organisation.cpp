#include "sample_organisation.h"

#include <string>
#include <utility>

#include "sample_canvas.h"
#include "testkit/bmp_writer.h"

namespace mkdata {

namespace {

const Rgb kFace{52, 60, 92}, kFaceDark{28, 30, 52}, kLight{150, 160, 210}, kDark{16, 18, 34};
const Rgb kGold{250, 220, 120}, kWhite{250, 250, 250}, kInk{20, 20, 30};

// Three looks stacked: normal, hover, pressed.
Canvas Button(int32_t w, int32_t h, const char* caption, Rgb back) {
  Canvas c(w, 3 * h);
  for (int32_t look = 0; look < 3; ++look) {
    const Rgb face = look == 1 ? Mix(back, kWhite, 1, 3) : look == 2 ? Mix(back, kInk, 1, 3) : back;
    c.Fill(0, look * h, w, h, face);
    c.Bevel(0, look * h, w, h, Mix(face, kWhite, 1, 2), Mix(face, kInk, 1, 2));
    if (caption) c.TextCentred(0, look * h + (h - 12) / 2, w, caption, 12, kWhite);
  }
  return c;
}

// The member list's background: its rows 30..55 are never drawn, so the
// title bar sits above them and the rows' wells below.
Canvas MemberListForm() {
  Canvas c(290, 444);
  c.Gradient(0, 0, 290, 444, kFace, kFaceDark);
  c.Bevel(0, 0, 290, 444, kLight, kDark);
  c.Gradient(4, 4, 282, 24, Mix(kFace, kLight, 1, 2), kFace);
  c.TextCentred(0, 8, 290, "組織成員", 16, kGold, true);
  for (int32_t row = 0; row < 5; ++row) c.Bevel(12, 56 + 14 + 58 * row, 266, 54, kDark, kLight);
  return c;
}

Canvas Dot(Rgb colour) {
  Canvas c(14, 14);
  c.Disc(7, 7, 6, colour);
  return c;
}

}  // namespace

std::vector<testkit::ArchiveMember> OrganisationPictures() {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&](std::string name, Canvas canvas) { pictures.emplace_back(std::move(name), std::move(canvas)); };
  add("form_Mailplus", MemberListForm());
  add("Btn_ArmyList1", Button(45, 25, "讓位", {120, 90, 40}));
  add("Btn_ArmyList2", Button(45, 25, "任命", {60, 110, 70}));
  add("Btn_ArmyList2_", Button(45, 25, "免職", {130, 60, 60}));
  add("Btn_ArmyList3", Button(45, 25, "刪除", {130, 60, 60}));
  add("Btn_ArmyList4", Button(45, 25, "指揮", {70, 90, 130}));
  constexpr const char* kStates[] = {"狀態", "在線", "離開", "忙碌"};
  for (int32_t t = 0; t < 4; ++t) add("Btn_State" + std::to_string(t), Button(70, 25, kStates[t], {70, 90, 130}));
  add("online", Dot({80, 220, 90}));
  add("offline", Dot({110, 110, 120}));
  add("Away", Dot({240, 190, 60}));
  add("OnBusy", Dot({230, 70, 60}));
  std::vector<testkit::ArchiveMember> members;
  for (const auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

}  // namespace mkdata
