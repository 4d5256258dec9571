// Box-filter reduction of one sheet quadrant to an action-button face.
#include "ui/thumbnail.h"

#include "ui/pictures.h"

#include <array>

namespace popuran {

namespace {

constexpr int kBlock = 5;

}  // namespace

QImage thumbnail(const QImage& sheet, int bangou) {
  // The width must be a multiple of 640 with scale 1 or 2 and a matching height: 1280x960 passes
  // at scale 2, while 1280x480 gives a null image.
  if (bangou < 1 || bangou > 4 || sheet.width() % 640 != 0) return {};
  const int scale = sheet.width() / 640;
  if (scale < 1 || scale > 2 || sheet.height() != 480 * scale) return {};

  // Averages are taken on straight (not premultiplied) channels.
  const bool alpha = sheet.hasAlphaChannel();
  const QImage source = sheet.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  const QPoint origin = quadrantOrigin(bangou) * scale;
  const int left = origin.x();
  const int top = origin.y();

  // Each output pixel reads a 5x5 block, so at scale 1 the 64x48 face covers 320x240 source pixels
  // from origin.
  QImage out(64 * scale, 48 * scale, source.format());
  for (int ty = 0; ty < out.height(); ++ty) {
    auto* target = reinterpret_cast<QRgb*>(out.scanLine(ty));
    for (int tx = 0; tx < out.width(); ++tx) {
      std::array<int, 4> sum{};  // a, r, g, b
      for (int dy = 0; dy < kBlock; ++dy) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(top + ty * kBlock + dy));
        for (int dx = 0; dx < kBlock; ++dx) {
          const QRgb p = row[left + tx * kBlock + dx];
          sum[0] += qAlpha(p);
          sum[1] += qRed(p);
          sum[2] += qGreen(p);
          sum[3] += qBlue(p);
        }
      }
      constexpr int n = kBlock * kBlock;
      const auto mean = [](int s) { return (s + n / 2) / n; };
      // Without alpha the output is opaque.
      target[tx] = qRgba(mean(sum[1]), mean(sum[2]), mean(sum[3]), alpha ? mean(sum[0]) : 255);
    }
  }
  // A sheet whose ratio is 2 gives a 128x96 face with ratio 2.
  out.setDevicePixelRatio(sheet.devicePixelRatio());
  return out;
}

}  // namespace popuran
