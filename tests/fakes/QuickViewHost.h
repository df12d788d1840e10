#pragma once

#include "fakes/QuickItems.h"
#include "notch/IslandRegistry.h"

#include <QImage>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <memory>

// Shows a feature's QML view in a window of its own, made by an engine that has
// the registry attached the way an island's engine has. Made after the feature
// and dropped before it, so views never outlive what they show.
class QuickViewHost {
public:
    explicit QuickViewHost(IslandRegistry &registry) : m_engine(std::make_unique<QQmlEngine>())
    {
        m_engine->addImportPath(QStringLiteral("qrc:/"));
        registry.attach(*m_engine);
    }

    ~QuickViewHost()
    {
        m_root.reset();
        m_window.reset();
    }

    QQmlEngine &engine() { return *m_engine; }
    QQuickWindow *window() const { return m_window.get(); }
    QQuickItem *root() const { return m_root.get(); }

    // An empty size leaves the view at its own size.
    QQuickItem *show(
        const QUrl &url, const QVariantMap &properties = {}, QSize size = {}, QColor background = Qt::white)
    {
        QQmlComponent component(m_engine.get(), url);
        if (!component.isReady())
            qFatal("%s", qPrintable(component.errorString()));
        m_root.reset(qobject_cast<QQuickItem *>(component.createWithInitialProperties(properties)));
        if (!m_root)
            qFatal("%s", qPrintable(component.errorString()));
        m_window = std::make_unique<QQuickWindow>();
        m_window->setColor(background);
        m_root->setParentItem(m_window->contentItem());
        if (!size.isEmpty()) {
            m_window->resize(size);
            m_root->setSize(size);
        }
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            qFatal("The window was never exposed");
        return m_root.get();
    }

    QQuickItem *visibleItem(const QString &name) const { return findVisibleItem(m_root.get(), name); }

    QString textOf(const QString &name) const
    {
        QQuickItem *item = visibleItem(name);
        return item ? item->property("text").toString() : QString();
    }

    // False when no such item shows.
    bool click(const QString &name)
    {
        QQuickItem *item = visibleItem(name);
        if (!item)
            return false;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, centre.toPoint());
        return true;
    }

    // VANTO_RENDER_DIR keeps each grab as <test function>.png for a look by eye.
    QImage grab()
    {
        const QSharedPointer<QQuickItemGrabResult> result = m_root->grabToImage();
        QSignalSpy ready(result.data(), &QQuickItemGrabResult::ready);
        if (!ready.wait(5000))
            qFatal("The view was never grabbed");
        const QImage image = result->image().convertToFormat(QImage::Format_ARGB32);
        if (qEnvironmentVariableIsSet("VANTO_RENDER_DIR"))
            image.save(
                qEnvironmentVariable("VANTO_RENDER_DIR") + "/" + QTest::currentTestFunction() + ".png");
        return image;
    }

private:
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    std::unique_ptr<QQuickItem> m_root;
};
