/*
 * Declares the timer view model, whose QML properties are grouped under four signals.
 * statusChanged covers the state flags and symbols, timeChanged the time-dependent texts and
 * progress, captionChanged the caption, and isOnScreenChanged the visibility flag. The overloads
 * taking `at` compute at any instant, and the parameterless ones use the date of the last redraw.
 * A DelayedAction on the same clock schedules the next redraw.
 */
#pragma once

#include "core/DelayedAction.h"
#include "features/live/FocusPreset.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class TimerService;

// The timer's state as texts and a fraction, for the Timer tab and the timer
// item beside the notch. While its view is on screen and the timer runs, the
// time-dependent texts are redrawn each time the shown second changes, and
// not otherwise.
class TimerViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by TimerViews")
    Q_PROPERTY(bool isIdle READ isIdle NOTIFY statusChanged)
    Q_PROPERTY(bool isRunning READ isRunning NOTIFY statusChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY timeChanged)
    Q_PROPERTY(QString centreText READ centreText NOTIFY timeChanged)
    Q_PROPERTY(double progress READ progress NOTIFY timeChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY timeChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY captionChanged)
    Q_PROPERTY(QString compactSymbol READ compactSymbol NOTIFY statusChanged)
    Q_PROPERTY(QString playPauseSymbol READ playPauseSymbol NOTIFY statusChanged)
    Q_PROPERTY(QString playPauseLabel READ playPauseLabel NOTIFY statusChanged)
    Q_PROPERTY(QVariantList customPresets READ customPresets CONSTANT)
    Q_PROPERTY(QVariantList focusPresets READ focusPresets CONSTANT)
    Q_PROPERTY(bool isOnScreen READ isOnScreen WRITE setOnScreen NOTIFY isOnScreenChanged)

public:
    // Custom chip durations in minutes, fixed for the life of the program.
    static const QList<int> customMinutes;
    // Focus presets, addressed by their index from QML.
    static const QList<FocusPreset> focusPresetList;

    TimerViewModel(TimerService &service, Clock &clock, QObject *parent = nullptr);

    // Formats the rounded-up seconds left as m:ss under an hour and h:mm:ss from an hour on.
    QString remainingText(const QDateTime &at) const;
    // Seconds left divided by the total, or 1 when the total is zero.
    double progress(const QDateTime &at) const;
    // "Ends at" a local time while running, "Paused" while paused, empty while idle.
    QString statusText(const QDateTime &at) const;
    static QString presetLabel(int minutes);
    static QString focusDescription(const FocusPreset &preset);

    bool isIdle() const;
    bool isRunning() const;
    // At the date of the last redraw.
    QString timeText() const { return remainingText(m_date); }
    QString centreText() const;
    // Always 1 while idle, so the ring shows full.
    double progress() const;
    QString statusText() const { return statusText(m_date); }
    QString caption() const;
    QString compactSymbol() const;
    QString playPauseSymbol() const;
    QString playPauseLabel() const;
    QVariantList customPresets() const;
    QVariantList focusPresets() const;
    bool isOnScreen() const { return m_onScreen; }
    void setOnScreen(bool onScreen);
    // Only redraw() starts this, and only while on screen with the timer running.
    bool isRedrawPending() const { return m_redraw.isPending(); }

    // Pauses a running timer, resumes a paused one, and does nothing when idle.
    Q_INVOKABLE void togglePause();
    Q_INVOKABLE void startCustom(int minutes);
    Q_INVOKABLE void startFocus(int index);
    Q_INVOKABLE void reset();
    Q_INVOKABLE void addMinute();

Q_SIGNALS:
    void statusChanged();
    void timeChanged();
    void captionChanged();
    void isOnScreenChanged();

private:
    // Seconds left at `at`, never negative.
    double remaining(const QDateTime &at) const;
    void redraw();

    TimerService &m_service;
    Clock &m_clock;
    // Each firing calls redraw(), which schedules the next one.
    DelayedAction m_redraw;
    // Set to the clock's now at construction, so the texts have a date before the first redraw.
    QDateTime m_date;
    // False until the view sets it, so nothing ticks before the view is shown.
    bool m_onScreen = false;
};
