#pragma once

#include "platform/ConversionFilesPort.h"

// renameat2 with RENAME_NOREPLACE; on file systems without it, a hard link
// to the new name (which fails when the name exists) and the old name's removal.
class NoReplaceConversionFiles final : public ConversionFilesPort {
public:
    bool isWritableFolder(const QString &folder) const override;
    QString downloadsFolder() const override;
    Move moveWithoutReplacing(const QString &from, const QString &to) override;
};
