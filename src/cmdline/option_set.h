// Option sets of one level and the option grammar: building, parsing, normalising, lookups.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "cmdline/arguments.h"
#include "cmdline/descriptors.h"
#include "cmdline/errors.h"

namespace cmdline {

// What a command-line token is to the grammar, by its first bytes alone.
enum class TokenKind {
  kOption,      // "-" and at least one more byte, except "--": an option, or malformed ("---x")
  kTerminator,  // exactly "--", which ends a level's options
  kLoneDash,    // exactly "-", an argument like any word
  kPositional,  // any other token, the empty one included
};

// The one rule for both the option grammar and a command's argument reordering.
constexpr TokenKind classifyToken(const char* token) {
  if (token[0] != '-') {
    return TokenKind::kPositional;
  }
  if (token[1] == '\0') {
    return TokenKind::kLoneDash;
  }
  return token[1] == '-' && token[2] == '\0' ? TokenKind::kTerminator : TokenKind::kOption;
}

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
  std::size_t option;                  // index in the level's options
  std::size_t name;                    // index in that option's names
  const OptionDescriptor* descriptor;  // the option itself
};

// One entry per option of the level, indexed like its options; made by buildOptionSet.
class OptionSet {
 public:
  const OptionList& options() const { return options_; }
  const OptionValue& value(std::size_t option) const { return values_[option]; }
  // A text option's value: the text typed for it, or its default.
  std::string_view text(std::size_t option) const {
    const char* typed = values_[option].typedText;
    return typed != nullptr ? std::string_view(typed) : options_[option].defaultValue;
  }
  // Where `name` stands among the level's options.
  std::optional<NameMatch> find(std::string_view name) const;
  // The tokens left when parsing ended: a suffix of the parsed tokens, which outlive the set.
  Tokens positionals() const { return positionals_; }

 private:
  friend OptionSet buildOptionSet(const OptionList& options);
  friend Result parseOptions(OptionSet& set, Tokens tokens);

  explicit OptionSet(const OptionList& options) : options_(options), values_{} {}

  OptionList options_;
  std::array<OptionValue, kMaxLevelOptions> values_;  // the first options_.size() are used
  Tokens positionals_{};
};

// A level's set, every option at its default; the parser fills it.
OptionSet buildOptionSet(const OptionList& options);

// Reads `tokens` into `set`. Never prints: a failure is returned as its error.
Result parseOptions(OptionSet& set, Tokens tokens);

// Refuses two names of one option given together. Every name of an option reads its one
// value, so nothing needs filling in.
Result normaliseOptionForms(const OptionSet& set);

// A level's parse: parseOptions, then normaliseOptionForms even when parsing failed, and
// the failure that wins. Two forms of one option win: typed before a later bad token, they
// are what is reported, so normalising must see what parsing read before it stopped.
Result parseLevel(OptionSet& set, Tokens tokens);

// "1", "t", "T", "TRUE", "true", "True" and their false counterparts; nothing else.
std::optional<bool> parseBooleanText(std::string_view text);

// The one reading of a boolean by name: false for no such name, a text option's text read
// as a boolean text (false when it is none).
bool optionBool(const OptionSet& set, std::string_view name);
// "true"/"false" for a boolean, the text itself for a text option; "" for no such name.
std::string_view optionText(const OptionSet& set, std::string_view name);

// `chain` holds the asking level's set first, then its enclosing levels' sets. The asking
// level is skipped whenever it has an enclosing level.
bool outerOptionBool(std::span<const OptionSet* const> chain, std::string_view name);

// The level's positional arguments: how many there are; whether there is one.
std::size_t positionalCount(const OptionSet& set);
bool hasPositionals(const OptionSet& set);
// The one at `index`, "" past the end; the first (a command word, a help topic) likewise.
std::string_view positionalAt(const OptionSet& set, std::size_t index);
std::string_view firstPositional(const OptionSet& set);
// All but the first, empty when there are fewer than two: what follows a command word.
Tokens positionalTail(const OptionSet& set);

}  // namespace cmdline
