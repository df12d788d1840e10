#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class NowPlayingService;

// What the now-playing card shows and the three transport buttons it offers.
// Coming on screen asks the players once for what they play.
class NowPlayingViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by NowPlayingFeature")
    Q_PROPERTY(bool hasTrack READ hasTrack NOTIFY trackChanged)
    Q_PROPERTY(QString title READ title NOTIFY trackChanged)
    Q_PROPERTY(QString artist READ artist NOTIFY trackChanged)
    Q_PROPERTY(QVariant picture READ picture NOTIFY pictureChanged)
    Q_PROPERTY(bool pictureIsIcon READ pictureIsIcon NOTIFY pictureChanged)
    Q_PROPERTY(bool isPlaying READ isPlaying NOTIFY isPlayingChanged)
    Q_PROPERTY(QString playPauseSymbol READ playPauseSymbol NOTIFY isPlayingChanged)
    Q_PROPERTY(QString playPauseLabel READ playPauseLabel NOTIFY isPlayingChanged)
    Q_PROPERTY(QString emptyTitle READ emptyTitle CONSTANT)
    Q_PROPERTY(QString emptyHint READ emptyHint CONSTANT)
    Q_PROPERTY(bool isOnScreen READ isOnScreen WRITE setOnScreen NOTIFY isOnScreenChanged)

public:
    explicit NowPlayingViewModel(NowPlayingService &service, QObject *parent = nullptr);

    bool hasTrack() const;
    QString title() const;
    QString artist() const;
    // A null image asks for the placeholder.
    // A QImage in a QVariant, as QML has no image type; a null one asks for
    // the placeholder.
    QVariant picture() const;
    // The player's icon is drawn as it is, without the artwork's rounded corners.
    bool pictureIsIcon() const;
    bool isPlaying() const;
    QString playPauseSymbol() const;
    QString playPauseLabel() const;
    static QString emptyTitle();
    static QString emptyHint();

    bool isOnScreen() const { return m_isOnScreen; }
    // Each time the card comes on screen it asks for a refresh.
    void setOnScreen(bool onScreen);

    Q_INVOKABLE void previousTrack();
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void nextTrack();

Q_SIGNALS:
    void trackChanged();
    void pictureChanged();
    void isPlayingChanged();
    void isOnScreenChanged();

private:
    NowPlayingService &m_service;
    bool m_isOnScreen = false;
};
