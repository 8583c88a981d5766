// dialog_number.cpp: reading a dialog edit's number.
#include "settings/dialogs/dialog_number.h"

#include <algorithm>

namespace quillora {

int16_t DialogNumber(const QString& text) {
  const QString number = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < number.size() && (number[i] == u'-' || number[i] == u'+')) negative = number[i++] == u'-';
  if (i == number.size()) return 0;
  int64_t value = 0;
  for (; i < number.size(); ++i) {
    if (number[i] < u'0' || number[i] > u'9') return 0;
    // Past 16 bits it only has to stay past them.
    value = std::min<int64_t>(value * 10 + (number[i].unicode() - u'0'), 1'000'000);
  }
  if (negative) value = -value;
  return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace quillora
