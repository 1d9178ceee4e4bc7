// Option sets of one level and the option grammar: building, parsing, normalising, lookups.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "cmdline/descriptors.h"
#include "cmdline/errors.h"

namespace cmdline {

// The names in an option's comma-separated name list, each without surrounding U+0020
// spaces, in order. Iterates the list in place.
class OptionNames {
 public:
  class Iterator {
   public:
    Iterator(std::string_view nameList, bool atEnd);
    std::string_view operator*() const { return current_; }
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return atEnd_ == other.atEnd_; }

   private:
    std::string_view rest_;  // the list after the current piece
    std::string_view current_;
    bool morePieces_;
    bool atEnd_;
  };

  explicit OptionNames(std::string_view nameList) : nameList_(nameList) {}
  Iterator begin() const { return Iterator(nameList_, false); }
  Iterator end() const { return Iterator({}, true); }
  std::size_t size() const;

 private:
  std::string_view nameList_;
};

inline OptionNames splitOptionNames(std::string_view nameList) {
  return OptionNames(nameList);
}

// Where an entry's value came from. Normalisation looks only at names typed on the
// command line, so names it fills in are told apart from them.
enum class ValueSource { kDefault, kCommandLine, kOtherForm };

struct OptionEntry {
  std::string_view name{};
  OptionKind kind = OptionKind::kBoolean;
  bool booleanValue = false;
  std::string_view textValue{};  // views the descriptor's default or a command-line token
  ValueSource source = ValueSource::kDefault;

  bool given() const { return source != ValueSource::kDefault; }
  // "true"/"false" for a boolean, the text itself for a text entry.
  std::string_view textForm() const;
};

struct OptionSet {
  std::vector<OptionEntry> entries;  // one per name, in registration order
  // The tokens left when parsing ended: a suffix of the parsed token list, which must
  // outlive the set.
  std::span<const std::string_view> positionals;

  const OptionEntry* find(std::string_view name) const;
  OptionEntry* find(std::string_view name);
};

OptionSet buildOptionSet(std::span<const OptionDescriptor> descriptors);

// Reads `tokens` into `set`. Never prints: a failure is returned with its message.
Result parseOptions(OptionSet& set, std::span<const std::string_view> tokens);

// Refuses two names of one option given together, then makes all names of each given
// option agree with the one typed.
Result normaliseOptionForms(OptionSet& set, std::span<const OptionDescriptor> descriptors);

// "1", "t", "T", "TRUE", "true", "True" and their false counterparts; nothing else.
std::optional<bool> parseBooleanText(std::string_view text);

bool optionBool(const OptionSet& set, std::string_view name);
std::string_view optionText(const OptionSet& set, std::string_view name);

// `chain` holds the asking level's set first, then its enclosing levels' sets. The asking
// level is skipped whenever it has an enclosing level.
bool outerOptionBool(std::span<const OptionSet* const> chain, std::string_view name);

std::size_t positionalCount(const OptionSet& set);
bool hasPositionals(const OptionSet& set);
std::string_view positionalAt(const OptionSet& set, std::size_t index);  // "" past the end
std::string_view firstPositional(const OptionSet& set);
std::span<const std::string_view> positionalTail(const OptionSet& set);

}  // namespace cmdline
