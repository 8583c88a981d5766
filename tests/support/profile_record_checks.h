// profile_record_checks.h: what the tests of settings records read and set through a record's own table of fields.
#pragma once

#include <string>
#include <vector>

#include "platform/profile_record.h"

namespace quillora {

// Each field's value as it is written, in table order.
template <ProfileRecord Record>
std::vector<std::string> FieldTexts(const Record& record) {
  std::vector<std::string> texts;
  for (const ProfileField<Record>& field : record.Layout().fields) texts.push_back(StoredText(record, field));
  return texts;
}

// Each field's table default as it is written, in table order.
template <ProfileRecord Record>
std::vector<std::string> DefaultTexts(const Record& record) {
  std::vector<std::string> texts;
  for (const ProfileField<Record>& field : record.Layout().fields)
    texts.push_back(field.kind == ProfileField<Record>::kText ? std::string(field.textDefault)
                                                              : std::to_string(field.numberDefault));
  return texts;
}

// Gives every field a value of its own, unlike its default and every other field's: numbers
// 1001, -1002, 1003, ... and texts "value 1", "value 2", ... (cut to the field's length).
template <ProfileRecord Record>
void SetDistinctValues(Record& record) {
  int position = 0;
  for (const ProfileField<Record>& field : record.Layout().fields) {
    ++position;
    if (field.kind == ProfileField<Record>::kText)
      record.*field.text = ("value " + std::to_string(position)).substr(0, field.maxLength);
    else
      SetNumber(record, field, static_cast<int16_t>(position % 2 != 0 ? 1000 + position : -1000 - position));
  }
}

}  // namespace quillora
