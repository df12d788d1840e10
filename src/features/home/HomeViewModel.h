#pragma once

#include <QLocale>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class AppSettings;
class Clock;

// The Home tab: the clock's time and date texts, ticking on the whole second
// while the tab is on screen, the switches of the second row and the cards
// other features lend the tab (empty while no feature lent one).
class HomeViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HomeFeature")
    Q_PROPERTY(bool isOnScreen READ isOnScreen WRITE setIsOnScreen NOTIFY isOnScreenChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY clockChanged)
    Q_PROPERTY(QString dateText READ dateText NOTIFY clockChanged)
    Q_PROPERTY(bool showsSearchBar READ showsSearchBar NOTIFY secondRowChanged)
    Q_PROPERTY(bool showsAppShortcuts READ showsAppShortcuts NOTIFY secondRowChanged)
    Q_PROPERTY(bool showsSecondRow READ showsSecondRow NOTIFY secondRowChanged)
    Q_PROPERTY(QUrl calendarCard READ calendarCard CONSTANT)
    Q_PROPERTY(QUrl nowPlayingCard READ nowPlayingCard CONSTANT)

public:
    struct Cards {
        QUrl calendar;
        QUrl nowPlaying;
    };

    HomeViewModel(Clock &clock, AppSettings &settings, Cards cards, QLocale locale = QLocale(),
        QObject *parent = nullptr);
    ~HomeViewModel() override;

    bool isOnScreen() const { return m_isOnScreen; }
    void setIsOnScreen(bool onScreen);
    QString timeText() const { return m_timeText; }
    QString dateText() const { return m_dateText; }
    bool showsSearchBar() const;
    bool showsAppShortcuts() const;
    bool showsSecondRow() const;
    QUrl calendarCard() const { return m_cards.calendar; }
    QUrl nowPlayingCard() const { return m_cards.nowPlaying; }

Q_SIGNALS:
    void isOnScreenChanged();
    void clockChanged();
    void secondRowChanged();

private:
    void tick();

    Clock &m_clock;
    AppSettings &m_settings;
    Cards m_cards;
    QLocale m_locale;
    bool m_isOnScreen = false;
    QString m_timeText;
    QString m_dateText;
    quint64 m_tickTask = 0;
};
