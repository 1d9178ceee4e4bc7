// Option sets of one level and the option grammar: building, parsing, normalising, lookups.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "cmdline/descriptors.h"
#include "cmdline/errors.h"

namespace cmdline {

// Command-line tokens as the process passed them: NUL-terminated texts. They are read only
// as far as the grammar needs, so a positional argument is never measured unless asked for.
using Tokens = std::span<const char* const>;

// A level has at most this many options, its built-ins included; the table check refuses more.
inline constexpr std::size_t kMaxLevelOptions = 16;

// All zero until parsing gives the option a value: false, no text (the default), no name.
struct OptionValue {
  // A text option's value from the command line: a NUL-terminated text, measured only
  // when read (most values are never read). Null: the option's default.
  const char* typedText;
  bool boolean;
  // Bit i is set when name i of the option was typed; all names share the one value.
  std::uint8_t typedNames;
};

struct NameMatch {
  std::size_t option;  // index in the level's options
  std::size_t name;    // index in that option's names
};

// One entry per option of the level, indexed like its options.
class OptionSet {
 public:
  explicit OptionSet(const OptionList& options);

  const OptionList& options() const { return options_; }
  const OptionValue& value(std::size_t option) const { return values_[option]; }
  // A text option's value: the text typed for it, or its default.
  std::string_view text(std::size_t option) const {
    const char* typed = values_[option].typedText;
    return typed != nullptr ? std::string_view(typed) : options_[option].defaultValue;
  }
  std::optional<NameMatch> find(std::string_view name) const;
  // The boolean value of one of the layer's built-in options, which stand among the
  // options the layer adds to a level; false when the level has no such option.
  bool booleanOf(const OptionDescriptor& builtin) const;
  // Whether any option of the level was typed at all.
  bool anyTyped() const { return anyTyped_; }
  // The tokens left when parsing ended: a suffix of the parsed tokens, which outlive the set.
  Tokens positionals() const { return positionals_; }

 private:
  friend Result parseOptions(OptionSet& set, Tokens tokens);
  friend Result normaliseOptionForms(OptionSet& set);

  OptionList options_;
  std::array<OptionValue, kMaxLevelOptions> values_;  // the first options_.size() are used
  Tokens positionals_{};
  bool anyTyped_ = false;
  bool twoNamesTyped_ = false;  // some option was typed under two of its names
};

inline OptionSet buildOptionSet(const OptionList& options) {
  return OptionSet(options);
}

// Reads `tokens` into `set`. Never prints: a failure is returned as its error.
Result parseOptions(OptionSet& set, Tokens tokens);

// Refuses two names of one option given together. Every name of an option reads its one
// value, so nothing needs filling in.
Result normaliseOptionForms(OptionSet& set);

// "1", "t", "T", "TRUE", "true", "True" and their false counterparts; nothing else.
std::optional<bool> parseBooleanText(std::string_view text);

bool optionBool(const OptionSet& set, std::string_view name);
// "true"/"false" for a boolean, the text itself for a text option; "" for no such name.
std::string_view optionText(const OptionSet& set, std::string_view name);

// `chain` holds the asking level's set first, then its enclosing levels' sets. The asking
// level is skipped whenever it has an enclosing level.
bool outerOptionBool(std::span<const OptionSet* const> chain, std::string_view name);

std::size_t positionalCount(const OptionSet& set);
bool hasPositionals(const OptionSet& set);
std::string_view positionalAt(const OptionSet& set, std::size_t index);  // "" past the end
std::string_view firstPositional(const OptionSet& set);
Tokens positionalTail(const OptionSet& set);

}  // namespace cmdline
