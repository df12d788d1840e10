/*
 * Cuts shown text at a character count and keeps surrogate pairs whole.
 */
#include "core/ShownText.h"

namespace ShownText {

QString capped(QString text, qsizetype maxCharacters)
{
    if (text.size() <= maxCharacters)
        return text;
    // Example: with a limit of 5 and a high surrogate at index 4, four characters stay.
    const bool splitsPair = text.at(maxCharacters - 1).isHighSurrogate();
    text.truncate(splitsPair ? maxCharacters - 1 : maxCharacters);
    return text;
}

QString oneLine(QString text)
{
    return capped(std::move(text), maxOneLineCharacters);
}

}
