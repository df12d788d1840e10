/*
 * Decides from a bare file name and its folder whether a new file is a screenshot. The name must
 * be plain and visible and end in a known image suffix. It must then either sit in the screenshot
 * folder or match one of the tool name patterns.
 */
#include "features/shelf/ScreenshotNames.h"

#include <QRegularExpression>

namespace {

bool hasImageSuffix(const QString &fileName)
{
    static const QRegularExpression image(
        QStringLiteral("\\.(png|jpe?g|webp|avif|jxl|bmp|tiff?)$"), QRegularExpression::CaseInsensitiveOption);
    return image.match(fileName).hasMatch();
}

bool isPlainName(const QString &fileName)
{
    // Empty names, names starting with a dot (hidden or half-written) and names with a slash are
    // rejected, as are names with control characters.
    if (fileName.isEmpty() || fileName.startsWith(QLatin1Char('.')) || fileName.contains(QLatin1Char('/')))
        return false;
    return std::none_of(
        fileName.cbegin(), fileName.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

bool hasToolName(const QString &fileName)
{
    static const QRegularExpression named(
        QStringLiteral("^screenshot"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression scrot(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}-\\d{6}_\\d+x\\d+_scrot(_\\d+)?\\."));
    static const QRegularExpression flameshot(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}(-\\d{2})?(_\\d+)?\\."));
    return named.match(fileName).hasMatch() || scrot.match(fileName).hasMatch()
        || flameshot.match(fileName).hasMatch();
}

}

namespace ScreenshotNames {

bool isScreenshot(ScreenshotSourcePort::Folder folder, const QString &fileName)
{
    if (!isPlainName(fileName) || !hasImageSuffix(fileName))
        return false;
    // The cheap name checks run first; in the screenshot folder any image passes without a tool
    // pattern.
    return folder == ScreenshotSourcePort::Folder::Screenshots || hasToolName(fileName);
}

}
