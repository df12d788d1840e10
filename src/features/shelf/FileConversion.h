#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// The conversions a shelf file offers, in the order of its menu.
enum class FileConversion { Png, Jpeg, HalfSize, Zip };

namespace FileConversions {
QList<FileConversion> all();
// Decided from the name's extension alone; the file is not touched.
bool isAvailable(FileConversion conversion, const QUrl &url);
QList<FileConversion> available(const QUrl &url);
QString title(FileConversion conversion);
QString systemImage(FileConversion conversion);
}
