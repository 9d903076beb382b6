#pragma once

// Where the gameplay screen's overlay puts its lists, their corner buttons and the step hints,
// on the design screen (1080 x 1920). Shared by the screen's builder and its item lists.
namespace gameplay_layout {

constexpr float kListWidth = 230;
constexpr float kListItemSize = 190;
constexpr float kListItemGap = 20;
constexpr float kToppingIconSize = 140;
// The list buttons sit at the bottom corners; the open lists fill the height between them and
// the step hints.
constexpr float kListButtonSize = 170;
constexpr float kListButtonInset = 120;
constexpr float kListButtonY = 110;
constexpr float kListButtonClearance = 30;  // between a list's bottom and its button's top
constexpr float kListBottom = kListButtonY + kListButtonSize / 2 + kListButtonClearance;
constexpr float kListTopGap = 15;  // under the hints' band
// The step hints sit in the band between the back button and the top of the lists and the cup,
// clear of both, so no text covers a button or the drink. The band holds two lines at the
// hints' size: a long translation breaks in two rather than shrink to small print.
constexpr float kHintY = 0.875f;
constexpr float kHintWidth = 640;
constexpr float kHintHeight = 160;
constexpr float kHintFont = 56;

}  // namespace gameplay_layout
