#pragma once

#include <QFileDevice>
#include <QString>

// The app's own folders and files hold the user's writing and settings:
// only the user may read them, whatever the umask would leave.
namespace PrivateFiles {

inline constexpr QFileDevice::Permissions fileMode = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Makes every missing folder of `path` with mode 0700; folders that exist
// are left as they are. False when `path` is not a folder afterwards.
bool makeFolder(const QString &path);

}
