#pragma once
#include <string>
#include <string_view>

namespace teavora::desktop {

// Right-to-left text is shaped as one run, so HarfBuzz lays out every character from right to
// left, numbers too, and "15" would read "51". Numbers keep their left-to-right order inside
// Arabic text: a line is prepared by turning each number round before it is shaped.
class RtlNumbers {
  public:
    // The line with the characters of each number in reverse order. A number is a run of
    // digits (0-9 and the Arabic-Indic ones), with the separators . , : / between two digits.
    static std::string PrepareForShaping(std::string_view utf8Line);
};

}  // namespace teavora::desktop
