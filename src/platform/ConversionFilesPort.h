#pragma once

#include <QString>

// Where conversion results may go and how they arrive there: a finished
// temporary file is moved to its name only when nothing exists there yet,
// so no existing file is ever replaced. Safe to call from any thread.
class ConversionFilesPort {
public:
    enum class Move { Done, NameTaken, Failed };

    virtual ~ConversionFilesPort() = default;

    virtual bool isWritableFolder(const QString &folder) const = 0;
    virtual QString downloadsFolder() const = 0;
    virtual Move moveWithoutReplacing(const QString &from, const QString &to) = 0;
};
