#pragma once
// The announcement page shown as text: the page is read by libxml2's HTML
// parser (no network, no entity loading, no messages) and its text is taken
// the way a browser lays it out, without pictures or styles.
#include <string>
#include <string_view>
#include <vector>

namespace shell {

// The code the page is written in, and the lines are handed back in.
enum class TPageCode { Big5, Gb2312 };

// The text lines of an HTML page: the head, scripts, styles and comments
// left out; runs of white space made one space; a line ends at <br> and at
// the other block elements, and a paragraph, heading, list or table stands
// apart by one blank line; entities decoded, a character the code lacks
// shown as '?'; no blank line first, last or twice in a row.
std::vector<std::string> PageText(std::string_view page, TPageCode code = TPageCode::Big5);

}  // namespace shell
