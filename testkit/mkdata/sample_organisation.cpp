/*
 * Draws the five captioned buttons of the member list and returns them as bitmap archive members.
 * Each is painted on its own canvas as three stacked looks, collected under its name, then
 * encoded.
 */
#include "sample_organisation.h"

#include <string>
#include <utility>

#include "sample_canvas.h"
#include "testkit/bmp_writer.h"

namespace mkdata {

namespace {

const Rgb kWhite{250, 250, 250}, kInk{20, 20, 30};

// Three looks stacked: normal, hover, pressed.
Canvas Button(int32_t w, int32_t h, const char* caption, Rgb back) {
  Canvas c(w, 3 * h);
  for (int32_t look = 0; look < 3; ++look) {
    const Rgb face = look == 1 ? Mix(back, kWhite, 1, 3) : look == 2 ? Mix(back, kInk, 1, 3) : back;
    c.Fill(0, look * h, w, h, face);
    c.Bevel(0, look * h, w, h, Mix(face, kWhite, 1, 2), Mix(face, kInk, 1, 2));
    // The 12-pixel caption is centred within its own look: with h 25 it starts 6 pixels down, so
    // at y 6, 31 and 56. A null caption leaves the face plain.
    if (caption) c.TextCentred(0, look * h + (h - 12) / 2, w, caption, 12, kWhite);
  }
  return c;
}

}  // namespace

std::vector<testkit::ArchiveMember> OrganisationPictures() {
  std::vector<std::pair<std::string, Canvas>> pictures;
  const auto add = [&](std::string name, Canvas canvas) { pictures.emplace_back(std::move(name), std::move(canvas)); };
  // Its frame, state buttons and presence marks are the friends list's.
  add("Btn_ArmyList1", Button(45, 25, "讓位", {120, 90, 40}));
  add("Btn_ArmyList2", Button(45, 25, "任命", {60, 110, 70}));
  add("Btn_ArmyList2_", Button(45, 25, "免職", {130, 60, 60}));
  add("Btn_ArmyList3", Button(45, 25, "刪除", {130, 60, 60}));
  add("Btn_ArmyList4", Button(45, 25, "指揮", {70, 90, 130}));
  std::vector<testkit::ArchiveMember> members;
  // The extension is added here, so the names given above must not carry one.
  for (const auto& [name, canvas] : pictures) members.emplace_back(name + ".bmp", testkit::WriteBmp(canvas.Bmp()));
  return members;
}

}  // namespace mkdata
