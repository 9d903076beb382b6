#include "platform/ads/AdStage.h"

#include "platform/engine/Scene.h"

namespace teavora::ads {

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
    if (current_->controls.grantReward) current_->controls.grantReward();
    return Close();
}

bool AdStage::ClickFullScreen() {
    if (!current_) return false;
    if (current_->controls.click) current_->controls.click();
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

nlohmann::json AdStage::AdJson() const {
    if (!current_) return nullptr;
    return {{"network", current_->ad.network}, {"format", current_->ad.format}};
}

nlohmann::json AdStage::AdsReadyJson() const {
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
                       {"position", shown.banner.position}});
    }
    return out;
}

AdStage::Ticket AdStage::Present(FullScreenAd ad, FullScreenControls controls) {
    if (current_) return 0;
    const Ticket ticket = nextTicket_++;
    record_->ads.push_back(
        {{"network", ad.network}, {"format", ad.format}, {"unit", ad.unit}, {"time", Now()}});
    current_ = ShownFullScreen{ticket, std::move(ad), std::move(controls)};
    return ticket;
}

void AdStage::Withdraw(Ticket ticket) {
    if (current_ && current_->ticket == ticket) current_.reset();
}

AdStage::Ticket AdStage::AddBanner(Banner banner, std::function<void()> click) {
    const Ticket ticket = nextTicket_++;
    record_->banners.push_back({{"network", banner.network},
                                {"unit", banner.unit},
                                {"position", banner.position},
                                {"time", Now()}});
    banners_.emplace(ticket, ShownBanner{std::move(banner), std::move(click)});
    return ticket;
}

void AdStage::RemoveBanner(Ticket ticket) {
    banners_.erase(ticket);
}

void AdStage::SetReadyFormats(std::string_view network,
                              std::function<std::vector<std::string>()> ready) {
    if (ready) {
        ready_[std::string(network)] = std::move(ready);
    } else if (auto it = ready_.find(network); it != ready_.end()) {
        ready_.erase(it);
    }
}

}  // namespace teavora::ads
