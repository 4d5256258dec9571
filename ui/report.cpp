// The reporter: message boxes with the game's caption.
#include "ui/report.h"

#include <QMessageBox>

#include "core/reports.h"
#include "core/rules.h"
#include "save/saveerror.h"
#include "ui/flow.h"
#include "ui/text.h"

namespace popuran {

void reportOverflow(QWidget* parent, Flow& flow) {
  // The modal box returns only once dismissed, so the run ends after the player has closed it.
  QMessageBox::critical(parent, shownText(kReportCaption), shownText(kOverflowReport));
  flow.endRun(EXIT_FAILURE);
}

void reportUnexpected(QWidget* parent, Flow& flow) {
  QMessageBox::critical(parent, shownText(kReportCaption), shownText(kUnexpectedReport));
  flow.endRun(EXIT_FAILURE);
}

void reportSaveError(QWidget* parent, const std::exception& error) {
  // The error's what() text is read as UTF-8.
  QMessageBox::warning(parent, shownText(kReportCaption), QString::fromUtf8(error.what()));
}

// Only OverflowError and save::SaveError are caught; any other exception reaches the caller. An
// overflow also ends the run before false is returned, while a save error leaves the run going.
bool runReported(QWidget* parent, Flow& flow, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const OverflowError&) {
    reportOverflow(parent, flow);
  } catch (const save::SaveError& error) {
    reportSaveError(parent, error);
  }
  return false;
}

}  // namespace popuran
