// Program start.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("ポプラン！"));
  window.resize(525, 404);
  window.show();
  return app.exec();
}
