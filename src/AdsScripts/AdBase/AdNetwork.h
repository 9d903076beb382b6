#pragma once

namespace Brisko::Scripts {

// The ad networks; the numbers are those of the remote placement values ("1,unit-id").
enum class AdNetwork : int { None = 0, Admob = 1, Applovin = 2, IronSource = 3 };

// Where a banner sits on the screen. There is no position 0.
enum class BannerPosition : int { Bottom = 1, Top = 2, Center = 3 };

}  // namespace Brisko::Scripts
