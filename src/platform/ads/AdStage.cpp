/*
 * Holds the ads now on view, at most one full-screen ad and a set of banners, and works out where
 * banners sit in pixels. Presenting or adding one writes an entry to the device record and returns
 * a ticket, which its owner later uses to withdraw, update or remove it. Player actions go the
 * other way, to the callbacks handed over with the ad. Banners are addressed by index in the
 * banner map's order, which the list, the hit test and the JSON share.
 */
#include "platform/ads/AdStage.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/ads/AdSize.h"
#include "platform/engine/Scene.h"
#include "platform/services/DeviceRecord.h"

namespace teavora::ads {
namespace {
constexpr float kCollapseSizeDp = 36;
constexpr float kCollapseInsetDp = 6;
}  // namespace

float AdStage::PixelsPerDp(const ui::Screen& screen) {
    // The scale depends on the width alone. A width of 0 counts as 1, which keeps the result above
    // 0 for the divisions below.
    return std::max(1, screen.width) / static_cast<float>(kScreenWidthDp);
}

int AdStage::SafeWidthDp(const ui::Screen& screen) {
    return static_cast<int>(screen.safeArea.width / PixelsPerDp(screen));
}

int AdStage::SafeHeightDp(const ui::Screen& screen) {
    return static_cast<int>(screen.safeArea.height / PixelsPerDp(screen));
}

AdStage::PixelRect AdStage::BannerRect(const Banner& banner, const ui::Screen& screen) {
    const float dp = PixelsPerDp(screen);
    const float safeLeft = screen.safeArea.x;
    const float safeWidth = screen.safeArea.width;
    // Results count y down from the top, while the safe area counts up from the bottom, hence the
    // flips. On a 2400 px high screen with a safe area at y 60 and 2220 high, the safe top is 120
    // and the safe bottom 2340.
    const float safeTop =
        static_cast<float>(screen.height) - (screen.safeArea.y + screen.safeArea.height);
    const float safeBottom = static_cast<float>(screen.height) - screen.safeArea.y;
    const AdSize fallback = AdSize::Banner();
    // A width of 0 or below, such as AdSize::kFullWidth, spans the safe width; a banner wider than
    // that is cut to it.
    const float w = banner.widthDp > 0
                        ? std::min(safeWidth, static_cast<float>(banner.widthDp) * dp)
                        : safeWidth;
    // The expanded height counts only when it is set; with no usable height the standard banner's
    // 50 dp applies.
    const int heightDp = banner.expanded && banner.expandedHeightDp > 0 ? banner.expandedHeightDp
                         : banner.heightDp > 0                          ? banner.heightDp
                                                                        : fallback.height;
    const float h = static_cast<float>(heightDp) * dp;
    const std::string& pos = banner.position;
    // Starts from bottom centre. Side and edge are matched separately, so "topLeft" changes both x
    // and y, and a name that matches nothing stays at bottom centre.
    float x = safeLeft + (safeWidth - w) / 2;
    if (pos.ends_with("Left")) x = safeLeft;
    if (pos.ends_with("Right")) x = safeLeft + safeWidth - w;
    float y = safeBottom - h;
    if (pos.starts_with("top")) y = safeTop;
    if (pos == "center") y = (safeTop + safeBottom - h) / 2;
    return {x, y, w, h};
}

AdStage::PixelRect AdStage::CollapseRect(const Banner& banner, const ui::Screen& screen) {
    const float dp = PixelsPerDp(screen);
    const PixelRect at = BannerRect(banner, screen);
    const float size = kCollapseSizeDp * dp, inset = kCollapseInsetDp * dp;
    // The button sits at the right, on the edge facing the screen's middle: the lower edge of a
    // top banner, the upper edge of others.
    const float y =
        banner.position.starts_with("top") ? at.y + at.height - inset - size : at.y + inset;
    return {at.x + at.width - inset - size, y, size, size};
}

AdStage::PixelRect AdStage::BannerBand(const ui::Screen& screen) {
    const AdSize size = AdSize::AnchoredAdaptive(SafeWidthDp(screen), SafeHeightDp(screen));
    Banner bottom;
    bottom.position = "bottom";
    bottom.widthDp = size.width;
    bottom.heightDp = size.height;
    PixelRect band = BannerRect(bottom, screen);
    // Whole dp can lose up to one dp of width, so the band is widened back to the exact safe area.
    band.x = screen.safeArea.x;
    band.width = screen.safeArea.width;
    return band;
}

// Only the addresses are kept, so the scene and the record must outlive the stage.
AdStage::AdStage(engine::Scene& scene, platform::DeviceRecord& record)
    : scene_(&scene), record_(&record) {}

double AdStage::Now() const {
    return scene_->time().realtimeSinceStartup;
}

std::optional<AdStage::FullScreenAd> AdStage::onScreen() const {
    if (!current_) return std::nullopt;
    return current_->ad;
}

bool AdStage::Close() {
    if (!current_) return false;
    // Off the stage first: the close handler may present the next ad at once.
    ShownFullScreen shown = std::move(*current_);
    current_.reset();
    if (shown.controls.close) shown.controls.close();
    return true;
}

bool AdStage::GrantRewardAndClose() {
    if (!current_) return false;
    // Runs while the ad is still on the stage, so a reward handler that tries to present another
    // ad is refused. If it withdraws this one, Close finds nothing and returns false.
    if (current_->controls.grantReward) current_->controls.grantReward();
    return Close();
}

bool AdStage::ClickFullScreen() {
    if (!current_) return false;
    if (current_->controls.click) current_->controls.click();
    // True means an ad was on screen, even if it has no click callback.
    return true;
}

std::vector<AdStage::Banner> AdStage::visibleBanners() const {
    std::vector<Banner> out;
    out.reserve(banners_.size());
    for (const auto& [ticket, shown] : banners_) out.push_back(shown.banner);
    return out;
}

bool AdStage::ClickBanner(std::size_t index) {
    if (index >= banners_.size()) return false;
    auto it = std::next(banners_.begin(), static_cast<std::ptrdiff_t>(index));
    if (it->second.click) it->second.click();
    return true;
}

bool AdStage::CollapseBanner(std::size_t index) {
    if (index >= banners_.size()) return false;
    auto it = std::next(banners_.begin(), static_cast<std::ptrdiff_t>(index));
    if (!it->second.banner.expanded || !it->second.collapse) return false;
    // The view may change or leave the stage in its handler.
    const auto collapse = it->second.collapse;
    // The expanded flag is not changed here; the banner stays expanded until its owner calls
    // UpdateBanner.
    collapse();
    return true;
}

std::optional<AdStage::BannerHit> AdStage::BannerAt(const ui::Screen& screen, float x,
                                                    float y) const {
    auto inside = [x, y](const PixelRect& r) {
        // Right and bottom edges are excluded, so a point on the border of two touching rectangles
        // belongs to one of them.
        return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
    };
    // The loop runs to the end and later hits overwrite earlier ones, so where banners overlap the
    // last in map order wins.
    std::optional<BannerHit> hit;
    std::size_t index = 0;
    for (const auto& [ticket, shown] : banners_) {
        const Banner& b = shown.banner;
        // Tested before the banner itself, as the button overlaps it and a press there would
        // otherwise count as a click on the ad.
        if (b.expanded && shown.collapse && inside(CollapseRect(b, screen))) {
            hit = BannerHit{index, true};
        } else if (inside(BannerRect(b, screen))) {
            hit = BannerHit{index, false};
        }
        ++index;
    }
    return hit;
}

nlohmann::json AdStage::AdJson() const {
    if (!current_) return nullptr;
    return {{"network", current_->ad.network}, {"format", current_->ad.format}};
}

nlohmann::json AdStage::AdsReadyJson() const {
    // Both networks are listed up front, so each shows an empty array until it registers a
    // callback.
    nlohmann::json out = {{std::string(kAdmob), nlohmann::json::array()},
                          {std::string(kIronSource), nlohmann::json::array()}};
    for (const auto& [network, ready] : ready_) {
        if (ready) out[network] = ready();
    }
    return out;
}

nlohmann::json AdStage::BannersJson() const {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& [ticket, shown] : banners_) {
        out.push_back({{"network", shown.banner.network},
                       {"unit", shown.banner.unit},
                       {"position", shown.banner.position},
                       {"expanded", shown.banner.expanded}});
    }
    return out;
}

AdStage::Ticket AdStage::Present(FullScreenAd ad, FullScreenControls controls) {
    // 0 tells the caller it was refused; a refused ad is not recorded.
    if (current_) return 0;
    const Ticket ticket = nextTicket_++;
    // Recorded before the move below, which would leave the ad's strings unspecified.
    record_->ads.push_back(
        {{"network", ad.network}, {"format", ad.format}, {"unit", ad.unit}, {"time", Now()}});
    current_ = ShownFullScreen{ticket, std::move(ad), std::move(controls)};
    return ticket;
}

void AdStage::Withdraw(Ticket ticket) {
    // The ticket must match, so a late withdrawal of a closed ad cannot remove its successor. The
    // close callback does not run.
    if (current_ && current_->ticket == ticket) current_.reset();
}

AdStage::Ticket AdStage::AddBanner(Banner banner, std::function<void()> click,
                                   std::function<void()> collapse) {
    const Ticket ticket = nextTicket_++;
    record_->banners.push_back({{"network", banner.network},
                                {"unit", banner.unit},
                                {"position", banner.position},
                                {"time", Now()}});
    banners_.emplace(ticket, ShownBanner{std::move(banner), std::move(click), std::move(collapse)});
    return ticket;
}

void AdStage::UpdateBanner(Ticket ticket, Banner banner) {
    // An unknown ticket is ignored. Only the description is replaced; the callbacks and the record
    // entry stay as they were.
    if (auto it = banners_.find(ticket); it != banners_.end())
        it->second.banner = std::move(banner);
}

void AdStage::RemoveBanner(Ticket ticket) {
    banners_.erase(ticket);
}

void AdStage::SetReadyFormats(std::string_view network,
                              std::function<std::vector<std::string>()> ready) {
    // An empty function unregisters the network, and AdsReadyJson no longer asks it; a new one
    // replaces the old.
    if (ready) {
        ready_[std::string(network)] = std::move(ready);
    } else if (auto it = ready_.find(network); it != ready_.end()) {
        ready_.erase(it);
    }
}

}  // namespace teavora::ads
