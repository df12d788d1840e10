/*
 * Tints a named symbol with the palette's text colour for the icon's mode, both when painting into
 * a rectangle and when making a pixmap. Each copy keeps only the name, and the colour is looked up
 * again on every draw.
 */
#include "shared/PaletteSymbolEngine.h"

#include "shared/Symbols.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <utility>

namespace {

QColor textColor(QIcon::Mode mode)
{
    // The palette is read on each call, so a palette change shows at the next paint.
    const QPalette palette = QGuiApplication::palette();
    switch (mode) {
    case QIcon::Active:
    case QIcon::Selected:
        return palette.color(QPalette::Active, QPalette::HighlightedText);
    case QIcon::Disabled:
        return palette.color(QPalette::Disabled, QPalette::WindowText);
    case QIcon::Normal:
        // Normal falls through to the active window text colour.
        break;
    }
    return palette.color(QPalette::Active, QPalette::WindowText);
}

}

PaletteSymbolEngine::PaletteSymbolEngine(QString name) : m_name(std::move(name)) { }

void PaletteSymbolEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State)
{
    // Rendering at the device's pixel ratio keeps the symbol sharp on dense screens; without a
    // device the scale is 1.
    const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    painter->drawImage(rect, Symbols::tinted(m_name, rect.size(), scale, textColor(mode)));
}

QPixmap PaletteSymbolEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State)
{
    // Pixmaps are rendered at scale 1, at exactly the size asked for.
    return QPixmap::fromImage(Symbols::tinted(m_name, size, 1.0, textColor(mode)));
}

QIconEngine *PaletteSymbolEngine::clone() const
{
    return new PaletteSymbolEngine(m_name);
}
