#include "notch/NotchPanel.h"

#include "core/ScreenCoordinates.h"
#include "notch/CompactActivityModel.h"
#include "notch/NotchViewModel.h"
#include "platform/PanelWindowPort.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>

namespace {
QRectF toQt(const Rect &rect)
{
    return ScreenCoordinates(QGuiApplication::primaryScreen()->geometry()).toQt(rect);
}
}

NotchPanel::NotchPanel(const Rect &frame, NotchViewModel &island, CompactActivityModel &compact,
    PanelWindowPort &windows, const ContentFactory &makeContent, QObject *parent)
    : IslandPanel(parent), m_window(std::make_unique<QQuickWindow>()), m_island(island), m_compact(compact),
      m_windows(windows)
{
    m_window->setFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    m_window->setColor(Qt::transparent);
    m_window->setTitle(QStringLiteral("Vanto"));
    setFrame(frame);
    m_window->create();
    m_windows.preparePanel(*m_window);
    m_windows.setInputRegion(*m_window, {});
    makeContent(m_window->contentItem());

    connect(m_window.get(), &QWindow::activeChanged, this, [this] {
        if (!m_window->isActive())
            Q_EMIT resignedKey();
    });
    connect(&m_windows, &PanelWindowPort::compositorChanged, this, &NotchPanel::updateMask);
    connect(&m_compact, &CompactActivityModel::closedWidthChanged, this, &NotchPanel::updateMask);
    connect(&m_island, &NotchViewModel::notchSizeChanged, this, &NotchPanel::updateMask);
    updateMask();
}

NotchPanel::~NotchPanel() = default;

void NotchPanel::setFrame(const Rect &frame)
{
    m_frame = frame;
    m_window->setGeometry(toQt(frame).toRect());
    if (m_accepts)
        m_windows.setInputRegion(*m_window, m_inputArea);
    updateMask();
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
    updateMask();
}

// The closed island: the notch with the compact item's sides, at the top centre.
QRect NotchPanel::closedArea() const
{
    const double width = m_compact.closedWidth();
    const double height = m_island.notchSize().height();
    return QRectF((m_frame.width - width) / 2, 0, width, height).toAlignedRect();
}

// Without a compositor transparent pixels are black, so the window is cut to
// what the island covers: the open island while it takes the mouse, else the closed one.
void NotchPanel::updateMask()
{
    if (m_windows.hasCompositor())
        m_window->setMask({});
    else
        m_window->setMask(m_accepts ? m_inputArea : closedArea());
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
    m_windows.rememberFocus();
    m_window->requestActivate();
}

void NotchPanel::giveUpKeyFocus()
{
    if (m_window->isActive())
        m_windows.restoreFocus();
}

bool NotchPanel::isPanelWindow(const QWindow *window) const
{
    return window == m_window.get();
}

void NotchPanel::close()
{
    m_window->close();
    qDeleteAll(m_window->contentItem()->childItems());
}
