/*
 * Runs a drink carousel: currentPosition picks an entry of the list taken from the game manager,
 * SetData shows it, and the next and previous buttons step through it with wrap-around. Each
 * button hands its action to ShowInterstitial as a callback, and starting a drink passes the
 * position to the game manager and hides this object.
 */
#include "Scripts/UI/BobaSelector.h"

#include "Scripts/Services/AdsUtilities.h"
#include "Scripts/Services/BannerPlacement.h"
#include "Scripts/Services/Language.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Animator.h"

namespace {
// A part that is unset or has no Animator is skipped, so the other parts still animate.
void PlayState(teavora::engine::Behaviour* part, const char* state) {
    if (!part) return;
    if (auto* animator = part->gameObject().GetComponent<teavora::ui::Animator>())
        animator->Play(state);
}
}  // namespace

void BobaSelector::Start() {
    listBoba = gameManager->listBoba;
    SetData(0);
    back->AddListener([this] {
        appLovin->ShowInterstitial("", [this] { BacktoMain(); });
        // Runs as soon as ShowInterstitial returns, whether or not BacktoMain has been called by
        // then.
        BannerPlacement::Show(BannerPlacement::kMenu);
    });
    drinkButton->AddListener(
        [this] { appLovin->ShowInterstitial("", [this] { StartDrinkNormal(); }); });
    next->AddListener([this] { appLovin->ShowInterstitial("", [this] { NextSelectNormal(); }); });
    prev->AddListener([this] { appLovin->ShowInterstitial("", [this] { PrevSelectNormal(); }); });
}

void BobaSelector::SetData(int position) {
    // A position outside the list leaves the shown drink as it is, which also covers a call made
    // before Start has filled the list.
    if (position < 0 || static_cast<std::size_t>(position) >= listBoba.size()) return;
    image->sprite = listBoba[static_cast<std::size_t>(position)].image;
    tag->sprite = listBoba[static_cast<std::size_t>(position)].tag;
    const auto index = static_cast<std::size_t>(position);
    // Names and tags sit in lists of their own; where one is shorter than listBoba, the text is
    // left empty.
    if (nameText)
        nameText->text = index < drinkNames.size() ? Language::TextFor(drinkNames[index]) : "";
    if (tagText) tagText->text = index < tagNames.size() ? Language::TextFor(tagNames[index]) : "";
}

void BobaSelector::NextSelectNormal() {
    const int count = static_cast<int>(listBoba.size());
    // With 4 drinks, position 3 wraps to 0.
    currentPosition = (currentPosition + 1 == count) ? 0 : currentPosition + 1;
    SetData(currentPosition);
    PlayAnim(true);
}

void BobaSelector::PrevSelectNormal() {
    const int count = static_cast<int>(listBoba.size());
    // With 4 drinks, position 0 wraps to 3.
    currentPosition = (currentPosition == 0) ? count - 1 : currentPosition - 1;
    SetData(currentPosition);
    PlayAnim(false);
}

void BobaSelector::PlayAnim(bool isNext) {
    PlayState(drinkButton, "appear");
    PlayState(next, "appear");
    PlayState(prev, "appear");
    PlayState(image, isNext ? "select_mt_next" : "select_mt_prev");
}

void BobaSelector::OnEnable() {
    SetData(currentPosition);  // the language may have changed while the carousel was away
    BannerPlacement::Show(BannerPlacement::kSelect);
}

void BobaSelector::StartDrinkNormal() {
    gameManager->tempSaveDrink = nullptr;
    gameManager->startMode = Mode_Normal;
    gameManager->InitGamePlay(currentPosition);
    gameObject().SetActive(false);
    BannerPlacement::Show(BannerPlacement::kPlay);
}

void BobaSelector::BacktoMain() {
    mainMenu->SetActive(true);
    gameObject().SetActive(false);
}
