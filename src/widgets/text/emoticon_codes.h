#pragma once
// The two-byte emoticon codes of the chat, numbered 1..30 (index 0 is code 1).
// The chat editors move and delete over them as one unit; the chat windows
// draw picture "icon_expre_<n>" in place of code n.
#include <array>
#include <string_view>

namespace widgets {

inline constexpr std::array<std::string_view, 30> EmoticonCodes = {
    "@|", ":$", ">|", "-\"", "XD", "TT", ":D", ":S", "==",  "8D", "%#", "8(", ":)", "^T", ">@",
    ":(", ":!", "JL", "8o",  ":[", ":m", ":o", "|T", "\"_", "*:", "j-", ":P", "|E", "zZ", "@#"};

}  // namespace widgets
