/*
 * Keeps one current language table and answers text lookups from it. A caller first loads a map of
 * language codes to tables with one of the storage functions, then hands it to `selectLanguage`,
 * which stores a copy of the chosen table together with its code. Until a selection succeeds,
 * lookups give the marked key. The plural form depends on the current code and the number, not on
 * the table.
 */
#include "foundation/LanguageManager.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/base/Application.h"
#include "engine/files/FileUtils.h"

namespace LL {

namespace {

// Made by the first `shared()` and owned here until `destroy()`.
LanguageManager* instance = nullptr;

}  // namespace

LanguageManager* LanguageManager::shared() {
    if (instance == nullptr) {
        instance = new LanguageManager();
    }
    return instance;
}

void LanguageManager::destroy() {
    delete instance;
    // Null again, so that the next `shared()` makes a fresh manager with no language selected, and
    // a second `destroy()` deletes nothing.
    instance = nullptr;
}

LanguageManager::~LanguageManager() = default;

std::vector<std::string> LanguageManager::getCharacterLanguages() const {
    return characterLanguages_;
}

void LanguageManager::setCharacterLanguages(std::vector<std::string> languages) {
    characterLanguages_ = std::move(languages);
}

std::string LanguageManager::systemLanguageCode() {
    const eng::Application* application = eng::Application::getInstance();
    return application == nullptr ? std::string() : application->getCurrentLanguageCode();
}

void LanguageManager::languagesStorage(const char* fileName, eng::Value& languages) {
    // A null name gives an empty map, for which `selectLanguage` then answers false.
    languages = eng::Value(fileName == nullptr
                               ? eng::ValueMap()
                               : eng::FileUtils::getInstance().getValueMapFromFile(fileName));
}

void LanguageManager::languageStorage(const char* fileName, const std::string& code,
                                      eng::Value& languages) {
    languages =
        eng::Value(fileName == nullptr
                       ? eng::ValueMap()
                       : eng::FileUtils::getInstance().getValueMapEntryFromFile(fileName, code));
}

bool LanguageManager::selectLanguage(const std::string& code, const eng::Value& languages) {
    if (languages.getType() != eng::Value::Type::Map) {
        return false;
    }
    const eng::ValueMap& tables = languages.asValueMap();
    const auto table = tables.find(code);
    // An entry that is not itself a map counts as no table.
    if (table == tables.end() || table->second.getType() != eng::Value::Type::Map) {
        return false;
    }
    // Copied before assigning: `languages` may be the current table itself.
    eng::Value selected = table->second;
    currentTable_ = std::move(selected);
    currentLanguage_ = code;
    return true;
}

bool LanguageManager::selectLanguage(const char* code, const eng::Value& languages) {
    // The null test has to come first: a `std::string` must not be built from a null pointer.
    return code != nullptr && selectLanguage(std::string(code), languages);
}

bool LanguageManager::selectLanguageIsCharacters() const {
    return std::find(characterLanguages_.begin(), characterLanguages_.end(), currentLanguage_) !=
           characterLanguages_.end();
}

std::string LanguageManager::localizedString(const std::string& key) const {
    if (currentTable_.getType() == eng::Value::Type::Map) {
        const eng::ValueMap& table = currentTable_.asValueMap();
        const auto text = table.find(key);
        // A key that holds something other than a string is treated as missing.
        if (text != table.end() && text->second.getType() == eng::Value::Type::String) {
            return text->second.asString();
        }
    }
    // "<*%s*>" with the key, built without printf: a key may hold '%'.
    return "<*" + key + "*>";
}

std::string LanguageManager::variantForNumber(const std::string& /*key*/, int number) const {
    // In 64 bits: the magnitude of the smallest int does not fit an int.
    const std::int64_t magnitude = number < 0 ? -static_cast<std::int64_t>(number) : number;
    const std::int64_t tens = magnitude % 100;
    const std::int64_t units = magnitude % 10;
    // The teens are tested before the last digit decides: 111 gives tens 11 and so "like10",
    // although it ends in 1. 0, 20 and 25 get here by their last digit, in every language.
    if ((tens >= 11 && tens <= 19) || units == 0 || units >= 5) {
        return "like10";
    }
    const bool slavic = currentLanguage_ == "ru" || currentLanguage_ == "uk";
    // 21 has units 1 but magnitude 21, so it is "like1" for "ru" and "uk" and "like2" elsewhere,
    // where only 1 and -1 give "like1".
    if (slavic ? units == 1 : magnitude == 1) {
        return "like1";
    }
    return "like2";
}

}  // namespace LL
