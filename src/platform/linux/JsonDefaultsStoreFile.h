#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <optional>

// The defaults file on disk: read without ever blocking or following anything
// but a regular file, written so that the old file stays until a complete new
// one replaces it, and set aside under a new name when it is damaged.
class JsonDefaultsStoreFile {
public:
    struct Contents {
        enum Kind {
            Missing, // nothing there: a first start
            Unreadable, // something there that cannot be read: never written over
            Damaged, // read, but not a JSON object
            Read,
        };
        Kind kind = Missing;
        QByteArray bytes;
        QJsonObject values;
        QString problem;
    };

    explicit JsonDefaultsStoreFile(QString path) : m_path(std::move(path)) { }

    const QString &path() const { return m_path; }

    Contents read() const;
    // The bytes written, or nothing with `problem` saying why.
    std::optional<QByteArray> write(const QJsonObject &values, QString &problem) const;
    // The new name, or nothing with `problem` saying why.
    std::optional<QString> setAside(const QDateTime &now, QString &problem) const;

private:
    QString m_path;
};
