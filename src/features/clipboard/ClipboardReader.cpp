/*
 * Reads one clipboard entry through the port as a chain of asynchronous callbacks, each step
 * starting the next read or calling finish. It reads the offered types, drops empty or ignored
 * offers and checks the password hint when one is offered. It then tries a file list, then text,
 * then an image, each read capped by its budget; a failed or unusable read falls through to the
 * next kind. Destroying the reader before finish cancels the port's outstanding read.
 */
#include "features/clipboard/ClipboardReader.h"

#include "features/clipboard/ClipboardBudget.h"
#include "features/clipboard/ClipboardFormats.h"
#include "platform/ClipboardPort.h"

ClipboardReader::ClipboardReader(ClipboardPort &port, Done done, QObject *parent)
    : QObject(parent), m_port(port), m_done(std::move(done))
{
}

ClipboardReader::~ClipboardReader()
{
    // A read is pending at the port only while the chain is unfinished, so only then is it
    // cancelled.
    if (!m_finished)
        m_port.cancelRead();
}

void ClipboardReader::start()
{
    m_port.readTypes(this, [this](const QStringList &types) { typesRead(types); });
}

void ClipboardReader::typesRead(const QStringList &types)
{
    if (types.isEmpty() || ClipboardFormats::isIgnored(types))
        return finish(std::nullopt);
    m_types = types;
    const QString hint = ClipboardFormats::passwordHintType();
    if (!types.contains(hint))
        return readContent();
    m_port.readData(
        hint, ClipboardBudget::maxHintBytes, this, [this](const std::optional<QByteArray> &value) {
            if (ClipboardFormats::hintConceals(value))
                finish(std::nullopt);
            else
                readContent();
        });
}

void ClipboardReader::readContent()
{
    const QString files = ClipboardFormats::fileListType();
    if (m_types.contains(files))
        read(files, ClipboardBudget::maxFileListBytes, &ClipboardReader::filesRead);
    else
        readText();
}

void ClipboardReader::filesRead(const std::optional<QByteArray> &bytes)
{
    // A file list that cannot be read, or whose entries are not all local files, falls back to
    // reading text.
    if (auto urls = bytes ? ClipboardFormats::fileUrls(*bytes) : std::nullopt)
        return finish(ClipboardContent(std::move(*urls)));
    readText();
}

void ClipboardReader::readText()
{
    const QString type = ClipboardFormats::textType(m_types);
    if (type.isEmpty())
        return readImage();
    read(type, ClipboardBudget::maxTextBytes, &ClipboardReader::textRead);
}

void ClipboardReader::textRead(const std::optional<QByteArray> &bytes)
{
    if (auto text
        = bytes ? ClipboardFormats::text(*bytes, ClipboardFormats::textType(m_types)) : std::nullopt)
        return finish(ClipboardContent(std::move(*text)));
    readImage();
}

void ClipboardReader::readImage()
{
    const QString type = ClipboardFormats::imageType(m_types);
    if (type.isEmpty())
        return finish(std::nullopt);
    read(type, ClipboardBudget::maxImageBytes, &ClipboardReader::imageRead);
}

void ClipboardReader::imageRead(const std::optional<QByteArray> &bytes)
{
    // An image is the last kind tried, so a failed read ends with nothing.
    if (!bytes)
        return finish(std::nullopt);
    auto image = ClipboardFormats::image(*bytes, ClipboardFormats::imageType(m_types));
    finish(image ? std::optional<ClipboardContent>(std::move(*image)) : std::nullopt);
}

void ClipboardReader::read(
    const QString &type, qint64 maxBytes, void (ClipboardReader::*next)(const std::optional<QByteArray> &))
{
    m_port.readData(
        type, maxBytes, this, [this, next](const std::optional<QByteArray> &bytes) { (this->*next)(bytes); });
}

void ClipboardReader::finish(std::optional<ClipboardContent> content)
{
    m_finished = true;
    m_done(std::move(content));
}
