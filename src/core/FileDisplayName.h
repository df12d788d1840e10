#pragma once

#include <QString>
#include <QUrl>

// The name a file URL shows: its last path component, a folder's too when
// the URL ends in "/".
QString fileDisplayName(const QUrl &url);
