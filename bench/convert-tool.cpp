// The shelf's converter on its own, for timing against other tools:
//   vanto-convert png|jpeg|half|zip PATH     converts as the Shelf tab does, prints the result
//   vanto-convert photo PATH.jpg W H         writes a photo-like JPEG (noise over gradients)
//   vanto-convert flat PATH.png W H          writes a screenshot-like PNG (flat areas and text-like lines)
#include "features/shelf/FileConverter.h"
#include "platform/linux/LibarchiveZip.h"
#include "platform/linux/NoReplaceConversionFiles.h"

#include <QCoreApplication>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <cstdio>

namespace {

QImage photo(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int noise = int(random.bounded(40));
            line[x] = qRgb(
                (x * 255 / width + noise) % 256, (y * 255 / height + noise) % 256, (x + y + noise) % 256);
        }
    }
    return image;
}

QImage flat(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(qRgb(236, 236, 240));
    for (int y = 0; y < height; y += 24) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = (y / 24 % 7) * 40; x < width - 200; ++x)
            line[x] = (x / 9) % 3 ? qRgb(30, 30, 40) : qRgb(236, 236, 240);
    }
    return image;
}

int make(const QString &kind, const QString &path, int width, int height)
{
    QImageWriter writer(path);
    writer.setQuality(kind == QLatin1String("photo") ? 92 : 50);
    return writer.write(kind == QLatin1String("photo") ? photo(width, height) : flat(width, height)) ? 0 : 1;
}

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments().mid(1);
    if (arguments.size() == 4)
        return make(arguments.at(0), arguments.at(1), arguments.at(2).toInt(), arguments.at(3).toInt());
    if (arguments.size() != 2)
        return 2;
    const QHash<QString, FileConversion> conversions {{"png", FileConversion::Png},
        {"jpeg", FileConversion::Jpeg}, {"half", FileConversion::HalfSize}, {"zip", FileConversion::Zip}};
    LibarchiveZip archiver;
    NoReplaceConversionFiles files;
    FileConverter converter(archiver, files);
    const FileConverter::Outcome outcome
        = converter.convertNow(arguments.at(1), conversions.value(arguments.at(0)));
    if (outcome.error)
        return 1;
    std::puts(qPrintable(outcome.path));
    return 0;
}
