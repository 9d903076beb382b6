#pragma once
#include <string>

// A text a screen fills in itself rather than a fixed label of the layout (a drink's name on the
// carousel or on a saved recipe): its id in the texts table, and the English text it shows
// when the table has none.
struct LocalText {
    std::string labelId;
    std::string english;
};
