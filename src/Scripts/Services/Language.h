#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "Scripts/Services/LanguageType.h"
#include "Scripts/Services/LocalText.h"
#include "Scripts/Services/TextTable.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Logger.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class GameManager;

// The interface languages: a fixed list of the screen's translatable labels and, for each
// language, one string per label in the same order. Choosing on the language screen only marks
// a button; applying writes the chosen language's strings into the labels and stores it.
class Language : public teavora::engine::Behaviour {
  public:
    static Language* lan;

    int currentLang = English;  // chosen on the language screen, not necessarily applied
    GameManager* gma = nullptr;
    std::vector<teavora::ui::Text*> descriptions;
    std::vector<std::string> wEnglish, wHindi, wSpanish, wFrench, wRussian, wPortuguese, wIndonesia,
        wGerman, wItalian, wKorean, wArabic, wBengali;
    std::vector<teavora::ui::Button*> LangBtns;  // button i stands for language i
    std::string selected, unSelected;

    // Marks the applied language's button.
    void SetChoice();
    // Marks `choice`'s button; the language buttons call it with their index.
    void SetChoice(int choice);
    // Applies `currentLang`: at start-up (true) unless it is English, from the apply control
    // (false) unless it is already applied.
    void CheckLanguage(bool firstOpen);

    // Fills the twelve string arrays from the texts table (assets/texts.json: per language
    // name, "name" and "labels" by label id), in the order of `descriptions`. A label a
    // language lacks takes the English text, and one English lacks keeps the layout's text;
    // each gap is a warning line.
    void LoadTexts(TextTable table, teavora::engine::Logger& log);
    void LoadTexts(const nlohmann::json& table, teavora::engine::Logger& log) {
        LoadTexts(TextTable::FromJson(table), log);
    }
    // The name a language calls itself by in the table ("हिन्दी"); its enum name if missing.
    static std::string NativeName(const TextTable& table, int language);
    static std::string NativeName(const nlohmann::json& table, int language) {
        return NativeName(TextTable::FromJson(table), language);
    }
    // `text` in the applied language: its English text where that language lacks it, and
    // `text.english` where the table lacks it altogether (the table given to LoadTexts).
    std::string Translated(const LocalText& text) const;
    // The same through the registered instance; English while there is none.
    static std::string TextFor(const LocalText& text) {
        return lan ? lan->Translated(text) : text.english;
    }
    static const char* TableKey(int language);

  protected:
    void Awake() override;
    void Start() override;

  private:
    std::vector<std::string>* StringsOf(int language);
    void MarkButtons();

    TextTable texts_;
};
