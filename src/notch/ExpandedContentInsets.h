#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The open content's margins, which grow with the island's bottom corner
// radius so that nothing reaches into the rounded corners.
class ExpandedContentInsets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double cornerRadius READ cornerRadius WRITE setCornerRadius NOTIFY cornerRadiusChanged)
    Q_PROPERTY(double side READ side NOTIFY cornerRadiusChanged)
    Q_PROPERTY(double contentBottom READ contentBottom NOTIFY cornerRadiusChanged)
    Q_PROPERTY(double highlightSide READ highlightSide NOTIFY cornerRadiusChanged)
    Q_PROPERTY(double highlightBottom READ highlightBottom NOTIFY cornerRadiusChanged)
    Q_PROPERTY(double headerSide MEMBER headerSide CONSTANT)
    Q_PROPERTY(double contentTop MEMBER contentTop CONSTANT)

public:
    using QObject::QObject;

    static constexpr double headerSide = 26;
    static constexpr double contentTop = 8;

    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

    // Left and right of the tab's view.
    double side() const;
    double contentBottom() const;
    // The drop highlight's margins; its top is the header band plus 2.
    double highlightSide() const { return side() - 6; }
    double highlightBottom() const;

Q_SIGNALS:
    void cornerRadiusChanged();

private:
    double m_cornerRadius = 0;
};
