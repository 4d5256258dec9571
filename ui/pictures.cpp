// Picture density, loading and quadrant places.
#include "ui/pictures.h"

#include <QWidget>

namespace popuran {

// A ratio of 1.25 gives 1 and 1.5 gives 2, so the @2x pictures start at one and a half.
int pictureScale(const QWidget* widget) { return widget->devicePixelRatioF() >= 1.5 ? 2 : 1; }

QImage loadPicture(const QString& name, int scale) {
  QImage image(QStringLiteral(":/pictures/") + name +
               (scale == 2 ? QStringLiteral("@2x.png") : QStringLiteral(".png")));
  if (!image.isNull()) image.setDevicePixelRatio(scale);
  return image;
}

QPoint quadrantOrigin(int bangou) {
  // Bangou 3 gives (320, 0), 1 gives (320, 240), 2 gives (0, 240); 4 and any other value give (0,
  // 0).
  return {(bangou == 3 || bangou == 1) ? 320 : 0, (bangou == 2 || bangou == 1) ? 240 : 0};
}

}  // namespace popuran
