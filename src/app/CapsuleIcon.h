#pragma once

#include <QIcon>

// The tray's capsule at the sizes trays ask for: light inside a dark rim, so
// it reads on dark and light panels alike.
QIcon capsuleIcon();
