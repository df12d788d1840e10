#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class NowPlayingService;
class ReduceMotionPort;

// What one side of the music item beside the closed notch shows: the track's
// picture on the leading side, the waveform on the trailing side.
class MusicCompactViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by NowPlayingFeature")
    Q_PROPERTY(QVariant picture READ picture NOTIFY pictureChanged)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY accessibilityLabelChanged)
    Q_PROPERTY(bool waveformAnimating READ waveformAnimating NOTIFY waveformAnimatingChanged)

public:
    MusicCompactViewModel(
        NowPlayingService &service, ReduceMotionPort &reduceMotion, QObject *parent = nullptr);

    // A QImage in a QVariant, as QML has no image type; a null one asks for
    // the placeholder.
    QVariant picture() const;
    QString accessibilityLabel() const;
    // The bars move only while the track plays and Reduce Motion is off.
    bool waveformAnimating() const;

Q_SIGNALS:
    void pictureChanged();
    void accessibilityLabelChanged();
    void waveformAnimatingChanged();

private:
    NowPlayingService &m_service;
    ReduceMotionPort &m_reduceMotion;
};
