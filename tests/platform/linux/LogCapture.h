#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

// The warnings logged while it lives, with their categories; messages of other
// kinds go on to the handler before it.
class LogCapture {
public:
    struct Warning {
        QString category;
        QString message;
    };

    LogCapture() : m_next(qInstallMessageHandler(record)) { s_current = this; }
    ~LogCapture()
    {
        qInstallMessageHandler(m_next);
        s_current = nullptr;
    }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QList<Warning> warnings;

private:
    static void record(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (type == QtWarningMsg)
            s_current->warnings.append({QString::fromLatin1(context.category), message});
        else if (s_current->m_next)
            s_current->m_next(type, context, message);
    }

    inline static LogCapture *s_current = nullptr;
    QtMessageHandler m_next;
};
