#pragma once

// The twelve interface languages; the value is the index used by buttons, text tables and the
// stored "Language" key.
enum LanguageType : int {
    English = 0,
    Hindi = 1,
    Spanish = 2,
    French = 3,
    Russian = 4,
    Portuguese = 5,
    Indonesia = 6,
    German = 7,
    Italian = 8,
    Korean = 9,
    Arabic = 10,
    Benganli = 11,
};

inline constexpr int kLanguageCount = 12;

// Whether a language reads from right to left (Arabic): its screens lay their rows out from the
// right and align their flowing text to the right.
inline constexpr bool ReadsRightToLeft(int language) {
    return language == Arabic;
}
