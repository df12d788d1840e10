#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

// A JSON object's text member by member, so that a rewrite can keep each
// value it does not change exactly as it was written: a number beyond what a
// double holds, its spelling (1.50, 1e2) and the layout of a list or object.
namespace JsonObjectText {

struct Member {
    QString key;
    QByteArray keyText;
    QByteArray valueText;
};

// The members of an object's text in their order, each key and value as
// written, given the values parsed from it: only members whose text reads back
// as the parsed value, each key once. None when the text is not one object.
QList<Member> members(const QByteArray &text, const QJsonObject &values);

// The text of `values`: the members of `previous` first, in their order, each
// with its text as it was unless its key is in `changed`; then the new keys.
QByteArray compose(const QJsonObject &values, const QList<Member> &previous, const QSet<QString> &changed);

}
