/*
 * Writes a sample file's whole content, bytes and text by one path, creating missing folders
 * first.
 */
#include "sample_output.h"

#include <fstream>
#include <stdexcept>

namespace mkdata {

void SaveFile(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  SaveText(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void SaveText(const std::filesystem::path& file, std::string_view text) {
  std::filesystem::create_directories(file.parent_path());
  // Binary mode keeps the content as given; text mode on Windows would turn "\r\n" into "\r\r\n".
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace mkdata
