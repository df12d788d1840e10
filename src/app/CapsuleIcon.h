#pragma once

#include <QIcon>

// The tray's capsule, drawn in the palette's text colour at the sizes trays ask for.
QIcon capsuleIcon();
