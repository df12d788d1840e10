#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class NotchViewModel;

// Qt's text fields ask the clipboard's owner for its formats on every change,
// to know whether they could paste, also while their view is hidden: a round
// trip to another program for each copy with the island closed. A text field
// is only on screen while an island shows its content, so until one does,
// Qt's clipboard passes no change on. Pasting reads the clipboard afresh.
class ClipboardChangeGate : public QObject {
public:
    ClipboardChangeGate();

    void follow(NotchViewModel &island);

private:
    void update();

    QList<QPointer<NotchViewModel>> m_islands;
};
