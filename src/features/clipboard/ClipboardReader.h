#pragma once

#include "platform/ClipboardContent.h"

#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

class ClipboardPort;

// Reads one clipboard entry: its types first, and nothing more when they mark
// it as concealed; then files, else text, else an image, each read only up to
// its budget. Destroying the reader drops whatever it still waits for.
class ClipboardReader final : public QObject {
    Q_OBJECT
public:
    using Done = std::function<void(std::optional<ClipboardContent>)>;

    ClipboardReader(ClipboardPort &port, Done done, QObject *parent = nullptr);
    ~ClipboardReader() override;

    void start();

private:
    void typesRead(const QStringList &types);
    void readContent();
    void filesRead(const std::optional<QByteArray> &bytes);
    void readText();
    void textRead(const std::optional<QByteArray> &bytes);
    void readImage();
    void imageRead(const std::optional<QByteArray> &bytes);
    void read(const QString &type, qint64 maxBytes,
        void (ClipboardReader::*next)(const std::optional<QByteArray> &));
    void finish(std::optional<ClipboardContent> content);

    ClipboardPort &m_port;
    Done m_done;
    QStringList m_types;
    bool m_finished = false;
};
