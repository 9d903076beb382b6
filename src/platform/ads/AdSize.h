#pragma once

namespace teavora::ads {

// A banner size in density-independent pixels (dp).
struct AdSize {
    enum class Type { Standard, AnchoredAdaptive };

    // Width meaning "the full safe width of the screen" for adaptive sizes.
    static constexpr int kFullWidth = -1;

    int width = 0;
    int height = 0;
    Type type = Type::Standard;

    static constexpr AdSize Banner() { return {320, 50, Type::Standard}; }
    static constexpr AdSize MediumRectangle() { return {300, 250, Type::Standard}; }
    static constexpr AdSize IABBanner() { return {468, 60, Type::Standard}; }
    static constexpr AdSize Leaderboard() { return {728, 90, Type::Standard}; }

    // An anchored adaptive banner `widthDp` wide on a screen `screenHeightDp` high: at least
    // 50 dp, at most the smaller of 15 % of the screen height and 90 dp.
    static AdSize AnchoredAdaptive(int widthDp, int screenHeightDp);

    friend bool operator==(const AdSize&, const AdSize&) = default;
};

}  // namespace teavora::ads
