#pragma once

class QImage;

// A Gaussian blur stand-in for the software painter, which has no blur
// filter: three box blurs in a row, in place, on a premultiplied ARGB image.
namespace SoftBlur {
void blur(QImage &image, double sigma);
}
