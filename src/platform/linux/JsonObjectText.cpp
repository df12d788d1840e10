/*
 * Finds the text of each top-level member in a JSON object's text and builds new object text that
 * reuses those texts. members walks text that already parsed with a small Scanner, which only
 * steps over strings, nested values and scalars. It records each key and value as written, then
 * drops members whose text would not read back as the parsed value. compose writes one member per
 * line indented by four spaces, keeping the old order and text for unchanged keys. Changed and new
 * values are formatted through QJsonDocument.
 */
#include "platform/linux/JsonObjectText.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool endsScalar(char c)
{
    return isBlank(c) || c == ',' || c == '}' || c == ']';
}

// Steps over JSON text already known to parse; every step fails at the end
// of the text instead of reading past it.
class Scanner {
public:
    explicit Scanner(const QByteArray &text) : m_text(text) { }

    qsizetype position() const { return m_at; }

    void skipBlanks()
    {
        while (m_at < m_text.size() && isBlank(m_text.at(m_at)))
            ++m_at;
    }

    bool take(char c)
    {
        skipBlanks();
        if (m_at >= m_text.size() || m_text.at(m_at) != c)
            return false;
        ++m_at;
        return true;
    }

    bool skipString()
    {
        if (m_at >= m_text.size() || m_text.at(m_at) != '"')
            return false;
        // A backslash skips the byte after it, so an escaped quote does not end the string.
        for (++m_at; m_at < m_text.size(); ++m_at) {
            if (m_text.at(m_at) == '\\')
                ++m_at;
            else if (m_text.at(m_at) == '"')
                break;
        }
        if (m_at >= m_text.size())
            return false;
        ++m_at;
        return true;
    }

    bool skipValue()
    {
        if (m_at >= m_text.size())
            return false;
        const char first = m_text.at(m_at);
        if (first == '"')
            return skipString();
        if (first == '{' || first == '[')
            return skipNested();
        const qsizetype start = m_at;
        // A scalar ends at a blank, a comma, a closing bracket or the end of the text; an empty
        // run means no value.
        while (m_at < m_text.size() && !endsScalar(m_text.at(m_at)))
            ++m_at;
        return m_at > start;
    }

private:
    bool skipNested()
    {
        // Brackets inside strings are skipped together with the string. Counting both bracket
        // kinds as one depth is enough, because the text already parsed.
        int depth = 0;
        while (m_at < m_text.size()) {
            const char c = m_text.at(m_at);
            if (c == '"') {
                if (!skipString())
                    return false;
                continue;
            }
            ++m_at;
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return true;
        }
        return false;
    }

    const QByteArray &m_text;
    qsizetype m_at = 0;
};

QJsonValue parsedValue(const QByteArray &text)
{
    // Wrapping the text in a list lets QJsonDocument parse a lone scalar or string. Text that
    // fails to parse gives an undefined value.
    return QJsonDocument::fromJson('[' + text + ']').array().at(0);
}

// QJsonDocument writes only lists and objects: the value is written as the
// one element of a list, whose own lines are those of a member's value.
QByteArray valueText(const QJsonValue &value)
{
    const QByteArray list = QJsonDocument(QJsonArray {value}).toJson(QJsonDocument::Indented);
    // Example: for 5 the list is [, newline, four spaces, 5, newline, ], newline (10 bytes).
    // mid(2, 5) keeps the indented element and mid(4) drops the indent. A nested value's inner
    // lines stay at eight spaces, which suits a member at four.
    const QByteArray element = list.mid(2, list.size() - 5);
    return element.mid(4);
}

QByteArray keyText(const QString &key)
{
    const QByteArray list = QJsonDocument(QJsonArray {key}).toJson(QJsonDocument::Compact);
    // The compact one-string list minus its brackets leaves the key quoted and escaped.
    return list.mid(1, list.size() - 2);
}

// Only a member whose text reads back as the value parsed for its key is kept
// as written; a key written twice is written anew.
QList<JsonObjectText::Member> readBackAsParsed(
    QList<JsonObjectText::Member> members, const QJsonObject &values)
{
    QHash<QString, int> occurrences;
    for (const JsonObjectText::Member &member : members)
        ++occurrences[member.key];
    members.removeIf([&](const JsonObjectText::Member &member) {
        // Dropped members are later written anew by compose from their parsed value. That includes
        // every copy of a key written more than once.
        return occurrences.value(member.key) > 1 || parsedValue(member.valueText) != values.value(member.key);
    });
    return members;
}

}

namespace JsonObjectText {

QList<Member> members(const QByteArray &text, const QJsonObject &values)
{
    Scanner scanner(text);
    // Any mismatch in structure returns no members, so compose writes every value anew.
    if (!scanner.take('{'))
        return {};
    QList<Member> found;
    if (scanner.take('}'))
        return found;
    do {
        scanner.skipBlanks();
        const qsizetype keyStart = scanner.position();
        if (!scanner.skipString())
            return {};
        const QByteArray key = text.mid(keyStart, scanner.position() - keyStart);
        if (!scanner.take(':'))
            return {};
        scanner.skipBlanks();
        const qsizetype valueStart = scanner.position();
        if (!scanner.skipValue())
            return {};
        // The key is decoded through the parser so that it matches the keys of a QJsonObject.
        found.append(
            {parsedValue(key).toString(), key, text.mid(valueStart, scanner.position() - valueStart)});
    } while (scanner.take(','));
    if (!scanner.take('}'))
        return {};
    return readBackAsParsed(std::move(found), values);
}

QByteArray compose(const QJsonObject &values, const QList<Member> &previous, const QSet<QString> &changed)
{
    QList<QByteArray> lines;
    QSet<QString> written;
    for (const Member &member : previous) {
        // Keys no longer in values are left out, and written keeps a key from being output twice.
        if (!values.contains(member.key) || written.contains(member.key))
            continue;
        written.insert(member.key);
        const QByteArray value
            = changed.contains(member.key) ? valueText(values.value(member.key)) : member.valueText;
        lines << "    " + member.keyText + ": " + value;
    }
    // New keys follow in QJsonObject's order, which is sorted by key.
    for (auto value = values.constBegin(); value != values.constEnd(); ++value) {
        if (!written.contains(value.key()))
            lines << "    " + keyText(value.key()) + ": " + valueText(*value);
    }
    // An empty object gives an opening brace, a newline, a closing brace and a newline.
    return "{\n" + lines.join(",\n") + (lines.isEmpty() ? "" : "\n") + "}\n";
}

}
