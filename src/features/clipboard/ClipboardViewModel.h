#pragma once

#include "core/DelayedAction.h"
#include "features/clipboard/ClipboardItemsModel.h"

#include <QObject>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

class ClipboardService;

// The Clipboard tab: its state, the row of cards, and the "Copied" badge that
// marks the card copied last for 1.2 s.
class ClipboardViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ClipboardFeature")
    Q_PROPERTY(bool isHistoryOn READ isHistoryOn NOTIFY isHistoryOnChanged)
    Q_PROPERTY(bool isEmpty READ isEmpty NOTIFY isEmptyChanged)
    Q_PROPERTY(ClipboardItemsModel *items READ items CONSTANT)
    Q_PROPERTY(QString recentlyCopiedID READ recentlyCopiedText NOTIFY recentlyCopiedIDChanged)
    // Set by the view: while hidden, its list takes a new history only when it shows.
    Q_PROPERTY(bool onScreen READ isOnScreen WRITE setOnScreen)

public:
    static constexpr double confirmationSeconds = 1.2;

    ClipboardViewModel(ClipboardService &service, Clock &clock, QObject *parent = nullptr);

    bool isHistoryOn() const;
    bool isEmpty() const;
    ClipboardItemsModel *items() const { return m_items; }
    QUuid recentlyCopiedID() const { return m_recentlyCopiedID; }
    QString recentlyCopiedText() const;
    bool isOnScreen() const { return m_items->isShown(); }
    void setOnScreen(bool onScreen);

    Q_INVOKABLE void copy(const QString &itemId);
    Q_INVOKABLE void remove(const QString &itemId);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void turnOn();

Q_SIGNALS:
    void isHistoryOnChanged();
    void isEmptyChanged();
    void recentlyCopiedIDChanged();

private:
    void setRecentlyCopiedID(const QUuid &id);

    ClipboardService &m_service;
    ClipboardItemsModel *m_items;
    QUuid m_recentlyCopiedID;
    DelayedAction m_confirmation;
    bool m_wasEmpty = true;
};
