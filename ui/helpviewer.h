// The game's own help viewer and the reader of its help file format:
//   "@title TEXT"   the window caption (first line, optional)
//   "= HEADING"     starts a topic
//   "- TEXT"        a bullet line
//   other lines     paragraph text; a blank line ends a paragraph
// The file is UTF-8.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <vector>

class QListWidget;
class QTextEdit;

namespace popuran {

struct HelpTopic {
  QString heading;
  QString html;  // the topic's body, ready for a rich text box
};

struct HelpFile {
  QString title;
  std::vector<HelpTopic> topics;
};

HelpFile parseHelp(const QString& text);

class HelpViewer : public QWidget {
  Q_OBJECT

 public:
  // Reads the file at once; a missing or unreadable one is said so in the viewer.
  explicit HelpViewer(const QString& path, QWidget* parent = nullptr);

  const HelpFile& help() const { return help_; }
  void showTopic(int index);

 private:
  HelpFile help_;
  QListWidget* topics_;
  QTextEdit* text_;
};

}  // namespace popuran
