#include "core/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace PrivateFiles {

bool makeFolder(const QString &path)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Each folder from the root down; mkdir leaves the existing ones alone.
    qsizetype end = 0;
    do {
        end = absolute.indexOf(u'/', end + 1);
        ::mkdir(QFile::encodeName(end == -1 ? absolute : absolute.left(end)).constData(), 0700);
    } while (end != -1);
    return QFileInfo(absolute).isDir();
}

}
