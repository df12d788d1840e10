#pragma once

#include "platform/linux/JsonObjectText.h"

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
        // The members as written, for a rewrite that keeps them to the byte.
        QList<JsonObjectText::Member> members;
        QString problem;
    };

    explicit JsonDefaultsStoreFile(QString path) : m_path(std::move(path)) { }

    const QString &path() const { return m_path; }

    Contents read() const;
    // Writes `values`, each member of `previous` whose key is not in `changed`
    // as it was written. The bytes written, or nothing with `problem` saying why.
    std::optional<QByteArray> write(const QJsonObject &values, const QList<JsonObjectText::Member> &previous,
        const QSet<QString> &changed, QString &problem) const;
    // The new name, or nothing with `problem` saying why.
    std::optional<QString> setAside(const QDateTime &now, QString &problem) const;

private:
    QString m_path;
};
