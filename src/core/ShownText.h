#pragma once

#include <QString>

// Texts from other programs have no trustworthy size; what is shown of them is cut.
namespace ShownText {

// Far more than the widest one-line label shows, and cheap to lay out: a
// megabyte on one elided line holds the main thread for a third of a second.
constexpr qsizetype maxOneLineCharacters = 1000;

// At most maxCharacters, never ending inside a surrogate pair.
QString capped(QString text, qsizetype maxCharacters);

// Capped to maxOneLineCharacters, for a text shown on one line.
QString oneLine(QString text);

}
