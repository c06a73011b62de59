#pragma once
// The flows that put pictures into the picture database: one name from the
// archives, the names of a list file, a file of a folder, and at draw time the
// pixels of a picture registered without them.
//
// Kind: 0 BMP, 1 JPEG, 2 TGA (any other raises RangeFault). Tint: the colour
// offset added at decode (BMP only). Resident not 0: decode now and keep;
// 0: register name and size now, decode at first draw. Folders are program
// paths ending in a backslash; empty for the archives. Missing pictures and
// files write their line to the log and the program goes on.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class FileSystem;
}

namespace media {

class TQo_CachePicDB;

// One picture from the newest archive of its kind that holds it. JPEG and TGA
// names already listed are not read again; a BMP picture already registered
// is read and left unchanged.
void LoadPicture(TQo_CachePicDB& Database, const std::string& Name, uint8_t Kind, int32_t Tint, uint8_t Resident);
void LoadPictureNames(TQo_CachePicDB& Database, const std::vector<std::string>& Names, uint8_t Kind, int32_t Tint,
                      uint8_t Resident);
// Every name of a list file; the kind comes from its extension.
void LoadPictureList(TQo_CachePicDB& Database, std::string_view Path, int32_t Tint, uint8_t Resident);
// One BMP picture from Folder + Name + ".bmp".
void LoadPictureFile(TQo_CachePicDB& Database, std::string_view Folder, const std::string& Name, int32_t Tint,
                     uint8_t Resident);
// LoadPictureFile of a resident picture that may never be drawn: the record
// takes its index and size from the file's head now, and its pixels at its
// first use, as LoadPictureFile would have decoded them (outside the
// on-demand budget). A name registered already goes through LoadPictureFile.
void LoadResidentPictureAtFirstUse(TQo_CachePicDB& Database, std::string_view Folder, const std::string& Name,
                                   int32_t Tint);
// Registers a picture from a BMP file, or completes a released record of the
// same name; a registered picture is left as it is.
void AddBmpFromStream(TQo_CachePicDB& Database, std::span<const uint8_t> Stream, const std::string& Name,
                      const std::string& Folder, int32_t Tint, uint8_t Resident);
// Gives a registered picture without pixels its pixels, untinted, from the
// default skin folder, the white skin folder or the archives, in that order.
// True when the picture is registered and has pixels to draw.
bool EnsureDrawPixels(TQo_CachePicDB& Database, int32_t Index);
// Decodes a registered picture again from the archives with a new tint; one
// without pixels only stores it.
// (its BMP part is also known as RetintBmpStream and RetintBmpStreamRaw)
void RetintPicture(TQo_CachePicDB& Database, const std::string& Name, uint8_t Kind, int32_t Tint);

// Picture names of a folder's files with the extension (".bmp"): each file's
// name up to its first dot, sorted with letter case ignored. A name given by a
// second file is left out, with a log line.
std::vector<std::string> ListFolderPictures(const platform::FileSystem& Files, std::string_view Folder,
                                            std::string_view Extension);

}  // namespace media
