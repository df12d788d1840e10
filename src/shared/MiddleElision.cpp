/*
 * Shortens a text by binary search for the longest head-and-tail pair around an ellipsis that
 * still fits the given lines when broken anywhere. lineCount lays text out with QTextLayout and
 * stops past the limit, and kept builds each candidate around the extension.
 */
#include "shared/MiddleElision.h"

#include <QTextLayout>

namespace {

const QString ellipsis = QStringLiteral("…");

// The first and last characters, kept whole as pairs, around the mark.
QString kept(const QString &text, int count, int extension)
{
    // The tail is half the count, or the extension if that is longer, capped at count. For
    // "report.pdf" the extension is 4 (".pdf"), so count 6 gives tail 4 and head 2.
    const int tail = std::min(count, std::max(count / 2, extension));
    int head = count - tail;
    int from = text.size() - tail;
    // Stepping head back and from forward keeps surrogate pairs whole, so a candidate may hold one
    // or two characters fewer than count.
    if (head > 0 && text.at(head - 1).isHighSurrogate())
        --head;
    if (from < text.size() && text.at(from).isLowSurrogate())
        ++from;
    return text.left(head) + ellipsis + text.mid(from);
}

}

int MiddleElision::lineCount(const QString &text, const QFont &font, qreal width, int limit)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    // Counting stops after limit + 1 lines, so a long text is never laid out in full.
    for (QTextLine line = layout.createLine(); line.isValid() && count <= limit; line = layout.createLine()) {
        line.setLineWidth(width);
        ++count;
    }
    layout.endLayout();
    return count;
}

QString MiddleElision::elided(const QString &text, const QFont &font, qreal width, int lines)
{
    if (width <= 0 || lines < 1 || lineCount(text, font, width, lines) <= lines)
        return text;
    const int dot = text.lastIndexOf(QLatin1Char('.'));
    const int extension = dot > 0 ? int(text.size() - dot) : 0;
    int low = 0;
    int high = int(text.size()) - 1;
    // The search runs over counts 0 to size − 1. Middle rounds up so that low = middle always
    // narrows the range: with low 3 and high 4, middle is 4.
    while (low < high) {
        const int middle = (low + high + 1) / 2;
        if (lineCount(kept(text, middle, extension), font, width, lines) <= lines)
            low = middle;
        else
            high = middle - 1;
    }
    return kept(text, low, extension);
}
