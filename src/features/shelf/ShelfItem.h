#pragma once

#include <QUrl>
#include <QUuid>

// One file kept on the shelf. The identity is made afresh whenever an item is
// made, also when the shelf is loaded again at start.
struct ShelfItem {
    QUuid id;
    QUrl url;

    friend bool operator==(const ShelfItem &, const ShelfItem &) = default;
};
