// Font mapping and the fractional point sizes of the forms.
#include "ui/fonts.h"

#include <QFont>
#include <QVariant>
#include <QWidget>

namespace popuran {

void mapGothicFaces() {
  QFont::insertSubstitution(kPGothic, "IPAPGothic");
  QFont::insertSubstitution(kGothic, "IPAGothic");
}

namespace {
void applyOne(QWidget* w) {
  const QVariant size = w->property("pointSizeF");
  if (!size.isValid()) return;
  QFont f = w->font();
  f.setPointSizeF(size.toDouble());
  w->setFont(f);
}
}  // namespace

void applyExactPointSizes(QWidget* root) {
  applyOne(root);
  for (QWidget* w : root->findChildren<QWidget*>()) applyOne(w);
}

}  // namespace popuran
