/*
 * Keeps labels and texts matched by position: string i of each language array belongs to label i
 * of `descriptions`. LoadTexts fills the arrays from the table, and Start marks the stored
 * language's button and applies that language. After that a new choice changes only `currentLang`
 * and the button marks, until CheckLanguage(false) stores it and copies its array into the labels.
 * The arrays are the only source of that copy, so LoadTexts has to run before it.
 */
#include "Scripts/Services/Language.h"

#include <optional>
#include <string_view>

#include "Scripts/GameManager.h"
#include "platform/ui/Image.h"

Language* Language::lan = nullptr;

namespace {
const teavora::ui::Color kChosenLabel = teavora::ui::Color::White();
const teavora::ui::Color kOtherLabel{0, 0, 0, 1};
}  // namespace

const char* Language::TableKey(int language) {
    return TextTable::Key(language);
}

std::string Language::NativeName(const TextTable& table, int language) {
    const std::optional<std::string_view> name = table.Name(language);
    return name ? std::string(*name) : TableKey(language);
}

void Language::Awake() {
    lan = this;
}

void Language::Start() {
    // This has to come first: it copies the stored language into `currentLang`, which
    // CheckLanguage then applies.
    SetChoice();
    CheckLanguage(true);
}

// Drops a choice that was marked but not applied: `currentLang` goes back to the game state's
// language, or to English without a game state.
void Language::SetChoice() {
    currentLang = gma ? gma->curLanguage : English;
    MarkButtons();
}

void Language::SetChoice(int choice) {
    currentLang = choice;
    MarkButtons();
}

// Repaints all buttons, so the earlier choice is unmarked in the same pass. A choice that matches
// no index, such as -1, leaves them all unmarked.
void Language::MarkButtons() {
    for (std::size_t i = 0; i < LangBtns.size(); ++i) {
        teavora::ui::Button* button = LangBtns[i];
        if (!button) continue;
        const bool chosen = static_cast<int>(i) == currentLang;
        if (auto* image = button->gameObject().GetComponent<teavora::ui::Image>())
            image->sprite = chosen ? selected : unSelected;
        if (auto* label = button->gameObject().GetComponentInChildren<teavora::ui::Text>())
            label->color = chosen ? kChosenLabel : kOtherLabel;
    }
}

void Language::CheckLanguage(bool firstOpen) {
    if (!gma) return;
    if (firstOpen) {
        if (gma->curLanguage == English) return;
    } else if (gma->curLanguage == currentLang) {
        return;
    }
    // A choice outside the table is still stored as asked; the game state reads it back as
    // English on the next start.
    gma->SetCurrentLanguage(static_cast<LanguageType>(currentLang));
    const std::vector<std::string>* strings = StringsOf(gma->curLanguage);
    // A language without an array gets one empty string per label, so the labels go blank instead
    // of staying in the previous language.
    const std::vector<std::string> blanks(descriptions.size());
    if (!strings) strings = &blanks;
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        if (descriptions[i] && i < strings->size()) descriptions[i]->text = (*strings)[i];
    }
}

// Gives null for an index outside 0 to 11. LoadTexts can dereference the result unchecked because
// its loop stays below kLanguageCount.
std::vector<std::string>* Language::StringsOf(int language) {
    switch (language) {
        case English:
            return &wEnglish;
        case Hindi:
            return &wHindi;
        case Spanish:
            return &wSpanish;
        case French:
            return &wFrench;
        case Russian:
            return &wRussian;
        case Portuguese:
            return &wPortuguese;
        case Indonesia:
            return &wIndonesia;
        case German:
            return &wGerman;
        case Italian:
            return &wItalian;
        case Korean:
            return &wKorean;
        case Arabic:
            return &wArabic;
        case Benganli:
            return &wBengali;
        default:
            return nullptr;
    }
}

std::string Language::Translated(const LocalText& text) const {
    // Reads the game state's language, not `currentLang`, so a choice that is only marked does not
    // change these texts.
    const int applied = gma ? static_cast<int>(gma->curLanguage) : English;
    if (const auto found = texts_.Text(applied, text.labelId)) return std::string(*found);
    if (const auto found = texts_.Text(English, text.labelId)) return std::string(*found);
    return text.english;
}

void Language::LoadTexts(TextTable table, teavora::engine::Logger& log) {
    texts_ = std::move(table);
    for (int language = 0; language < kLanguageCount; ++language) {
        std::vector<std::string>& strings = *StringsOf(language);
        // Emptied first so that a second load replaces the strings; appending would break the
        // match by position.
        strings.clear();
        strings.reserve(descriptions.size());
        const bool labels = texts_.HasLabels(language);
        if (!labels) {
            log.Warning(std::string("Language: no texts for ") + TableKey(language) +
                        ", using English");
        }
        for (const teavora::ui::Text* label : descriptions) {
            const std::string& id = label->labelId;
            if (const auto text = texts_.Text(language, id)) {
                strings.emplace_back(*text);
                continue;
            }
            // A language without labels was already reported once above, so `labels` holds back a
            // line per label. An id that English lacks too is reported in the English pass alone,
            // which gives one line instead of twelve.
            const auto fallback = texts_.Text(English, id);
            if (language != English && labels && fallback) {
                log.Warning(std::string("Language: no ") + TableKey(language) + " text for \"" +
                            id + "\", using English");
            } else if (language == English && !fallback) {
                log.Warning("Language: no English text for \"" + id + "\", keeping the layout's");
            }
            // A string is pushed even when no text was found, which keeps the later ones aligned.
            // The last fallback reads what the label shows now, which is the layout's text only
            // while no translation has been written into it.
            strings.push_back(fallback ? std::string(*fallback) : label->text);
        }
    }
}
