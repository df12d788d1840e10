#include "shared/IcuLocale.h"

#include <QByteArray>

namespace {

// The locale dates are written in: the first of these that is set.
QByteArray posixLocale()
{
    for (const char *name : {"LC_ALL", "LC_TIME", "LANG"}) {
        const QByteArray value = qgetenv(name);
        if (!value.isEmpty())
            return value;
    }
    return {};
}

// The modifiers that name a script; any other is the locale's variant.
QByteArray scriptOfModifier(const QByteArray &modifier)
{
    if (modifier == "latin")
        return "Latn";
    if (modifier == "cyrillic")
        return "Cyrl";
    if (modifier == "devanagari")
        return "Deva";
    return {};
}

}

namespace IcuLocale {

icu::Locale of(const QLocale &locale)
{
    // ICU's own name for C; the POSIX clock counts 24 hours.
    if (locale.language() == QLocale::C)
        return icu::Locale("en_US_POSIX@hours=h23");
    const QByteArray language = QLocale::languageToCode(locale.language()).toLatin1();
    QByteArray script = QLocale::scriptToCode(locale.script()).toLatin1();
    const QByteArray territory = QLocale::territoryToCode(locale.territory()).toLatin1();
    QByteArray variant;
    const QByteArray posix = posixLocale();
    const qsizetype at = posix.indexOf('@');
    const QByteArray posixLanguage = posix.left(posix.indexOf('_') < 0 ? at : posix.indexOf('_'));
    if (at >= 0 && posixLanguage == language) {
        const QByteArray modifier = posix.mid(at + 1).toLower();
        const QByteArray modifierScript = scriptOfModifier(modifier);
        if (!modifierScript.isEmpty())
            script = modifierScript;
        else
            variant = modifier.toUpper();
    }
    QByteArray name = language;
    for (const QByteArray &part : {script, territory, variant}) {
        if (!part.isEmpty())
            name += '_' + part;
    }
    return icu::Locale(name.constData());
}

}
