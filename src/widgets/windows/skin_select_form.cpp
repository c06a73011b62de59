/*
 * Shows the usable skins as a list and puts the chosen one in force through the picture database
 * and Handler. SetUp fills the list, looks up the wanted folder, applies it and lays the window
 * out; after that a selection in List reaches Preview. List rows, Folders and Colors share one
 * index. Current holds the index last put in force, which lets Preview tell whether pictures need
 * loading.
 */
#include "widgets/windows/skin_select_form.h"

#include <algorithm>

#include "media/pictures/database/picture_database.h"
#include "platform/files/files.h"
#include "platform/system/log.h"
#include "widgets/ui_handler.h"
#include "widgets/widget_state.h"
#include "widgets/windows/skin_list.h"

namespace widgets {

namespace {

// Folds only A to Z. Passing both ends compares the lengths too, so a folder without its closing
// backslash does not match one that has it.
bool SameFolder(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

}  // namespace

TQo_SkinSelectForm::TQo_SkinSelectForm() {
  Name = "TQo_SkinSelectForm";
  PixelHitTest = 0;
  media::TQo_CachePicDB* db = PictureDatabase();
  TitlePic = db ? db->GetPicIndex("icon_Skin_1") : -1;
  ListPanel = new TQo_panel(this);
  ListPanel->HoverHighlight = 0;
  List = new TQo_SelectText(ListPanel);
  List->OnSelect = [this](int32_t Index) { Preview(Index); };
  CloseButton = new TQo_FixedButton(this);
  EscButton = new TQo_FixedButton(this);
  for (TQo_FixedButton* button : {CloseButton, EscButton}) {
    button->OnClick = [this] { Hide(); };
    button->CanBeDefault = 0;
    button->SoundOnRelease = 1;
  }
  EscButton->SetHint("[ESC]");
}

void TQo_SkinSelectForm::LoadList(const platform::FileSystem& Files, std::string_view Path) {
  const auto bytes = Files.ReadAll(Path);
  if (!bytes) return;
  for (TSkinRecord& record :
       ReadSkinList(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))) {
    // The file layer refuses a folder that would leave the program directory.
    if (!Files.DirExists(record.Folder)) continue;
    // A refused record is skipped before the three appends, so row, colour and folder keep the
    // same index. Nothing is emptied first: a second call adds to the rows.
    List->AddLine(record.Name, "0");
    Colors.push_back(record.Colour);
    Folders.push_back(std::move(record.Folder));
  }
}

int32_t TQo_SkinSelectForm::IndexOfFolder(std::string_view Folder) const {
  for (size_t i = 0; i < Folders.size(); ++i)
    if (SameFolder(Folders[i], Folder)) return static_cast<int32_t>(i);
  return -1;
}

void TQo_SkinSelectForm::Apply(int32_t Index) {
  if (Index < 0 || static_cast<size_t>(Index) >= Folders.size()) return;
  if (media::TQo_CachePicDB* db = PictureDatabase()) db->LoadFolder(Folders[static_cast<size_t>(Index)], 0, 1);
  if (Handler) Handler->SetColorAll(Colors[static_cast<size_t>(Index)]);
  Current = Index;
}

void TQo_SkinSelectForm::Preview(int32_t Index) {
  if (Index < 0 || static_cast<size_t>(Index) >= Folders.size()) return;
  if (Handler) Handler->SetColorAll(Colors[static_cast<size_t>(Index)]);
  // The colour has already gone out by now, so picking the skin in force sends its colour again
  // but spares the pictures a reload.
  if (Index == Current) return;
  if (media::TQo_CachePicDB* db = PictureDatabase()) db->ReloadFolderTinted(Folders[static_cast<size_t>(Index)], 0);
  Current = Index;
}

void TQo_SkinSelectForm::Layout() {
  SetPicture("form_module_1", 100, 30, 218, 218, 1, 0, 0, 218, 218);
  SetBorders(58, 61, 147, 150);
  ListPanel->SetPicture("panel10", 60, 62, 100, 100, 1, 0, 0, 50, 50);
  ListPanel->SetBorders(7, 7, 7, 7);
  List->SetBounds(5, 6, 90, 90);
  // W and H are read here, so the form needs its size first: at 218 by 218 this button lands at x
  // 173 and the next at 82, 181.
  CloseButton->SetPicture("Btn_Close_s_1", W - 45, 26, 17, 17, 1, 0, 0, 17, 17);
  EscButton->SetPicture("Btn_Close_1", (W - 70) / 2 + 8, H - 37, 56, 20, 1, 0, 0, 56, 20);
}

void TQo_SkinSelectForm::SetUp(const platform::FileSystem& Files, std::string_view ListPath, std::string_view Folder) {
  LoadList(Files, ListPath);
  int32_t index = IndexOfFolder(Folder);
  if (index < 0 && !Folders.empty()) {
    platform::LogWarning("skin list: no usable record for " + std::string(Folder) + ", the first skin is used");
    index = 0;
  }
  // With no skin at all the loaded pictures and the colours stay.
  Apply(index);
  Layout();
}

void TQo_SkinSelectForm::Paint() {
  TQo_Form::Paint();
  if (media::TQo_CachePicDB* db = PictureDatabase()) db->Draw(TitlePic, X + 35, Y + 27, 1, 0);
}

}  // namespace widgets
