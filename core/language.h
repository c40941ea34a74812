#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

class QTranslator;

// The program's four languages. The choice is kept as one number on the
// first line of "lang.inf" in the program folder and applied at start; the
// texts come from the Qt Linguist files built next to the executable
// ("pos_ar.qm", "pos_fr.qm", "pos_pt.qm"; English is the source language).
namespace pos::language {

enum class Language { English = 1, Arabic = 2, French = 3, Portuguese = 4 };

// 1 to 4; anything else is no language.
std::optional<Language> fromNumber(int number);
int number(Language language);

// "lang.inf" in the program folder.
QString languageFile();

// The stored choice: empty when "lang.inf" is missing, unreadable, or its
// first line is not the number of one of the four languages.
std::optional<Language> stored();

// Rewrites "lang.inf" with the language's number. Throws IoError when the
// file cannot be written; the stored choice is then unchanged.
class IoError : public std::runtime_error
{
public:
    explicit IoError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};
void store(Language language);

// The language applied to the running program (English until apply()).
Language current();

// Installs the language application-wide: the program's translator (and
// Qt's own, for the standard buttons) replaces the previous one, and every
// open window gets QEvent::LanguageChange. Arabic lays new and open windows
// out right to left; windows that must stay left to right set their own
// direction. Returns false when the translation file could not be loaded
// (the texts stay in English then, the direction still follows).
bool apply(Language language);

// Applies the stored language, if any (at start).
void applyStored();

// Base name of a language's translation file, "pos_ar"; empty for English.
QString translationBaseName(Language language);

// Where the translation files are looked for: the executable's folder,
// then the program folder, unless set (tests point it at the build folder).
QString translationFolder();
void setTranslationFolder(const QString &folder);

} // namespace pos::language
