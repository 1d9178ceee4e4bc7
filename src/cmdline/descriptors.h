// The declarative description of a command line: plain records the layer interprets. A
// program's table is constexpr data; the layer reads it and never changes or copies it.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "cmdline/errors.h"
#include "cmdline/text.h"

namespace cmdline {

struct RunContext;

enum class OptionKind { kBoolean, kText };

// What the value of a text option names, for shells to propose and the man page to say.
enum class ValueKind { kText, kFile, kDirectory };

// An option has at most this many names; the table check refuses more.
inline constexpr std::size_t kMaxOptionNames = 4;

// The names of an option's comma-separated name list: cut at every ",", each piece without
// surrounding U+0020 spaces (other white space stays), in order, empty pieces included.
class OptionNames {
 public:
  constexpr OptionNames() = default;
  // Implicit, so that a table writes `.names = "config, c"`: the names splitOptionNames
  // gives for the list.
  constexpr OptionNames(const char* nameList);

  constexpr const std::string_view* begin() const { return names_.data(); }
  constexpr const std::string_view* end() const { return names_.data() + count_; }
  constexpr std::size_t size() const { return count_; }
  constexpr std::string_view operator[](std::size_t index) const { return names_[index]; }
  constexpr std::string_view front() const { return names_[0]; }
  // The list held more names than kMaxOptionNames; the ones kept are the first.
  constexpr bool tooMany() const { return tooMany_; }

  friend constexpr bool operator==(const OptionNames&, const OptionNames&) = default;

 private:
  friend constexpr OptionNames splitOptionNames(std::string_view nameList);

  std::array<std::string_view, kMaxOptionNames> names_{};
  std::size_t count_ = 0;
  bool tooMany_ = false;
};

constexpr OptionNames splitOptionNames(std::string_view nameList) {
  OptionNames names;
  for (;;) {
    const std::size_t comma = nameList.find(',');
    if (names.count_ == kMaxOptionNames) {
      names.tooMany_ = true;
      return names;
    }
    names.names_[names.count_++] = trimSpaces(nameList.substr(0, comma));
    if (comma == std::string_view::npos) {
      return names;
    }
    nameList.remove_prefix(comma + 1);
  }
}

constexpr OptionNames::OptionNames(const char* nameList)
    : OptionNames(splitOptionNames(nameList)) {}

// How an option name is written wherever it is shown: one dash before a one-byte name, two
// before a longer one. Help screens, the man page and the completions all write it so.
struct DashedName {
  std::string_view dashes;
  std::string_view name;
};

constexpr DashedName dashedName(std::string_view name) {
  return {name.size() == 1 ? "-" : "--", name};
}

// A usage text around its first back-quoted word, which names the option's value: the
// usage text is beforeQuote + placeholder + afterQuote without the two back-quotes.
struct UsageParts {
  std::string_view placeholder;
  std::string_view beforeQuote;
  std::string_view afterQuote;
};

struct OptionDescriptor {
  OptionKind kind = OptionKind::kBoolean;
  ValueKind valueKind = ValueKind::kText;  // text options only
  OptionNames names{};                     // split from a list such as "config, c", long name first
  std::string_view usage{};
  std::string_view defaultValue{};  // text options only

  constexpr UsageParts usageParts() const {
    const std::size_t open = usage.find('`');
    const std::size_t close = open == std::string_view::npos ? open : usage.find('`', open + 1);
    if (close == std::string_view::npos) {
      return {{}, usage, {}};
    }
    // open < close < size: each slice lies within `usage`.
    const char* const text = usage.data();
    return {{text + open + 1, close - open - 1},
            {text, open},
            {text + close + 1, usage.size() - close - 1}};
  }
  // The word shown after each name: the first back-quoted word of the usage text, or
  // "value" for a text option without one; empty for a boolean option without one.
  constexpr std::string_view placeholder() const {
    const std::string_view quoted = usageParts().placeholder;
    return quoted.empty() && kind == OptionKind::kText ? std::string_view("value") : quoted;
  }

  friend constexpr bool operator==(const OptionDescriptor&, const OptionDescriptor&) = default;
};

// Writes through the context's streams and returns success or an error.
using CommandAction = Result (*)(const RunContext& context);

struct CommandDescriptor {
  std::string_view name{};
  std::span<const std::string_view> aliases{};
  // A one-line description: the command's line in the application's command listing.
  std::string_view usage{};
  // The whole usage line of the command's help screen; one is composed when it is empty.
  std::string_view usageText{};
  // A hint for the positional arguments in a composed usage line, such as "[command]".
  std::string_view argsUsage{};
  std::span<const OptionDescriptor> options{};
  CommandAction action = nullptr;
};

struct Author {
  std::string_view name{};
  std::string_view email{};
};

struct AppDescriptor {
  std::string_view name{};
  std::string_view usage{};  // a one-line description of the application
  std::string_view version{};
  std::span<const Author> authors{};
  std::string_view copyright{};
  std::span<const OptionDescriptor> options{};
  std::span<const CommandDescriptor> commands{};
  // Runs when the command line names no command; null means the built-in help command's.
  CommandAction defaultAction = nullptr;
};

// The entries of one level as a run sees them: the table's own, then at most two that the
// layer adds beside them (the built-in help command, or the help and version options).
template <class Descriptor>
class DescriptorList {
 public:
  class Iterator {
   public:
    constexpr Iterator(const DescriptorList* list, std::size_t index)
        : list_(list), index_(index) {}
    constexpr const Descriptor& operator*() const { return (*list_)[index_]; }
    constexpr Iterator& operator++() {
      ++index_;
      return *this;
    }
    constexpr bool operator==(const Iterator& other) const { return index_ == other.index_; }

   private:
    const DescriptorList* list_;
    std::size_t index_;
  };

  constexpr explicit DescriptorList(std::span<const Descriptor> declared) : declared_(declared) {}

  constexpr void add(const Descriptor& builtin) { added_[addedCount_++] = &builtin; }

  constexpr std::size_t size() const { return declared_.size() + addedCount_; }
  constexpr bool empty() const { return size() == 0; }
  constexpr const Descriptor& operator[](std::size_t index) const {
    return index < declared_.size() ? declared_[index] : *added_[index - declared_.size()];
  }
  constexpr Iterator begin() const { return Iterator(this, 0); }
  constexpr Iterator end() const { return Iterator(this, size()); }

 private:
  std::span<const Descriptor> declared_;
  std::array<const Descriptor*, 2> added_{};
  std::size_t addedCount_ = 0;
};

using OptionList = DescriptorList<OptionDescriptor>;
using CommandList = DescriptorList<CommandDescriptor>;

}  // namespace cmdline
