#include "notch/NotchPanel.h"

#include "core/ScreenCoordinates.h"
#include "notch/NotchDrawnOutline.h"
#include "platform/PanelWindowPort.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QQuickItem>
#include <QScreen>
#include <utility>

namespace {

QRectF toQt(const Rect &rect)
{
    return ScreenCoordinates(QGuiApplication::primaryScreen()->geometry()).toQt(rect);
}

}

NotchPanel::NotchPanel(
    const Rect &frame, PanelWindowPort &windows, const ContentFactory &makeContent, QObject *parent)
    : IslandPanel(parent), m_window(std::make_unique<QQuickWindow>()), m_windows(windows),
      m_outline(new NotchDrawnOutline(this))
{
    // Bypassing the window manager also keeps Qt from taking the keyboard on a click.
    m_window->setFlags(Qt::FramelessWindowHint | Qt::BypassWindowManagerHint);
    m_window->setColor(Qt::transparent);
    m_window->setTitle(QStringLiteral("Vanto"));
    setFrame(frame);
    m_window->create();
    m_windows.preparePanel(*m_window);
    m_windows.setInputRegion(*m_window, {});
    m_content = makeContent(m_window->contentItem());
    if (m_content)
        m_content->setProperty("drawnOutline", QVariant::fromValue(m_outline));
    m_window->installEventFilter(this);

    connect(m_window.get(), &QWindow::activeChanged, this, [this] {
        if (!m_window->isActive())
            Q_EMIT resignedKey();
    });
    connect(&m_windows, &PanelWindowPort::compositorChanged, this, [this] { updateShape(); });
    connect(m_outline, &NotchDrawnOutline::changed, this, &NotchPanel::updateShapeLater);
    connect(m_window.get(), &QQuickWindow::afterAnimating, this, &NotchPanel::shapeBeforeFrame);
    connect(m_window.get(), &QQuickWindow::afterRendering, this, &NotchPanel::shapeAfterFrame);
    updateShape();
}

NotchPanel::~NotchPanel() = default;

void NotchPanel::setFrame(const Rect &frame)
{
    m_frame = frame;
    m_window->setGeometry(toQt(frame).toRect());
    if (m_accepts)
        m_windows.setInputRegion(*m_window, m_inputArea);
    updateShapeLater();
}

QRect NotchPanel::toWindow(const Rect &area) const
{
    return toQt(area).translated(-toQt(m_frame).topLeft()).toAlignedRect();
}

void NotchPanel::setAcceptsMouse(bool accepts, const Rect &inputArea)
{
    m_accepts = accepts;
    m_inputArea = accepts ? toWindow(inputArea) : QRect();
    m_windows.setInputRegion(*m_window, m_inputArea);
    // A window that stops taking the mouse hears of no leave: without one,
    // whatever was hovered stays so, its tooltip shown, until the next open.
    if (!accepts) {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(m_window.get(), &leave);
    }
}

// The outline changes in every frame of an animation; the window's shape
// follows once per frame, before the frame is drawn, or at once when no frame
// is coming.
void NotchPanel::updateShapeLater()
{
    if (m_shapeQueued)
        return;
    m_shapeQueued = true;
    if (m_window->isExposed())
        m_window->update();
    else
        QMetaObject::invokeMethod(this, &NotchPanel::shapeAfterFrame, Qt::QueuedConnection);
}

// A larger shape reveals an area this frame draws anyway. The X server still
// asks for it (for its bounds), and Qt would draw the whole window again: once
// more per frame of an opening.
void NotchPanel::shapeBeforeFrame()
{
    if (!m_shapeQueued && !m_windows.hasCompositor() && popupRegion() != m_popups)
        m_shapeQueued = true;
    m_revealedByShape = m_shapeQueued ? updateShape() : QRect();
}

// Tooltips sit on the window's content item and say they are popups (an
// `isPopup` property); cut to the outline alone, the window would clip them.
QRegion NotchPanel::popupRegion() const
{
    QRegion region;
    for (const QQuickItem *popup : m_window->contentItem()->childItems()) {
        if (popup->isVisible() && popup->property("isPopup").toBool())
            region += popup->mapRectToScene(QRectF(0, 0, popup->width(), popup->height())).toAlignedRect();
    }
    return region;
}

// Changed during the frame, the outline is drawn before the window is cut to it.
void NotchPanel::shapeAfterFrame()
{
    if (m_shapeQueued)
        updateShape();
}

// Without a compositor transparent pixels are black, so the window is cut to
// the outline as drawn (hard edged: a window's shape has no partial pixels).
// Returns the bounds of what the new shape reveals.
QRect NotchPanel::updateShape()
{
    m_shapeQueued = false;
    if (m_windows.hasCompositor()) {
        if (std::exchange(m_shaped, false))
            m_windows.setVisibleRegion(*m_window, std::nullopt);
        m_shape = QRegion();
        return {};
    }
    const QPainterPath outline = m_outline->shape().path(QRectF(QPointF(), m_window->size()));
    m_popups = popupRegion();
    QRegion shape = QRegion(outline.toFillPolygon().toPolygon(), Qt::WindingFill) + m_popups;
    const QRect revealed = m_shaped ? (shape - m_shape).boundingRect() : QRect();
    m_windows.setVisibleRegion(*m_window, shape);
    m_shape = std::move(shape);
    m_shaped = true;
    return revealed;
}

bool NotchPanel::isDrawnReveal(const QRegion &exposed)
{
    const QRect revealed = std::exchange(m_revealedByShape, QRect());
    return !revealed.isEmpty() && revealed.contains(exposed.boundingRect());
}

void NotchPanel::setShown(bool shown)
{
    m_window->setVisible(shown);
}

bool NotchPanel::isKeyWindow() const
{
    return m_window->isActive();
}

bool NotchPanel::isEditingText() const
{
    const QQuickItem *focus = m_window->activeFocusItem();
    return focus && (focus->inherits("QQuickTextInput") || focus->inherits("QQuickTextEdit"));
}

void NotchPanel::makeKey()
{
    if (!isKeyWindow())
        m_windows.takeFocus(*m_window);
}

void NotchPanel::giveUpKeyFocus()
{
    m_windows.giveBackFocus(*m_window);
}

bool NotchPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window.get())
        return IslandPanel::eventFilter(watched, event);
    if (event->type() == QEvent::Paint && isDrawnReveal(static_cast<QPaintEvent *>(event)->region())) {
        event->accept();
        return true;
    }
    if (event->type() == QEvent::MouseButtonPress && !isKeyWindow())
        clearFocusTarget();
    else if (event->type() == QEvent::MouseButtonRelease && !isKeyWindow())
        QMetaObject::invokeMethod(this, &NotchPanel::takeKeyForTextField, Qt::QueuedConnection);
    return IslandPanel::eventFilter(watched, event);
}

// Qt keeps the chain of focus in a window without the keyboard, but gives no
// item the active focus there once the window has lost the keyboard. The end
// of that chain is the item that gets the keys when the panel becomes key.
QQuickItem *NotchPanel::focusTarget() const
{
    QQuickItem *item = m_window->contentItem();
    while (item->isFocusScope() && item->scopedFocusItem())
        item = item->scopedFocusItem();
    return item;
}

// A click on a panel without the keyboard starts from no focus, so a text
// field taking the focus from it, on the press or on the release, shows.
void NotchPanel::clearFocusTarget()
{
    if (QQuickItem *target = focusTarget(); target != m_window->contentItem())
        target->setFocus(false);
}

void NotchPanel::takeKeyForTextField()
{
    const QQuickItem *target = focusTarget();
    if (target->inherits("QQuickTextInput") || target->inherits("QQuickTextEdit"))
        makeKey();
}

bool NotchPanel::isPanelWindow(const QWindow *window) const
{
    return window == m_window.get();
}

void NotchPanel::close()
{
    m_window->close();
    delete m_content;
}
