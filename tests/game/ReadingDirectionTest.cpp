#include <gtest/gtest.h>

#include <string>

#include "Scripts/UI/MenuSavedDrink.h"
#include "platform/ui/Text.h"
#include "support/GameFixture.h"
#include "support/UiRect.h"

using teavora::engine::GameObject;
using teavora::headless::TapResult;
using teavora::test::GameFixture;
using teavora::test::ScreenRectOf;

namespace {

class ReadingDirectionTest : public GameFixture {
  protected:
    float CentreX(const GameObject& o) {
        const auto rect = ScreenRectOf(o, app->screen());
        return rect.x + rect.width / 2;
    }
    static const GameObject* Find(const GameObject& o, const std::string& name) {
        if (o.name() == name) return &o;
        for (const auto& child : o.children()) {
            if (const GameObject* found = Find(*child, name)) return found;
        }
        return nullptr;
    }
    float ControlX(const std::string& target) {
        return CentreX(app->context().controls.Find(target)->gameObject());
    }
};

// A right-to-left language lays rows out from the right: the saved recipes fill a row from the
// right, show a recipe's toppings from the right and their delete buttons at the top left, the
// base picker and the rating's stars count from the right, the settings read music first from
// the right, and the consent form's flowing text and purposes align and read from the right.
// Back in a left-to-right language, even under the open settings, every row reads from the left.
TEST_F(ReadingDirectionTest, ArabicRowsReadFromTheRightAndComeBackWithALeftToRightLanguage) {
    app->store().SetString(
        "save_drink",
        R"([{"milkTeaType":0,"listItemSaved":[{"itemId":0,"itemCount":14},{"itemId":1,"itemCount":1}]},)"
        R"({"milkTeaType":1,"listItemSaved":null}])");
    app->store().SetInt("Language", Arabic);
    Start();
    ToMenu();
    TapOk("MainMenu.btnDIY");
    auto& saved = *app->context().Named("uiSaveDrink")->GetComponent<MenuSavedDrink>();
    const GameObject& list = saved.menuDrinkTransform->gameObject();
    ASSERT_EQ(list.childCount(), 2u);
    EXPECT_GT(CentreX(list.child(0)), CentreX(list.child(1)));
    const GameObject& icons = list.child(0).child(MenuSavedDrink::kEntryToppings);
    EXPECT_GT(CentreX(icons.child(0)), CentreX(icons.child(1)));
    EXPECT_LT(ControlX("saved[0].delete"), CentreX(list.child(0))) << "its top left corner";
    TapOk("MenuSavedDrink.addDrinkButton");
    EXPECT_GT(ControlX("MenuDrinkDIY.listItemButton[0]"),
              ControlX("MenuDrinkDIY.listItemButton[2]"));
    TapOk("UIManager.othersBack[0]");
    TapOk("MenuSavedDrink.back");

    auto& consent = *app->context().Named("consentForm");
    consent.SetActive(true);
    Frames(1);
    const GameObject* purposes = Find(consent, "purposes");
    const GameObject* firstPurpose = Find(consent, "purpose1");
    ASSERT_TRUE(purposes && firstPurpose);
    EXPECT_EQ(purposes->GetComponent<teavora::ui::Text>()->align, teavora::ui::Text::Align::Right);
    EXPECT_EQ(firstPurpose->GetComponent<teavora::ui::Text>()->align,
              teavora::ui::Text::Align::Right);
    EXPECT_LT(ControlX("ConsentForm.purpose[0]"), CentreX(*firstPurpose)) << "its switch";
    consent.SetActive(false);

    TapOk("MainMenu.btnPlay");
    TapOk("BobaSelector.drinkButton");
    TapOk("settings");
    EXPECT_GT(ControlX("music"), ControlX("vibration"));
    auto& rating = *app->context().Named("uiRate");
    rating.SetActive(true);
    Frames(1);
    EXPECT_GT(ControlX("RateUI.btnStar[0]"), ControlX("RateUI.btnStar[4]"));
    rating.SetActive(false);
    TapOk("languageButton");
    TapOk("language[0]");
    TapOk("LanguageUI.apply");
    EXPECT_LT(ControlX("music"), ControlX("vibration")) << "under the open settings";
    TapOk("settingsClose");
    TapOk("UIManager.backNormal");
    TapOk("BobaSelector.back");
    TapOk("MainMenu.btnDIY");
    EXPECT_LT(CentreX(list.child(0)), CentreX(list.child(1)));
    EXPECT_LT(CentreX(icons.child(0)), CentreX(icons.child(1)));
    EXPECT_GT(ControlX("saved[0].delete"), CentreX(list.child(0)));
}

}  // namespace
