#pragma once

#include "fakes/QuickItems.h"
#include "notch/IslandRegistry.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

// The Clipboard tab, as the registry names it, in a window of the open
// island's content size. Made after the ClipboardFeature it shows, and
// destroyed before it.
class ClipboardTabWindow {
public:
    explicit ClipboardTabWindow(IslandRegistry &registry)
    {
        registry.attach(m_engine);
        QQmlComponent component(&m_engine, registry.tabView(NotchTab::Clipboard));
        m_root.reset(qobject_cast<QQuickItem *>(component.create()));
        if (!m_root)
            qFatal("%s", qPrintable(component.errorString()));
        m_window.setColor(Qt::black);
        m_window.resize(456, 90);
        m_root->setParentItem(m_window.contentItem());
        m_root->setSize(QSizeF(456, 90));
        m_window.show();
        if (!QTest::qWaitForWindowExposed(&m_window))
            qFatal("The window was never exposed");
    }

    QQuickItem *visible(const QString &name) const { return findVisibleItem(m_root.get(), name); }

    // The cards of the row, leading first.
    QList<QQuickItem *> cards() const
    {
        auto *list = visible("cards");
        QList<QQuickItem *> found;
        if (!list)
            return found;
        auto *content = list->property("contentItem").value<QQuickItem *>();
        for (QQuickItem *child : content->childItems()) {
            if (child->property("itemId").isValid() && child->isVisible())
                found << child;
        }
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) { return a->x() < b->x(); });
        return found;
    }

    QStringList cardTexts() const
    {
        QStringList texts;
        for (QQuickItem *card : cards()) {
            const QString kind = card->property("kind").toString();
            texts << (kind == "text" ? card->property("text").toString()
                    : kind == "files"
                    ? card->property("fileName").toString() + card->property("moreFiles").toString()
                    : "image");
        }
        return texts;
    }

    void click(QQuickItem *item, QPointF at = {-1, -1})
    {
        const QPointF local = at.x() < 0 ? QPointF(item->width() / 2, item->height() / 2) : at;
        QTest::mouseClick(&m_window, Qt::LeftButton, {}, item->mapToScene(local).toPoint());
    }

    // Scrolls the row until the card is in view, then clicks it.
    void clickCard(int index)
    {
        QMetaObject::invokeMethod(
            visible("cards"), "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, 2 /* Contain */));
        QTest::qWait(0);
        click(cards().at(index));
    }

    // The row keeps its place when a card moves: scrolls back to its start.
    void scrollToStart()
    {
        QMetaObject::invokeMethod(visible("cards"), "positionViewAtBeginning");
        QTest::qWait(0);
    }

    // With VANTO_RENDER_DIR set, keeps a picture of the tab for a look by eye.
    void render(const QString &name)
    {
        if (qEnvironmentVariableIsSet("VANTO_RENDER_DIR"))
            m_window.grabWindow().save(qEnvironmentVariable("VANTO_RENDER_DIR") + "/" + name + ".png");
    }

    QQuickItem *root() const { return m_root.get(); }

private:
    QQmlEngine m_engine;
    QQuickWindow m_window;
    std::unique_ptr<QQuickItem> m_root;
};
