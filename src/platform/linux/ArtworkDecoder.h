#pragma once

#include <QIODevice>
#include <QImage>
#include <functional>

// Decodes one picture on a worker thread, reading through a guard that stops
// the work as soon as nobody wants the result any more.
class ArtworkDecoder {
public:
    using Abandoned = std::function<bool()>;

    // At most maxBytes are read; a picture larger than maxSide a side is
    // decoded scaled down. A null image for anything that fails, is abandoned
    // or claims more pixels than a picture shown may take.
    static QImage decode(QIODevice &source, qint64 maxBytes, int maxSide, const Abandoned &abandoned);
};
