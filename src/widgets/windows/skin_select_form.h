#pragma once
// The skin chooser: lists the installed interface skins and switches between
// them. A skin is a folder of pictures named as the interface pictures;
// choosing one loads its pictures over the current ones and gives every
// window the skin's text colour. The choice is not saved.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/buttons/button.h"
#include "widgets/lists/select_text.h"
#include "widgets/windows/form.h"
#include "widgets/windows/panel.h"

namespace platform {
class FileSystem;
}

namespace widgets {

class TQo_SkinSelectForm : public TQo_Form {
 public:
  TQo_SkinSelectForm();

  void Paint() override;

  // Reads the skin list; records whose folder is missing, or lies outside the
  // program directory, are dropped.
  void LoadList(const platform::FileSystem& Files, std::string_view Path);
  // Loads the skin's pictures and gives every window its colour; an index
  // outside the list does nothing.
  void Apply(int32_t Index);
  // The list's selection: the colour at once, the pictures when the skin
  // differs from the one in force.
  void Preview(int32_t Index);
  void Layout();
  // Start-up: the list, the skin of Folder (letter case aside; the first
  // listed one when Folder is not listed; none with an empty list), the layout.
  void SetUp(const platform::FileSystem& Files, std::string_view ListPath, std::string_view Folder);
  int32_t IndexOfFolder(std::string_view Folder) const;

  // ---- fields, in declaration order
  TQo_SelectText* List;
  std::vector<std::string> Folders;
  std::vector<uint16_t> Colors;
  int32_t Current = 0;
  TQo_panel* ListPanel;
  TQo_FixedButton* CloseButton;
  TQo_FixedButton* EscButton;
  int32_t TitlePic = -1;
};

}  // namespace widgets
