#pragma once

#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace LL {

// Every visible text, looked up by key in the current language's table. The tables of all
// languages come from one property list whose root maps a language code to its table.
class LanguageManager {
public:
    static LanguageManager* shared();
    static void destroy();

    LanguageManager() = default;
    LanguageManager(const LanguageManager&) = delete;
    LanguageManager& operator=(const LanguageManager&) = delete;

    virtual std::vector<std::string> getCharacterLanguages() const;
    // Languages whose labels use a system font instead of the bitmap fonts.
    virtual void setCharacterLanguages(std::vector<std::string> languages);
    virtual ~LanguageManager();

    // The device language from the engine application, e.g. "fr"; "" without an application.
    static std::string systemLanguageCode();
    // The property list's root, found through the engine's search paths, as a map; an empty
    // map when the file is missing or is not a dictionary.
    static void languagesStorage(const char* fileName, eng::Value& languages);
    // What `languagesStorage` answers, holding only the table for `code`: start-up needs one
    // language of the eleven.
    static void languageStorage(const char* fileName, const std::string& code,
                                eng::Value& languages);

    // Makes `code` current when `languages` holds a table for it. False, and nothing changes,
    // otherwise.
    bool selectLanguage(const char* code, const eng::Value& languages);
    bool selectLanguage(const std::string& code, const eng::Value& languages);
    const std::string& getCurrentLanguage() const { return currentLanguage_; }
    bool selectLanguageIsCharacters() const;

    // The current table's text for `key`, or "<*key*>" when there is none.
    std::string localizedString(const std::string& key) const;
    // The plural form for `number`: "like1", "like2" or "like10" (Russian and Ukrainian
    // rules for "ru" and "uk"). The key does not matter.
    std::string variantForNumber(const std::string& key, int number) const;

private:
    std::vector<std::string> characterLanguages_;
    std::string currentLanguage_;
    eng::Value currentTable_;
};

}  // namespace LL
