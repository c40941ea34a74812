/*
 * Keeps one number in the language file and turns it into installed translators and a layout
 * direction. At start the stored number is read, range-checked and applied; a later change goes
 * through the same apply step, while saving the choice is a separate call that leaves the running
 * texts alone. The translators and the current language live in one shared state object, which
 * owns the translators as long as the application uses them. English is the source language and so
 * runs with no translator installed.
 */
#include "core/language.h"

#include "core/paths.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QSaveFile>
#include <QTranslator>

#include <memory>

namespace pos::language {

namespace {
struct State
{
    Language current = Language::English;
    std::unique_ptr<QTranslator> program;
    std::unique_ptr<QTranslator> qt;
    QString folder;
};

// Built on the first call, so other static objects can use it in whatever order they are
// initialised.
State &state()
{
    static State s;
    return s;
}

QString localeName(Language language)
{
    switch (language) {
    case Language::English:
        return QStringLiteral("en");
    case Language::Arabic:
        return QStringLiteral("ar");
    case Language::French:
        return QStringLiteral("fr");
    case Language::Portuguese:
        return QStringLiteral("pt");
    }
    return QStringLiteral("en");
}

void removeTranslators()
{
    State &s = state();
    // The application holds plain pointers and doesn't own translators, so each is taken off its
    // list before reset() deletes it.
    if (s.program) {
        QCoreApplication::removeTranslator(s.program.get());
        s.program.reset();
    }
    if (s.qt) {
        QCoreApplication::removeTranslator(s.qt.get());
        s.qt.reset();
    }
}
} // namespace

IoError::IoError(const QString &message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

std::optional<Language> fromNumber(int number)
{
    // The check has to come before the cast: a cast 0 or 7 would give a Language that matches no
    // enumerator.
    if (number < 1 || number > 4)
        return std::nullopt;
    return static_cast<Language>(number);
}

int number(Language language)
{
    return static_cast<int>(language);
}

QString languageFile()
{
    return paths::programFile(QStringLiteral("lang.inf"));
}

std::optional<Language> stored()
{
    bool readable = false;
    const QString line = paths::firstLine(languageFile(), &readable);
    if (!readable)
        return std::nullopt;
    bool isNumber = false;
    // trimmed() allows blanks around the digits, so "2 " still gives 2 and Arabic. An empty line
    // fails the conversion and counts as no choice.
    const int n = line.trimmed().toInt(&isNumber);
    if (!isNumber)
        return std::nullopt;
    return fromNumber(n);
}

void store(Language language)
{
    // QSaveFile writes to a temporary file and puts it in place of the old one only in commit(),
    // so a failure before that keeps the old choice.
    QSaveFile file(languageFile());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw IoError(QCoreApplication::translate("Language", "Cannot write %1: %2")
                          .arg(languageFile(), file.errorString()));
    }
    // The result of write() needs no check here, because commit() returns false after a failed
    // write.
    file.write(QByteArray::number(number(language)) + "\r\n");
    if (!file.commit()) {
        throw IoError(QCoreApplication::translate("Language", "Cannot write %1: %2")
                          .arg(languageFile(), file.errorString()));
    }
}

Language current()
{
    return state().current;
}

QString translationBaseName(Language language)
{
    if (language == Language::English)
        return {};
    return QStringLiteral("pos_") + localeName(language);
}

QString translationFolder()
{
    if (!state().folder.isEmpty())
        return state().folder;
    // Built next to the executable; a program folder elsewhere may hold its own.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : paths::programFolder();
}

void setTranslationFolder(const QString &folder)
{
    state().folder = folder;
}

bool apply(Language language)
{
    State &s = state();
    // The old translators go first, so switching to English, or to a language whose file is not
    // found, leaves no texts of the previous language behind.
    removeTranslators();
    bool loaded = true;
    if (language != Language::English) {
        auto program = std::make_unique<QTranslator>();
        loaded = program->load(translationBaseName(language), translationFolder());
        // The second place is tried only while no folder has been set; a set folder is the only
        // one searched.
        if (!loaded && state().folder.isEmpty())
            loaded = program->load(translationBaseName(language), paths::programFolder());
        if (loaded) {
            QCoreApplication::installTranslator(program.get());
            s.program = std::move(program);
        }
        // Qt's own texts (standard buttons, input dialogs); optional.
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(QStringLiteral("qtbase_") + localeName(language),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt.get());
            s.qt = std::move(qt);
        }
    }
    s.current = language;
    // Layout direction belongs to GUI applications. With a plain QCoreApplication, or with none,
    // the cast gives null and the step is skipped.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        QGuiApplication::setLayoutDirection(language == Language::Arabic ? Qt::RightToLeft : Qt::LeftToRight);
    }
    return loaded;
}

void applyStored()
{
    if (const auto language = stored())
        apply(*language);
}

} // namespace pos::language
