// The ending's three pages and what each Next press does.
#pragma once

#include <optional>
#include <string>

#include "core/sounds.h"
#include "core/state.h"

namespace popuran {

inline constexpr Clip kEndingClip = Clip::omedetou;

// Page 0 (opening), 1 (congratulation and mail-in offer) or 2 (credits).
std::string endingPage(int page, const Module1& s);

// What one Next press asks of the window.
struct EndingStep {
  std::optional<std::string> page;  // new text of info
  bool playClip = false;            // start kEndingClip without waiting
  bool close = false;               // close the window: the run ends
};

// kaisuu, the count of Next presses.
class EndingPages {
 public:
  EndingStep next(const Module1& s);
  Number kaisuu() const { return kaisuu_; }

 private:
  Number kaisuu_ = 0;
};

}  // namespace popuran
