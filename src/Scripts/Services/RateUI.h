#pragma once
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class RateManager;

// The rating dialog: five stars and a rate button. One to four stars open a feedback mail to
// the developers; five stars ask for an in-app review the first time and open the store page
// after that. Every way out of the app sets AdsUtilities::outFromRate first, so the return
// shows no app-open ad.
class RateUI : public teavora::engine::Behaviour {
  public:
    static constexpr const char* kKeyFirstRate = "FirstRate";
    static constexpr const char* kFirstRateDone = "done";
    static constexpr int kMaxStars = 5;
    static constexpr const char* kSubjectPrefix = "Feedback about ";
    static constexpr const char* kBody = "Tell us the problems that you are facing?";

    // Set in the scene.
    std::vector<teavora::ui::Image*> star;      // the five star pictures, left to right
    std::vector<teavora::ui::Button*> btnStar;  // button k stands for k + 1 stars
    std::string sprStar;                        // filled star
    std::string sprStarNo;                      // empty star
    std::string contactEmail;                   // recipient of the feedback mail
    RateManager* rateManager = nullptr;         // runs the in-app review request
    // The store's app-details address up to the application identifier ("...?id=").
    std::string storePagePrefix;

    int numStar = 0;  // the chosen rating, 0 to 5; 0 = none yet

    // Star button `index` (0-based): the rating becomes index + 1 stars.
    void OnClickStar(int index);
    // The rate button: with a rating, acts on it and closes the dialog; without, nothing.
    void OnClickRateNow();
    // Opens the feedback mail in the device's mail composer.
    void SendEmail();

    // The "mailto:" URL of a feedback mail; every part after the scheme is escaped.
    static std::string FeedbackMailUrl(const std::string& recipient, const std::string& subject);

  protected:
    void OnEnable() override;

  private:
    void ShowStars();
    void OpenUrlRate();
    static std::string MyEscapeURL(const std::string& url);
};
