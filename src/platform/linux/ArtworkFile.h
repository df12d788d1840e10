#pragma once

#include <QFile>
#include <QString>
#include <memory>
#include <optional>

// A local image file, opened without first asking what the path names: a pipe,
// device or folder swapped in after a check would block or mislead a reader, so
// the open never waits and the descriptor itself is checked.
class ArtworkFile {
public:
    // What identifies one version of the file: the same stamp means the same bytes.
    struct Stamp {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = -1;
        qint64 modifiedNs = 0;

        friend bool operator==(const Stamp &, const Stamp &) = default;
    };

    // Only a regular file of at most maxBytes; nothing for anything else.
    static std::optional<ArtworkFile> open(const QString &path, qint64 maxBytes);

    QFile &device() { return *m_file; }
    const Stamp &stamp() const { return m_stamp; }

private:
    ArtworkFile(std::unique_ptr<QFile> file, Stamp stamp) : m_file(std::move(file)), m_stamp(stamp) { }

    std::unique_ptr<QFile> m_file;
    Stamp m_stamp;
};
