// Help viewer: a topic list beside the text of the chosen topic.
#include "ui/helpviewer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QListWidget>
#include <QShortcut>
#include <QTextEdit>
#include <optional>

#include "sound/file_limits.h"
#include "ui/fonts.h"

namespace popuran {

namespace {

// Builds a topic's HTML one source line at a time, keeping at most one paragraph or one list open
// so that every tag it opens is closed: the lines "a", "b", "", "- x" give
// <p>a<br>b</p><ul><li>x</li></ul>.
class TopicWriter {
 public:
  explicit TopicWriter(HelpTopic& topic) : topic_(topic) {}
  void line(const QString& raw) {
    // Trimming lets indented bullets count as bullets, and makes a line of only whitespace end the
    // open block.
    const QString text = raw.trimmed();
    if (text.isEmpty()) {
      closeParagraph();
      closeList();
    } else if (text.startsWith(QLatin1String("- "))) {
      closeParagraph();
      if (!inList_) topic_.html += QStringLiteral("<ul>");
      inList_ = true;
      topic_.html += QStringLiteral("<li>") + text.mid(2).toHtmlEscaped() + QStringLiteral("</li>");
    } else {
      closeList();
      if (!inParagraph_) topic_.html += QStringLiteral("<p>");
      else topic_.html += QStringLiteral("<br>");
      inParagraph_ = true;
      topic_.html += text.toHtmlEscaped();
    }
  }
  // Closes whatever is still open; the topic's HTML stays unbalanced until this runs.
  void finish() {
    closeParagraph();
    closeList();
  }

 private:
  void closeParagraph() {
    if (inParagraph_) topic_.html += QStringLiteral("</p>");
    inParagraph_ = false;
  }
  void closeList() {
    if (inList_) topic_.html += QStringLiteral("</ul>");
    inList_ = false;
  }
  HelpTopic& topic_;
  bool inParagraph_ = false;
  bool inList_ = false;
};

}  // namespace

// Key placeholders are replaced before a line is classified, so they also work in headings and the
// title. Lines before the first "= " heading, other than @title, are dropped, and a later @title
// overrides an earlier one.
HelpFile parseHelp(const QString& text, const ContestKeyNames& keys) {
  static const char* const kSlotNames[kKeySlotCount] = {"{action1}", "{action2}", "{action3}", "{action4}", "{start}"};
  HelpFile help;
  std::optional<TopicWriter> writer;
  for (QString line : text.split(QLatin1Char('\n'))) {
    // Removing carriage returns lets files with CRLF line ends parse the same.
    line.remove(QLatin1Char('\r'));
    for (std::size_t slot = 0; slot < kKeySlotCount; ++slot) {
      line.replace(QLatin1String(kSlotNames[slot]),
                   QString::fromStdString(slotKeysText(keys, static_cast<KeySlot>(slot))));
    }
    if (line.startsWith(QLatin1String("@title "))) {
      help.title = line.mid(7).trimmed();
    } else if (line.startsWith(QLatin1String("= "))) {
      // The previous topic is finished before push_back, which may move the vector's elements and
      // leave the old writer's reference dangling; the writer is then remade on the new last
      // topic.
      if (writer) writer->finish();
      help.topics.push_back({line.mid(2).trimmed(), {}});
      writer.emplace(help.topics.back());
    } else if (writer) {
      writer->line(line);
    }
  }
  if (writer) writer->finish();
  return help;
}

HelpViewer::HelpViewer(const QString& path, QWidget* parent, const ContestKeyNames& keys)
    : QWidget(parent, Qt::Window), topics_(new QListWidget(this)), text_(new QTextEdit(this)) {
  setObjectName(QStringLiteral("helpviewer"));
  topics_->setAccessibleName(QStringLiteral("ヘルプの項目"));
  text_->setAccessibleName(QStringLiteral("ヘルプの本文"));
  setFont(QFont(kPGothic, 11));
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(topics_, 1);
  layout->addWidget(text_, 3);
  resize(640, 440);
  // Read-only text with a caret: a reader speaks the line at the caret as the text gets
  // the focus, and each line as the arrows move through it.
  text_->setReadOnly(true);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);

  QFile file(path);
  // Anything but a plain file of a sensible size gets the fallback page.
  if (isReadableFile(QFile::encodeName(path).constData(), kHelpLimit) && file.open(QIODevice::ReadOnly)) {
    // Reading one byte past the limit shows whether the file is now too large; if it is, help_
    // stays empty and the fallback page is used.
    const QByteArray text = file.read(kHelpLimit + 1);  // it may have grown since
    if (text.size() <= kHelpLimit) help_ = parseHelp(QString::fromUtf8(text), keys);
  }
  // A file that parsed but had no "= " heading also ends up here.
  if (help_.topics.empty()) {
    help_.topics.push_back({QStringLiteral("ヘルプ"),
                            QStringLiteral("<p>ヘルプファイル「%1」を読めませんでした。</p>")
                                .arg(path.toHtmlEscaped())});
  }
  setWindowTitle(help_.title.isEmpty() ? QStringLiteral("ヘルプ") : help_.title);
  for (const HelpTopic& t : help_.topics) topics_->addItem(t.heading);
  // Connecting before setCurrentRow(0) makes the first topic's text appear at once.
  connect(topics_, &QListWidget::currentRowChanged, this, &HelpViewer::showTopic);
  topics_->setCurrentRow(0);
}

void HelpViewer::showTopic(int index) {
  // A list with no current row reports -1, which is ignored.
  if (index < 0 || index >= static_cast<int>(help_.topics.size())) return;
  const HelpTopic& t = help_.topics[static_cast<std::size_t>(index)];
  text_->setHtml(QStringLiteral("<h2>") + t.heading.toHtmlEscaped() + QStringLiteral("</h2>") + t.html);
}

void HelpViewer::showTopicNamed(const QString& heading) {
  // The loop does not stop at a match, so among duplicate headings the last one is chosen;
  // choosing a row shows its text through currentRowChanged.
  for (std::size_t i = 0; i < help_.topics.size(); ++i) {
    if (help_.topics[i].heading == heading) topics_->setCurrentRow(static_cast<int>(i));
  }
}

}  // namespace popuran
